#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// One entry of "reflog show --format=%H%x00%P%x00%T%x00%gs -z".
struct ReflogEntry {
    QString id;
    // The parent ids, separated by spaces.
    QString parents;
    QString tree;
    QString subject;

    bool operator==(const ReflogEntry&) const = default;
};

// Reads the reflog entries a write searches for its own marker: each entry is four NUL-terminated records (the
// commit, its parents, its tree and the reflog subject), newest first.
class ReflogRecords {
public:
    ReflogRecords() = delete;

    // The first (newest) entry whose subject starts with the prefix and whose commit is not the excluded one.
    // Entries are read one by one up to that one: an unterminated tail reached before it throws FormatException
    // "Missing NUL terminator."; a last entry of fewer than four records is none.
    static std::optional<ReflogEntry> findMarked(
        const QByteArray& output, const QString& subjectPrefix, const QString& excludedId);
};

} // namespace Orvo::Infrastructure
