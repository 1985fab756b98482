// Rewrites whose git is killed with SIGKILL at random moments (the cancellation ends git's whole process group),
// and whose hook hangs until the write is cancelled: after every stop the repository reads back whole, HEAD, the
// branch and the rebase state agree, a rebase left running still has its plan folder and aborts back to the
// original commits, and no lock file of the write is left.

#include "RebaseRepositories.h"

#include "Domain/Threading/CancellationToken.h"
#include "Support/CancelOnMarker.h"
#include "Support/FaultLoop.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>

using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// main with a base commit and 15 commits after it, each adding its own file.
TestRepository longBranch()
{
    TestRepository repository = TestRepository::inFolderNamed(oddFolderName());
    repository.commitFile(QStringLiteral("base.txt"), "base\n", QStringLiteral("base"));
    for (int i = 1; i <= 15; ++i)
        repository.commitFile(
            QStringLiteral("f%1.txt").arg(i), QByteArray::number(i) + "\n", QStringLiteral("commit %1").arg(i));
    return repository;
}

// Every third commit reworded, the others picked.
RewriteRequest rewordEveryThird(const TestRepository& repository, const QString& base)
{
    QList<RewriteStep> steps;
    const QStringList commits = commitsOf(repository, base);
    for (qsizetype i = 0; i < commits.size(); ++i) {
        if (i % 3 == 1)
            steps << stepOf(
                repository, commits.at(i), RewriteAction::Reword, QStringLiteral("reworded %1 in '$HOME'").arg(i + 1));
        else
            steps << stepOf(repository, commits.at(i));
    }
    return rewriteOf(repository, base, steps);
}

