#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

// Every git run of a writer: the fsmonitor-off preset, no network, no time limit of its own (the caller's token
// ends git's process tree). Never fails for a non-zero exit code: callers read it.
class WriteCommandRunner {
public:
    explicit WriteCommandRunner(PresetGitRunner runner);

    // The run the options describe (a private index as its index file), with every exit code allowed.
    // Fails with OperationCanceledException, GitOutputLimitException, or SystemException when git cannot start.
    GitResult run(const QString& folder, const QStringList& arguments, const Domain::CancellationToken& token,
        PresetRunOptions options = {}) const;

    // The full object id the revision names, or nothing when git cannot resolve it.
    std::optional<QString> resolve(
        const QString& folder, const QString& revision, const Domain::CancellationToken& token) const;
    bool refExists(const QString& folder, const QString& refName, const Domain::CancellationToken& token) const;

    // GIT_EDITOR=":", for writes that would otherwise open an editor.
    static const GitEnvironment& noEditor();

    // The bytes of a NUL-separated path list for "--pathspec-from-file=-" "--pathspec-file-nul": each distinct
    // path (by its bytes, first occurrence first) followed by one 0 byte.
    static QByteArray encodePaths(const QList<Domain::GitPath>& paths);

    const PresetGitRunner& runner() const noexcept { return runner_; }

private:
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
