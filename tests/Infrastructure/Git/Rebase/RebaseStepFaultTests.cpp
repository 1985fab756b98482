// Rebases and rewrites whose git is killed (its whole process group, SIGKILL) inside a step: while it writes the
// step's files, after it staged a pick's result and before the commit, while it checks out the base. A smudge
// filter that waits a little for each file holds git inside a step's writes, and kills git's group itself at the
// n-th file it is asked for, and a prepare-commit-msg hook at the k-th commit it prepares: the kill lands at the
// same moment on any machine. Each run is then continued the way the window leads (stage what is not staged, then
// Continue with the message the window proposes) until the rebase ends; every Continue is armed to be killed again
// a little later. The end is Succeeded only when every planned commit is in the result with the plan's message and
// its original's change; the proposed message is never empty; no Continue lengthens the plan.

#include "RebaseRepositories.h"

#include "Domain/Naming/MergeMessages.h"
#include "Support/FaultLoop.h"
#include "Support/OrphanReaper.h"
#include "Support/StepKillSwitches.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <random>

using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// The steps of git's plan, done and to do; a step git put back at the head of its todo after it could not apply it
// (it stays the last done too) counts once.
int planLines(const TestRepository& repository)
{
    QList<QStringList> lists;
    for (const char* name : { "done", "git-rebase-todo" }) {
        QStringList lines;
        QFile file(QDir(repository.gitDir()).filePath(QStringLiteral("rebase-merge/") + QString::fromLatin1(name)));
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (!line.trimmed().isEmpty() && !line.trimmed().startsWith('#'))
                    lines.append(QString::fromUtf8(line.trimmed()));
            }
        }
        lists.append(lines);
    }
    const bool putBack = !lists.at(0).isEmpty() && !lists.at(1).isEmpty() && lists.at(0).last() == lists.at(1).first();
    return static_cast<int>(lists.at(0).size() + lists.at(1).size()) - (putBack ? 1 : 0);
}

std::string kindOf(GitWriteOutcome outcome)
{
    switch (outcome) {
    case GitWriteOutcome::Succeeded: return "Succeeded";
    case GitWriteOutcome::Rejected: return "Rejected";
    case GitWriteOutcome::Cancelled: return "Cancelled";
    case GitWriteOutcome::Uncertain: return "Uncertain";
    case GitWriteOutcome::NeedsResolution: return "NeedsResolution";
    default: return "other";
    }
}

struct StepFaultCase {
    std::string name;
    // Makes the repository: main after its base commit, and what the write is started with.
    std::function<QString(TestRepository&)> make;
    std::function<GitWriteRequest(const TestRepository&, const QString& base)> request;
    // Where the result is read from: the commits after this revision, or after the base when empty.
    QString resultBase;
    // Chooses the moments of the step files git is killed at.
    unsigned seed = 0;
};

void PrintTo(const StepFaultCase& kill, std::ostream* out)
{
    *out << kill.name;
}

class RebaseStepFaultTest : public testing::TestWithParam<StepFaultCase> { };

