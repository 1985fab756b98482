#pragma once

#include "Domain/Status/FileStatus.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Parsing/GitConfiguration.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/Submodules/SubmodulePaths.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Orvo::Infrastructure {

// Which submodules a submodule update would change: the active submodules that git's update would
// check out (update mode "checkout", not deinitialized) and that are either moved away from their
// recorded commit or recorded in the index but not populated yet.
class SubmodulesToUpdate {
public:
    SubmodulesToUpdate() = delete;

    // The display paths, distinct and sorted ordinally. `plainRunner` runs over the plain preset;
    // `rows` are the status rows of the same read and `configuration` the repository's configuration.
    // Git's failures yield fewer paths, never an error; cancellation and the runner's own errors pass.
    static QStringList read(const PresetGitRunner& plainRunner, const QString& root, const QString& gitDirectory,
        const QList<Domain::FileStatus>& rows, const GitConfiguration& configuration,
        const Domain::CancellationToken& token);
    // The same with the submodules ".gitmodules" lists already read (SubmodulePaths::listed()).
    static QStringList read(const PresetGitRunner& plainRunner, const QString& root, const QString& gitDirectory,
        const QList<SubmodulePaths::Submodule>& listed, const QList<Domain::FileStatus>& rows,
        const GitConfiguration& configuration, const Domain::CancellationToken& token);

    // What needs no status rows, so that its git runs go together with the status: the active
    // submodule paths, and those of them recorded in the index but not populated.
    struct Prepared {
        QStringList active;
        QStringList unpopulated;
    };
    static Prepared prepare(const PresetGitRunner& plainRunner, const QString& root, const QString& gitDirectory,
        const QList<SubmodulePaths::Submodule>& listed, const GitConfiguration& configuration,
        const Domain::CancellationToken& token);
    // The paths of read() from what prepare() found and the status rows.
    static QStringList of(const Prepared& prepared, const QList<Domain::FileStatus>& rows);
};

} // namespace Orvo::Infrastructure
