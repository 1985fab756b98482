// The history writes of the rebase, rewrite, cherry-pick, revert and reset models under faults: a reference-
// transaction hook that refuses every ref update, one that moves the branch elsewhere in the middle of the write,
// and one that hangs until the write is cancelled through the repository's Cancel. Whatever the write reports, the
// repository reads back whole, nothing is lost (the branch's old commits, the user's own file), a success is only
// claimed for a write that happened, and an outcome that could not be proved leaves the repository waiting for
// review.

#include "Application/CherryPick/CherryPickModel.h"
#include "Application/Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Application/Rebase/RebaseModel.h"
#include "Application/Rebase/RewriteModel.h"
#include "Application/Reset/ResetModel.h"
#include "Application/Revert/PickModel.h"
#include "Application/Revert/RevertModel.h"
#include "Support/HistoryRows.h"
#include "Support/RoutedWrites.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Orvo::Tests::HistoryWriteFaultTests {
namespace {

using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using namespace Qt::StringLiterals;

using HistoryWrite = QCoro::Task<std::optional<GitWriteResult>>;

// main with three commits and a topic branch off its first; the user's ignored file "keep.txt".
struct FaultScene {
    // The history is First, Second, Third on main and First, Topic on topic, with main checked out
    // at the end. Each commit adds a file of its own, so none of the writes meets a conflict and
    // what goes wrong is down to the fault.
    FaultScene()
    {
        first = repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        repository.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
        original = repository.commitFile(u"c.txt"_s, "c\n", u"Third"_s);
        repository.git({ "switch", "--quiet", "-c", "topic", first });
        topic = repository.commitFile(u"t.txt"_s, "t\n", u"Topic"_s);
        repository.git({ "switch", "--quiet", "main" });
        // The ignore rule goes into the git directory and not into a committed .gitignore, so it
        // adds no commit or change. Append keeps what the file already holds. With the rule in
        // place keep.txt does not make the working tree dirty.
        QFile exclude(QDir(repository.gitDir()).filePath(u"info/exclude"_s));
        EXPECT_TRUE(exclude.open(QIODevice::Append));
        exclude.write("keep.txt\n");
        exclude.close();
        repository.write(u"keep.txt"_s, "mine\n");
    }