TEST_P(RebaseStepFaultTest, AContinuedStepIsReplayedAndTheEndIsProvedCommitByCommit)
{
    const StepFaultCase& kill = GetParam();
    TestRepository repository;
    const QString base = kill.make(repository);
    installKillSwitches(repository);
    const OrphanReaper reaper(QDir(switchFolder(repository)).filePath(QStringLiteral("groups")));
    const QString original = repository.head();
    const QString resultBase = kill.resultBase.isEmpty() ? base : kill.resultBase;
    const auto reset = [&] {
        repository.tryGit({ "rebase", "--abort" });
        repository.tryGit({ "rebase", "--quit" });
        arm(repository, std::nullopt);
        repository.git({ "checkout", "--quiet", "--force", "main" });
        repository.git({ "reset", "--quiet", "--hard", original });
        repository.git({ "clean", "--quiet", "-fdx" });
        QDir(planFolderOf(repository)).removeRecursively();
    };

    // The unbroken write: what the result must be, and how many files and commits git prepares on the way.
    reset();
    const GitWriteResult unbroken = execute(kill.request(repository, base));
    ASSERT_EQ(unbroken.outcome, GitWriteOutcome::Succeeded) << unbroken.toString().toStdString();
    const QStringList expected = historyAfter(repository, resultBase);
    const int files = calls(repository, QStringLiteral("file"));
    const int commits = calls(repository, QStringLiteral("commit"));
    ASSERT_GT(files, 5);

    // The first file git writes (while it checks out the base, before it detaches the branch), then a seeded
    // choice of the others, each commit git prepares (its pick staged, not yet committed), and the end.
    std::vector<Arm> moments { Arm { QStringLiteral("file"), 1 } };
    std::vector<int> others;
    for (int i = 2; i <= files; ++i)
        others.push_back(i);
    std::mt19937 random(kill.seed);
    std::shuffle(others.begin(), others.end(), random);
    others.resize(std::min<size_t>(others.size(), 4));
    std::sort(others.begin(), others.end());
    for (const int i : others)
        moments.push_back(Arm { QStringLiteral("file"), i });
    for (int i = 1; i <= commits; ++i)
        moments.push_back(Arm { QStringLiteral("commit"), i });
    moments.push_back(Arm { QStringLiteral("rewrite"), 1 });

    int kills = 0;
    std::map<std::string, int> outcomes;
    std::map<std::string, int> uncertain;
    // Every answer on the way, the killed writes' and the Continues', by kind (an Uncertain one with its words).
    std::map<std::string, int> answers;
    const auto count = [&](const GitWriteResult& answer) {
        ++answers[kindOf(answer.outcome)
            + (answer.outcome == GitWriteOutcome::Uncertain ? " (" + answer.message.toStdString() + ")" : "")];
    };
    for (const Arm& moment : moments) {
        SCOPED_TRACE(
            testing::Message() << kill.name << ": killed at " << moment.kind.toStdString() << " " << moment.at);
        reset();
        arm(repository, moment);
        GitWriteResult result = execute(kill.request(repository, base));
        kills += killed(repository) ? 1 : 0;
        count(result);
        const int plan = planLines(repository);
        // The window's way on: stage what is not staged, then Continue with the proposed message; the first three
        // Continues are killed again, at their second, third and fourth file.

        for (int round = 0; round < 8 && rebaseRunning(repository); ++round) {
            const RepositorySnapshot state = fullRead(repository);
            ASSERT_TRUE(state.rebase.has_value());
            if (!state.hasSupportedRebase())
                break;
            // Git never began: the answer leads to Abort, which puts the branch back.
            if (result.message.startsWith(QStringLiteral("Git was stopped before it began the rebase"))) {
                EXPECT_EQ(repository.git({ "rev-parse", "main" }).text(), original);
                result = execute(abortOf(repository));
                EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
                EXPECT_EQ(repository.head(), original);
                result.message = QStringLiteral("not begun, aborted");
                break;
            }
            const QString proposed = MergeMessages::clean(state.rebase->message.value_or(QString()));
            EXPECT_FALSE(proposed.trimmed().isEmpty()) << result.toString().toStdString();
            if (!repository.git({ "status", "--porcelain" }).text().isEmpty())
                repository.git({ "add", "--all" });
            arm(repository, round < 3 ? std::optional(Arm { QStringLiteral("file"), 2 + round }) : std::nullopt);
            const int before = planLines(repository);
            result = execute(
                continueWith(repository, proposed.trimmed().isEmpty() ? QStringLiteral("typed message") : proposed));
            kills += killed(repository) ? 1 : 0;
            count(result);
            if (rebaseRunning(repository)) {
                EXPECT_LE(planLines(repository), std::max(before, plan)) << result.toString().toStdString();
            }
        }
        arm(repository, std::nullopt);
        // No dead end: the window's way leads out of every stop.
        EXPECT_FALSE(rebaseRunning(repository)) << result.toString().toStdString();
        const QStringList made = historyAfter(repository, resultBase);
        std::string kind = kindOf(result.outcome);
        if (rebaseRunning(repository))
            kind += " (rebase left running)";
        if (result.message == QStringLiteral("not begun, aborted")) {
            kind = "not begun, aborted";
        } else if (result.outcome == GitWriteOutcome::Succeeded) {
            EXPECT_EQ(made, expected) << result.toString().toStdString();
        } else {
            ++uncertain[result.message.toStdString()];
            if (!rebaseRunning(repository)) {
                EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
                EXPECT_NE(made, expected) << result.toString().toStdString();
            }
        }
        ++outcomes[kind];
        EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
        EXPECT_TRUE(readsBackWhole(repository));
        EXPECT_TRUE(repository.git({ "rev-list", "-g", "main" }).text().split(u'\n').contains(original));
    }
    EXPECT_GE(kills, 30);
    std::string summary = std::to_string(kills) + " kills over " + std::to_string(moments.size()) + " runs; ";
    for (const auto& [kind, count] : outcomes)
        summary += kind + ": " + std::to_string(count) + "; ";
    for (const auto& [message, count] : uncertain)
        summary += "[" + message + "] x" + std::to_string(count) + "; ";
    summary += "answers on the way:";
    for (const auto& [kind, times] : answers)
        summary += " " + kind + " " + std::to_string(times) + ";";
    std::cout << "[ states   ] " << kill.name << ": " << summary << std::endl;
}

