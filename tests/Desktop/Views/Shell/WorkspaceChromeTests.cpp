// The title bar, the workspace's tool bar, the actions bar and the sidebar, each alone over a head-less shell's view
// model on real repositories, driven by real clicks: what each shows and when, the tool tips and accessible names
// the buttons carry, and the commands they run.

#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QFileInfo>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>

namespace Orvo::Tests {
namespace {

using Domain::WorkspaceSection;
using namespace Qt::StringLiterals;

// The map holds a bare pointer and owns nothing, so the shell must outlive the view. Each test
// here declares its shell before its rig, which destroys the rig first.
QVariantMap shellOf(const HeadlessShell& shell)
{
    return { { u"shell"_s, QVariant::fromValue<QObject*>(shell.shell.get()) } };
}

// The folder's name is what the title bar and the way back to a superproject show, so tests choose
// it to suit the text they expect.
TestRepository committedIn(const QString& name)
{
    TestRepository repository = TestRepository::inFolderNamed(name);
    repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    return repository;
}

// The accessible name an item carries (its attached Accessible.name), or the empty text.
QString accessibleName(const QQuickItem* item)
{
    if (!item)
        return QString();
    // Qt keeps the attached object as a direct child of its item, and its class is private, so it
    // is recognised by class name. An item without the attachment falls through to the empty text.
    for (const QObject* child : item->children())
        if (QLatin1StringView(child->metaObject()->className()) == QLatin1StringView("QQuickAccessibleAttached"))
            return child->property("name").toString();
    return QString();
}

// A button and the labels it carries.
struct Labels {
    // The name finds the item. The other two are its expected labels, which differ: the tool tip
    // "Open (Ctrl+O)" carries the shortcut, while the accessible name is just "Open".
    QString name;
    QString tip;
    QString accessible;
};

TEST(AppTitleBarTest, ShowsTheAppAndTheRepositoryNameAsPlainText)
{
    // The folder is named like an unclosed tag. Read as rich text, the tag would vanish and leave
    // only "bold".
    const TestRepository repository = committedIn(u"<b>bold"_s);
    HeadlessShell shell;
    ViewRig rig(u"AppTitleBar"_s, shellOf(shell), QSize(900, 30));
    EXPECT_EQ(rig.text(u"TitleAppName"_s), u"Orvo - Git Client"_s);
    EXPECT_EQ(rig.text(u"TitleRepositoryName"_s), u"No repository open"_s);
    shell.open(repository.root());
    rig.settle();
    EXPECT_EQ(rig.text(u"TitleRepositoryName"_s), u"<b>bold"_s);
    // Zero is Text.PlainText, so the title does not guess its format from the name's content.
    EXPECT_EQ(rig.item(u"TitleRepositoryName"_s)->property("textFormat").toInt(), 0);
    EXPECT_TRUE(rig.item(u"TitleIcon"_s)->isVisible());
}

TEST(WorkspaceToolBarTest, OpenRefreshAndCloseRunTheShellsCommandsWithTheirLabels)
{
    const TestRepository repository = committedIn(u"alpha"_s);
    HeadlessShell shell;
    ViewRig rig(u"WorkspaceToolBar"_s, shellOf(shell));
    const Labels labels[] = {
        { u"OpenButton"_s, u"Open (Ctrl+O)"_s, u"Open"_s },
        { u"RefreshButton"_s, u"Refresh (F5)"_s, u"Refresh"_s },
        { u"CloseButton"_s, u"Close (Ctrl+W)"_s, u"Close"_s },
    };
    // The labels are checked before anything is open, so they must be there on disabled buttons
    // too.
    for (const Labels& button : labels) {
        EXPECT_EQ(rig.item(button.name)->property("toolTip").toString(), button.tip) << button.name.toStdString();
        EXPECT_EQ(accessibleName(rig.item(button.name)), button.accessible) << button.name.toStdString();
    }
    // Nothing open: only Open acts.
    EXPECT_FALSE(rig.click(u"RefreshButton"_s));
    EXPECT_FALSE(rig.click(u"CloseButton"_s));

    shell.open(repository.root());
    rig.settle();
    // The spy starts only after the opening has settled, so it counts the refresh's changes alone.
    QSignalSpy reads(&shell.repository(), &Application::Repository::isReadingChanged);
    ASSERT_TRUE(rig.click(u"RefreshButton"_s));
    // One read changes the flag twice, on and off. Waiting only for an idle repository could
    // succeed before the read had begun.
    ASSERT_TRUE(runUntil([&] { return reads.count() >= 2 && !shell.repository().isBusy(); }));

    ASSERT_TRUE(rig.click(u"OpenButton"_s));
    // Open leads to the repository list; the open repository stays open, which is why Close can
    // still act below.
    EXPECT_EQ(shell.navigator.section(), WorkspaceSection::Repositories);
    shell.navigator.showFileStatus();
    rig.settle();
    ASSERT_TRUE(rig.click(u"CloseButton"_s));
    ASSERT_TRUE(runUntil([&] { return !shell.repository().hasRepository(); }));
    EXPECT_EQ(shell.workbench.session().path(), std::nullopt);
}

TEST(ShellActionsBarTest, TerminalShowsOnlyWithAnOpenRepositoryInItsWorkspaceAndOpensItsFolder)
{
    const TestRepository repository = committedIn(u"alpha"_s);
    HeadlessShell shell;
    RecordingHost host;
    // The recording host stands in for the desktop, so the click leaves a line of text to compare
    // instead of starting a terminal.
    shell.shell->setHost(&host);
    ViewRig rig(u"ShellActionsBar"_s, shellOf(shell));
    QQuickItem* terminal = rig.item(u"TerminalButton"_s);
    EXPECT_FALSE(terminal->isVisible());
    EXPECT_EQ(accessibleName(terminal), u"Terminal"_s);

    shell.open(repository.root());
    rig.settle();
    ASSERT_TRUE(rig.click(u"TerminalButton"_s));
    // Comparing the whole list shows that the host was called exactly once, and with the
    // snapshot's root.
    EXPECT_EQ(host.calls, QStringList { u"terminal "_s + shell.repository().snapshot()->root });
    shell.navigator.showRepositories();
    rig.settle();
    // The repository is still open here; leaving its workspace is enough to hide the button.
    EXPECT_FALSE(terminal->isVisible());
}

TEST(WorkspaceSidebarTest, TheEntriesSwitchTheSectionAndMarkTheShownOne)
{
    const TestRepository repository = committedIn(u"alpha"_s);
    HeadlessShell shell;
    shell.open(repository.root());
    ViewRig rig(u"WorkspaceSidebar"_s, shellOf(shell), QSize(210, 600));
    EXPECT_TRUE(shownTexts(&rig.view()).contains(u"WORKSPACE"_s));
    // FileStatus stands last, so its click starts from Search and has a section to change. Its
    // empty tip means that no tool tip is expected.
    const struct {
        QString name;
        WorkspaceSection section;
        QString tip;
    } entries[] = {
        { u"HistoryButton"_s, WorkspaceSection::History, u"History (Ctrl+2)"_s },
        { u"SearchButton"_s, WorkspaceSection::Search, u"Search (Ctrl+F or Ctrl+3)"_s },
        { u"FileStatusButton"_s, WorkspaceSection::FileStatus, QString() },
    };
    for (const auto& entry : entries) {
        ASSERT_TRUE(rig.click(entry.name)) << entry.name.toStdString();
        EXPECT_EQ(shell.navigator.section(), entry.section) << entry.name.toStdString();
        rig.settle();
        // All three entries are checked after each click, nine checks in all, so an old mark that
        // stays on fails as surely as a missing new one.
        for (const auto& other : entries)
            EXPECT_EQ(rig.item(other.name)->property("active").toBool(), other.name == entry.name)
                << other.name.toStdString() << " while " << entry.name.toStdString() << " is shown";
        EXPECT_EQ(rig.item(entry.name)->property("toolTip").toString(), entry.tip);
    }
    // Not a submodule: no way back to a superproject.
    EXPECT_FALSE(rig.item(u"SuperprojectButton"_s)->isVisible());
}

TEST(WorkspaceSidebarTest, ASubmoduleOffersItsSuperprojectAndTheButtonOpensIt)
{
    const TestRepository library = committedIn(u"library"_s);
    TestRepository super = committedIn(u"parent"_s);
    // Git by default refuses to clone a submodule from a local path; the -c option allows it for
    // this one command and leaves the configuration alone.
    super.git(
        { u"-c"_s, u"protocol.file.allow=always"_s, u"submodule"_s, u"add"_s, u"-q"_s, library.root(), u"lib"_s });
    super.commitAll(u"Add the library"_s);
    HeadlessShell shell;
    // The shell opens the submodule's own folder inside the parent, not the library it was cloned
    // from, which has no superproject.
    shell.open(super.path(u"lib"_s));
    ViewRig rig(u"WorkspaceSidebar"_s, shellOf(shell), QSize(210, 600));
    QQuickItem* button = rig.item(u"SuperprojectButton"_s);
    ASSERT_TRUE(button->isVisible());
    EXPECT_TRUE(shownTexts(button).contains(u"Back to parent"_s));
    EXPECT_EQ(accessibleName(button), u"Open the superproject"_s);
    ASSERT_TRUE(rig.click(u"SuperprojectButton"_s));
    // The submodule already counts as an open repository, so the wait must also compare roots. The
    // first condition guards the snapshot, which is read only while a repository is open.
    ASSERT_TRUE(runUntil([&] {
        return shell.repository().hasRepository()
            && QFileInfo(shell.repository().snapshot()->root).canonicalFilePath()
            == QFileInfo(super.root()).canonicalFilePath();
    }));
    rig.settle();
    EXPECT_FALSE(button->isVisible());
}

} // namespace
} // namespace Orvo::Tests
