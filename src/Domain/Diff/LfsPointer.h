#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace Orvo::Domain {

struct PatchLine;
struct LfsPointerSides;

// A Git LFS pointer file (pointer format version 1): the object's SHA-256 and size.
struct LfsPointer {
    // 64 lower-case hexadecimal digits.
    QString oid;
    qint64 size = 0;
    // The pointer carries extension lines.
    bool extended = false;

    // The pointer held by the lines (without terminators), or none when they are not a valid pointer.
    static std::optional<LfsPointer> parse(const QStringList& lines);
    // The first line of every pointer file, without its terminator.
    static const QString& versionLine();

    // The pointers on the two sides of a diff; none when a side holds lines that are not a pointer,
    // or when neither side is one.
    static std::optional<LfsPointerSides> sides(const QList<PatchLine>& lines);

    QString toString() const;

    bool operator==(const LfsPointer& other) const = default;
};

// The pointers on the old and the new side of a diff.
struct LfsPointerSides {
    std::optional<LfsPointer> oldPointer;
    std::optional<LfsPointer> newPointer;
    bool operator==(const LfsPointerSides& other) const = default;
};

size_t qHash(const LfsPointer& pointer, size_t seed = 0) noexcept;

} // namespace Orvo::Domain
