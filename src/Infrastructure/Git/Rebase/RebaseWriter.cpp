#include "Infrastructure/Git/Rebase/RebaseWriter.h"

#include "Domain/Common/TextEnds.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Naming/MessageLines.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/CommitOutcomeText.h"
#include "Domain/Presentation/Text/RebaseOutcomeText.h"
#include "Domain/Presentation/Text/RebaseText.h"
#include "Domain/Presentation/Text/RewriteText.h"
#include "Domain/Rebase/RewriteTodo.h"
#include "Domain/Status/OperationTimeLimit.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/WriteGate/StoppedLockRelease.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RebaseStateCheck;
using Domain::RepositoryRebase;
using Domain::RepositorySnapshot;
namespace RebaseOutcomeText = Domain::RebaseOutcomeText;

namespace {

// The text without its trailing white space, and one line feed.
QString oneTrailingLineFeed(const QString& text)
{
    return text.left(Domain::TextEnds::trimmedEnd(text)) + u'\n';
}

// Writes the whole file as UTF-8 without a byte-order mark, creating or overwriting it.
void writeUtf8(const QString& path, const QString& text)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw Domain::IOException(
            QStringLiteral("Could not write ") + path + QStringLiteral(": ") + file.errorString());
}

QString rebaseStateFile(const RepositorySnapshot& state, const QString& name)
{
    return QDir(state.gitDirectory.value_or(QString())).filePath(QStringLiteral("rebase-merge/") + name);
}

bool anyStaged(const RepositorySnapshot& state)
{
    return std::any_of(
        state.files.begin(), state.files.end(), [](const Domain::FileStatus& file) { return file.isStaged(); });
}

// Removes the plan folder when it goes out of scope, once git's rebase is over.
class PlanFolderCleanup {
public:
    explicit PlanFolderCleanup(const RepositorySnapshot& state)
        : state_(state)
    {
    }
    PlanFolderCleanup(const PlanFolderCleanup&) = delete;
    PlanFolderCleanup& operator=(const PlanFolderCleanup&) = delete;
    ~PlanFolderCleanup()
    {
        if (!state_.gitDirectory)
            return;
        QDir plan(RebaseWriter::planFolder(state_));
        // The todo list names the message files by path: the folder stays while git's rebase may still read it.
        if (plan.exists() && !QDir(rebaseStateFile(state_, QString())).exists())
            plan.removeRecursively();
    }

private:
    const RepositorySnapshot& state_;
};

} // namespace

RebaseWriter::RebaseWriter(WriteCommandRunner runner, std::shared_ptr<RepositorySnapshotReader> snapshots)
    : runner_(std::move(runner))
    , snapshots_(std::move(snapshots))
{
}

QString RebaseWriter::planFolder(const RepositorySnapshot& state)
{
    return QDir(state.gitDirectory.value_or(QString())).filePath(QStringLiteral("orvo-rebase"));
}

const GitEnvironment& RebaseWriter::rebaseEnvironment()
{
    static const GitEnvironment environment {
        { QStringLiteral("GIT_EDITOR"), QStringLiteral(":") },
        { QStringLiteral("GIT_SEQUENCE_EDITOR"), QStringLiteral(":") },
    };
    return environment;
}

QStringList RebaseWriter::left(const RepositorySnapshot& state)
{
    // Besides the refs, git's sequencer writes the next commit's message and its own state files through lock
    // files; one left by a stopped git would make the next continue fail.
    QStringList paths = StoppedWriteLock::headStorage(state,
        { QStringLiteral("ORIG_HEAD"), QStringLiteral("REBASE_HEAD"), QStringLiteral("CHERRY_PICK_HEAD"),
            QStringLiteral("MERGE_MSG") });
    if (state.gitDirectory)
        paths.append(QDir(*state.gitDirectory).filePath(QStringLiteral("rebase-merge/*")));
    return paths;
}

bool RebaseWriter::hasChangesNotStaged(const RepositorySnapshot& state)
{
    return std::any_of(state.files.begin(), state.files.end(), [](const Domain::FileStatus& file) {
        return file.isWorkingTreeChange() && !file.isUntracked() && !file.isSubmodule;
    });
}

GitWriteResult RebaseWriter::cleaningUp(const RepositorySnapshot& state, const std::function<GitWriteResult()>& command)
{
    const PlanFolderCleanup cleanup(state);
    return command();
}

