#pragma once

#include "Domain/Naming/GitIdentity.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QList>
#include <QString>

namespace Orvo::Infrastructure {

// Lists the authors of the most recent commits of HEAD, for the co-author choices of the composer.
// Holds only its runner (fsmonitor-off preset).
class AuthorReader {
public:
    // How many of the newest commits are read.
    static constexpr int commits = 2000;

    explicit AuthorReader(PresetGitRunner runner);

    // One identity per commit (after the mailmap), newest first, repeated authors repeated. Not asked in a
    // repository without commits; git's failures throw GitCommandException.
    QList<Domain::GitIdentity> readAuthors(const QString& root, const Domain::CancellationToken& token) const;

private:
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
