// The stash view model over real repositories: the create dialog's message rules, the button's title and count, a
// stash made through the dialog, applying (which keeps the entry, and shows File status also when it conflicts),
// previewing, and dropping the last entry.

#include "Application/Live/HistoryModel.h"
#include "Application/Live/StashesModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/RowSignals.h"
#include "ViewModels/Shell/PickerRig.h"
#include "ViewModels/Stash/StashViewModel.h"

#include <ostream>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Domain::WorkspaceSection;
using ViewModels::StashRow;
using ViewModels::StashViewModel;

// One message for the create dialog and whether it is accepted. The name becomes the test's
// suffix, so it has to be unique and keep to letters, digits and underscores.
struct StashMessageCase {
    const char* name;
    QString message;
    bool valid;
};

// Without this overload GoogleTest would print the struct as raw bytes.
void PrintTo(const StashMessageCase& item, std::ostream* out)
{
    *out << item.name;
}

// Holds nothing of its own: the folder and the rig are made in the test body, once for each
// message.
class StashMessageTest : public testing::TestWithParam<StashMessageCase> { };

TEST_P(StashMessageTest, CreateIsEnabledOnlyForAMessageGitCanTake)
{
    const TestRepository folder = pickerRepository();
    folder.write(u"a.txt"_s, "changed\n");
    PickerRig rig(folder);
    StashViewModel& stash = *rig.features().stash;
    // The change is noticed asynchronously. Until then there is nothing to stash and the command
    // that opens the dialog is disabled.
    PickerRig::waitFor([&] { return stash.openStashCommand()->canExecute(); }, "a change to stash");

    stash.openStashCommand()->execute();
    ASSERT_TRUE(stash.draft()->isOpen());
    stash.draft()->setMessage(GetParam().message);

    // The draft's verdict and the command must agree; otherwise the dialog could mark a message as
    // wrong and still let it through.
    EXPECT_EQ(stash.draft()->isValid(), GetParam().valid);
    EXPECT_EQ(stash.createStashCommand()->canExecute(), GetParam().valid);
}

// The length limit is tested from both sides, 1024 characters accepted and 1025 refused. The NUL
// case passes its length, 4 + 1 + 4 = 9, because fromUtf16 would otherwise stop at the NUL and
// test only "half". A dash is refused in front, even behind blanks, where it would read as an
// option, but not inside a word.
INSTANTIATE_TEST_SUITE_P(Messages, StashMessageTest,
    testing::Values(StashMessageCase { "empty", QString(), true },
        StashMessageCase { "words", u"half-done login form"_s, true },
        StashMessageCase { "longest", QString(1024, u'a'), true },
        StashMessageCase { "one_too_long", QString(1025, u'a'), false },
        StashMessageCase { "tab", u"half\tdone"_s, false }, StashMessageCase { "line_break", u"half\ndone"_s, false },
        StashMessageCase { "nul", QString::fromUtf16(u"half\0done", 9), false },
        StashMessageCase { "leading_dash", u"-p"_s, false },
        StashMessageCase { "dash_after_blanks", u"  --all"_s, false },
        StashMessageCase { "inner_dash", u"a-b"_s, true }),
    [](const testing::TestParamInfo<StashMessageCase>& info) { return std::string(info.param.name); });

TEST(StashViewModelTest, TitlesGitsOwnMessageAndCountsFromTwo)
{
    const TestRepository folder = pickerRepository();
    // Git itself is asked for the short form, since it may return more than seven digits when
    // seven are ambiguous.
    const QString shortId = folder.git({ u"rev-parse"_s, u"--short=7"_s, u"HEAD"_s }).text();
    folder.write(u"a.txt"_s, "one\n");
    folder.git({ u"stash"_s });
    PickerRig rig(folder);
    StashViewModel& stash = *rig.features().stash;
    PickerRig::waitFor([&] { return stash.rows().size() == 1; }, "the stash list");

    EXPECT_TRUE(stash.hasStashes());
    // The entry keeps Git's full message, while the title drops the "WIP on main: " in front and
    // leaves the commit's short id and subject.
    EXPECT_EQ(stash.rows().front().entry.message, u"WIP on main: "_s + shortId + u" First"_s);
    EXPECT_EQ(stash.rows().front().title(), shortId + u" First"_s);
    EXPECT_EQ(stash.stashButtonText(), shortId + u" First"_s);
    // A single stash shows no number. The count text begins with the second one, and the button
    // then takes the title of the newest.
    EXPECT_EQ(stash.stashCountText(), QString());

    folder.write(u"a.txt"_s, "two\n");
    folder.git({ u"stash"_s, u"push"_s, u"-m"_s, u"second try"_s });
    PickerRig::waitFor([&] { return stash.rows().size() == 2; }, "the second stash");
    EXPECT_EQ(stash.stashButtonText(), u"second try"_s);
    EXPECT_EQ(stash.stashCountText(), u"2"_s);
}

