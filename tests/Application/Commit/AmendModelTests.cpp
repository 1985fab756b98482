// Amend mode over a real repository: reading the last commit, the ways amend mode ends, the amending commit through
// the real writer (also under a hook that hangs or moves HEAD), and the co-author list.

#include "Application/Commit/AmendModel.h"
#include "Application/Commit/CoAuthorsModel.h"
#include "Application/Live/LiveRig.h"
#include "Application/Live/Repository.h"
#include "Application/Sync/RemotesModel.h"
#include "Domain/Naming/GitIdentity.h"
#include "Support/CaseNames.h"
#include "Support/SnapshotReads.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::AmendModel;
using Domain::GitIdentity;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using namespace Qt::StringLiterals;

const GitIdentity testAuthor { .name = u"Test Author"_s, .email = u"author@example.com"_s };

QStringList subjects(const TestRepository& repository)
{
    return repository.git({ u"log"_s, u"--format=%s"_s }).text().split(u'\n');
}

TEST(AmendModelTest, BeginsWithTheLastCommitAndAmendsIt)
{
    LiveRig rig;
    TestRepository local;
    local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    const QString head = local.commitFile(u"b.txt"_s, "b\n", u"Second\n\nWith a body."_s);
    rig.open(local);
    AmendModel& amend = rig.repository->amend();
    EXPECT_TRUE(amend.canOffer());
    SignalLog log(amend);

    const std::optional<QString> message = valueOf(amend.beginAsync(u"typed before"_s));
    EXPECT_EQ(message, u"Second\n\nWith a body.\n"_s);
    EXPECT_TRUE(amend.isAmending());
    EXPECT_EQ(amend.author(), testAuthor);
    EXPECT_EQ(amend.amendedHead(), head);
    EXPECT_EQ(amend.messageBeforeAmend(), u"typed before"_s);
    EXPECT_EQ(log.take(), QStringList({ u"isAmending=true"_s, u"authorChanged"_s }));

    // No staged file is needed to amend; the amending commit ends amend mode.
    local.write(u"b.txt"_s, "b, amended\n");
    local.git({ u"add"_s, u"b.txt"_s });
    rig.refresh();
    EXPECT_TRUE(amend.isAmending());
    const std::optional<GitWriteResult> amended = valueOf(amend.amendAsync(u"Second, amended"_s));
    ASSERT_TRUE(amended);
    EXPECT_EQ(amended->outcome, GitWriteOutcome::Succeeded) << amended->message.toStdString();
    EXPECT_EQ(subjects(local), QStringList({ u"Second, amended"_s, u"First"_s }));
    EXPECT_EQ(local.git({ u"show"_s, u"HEAD:b.txt"_s }).text(), u"b, amended"_s);
    EXPECT_FALSE(amend.isAmending());
    EXPECT_EQ(amend.author(), std::nullopt);
    EXPECT_TRUE(rig.repository->writer().lastWrite()->endsAmend());
}

TEST(AmendModelTest, OnAnUnbornBranchNothingStartsAndTheNoticeSaysWhy)
{
    LiveRig rig;
    TestRepository local;
    local.write(u"a.txt"_s, "a\n");
    rig.open(local);
    AmendModel& amend = rig.repository->amend();
    EXPECT_FALSE(amend.canOffer());

    EXPECT_EQ(valueOf(amend.beginAsync(u"my message"_s)), std::nullopt);
    EXPECT_FALSE(amend.isAmending());
    EXPECT_EQ(amend.author(), std::nullopt);
    EXPECT_EQ(amend.messageBeforeAmend(), u"my message"_s);
    EXPECT_EQ(rig.statusBar->notice(),
        u"The last commit's message could not be read, so the amend did not start. Your message is as you left it."_s);
}

TEST(AmendModelTest, WarnsOnlyWhileTheUpstreamHasTheCommit)
{
    LiveRig rig;
    TestRepository local;
    local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    rig.open(local);
    awaitCompletion(rig.repository->remotes().loader().currentLoadAsync());
    EXPECT_EQ(rig.repository->amend().warning(), QString());

    const TestRepository bare = TestRepository::bare();
    local.git({ u"remote"_s, u"add"_s, u"origin"_s, bare.root() });
    local.git({ u"push"_s, u"-u"_s, u"origin"_s, u"main"_s });
    const auto settle = [&rig] {
        rig.refresh();
        for (int round = 0; round < 100 && rig.repository->remotes().isReading(); ++round)
            awaitCompletion(rig.repository->remotes().loader().currentLoadAsync());
    };
    SignalLog log(rig.repository->amend());
    settle();
    EXPECT_EQ(rig.repository->amend().warning(),
        u"This commit is already on origin/main. After amending, Push will have to replace it there."_s);
    EXPECT_TRUE(log.take().contains(u"warning=true"_s));

    local.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
    settle();
    EXPECT_EQ(rig.repository->amend().warning(), QString());
}

