/*
 * Turns a request to add, change or remove a remote into a Run and carries it out. The three
 * request methods only fill in the Run; run then wraps its commands in one VerifiedGitOperation,
 * where runCommands does the work and verify reads the repository again. The names and the address
 * in the Run drive the lock paths, the cleanup and the verdict alike, so they must agree with the
 * commands.
 */
#include "Infrastructure/Git/Sync/RemoteWriter.h"

#include "Domain/Presentation/Text/RemoteText.h"
#include "Infrastructure/Accounts/RemoteAccountStore.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

#include <QDir>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositoryRemote;
using Domain::RepositorySnapshot;
namespace RemoteText = Domain::RemoteText;

namespace {

// Git takes what follows "--" as operands, so a name that begins with a dash is not read as an
// option.
QStringList remoteCommand(const QString& verb, const QStringList& operands)
{
    return QStringList { QStringLiteral("remote"), verb, QStringLiteral("--") } + operands;
}

// Keeps the snapshot's order, and verify compares two such lists as they are, so a changed order
// counts as a change too.
QStringList remoteNamesOf(const RepositorySnapshot& snapshot)
{
    QStringList names;
    for (const RepositoryRemote& remote : snapshot.remotes)
        names.append(remote.name);
    return names;
}

// What a stopped git may leave locked: the tracking refs of the final and the gone name, packed-refs, and the
// configuration, all in the common directory.
QStringList remoteWriteLocks(const RepositorySnapshot& state, const RemoteWriter::Run& write)
{
    // A linked worktree shares its refs and configuration in the common directory, so that one is
    // preferred; the git directory comes next, and last .git below the root.
    const QString common = state.commonDirectory.value_or(
        state.gitDirectory.value_or(QDir(state.root).filePath(QStringLiteral(".git"))));
    QStringList names;
    for (const std::optional<QString>& name : { write.finalName, write.goneName }) {
        if (name)
            names.append(QStringLiteral("refs/remotes/") + *name + QStringLiteral("/*"));
    }
    names.append(QStringLiteral("packed-refs"));
    QStringList paths = StoppedWriteLock::refStorage(common, names);
    paths.append(QDir(common).filePath(QStringLiteral("config")));
    return paths;
}

GitWriteResult remoteNotVerified(const std::optional<GitResult>& result)
{
    return GitWriteResult {
        .outcome = GitWriteOutcome::Uncertain,
        .message = RemoteText::notVerified(),
        .details = GitOutputText::details(result),
    };
}

} // namespace

RemoteWriter::RemoteWriter(WriteCommandRunner runner, std::shared_ptr<RepositorySnapshotReader> snapshots)
    : runner_(std::move(runner))
    , snapshots_(std::move(snapshots))
{
}

GitWriteResult RemoteWriter::add(
    const Domain::RemoteAddRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const QString name = request.name;
    return run(state,
        Run {
            .commands = { remoteCommand(QStringLiteral("add"), { request.name, request.url }) },
            .finalName = request.name,
            .address = request.url,
            .goneName = std::nullopt,
            .success = [name](const RepositorySnapshot&) { return RemoteText::added(name); },
        },
        token);
}

GitWriteResult RemoteWriter::edit(
    const Domain::RemoteEditRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    // The same name and no address leave the command list empty; verify then asks only that the
    // remote is still there.
    const bool renames = request.newName != request.name;
    QList<QStringList> commands;
    if (renames)
        commands.append(remoteCommand(QStringLiteral("rename"), { request.name, request.newName }));
    // Runs after the rename, so it must use the new name: a to b with a new address gives rename a
    // b, then set-url b address.
    if (request.url)
        commands.append(remoteCommand(QStringLiteral("set-url"), { request.newName, *request.url }));
    const QString name = request.newName;
    return run(state,
        Run {
            .commands = commands,
            .finalName = request.newName,
            .address = request.url,
            .goneName = renames ? std::optional<QString>(request.name) : std::nullopt,
            // A push address of its own stays where it was: the sentence says where pushes still go.
            .success =
                [name](const RepositorySnapshot& after) {
                    const std::optional<RepositoryRemote> remote = after.remote(name);
                    if (!remote || remote->pushAddress == remote->fetchAddress)
                        return RemoteText::saved(name);
                    return RemoteText::savedPushingElsewhere(name, remote->pushAddress);
                },
        },
        token);
}

