#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace Orvo::Infrastructure {

class GitConfiguration;

// Tells a whole index file of git from one that was cut short. Git's index starts with "DIRC", a version
// (2, 3 or 4) and an entry count, and ends with the hash of everything before it: SHA-1 in a sha1 repository,
// SHA-256 in a sha256 one. With index.skipHash set git writes zeros in place of that hash; such a file counts as
// whole only when its entries and extensions end exactly where the trailer begins.
class IndexFileCheck {
public:
    enum class ObjectFormat { Sha1, Sha256 };

    IndexFileCheck() = delete;

    static bool isWhole(QByteArrayView bytes, ObjectFormat format);
    // The id of the tree git's cache of trees ("TREE" extension) records for the whole index, in lower-case
    // hexadecimal: what "git write-tree" would write without building a tree anew. Nothing unless the index is whole
    // and the cache's root is valid (git invalidates it with any change of the entries, and never makes it valid
    // with an entry that is intended to be added or unmerged), nor for an index that keeps its entries in another
    // file or folds folders into single entries.
    static std::optional<QByteArray> rootTree(QByteArrayView bytes, ObjectFormat format);
    // The repository's object format: SHA-256 when "extensions.objectformat" is "sha256" (any letter case).
    static ObjectFormat objectFormat(const GitConfiguration& configuration);
};

} // namespace Orvo::Infrastructure
