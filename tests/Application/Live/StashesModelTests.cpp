// The stash list following the repository's stash head, and pushing, applying and dropping stashes through the
// real writer.

#include "Application/Live/Repository.h"
#include "Application/Live/StashesModel.h"
#include "Domain/Stash/StashEntry.h"
#include "LiveRig.h"
#include "Support/LoaderReads.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Orvo::Tests {
namespace {

using Application::StashesModel;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::StashAction;
using namespace Qt::StringLiterals;

// The messages come in list order, so comparing them also checks the order of the entries: the
// newest stash first, "More" before "Work".
QStringList messagesOf(const QList<Domain::StashEntry>& stashes)
{
    QStringList messages;
    for (const Domain::StashEntry& stash : stashes)
        messages.append(stash.message);
    return messages;
}

// Waits for the list's current load, since a value or read count taken earlier could still belong
// to the state before it. A failed ASSERT leaves this helper and not the test, which runs on with
// the failure recorded.
void settle(StashesModel& model)
{
    ASSERT_TRUE(awaitCompletion(model.stashes().currentLoadAsync()).value);
}

void expectWritten(const std::optional<GitWriteResult>& result)
{
    // An empty result has to stop here, because the next line dereferences it.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, GitWriteOutcome::Succeeded) << result->message.toStdString();
}

TEST(StashesModelTest, ReadsTheListOncePerStashHeadAndClearsItWhenTheLastIsDropped)
{
    LiveRig rig;
    TestRepository local;
    local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    StashesModel& model = rig.repository->stashes();
    // Attached before the repository is opened, so a read caused by the opening itself would be
    // counted too.
    LoaderReads reads(model.stashes());
    EXPECT_EQ(model.stashes().failedMessage(), u"Stashes could not be read. Refresh and try again."_s);
    rig.open(local);
    settle(model);
    EXPECT_FALSE(model.hasStashes());
    // A repository without a stash has no stash head, so opening it gives the list nothing to
    // read.
    EXPECT_EQ(reads.count, 0);

    local.write(u"a.txt"_s, "first change\n");
    // The file was changed outside the application; the refresh brings that change into view
    // before the push.
    rig.refresh();
    expectWritten(valueOf(model.writeAsync(StashAction::Push, { .message = u"Work"_s })));
    settle(model);
    EXPECT_TRUE(model.hasStashes());
    // Git puts "On main: " in front of the message that was passed in.
    EXPECT_EQ(messagesOf(model.stashes().value()), QStringList { u"On main: Work"_s });
    // Pushing takes the change out of the working tree, so the committed content is back.
    EXPECT_EQ(local.read(u"a.txt"_s), "a\n");
    EXPECT_EQ(reads.count, 1);

    // Applying keeps the stash: the head is the same and nothing is read.
    const QString first = model.stashes().value().front().id;
    expectWritten(valueOf(model.writeAsync(StashAction::Apply, { .id = first })));
    settle(model);
    EXPECT_EQ(local.read(u"a.txt"_s), "first change\n");
    EXPECT_EQ(reads.count, 1);

    // A second stash is a new head.
    expectWritten(valueOf(model.writeAsync(StashAction::Push, { .message = u"More"_s })));
    settle(model);
    // The apply above had put "first change" back into the file, so the second push found
    // something to stash without another write.
    EXPECT_EQ(messagesOf(model.stashes().value()), (QStringList { u"On main: More"_s, u"On main: Work"_s }));
    EXPECT_EQ(reads.count, 2);

    // The newest entry is at the front. Dropping it moves the head back to the first stash, which
    // was read before, and still costs a third read.
    const QString second = model.stashes().value().front().id;
    expectWritten(valueOf(model.writeAsync(StashAction::Drop, { .id = second })));
    settle(model);
    EXPECT_EQ(messagesOf(model.stashes().value()), QStringList { u"On main: Work"_s });
    EXPECT_EQ(reads.count, 3);

    // The last stash dropped: the list is cleared without a read.
    expectWritten(valueOf(model.writeAsync(StashAction::Drop, { .id = first })));
    // There is no settle before these checks: the list must already be empty and idle when the
    // write has completed.
    EXPECT_FALSE(model.hasStashes());
    EXPECT_EQ(model.stashes().value(), QList<Domain::StashEntry> {});
    EXPECT_FALSE(model.stashes().isBusy());
    EXPECT_EQ(reads.count, 3);
    EXPECT_EQ(local.git({ u"stash"_s, u"list"_s }).text(), QString());
}

// Dropping an older entry leaves refs/stash on the newest one: the list is read again all the same.
TEST(StashesModelTest, DroppingAnOlderEntryReadsTheListAgainThoughTheHeadStays)
{
    LiveRig rig;
    TestRepository local;
    local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    local.write(u"a.txt"_s, "one\n");
    // Both stashes are made with git itself before the repository is opened, so the model finds
    // two entries at its first load.
    local.git({ u"stash"_s, u"push"_s, u"-q"_s, u"-m"_s, u"Older"_s });
    local.write(u"a.txt"_s, "two\n");
    local.git({ u"stash"_s, u"push"_s, u"-q"_s, u"-m"_s, u"Newer"_s });
    StashesModel& model = rig.repository->stashes();
    rig.open(local);
    settle(model);
    ASSERT_EQ(messagesOf(model.stashes().value()), (QStringList { u"On main: Newer"_s, u"On main: Older"_s }));
    const QString head = local.git({ u"rev-parse"_s, u"refs/stash"_s }).text();
    // Attached after the first load has settled, so the count of 1 below is the read that follows
    // the drop.
    LoaderReads reads(model.stashes());

    // With the newest entry first, back() is "Older", and refs/stash keeps pointing at "Newer".
    expectWritten(valueOf(model.writeAsync(StashAction::Drop, { .id = model.stashes().value().back().id })));

    EXPECT_EQ(local.git({ u"rev-parse"_s, u"refs/stash"_s }).text(), head);
    // The completed write already includes the new read; no separate wait is needed.
    EXPECT_FALSE(model.stashes().isBusy());
    EXPECT_EQ(messagesOf(model.stashes().value()), QStringList { u"On main: Newer"_s });
    EXPECT_EQ(reads.count, 1);
    EXPECT_TRUE(model.hasStashes());
}

TEST(StashesModelTest, CanPushOnlyChangesOfAWritableRepository)
{
    struct Case {
        std::string name;
        QByteArray content;
        bool needsReview = false;
        bool canPush = false;
    };
    // The committed content is "a\n". Writing the same bytes again leaves no change to push, and
    // "b\n" makes one, which a pending review then blocks.
    const Case cases[] = {
        { .name = "no changes", .content = "a\n" },
        { .name = "a changed file", .content = "b\n", .canPush = true },
        { .name = "a changed file waiting for review", .content = "b\n", .needsReview = true },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        LiveRig rig;
        TestRepository local;
        local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        local.write(u"a.txt"_s, row.content);
        StashesModel& model = rig.repository->stashes();
        // Before a repository is open there is nothing to push, whatever the row says.
        EXPECT_FALSE(model.canPush());
        rig.open(local);
        rig.repository->setNeedsReview(row.needsReview);
        EXPECT_EQ(model.canPush(), row.canPush);
    }
}

} // namespace
} // namespace Orvo::Tests
