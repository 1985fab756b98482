#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/WriteGate/IndexTransaction.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

// How one write-side git run goes; built with designated initialisers at the call.
struct WriteRunOptions {
    // Git works on this transaction's private index (GIT_INDEX_FILE), whatever the extra environment says.
    const IndexTransaction* privateIndex = nullptr;
    // Written to git's standard input, which is then closed; without it, closed at start.
    std::optional<QByteArray> standardInput {};
    // GIT_REFLOG_ACTION: starts the reflog subject of what git writes.
    std::optional<QString> reflogAction {};
    // Adds "--literal-pathspecs".
    bool literalPathspecs = false;
    // Laid over the preset's environment; the private index and the reflog action win over it.
    std::optional<GitEnvironment> extraEnvironment {};
};

// Every git run of a writer: the fsmonitor-off preset, no network, no time limit of its own (the caller's token
// ends git's process tree). Never fails for a non-zero exit code: callers read it.
class WriteCommandRunner {
public:
    explicit WriteCommandRunner(PresetGitRunner runner);

    // Fails with OperationCanceledException, GitOutputLimitException, or SystemException when git cannot start.
    GitResult run(const QString& folder, const QStringList& arguments, const Domain::CancellationToken& token,
        const WriteRunOptions& options = {}) const;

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
