// The repository list page's view alone over its real view model: rows bound to the list model's roles, selection
// and opening by mouse and keyboard, the details pane's questions.

#include "Desktop/Views/Shell/CatalogPageRig.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// The one commit matters twice: the folder's name becomes the row's name, and a.txt's content is
// read back after a removal to show that the folder was left alone.
TestRepository committedRepository(const QString& name)
{
    TestRepository repository = TestRepository::inFolderNamed(name);
    repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    return repository;
}

// The catalog is declared before the rig because the rig's properties take the catalog's page
// object; destruction runs the other way, so the view goes before the model it is bound to. The
// constructor body runs once both exist, so showList() reaches a view that is already built.
class RepositoriesViewTest : public ::testing::Test {
protected:
    RepositoriesViewTest() { catalog.showList(); }

    // The row item showing the repository of that name, or null.
    QQuickItem* rowNamed(const QString& name)
    {
        // Settling first lets the view make or update its row items, so callers can look a row up
        // straight after an add or a re-read.
        rig.settle();
        for (QQuickItem* row : rig.items(u"LocalRepositoryRow"_s))
            if (row->property("name").toString() == name)
                return row;
        return nullptr;
    }

    CatalogPageRig catalog;
    ViewRig rig { u"RepositoriesView"_s, { { u"catalog"_s, catalog.pageObject() } }, QSize(1200, 900) };
};

TEST_F(RepositoriesViewTest, EachRowShowsItsRepositoryAndAClickSelectsIt)
{
    const TestRepository alpha = committedRepository(u"alpha"_s);
    const TestRepository beta = committedRepository(u"beta"_s);
    catalog.add(alpha.root());
    catalog.add(beta.root());
    QQuickItem* alphaItem = rowNamed(u"alpha"_s);
    QQuickItem* betaItem = rowNamed(u"beta"_s);
    // Both pointers are dereferenced below, so a missing row has to end the test here.
    ASSERT_TRUE(alphaItem && betaItem);
    EXPECT_TRUE(shownTexts(alphaItem).contains(u"alpha"_s));
    EXPECT_TRUE(shownTexts(alphaItem).contains(catalog.rowAt(alpha.root())->path()));
    EXPECT_TRUE(shownTexts(alphaItem).contains(u"Valid"_s));
    // The message speaks of beta because it was the last one added.
    EXPECT_EQ(rig.text(u"LocalDetailsMessage"_s), u"beta added. Choose Open to start working in it."_s);
    // Adding an entry also selects it, so beta is selected before any click and the click on alpha
    // has a selection to move.
    ASSERT_EQ(catalog.state().selectedLocal(), catalog.rowAt(beta.root()));
    EXPECT_TRUE(betaItem->property("selected").toBool());

    ASSERT_TRUE(click(alphaItem, u"alpha's row"_s));
    EXPECT_EQ(catalog.state().selectedLocal(), catalog.rowAt(alpha.root()));
    EXPECT_TRUE(alphaItem->property("selected").toBool());
    EXPECT_FALSE(betaItem->property("selected").toBool());
}

TEST_F(RepositoriesViewTest, ADoubleClickOpensTheRowsRepository)
{
    const TestRepository alpha = committedRepository(u"alpha"_s);
    catalog.add(alpha.root());
    ASSERT_TRUE(doubleClick(rowNamed(u"alpha"_s), u"alpha's row"_s));
    // Opening goes on after the double click returns, so the test waits for the repository before
    // it reads the snapshot.
    ASSERT_TRUE(runUntil([this] { return catalog.shell.repository().hasRepository(); }));
    // Canonical paths are compared because a temporary folder can be reached through a symbolic
    // link, which gives one folder two spellings.
    EXPECT_EQ(QFileInfo(catalog.shell.repository().snapshot()->root).canonicalFilePath(),
        QFileInfo(alpha.root()).canonicalFilePath());
    EXPECT_EQ(catalog.shell.navigator.section(), Domain::WorkspaceSection::FileStatus);
}

