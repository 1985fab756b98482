// The tag and stash pickers, each alone in a window over its real view model, driven by real clicks and keys: the
// tag search, a name holding markup shown as plain text, the push button only with a push remote and what it sends,
// delete asking first; the stash rows' titles, apply keeping the entry and showing File status, drop asking first.

#include "Desktop/Views/Branches/KeyTyping.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Shell/PickerRig.h"
#include "ViewModels/Stash/StashViewModel.h"
#include "ViewModels/Tags/TagsViewModel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// The titles of the shown entry rows of that name, top to bottom.
QStringList shownTitles(ViewRig& rig, const QString& rowName)
{
    // Settling draws a frame first, so rows that a changed model added, moved or hid have their
    // final place before they are read.
    rig.settle();
    QList<QQuickItem*> rows;
    for (QQuickItem* row : rig.items(rowName))
        if (row->isVisible() && row->height() > 0)
            rows.append(row);
    // items() gives tree order, which need not be the order on screen, so the rows are sorted by
    // their height in the scene.
    std::sort(rows.begin(), rows.end(),
        [](QQuickItem* a, QQuickItem* b) { return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y(); });
    QStringList titles;
    for (QQuickItem* row : rows)
        titles.append(findItem(row, u"EntryTitle"_s)->property("text").toString());
    return titles;
}

