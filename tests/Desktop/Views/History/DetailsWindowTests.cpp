// The commit details panel, the blame view and the restore question in the whole window over real repositories,
// driven by real keys and clicks: the chosen commit's texts and files, a file's diff once it is chosen, the row menu's
// actions, the blame overlay (Escape closes it, Show commit selects the line's commit in History, source lines in
// their syntax colours) and the restore question with its Restore button.

#include "Desktop/Views/History/CodeTextBlock.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/History/BlameViewModel.h"
#include "ViewModels/History/CommitDetailsViewModel.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Status/FileActionsViewModel.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvo::Tests {
namespace DetailsWindowSuite {
namespace {

using namespace Qt::StringLiterals;
using Domain::WorkspaceSection;

// Runs the whole application window on one repository. The accessors reach the live view models
// through the rig, and the item helpers find QML items by object name, so a test can act on the
// window and then check both sides. The set-up throws instead of asserting, because gtest's ASSERT
// macros return from the function and cannot be used in a constructor.
class DetailsWindow {
public:
    explicit DetailsWindow(const TestRepository& folder)
    {
        // The folder is remembered before the window is shown. No call here opens it explicitly,
        // so the wait below depends on this order.
        rig.remember(folder.root());
        rig.composition->show();
        // History and blame are waited for as well as the repository, because the accessors below
        // dereference both pointers without a check.
        if (!runUntil([this] {
                return rig.shell().repository()->hasRepository() && rig.shell().history() && rig.shell().blame();
            }))
            throw std::runtime_error("the repository did not open");
    }

