#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace Orvo::Infrastructure {

// Byte-level tests on index and attribute output.
class GitEntries {
public:
    GitEntries() = delete;

    // True for an index or tree entry of a submodule: it starts with the mode 160000 and a space.
    static bool isGitlink(QByteArrayView entry);
    // The records of a NUL-separated attribute check come in triples (path, attribute, value);
    // true when any value is exactly "lfs".
    static bool haveLfsFilter(const QList<QByteArray>& records);
};

} // namespace Orvo::Infrastructure
