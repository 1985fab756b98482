// The tag picker's view model over real repositories: the button's text and count, the search, the create dialog
// (a message where tags are signed, pushing the new tag), and deleting after a question, also on the remote.

#include "Application/Live/HistoryModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/RowSignals.h"
#include "ViewModels/Shell/PickerRig.h"
#include "ViewModels/Tags/TagsViewModel.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using ViewModels::TagRow;
using ViewModels::TagsViewModel;

QStringList titlesOf(const QList<TagRow>& rows)
{
    QStringList titles;
    for (const TagRow& row : rows)
        titles.append(row.title());
    return titles;
}

// Asks origin itself through ls-remote rather than reading local refs, so a tag shows up here only
// once the remote has it. Each line of the answer ends in the full ref name, such as refs/tags/v1,
// which is what the callers match on.
QString remoteTags(const TestRepository& folder)
{
    return folder.git({ u"ls-remote"_s, u"--tags"_s, u"origin"_s }).text();
}

// Selects the newest commit in the History page, as a click on its row does.
void selectHead(PickerRig& rig, const TestRepository& folder)
{
    rig.navigator().setSection(Domain::WorkspaceSection::History);
    // The page fills asynchronously, so the wait makes sure there are commits before one is
    // selected.
    PickerRig::waitFor([&] { return !rig.repository().history().page().commits.isEmpty(); }, "the history");
    finish(rig.repository().history().selectAsync(folder.head()));
}

TEST(TagsViewModelTest, TheButtonSaysTagsUntilThereAreSomeAndCountsFromTwo)
{
    const TestRepository folder = pickerRepository();
    PickerRig rig(folder);
    TagsViewModel& tags = *rig.features().tags;
    EXPECT_FALSE(tags.hasTags());
    EXPECT_EQ(tags.tagButtonText(), u"Tags"_s);
    EXPECT_EQ(tags.tagCountText(), QString());

    // Both tags are made with plain git after the rig is up, so the list has to pick them up by
    // itself; nothing here tells the view model to reload.
    folder.git({ u"tag"_s, u"v1"_s });
    // The name looks like markup on purpose: the row's title must carry it unchanged, neither
    // escaped nor stripped.
    folder.git({ u"tag"_s, u"<b>v2</b>"_s });
    PickerRig::waitFor([&] { return tags.visible().size() == 2; }, "the tag list");
    EXPECT_TRUE(tags.hasTags());
    EXPECT_EQ(tags.tagCountText(), u"2"_s);
    EXPECT_TRUE(titlesOf(tags.visible()).contains(u"<b>v2</b>"_s));
    // Both tags point at HEAD, so the expected detail is the same whichever row comes first.
    EXPECT_EQ(tags.visible().front().detail(),
        folder.git({ u"rev-parse"_s, u"--short=7"_s, u"HEAD"_s }).text() + u" · First"_s);

    // The search ignores case and surrounding spaces: " V1 " still finds v1 and leaves the other
    // tag out.
    tags.setTagSearch(u" V1 "_s);
    EXPECT_EQ(titlesOf(tags.visible()), QStringList { u"v1"_s });
    // Opening the picker clears the search left from before, which brings both rows back.
    PickerRig::run(tags.openTagPickerCommand());
    EXPECT_EQ(tags.tagSearch(), QString());
    EXPECT_EQ(tags.visible().size(), 2);
}

