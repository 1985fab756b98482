#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Index/GitEditorResolver.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/State/ExpectedStateCheck.h"
#include "Infrastructure/Git/State/IndexFingerprint.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <optional>

namespace Orvo::Infrastructure {

// Opens one conflicted file in the user's graphical merge tool (git's "mergetool") or in the configured editor,
// waits until it returns and says what happened. Nothing is staged: git runs on a copy of the index of its own
// ("orvo-tool-<32 hex>.index" in the git directory, removed afterwards), which is never made live, so the user
// stages the resolution explicitly afterwards. The live index is never locked: the tool may stay open for long,
// and the user's own git must go on meanwhile. The outcome is judged by a fresh read: Succeeded only when the tool
// returned and the repository is as it was; Rejected or Cancelled only while the working file holds the bytes it
// held before and the repository is as it was; otherwise Uncertain, with the file's earlier bytes kept beside it.
// Stateless after construction.
class MergeToolLauncher {
public:
    // Git arguments, or the sentence that says why none can be built; exactly one is set.
    struct Command {
        std::optional<QStringList> arguments;
        std::optional<QString> problem;

        bool operator==(const Command& other) const = default;
    };

    static constexpr std::chrono::milliseconds toolTimeLimit { std::chrono::minutes(30) };
    static constexpr std::chrono::milliseconds verificationLimit { 15000 };

    MergeToolLauncher(WriteCommandRunner runner, GitEditorResolver editors, ExpectedStateCheck check);

    // The live index as the write state read it goes with the state, so the check afterwards hashes the index
    // again only when its file changed.
    Domain::GitWriteResult open(const Domain::MergeToolRequest& request, const Domain::RepositorySnapshot& state,
        const std::optional<IndexFingerprint::Taken>& liveIndex, const Domain::CancellationToken& token) const;

    // The editor command run through a one-run alias, with the file's full path as its argument.
    Command editorArguments(const QString& root, const QString& fullPath, const Domain::CancellationToken& token) const;
    // "mergetool" with merge.guitool, else merge.tool; names other than ASCII letters, digits, "-" and "_" (at most
    // 128) count as not configured, and the terminal tools are refused.
    Command toolArguments(
        const QString& root, const QString& displayPath, const Domain::CancellationToken& token) const;

private:
    // The copies among those named that were not there before, relative to the root, in order.
    static QStringList listNew(const QStringList& copies, const QStringList& before, const QString& root);
    // Removes the copies git's mergetool made during the run (not among before) that hold what git put there: the
    // working file's bytes for the backup, a side's checked-out bytes for a side. The others, relative to the root.
    QStringList removeCopies(const QString& root, const Domain::GitPath& path, const QString& fullPath,
        const QStringList& before, const std::optional<QByteArray>& working, const QString& toolIndex,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult verify(const Domain::RepositorySnapshot& state,
        const std::optional<IndexFingerprint::Taken>& liveIndex, bool fileUnchanged,
        const std::optional<GitResult>& result, const std::exception_ptr& failure,
        const Domain::CancellationToken& verificationToken) const;

    WriteCommandRunner runner_;
    GitEditorResolver editors_;
    ExpectedStateCheck check_;
};

} // namespace Orvo::Infrastructure