GitWriteResult RemoteWriter::remove(
    const Domain::RemoteRemoveRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const QString name = request.name;
    return run(state,
        Run {
            .commands = { remoteCommand(QStringLiteral("remove"), { request.name }) },
            .finalName = std::nullopt,
            .address = std::nullopt,
            .goneName = request.name,
            .success = [name](const RepositorySnapshot&) { return RemoteText::removed(name); },
        },
        token);
}

GitWriteResult RemoteWriter::run(
    const RepositorySnapshot& state, const Run& write, const CancellationToken& token) const
{
    // Passed by address below, so it has to live until the operation returns.
    const StoppedWriteLock lock(remoteWriteLocks(state, write));
    // An edit that neither renames nor re-addresses runs no git at all, and so has no result to judge.
    const bool runsGit = !write.commands.isEmpty();
    // For an empty list the run step returns a blank GitResult. ranGit takes it away again, so
    // that the blank is not passed on as git's output.
    const auto ranGit
        = [runsGit](const std::optional<GitResult>& result) { return runsGit ? result : std::optional<GitResult>(); };
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return runCommands(state, write, stepToken).value_or(GitResult {});
            },
        .verify =
            [&](const std::optional<GitResult>& result, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                return verify(state, write, ranGit(result), failure, verificationToken);
            },
        .fallback = [&](const std::optional<GitResult>& result,
                        const std::exception_ptr&) { return remoteNotVerified(ranGit(result)); },
        .timeLimit = gitLimit,
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &lock,
    });
}

std::optional<GitResult> RemoteWriter::runCommands(
    const RepositorySnapshot& state, const Run& write, const CancellationToken& token) const
{
    std::optional<GitResult> last;
    for (const QStringList& command : write.commands) {
        // A failure ends the list and skips the cleanup below: if renaming a to b fails, set-url b
        // would only meet a name that does not exist.
        last = runner_.run(state.root, command, token);
        if (last->exitCode != 0)
            return last;
    }
    // Reached only when no command failed, so a refused removal or rename keeps its account
    // choice.
    if (last && write.goneName) {
        // The account choice kept for a name no remote has any more. Best effort: a choice left behind stays tied
        // to that name and those addresses, and is read again only by a remote that has all three.
        try {
            runner_.run(state.root,
                { QStringLiteral("config"), QStringLiteral("--local"), QStringLiteral("--remove-section"),
                    RemoteAccountStore::section(*write.goneName) },
                token);
        } catch (const std::exception&) {
            // Its outcome changes nothing about the remote.
        }
    }
    return last;
}

GitWriteResult RemoteWriter::verify(const RepositorySnapshot& state, const Run& write,
    const std::optional<GitResult>& result, const std::exception_ptr& failure, const CancellationToken& token) const
{
    // The verdict rests on this read and not on the exit code, so a write that landed just before
    // git was stopped still counts as done.
    const RepositorySnapshot after = snapshots_->read(state.root, token);
    const QString details = GitOutputText::details(result);

    bool reached = true;
    if (write.finalName) {
        // A configuration without the address compares unequal to the requested one, so it counts
        // as not reached.
        reached = after.remote(*write.finalName).has_value()
            && (!write.address || url(state.root, *write.finalName, token) == write.address);
    }
    // A rename needs both halves: b present and a gone.
    if (write.goneName && after.remote(*write.goneName))
        reached = false;
    if (reached)
        return GitWriteResult {
            .outcome = GitWriteOutcome::Succeeded, .message = write.success(after), .details = details
        };

    // A removal that left the remote in place is never reported as refused or interrupted.
    if (!write.finalName || remoteNamesOf(after) != remoteNamesOf(state))
        return remoteNotVerified(result);
    // Here the remote names are the same as before the write. Renaming a to b and then failing to
    // set the address leaves b in place of a, and has already ended as not verified. An exception
    // from the run is told as an interruption, a finished git as a refusal with its output.
    if (failure)
        return GitWriteResult { .outcome = GitWriteOutcome::Cancelled, .message = RemoteText::interrupted() };
    return GitWriteResult::rejected(RemoteText::unchanged(), details);
}

// Asks the repository's local configuration alone, so a value from the user's global file is not
// taken for the remote's. A non-zero exit, as for a key that is not set, gives none.
std::optional<QString> RemoteWriter::url(const QString& root, const QString& name, const CancellationToken& token) const
{
    const GitResult result = runner_.run(root,
        { QStringLiteral("config"), QStringLiteral("--local"), QStringLiteral("--get"),
            QStringLiteral("remote.") + name + QStringLiteral(".url") },
        token);
    if (result.exitCode != 0)
        return std::nullopt;
    return GitBytes::text(result.standardOutput);
}

} // namespace Orvo::Infrastructure