// Whether git's rebase state names the branch, the base and the original commit, the three things an abort needs.
bool gitStateWhole(const TestRepository& repository)
{
    const QDir state(QDir(repository.gitDir()).filePath(QStringLiteral("rebase-merge")));
    const auto text = [&](const char* name) {
        QFile file(state.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    };
    const auto isId = [](const QString& id) {
        return id.size() == 40
            && std::all_of(id.begin(), id.end(), [](QChar c) { return c.isDigit() || (c >= u'a' && c <= u'f'); });
    };
    return text("head-name") == QStringLiteral("refs/heads/main") && isId(text("onto")) && isId(text("orig-head"));
}

// Where the repository stands after a stopped rewrite, checked for consistency; a rebase left running is aborted
// through the writer, which must bring the branch back.
std::string settle(
    const TestRepository& repository, const GitWriteResult& result, const QString& original, const QString& rewritten)
{
    const QString head = repository.head();
    std::string state;
    if (rebaseRunning(repository)) {
        EXPECT_NE(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
        // HEAD is detached while git's rebase runs and the branch is where it was, and the plan its todo list names
        // is still there. Only a git stopped while it finished has moved the branch to the rewritten commits: it
        // moves the branch first, then attaches HEAD to it, then removes its state, so HEAD may still be detached
        // there, at the branch's new commit.
        const QString branch = repository.git({ "rev-parse", "main" }).text();
        const bool finishing = branch != original && head == branch
            && (rewritten.isEmpty() ? repository.git({ "rev-parse", "main^{tree}" }).text()
                        == repository.git({ "rev-parse", original + QStringLiteral("^{tree}") }).text()
                                    : branch == rewritten);
        EXPECT_TRUE(branch == original || finishing) << branch.toStdString();
        EXPECT_TRUE(QFileInfo::exists(QDir(planFolderOf(repository)).filePath(QStringLiteral("todo"))));
        const bool stateWhole = gitStateWhole(repository);
        const GitWriteResult aborted = execute(abortOf(repository));
        if (!stateWhole) {
            // git was killed while it wrote its own rebase state, before it named the branch, the base and the
            // original commit, or while it removed that state once it had finished: nothing says what an abort
            // would restore, so the abort is refused and the branch stays where git left it.
            EXPECT_EQ(aborted.outcome, GitWriteOutcome::Rejected) << aborted.toString().toStdString();
            EXPECT_EQ(aborted.message,
                QStringLiteral("This operation is unavailable for the current repository state. Review the repository "
                               "warning and pending merge."));
            EXPECT_EQ(repository.git({ "rev-parse", "main" }).text(), branch);
            state = "stopped while git wrote or removed its rebase state (" + result.message.toStdString()
                + "), abort refused, " + (branch == original ? "main unchanged" : "main rewritten");
        } else if (aborted.outcome == GitWriteOutcome::Uncertain
            && aborted.details.contains(QStringLiteral("would be overwritten by reset"))) {
            // git was killed while it wrote a file of the next commit into the working tree, before the index
            // knew it; git's abort then refuses to overwrite that "untracked" file. Nothing is lost: the branch,
            // the rebase and its plan stay as they were for the user to review.
            EXPECT_EQ(aborted.message,
                QStringLiteral("The rebase abort could not be verified. Review the branch and working files in your "
                               "Git tools before continuing."));
            EXPECT_TRUE(rebaseRunning(repository));
            EXPECT_TRUE(QFileInfo::exists(QDir(planFolderOf(repository)).filePath(QStringLiteral("todo"))));
            EXPECT_EQ(repository.git({ "rev-parse", "main" }).text(), branch);
            state = "stopped inside the rebase (" + result.message.toStdString()
                + "), plan kept, abort refused by git over a file the stopped checkout wrote, main unchanged";
        } else {
            EXPECT_EQ(aborted.outcome, GitWriteOutcome::Succeeded) << aborted.toString().toStdString();
            EXPECT_EQ(aborted.message, QStringLiteral("Rebase aborted. main is back where it was before the rebase."));
            EXPECT_EQ(repository.head(), original);
            EXPECT_FALSE(QFileInfo::exists(planFolderOf(repository)));
            state = "stopped inside the rebase (" + result.message.toStdString() + "), plan kept, abort restored main";
        }
    } else {
        EXPECT_EQ(repository.git({ "symbolic-ref", "HEAD" }).text(), QStringLiteral("refs/heads/main"));
        EXPECT_FALSE(QFileInfo::exists(planFolderOf(repository)));
        // Without a known rewritten head, any head that holds the original tree on the base counts as rewritten.
        const bool rewrittenHead = rewritten.isEmpty() ? repository.git({ "rev-parse", "HEAD^{tree}" }).text()
                == repository.git({ "rev-parse", original + QStringLiteral("^{tree}") }).text()
                                                       : head == rewritten;
        EXPECT_TRUE(head == original || rewrittenHead) << head.toStdString();
        switch (result.outcome) {
        case GitWriteOutcome::Succeeded:
            EXPECT_TRUE(rewrittenHead && head != original);
            EXPECT_EQ(result.message, QStringLiteral("Edited the commits of main."));
            state = "rewrite proved";
            break;
        case GitWriteOutcome::Cancelled:
        case GitWriteOutcome::Rejected:
            EXPECT_EQ(head, original) << result.toString().toStdString();
            state = "unchanged: " + result.message.toStdString();
            break;
        default:
            state = std::string(head == original ? "needs review, main unchanged: " : "needs review, main rewritten: ")
                + result.message.toStdString();
        }
    }
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    EXPECT_TRUE(readsBackWhole(repository));
    // The original commits stay reachable through the branch's reflog whatever happened.
    EXPECT_TRUE(repository.git({ "rev-list", "-g", "main" }).text().split(u'\n').contains(original));
    return state;
}

TEST(RebaseFaultTest, GitKilledAtRandomMomentsOfARewriteLeavesTheRepositoryWholeAndTheRebaseConsistent)
{
    const TestRepository repository = longBranch();
    const QString original = repository.head();
    const QString base = commitsOf(repository).first();
    QString rewritten;
    std::optional<RewriteRequest> request;

    FaultLoop loop { .name = "rewrite", .seed = 20261217, .repository = &repository, .kills = 12 };
    loop.prepare = [&](int) {
        repository.tryGit({ "rebase", "--abort" });
        // A rebase whose abort git refused is dropped without touching the branch.
        repository.tryGit({ "rebase", "--quit" });
        repository.git({ "checkout", "--quiet", "--force", "main" });
        repository.git({ "reset", "--quiet", "--hard", original });
        repository.git({ "clean", "--quiet", "-fd" });
        QDir(planFolderOf(repository)).removeRecursively();
        ASSERT_FALSE(rebaseRunning(repository));
        request = rewordEveryThird(repository, base);
    };
    loop.request = [&](const CancellationToken& token) { return execute(*request, token); };
    loop.measured = [&](const GitWriteResult&) {
        rewritten = repository.head();
        ASSERT_NE(rewritten, original);
    };
    loop.check = [&](const GitWriteResult& result) {
        // What the write left, judged before a rebase left running is aborted.
        const bool running = rebaseRunning(repository);
        const QString head = repository.head();
        const WriteEffect effect = running ? WriteEffect::Between
            : head == original             ? WriteEffect::Unchanged
            : head == rewritten            ? WriteEffect::Done
                                           : WriteEffect::Between;
        return FaultFinding { effect, settle(repository, result, original, rewritten) };
    };
    loop.run();
}

// main with a commit that conflicts with "other" and eight commits after it, each adding its own file.
TestRepository conflictThenEight()
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "base\n", QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "other" });
    repository.commitFile(QStringLiteral("a.txt"), "other\n", QStringLiteral("other work"));
    repository.git({ "switch", "--quiet", "main" });
    repository.commitFile(QStringLiteral("a.txt"), "main\n", QStringLiteral("main a"));
    for (int i = 1; i <= 8; ++i)
        repository.commitFile(
            QStringLiteral("f%1.txt").arg(i), QByteArray::number(i) + "\n", QStringLiteral("commit %1").arg(i));
    return repository;
}

