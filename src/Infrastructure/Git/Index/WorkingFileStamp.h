#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace Orvo::Infrastructure {

// What the file system says of one working-tree entry, without following a link: whether it exists, which inode it
// is, its type and permission bits, its size and its modification and change times. Any write to the entry (new
// content, a new file in its place, a deletion, a mode change) gives a different stamp, because the change time
// moves with every write and no program can set it back; two equal stamps therefore prove that nothing wrote the
// entry in between.
struct WorkingFileStamp {
    // False when the entry could not be examined for another reason than its absence.
    bool known = true;
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint32_t mode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    // The stamp of root + "/" + the path's bytes, taken now.
    static WorkingFileStamp of(const QString& root, const QByteArray& path);
    static QList<WorkingFileStamp> of(const QString& root, const QList<QByteArray>& paths);

    // Whether both stamps are known and equal: nothing wrote the entry between the two looks.
    bool sameAs(const WorkingFileStamp& other) const { return known && other.known && *this == other; }
    // Whether every stamp of the list is sameAs the one at its place in the other.
    static bool allSame(const QList<WorkingFileStamp>& before, const QList<WorkingFileStamp>& after);

    bool operator==(const WorkingFileStamp& other) const = default;
};

} // namespace Orvo::Infrastructure
