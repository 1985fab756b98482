// The clone dialog alone over the repository list page's clone view model on a head-less shell, driven by real
// clicks and keys: the source row, the typed target, the cancel buttons that swap while a clone runs, a cancelled
// clone's sentence, Escape, and a real clone of a bare repository that closes the dialog.

#include "Desktop/Views/Shell/CatalogPageRig.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/Files.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

TestRepository clonedRemote()
{
    TestRepository remote = TestRepository::bare();
    const TestRepository work;
    work.commitFile(u"README.md"_s, "# tool\n", u"first"_s);
    // The push copies the commit into the bare repository, so the remote no longer needs the
    // working copy once this function returns.
    work.git({ u"push"_s, u"--quiet"_s, remote.root(), u"main"_s });
    return remote;
}

// A git that waits at its clone until released.
class HeldCloneGit {
public:
    HeldCloneGit()
    {
        // The file has to exist before the script first runs, or its wait would end at once.
        writeFile(hold, "held");
        // Each argument is compared with "clone". For "git clone url folder" the script creates
        // the started file, then looks for the hold file about every 10 ms until it is gone; a
        // call without that word goes straight on. Either way exec hands the unchanged arguments
        // to the real git.
        programs.script(u"git"_s,
            "for argument in \"$@\"; do [ \"$argument\" = clone ] && touch '" + QFile::encodeName(started)
                + "' && while [ -e '" + QFile::encodeName(hold) + "' ]; do sleep 0.01; done; done\nexec '"
                + realGit().toUtf8() + "' \"$@\"\n");
    }
    QString path() const { return programs.path(u"git"_s); }
    // Stays true after release(), which leaves the started file in place.
    bool isHolding() const { return QFileInfo::exists(started); }
    void release() const { QFile::remove(hold); }

private:
    // Declared first because the two paths below are built from it.
    StandInPrograms programs;
    QString started = programs.path(u"started"_s);
    QString hold = programs.path(u"hold"_s);
};

class CloneDialogViewTest : public ::testing::Test {
protected:
    ViewModels::CloneViewModel& dialog() { return *catalog.page().clone(); }
    void begin(const QString& cloneUrl, const QString& fullName = u"acme/tool"_s)
    {
        // The command gets a bare pointer, so the fixture keeps the row alive until the next
        // begin() or the end of the test.
        row = std::make_unique<ViewModels::RemoteRepositoryRow>(Application::TimeProvider::system(),
            Domain::RemoteRepository { .fullName = fullName, .cloneUrl = cloneUrl },
            Domain::AccountInfo {
                .id = u"account-1"_s, .provider = Domain::AccountProvider::GitLab, .userName = u"alice"_s });
        catalog.page().beginCloneCommand()->execute(QVariant::fromValue<QObject*>(row.get()));
        rig.settle();
    }
    // Replaces the target editor's text by typing, as the user does.
    void type(const QString& text)
    {
        QQuickItem* editor = rig.item(u"CloneTargetEditor"_s);
        // A failure here leaves just this helper; the calling test carries on. Callers wait for
        // the focus first.
        ASSERT_TRUE(editor->hasActiveFocus());
        rig.press(Qt::Key_A, Qt::ControlModifier);
        rig.press(Qt::Key_Backspace);
        // Keys are sent as Latin-1 characters, so text outside that range would arrive as question
        // marks.
        for (const char character : text.toLatin1())
            QTest::keyClick(&rig.window(), character);
    }

    // Must stay above the view rig, whose initialiser takes the view model from this page. Members
    // are destroyed in reverse, so the dialog goes before the view model it is bound to.
    CatalogPageRig catalog;
    std::unique_ptr<ViewModels::RemoteRepositoryRow> row;
    ViewRig rig { u"CloneDialog"_s, { { u"viewModel"_s, QVariant::fromValue<QObject*>(catalog.page().clone()) } } };
};

TEST_F(CloneDialogViewTest, ShowsTheSourceAndTheSuggestedFolderAndTypingReplacesIt)
{
    EXPECT_FALSE(rig.view().isVisible());
    begin(u"https://host/acme/tool.git"_s);
    ASSERT_TRUE(rig.view().isVisible());
    EXPECT_EQ(rig.text(u"TitleText"_s), u"Clone repository"_s);
    EXPECT_EQ(rig.text(u"CloneTitleText"_s), u"acme/tool"_s);
    EXPECT_EQ(rig.text(u"CloneSubtitleText"_s), u"Remote repository · Not cloned"_s);
    EXPECT_EQ(rig.item(u"CloneTargetEditor"_s)->property("text").toString(), QDir::homePath() + u"/Repos/acme/tool"_s);
    EXPECT_TRUE(rig.item(u"CancelCloneButton"_s)->isVisible());
    EXPECT_FALSE(rig.item(u"CancelRunningCloneButton"_s)->isVisible());
    EXPECT_FALSE(rig.item(u"CloneStatusText"_s)->isVisible());
    EXPECT_FALSE(rig.item(u"CloneDetailsBox"_s)->isVisible());
    EXPECT_TRUE(rig.item(u"ConfirmCloneButton"_s)->isEnabled());

    ASSERT_TRUE(runUntil([this] { return rig.item(u"CloneTargetEditor"_s)->hasActiveFocus(); }));
    // Three blanks reach the view model untrimmed, yet they don't count as a target: the button
    // goes off.
    type(u"   "_s);
    EXPECT_EQ(dialog().cloneTarget(), u"   "_s);
    EXPECT_FALSE(rig.item(u"ConfirmCloneButton"_s)->isEnabled());
    type(u"/tmp/elsewhere"_s);
    EXPECT_EQ(dialog().cloneTarget(), u"/tmp/elsewhere"_s);
    EXPECT_TRUE(rig.item(u"ConfirmCloneButton"_s)->isEnabled());

    ASSERT_TRUE(rig.click(u"CloneSubmodulesBox"_s));
    // One click turns the option off, so it starts switched on.
    EXPECT_FALSE(dialog().cloneSubmodules());
    ASSERT_TRUE(rig.click(u"CancelCloneButton"_s));
    EXPECT_FALSE(rig.view().isVisible());
    EXPECT_FALSE(dialog().isCloneDialogOpen());
}