// By keyboard alone: Tab reaches the rows and selects the first, Up and Down move the selection, Enter opens it.
TEST_F(RepositoriesViewTest, TabReachesTheRowsUpAndDownMoveTheSelectionAndEnterOpensIt)
{
    const TestRepository alpha = committedRepository(u"alpha"_s);
    const TestRepository beta = committedRepository(u"beta"_s);
    catalog.add(alpha.root());
    catalog.add(beta.root());
    // Adding beta left it selected. Without clearing that, the checks on the way and the selection
    // made on arrival would prove nothing.
    catalog.state().setSelectedLocal(nullptr);
    rig.settle();
    QQuickItem* list = rig.item(u"LocalRepositoriesList"_s);
    ASSERT_NE(list, nullptr);

    // Past the sidebar's scopes, the search box and the filters and the fold button, Tab reaches the rows; none of
    // the stops on the way selects anything.
    for (int tab = 0; tab < 12 && !list->hasActiveFocus(); ++tab) {
        // The limit of 12 presses ends the loop when focus never reaches the list; the assertion
        // after the loop tells that case from an arrival.
        rig.press(Qt::Key_Tab);
        // Focus is asked again after the press, because the press that reaches the list is
        // expected to select a row and must not be held to the null check.
        if (!list->hasActiveFocus()) {
            EXPECT_EQ(catalog.state().selectedLocal(), nullptr);
        }
    }
    ASSERT_TRUE(list->hasActiveFocus());
    // Rows are compared by their place in the model, so the test does not depend on whether alpha
    // or beta is listed first.
    EXPECT_EQ(catalog.state().selectedLocal(), catalog.local().localRows()->rowAt(0));
    rig.press(Qt::Key_Down);
    EXPECT_EQ(catalog.state().selectedLocal(), catalog.local().localRows()->rowAt(1));
    rig.press(Qt::Key_Up);
    EXPECT_EQ(catalog.state().selectedLocal(), catalog.local().localRows()->rowAt(0));
    rig.press(Qt::Key_Down);
    // A click elsewhere in the list moves the keyboard's place along with the selection.
    ASSERT_TRUE(click(rowNamed(u"alpha"_s), u"alpha's row"_s));
    ASSERT_TRUE(click(rowNamed(u"beta"_s), u"beta's row"_s));
    // The selection and the list's currentIndex are separate values. If a click changed only the
    // selection, the arrow keys would go on from the old row.
    EXPECT_EQ(list->property("currentIndex").toInt(), catalog.local().localRows()->indexOf(catalog.rowAt(beta.root())));

    rig.press(Qt::Key_Return);
    ASSERT_TRUE(runUntil([this] { return catalog.shell.repository().hasRepository(); }));
    EXPECT_EQ(QFileInfo(catalog.shell.repository().snapshot()->root).canonicalFilePath(),
        QFileInfo(beta.root()).canonicalFilePath());
}

// A re-read that finds a folder gone changes that row's text in place, and a new entry adds a row: the rows
// already shown stay the same items.
TEST_F(RepositoriesViewTest, RowsChangeInPlaceAndStayWhenOthersAreAdded)
{
    // The repository is made inside a scratch folder, so the test can delete it midway while the
    // scratch folder itself remains for cleanup.
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(u"gone"_s);
    // Git creates the target folder itself, and -b fixes the first branch's name whatever the
    // machine's configuration says. There is no commit, and the row still reads Valid.
    TestRepository::runGit(scratch.path(), { u"init"_s, u"-q"_s, u"-b"_s, u"main"_s, folder });
    catalog.add(folder);
    // A QPointer turns null when its item is destroyed, so checking it again after the re-read
    // shows that the row was kept and not rebuilt.
    const QPointer<QQuickItem> goneItem = rowNamed(u"gone"_s);
    ASSERT_TRUE(goneItem);
    // The path is copied while the folder still exists, so the later check compares against the
    // text shown before the deletion.
    const QString path = catalog.rowAt(folder)->path();
    EXPECT_TRUE(shownTexts(goneItem).contains(path));
    EXPECT_TRUE(shownTexts(goneItem).contains(u"Valid"_s));

    ASSERT_TRUE(QDir(folder).removeRecursively());
    finish(catalog.page().refreshCatalogCommand()->executeAsync());
    rig.settle();
    ASSERT_TRUE(goneItem);
    // The lookup by name must lead to the very same item, which rules out a second row having
    // taken over the name.
    EXPECT_EQ(rowNamed(u"gone"_s), goneItem.data());
    EXPECT_TRUE(shownTexts(goneItem).contains(path));
    EXPECT_TRUE(shownTexts(goneItem).contains(u"Missing"_s));

    const TestRepository beta = committedRepository(u"beta"_s);
    catalog.add(beta.root());
    ASSERT_NE(rowNamed(u"beta"_s), nullptr);
    EXPECT_EQ(rowNamed(u"gone"_s), goneItem.data());
    // Two entries give exactly two row items: none was doubled and none was left behind.
    EXPECT_EQ(rig.items(u"LocalRepositoryRow"_s).size(), 2);
}

