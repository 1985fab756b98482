#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QByteArray>
#include <QString>

namespace Orvo::Infrastructure {

// Reads at most a given number of bytes of a stored object or a working file. Holds only its runner
// (plain preset).
class BlobPreviewReader {
public:
    explicit BlobPreviewReader(PresetGitRunner runner);

    // The first bytes of a stored object: git is stopped once the limit is reached. Throws
    // FormatException for an invalid id, GitCommandException when git fails before the limit.
    QByteArray blob(
        const QString& root, const QString& id, qint64 byteLimit, const Domain::CancellationToken& token) const;

    // The first bytes of a working file, never more than its length at opening (fewer when it shrank
    // meanwhile). Only a regular file is read, and a symbolic link is not followed: anything else
    // throws IOException, as does a file that cannot be opened (AccessDeniedException when refused).
    static QByteArray file(const QString& fullPath, qint64 byteLimit, const Domain::CancellationToken& token);

private:
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
