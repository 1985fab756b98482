#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/GitOutputStream.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace Orvo::Infrastructure {

// Finds, on the way to a push, the submodules whose recorded commits exist in no remote-tracking branch of the
// submodule, so that the push can be refused before others receive a superproject commit they cannot check out.
// Holds only its runner; safe to share.
class UnpushedSubmodules {
public:
    // runner: with the fsmonitor-off preset.
    explicit UnpushedSubmodules(PresetGitRunner runner);

    // The paths of the submodules, in the order of their first gitlink change in the history walk, that record a
    // commit (on a commit reachable from the head and from no remote-tracking branch of the remote) that no
    // remote-tracking branch of the submodule holds. A submodule without a working copy, or without any
    // remote-tracking branch, is never named; a recorded commit the submodule does not have is ignored. Without a
    // ".gitmodules" file in the root nothing is walked. Git's failures throw GitCommandException.
    QStringList find(
        const QString& root, const QString& head, const QString& remote, const Domain::CancellationToken& token) const;

    // Every gitlink change of git's raw, NUL-separated log output as (path, new commit id), in output order.
    static QList<std::pair<QString, QString>> readGitlinks(
        GitOutputStream& output, const Domain::CancellationToken& token);

private:
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