// A new stash is one row inserted on top, the older one kept in its row (its reference moves on, so its value
// changes in place); dropping the older one removes its row. No reset.
TEST(StashViewModelTest, ANewStashAndADropChangeTheListByRows)
{
    const TestRepository folder = pickerRepository();
    folder.write(u"a.txt"_s, "one\n");
    folder.git({ u"stash"_s, u"push"_s, u"-m"_s, u"first try"_s });
    PickerRig rig(folder);
    StashViewModel& stash = *rig.features().stash;
    PickerRig::waitFor([&] { return stash.rows().size() == 1; }, "the stash list");
    // Attached only once the first stash is listed, so the initial filling of the list is not
    // counted.
    const RowSignals seen(*stash.rowModel());

    folder.write(u"a.txt"_s, "two\n");
    folder.git({ u"stash"_s, u"push"_s, u"-m"_s, u"second try"_s });
    PickerRig::waitFor([&] { return stash.rows().size() == 2; }, "the second stash");
    ASSERT_EQ(seen.inserted.count(), 1);
    // The second argument of rowsInserted is the first new row, so zero means that the stash was
    // put on top.
    EXPECT_EQ(seen.inserted.front().at(1).toInt(), 0);
    EXPECT_EQ(stash.rowModel()->rowAt(1).value<StashRow>().title(), u"first try"_s);

    // The request only opens the confirmation for the older stash, now in row 1. The entry is
    // dropped when that is confirmed.
    stash.requestDropCommand()->execute(stash.rowModel()->rowAt(1));
    ASSERT_TRUE(stash.drop()->isOpen());
    finish(stash.drop()->confirmAsync());
    PickerRig::waitFor([&] { return stash.rows().size() == 1; }, "the drop");
    ASSERT_EQ(seen.removed.count(), 1);
    EXPECT_EQ(seen.removed.front().at(1).toInt(), 1);
    EXPECT_EQ(stash.rowModel()->rowAt(0).value<StashRow>().title(), u"second try"_s);
    // Still the one insertion from before, and no reset: the drop must not remove rows and add
    // them again, which would lose a view's selection.
    EXPECT_EQ(seen.inserted.count(), 1);
    EXPECT_EQ(seen.reset.count(), 0);
}