GitWriteRequest rebaseRequest(const TestRepository& repository, const QString&)
{
    return GitWriteRequest(rebaseOnto(repository, QStringLiteral("other")));
}

// base and main with four steps after it.
QString rewriteBranch(TestRepository& repository)
{
    const QString base = repository.commitFile(QStringLiteral("base.txt"), "base\n", QStringLiteral("base"));
    for (int step = 1; step <= 4; ++step)
        commitStep(repository, step);
    return base;
}

// The first step reworded, the third folded into the second.
GitWriteRequest rewriteRequest(const TestRepository& repository, const QString& base)
{
    const QStringList commits = commitsOf(repository, base);
    return GitWriteRequest(rewriteOf(repository, base,
        { stepOf(repository, commits.at(0), RewriteAction::Reword, QStringLiteral("first, reworded")),
            stepOf(repository, commits.at(1)), stepOf(repository, commits.at(2), RewriteAction::Fixup),
            stepOf(repository, commits.at(3)) }));
}

INSTANTIATE_TEST_SUITE_P(RebaseStepFaultTest, RebaseStepFaultTest,
    testing::Values(StepFaultCase { .name = "rebase",
                        .make = rebaseBranch,
                        .request = rebaseRequest,
                        .resultBase = QStringLiteral("other"),
                        .seed = 84 },
        StepFaultCase {
            .name = "rewrite", .make = rewriteBranch, .request = rewriteRequest, .resultBase = QString(), .seed = 85 }),
    [](const testing::TestParamInfo<StepFaultCase>& info) { return info.param.name; });

struct InterruptedCase {
    std::string name;
    std::function<QString(TestRepository&)> make;
    std::function<GitWriteRequest(const TestRepository&, const QString& base)> request;
    QString resultBase;
    // The moment git is killed, found in the calls of the unbroken write.
    std::function<Arm(const QStringList& sequence)> moment;
    // The answer to the killed write, and the message the window then proposes (the plan's; none to check when
    // empty).
    QString answer;
    QString proposed;
    // What the person does next: stage everything, as the window's Stage does, and type a message of their own.
    bool stage = false;
    QString typed;
    // The answer to Continue; %base stands for the short id of the base.
    QString continued;
};

void PrintTo(const InterruptedCase& interrupted, std::ostream* out)
{
    *out << interrupted.name;
}

class InterruptedStepTest : public testing::TestWithParam<InterruptedCase> { };

