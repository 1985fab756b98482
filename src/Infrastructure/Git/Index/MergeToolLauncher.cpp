/*
 * Runs a merge tool or an editor on one conflicted file and judges the result from what is on disk
 * afterwards. The path is checked and the git arguments are built first; only then is the index
 * copied, and the file's bytes and the copies already lying around are recorded, because the later
 * steps compare against these. The run, verify and fallback steps share those records by
 * reference. Verification brings a missing working file back, chooses the outcome, and last
 * removes leftover copies; a copy that has to stay turns the outcome into Uncertain.
 */
#include "Infrastructure/Git/Index/MergeToolLauncher.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/ConflictOutcomeText.h"
#include "Domain/Presentation/Text/MergeToolText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Domain/Writes/MergeTools.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/State/RepositoryPathGuard.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"
#include "Infrastructure/Git/WriteGate/WorkingFileKeeper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
namespace MergeToolText = Domain::MergeToolText;

namespace {

constexpr qsizetype longestToolName = 128;

// A copy of the live index that git's mergetool works on, in the git directory under a name of its own; the file
// and git's lock of it are removed with the copy.
class ToolIndex {
public:
    explicit ToolIndex(const std::optional<QString>& gitDirectory)
    {
        // Without a git directory there is no path, and the destructor then has nothing to remove.
        if (!gitDirectory)
            return;
        const QDir folder(*gitDirectory);
        // The 32 random hex digits keep two tools opened at the same time from working on one
        // index file.
        path_ = folder.filePath(
            QStringLiteral("orvo-tool-") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".index"));
        // Git replaces the index by a rename, so the file read here is always one whole index.
        const QString live = folder.filePath(QStringLiteral("index"));
        // A repository without an index file yet gets the path but no file; git takes a missing
        // index as an empty one.
        if (QFileInfo::exists(live) && !QFile::copy(live, *path_))
            throw Domain::IOException(QStringLiteral("Could not create '%1'.").arg(*path_));
    }
    ~ToolIndex()
    {
        if (!path_)
            return;
        ::unlink(QFile::encodeName(*path_ + QStringLiteral(".lock")).constData());
        ::unlink(QFile::encodeName(*path_).constData());
    }
    // A second owner of the same path would delete the index while the first still has git working
    // on it.
    ToolIndex(const ToolIndex&) = delete;
    ToolIndex& operator=(const ToolIndex&) = delete;

    const std::optional<QString>& path() const noexcept { return path_; }

private:
    std::optional<QString> path_;
};