// The message a person continuing the stopped rebase keeps: the one git holds for the step, or, where a kill left
// none, the message of the commit the step picks (the last line git moved to its done list).
QString keptMessage(const TestRepository& repository)
{
    const QDir state(QDir(repository.gitDir()).filePath(QStringLiteral("rebase-merge")));
    QFile message(state.filePath(QStringLiteral("message")));
    if (message.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(message.readAll()).trimmed();
        if (!text.isEmpty())
            return text;
    }
    QFile done(state.filePath(QStringLiteral("done")));
    if (!done.open(QIODevice::ReadOnly))
        return QString();
    const QStringList lines = QString::fromUtf8(done.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return QString();
    const QString commit = lines.last().section(u' ', 1, 1, QString::SectionSkipEmpty);
    return repository.git({ "log", "-1", "--format=%B", commit }).text().trimmed();
}

QStringList subjectsOnOther(const TestRepository& repository)
{
    return repository.git({ "log", "--reverse", "--format=%s", "other..main" }).text().split(u'\n', Qt::SkipEmptyParts);
}

TEST(RebaseFaultTest, GitKilledAtRandomMomentsOfAContinueEndsWithEveryPlannedCommitOrSaysWhatIsMissing)
{
    const TestRepository repository = conflictThenEight();
    const QString original = repository.head();
    QStringList planned { QStringLiteral("main a") };
    for (int i = 1; i <= 8; ++i)
        planned << QStringLiteral("commit %1").arg(i);
    QString stopHead;
    std::optional<RebaseContinueRequest> request;

    FaultLoop loop { .name = "rebase-continue", .seed = 20270110, .repository = &repository, .kills = 12 };
    loop.prepare = [&](int) {
        repository.tryGit({ "rebase", "--abort" });
        repository.tryGit({ "rebase", "--quit" });
        repository.git({ "checkout", "--quiet", "--force", "main" });
        repository.git({ "reset", "--quiet", "--hard", original });
        repository.git({ "clean", "--quiet", "-fd" });
        QDir(planFolderOf(repository)).removeRecursively();
        ASSERT_EQ(execute(rebaseOnto(repository, QStringLiteral("other"))).outcome, GitWriteOutcome::NeedsResolution);
        repository.write(QStringLiteral("a.txt"), "resolved\n");
        repository.git({ "add", "a.txt" });
        stopHead = repository.head();
        request = continueWith(repository, QStringLiteral("main a"));
    };
    loop.request = [&](const CancellationToken& token) { return execute(*request, token); };
    loop.check = [&](const GitWriteResult& result) {
        const bool running = rebaseRunning(repository);
        const WriteEffect effect = !running && subjectsOnOther(repository) == planned ? WriteEffect::Done
            : running && repository.head() == stopHead && repository.read(QStringLiteral("a.txt")) == "resolved\n"
                && repository.git({ "diff", "--cached", "--name-only" }).text() == QStringLiteral("a.txt")
            ? WriteEffect::Unchanged
            : WriteEffect::Between;
        std::string state = (running ? "stopped inside the rebase: " : "ended: ") + result.message.toStdString();
        // Continuing again, unkilled, ends with every planned commit, or the answer says what is missing.
        for (int again = 0; again < 4 && rebaseRunning(repository); ++again) {
            if (!repository.git({ "diff", "--name-only" }).text().isEmpty())
                repository.git({ "add", "--update" });
            const GitWriteResult next = execute(continueWith(repository, keptMessage(repository)));
            if (next.outcome == GitWriteOutcome::Succeeded) {
                EXPECT_EQ(subjectsOnOther(repository), planned) << next.toString().toStdString();
            } else if (!rebaseRunning(repository)) {
                EXPECT_EQ(next.outcome, GitWriteOutcome::Uncertain) << next.toString().toStdString();
            }
            state += ", then " + next.message.toStdString();
        }
        EXPECT_TRUE(repository.git({ "rev-list", "-g", "main" }).text().split(u'\n').contains(original));
        return FaultFinding { effect, state };
    };
    loop.run();
}

struct HangingHookCase {
    std::string name;
    // The hook that hangs, and the command it runs first.
    QString hook;
    QByteArray before;
};

void PrintTo(const HangingHookCase& hanging, std::ostream* out)
{
    *out << hanging.name;
}

class HangingHookTest : public testing::TestWithParam<HangingHookCase> { };

TEST_P(HangingHookTest, ACancelledRewriteLeavesARepositoryThatReadsBackWhole)
{
    const HangingHookCase& hanging = GetParam();
    const TestRepository repository = longBranch();
    const QString original = repository.head();
    const QString base = commitsOf(repository).first();
    const QString marker = QDir(repository.gitDir()).filePath(QStringLiteral("hook-started"));
    hook(repository, hanging.hook, "#!/bin/sh\n" + hanging.before + "touch .git/hook-started\nsleep 600\n");
    const RewriteRequest request = rewordEveryThird(repository, base);

    CancellationSource source;
    GitWriteResult result;
    {
        const CancelOnMarker cancel(marker, source);
        result = execute(request, source.token());
    }
    QFile::remove(marker);
    QFile::remove(QDir(repository.gitDir()).filePath(QStringLiteral("hooks/") + hanging.hook));

    std::cout << "[ state    ] " << hanging.name << ": " << settle(repository, result, original, QString())
              << std::endl;
}

INSTANTIATE_TEST_SUITE_P(RebaseFaultTest, HangingHookTest,
    testing::Values(HangingHookCase { .name = "pre_rebase", .hook = QStringLiteral("pre-rebase") },
        HangingHookCase { .name = "post_checkout", .hook = QStringLiteral("post-checkout") },
        HangingHookCase { .name = "post_rewrite", .hook = QStringLiteral("post-rewrite") }),
    [](const testing::TestParamInfo<HangingHookCase>& info) { return info.param.name; });

} // namespace