GitWriteResult RebaseWriter::run(const QStringList& arguments, const RebaseStateCheck& check,
    const RepositorySnapshot& state, const QString& target, const QString& refusal, const CancellationToken& token,
    const std::optional<GitEnvironment>& environment) const
{
    const StoppedWriteLock lock(left(state));
    const PresetRunOptions options {
        .extraEnvironment = environment.value_or(rebaseEnvironment()),
        .pathspecMagic = true,
    };
    return VerifiedGitOperation::run({
        .run
        = [&](const CancellationToken& stepToken) { return runner_.run(state.root, arguments, stepToken, options); },
        .verify =
            [&](const std::optional<GitResult>& result, const std::exception_ptr& failure,
                const CancellationToken& verificationToken) {
                const RepositorySnapshot after = snapshots_->read(state.root, verificationToken);
                // Completed only when git says so: a rebase git gave up on (its branch moved under it, say) can leave
                // the branch at a commit that holds the onto commit but not the branch's own commits.
                bool ontoReached = false;
                if (after.head && result && result->exitCode == 0) {
                    ontoReached = check.onto.isEmpty()
                        || runner_
                                .run(state.root,
                                    { QStringLiteral("merge-base"), QStringLiteral("--is-ancestor"), check.onto,
                                        *after.head },
                                    verificationToken)
                                .exitCode
                            == 0;
                }
                const bool stopped = failure != nullptr || !result;
                return check.judge(after, ontoReached, GitOutputText::details(result), stopped, target, refusal);
            },
        .fallback =
            [](const std::optional<GitResult>& result, const std::exception_ptr&) {
                return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
                    .message = RebaseOutcomeText::unverified(),
                    .details = GitOutputText::details(result) };
            },
        .timeLimit = Domain::OperationTimeLimit::of(state, gitLimit),
        .verificationTimeLimit = verificationLimit,
        .token = token,
        .stoppedWriteLock = &lock,
    });
}

GitResult RebaseWriter::amend(const QStringList& extra, const std::optional<QByteArray>& input,
    const RepositorySnapshot& state, const CancellationToken& token) const
{
    const StoppedWriteLock lock(left(state));
    const StoppedLockRelease release(&lock, token);
    return runner_.run(state.root, QStringList { QStringLiteral("commit"), QStringLiteral("--amend") } + extra, token,
        { .standardInput = input, .extraEnvironment = rebaseEnvironment(), .pathspecMagic = true });
}

GitWriteResult RebaseWriter::start(
    const Domain::RebaseRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const QString branch = state.branch.value_or(QString());
    const GitResult contained = runner_.run(state.root,
        { QStringLiteral("merge-base"), QStringLiteral("--is-ancestor"), request.ontoHead,
            state.head.value_or(QString()) },
        token);
    if (contained.exitCode == 0)
        return GitWriteResult { .outcome = GitWriteOutcome::Succeeded,
            .message = RebaseOutcomeText::alreadyContains(branch, request.ontoName) };
    if (contained.exitCode != 1)
        return GitWriteResult::rejected(RebaseOutcomeText::ontoMissing());

    const RebaseStateCheck check {
        .branch = branch,
        .onto = request.ontoHead,
        .origHead = state.head.value_or(QString()),
        .headBefore = state.head,
    };
    return run({ QStringLiteral("-c"), QStringLiteral("i18n.logOutputEncoding=UTF-8"), QStringLiteral("rebase"),
                   QStringLiteral("--merge"), QStringLiteral("--no-rebase-merges"), QStringLiteral("--no-autostash"),
                   QStringLiteral("--no-autosquash"), QStringLiteral("--no-update-refs"),
                   QStringLiteral("--no-rerere-autoupdate"), request.ontoHead },
        check, state, request.ontoName, RebaseOutcomeText::notStarted(), token);
}