TEST(StashViewModelTest, TheDialogStashesWithItsMessageAndUntrackedFiles)
{
    const TestRepository folder = pickerRepository();
    folder.write(u"a.txt"_s, "changed\n");
    folder.write(u"new.txt"_s, "new\n");
    PickerRig rig(folder);
    StashViewModel& stash = *rig.features().stash;
    PickerRig::waitFor([&] { return stash.openStashCommand()->canExecute(); }, "a change to stash");
    EXPECT_EQ(stash.stashDefaultHint(), u"Left empty, Git names it \"WIP on main\"."_s);

    stash.openStashCommand()->execute();
    // The blanks around the message are there to be trimmed, as the entry Git lists below shows.
    stash.draft()->setMessage(u"  login form  "_s);
    stash.draft()->setIncludeUntracked(true);
    PickerRig::run(stash.createStashCommand());

    EXPECT_FALSE(stash.draft()->isOpen());
    EXPECT_EQ(stash.draft()->message(), QString());
    EXPECT_EQ(folder.git({ u"stash"_s, u"list"_s, u"--format=%gs"_s }).text(), u"On main: login form"_s);
    // Empty only because new.txt went into the stash too. A plain stash would leave it behind as
    // an untracked file.
    EXPECT_EQ(folder.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
    PickerRig::waitFor([&] { return stash.rows().size() == 1; }, "the new stash");
    EXPECT_EQ(stash.rows().front().title(), u"login form"_s);

    // Reopening starts afresh.
    folder.write(u"a.txt"_s, "again\n");
    PickerRig::waitFor([&] { return stash.openStashCommand()->canExecute(); }, "another change");
    // Set while the dialog is closed, so that opening it has something to reset.
    stash.draft()->setIncludeUntracked(true);
    stash.openStashCommand()->execute();
    EXPECT_FALSE(stash.draft()->includeUntracked());
}

TEST(StashViewModelTest, ApplyKeepsTheEntryAndShowsFileStatusAlsoWhenItConflicts)
{
    const TestRepository folder = pickerRepository();
    folder.write(u"a.txt"_s, "stashed\n");
    folder.git({ u"stash"_s, u"push"_s, u"-m"_s, u"first"_s });
    PickerRig rig(folder);
    StashViewModel& stash = *rig.features().stash;
    PickerRig::waitFor([&] { return stash.rows().size() == 1; }, "the stash list");
    // Moved away from file status first, so that finding it there afterwards is the work of the
    // apply command.
    rig.navigator().setSection(WorkspaceSection::History);

    // The commands take their row as a QVariant, the form in which the list model hands it out.
    const QVariant row = QVariant::fromValue(stash.rows().front());
    stash.setIsPickerOpen(true);
    ASSERT_TRUE(stash.applyCommand()->canExecute(row));
    PickerRig::run(stash.applyCommand(), row);

    EXPECT_FALSE(stash.isPickerOpen());
    EXPECT_EQ(folder.read(u"a.txt"_s), "stashed\n");
    EXPECT_EQ(folder.git({ u"stash"_s, u"list"_s }).text().count(u'\n'), 0);
    EXPECT_EQ(rig.navigator().section(), WorkspaceSection::FileStatus);

    // Applying it again over a committed change of the same line stops in a conflict, shown in File status too.
    folder.write(u"a.txt"_s, "committed\n");
    // The stash and this commit change the same line from the same starting text, one to "stashed"
    // and one to "committed", so the second apply has to conflict.
    folder.commitAll(u"Other"_s);
    // The commit was made outside the view model. Waiting for the snapshot's head keeps the
    // command from running on the previous state.
    PickerRig::waitFor([&] { return rig.repository().snapshot()->head == folder.head(); }, "the commit");
    rig.navigator().setSection(WorkspaceSection::History);
    PickerRig::run(stash.applyCommand(), QVariant::fromValue(stash.rows().front()));
    // The filter U lists unmerged files only, so a non-empty answer proves that the apply really
    // stopped in a conflict.
    EXPECT_NE(folder.git({ u"diff"_s, u"--name-only"_s, u"--diff-filter=U"_s }).text(), QString());
    EXPECT_EQ(rig.navigator().section(), WorkspaceSection::FileStatus);
    EXPECT_EQ(stash.rows().size(), 1);
}

TEST(StashViewModelTest, PreviewShowsTheStashInHistoryAndDroppingTheLastHidesTheButton)
{
    const TestRepository folder = pickerRepository();
    folder.write(u"a.txt"_s, "stashed\n");
    folder.git({ u"stash"_s, u"push"_s, u"-m"_s, u"only"_s });
    PickerRig rig(folder);
    StashViewModel& stash = *rig.features().stash;
    PickerRig::waitFor([&] { return stash.rows().size() == 1; }, "the stash list");
    // Copied by value, because the same row is needed for the preview and again for the drop.
    const StashRow row = stash.rows().front();

    PickerRig::run(stash.previewCommand(), QVariant::fromValue(row));
    EXPECT_EQ(rig.navigator().section(), WorkspaceSection::History);
    EXPECT_TRUE(stash.isStashPreview());
    EXPECT_EQ(stash.stashPreviewTitle(), u"Stash stash@{0} · only"_s);

    // The stash being previewed is the one dropped, so the preview has to end with it, as the last
    // check confirms.
    stash.requestDropCommand()->execute(QVariant::fromValue(row));
    ASSERT_TRUE(stash.drop()->isOpen());
    EXPECT_EQ(stash.drop()->text(), u"Remove stash@{0} · only"_s);
    finish(stash.drop()->confirmAsync());

    EXPECT_FALSE(stash.drop()->isOpen());
    EXPECT_EQ(folder.git({ u"stash"_s, u"list"_s }).text(), QString());
    // The drop has finished in Git at this point, but the list follows by its own refresh, so the
    // test waits before it reads the rows and the button.
    PickerRig::waitFor([&] { return !stash.hasStashes(); }, "the stash button to hide");
    EXPECT_TRUE(stash.rows().isEmpty());
    // With no entry left to take a title from, the button's text falls back to the general word.
    EXPECT_EQ(stash.stashButtonText(), u"Stashes"_s);
    EXPECT_FALSE(stash.isStashPreview());
}

} // namespace
} // namespace Orvo::Tests