// A single kill at a chosen moment of a step, then what the window leads to: the answer names where git was,
// the proposed message is the plan's, and Continue ends with exactly the history of the unbroken write.
TEST_P(InterruptedStepTest, ContinueEndsWithThePlannedHistory)
{
    const InterruptedCase& interrupted = GetParam();
    TestRepository repository;
    const QString base = interrupted.make(repository);
    installKillSwitches(repository);
    const OrphanReaper reaper(QDir(switchFolder(repository)).filePath(QStringLiteral("groups")));
    const QString original = repository.head();
    const QString resultBase = interrupted.resultBase.isEmpty() ? base : interrupted.resultBase;

    const GitWriteResult unbroken = execute(interrupted.request(repository, base));
    ASSERT_EQ(unbroken.outcome, GitWriteOutcome::Succeeded) << unbroken.toString().toStdString();
    const QStringList expected = historyAfter(repository, resultBase);
    const Arm moment = interrupted.moment(sequenceOf(repository));
    ASSERT_GT(moment.at, 0);
    repository.git({ "reset", "--quiet", "--hard", original });
    QDir(planFolderOf(repository)).removeRecursively();

    arm(repository, moment);
    const GitWriteResult killedWrite = execute(interrupted.request(repository, base));
    ASSERT_TRUE(killed(repository));
    arm(repository, std::nullopt);
    EXPECT_EQ(killedWrite.message, interrupted.answer) << killedWrite.toString().toStdString();
    ASSERT_TRUE(rebaseRunning(repository));
    const RepositorySnapshot state = fullRead(repository);
    ASSERT_TRUE(state.rebase.has_value());
    const QString proposed = MergeMessages::clean(state.rebase->message.value_or(QString())).trimmed();
    EXPECT_FALSE(proposed.isEmpty());
    if (!interrupted.proposed.isEmpty()) {
        EXPECT_EQ(proposed, interrupted.proposed);
    }

    if (interrupted.stage)
        repository.git({ "add", "--all" });
    const GitWriteResult continued
        = execute(continueWith(repository, interrupted.typed.isEmpty() ? proposed : interrupted.typed));
    EXPECT_EQ(continued.message, QString(interrupted.continued).replace(QStringLiteral("%base"), base.left(7)))
        << continued.toString().toStdString();
    if (continued.outcome == GitWriteOutcome::Succeeded) {
        EXPECT_EQ(historyAfter(repository, resultBase), expected);
        EXPECT_EQ(repository.git({ "status", "--porcelain" }).text(), QString());
    } else {
        // Git never began: nothing was committed onto the branch, and Abort puts everything back.
        EXPECT_EQ(continued.outcome, GitWriteOutcome::Rejected) << continued.toString().toStdString();
        EXPECT_EQ(repository.git({ "rev-parse", "main" }).text(), original);
        const GitWriteResult aborted = execute(abortOf(repository));
        EXPECT_EQ(aborted.outcome, GitWriteOutcome::Succeeded) << aborted.toString().toStdString();
        EXPECT_EQ(repository.head(), original);
        EXPECT_EQ(repository.git({ "status", "--porcelain" }).text(), QString());
    }
    EXPECT_FALSE(rebaseRunning(repository));
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    EXPECT_TRUE(readsBackWhole(repository));
}

