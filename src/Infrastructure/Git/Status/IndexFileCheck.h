#pragma once

#include <QByteArrayView>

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
    // The repository's object format: SHA-256 when "extensions.objectformat" is "sha256" (any letter case).
    static ObjectFormat objectFormat(const GitConfiguration& configuration);
};

} // namespace Orvo::Infrastructure