// The search narrowing removes the rows it leaves out and widening inserts them back; a tag made meanwhile arrives
// as one inserted row. The rows that stay are never reset.
TEST(TagsViewModelTest, TheSearchAndANewTagChangeTheListByRows)
{
    const TestRepository folder = pickerRepository();
    folder.git({ u"tag"_s, u"v1"_s });
    folder.git({ u"tag"_s, u"v2"_s });
    folder.git({ u"tag"_s, u"w1"_s });
    PickerRig rig(folder);
    TagsViewModel& tags = *rig.features().tags;
    PickerRig::waitFor([&] { return tags.visible().size() == 3; }, "the tag list");
    // Recording starts only after the three rows have arrived, so the first fill is not counted.
    // The counts below add up over the rest of the test.
    const RowSignals seen(*tags.visibleRows());

    tags.setTagSearch(u"v"_s);
    QStringList narrowed = titlesOf(tags.visible());
    // Sorted because this test is about which rows stay, not about their order.
    narrowed.sort();
    EXPECT_EQ(narrowed, (QStringList { u"v1"_s, u"v2"_s }));
    // Only w1 fails to match "v", so one removal is signalled.
    EXPECT_EQ(seen.removed.count(), 1);
    tags.setTagSearch(QString());
    EXPECT_EQ(tags.visibleRows()->count(), 3);
    EXPECT_EQ(seen.inserted.count(), 1);

    folder.git({ u"tag"_s, u"v3"_s });
    PickerRig::waitFor([&] { return tags.visible().size() == 4; }, "the new tag");
    EXPECT_TRUE(titlesOf(tags.visible()).contains(u"v3"_s));
    // One insertion from widening the search plus one for v3 makes two; the removal count must
    // still be the one from narrowing.
    EXPECT_EQ(seen.inserted.count(), 2);
    EXPECT_EQ(seen.removed.count(), 1);
    EXPECT_EQ(seen.reset.count(), 0);
    EXPECT_EQ(seen.layout.count(), 0);
}

TEST(TagsViewModelTest, ASigningRepositoryNeedsAMessageAndANewTagIsPushed)
{
    const TestRepository folder = pickerRepository();
    const TestRepository origin = TestRepository::bare();
    // The remote is a bare repository on disk, so pushes and ls-remote run for real without a
    // network.
    folder.git({ u"remote"_s, u"add"_s, u"origin"_s, origin.root() });
    folder.git({ u"config"_s, u"tag.gpgSign"_s, u"true"_s });
    PickerRig rig(folder);
    TagsViewModel& tags = *rig.features().tags;
    selectHead(rig, folder);
    // The signing setting reaches the snapshot asynchronously. Opening the dialog before it
    // arrives could show the message as optional and fail the label checks below.
    PickerRig::waitFor([&] { return rig.repository().snapshot()->signsTags; }, "the signing setting");

    ASSERT_TRUE(tags.openCreateTagCommand()->canExecute());
    tags.openCreateTagCommand()->execute();
    // This reference is kept across cancelling and opening again, so the view model has to reuse
    // one draft object rather than replace it.
    ViewModels::TagDraft& draft = *tags.draft();
    ASSERT_TRUE(draft.isOpen());
    EXPECT_TRUE(draft.push());
    EXPECT_EQ(draft.pushLabel(), u"Push the tag to origin"_s);
    EXPECT_EQ(draft.messageLabel(), u"Message"_s);
    EXPECT_EQ(draft.messageHint(), u"Tags are signed in this repository, so a tag needs a message."_s);
    draft.setName(u"v1"_s);
    // A valid name is not enough while tags are signed; the command becomes available only once
    // the message is set too.
    EXPECT_FALSE(draft.isValid());
    EXPECT_FALSE(tags.createTagCommand()->canExecute());
    draft.setMessage(u"First release"_s);
    EXPECT_TRUE(tags.createTagCommand()->canExecute());
    // The message is still filled in here, so the bad name alone is what blocks the command.
    draft.setName(u"v..1"_s);
    EXPECT_EQ(draft.nameError(), u"Tag names cannot contain '..', '~', '^', ':', '?', '*', '[', '\\' or '@{'."_s);
    EXPECT_FALSE(tags.createTagCommand()->canExecute());
    tags.cancelCreateTagCommand()->execute();
    EXPECT_FALSE(draft.isOpen());

    // Without signing, the tag is made and pushed.
    folder.git({ u"config"_s, u"tag.gpgSign"_s, u"false"_s });
    PickerRig::waitFor([&] { return !rig.repository().snapshot()->signsTags; }, "the signing setting");
    tags.openCreateTagCommand()->execute();
    // The cancelled dialog left "v..1" in the draft; opening it again must start with an empty
    // name.
    EXPECT_EQ(draft.name(), QString());
    EXPECT_EQ(draft.messageLabel(), u"Message (optional)"_s);
    // No message is set this time, and the spaces around the name are trimmed: " v1 " becomes the
    // tag v1.
    draft.setName(u" v1 "_s);
    PickerRig::run(tags.createTagCommand());
    EXPECT_FALSE(draft.isOpen());
    EXPECT_EQ(folder.git({ u"tag"_s, u"--list"_s }).text(), u"v1"_s);
    // The push is waited for separately, since the local tag and the closed dialog do not show
    // that origin has received it.
    PickerRig::waitFor([&] { return remoteTags(folder).endsWith(u"refs/tags/v1"_s); }, "the pushed tag");
}