TEST_F(CloneDialogViewTest, WhileACloneRunsTheOtherCancelStopsItAndTheDialogSaysSo)
{
    const TestRepository remote = clonedRemote();
    QTemporaryDir scratch;
    const HeldCloneGit git;
    catalog.shell.rig.shell.gitExecutable->setPath(git.path());
    begin(remote.root());
    dialog().setCloneTarget(scratch.filePath(u"tool"_s));
    rig.settle();

    ASSERT_TRUE(rig.click(u"ConfirmCloneButton"_s));
    // Waits for the script itself to report the clone; before that, the checks below could run too
    // early.
    ASSERT_TRUE(runUntil([&] { return git.isHolding(); }));
    rig.settle();
    EXPECT_FALSE(rig.item(u"CancelCloneButton"_s)->isVisible());
    EXPECT_TRUE(rig.item(u"CancelRunningCloneButton"_s)->isVisible());
    EXPECT_TRUE(rig.item(u"CloneProgress"_s)->isVisible());
    EXPECT_FALSE(rig.item(u"CloneTargetEditor"_s)->isEnabled());
    EXPECT_FALSE(rig.item(u"CloneSubmodulesBox"_s)->isEnabled());
    EXPECT_FALSE(rig.item(u"ConfirmCloneButton"_s)->isEnabled());

    // Escape while it runs asks it to stop and leaves the dialog open.
    rig.press(Qt::Key_Escape);
    // The hold file is still there, so the clone can't have ended by finishing: it was the cancel
    // that stopped it.
    ASSERT_TRUE(runUntil([this] { return !dialog().state()->isCloning(); }));
    git.release();
    rig.settle();
    EXPECT_TRUE(rig.view().isVisible());
    EXPECT_EQ(rig.text(u"CloneStatusText"_s), u"Clone canceled."_s);
    EXPECT_TRUE(rig.item(u"CloneStatusText"_s)->isVisible());
    EXPECT_TRUE(rig.item(u"CancelCloneButton"_s)->isVisible());
    EXPECT_TRUE(rig.item(u"CloneTargetEditor"_s)->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(scratch.filePath(u"tool"_s)));

    // Escape now closes it.
    rig.press(Qt::Key_Escape);
    EXPECT_FALSE(rig.view().isVisible());
}

TEST_F(CloneDialogViewTest, ACloneThatFinishesClosesTheDialogAndListsTheRepository)
{
    const TestRepository remote = clonedRemote();
    QTemporaryDir scratch;
    catalog.showList();
    begin(remote.root());
    dialog().setCloneTarget(scratch.filePath(u"tool"_s));
    dialog().setCloneOpenAfter(false);
    rig.settle();
    EXPECT_FALSE(rig.item(u"CloneOpenAfterBox"_s)->property("checked").toBool());

    ASSERT_TRUE(rig.click(u"ConfirmCloneButton"_s));
    // If the dialog stays open, the failure prints the clone's status, which tells why.
    ASSERT_TRUE(runUntil([this] { return !rig.view().isVisible(); })) << dialog().cloneStatus().toStdString();
    EXPECT_EQ(bytesOf(scratch.filePath(u"tool/README.md"_s)), "# tool\n");
    ASSERT_NE(catalog.rowAt(scratch.filePath(u"tool"_s)), nullptr);
    EXPECT_EQ(catalog.state().selectedLocal(), catalog.rowAt(scratch.filePath(u"tool"_s)));
}

TEST_F(CloneDialogViewTest, ProviderNamesHoldingMarkupShowAsTheyAre)
{
    begin(u"https://host/acme/tool.git"_s, u"<b>acme</b>/<img src=x>"_s);
    ASSERT_TRUE(rig.view().isVisible());
    QQuickItem* title = rig.item(u"CloneTitleText"_s);
    EXPECT_EQ(title->property("text").toString(), u"<b>acme</b>/<img src=x>"_s);
    // The text property returns the raw string whatever the format, so it's this check that shows
    // the tags aren't rendered.
    EXPECT_EQ(title->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
}

} // namespace
} // namespace Orvo::Tests