INSTANTIATE_TEST_SUITE_P(RebaseStepFaultTest, InterruptedStepTest,
    testing::Values(InterruptedCase { .name = "rebase killed while git writes the last step, the leftovers staged",
                        .make = rebaseBranch,
                        .request = rebaseRequest,
                        .resultBase = QStringLiteral("other"),
                        .moment = [](const QStringList& sequence) { return fileAfterCommit(sequence, 2, 1); },
                        .answer = QStringLiteral(
                            "The rebase was interrupted before Git applied commit 3 of 3. Continue applies it again."),
                        .proposed = QStringLiteral("step 3\n\nbody of step 3"),
                        .stage = true,
                        .typed = QStringLiteral("typed message"),
                        .continued = QStringLiteral("Rebased main onto other.") },
        InterruptedCase { .name = "rebase killed after git staged a pick",
            .make = rebaseBranch,
            .request = rebaseRequest,
            .resultBase = QStringLiteral("other"),
            .moment =
                [](const QStringList&) {
                    return Arm { QStringLiteral("commit"), 2 };
                },
            .answer
            = QStringLiteral("The rebase was interrupted before Git applied commit 2 of 3. Continue applies it again."),
            .proposed = QStringLiteral("step 2\n\nbody of step 2"),
            .continued = QStringLiteral("Rebased main onto other.") },
        InterruptedCase { .name = "rebase killed after git moved the branch",
            .make = rebaseBranch,
            .request = rebaseRequest,
            .resultBase = QStringLiteral("other"),
            .moment =
                [](const QStringList&) {
                    return Arm { QStringLiteral("rewrite"), 1 };
                },
            .answer = QStringLiteral("main already holds the rebased commits: Git was stopped before it removed its "
                                     "rebase state. Continue finishes the rebase."),
            .continued = QStringLiteral("Rebased main onto other.") },
        InterruptedCase { .name = "edit commits killed before git detached the branch",
            .make = rewriteBranch,
            .request = rewriteRequest,
            .moment =
                [](const QStringList&) {
                    return Arm { QStringLiteral("file"), 1 };
                },
            .answer = QStringLiteral("Git was stopped before it began the rebase: main still holds its own commits, "
                                     "as before. Abort clears what Git had set up, then rebase again."),
            .continued = QStringLiteral("Git was stopped before it began the rebase: main still holds its own "
                                        "commits, as before. Abort clears what Git had set up, then rebase again.") },
        InterruptedCase { .name = "edit commits killed while git writes the last step, the leftovers staged",
            .make = rewriteBranch,
            .request = rewriteRequest,
            .moment =
                [](const QStringList& sequence) {
                    return fileAfterCommit(sequence, static_cast<int>(sequence.count(QStringLiteral("commit"))) - 1, 1);
                },
            .answer
            = QStringLiteral("The rebase was interrupted before Git applied commit 4 of 4. Continue applies it again."),
            .proposed = QStringLiteral("step 4\n\nbody of step 4"),
            .stage = true,
            .typed = QStringLiteral("typed message"),
            .continued = QStringLiteral("Rebased main onto %base.") }),
    [](const testing::TestParamInfo<InterruptedCase>& info) {
        std::string name;
        for (const char c : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A change of the person's own beside the step git was writing is named and left; once it is gone, Continue
// applies the step again.
TEST(InterruptedStepTest, AChangeBesideTheInterruptedStepIsNamedAndLeft)
{
    TestRepository repository;
    const QString base = rebaseBranch(repository);
    installKillSwitches(repository);
    const OrphanReaper reaper(QDir(switchFolder(repository)).filePath(QStringLiteral("groups")));
    const QString original = repository.head();
    ASSERT_EQ(execute(rebaseRequest(repository, base)).outcome, GitWriteOutcome::Succeeded);
    const QStringList expected = historyAfter(repository, QStringLiteral("other"));
    const Arm moment = fileAfterCommit(sequenceOf(repository), 2, 1);
    repository.git({ "reset", "--quiet", "--hard", original });
    QDir(planFolderOf(repository)).removeRecursively();
    arm(repository, moment);
    execute(rebaseRequest(repository, base));
    ASSERT_TRUE(killed(repository));
    arm(repository, std::nullopt);
    repository.write(QStringLiteral("base.txt"), "mine\n");

    const GitWriteResult refused = execute(continueWith(repository, QStringLiteral("step 3")));

    EXPECT_EQ(refused.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(refused.message,
        QStringLiteral("The rebase was interrupted while Git applied commit 3 of 3, and these files hold changes Git "
                       "did not make: base.txt. Move them out of the working tree, then continue to apply that commit "
                       "again; or Abort puts the branch back as it was."));
    EXPECT_EQ(repository.read(QStringLiteral("base.txt")), "mine\n");
    repository.write(QStringLiteral("base.txt"), "base\n");
    const GitWriteResult continued = execute(continueWith(repository, QStringLiteral("step 3")));
    EXPECT_EQ(continued.outcome, GitWriteOutcome::Succeeded) << continued.toString().toStdString();
    EXPECT_EQ(historyAfter(repository, QStringLiteral("other")), expected);
}

// An untracked file of the person's own where the next step adds one: git refuses the step, the answer names the
// file, a second Continue names it again without lengthening the plan, and once it is gone Continue ends with the
// branch as it was planned.
TEST(InterruptedStepTest, AFileThatBlocksTheNextStepIsNamedAndThePlanIsNotLengthened)
{
    TestRepository repository;
    const QString base = rewriteBranch(repository);
    const QStringList planned = historyAfter(repository, base);
    repository.git({ "-c", "sequence.editor=sed -i -e 1abreak", "rebase", "--quiet", "-i", base });
    ASSERT_TRUE(rebaseRunning(repository));
    repository.write(QStringLiteral("f1.txt"), "mine\n");
    const int plan = planLines(repository);

    const GitWriteResult blocked = execute(continueWith(repository, QStringLiteral("step 1")));
    EXPECT_NE(blocked.outcome, GitWriteOutcome::Succeeded);
    EXPECT_EQ(blocked.message,
        QStringLiteral("Git did not apply the next commit: it would overwrite these files in the working tree: "
                       "f1.txt. Move them out of the way, then continue."));
    EXPECT_EQ(planLines(repository), plan);
    const GitWriteResult again = execute(continueWith(repository, QStringLiteral("step 2")));
    EXPECT_NE(again.outcome, GitWriteOutcome::Succeeded);
    EXPECT_TRUE(again.message.contains(QStringLiteral("f1.txt"))) << again.message.toStdString();
    EXPECT_EQ(planLines(repository), plan);
    EXPECT_EQ(repository.read(QStringLiteral("f1.txt")), "mine\n");

    QFile::remove(QDir(repository.root()).filePath(QStringLiteral("f1.txt")));
    const GitWriteResult continued = execute(continueWith(repository, QStringLiteral("step 2")));
    EXPECT_EQ(continued.outcome, GitWriteOutcome::Succeeded) << continued.toString().toStdString();
    EXPECT_EQ(historyAfter(repository, base), planned);
    EXPECT_FALSE(rebaseRunning(repository));
}

// Files git wrote whole for the interrupted step, checked out with other line ends than the blobs hold, are git's:
// Continue, with nothing staged, puts them back and applies the step again.
TEST(InterruptedStepTest, FilesCheckedOutWithOtherLineEndsAreKnownAsGits)
{
    TestRepository repository;
    const QString base = rebaseBranch(repository);
    installKillSwitches(repository);
    writeSwitch(QDir(repository.gitDir()).filePath(QStringLiteral("info/attributes")), "* filter=slow text eol=crlf\n");
    const OrphanReaper reaper(QDir(switchFolder(repository)).filePath(QStringLiteral("groups")));
    const QString original = repository.head();
    ASSERT_EQ(execute(rebaseRequest(repository, base)).outcome, GitWriteOutcome::Succeeded);
    const QStringList expected = historyAfter(repository, QStringLiteral("other"));
    const Arm moment = fileAfterCommit(sequenceOf(repository), 2, 2);
    repository.git({ "reset", "--quiet", "--hard", original });
    QDir(planFolderOf(repository)).removeRecursively();
    arm(repository, moment);
    execute(rebaseRequest(repository, base));
    ASSERT_TRUE(killed(repository));
    arm(repository, std::nullopt);
    ASSERT_TRUE(repository.read(QStringLiteral("f3.txt")).contains("\r\n"));

    const GitWriteResult continued = execute(continueWith(repository, QStringLiteral("step 3")));

    EXPECT_EQ(continued.outcome, GitWriteOutcome::Succeeded) << continued.toString().toStdString();
    EXPECT_EQ(historyAfter(repository, QStringLiteral("other")), expected);
    EXPECT_FALSE(rebaseRunning(repository));
}

} // namespace