GitWriteResult RebaseWriter::rewrite(
    const Domain::RewriteRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    // The plan must list exactly the branch's own commits, before any file is written.
    const GitResult listed = runner_.run(state.root,
        { QStringLiteral("rev-list"), request.base ? *request.base + QStringLiteral("..HEAD") : QStringLiteral("HEAD"),
            QStringLiteral("--") },
        token);
    QSet<QString> commits;
    for (const QString& line : QString::fromUtf8(listed.standardOutput).split(u'\n')) {
        if (const QString id = line.trimmed(); !id.isEmpty())
            commits.insert(id);
    }
    QSet<QString> planned;
    for (const Domain::RewriteStep& step : request.steps)
        planned.insert(step.id);
    if (listed.exitCode != 0 || commits != planned)
        return GitWriteResult::rejected(RebaseOutcomeText::planStale());

    const QString branch = state.branch.value_or(QString());
    const QString folder = planFolder(state);
    return cleaningUp(state, [&] {
        if (!QDir().mkpath(folder))
            throw Domain::IOException(QStringLiteral("Could not create ") + folder);
        const Domain::RewriteScript script = Domain::RewriteTodo::forPlan(request.steps, folder);
        for (qsizetype i = 0; i < script.messages.size(); ++i) {
            token.throwIfCancellationRequested();
            writeUtf8(QDir(folder).filePath(QString::number(i + 1) + QStringLiteral(".txt")),
                oneTrailingLineFeed(script.messages.at(i)));
        }
        token.throwIfCancellationRequested();
        const QString todo = QDir(folder).filePath(QStringLiteral("todo"));
        writeUtf8(todo, script.todo);

        const GitEnvironment environment = laidOver(
            rebaseEnvironment(), { { QStringLiteral("GIT_SEQUENCE_EDITOR"), Domain::RewriteTodo::editor(todo) } });
        const RebaseStateCheck check {
            .branch = branch,
            .onto = request.base.value_or(QString()),
            .origHead = state.head.value_or(QString()),
            .headBefore = state.head,
        };
        GitWriteResult result = run(
            { QStringLiteral("rebase"), QStringLiteral("--interactive"), QStringLiteral("--reschedule-failed-exec"),
                QStringLiteral("--no-autostash"), QStringLiteral("--no-autosquash"), QStringLiteral("--no-update-refs"),
                QStringLiteral("--no-rerere-autoupdate"), request.base ? *request.base : QStringLiteral("--root") },
            check, state, Domain::GitObjectId::shortId(request.base.value_or(QString()), 7),
            RebaseOutcomeText::notStarted(), token, environment);
        if (result.outcome == GitWriteOutcome::Succeeded)
            result.message = Domain::RewriteText::rewritten(branch);
        return result;
    });
}

GitWriteResult RebaseWriter::plainContinue(const RepositorySnapshot& state, const CancellationToken& token) const
{
    const RepositoryRebase rebase = state.rebase.value_or(RepositoryRebase());
    return cleaningUp(state, [&] {
        return run({ QStringLiteral("rebase"), QStringLiteral("--continue") }, RebaseStateCheck::of(state), state,
            rebase.ontoText(), RebaseOutcomeText::notContinued(), token);
    });
}

GitWriteResult RebaseWriter::continueWithMessage(
    const QString& message, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const RepositoryRebase rebase = state.rebase.value_or(RepositoryRebase());
    const std::optional<QString> comment = Domain::MessageLines::commentChar(message);
    // Every candidate starts a line: git would strip one of them as a comment.
    if (!comment)
        return GitWriteResult::rejected(RebaseOutcomeText::notContinued());
    return cleaningUp(state, [&] {
        return run({ QStringLiteral("-c"), QStringLiteral("core.commentChar=") + *comment, QStringLiteral("-c"),
                       QStringLiteral("commit.cleanup=strip"), QStringLiteral("rebase"), QStringLiteral("--continue") },
            RebaseStateCheck::of(state), state, rebase.ontoText(), RebaseOutcomeText::notContinued(), token);
    });
}