TEST(TagPickerTest, SearchesShowsMarkupAsTextPushesToTheRemoteAndAsksBeforeDeleting)
{
    TestRepository folder = pickerRepository();
    // The bare repository is not yet a remote of the folder, so the picker starts with nowhere to
    // push.
    const TestRepository origin = TestRepository::bare();
    folder.git({ u"tag"_s, u"v1"_s });
    folder.git({ u"tag"_s, u"<b>bold</b>"_s });
    PickerRig picker(folder);
    ViewModels::TagsViewModel& tags = *picker.features().tags;
    PickerRig::waitFor([&] { return tags.visible().size() == 2; }, "the tags");
    // The view holds a pointer to the view model, so the rig is declared after the picker and
    // destroyed before it.
    ViewRig rig(u"TagPicker"_s, { { u"tags"_s, QVariant::fromValue(&tags) } }, QSize(380, 560));

    EXPECT_EQ(shownTitles(rig, u"TagRow"_s), QStringList({ u"v1"_s, u"<b>bold</b>"_s }));
    QQuickItem* title = findItem(rig.item(u"TagRow"_s), u"EntryTitle"_s);
    // A Text item gives back its text as it was set, whatever its format, so the titles above
    // can't tell whether the markup is drawn as tags; the format can.
    EXPECT_EQ(title->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_FALSE(rig.item(u"PushTagButton"_s)->isVisible());

    ASSERT_TRUE(rig.click(u"TagSearchBox"_s));
    // The blanks and the capital show that the search ignores both: " V1 " still finds v1.
    typeKeys(&rig.window(), u" V1 "_s);
    EXPECT_EQ(shownTitles(rig, u"TagRow"_s), QStringList({ u"v1"_s }));
    typeKeys(&rig.window(), u"zzz"_s);
    EXPECT_EQ(shownTitles(rig, u"TagRow"_s), QStringList());

    // With a push remote each row offers the push; it sends only that tag.
    folder.git({ u"remote"_s, u"add"_s, u"origin"_s, origin.root() });
    // The search still hides both rows, and with them their push buttons, until it is cleared.
    tags.setTagSearch(QString());
    PickerRig::waitFor([&] { return tags.canPushTags(); }, "the push remote");
    ASSERT_TRUE(runUntil([&] { return rig.item(u"PushTagButton"_s)->isVisible(); }));
    // The view stands alone here with no popup to open it, so the flag is set by hand; otherwise
    // its being false after the click would prove nothing.
    tags.setIsPickerOpen(true);
    QQuickItem* v1 = nullptr;
    for (QQuickItem* row : rig.items(u"TagRow"_s))
        if (row->isVisible() && findItem(row, u"EntryTitle"_s)->property("text").toString() == u"v1"_s)
            v1 = row;
    ASSERT_NE(v1, nullptr);
    QQuickItem* push = findItem(v1, u"PushTagButton"_s);
    EXPECT_EQ(push->property("toolTip").toString(), u"Push the tag to origin"_s);
    ASSERT_TRUE(click(push, u"PushTagButton"_s));
    EXPECT_FALSE(tags.isPickerOpen());
    // The picker closes at the click but the push runs on, so the test polls the remote itself
    // until it lists a tag.
    PickerRig::waitFor(
        [&] {
            return !origin.git({ u"ls-remote"_s, u"--tags"_s, origin.root() }).text().isEmpty();
        },
        "the pushed tag");
    // ls-remote prints a hash, a tab and the ref, so comparing the end leaves the hash out.
    EXPECT_TRUE(origin.git({ u"ls-remote"_s, u"--tags"_s, origin.root() }).text().endsWith(u"refs/tags/v1"_s));

    // The delete button waits while the push still writes.
    QQuickItem* remove = findItem(v1, u"DeleteTagButton"_s);
    ASSERT_TRUE(runUntil([&] { return remove->isEnabled(); }));
    ASSERT_TRUE(click(remove, u"DeleteTagButton"_s));
    PickerRig::waitFor([&] { return tags.deleteConfirmation()->isOpen(); }, "the delete question");
    EXPECT_EQ(tags.deleteTitle(), u"Delete tag v1?"_s);
    // The question is open and unanswered, so git must still list the tag.
    EXPECT_EQ(folder.git({ u"tag"_s, u"--list"_s, u"v1"_s }).text(), u"v1"_s);
}

TEST(StashPickerTest, ShowsTitlesWithoutTheirPrefixAppliesKeepingTheEntryAndAsksBeforeDropping)
{
    TestRepository folder = pickerRepository();
    folder.write(u"a.txt"_s, "one\n");
    // Without -m git names the entry "WIP on main: 1a2b3c4 First", on a branch main; with -m it is
    // "On main: second try". The titles drop the part up to the colon, which leaves the hash and
    // subject for this entry. Stashing also restores a.txt, so the next write is a change of its
    // own.
    folder.git({ u"stash"_s, u"push"_s, u"--quiet"_s });
    folder.write(u"a.txt"_s, "two\n");
    folder.git({ u"stash"_s, u"push"_s, u"--quiet"_s, u"-m"_s, u"second try"_s });
    PickerRig picker(folder);
    ViewModels::StashViewModel& stash = *picker.features().stash;
    PickerRig::waitFor([&] { return stash.rows().size() == 2; }, "the stash entries");
    ViewRig rig(u"StashPicker"_s, { { u"stash"_s, QVariant::fromValue(&stash) } }, QSize(380, 560));

    const QString head = folder.git({ u"log"_s, u"-1"_s, u"--format=%h %s"_s }).text();
    // Newest first, as git numbers them: "second try" is stash@{0}.
    EXPECT_EQ(shownTitles(rig, u"StashRow"_s), QStringList({ u"second try"_s, head }));

    stash.setIsPickerOpen(true);
    QList<QQuickItem*> rows = rig.items(u"StashRow"_s);
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    // The last row is the older entry, holding "one". Applying the newest instead, as git does
    // when no entry is named, would write "two" and the wait below would fail.
    ASSERT_TRUE(click(findItem(rows.back(), u"ApplyStashButton"_s), u"ApplyStashButton"_s));
    EXPECT_FALSE(stash.isPickerOpen());
    PickerRig::waitFor([&] { return folder.readIfThere(u"a.txt"_s) == "one\n"; }, "the applied entry");
    PickerRig::waitFor(
        [&] { return picker.navigator().section() == Domain::WorkspaceSection::FileStatus; }, "File status");
    // One line per entry: apply leaves two, where a pop would leave one.
    EXPECT_EQ(folder.git({ u"stash"_s, u"list"_s, u"--format=%gs"_s }).text().split(u'\n').size(), 2);

    QQuickItem* drop = findItem(rows.front(), u"DropStashButton"_s);
    // click() fails on a disabled button, so the test waits until the drop is offered.
    ASSERT_TRUE(runUntil([&] { return drop->isEnabled(); }));
    ASSERT_TRUE(click(drop, u"DropStashButton"_s));
    PickerRig::waitFor([&] { return stash.drop()->isOpen(); }, "the drop question");
}

} // namespace
} // namespace Orvo::Tests
