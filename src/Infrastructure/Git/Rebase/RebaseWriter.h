#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/RebaseStateCheck.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Processes/GitEnvironment.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Orvo::Infrastructure {

class RepositorySnapshotReader;

// Starts, rewrites, continues, skips and aborts a rebase of the current branch. Every rebase command runs in a
// verified git step: afterwards a fresh read, judged with RebaseStateCheck against the state captured before the
// command, says how it ended. A rewrite is a rebase whose todo list Orvo writes itself: the list and the new commit
// messages go into the plan folder "orvo-rebase" in the git directory, git's sequence editor copies the list over
// its own, and the folder stays until git's own "rebase-merge" folder is gone.
//
// Stateless after construction: the running rebase lives in git's state files, read again before every command.
class RebaseWriter {
public:
    RebaseWriter(WriteCommandRunner runner, std::shared_ptr<RepositorySnapshotReader> snapshots);

    // Each takes the write state the router read just before (for continue, skip and abort it shows the running
    // rebase). Failures outside a verified git step (a read, writing the plan files, the plan check or an amend
    // that cannot start) propagate to the router.
    Domain::GitWriteResult start(const Domain::RebaseRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult rewrite(const Domain::RewriteRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult resume(const Domain::RebaseContinueRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    Domain::GitWriteResult skip(const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;
    Domain::GitWriteResult abort(const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;

    // The plan folder of a rewrite: "orvo-rebase" in the git directory.
    static QString planFolder(const Domain::RepositorySnapshot& state);
    // GIT_EDITOR and GIT_SEQUENCE_EDITOR set to ":": no editor ever opens.
    static const GitEnvironment& rebaseEnvironment();

    static constexpr std::chrono::milliseconds gitLimit { 600000 };
    static constexpr std::chrono::milliseconds verificationLimit { 30000 };

private:
    // One verified rebase command: the check captured before it, the text naming the onto side and the sentence
    // for a command git refused.
    Domain::GitWriteResult run(const QStringList& arguments, const Domain::RebaseStateCheck& check,
        const Domain::RepositorySnapshot& state, const QString& target, const QString& refusal,
        const Domain::CancellationToken& token, const std::optional<GitEnvironment>& environment = {}) const;
    // Continuing from the state given (after an interrupted step was put back, the state read then).
    Domain::GitWriteResult resumeFrom(const Domain::RebaseContinueRequest& request,
        const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;
    // A continue while HEAD is on the branch: refused when git never began the rebase (the branch as it was), and
    // when git had finished it, its state files removed and the branch judged by the plan.
    Domain::GitWriteResult onBranch(
        const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;
    // "commit --amend" with the extra arguments, under the stopped-write lock of the rebase; the exit code is the
    // caller's to judge.
    GitResult amend(const QStringList& extra, const std::optional<QByteArray>& input,
        const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;
    // The result of the command, then the plan folder removed once git's rebase is over, whether the command
    // returned or raised.
    static Domain::GitWriteResult cleaningUp(
        const Domain::RepositorySnapshot& state, const std::function<Domain::GitWriteResult()>& command);
    // The continue command after the message was written to git's "message" file.
    Domain::GitWriteResult continueWithMessage(
        const QString& message, const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;
    Domain::GitWriteResult plainContinue(
        const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;

    // The step git recorded last as done when a fresh read proves that git never committed it: git was stopped
    // after it took the step off the todo list and before it made the step's commit. No conflict, no message or
    // amend file, and either the commit's changes are not in HEAD (every path it changes holds its parent's
    // version there) or, for a rewrite's amend line, HEAD's message is not the planned one. What the working tree
    // and the index hold beside HEAD is sorted: the paths git had begun to write for the step (each one the step
    // changes, holding the step's content or HEAD's, or a beginning of either, in the index and the working tree),
    // and every other path, which is the user's.
    struct Interruption {
        QString line;
        QList<QByteArray> written;
        QStringList others;
    };
    std::optional<Interruption> interruptedStep(
        const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;
    // Puts the paths git had begun to write back to HEAD: the index entry and the working file HEAD has, or
    // neither where HEAD has none. The failed git command (or file removal) when that could not be done.
    std::optional<GitResult> putBack(const QList<QByteArray>& paths, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    // The bytes of a blob; empty for the empty id.
    QByteArray blob(
        const QString& id, const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;
    // Puts that step back at the head of git's todo list, as git does with a step it has to replay. False when
    // git's state files could not be rewritten as they were read.
    static bool replay(const Domain::RepositorySnapshot& state);
    // What of the rebase's plan the finished branch lacks: the short ids of planned commits that are not in it,
    // each followed by "'s message" where the planned message is not the commit's, or "'s change" where the commit
    // made from it holds another change than its original (by patch id; for a step the user resolved at a stop,
    // than what the user staged there). The plan is the one
    // recorded in the plan folder at the start, else the steps git listed before the command.
    QStringList missingFromPlan(const Domain::RebaseStateCheck& check, const Domain::RepositorySnapshot& after,
        const Domain::CancellationToken& token) const;
    // A rewrite's group: a kept commit, the commits folded into it, and the file of its planned message.
    struct RewriteGroup {
        QString id;
        QStringList folded;
        std::optional<QString> messageFile;
    };
    // The groups of the rewrite's own todo, in its order.
    QList<RewriteGroup> rewriteGroups(
        const QString& todo, const Domain::RepositorySnapshot& after, const Domain::CancellationToken& token) const;
    // What the finished branch lacks of a rewrite's todo, and of a rebase's planned commits.
    QStringList missingFromRewrite(const Domain::RebaseStateCheck& check, const Domain::RepositorySnapshot& after,
        const QString& todo, const Domain::CancellationToken& token) const;
    QStringList missingFromRebase(const Domain::RebaseStateCheck& check, const Domain::RepositorySnapshot& after,
        const Domain::CancellationToken& token) const;
    // The patch id of each commit's change against its parent (the empty text for a commit that changes nothing),
    // taken without context lines: a change replayed beside another one keeps its id.
    QHash<QString, QString> patchIds(const QStringList& commits, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    // The "patch id, commit id" lines git gives for the patches.
    QList<std::pair<QString, QString>> patchIdLines(const QByteArray& patches, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    // The patch id of what is staged against the base given, and of the change between two commits.
    QString stagedPatchId(
        const QString& base, const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;
    QString rangePatchId(const QString& from, const QString& to, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    // Records, in the plan folder, what the user staged at this stop and the message confirmed for it: the end is
    // judged by them for this step.
    void recordResolved(
        const Domain::RepositorySnapshot& state, const QString& message, const Domain::CancellationToken& token) const;
    // The planned commits still open: the list the start recorded, else git's done and todo steps before the
    // command; without the commit a skip leaves out.
    QStringList plannedCommits(const Domain::RebaseStateCheck& check, const Domain::RepositorySnapshot& state) const;
    // The commit's changes (against its parent) all show in HEAD: a commit git dropped because the branch already
    // held it. An empty commit counts as held.
    bool heldByHead(
        const QString& commit, const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;
    // For each path the commit changes: its parent's entry and its own (absent where there is none); nullopt when
    // the commit cannot be read this way (a merge, a submodule, a path git would print quoted).
    struct PathChange {
        QByteArray path;
        QString before;
        QString after;
    };
    std::optional<QList<PathChange>> changesOf(
        const QString& commit, const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;
    // The object each path has in HEAD, the empty text where HEAD has none.
    QList<QString> entriesInHead(const QList<PathChange>& changes, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;
    // For a rewrite's amend line: interrupted when nothing is beside HEAD and HEAD's message is not the planned one
    // (in the file named).
    std::optional<Interruption> interruptedAmend(const Domain::RepositorySnapshot& state, const QString& line,
        const QString& file, const Domain::CancellationToken& token) const;
    // For a commit's step: its changes by path, when HEAD does not hold the commit and holds its parent's version
    // of every path it changes.
    std::optional<QHash<QByteArray, PathChange>> uncommittedStep(
        const Domain::RepositorySnapshot& state, const QString& line, const Domain::CancellationToken& token) const;
    // The paths beside HEAD the step changes, each once; every other path beside HEAD (an untracked file the step
    // does not write aside) goes to others.
    static QList<QByteArray> pathsTheStepWrites(
        const Domain::RepositorySnapshot& state, const QHash<QByteArray, PathChange>& byPath, QStringList& others);
    // The blob id git would store for each path that is a regular working file (through the path's clean filter and
    // line-end conversion); none when git could not hash them.
    QHash<QByteArray, QString> storedIds(const Domain::RepositorySnapshot& state, const QList<QByteArray>& paths,
        const Domain::CancellationToken& token) const;
    // Sorts the candidates into what git had begun to write for the step and the user's, by their index entries
    // and working files; false when the index cannot be read for them.
    bool sortWritten(const Domain::RepositorySnapshot& state, const QList<QByteArray>& candidates,
        const QHash<QByteArray, PathChange>& byPath, Interruption& interruption,
        const Domain::CancellationToken& token) const;

    // The lock files a stopped rebase command may leave: HEAD, the branch and the root refs git writes.
    static QStringList left(const Domain::RepositorySnapshot& state);
    // A tracked file has a change that is not staged.
    static bool hasChangesNotStaged(const Domain::RepositorySnapshot& state);

    WriteCommandRunner runner_;
    std::shared_ptr<RepositorySnapshotReader> snapshots_;
};

} // namespace Orvo::Infrastructure
