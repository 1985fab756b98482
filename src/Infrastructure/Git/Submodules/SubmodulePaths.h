#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

// The submodules a repository declares in ".gitmodules" and the submodule entries (gitlinks) of its
// index. Git's failures never fail these reads: a broken ".gitmodules" or a failing listing simply
// yields nothing. Only cancellation and the runner's own errors (output limit, missing git) pass.
class SubmodulePaths {
public:
    // One submodule as ".gitmodules" declares it.
    struct Submodule {
        // The name in "submodule.<name>".
        QString name;
        // Its "path" value.
        std::optional<QString> path;
        // Its "update" value in ".gitmodules".
        std::optional<QString> update;

        bool operator==(const Submodule&) const = default;
    };

    SubmodulePaths() = delete;

    // The submodules of ".gitmodules" in the root, in file order; none (and no git run) without the file.
    static QList<Submodule> listed(
        const PresetGitRunner& runner, const QString& root, const Domain::CancellationToken& token);

    // The paths among the given ones that are gitlinks in the index, in index order; the paths are
    // given to git literally, in command-line sized batches.
    static QStringList gitlinks(const PresetGitRunner& runner, const QString& root, const QStringList& paths,
        const Domain::CancellationToken& token);

    // The gitlink paths of the index that the pathspecs match.
    static QStringList gitlinksOf(const PresetGitRunner& runner, const QString& root, const QStringList& pathspecs,
        bool literalPathspecs, const Domain::CancellationToken& token);
};

} // namespace Orvo::Infrastructure
