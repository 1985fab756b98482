// The repository list page's tool bar alone over its real view model, driven by mouse and keyboard.

#include "Desktop/Views/Shell/CatalogPageRig.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

class RepositoriesToolBarTest : public ::testing::Test {
protected:
    RepositoriesToolBarTest()
    {
        repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        catalog.showList();
        rig.settle();
    }

    TestRepository repository = TestRepository::inFolderNamed(u"alpha"_s);
    CatalogPageRig catalog;
    ViewRig rig { u"RepositoriesToolBar"_s, { { u"catalog"_s, catalog.pageObject() } } };
};

// New asks the window for a folder and lists and selects what it answers; Open opens the selection; Back, shown
// only while a repository is open, returns to it.
TEST_F(RepositoriesToolBarTest, NewAddsThePickedFolderOpenOpensItAndBackReturnsToIt)
{
    EXPECT_FALSE(rig.click(u"PickerOpenButton"_s));
    EXPECT_FALSE(rig.item(u"BackButton"_s)->isVisible());
    catalog.host.folder = repository.root();
    ASSERT_TRUE(rig.click(u"NewRepositoryButton"_s));
    ASSERT_TRUE(runUntil([this] { return catalog.state().selectedLocal() != nullptr; }));
    EXPECT_EQ(catalog.state().selectedLocal(), catalog.rowAt(repository.root()));
    EXPECT_EQ(catalog.host.calls, QStringList { u"pick folder"_s });

    ASSERT_TRUE(runUntil([this] { return rig.item(u"PickerOpenButton"_s)->isEnabled(); }));
    ASSERT_TRUE(rig.click(u"PickerOpenButton"_s));
    ASSERT_TRUE(runUntil([this] { return catalog.shell.repository().hasRepository(); }));
    ASSERT_TRUE(runUntil([this] { return !catalog.shell.repository().isBusy(); }));
    EXPECT_EQ(catalog.shell.navigator.section(), Domain::WorkspaceSection::FileStatus);

    catalog.showList();
    rig.settle();
    ASSERT_TRUE(rig.click(u"BackButton"_s));
    EXPECT_EQ(catalog.shell.navigator.section(), Domain::WorkspaceSection::FileStatus);
}

// Delete is off without a selection; with one it asks before the entry goes.
TEST_F(RepositoriesToolBarTest, DeleteAsksAboutTheSelectedRepository)
{
    catalog.add(repository.root());
    catalog.state().setSelectedLocal(nullptr);
    rig.settle();
    EXPECT_FALSE(rig.click(u"DeleteRepositoryButton"_s));
    EXPECT_FALSE(catalog.local().removal()->isOpen());

    catalog.state().setSelectedLocal(catalog.rowAt(repository.root()));
    ASSERT_TRUE(rig.click(u"DeleteRepositoryButton"_s));
    ASSERT_TRUE(catalog.local().removal()->isOpen());
    EXPECT_EQ(
        catalog.local().removal()->text(), u"Remove alpha from Orvo's list? The folder and its files stay on disk."_s);
}

// The keyboard reaches the tool bar: Tab takes the first button that can act, Space presses it.
TEST_F(RepositoriesToolBarTest, TabAndSpacePressTheFirstButtonThatCanAct)
{
    catalog.host.folder = repository.root();
    ASSERT_FALSE(rig.item(u"PickerOpenButton"_s)->isEnabled());
    rig.press(Qt::Key_Tab);
    ASSERT_TRUE(rig.item(u"NewRepositoryButton"_s)->hasActiveFocus());
    rig.press(Qt::Key_Space);
    ASSERT_TRUE(runUntil([this] { return catalog.state().selectedLocal() != nullptr; }));
    EXPECT_EQ(catalog.host.calls, QStringList { u"pick folder"_s });
}

TEST_F(RepositoriesToolBarTest, RefreshReadsTheCatalogAgain)
{
    QSignalSpy busy(&catalog.shell.workbench.catalog(), &Application::CatalogModel::isBusyChanged);
    ASSERT_TRUE(rig.click(u"RefreshCatalogButton"_s));
    catalog.settle();
    EXPECT_GE(busy.count(), 2);
}

// A tool button explains itself while the pointer rests on it; pressing it puts the tip away, so the tip of New
// never stands over the folder picker New opened, and it comes back only when the pointer returns.
TEST_F(RepositoriesToolBarTest, TheToolTipOfNewIsGoneWhileThePickerItOpenedIsShown)
{
    QQuickItem* button = rig.item(u"NewRepositoryButton"_s);
    QTest::mouseMove(&rig.window(), centreOf(*button));
    // Made when the pointer first rests on the button.
    auto* tip = rig.view().findChild<QObject*>(u"NewRepositoryButtonToolTip"_s);
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(runUntil([tip] { return tip->property("opened").toBool(); }));
    auto* text = tip->property("contentItem").value<QQuickItem*>();
    EXPECT_EQ(text->property("text").toString(),
        u"Add a local folder; an empty folder can be initialized as a new repository"_s);

    catalog.host.folderGate = std::make_shared<Application::AsyncCompletion>();
    catalog.host.folder = repository.root();
    ASSERT_TRUE(rig.click(u"NewRepositoryButton"_s));
    ASSERT_EQ(catalog.host.calls, QStringList { u"pick folder"_s });
    rig.settle();
    EXPECT_FALSE(tip->property("visible").toBool()) << "the picker is open";
    catalog.host.folderGate->complete();
    ASSERT_TRUE(runUntil([this] { return catalog.state().selectedLocal() != nullptr; }));
    rig.settle();
    EXPECT_FALSE(tip->property("visible").toBool()) << "the pointer has not left";

    QTest::mouseMove(&rig.window(), QPoint(rig.window().width() - 2, rig.window().height() - 2));
    rig.settle();
    QTest::mouseMove(&rig.window(), centreOf(*button));
    EXPECT_TRUE(runUntil([tip] { return tip->property("opened").toBool(); }));
}

} // namespace
} // namespace Orvo::Tests