GitWriteResult RebaseWriter::resume(
    const Domain::RebaseContinueRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    const RepositoryRebase rebase = state.rebase.value_or(RepositoryRebase());
    if (rebase.foldNotCommitted) {
        if (rebase.foldPlanChanged)
            return GitWriteResult::rejected(RebaseOutcomeText::foldPlanChanged());
        if (rebase.foldRepeatsMessage)
            return GitWriteResult::rejected(RebaseOutcomeText::foldRepeatsMessage());
        if (hasChangesNotStaged(state))
            return GitWriteResult::rejected(RebaseOutcomeText::foldNeedsStaged());
        if (!rebase.foldPutBack || anyStaged(state)) {
            // Git did not commit the fold: the staged changes go into the commit before, as git would have folded
            // them.
            const QStringList extra = rebase.foldPutBack
                ? QStringList { QStringLiteral("--no-edit") }
                : QStringList { QStringLiteral("--cleanup=strip"),
                      QStringLiteral("--file=") + rebaseStateFile(state, QStringLiteral("message")) };
            const GitResult amended = amend(extra, std::nullopt, state, token);
            if (amended.exitCode != 0) {
                const QString details = GitOutputText::details(amended);
                const bool unsigned_ = state.signing != Domain::CommitSigning::None
                    && details.contains(QLatin1String("failed to write commit object"));
                return GitWriteResult::rejected(unsigned_
                        ? Domain::CommitOutcomeText::notSigned(
                            QStringLiteral("commit"), state.signing, Domain::CommitOutcomeText::rebaseStopped())
                        : RebaseOutcomeText::notContinued(),
                    details);
            }
        }
        return plainContinue(state, token);
    }

    if (rebase.stoppedForEdit && hasChangesNotStaged(state))
        return GitWriteResult::rejected(RebaseOutcomeText::editStopUnstaged());
    const bool gitAmends = QFile::exists(rebaseStateFile(state, QStringLiteral("amend")));
    if (rebase.rewords(request.message) || (rebase.stoppedForEdit && anyStaged(state) && !gitAmends)) {
        const GitResult amended = amend(
            { QStringLiteral("--allow-empty"), QStringLiteral("--cleanup=verbatim"), QStringLiteral("--file=-") },
            Domain::MessageLines::forGit(request.message).toUtf8(), state, token);
        if (amended.exitCode != 0)
            return GitWriteResult::rejected(RebaseOutcomeText::notContinued(), GitOutputText::details(amended));
        const GitResult unstaged = runner_.run(state.root,
            { QStringLiteral("diff"), QStringLiteral("--quiet"), QStringLiteral("--ignore-submodules") }, token);
        if (unstaged.exitCode == 1)
            return GitWriteResult::rejected(RebaseOutcomeText::amendLeftUnstaged());
    }
    const QString message = oneTrailingLineFeed(request.message);
    writeUtf8(rebaseStateFile(state, QStringLiteral("message")), message);
    return continueWithMessage(message, state, token);
}

GitWriteResult RebaseWriter::skip(const RepositorySnapshot& state, const CancellationToken& token) const
{
    const RepositoryRebase rebase = state.rebase.value_or(RepositoryRebase());
    if (rebase.foldPutBack) {
        if (rebase.foldPlanChanged)
            return GitWriteResult::rejected(RebaseOutcomeText::foldPlanChanged());
        if (rebase.foldRepeatsMessage)
            return GitWriteResult::rejected(RebaseOutcomeText::foldRepeatsMessage());
        return GitWriteResult::rejected(RebaseOutcomeText::skipFoldsAgain());
    }
    return cleaningUp(state, [&] {
        return run({ QStringLiteral("rebase"), QStringLiteral("--skip") }, RebaseStateCheck::of(state), state,
            rebase.ontoText(), RebaseOutcomeText::notSkipped(), token);
    });
}

GitWriteResult RebaseWriter::abort(const RepositorySnapshot& state, const CancellationToken& token) const
{
    const RebaseStateCheck check = RebaseStateCheck::of(state);
    return cleaningUp(state, [&] {
        const StoppedWriteLock lock(left(state));
        const PresetRunOptions options { .extraEnvironment = rebaseEnvironment() };
        return VerifiedGitOperation::run({
            .run =
                [&](const CancellationToken& stepToken) {
                    return runner_.run(
                        state.root, { QStringLiteral("rebase"), QStringLiteral("--abort") }, stepToken, options);
                },
            .verify =
                [&](const std::optional<GitResult>& result, const std::exception_ptr&,
                    const CancellationToken& verificationToken) {
                    const RepositorySnapshot after = snapshots_->read(state.root, verificationToken);
                    if (check.isAborted(after))
                        return GitWriteResult { .outcome = GitWriteOutcome::Succeeded,
                            .message = Domain::RebaseText::aborted(check.branch),
                            .details = GitOutputText::details(result) };
                    return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
                        .message = RebaseOutcomeText::abortNotVerified(),
                        .details = GitOutputText::details(result) };
                },
            .fallback =
                [](const std::optional<GitResult>& result, const std::exception_ptr&) {
                    return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
                        .message = RebaseOutcomeText::unverified(),
                        .details = GitOutputText::details(result) };
                },
            .timeLimit = gitLimit,
            .verificationTimeLimit = verificationLimit,
            .token = token,
            .stoppedWriteLock = &lock,
        });
    });
}

} // namespace Orvo::Infrastructure
