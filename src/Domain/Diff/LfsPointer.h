#pragma once

#include "Domain/Diff/PatchLine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Domain {

struct LfsPointerSides;

// What a Git LFS pointer file says about the content it stands for.
struct LfsPointer {
    // 64 lower-case hexadecimal digits of the content's SHA-256.
    QString oid;
    // The content's size in bytes.
    qint64 size = 0;
    // The pointer carries extension lines.
    bool extended = false;

    // The pointer the lines (without terminators) spell in the format of version 1 of the LFS pointer
    // specification; absent for anything else.
    static std::optional<LfsPointer> parse(const QStringList& lines);

    // The pointers on both sides of a diff: the old side is its context and removed lines, the new side its
    // context and added lines. Absent when a side that has lines is not a pointer, or when neither side is.
    static std::optional<LfsPointerSides> sides(const QList<PatchLine>& lines);

    QString toString() const;

    bool operator==(const LfsPointer& other) const = default;
};

// The old and the new pointer of a diff; either may be absent.
struct LfsPointerSides {
    std::optional<LfsPointer> oldPointer;
    std::optional<LfsPointer> newPointer;

    bool operator==(const LfsPointerSides& other) const = default;
};

} // namespace Orvo::Domain