    TestRepository repository;
    QString first;
    // Where main was before the write. It is what a failed write has to leave main at, and what
    // the reflog must still hold after any write.
    QString original;
    QString topic;
};

// Replays Second and Third on top of Topic. Like the other writes it is a coroutine that takes
// references, so the repository and the scene must outlive the task; the test waits for it while
// both are in scope.
HistoryWrite rebaseOntoTopic(Application::Repository& root, const FaultScene& scene)
{
    HistoryWrite writing = root.rebase().startAsync(
        Domain::BranchInfo { .name = u"topic"_s, .ref = u"refs/heads/topic"_s, .head = scene.topic }, scene.topic);
    co_return co_await std::move(writing);
}

// The rewrite opens at main~1, which is Second. The opening has to finish before the draft is
// changed, since the new draft is made from the one the model then holds.
HistoryWrite dropSecond(Application::Repository& root, const FaultScene& scene)
{
    Application::RewriteModel& model = root.rewrite();
    QCoro::Task<> opening = model.openAsync(historyRow(scene.repository, u"main~1"_s));
    co_await std::move(opening);
    model.setDraft(model.draft().with(0, Domain::RewriteAction::Drop));
    HistoryWrite writing = model.rewriteAsync();
    co_return co_await std::move(writing);
}

HistoryWrite pickTopic(Application::Repository& root, const FaultScene& scene)
{
    Application::CherryPickModel& model = root.cherryPick();
    const Domain::HistoryCommit commit = historyRow(scene.repository, scene.topic);
    QCoro::Task<> asking = model.askAsync(commit);
    co_await std::move(asking);
    // EXPECT and not ASSERT: the ASSERT macros use a plain return, which a coroutine may not
    // contain. On a failure the write is still tried, with the refusal printed.
    EXPECT_TRUE(model.canCherryPick()) << model.refusal().toStdString();
    HistoryWrite writing = model.cherryPickAsync(commit);
    co_return co_await std::move(writing);
}

// Needs no question to be awaited, because the commit is simply set. Second added b.txt and Third
// does not touch it, so the revert applies without a conflict.
HistoryWrite revertSecond(Application::Repository& root, const FaultScene& scene)
{
    Application::RevertModel& model = root.revert();
    model.setCommit(historyRow(scene.repository, u"main~1"_s));
    EXPECT_TRUE(model.canRevert()) << model.refusal().toStdString();
    HistoryWrite writing = model.revertAsync(*model.commit());
    co_return co_await std::move(writing);
}

// Takes main back two commits, after which Second and Third are no longer on any branch. The
// reflog check at the end of the test matters most here.
HistoryWrite resetToFirst(Application::Repository& root, const FaultScene& scene)
{
    Application::ResetModel& model = root.reset();
    QCoro::Task<> asking = model.askAsync(historyRow(scene.repository, scene.first));
    co_await std::move(asking);
    EXPECT_TRUE(model.canReset()) << model.refusal().toStdString();
    HistoryWrite writing = model.resetAsync(*model.target(), Domain::ResetMode::Hard);
    co_return co_await std::move(writing);
}

struct WriteCase {
    // Becomes part of the test name, so it is made of letters and underscores, without the hyphen
    // of cherry-pick.
    std::string name;
    // Asks the model's question and writes.
    HistoryWrite (*write)(Application::Repository&, const FaultScene&) = nullptr;
};

const WriteCase writeCases[] = {
    { "rebase", rebaseOntoTopic },
    { "rewrite", dropSecond },
    { "cherry_pick", pickTopic },
    { "revert", revertSecond },
    { "reset", resetToFirst },
};

enum class Fault { RefusingHook, MovingHook, Cancelled };

const Fault faults[] = { Fault::RefusingHook, Fault::MovingHook, Fault::Cancelled };

std::string faultName(Fault fault)
{
    switch (fault) {
    case Fault::RefusingHook: return "refusing_hook";
    case Fault::MovingHook: return "moving_hook";
    case Fault::Cancelled: return "cancelled";
    }
    return "unknown";
}

struct FaultCase {
    WriteCase write;
    Fault fault = Fault::RefusingHook;
};

void PrintTo(const FaultCase& fault, std::ostream* out)
{
    *out << fault.write.name << " " << faultName(fault.fault);
}

// Pairs each write with each fault: five writes and three faults give fifteen cases.
std::vector<FaultCase> faultCases()
{
    std::vector<FaultCase> cases;
    for (const WriteCase& write : writeCases)
        for (const Fault fault : faults)
            cases.push_back({ write, fault });
    return cases;
}

// The hook of one fault; every one but the refusing hook acts once.
QByteArray hookScript(Fault fault, const QString& moveTo)
{
    switch (fault) {
    // Git calls this hook with the state of the transaction as its first argument. A failing exit
    // in the prepared state makes git give up the transaction, so no ref changes.
    case Fault::RefusingHook: return "#!/bin/sh\n[ \"$1\" = prepared ] && exit 1\nexit 0\n";
    case Fault::MovingHook:
        // Acts after a ref update has been committed. Its own update-ref runs the hook again, so
        // the marker is created first and checked on entry; otherwise the hook would call itself
        // without end.
        return "#!/bin/sh\n[ \"$1\" = committed ] || exit 0\n[ -e .git/hook-ran ] && exit 0\ntouch .git/hook-ran\n"
               "git update-ref refs/heads/main "
            + moveTo.toUtf8() + "\n";
    case Fault::Cancelled:
        // Hangs in the prepared state, before the update takes effect. The exec replaces the
        // shell, so the process git started is the sleep itself and no child is left behind when
        // it is killed.
        return "#!/bin/sh\n[ \"$1\" = prepared ] || exit 0\n[ -e .git/hook-ran ] && exit 0\ntouch .git/hook-ran\n"
               "exec sleep 600\n";
    }
    return {};
}

// Looks for the files git keeps while an operation is stopped: the directories of the two rebase
// backends, the heads of a pick or a revert, and the sequencer's directory. It asks the disk and
// not the model, so it can check what the model claims.
bool inProgress(const TestRepository& repository)
{
    const QDir git(repository.gitDir());
    return git.exists(u"rebase-merge"_s) || git.exists(u"rebase-apply"_s) || git.exists(u"CHERRY_PICK_HEAD"_s)
        || git.exists(u"REVERT_HEAD"_s) || git.exists(u"sequencer"_s);
}

class HistoryWriteFault : public testing::TestWithParam<FaultCase> { };

TEST_P(HistoryWriteFault, LeavesTheRepositoryWholeAndClaimsOnlyWhatHappened)
{
    const FaultCase& fault = GetParam();
    LiveRig rig;
    FaultScene scene;
    rig.open(scene.repository);
    Application::Repository& root = *rig.repository;
    const QString marker = QDir(scene.repository.gitDir()).filePath(u"hook-ran"_s);
    // Installed after the scene is built and opened, because the hook would otherwise strike the
    // scene's own commits.
    hook(scene.repository, u"reference-transaction"_s, hookScript(fault.fault, scene.topic));
    // The Cancel command, pressed once the hanging hook runs.
    QTimer cancelling;
    if (fault.fault == Fault::Cancelled) {
        // The marker appears when the hook is about to hang, so polling for it places the cancel
        // in the middle of the ref update and not before it. The timer fires from the event loop
        // that runs while the result is awaited, and stops itself after one cancel.
        QObject::connect(&cancelling, &QTimer::timeout, &cancelling, [&] {
            if (QFile::exists(marker)) {
                root.cancelRegistry().cancelAll();
                cancelling.stop();
            }
        });
        cancelling.start(10);
    }

    const std::optional<GitWriteResult> result = valueOf(fault.write.write(root, scene));
    cancelling.stop();
    // Has to go before the checks and the abort below. The refusing hook, for one, would also
    // refuse the ref updates of the abort.
    QFile::remove(QDir(scene.repository.gitDir()).filePath(u"hooks/reference-transaction"_s));

    EXPECT_FALSE(root.isWriting());
    // Proves that the fault really struck. The refusing hook leaves no marker, so it is left out.
    if (fault.fault != Fault::RefusingHook) {
        EXPECT_TRUE(QFile::exists(marker));
    }
    // Read before the refresh and the abort, so it shows what the write itself left behind.
    const QString branch = scene.repository.git({ "rev-parse", "main" }).text();
    ASSERT_TRUE(result) << "the write was not started";
    std::cout << "[ outcome  ] " << testing::PrintToString(fault) << ": " << result->message.toStdString() << std::endl;
    switch (result->outcome) {
    case GitWriteOutcome::Succeeded:
        // Claimed only when the branch holds the write and nothing else moved it.
        EXPECT_NE(fault.fault, Fault::MovingHook);
        EXPECT_NE(branch, scene.original);
        EXPECT_FALSE(inProgress(scene.repository));
        break;
    case GitWriteOutcome::Uncertain: EXPECT_TRUE(root.needsReview()); break;
    default:
        // A write that reports neither success nor doubt must have left main alone, unless the
        // operation is still stopped halfway. If the moving hook took main to topic and nothing is
        // in progress, the write therefore has to report Uncertain.
        if (!inProgress(scene.repository)) {
            EXPECT_EQ(branch, scene.original);
        }
    }

    // Reads back whole; an operation left running is aborted through its model, back to where main was.
    rig.refresh();
    ASSERT_TRUE(root.snapshot());
    if (root.hasRebase()) {
        const std::optional<GitWriteResult> aborted = valueOf(root.rebase().abortAsync());
        ASSERT_TRUE(aborted);
        EXPECT_EQ(aborted->outcome, GitWriteOutcome::Succeeded) << aborted->message.toStdString();
    } else if (root.hasPick()) {
        const std::optional<GitWriteResult> aborted = valueOf(root.pick().abortAsync());
        ASSERT_TRUE(aborted);
        EXPECT_EQ(aborted->outcome, GitWriteOutcome::Succeeded) << aborted->message.toStdString();
    }
    EXPECT_FALSE(inProgress(scene.repository));
    // Commits given up by a write may dangle, so these are not listed; missing or broken objects
    // still make fsck fail.
    EXPECT_EQ(scene.repository.tryGit({ "fsck", "--no-dangling", "--no-progress" }).exitCode, 0);
    EXPECT_EQ(scene.repository.read(u"keep.txt"_s), "mine\n");
    // Walks main's reflog and not its history. The old head must be found there even when main now
    // points elsewhere, so the user can still get back to it.
    EXPECT_TRUE(scene.repository.git({ "rev-list", "-g", "main" }).text().split(u'\n').contains(scene.original));
    EXPECT_EQ(scene.repository.git({ "rev-parse", "topic" }).text(), scene.topic);
    // A lock file left by a killed git would block the next write. The listing covers the top of
    // the git directory, where index.lock and HEAD.lock would be.
    EXPECT_EQ(QDir(scene.repository.gitDir()).entryList({ u"*.lock"_s }, QDir::Files), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Models, HistoryWriteFault, testing::ValuesIn(faultCases()), [](const testing::TestParamInfo<FaultCase>& info) {
        // Gives names such as "cherry_pick_moving_hook", unique for each pair as the test
        // framework requires.
        return info.param.write.name + "_" + faultName(info.param.fault);
    });

} // namespace
} // namespace Orvo::Tests::HistoryWriteFaultTests
