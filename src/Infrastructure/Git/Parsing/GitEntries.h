#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>

#include <optional>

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
    // The answer of "check-attr -z --stdin filter" asked about `paths` distinct paths: whether any value is "lfs";
    // nothing when the output is not exactly that many NUL-terminated triples.
    static std::optional<bool> lfsFilterAnswer(const QByteArray& output, qsizetype paths);
    // The paths (decoded as UTF-8) of the gitlink entries in the output of "ls-files --stage -z"; entries without
    // a tab are skipped. Throws FormatException "Missing NUL terminator." when the output does not end with NUL.
    static QStringList gitlinkPaths(const QByteArray& output);
};

} // namespace Orvo::Infrastructure