TEST_F(RepositoriesViewTest, TheRemovalQuestionIsAnsweredByItsButtons)
{
    const TestRepository alpha = committedRepository(u"alpha"_s);
    catalog.add(alpha.root());
    EXPECT_FALSE(rig.item(u"RemovalCard"_s)->isVisible());
    // A click on a hidden button reports failure, so the removal cannot be confirmed before the
    // question is asked.
    EXPECT_FALSE(rig.click(u"ConfirmRemoveButton"_s));

    // Cancel keeps the entry.
    catalog.local().requestRemoveRepositoryCommand()->execute();
    rig.settle();
    // The command was given no row; the question is about alpha, the entry that the add left
    // selected.
    ASSERT_TRUE(rig.item(u"RemovalCard"_s)->isVisible());
    EXPECT_TRUE(shownTexts(rig.item(u"RemovalCard"_s))
                    .contains(u"Remove alpha from Orvo's list? The folder and its files stay on disk."_s));
    ASSERT_TRUE(rig.click(u"KeepRepositoryButton"_s));
    rig.settle();
    EXPECT_FALSE(rig.item(u"RemovalCard"_s)->isVisible());
    EXPECT_NE(rowNamed(u"alpha"_s), nullptr);

    // Confirm takes it off the list; the folder stays.
    catalog.local().requestRemoveRepositoryCommand()->execute();
    rig.settle();
    ASSERT_TRUE(rig.click(u"ConfirmRemoveButton"_s));
    // The model is awaited first and the view settled afterwards, since the row item can go only
    // once its model row has gone.
    ASSERT_TRUE(runUntil([this] { return catalog.local().localRows()->count() == 0; }));
    rig.settle();
    EXPECT_EQ(rowNamed(u"alpha"_s), nullptr);
    EXPECT_FALSE(rig.item(u"RemovalCard"_s)->isVisible());
    EXPECT_EQ(
        rig.text(u"CatalogMessage"_s), u"alpha was removed from the list. Its folder and files were not changed."_s);
    // Reading the file back from disk checks the promise made in the message, not just its
    // wording.
    EXPECT_EQ(alpha.read(u"a.txt"_s), "a\n");
}

TEST_F(RepositoriesViewTest, AFolderThatIsNotARepositoryIsInitialisedFromTheQuestion)
{
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(u"plain"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    catalog.add(folder);
    rig.settle();
    // The card is hidden and not destroyed when it is answered, so this pointer is used again
    // after the click.
    QQuickItem* question = rig.item(u"InitializationCard"_s);
    ASSERT_TRUE(question->isVisible());
    EXPECT_TRUE(
        shownTexts(question).contains(folder + u" is not a Git repository yet. Initialize a new repository there?"_s));
    ASSERT_TRUE(rig.click(u"InitializeRepositoryButton"_s));
    ASSERT_TRUE(runUntil([this] { return catalog.local().localRows()->count() == 1; }));
    rig.settle();
    EXPECT_FALSE(question->isVisible());
    EXPECT_NE(rowNamed(u"plain"_s), nullptr);
    // The row alone would not prove that Git ran; the .git folder on disk does.
    EXPECT_TRUE(QFileInfo(folder + u"/.git"_s).isDir());
}

} // namespace
} // namespace Orvo::Tests