TEST(AmendModelTest, IsNotOfferedWhileTheRepositoryCannotBeWritten)
{
    LiveRig rig;
    TestRepository local;
    local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    rig.open(local);
    AmendModel& amend = rig.repository->amend();
    SignalLog log(amend);
    rig.repository->setNeedsReview(true);
    EXPECT_FALSE(amend.canOffer());
    EXPECT_EQ(log.take(), QStringList({ u"canOffer=false"_s }));
    rig.repository->setNeedsReview(false);
    EXPECT_TRUE(amend.canOffer());
}

// What happens while the last commit is read.
enum class During { SameHead, NewHead, SwitchedOff, BegunAgain };

struct DuringCase {
    std::string name;
    During during;
    // The first begin's message reaches the composer.
    bool firstReturns;
    bool amendingAfter;
};

void PrintTo(const DuringCase& duringCase, std::ostream* out)
{
    *out << duringCase.name;
}

class AmendDuringTheRead : public testing::TestWithParam<DuringCase> { };

TEST_P(AmendDuringTheRead, KeepsOnlyTheResultOfTheBeginStillCurrent)
{
    const DuringCase& duringCase = GetParam();
    LiveRig rig;
    TestRepository local;
    const QString head = local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    rig.open(local);
    AmendModel& amend = rig.repository->amend();
    // Read before the begin, so that nothing runs the event loop while the last commit is read.
    local.write(u"a.txt"_s, "changed\n");
    const Snapshot sameHead = plannedOn(local);
    std::optional<Snapshot> newHead;
    if (duringCase.during == During::NewHead) {
        local.commitAll(u"Second"_s);
        newHead = plannedOn(local);
    }

    QCoro::Task<std::optional<QString>> first = amend.beginAsync(u"typed"_s);
    std::optional<QCoro::Task<std::optional<QString>>> second;
    switch (duringCase.during) {
    case During::SameHead: rig.repository->apply(sameHead); break;
    case During::NewHead:
        rig.repository->apply(*newHead);
        EXPECT_FALSE(amend.isAmending());
        break;
    case During::SwitchedOff: amend.end(); break;
    case During::BegunAgain:
        amend.end();
        second.emplace(amend.beginAsync(u"typed again"_s));
        break;
    }

    const std::optional<QString> firstMessage = valueOf(std::move(first));
    EXPECT_EQ(firstMessage, duringCase.firstReturns ? std::optional(u"First\n"_s) : std::nullopt);
    if (second) {
        EXPECT_EQ(valueOf(std::move(*second)), u"First\n"_s);
        EXPECT_EQ(amend.messageBeforeAmend(), u"typed again"_s);
    }
    EXPECT_EQ(amend.isAmending(), duringCase.amendingAfter);
    EXPECT_EQ(amend.author(), duringCase.amendingAfter ? std::optional(testAuthor) : std::nullopt);
    EXPECT_EQ(amend.amendedHead(), head);
    EXPECT_EQ(rig.statusBar->notice(), QString());
}

INSTANTIATE_TEST_SUITE_P(Amend, AmendDuringTheRead,
    testing::Values(DuringCase { "ASnapshotWithTheSameHead", During::SameHead, true, true },
        DuringCase { "ASnapshotWithANewHead", During::NewHead, false, false },
        DuringCase { "SwitchedOff", During::SwitchedOff, false, false },
        DuringCase { "SwitchedOffAndOnAgain", During::BegunAgain, false, true }),
    CaseName());

// A commit-msg hook that hangs until the write is cancelled, and one that moves HEAD while git commits.
struct AmendFault {
    std::string name;
    QByteArray hook;
    bool cancel;
};