TEST(TagsViewModelTest, DeleteAsksAndCanTakeTheTagOffTheRemoteToo)
{
    const TestRepository folder = pickerRepository();
    const TestRepository origin = TestRepository::bare();
    folder.git({ u"remote"_s, u"add"_s, u"origin"_s, origin.root() });
    folder.git({ u"tag"_s, u"v1"_s });
    folder.git({ u"tag"_s, u"v2"_s });
    // Both tags start out on origin, so each deletion below can be checked locally and on the
    // remote.
    folder.git({ u"push"_s, u"--quiet"_s, u"origin"_s, u"v1"_s, u"v2"_s });
    PickerRig rig(folder);
    TagsViewModel& tags = *rig.features().tags;
    PickerRig::waitFor([&] { return tags.visible().size() == 2; }, "the tag list");
    EXPECT_EQ(tags.deleteOnRemoteLabel(), u"Also delete it on origin"_s);

    // Looks the row up in the current list at each call and wraps it as the command's parameter. A
    // missing row throws, which fails the test instead of passing an empty parameter on.
    auto rowNamed = [&tags](const QString& name) {
        for (const TagRow& row : tags.visible())
            if (row.title() == name)
                return QVariant::fromValue(row);
        throw std::runtime_error("no tag row");
    };
    // Set before the request to show that asking resets it: a choice made earlier must not carry
    // over to the next tag.
    tags.setDeleteOnRemote(true);
    tags.requestDeleteCommand()->execute(rowNamed(u"v1"_s));
    EXPECT_FALSE(tags.deleteOnRemote());
    ASSERT_TRUE(tags.deleteConfirmation()->isOpen());
    EXPECT_EQ(tags.deleteTitle(), u"Delete tag v1?"_s);
    EXPECT_EQ(tags.deleteConfirmation()->text(),
        u"Tag v1 goes; commit "_s + folder.git({ u"rev-parse"_s, u"--short=7"_s, u"HEAD"_s }).text()
            + u" stays in the history."_s);
    EXPECT_TRUE(tags.showsDeleteOnRemoteHint());
    EXPECT_EQ(tags.deleteOnRemoteHint(), u"A tag left on origin comes back with the next fetch."_s);
    // Confirmed with the remote option off, so v1 goes locally while origin keeps it.
    finish(tags.deleteConfirmation()->confirmAsync());
    EXPECT_FALSE(tags.deleteConfirmation()->isOpen());
    EXPECT_EQ(folder.git({ u"tag"_s, u"--list"_s }).text(), u"v2"_s);
    EXPECT_TRUE(remoteTags(folder).contains(u"refs/tags/v1"_s));

    tags.requestDeleteCommand()->execute(rowNamed(u"v2"_s));
    // Has to come after the request, which clears the option; set earlier, it would be lost and v2
    // would stay on origin.
    tags.setDeleteOnRemote(true);
    finish(tags.deleteConfirmation()->confirmAsync());
    EXPECT_EQ(folder.git({ u"tag"_s, u"--list"_s }).text(), QString());
    EXPECT_FALSE(remoteTags(folder).contains(u"refs/tags/v2"_s));
}

} // namespace
} // namespace Orvo::Tests