    ViewModels::HistoryViewModel& history() const { return *rig.shell().history(); }
    ViewModels::CommitDetailsViewModel& details() const { return *history().details(); }
    ViewModels::BlameViewModel& blame() const { return *rig.shell().blame(); }
    QQuickWindow& window() const { return rig.window().window(); }
    QQuickItem* item(const QString& name) const { return rig.item(name); }
    // The item must exist, as it is dereferenced unchecked. A property the item lacks reads as an
    // empty string, so an empty result does not prove that the item has a text.
    QString text(const QString& name) const { return item(name)->property("text").toString(); }
    // False for an item that does not exist as well as for a hidden one. Visibility in Qt Quick
    // includes the parents', so an item inside a hidden overlay counts as not shown.
    bool shows(const QString& name) const { return item(name) && item(name)->isVisible(); }
    // The visible item of that name, or null (menus of both status lists name their items alike).
    QQuickItem* shown(const QString& name) const
    {
        for (QQuickItem* found : findItems(window().contentItem(), name))
            if (found->isVisible())
                return found;
        for (QQuickItem* found : findItems(window().contentItem()->parentItem(), name))
            if (found->isVisible())
                return found;
        return nullptr;
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const { pressKey(window(), key, modifiers); }
    // The visible rows of the named kind inside the named list.
    QList<QQuickItem*> rows(const QString& list, const QString& kind) const
    {
        QList<QQuickItem*> shown;
        // A list view creates delegates just for the rows in or near its viewport, so the count
        // matches the model's for lists short enough to fit. Rows without height are left out, as
        // they cannot be clicked.
        for (QQuickItem* row : findItems(item(list), kind))
            if (row->isVisible() && row->height() > 0)
                shown.append(row);
        // The item tree does not promise the order on screen, so the rows are sorted by their
        // scene position: index 0 is the topmost row, which the callers' positions rely on.
        std::sort(shown.begin(), shown.end(), [](QQuickItem* left, QQuickItem* right) {
            return left->mapToScene({ 0, 0 }).y() < right->mapToScene({ 0, 0 }).y();
        });
        return shown;
    }
    // Shows History with Ctrl+2 and chooses the commit at the position with a click, then waits for its details.
    void chooseCommit(int position)
    {
        // Position 0 is the newest commit. The position must lie among the rows on screen, since
        // the list is indexed without a range check.
        press(Qt::Key_2, Qt::ControlModifier);
        // The section, the end of loading and the presence of rows are awaited together: the
        // section alone could already be History while the list is still empty.
        if (!runUntil([this] {
                return rig.shell().navigator()->section() == WorkspaceSection::History && !history().isHistoryBusy()
                    && !rows(u"HistoryList"_s, u"HistoryRow"_s).isEmpty();
            }))
            throw std::runtime_error("History did not show its rows");
        settleWindow(window());
        // The rows are collected after the window has settled, so that the click lands where the
        // row finally lies.
        const QList<QQuickItem*> shown = rows(u"HistoryList"_s, u"HistoryRow"_s);
        EXPECT_TRUE(click(shown.at(position), u"HistoryRow"_s));
        // Being idle does not prove that there is something to show, so the details themselves
        // must be present too.
        if (!runUntil([this] { return !details().isBusy() && details().panel()->details().has_value(); }))
            throw std::runtime_error("the commit's details did not land");
        settleWindow(window());
    }

    ShellWindowRig rig;
};

// main: a.txt; then one commit changing a.txt and adding b.txt and docs/c.md.
TestRepository threeFiles()
{
    // The three writes go into a single commit, so choosing the head lists a.txt, b.txt and
    // docs/c.md in that order, and the tests pick files by these positions.
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "one\n", u"Root"_s);
    folder.write(u"a.txt"_s, "two\n");
    folder.write(u"b.txt"_s, "b\n");
    folder.write(u"docs/c.md"_s, "c\n");
    folder.commitAll(u"Three files"_s);
    return folder;
}

TEST(DetailsWindowTest, AChosenCommitShowsItsTextsAndFilesAndAChosenFileItsDiff)
{
    const TestRepository folder = threeFiles();
    DetailsWindow window(folder);
    // Holds either when the panel shows its empty state or when the details are not on show at
    // all, since no section has been chosen yet.
    EXPECT_TRUE(window.shows(u"CommitDetailsEmpty"_s) || !window.shows(u"Details"_s));

    window.chooseCommit(0);

    EXPECT_FALSE(window.shows(u"CommitDetailsEmpty"_s));
    EXPECT_EQ(window.text(u"CommitHeading"_s), folder.head());
    EXPECT_EQ(window.text(u"CommitFileNotice"_s), u"3 changed files"_s);
    // The expected parent id comes from git itself: HEAD~1 is the "Root" commit.
    EXPECT_EQ(window.text(u"CommitComparison"_s),
        u"Compared with parent "_s + folder.git({ u"rev-parse"_s, u"HEAD~1"_s }).text());
    // The header's lines show themselves whole in their tool tips.
    for (const QString& line : { u"CommitIdentity"_s, u"CommitComparison"_s }) {
        SCOPED_TRACE(line.toStdString());
        QQuickItem* const shown = window.item(line);
        ASSERT_NE(shown, nullptr);
        // The tool tip is recognised among the line's child objects by its "shown" property;
        // reading a property an object does not have gives an invalid QVariant.
        QObject* tip = nullptr;
        for (QObject* child : shown->children())
            if (child->property("shown").isValid())
                tip = child;
        ASSERT_NE(tip, nullptr);
        // A real mouse move is needed for the hover. The tip may appear after a delay, hence the
        // wait.
        QTest::mouseMove(&window.window(), shown->mapToScene(QPointF(4, shown->height() / 2)).toPoint());
        EXPECT_TRUE(runUntil([&] { return tip->property("visible").toBool(); }));
        EXPECT_EQ(tip->property("text").toString(), window.text(line));
        // Moving to the window's corner ends the hover, so the next line's tip is tested from a
        // fresh start.
        QTest::mouseMove(&window.window(), QPoint(1, 1));
    }
    EXPECT_EQ(window.text(u"DiffNoticeMessage"_s).isEmpty(), false);
    EXPECT_TRUE(window.shows(u"CommitDiffNotice"_s));
    EXPECT_EQ(window.item(u"CommitDiffNotice"_s)->property("message").toString(),
        u"Select a changed file to see its diff."_s);
    EXPECT_FALSE(window.shows(u"CommitDiffView"_s));
    const QList<QQuickItem*> files = window.rows(u"CommitFilesList"_s, u"CommitFileRow"_s);
    ASSERT_EQ(files.size(), 3);

    ASSERT_TRUE(click(files.at(1), u"CommitFileRow"_s));

    // A selected file does not mean that its diff has been loaded, so both are awaited before the
    // view is checked.
    ASSERT_TRUE(
        runUntil([&] { return window.details().panel()->hasSelection() && !window.details().diff()->isBusy(); }));
    settleWindow(window.window());
    EXPECT_TRUE(window.shows(u"CommitDiffView"_s));
    EXPECT_FALSE(window.shows(u"CommitDiffNotice"_s));
    EXPECT_EQ(window.details().panel()->selectedFile()->pathText(), u"b.txt"_s);

    // The arrows move the chosen file.
    window.press(Qt::Key_Down);
    // Down goes from index 1, b.txt, to index 2. The selection is expected to have moved by the
    // time the key press returns, so nothing is awaited.
    EXPECT_EQ(window.details().panel()->selectedFile()->pathText(), u"docs/c.md"_s);
}

TEST(DetailsWindowTest, TheRowMenuBlamesTheFileAndEscapeClosesTheBlame)
{
    const TestRepository folder = threeFiles();
    DetailsWindow window(folder);
    window.chooseCommit(0);
    const QList<QQuickItem*> files = window.rows(u"CommitFilesList"_s, u"CommitFileRow"_s);
    ASSERT_EQ(files.size(), 3);
    // The click chooses the file and gives the list the keys; the Menu key then opens the menu for
    // that file.
    ASSERT_TRUE(click(files.at(0), u"CommitFileRow"_s));
    window.press(Qt::Key_Menu);
    ASSERT_TRUE(runUntil([&] { return window.shows(u"BlameCommitFileItem"_s); }));
    // The menu has to be at rest before one of its items is clicked, as the click aims at the
    // item's position.
    settleWindow(window.window());
    EXPECT_TRUE(window.item(u"SaveVersionItem"_s)->isEnabled());

    ASSERT_TRUE(click(window.item(u"BlameCommitFileItem"_s), u"BlameCommitFileItem"_s));

    ASSERT_TRUE(runUntil([&] { return window.blame().isOpen() && !window.blame().isBusy(); }));
    settleWindow(window.window());
    EXPECT_TRUE(window.shows(u"BlameOverlay"_s));
    EXPECT_EQ(window.text(u"BlamePath"_s), u"a.txt"_s);
    EXPECT_EQ(window.text(u"BlameVersion"_s), u"at "_s + folder.head().left(7));
    // No line is chosen yet, so there is no commit for the bar to describe.
    EXPECT_FALSE(window.shows(u"BlameCommitBar"_s));
    // Keys go to the item with active focus. Pressing Escape before the blame's lines have it
    // would send the key elsewhere.
    ASSERT_TRUE(runUntil([&] { return window.item(u"BlameLines"_s)->hasActiveFocus(); }));

    window.press(Qt::Key_Escape);

    // The view model is closed as soon as the key press returns, while the overlay is checked
    // after the window has settled.
    EXPECT_FALSE(window.blame().isOpen());
    settleWindow(window.window());
    EXPECT_FALSE(window.shows(u"BlameOverlay"_s));
}

// A blamed line of source is drawn in its syntax colours: the line's tokens reach the drawing item from the row.
TEST(DetailsWindowTest, TheBlamesLinesOfSourceAreDrawnInTheirSyntaxColours)
{
    TestRepository folder;
    folder.commitFile(u"main.cpp"_s, "int main() { return 0; }\n", u"First"_s);
    DetailsWindow window(folder);
    // The blame is opened through its view model, which keeps this test independent of the history
    // list and the row menu.
    ShellWindowRig::settle(window.blame().openAsync(u"main.cpp"_s, folder.head()));
    ASSERT_TRUE(runUntil([&] { return !window.blame().isBusy() && window.blame().rows().size() == 1; }));
    settleWindow(window.window());
    const QList<QQuickItem*> lines = window.rows(u"BlameLines"_s, u"BlameLine"_s);
    ASSERT_EQ(lines.size(), 1);
    // The search is limited to the one row. The cast gives null for an item of another type, which
    // the next check catches.
    const auto* code = qobject_cast<Desktop::CodeTextBlock*>(findItem(lines.at(0), u"BlameCode"_s));
    ASSERT_NE(code, nullptr);
    // Tokens show that the row handed its syntax over; a run with a colour shows that the drawing
    // item made use of it.
    EXPECT_FALSE(code->tokens().isEmpty());
    EXPECT_TRUE(std::any_of(code->runs().begin(), code->runs().end(),
        [](const Desktop::CodeTextBlock::Run& run) { return run.colour.has_value(); }));
}

TEST(DetailsWindowTest, ShowCommitInTheBlameSelectsTheLinesCommitInTheHistory)
{
    TestRepository folder;
    // Lines one and two come from this commit and line three from the next, so clicking the top
    // line must lead to an older commit than the blamed head.
    const QString first = folder.commitFile(u"notes.txt"_s, "one\ntwo\n", u"First"_s);
    folder.commitFile(u"notes.txt"_s, "one\ntwo\nthree\n", u"Second"_s);
    DetailsWindow window(folder);
    ShellWindowRig::settle(window.blame().openAsync(u"notes.txt"_s, folder.head()));
    ASSERT_TRUE(runUntil([&] { return !window.blame().isBusy() && window.blame().rows().size() == 3; }));
    settleWindow(window.window());
    const QList<QQuickItem*> lines = window.rows(u"BlameLines"_s, u"BlameLine"_s);
    ASSERT_EQ(lines.size(), 3);

    ASSERT_TRUE(click(lines.at(0), u"BlameLine"_s));
    settleWindow(window.window());
    EXPECT_TRUE(window.shows(u"BlameCommitBar"_s));
    EXPECT_EQ(window.text(u"BlameSummary"_s), first.left(7) + u" · First"_s);
    // The line comes from the repository's first commit, so there is no earlier version to blame.
    EXPECT_FALSE(window.item(u"BlameBeforeButton"_s)->isEnabled());

    ASSERT_TRUE(click(window.item(u"ShowBlameCommitButton"_s), u"ShowBlameCommitButton"_s));

    ASSERT_TRUE(runUntil([&] {
        return window.history().selectedCommit().has_value() && window.history().selectedCommit()->id == first;
    }));
    EXPECT_FALSE(window.blame().isOpen());
    EXPECT_EQ(window.rig.shell().navigator()->section(), WorkspaceSection::Search);
}

struct RestoreQuestionCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold just letters
    // and digits, as gtest requires.
    const char* name;
    // notes.txt is no longer tracked but ignored since, so git lists nothing of the user's work in it.
    bool ignored;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the struct;
// without it a failing case is printed as raw bytes.
void PrintTo(const RestoreQuestionCase& value, std::ostream* out)
{
    *out << value.name;
}

class RestoreQuestion : public testing::TestWithParam<RestoreQuestionCase> { };

TEST_P(RestoreQuestion, RestoringOverUncommittedChangesAsksAndTheRestoreButtonWrites)
{
    TestRepository folder;
    const QString first = folder.commitFile(u"notes.txt"_s, "first\n", u"First"_s);
    if (GetParam().ignored) {
        // With --cached the file leaves the index but stays on disk; the .gitignore committed next
        // then hides it from git's status.
        folder.git({ u"rm"_s, u"-q"_s, u"--cached"_s, u"notes.txt"_s });
        folder.commitFile(u".gitignore"_s, "notes.txt\n", u"Keep the notes private"_s);
    } else {
        folder.commitFile(u"notes.txt"_s, "second\n", u"Second"_s);
    }
    // This text differs from each committed version, so the later reads can tell the user's work
    // from a restored file.
    folder.write(u"notes.txt"_s, "my own work\n");
    DetailsWindow window(folder);
    ASSERT_TRUE(runUntil([&] { return window.rig.shell().repository()->canWrite(); }));
    // Both set-ups make two commits, so position 1 is "First" in either case, and that commit
    // holds notes.txt alone.
    window.chooseCommit(1);
    const QList<QQuickItem*> files = window.rows(u"CommitFilesList"_s, u"CommitFileRow"_s);
    ASSERT_EQ(files.size(), 1);
    ASSERT_TRUE(click(files.at(0), u"CommitFileRow"_s));
    // Shift+F10 is the other usual key for a context menu, beside the Menu key used in the other
    // tests.
    window.press(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(runUntil([&] { return window.shows(u"RestoreVersionItem"_s); }));
    settleWindow(window.window());

    ASSERT_TRUE(click(window.item(u"RestoreVersionItem"_s), u"RestoreVersionItem"_s));

    ASSERT_TRUE(runUntil([&] { return window.shows(u"RestoreFileOverlay"_s); }));
    settleWindow(window.window());
    EXPECT_EQ(window.item(u"RestoreFileOverlay"_s)->property("subtitle").toString(),
        u"notes.txt has changes that are not committed. Restoring it from "_s + first.left(7) + u" replaces them."_s);
    // Asking must not write: the user's text is still there while the question is open.
    EXPECT_EQ(folder.read(u"notes.txt"_s), "my own work\n");
    // The focus starts on Cancel, so a hasty key press on the focused button does not replace the
    // work.
    ASSERT_TRUE(runUntil([&] { return window.item(u"CancelRestoreFileButton"_s)->hasActiveFocus(); }));

    ASSERT_TRUE(click(window.item(u"ConfirmRestoreFileButton"_s), u"ConfirmRestoreFileButton"_s));

    ASSERT_TRUE(runUntil([&] { return !window.shows(u"RestoreFileOverlay"_s); }));
    // The expected content is read from git's own copy in the first commit, here "first\n", rather
    // than repeated.
    EXPECT_EQ(folder.read(u"notes.txt"_s), folder.git({ u"show"_s, first + u":notes.txt"_s }).standardOutput);
    // The user agreed: no copy of the replaced work is left beside the file.
    EXPECT_FALSE(folder.readIfThere(u"notes.txt.orvo-mine"_s).has_value());
}

INSTANTIATE_TEST_SUITE_P(WorkingFiles, RestoreQuestion,
    testing::Values(RestoreQuestionCase { "TrackedAndEdited", false }, RestoreQuestionCase { "Ignored", true }),
    [](const testing::TestParamInfo<RestoreQuestionCase>& info) { return std::string(info.param.name); });

// The menu of an unstaged row: Blame opens the working-tree blame with its uncommitted lines, File history the file's
// history in History.
TEST(DetailsWindowTest, TheStatusRowMenuBlamesTheWorkingFileAndOpensItsHistory)
{
    TestRepository folder;
    folder.commitFile(u"notes.txt"_s, "one\n", u"Start"_s);
    // This commit does not touch notes.txt, so the file's history must be shorter than the
    // branch's: one commit of two.
    folder.commitFile(u"other.txt"_s, "o\n", u"Other"_s);
    folder.write(u"notes.txt"_s, "one\ntwo\n");
    DetailsWindow window(folder);
    // Returns an AssertionResult, so that the caller's ASSERT_TRUE stops the test and reports
    // which step failed. It is called once for each menu item tried and looks the row up afresh
    // each time.
    const auto openRowMenu = [&] {
        if (!runUntil([&] { return !window.rows(u"UnstagedList"_s, u"StatusRow"_s).isEmpty(); }))
            return testing::AssertionFailure() << "no unstaged row";
        settleWindow(window.window());
        const testing::AssertionResult clicked
            = click(window.rows(u"UnstagedList"_s, u"StatusRow"_s).at(0), u"StatusRow"_s);
        if (!clicked)
            return clicked;
        window.press(Qt::Key_Menu);
        if (!runUntil([&] { return window.shown(u"BlameItem"_s) != nullptr; }))
            return testing::AssertionFailure() << "the row menu did not open";
        settleWindow(window.window());
        return testing::AssertionSuccess();
    };
    ASSERT_TRUE(openRowMenu());

    ASSERT_TRUE(click(window.shown(u"BlameItem"_s), u"BlameItem"_s));

    ASSERT_TRUE(runUntil([&] { return window.blame().isOpen() && !window.blame().isBusy(); }));
    settleWindow(window.window());
    EXPECT_EQ(window.text(u"BlameVersion"_s), u"in the working tree"_s);
    const QList<QQuickItem*> lines = window.rows(u"BlameLines"_s, u"BlameLine"_s);
    ASSERT_EQ(lines.size(), 2);
    // Line one is committed and line two exists just in the working tree. The label is looked up
    // inside its own row, because the rows name their items alike.
    EXPECT_EQ(findItem(lines.at(1), u"BlameLabel"_s)->property("text").toString(), u"Not committed yet"_s);
    ASSERT_TRUE(click(lines.at(1), u"BlameLine"_s));
    settleWindow(window.window());
    EXPECT_EQ(window.text(u"BlameSummary"_s), u"Not committed yet"_s);
    // An uncommitted line has no commit to show and none to look before, so both buttons are
    // disabled.
    EXPECT_FALSE(window.item(u"ShowBlameCommitButton"_s)->isEnabled());
    EXPECT_FALSE(window.item(u"BlameBeforeButton"_s)->isEnabled());
    ASSERT_TRUE(click(window.item(u"CloseBlameButton"_s), u"CloseBlameButton"_s));
    EXPECT_FALSE(window.blame().isOpen());

    ASSERT_TRUE(openRowMenu());
    ASSERT_TRUE(click(window.shown(u"FileHistoryItem"_s), u"FileHistoryItem"_s));

    // The section, the file filter and the end of loading are awaited together, so the commits
    // checked below are not those of the unfiltered history.
    ASSERT_TRUE(runUntil([&] {
        return window.rig.shell().navigator()->section() == WorkspaceSection::History
            && window.history().filePath() == u"notes.txt"_s && !window.history().isHistoryBusy();
    }));
    // The commits that touch one file need not be each other's parents, so a file's history is
    // listed without the graph.
    EXPECT_FALSE(window.history().showsGraph());
    ASSERT_EQ(window.history().commits()->commits().size(), 1);
    EXPECT_EQ(window.history().commits()->commits().at(0).subject, u"Start"_s);
}

} // namespace
} // namespace DetailsWindowSuite
} // namespace Orvo::Tests