// The bytes of the working file; nothing where no regular file is.
std::optional<QByteArray> workingBytes(const QString& fullPath)
{
    // lstat does not follow a link, so a link gives nothing here instead of the bytes of its
    // target. Nothing also differs from an empty file, which gives an empty array.
    struct stat status { };
    if (::lstat(QFile::encodeName(fullPath).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    QFile file(fullPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The copies git's mergetool makes of the file it merges: its backup and its three sides beside it ("a_BACKUP_4242.txt"
// for "a.txt", the number being mergetool's process id), and the temporary files at the top of the working tree it
// checks the sides out to before it renames them. Full paths, in name order.
QStringList mergetoolCopies(const QString& root, const QString& fullPath)
{
    const QFileInfo file(fullPath);
    const QString name = file.fileName();
    // Split at the last dot: "archive.tar.gz" gives "archive.tar" and ".gz", so
    // "archive.tar_LOCAL_77.gz" is matched; "Makefile" has no ending and matches
    // "Makefile_LOCAL_77".
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot >= 0 ? name.left(dot) : name;
    const QString ending = dot >= 0 ? name.mid(dot) : QString();
    // Both parts are escaped because a file name may hold characters such as "+" or "(", which
    // would otherwise act as pattern syntax and match other files or none.
    const QRegularExpression side(QStringLiteral("^") + QRegularExpression::escape(stem)
        + QStringLiteral("_(BACKUP|BASE|LOCAL|REMOTE)_[0-9]+") + QRegularExpression::escape(ending) + u'$');
    static const QRegularExpression temporary(QStringLiteral("^\\.merge_file_[A-Za-z0-9]{6}$"));
    QStringList copies;
    const QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System;
    const QDir folder = file.dir();
    for (const QString& entry : folder.entryList(filters, QDir::Name)) {
        if (side.match(entry).hasMatch())
            copies << folder.filePath(entry);
    }
    const QDir top(root);
    for (const QString& entry : top.entryList(filters, QDir::Name)) {
        if (temporary.match(entry).hasMatch())
            copies << top.filePath(entry);
    }
    return copies;
}

// The name becomes the middle part of the key "mergetool.<name>.trustExitCode" given with -c. Git
// splits that argument at its first "=", so a "=" in the name would set another key. A name of 128
// characters passes, one of 129 does not.
bool isToolName(const QString& name)
{
    if (name.isEmpty() || name.size() > longestToolName)
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'_';
    });
}

} // namespace

MergeToolLauncher::MergeToolLauncher(WriteCommandRunner runner, GitEditorResolver editors, ExpectedStateCheck check)
    : runner_(std::move(runner))
    , editors_(std::move(editors))
    , check_(std::move(check))
{
}

GitWriteResult MergeToolLauncher::open(const Domain::MergeToolRequest& request, const RepositorySnapshot& state,
    const std::optional<IndexFingerprint::Taken>& liveIndex, const CancellationToken& token) const
{
    const QString fullPath = RepositoryPathGuard::safePath(state.root, request.path.display());
    // Tested before lstat, which would succeed for a link and so could not refuse it.
    if (RepositoryPathGuard::hasLink(state.root, fullPath))
        return GitWriteResult::rejected(MergeToolText::linkNotOpened());
    struct stat status { };
    if (::lstat(QFile::encodeName(fullPath).constData(), &status) != 0)
        return GitWriteResult::rejected(MergeToolText::noWorkingFile());
    // Both the tool's index and the keeper's paths are built from this directory, which is
    // dereferenced further down.
    if (!state.gitDirectory)
        return GitWriteResult::rejected(Domain::WriteOutcomeText::stateUnavailable());

    // Built before the index is copied, so a missing or refused tool is rejected without that copy
    // ever being made.
    const Command command = request.editor ? editorArguments(state.root, fullPath, token)
                                           : toolArguments(state.root, request.path.display(), token);
    if (!command.arguments)
        return GitWriteResult::rejected(command.problem.value_or(MergeToolText::toolNotConfigured()));
    // Whatever the tool or git stages goes to the tool's own index, which is removed.
    const ToolIndex index(state.gitDirectory);
    // Read before git starts, since mergetool itself moves the file. These bytes decide later
    // whether the file is unchanged and whether a backup copy is git's.
    const std::optional<QByteArray> before = workingBytes(fullPath);
    const QStringList copiesBefore = mergetoolCopies(state.root, fullPath);
    // Git's mergetool moves the working file aside and copies it back before the tool starts.
    WorkingFileKeeper keeper(fullPath, *index.path() + QStringLiteral(".working"),
        WorkingFileKeeper::copyPathIn(*state.gitDirectory, request.path.display()));
    const QString name = request.path.displayEscaped();
    // A file that changed is the tool's (or the user's) to keep: its bytes from before the tool go beside it.
    const auto keptBefore = [&](GitWriteResult result) {
        // The place of the kept version goes first in the details, ahead of the tool's own output,
        // if there is any.
        if (const std::optional<QString> kept = keeper.keepForUser()) {
            const QString fate = Domain::ConflictOutcomeText::versionKept(name, *kept);
            result.details = result.details.isEmpty() ? fate : fate + QLatin1Char('\n') + result.details;
        }
        return result;
    };
    // A mergetool that did not finish leaves its copies of the file: those that hold what git put there go, any other
    // is named for review.
    const auto withoutCopies = [&](GitWriteResult result, const CancellationToken& verificationToken) {
        const QStringList left = removeCopies(state.root, request.path, fullPath, copiesBefore, before,
            index.path().value_or(QString()), verificationToken);
        if (left.isEmpty())
            return result;
        // This holds for a Succeeded or Rejected result too: while a copy remains, the working
        // tree is not as it was found. The earlier message stays and the list is added after a
        // space.
        result.outcome = GitWriteOutcome::Uncertain;
        result.message += u' ' + MergeToolText::copiesLeft(left);
        return result;
    };
    return VerifiedGitOperation::run({
        .run =
            [&](const CancellationToken& stepToken) {
                return runner_.run(state.root, *command.arguments, stepToken, { .indexFile = index.path() });
            },
        .verify =
            [&](const std::optional<GitResult>& result, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                // Has to come before the comparison: a file still moved aside would be read as
                // nothing and counted as changed.
                keeper.restoreIfGone();
                const bool fileUnchanged = workingBytes(fullPath) == before;
                GitWriteResult verified = verify(state, liveIndex, fileUnchanged, result, failure, verificationToken);
                // A tool that returned wrote what the user chose in it; one that did not leaves the file as it
                // was beside what it wrote.
                const bool returned = !failure && result && result->exitCode == 0;
                // A tool that wrote half the file and exited with 1 gets here with a changed file,
                // and the earlier bytes are kept. A tool that exited with 0 while the repository
                // moved on is Uncertain too, but its file is the user's result and gets no second
                // version.
                if (verified.outcome == GitWriteOutcome::Uncertain && !fileUnchanged && !returned)
                    verified = keptBefore(std::move(verified));
                // Done last, on the final outcome, and while the tool's index still exists,
                // because the sides are read from it.
                return withoutCopies(std::move(verified), verificationToken);
            },
        .fallback =
            [&](const std::optional<GitResult>& result, const std::exception_ptr&) {
                keeper.restoreIfGone();
                const GitWriteResult unverified { .outcome = GitWriteOutcome::Uncertain,
                    .message = MergeToolText::toolNotVerified() };
                // The new copies are only named here, not removed: telling git's own from others
                // takes further git runs, as in removeCopies.
                const QStringList left = listNew(mergetoolCopies(state.root, fullPath), copiesBefore, state.root);
                // The earlier bytes are kept only if the tool did not exit with 0 and the file
                // differs from them; in each case the outcome stays Uncertain.
                GitWriteResult answer = result && result->exitCode == 0 ? unverified
                    : workingBytes(fullPath) == before                  ? unverified
                                                                        : keptBefore(unverified);
                if (!left.isEmpty())
                    answer.message += u' ' + MergeToolText::copiesLeft(left);
                return answer;
            },
        .timeLimit = toolTimeLimit,
        .verificationTimeLimit = verificationLimit,
        .token = token,
    });
}

// Paths are compared as whole strings, so both lists have to come from mergetoolCopies with the
// same root and file. With the root "/r", a new "/r/sub/a_LOCAL_9.txt" is named
// "sub/a_LOCAL_9.txt".
QStringList MergeToolLauncher::listNew(const QStringList& copies, const QStringList& before, const QString& root)
{
    const QSet<QString> known(before.begin(), before.end());
    QStringList names;
    for (const QString& copy : copies) {
        if (!known.contains(copy))
            names << QDir(root).relativeFilePath(copy);
    }
    return names;
}

// Deletes a copy only if its bytes can be found elsewhere, in the recorded working file or in a
// stage of the index, or if it is an empty temporary file. The names returned are those the user
// still has to look at.
QStringList MergeToolLauncher::removeCopies(const QString& root, const Domain::GitPath& path, const QString& fullPath,
    const QStringList& before, const std::optional<QByteArray>& working, const QString& toolIndex,
    const CancellationToken& token) const
{
    const QSet<QString> known(before.begin(), before.end());
    QStringList made;
    for (const QString& copy : mergetoolCopies(root, fullPath)) {
        if (!known.contains(copy))
            made << copy;
    }
    // The usual case after a finished merge; it spares the three git runs below.
    if (made.isEmpty())
        return {};
    // What git checks each side out as (through the file's filters), read from the index the tool worked on.
    QList<QByteArray> sides(3);
    // Tells a stage that could not be read, such as the missing base of a file added on both
    // sides, from one that is empty. Without it the empty output of a failed read would pass for a
    // side of zero bytes.
    QList<bool> read(3, false);
    // Git numbers the stages 1 for the common ancestor, 2 for ours and 3 for theirs; each is
    // stored at its number less one. For "a.txt" the second object asked for is ":2:a.txt".
    for (int stage = 1; stage <= 3; ++stage) {
        PresetRunOptions options;
        // Named only if the file exists, since git would take a missing index as empty and find no
        // side in it.
        if (!toolIndex.isEmpty() && QFileInfo::exists(toolIndex))
            options.indexFile = toolIndex;
        const GitResult side = runner_.run(root,
            { QStringLiteral("cat-file"), QStringLiteral("--filters"),
                u':' + QString::number(stage) + u':' + path.display() },
            token, options);
        read[stage - 1] = side.exitCode == 0;
        sides[stage - 1] = side.standardOutput;
    }
    const auto isSide
        = [&](int stage, const QByteArray& bytes) { return read[stage - 1] && sides[stage - 1] == bytes; };
    QStringList left;
    for (const QString& copy : made) {
        const std::optional<QByteArray> bytes = workingBytes(copy);
        const QString name = QFileInfo(copy).fileName();
        bool git = false;
        // A copy that cannot be read, or is no regular file, stays unproved and is left in place.
        if (bytes) {
            // The name says which bytes to expect. A ".merge_file_" name does not tell its side,
            // so any of the three will do, and an empty one holds nothing that could be lost.
            if (name.contains(QLatin1String("_BACKUP_")))
                git = working && *bytes == *working;
            else if (name.contains(QLatin1String("_BASE_")))
                git = isSide(1, *bytes);
            else if (name.contains(QLatin1String("_LOCAL_")))
                git = isSide(2, *bytes);
            else if (name.contains(QLatin1String("_REMOTE_")))
                git = isSide(3, *bytes);
            else
                git = isSide(1, *bytes) || isSide(2, *bytes) || isSide(3, *bytes) || bytes->isEmpty();
        }
        // The unlink is tried only for a proved copy; one that cannot be deleted is reported like
        // an unproved one.
        if (!git || ::unlink(QFile::encodeName(copy).constData()) != 0)
            left << QDir(root).relativeFilePath(copy);
    }
    return left;
}

// The leading "!" makes git pass the alias to a shell, so the editor setting may carry options.
// Git appends the path as an argument of f, and the quoted "$@" keeps a path with spaces whole:
// with "edit --wait" the shell runs edit --wait "/r/my file.txt". The path is a full one because
// git starts such aliases at the top of the working tree.
MergeToolLauncher::Command MergeToolLauncher::editorArguments(
    const QString& root, const QString& fullPath, const CancellationToken& token) const
{
    const GitEditorResolver::Editor editor = editors_.resolve(root, token);
    if (!editor.command)
        return { .problem = editor.problem };
    return { .arguments
        = QStringList { QStringLiteral("-c"),
            QStringLiteral("alias.orvo-conflict-editor=!f() { ") + *editor.command + QStringLiteral(" \"$@\"; }; f"),
            QStringLiteral("orvo-conflict-editor"), fullPath } };
}

MergeToolLauncher::Command MergeToolLauncher::toolArguments(
    const QString& root, const QString& displayPath, const CancellationToken& token) const
{
    GitResult configured = runner_.run(
        root, { QStringLiteral("config"), QStringLiteral("--get"), QStringLiteral("merge.guitool") }, token);
    // git config exits with 1 when the key is not set, and only then is merge.tool asked. Another
    // failure is not covered up by the second key and ends below as not configured.
    if (configured.exitCode == 1)
        configured = runner_.run(
            root, { QStringLiteral("config"), QStringLiteral("--get"), QStringLiteral("merge.tool") }, token);
    const QString name = GitBytes::text(configured.standardOutput);
    if (configured.exitCode != 0 || !isToolName(name))
        return { .problem = MergeToolText::toolNotConfigured() };
    if (Domain::MergeTools::needsTerminal(name))
        return { .problem = MergeToolText::toolNeedsTerminal() };
    // With trustExitCode mergetool goes by the tool's exit code instead of asking whether the
    // merge succeeded, which nobody could answer here; --no-prompt drops the question before the
    // start. The "--" keeps a path that begins with "-" from being read as an option.
    return { .arguments = QStringList { QStringLiteral("-c"),
                 QStringLiteral("mergetool.") + name + QStringLiteral(".trustExitCode=true"),
                 QStringLiteral("mergetool"), QStringLiteral("--gui"), QStringLiteral("--tool=") + name,
                 QStringLiteral("--no-prompt"), QStringLiteral("--"), displayPath } };
}

GitWriteResult MergeToolLauncher::verify(const RepositorySnapshot& state,
    const std::optional<IndexFingerprint::Taken>& liveIndex, bool fileUnchanged, const std::optional<GitResult>& result,
    const std::exception_ptr& failure, const CancellationToken& verificationToken) const
{
    // Tested first because each outcome below Succeeded, Cancelled or Rejected also says that the
    // repository is as it was.
    if (!check_.stillExpected(state, verificationToken, liveIndex))
        return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
            .message = MergeToolText::stateChangedWhileOpen() };
    const QString details = GitOutputText::details(result);
    const bool returned = !failure && result && result->exitCode == 0;
    // An unchanged file still counts as Succeeded, since the user may close the tool without
    // saving.
    if (returned)
        return GitWriteResult {
            .outcome = GitWriteOutcome::Succeeded, .message = MergeToolText::toolReturned(), .details = details
        };
    // A tool stopped, failed or killed after it wrote the file has changed it: only a file read back as it was
    // proves that nothing changed.
    const QString& message = failure ? MergeToolText::toolInterrupted() : MergeToolText::toolFailed();
    if (!fileUnchanged)
        return GitWriteResult { .outcome = GitWriteOutcome::Uncertain, .message = message, .details = details };
    // With the file unchanged, an exception during the run gives Cancelled, and an ordinary exit
    // with a code such as 1 gives Rejected.
    if (failure)
        return GitWriteResult { .outcome = GitWriteOutcome::Cancelled, .message = message, .details = details };
    return GitWriteResult::rejected(message, details);
}

} // namespace Orvo::Infrastructure