void PrintTo(const AmendFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class AmendFaultTest : public testing::TestWithParam<AmendFault> { };

TEST_P(AmendFaultTest, LeavesTheRepositoryWholeAndLosesNothing)
{
    const AmendFault& fault = GetParam();
    LiveRig rig;
    TestRepository local;
    const QString first = local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    const QString second = local.commitFile(u"b.txt"_s, "b\n", u"Second"_s);
    makeExecutable(local.gitDir() + u"/hooks/commit-msg"_s, fault.hook);
    local.write(u"b.txt"_s, "b, staged\n");
    local.git({ u"add"_s, u"b.txt"_s });
    local.write(u"b.txt"_s, "b, staged and then edited\n");
    rig.open(local);
    AmendModel& amend = rig.repository->amend();
    ASSERT_TRUE(valueOf(amend.beginAsync(QString())));

    QCoro::Task<std::optional<GitWriteResult>> amending = amend.amendAsync(u"Second, amended"_s);
    if (fault.cancel) {
        const QString marker = local.gitDir() + u"/hook-started"_s;
        runEventsUntil([&] { return QFileInfo::exists(marker); });
        rig.repository->writer().cancel();
    }
    const std::optional<GitWriteResult> result = valueOf(std::move(amending));

    ASSERT_TRUE(result);
    EXPECT_NE(result->outcome, GitWriteOutcome::Succeeded) << result->message.toStdString();
    EXPECT_EQ(local.git({ u"fsck"_s, u"--no-progress"_s }).exitCode, 0);
    // HEAD is one of the commits that were there; the staged and the working content are as they were.
    const QString head = local.head();
    EXPECT_TRUE(head == second || head == first) << head.toStdString();
    EXPECT_EQ(local.git({ u"show"_s, second + u":b.txt"_s }).text(), u"b"_s);
    EXPECT_EQ(local.git({ u"show"_s, u":b.txt"_s }).text(), u"b, staged"_s);
    EXPECT_EQ(local.read(u"b.txt"_s), "b, staged and then edited\n");
    // Amend mode outlives a failed amend while HEAD stays where it was.
    EXPECT_EQ(amend.isAmending(), rig.repository->snapshot()->head == second);
    EXPECT_EQ(rig.repository->snapshot()->head, head);
}

INSTANTIATE_TEST_SUITE_P(Amend, AmendFaultTest,
    testing::Values(AmendFault { "AHookThatHangsUntilCancelled",
                        "#!/bin/sh\ntouch \"$(git rev-parse --git-dir)/hook-started\"\nsleep 60\n", true },
        AmendFault { "AHookThatMovesHead", "#!/bin/sh\ngit update-ref HEAD HEAD~1\nexit 0\n", false }),
    CaseName());

TEST(CoAuthorsModelTest, OffersEveryoneButTheUserAndReadsAgainEachTimeThePickerOpens)
{
    LiveRig rig;
    TestRepository local;
    local.commitFile(u"a.txt"_s, "a\n", u"Mine"_s);
    local.write(u"b.txt"_s, "b\n");
    local.git({ u"add"_s, u"b.txt"_s });
    local.git({ u"commit"_s, u"-m"_s, u"Hers"_s, u"--author=Ada Lovelace <ada@example.com>"_s });
    rig.open(local);
    Application::CoAuthorsModel& coAuthors = rig.repository->coAuthors();
    EXPECT_EQ(coAuthors.authors().value(), QList<GitIdentity> {});

    awaitCompletion(coAuthors.authors().reloadAsync());
    EXPECT_EQ(coAuthors.authors().value(),
        QList<GitIdentity>({ { .name = u"Ada Lovelace"_s, .email = u"ada@example.com"_s } }));

    // Snapshots do not reload the list; opening the picker again does.
    local.write(u"c.txt"_s, "c\n");
    local.git({ u"add"_s, u"c.txt"_s });
    local.git({ u"commit"_s, u"-m"_s, u"His"_s, u"--author=Alan Turing <alan@example.com>"_s });
    rig.refresh();
    EXPECT_EQ(coAuthors.authors().value().size(), 1);
    awaitCompletion(coAuthors.authors().reloadAsync());
    EXPECT_EQ(coAuthors.authors().value(),
        QList<GitIdentity>({ { .name = u"Alan Turing"_s, .email = u"alan@example.com"_s },
            { .name = u"Ada Lovelace"_s, .email = u"ada@example.com"_s } }));
    EXPECT_EQ(coAuthors.authors().message(), QString());
}

} // namespace
} // namespace Orvo::Tests
