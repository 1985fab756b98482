// The commit composer alone in a window over the real commit view model of a real repository, driven by the keys
// and clicks a user gives: committing with Ctrl+Enter and the button, the hints that keep the button off, amend mode
// from the keyboard, the pushed-HEAD warning, and co-authors picked from the history and removed by their chip.

#include "Desktop/Behaviors/ShortcutMap.h"
#include "Desktop/Views/ShellShortcuts.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/CaseNames.h"
#include "Support/FaultLoop.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"
#include "ViewModels/Status/StatusPageRig.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// One commit, and a staged change of it.
TestRepository composerFixture()
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"Start\n\nThe first commit."_s);
    folder.write(u"a.txt"_s, "a2\n");
    folder.git({ u"add"_s, u"a.txt"_s });
    return folder;
}

// HEAD's message as its commit object holds it, byte for byte.
QByteArray headMessage(const TestRepository& folder)
{
    const QByteArray commit = folder.git({ u"cat-file"_s, u"commit"_s, u"HEAD"_s }).standardOutput;
    return commit.mid(commit.indexOf("\n\n") + 2);
}

void installHook(const TestRepository& folder, const QByteArray& script)
{
    QFile hook(folder.gitDir() + u"/hooks/pre-commit"_s);
    ASSERT_TRUE(hook.open(QIODevice::WriteOnly));
    hook.write("#!/bin/sh\n" + script);
    hook.close();
    hook.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The composer in its own window, with the main window's shortcuts on that window.
class ComposerWindow {
public:
    explicit ComposerWindow(const TestRepository& folder, QSize size = QSize(560, 420))
        : page(folder)
        , rig(u"CommitComposer"_s, { { u"viewModel"_s, QVariant::fromValue(&page.composer()) } }, size)
    {
        Desktop::ShortcutMap::install(rig.window(), Desktop::shellShortcuts([this] { return page.shell.shell.get(); }),
            Desktop::ShortcutMap::FocusSteps { .commitEditor = [this] { editor()->forceActiveFocus(); } });
    }

    QQuickItem* editor() const { return rig.item(u"CommitMessageEditor"_s); }
    QString editorText() const { return rig.text(u"CommitMessageEditor"_s); }
    QString focusedName()
    {
        const QQuickItem* focused = rig.window().activeFocusItem();
        return focused ? focused->objectName() : QString();
    }
    // Keys typed into the window, one by one, as a user types them.
    void type(const QString& text)
    {
        for (const QChar character : text)
            if (character == u'\n')
                QTest::keyClick(&rig.window(), Qt::Key_Return);
            else
                QTest::keyClick(&rig.window(), character.toLatin1());
        QCoreApplication::processEvents();
    }
    bool writing() { return page.shell.repository().isWriting(); }
    bool flyoutOpen() { return rig.view().property("coAuthorFlyout").value<QObject*>()->property("visible").toBool(); }
    // Until the write is over and the lists show it.
    bool awaitCommitted()
    {
        return runUntil([this] { return !writing() && page.lists().stagedEmpty(); });
    }

    StatusPageRig page;
    ViewRig rig;
};

TEST(CommitComposerTest, CtrlEnterCommitsTheTypedMessageAsItStandsAndEmptiesTheEditor)
{
    const TestRepository folder = composerFixture();
    ComposerWindow composer(folder);
    EXPECT_FALSE(composer.rig.item(u"CommitButton"_s)->isEnabled());
    EXPECT_EQ(composer.rig.text(u"CommitButton"_s), u"Commit staged"_s);
    EXPECT_EQ(composer.rig.text(u"CommitAuthorText"_s), u"Author: Test Author <author@example.com>"_s);
    EXPECT_EQ(composer.rig.text(u"CommitCommitterText"_s), u"Committer: Test Committer <committer@example.com>"_s);

    ASSERT_TRUE(composer.rig.click(u"CommitMessageEditor"_s));
    composer.type(u"Fix parser"_s);
    EXPECT_EQ(composer.page.composer().commitMessage(), u"Fix parser"_s);
    EXPECT_TRUE(composer.rig.item(u"CommitButton"_s)->isEnabled());
    composer.rig.press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(composer.awaitCommitted());

    // The key adds nothing: the commit holds the message exactly as typed.
    EXPECT_EQ(headMessage(folder), "Fix parser");
    EXPECT_EQ(folder.git({ u"log"_s, u"-1"_s, u"--format=format:%s"_s }).text(), u"Fix parser"_s);
    EXPECT_EQ(composer.editorText(), QString());
    EXPECT_FALSE(composer.rig.item(u"CommitButton"_s)->isEnabled());
}

TEST(CommitComposerTest, WhileAHookRunsTheEditorRestsAndAMessageWrittenMeanwhileStays)
{
    const TestRepository folder = composerFixture();
    installHook(folder, "sleep 2\n");
    ComposerWindow composer(folder);
    ASSERT_TRUE(composer.rig.click(u"CommitMessageEditor"_s));
    composer.type(u"Fix parser"_s);

    ASSERT_TRUE(composer.rig.click(u"CommitButton"_s));
    ASSERT_TRUE(composer.writing());
    composer.rig.settle();
    // The editor, the button and the co-author link rest while git writes; keys typed then go nowhere.
    EXPECT_FALSE(composer.editor()->isEnabled());
    EXPECT_FALSE(composer.rig.item(u"CommitButton"_s)->isEnabled());
    EXPECT_FALSE(composer.rig.item(u"AddCoAuthorButton"_s)->isEnabled());
    composer.type(u" lost"_s);
    // What the view model is given meanwhile (the probe's message command) is shown and kept.
    composer.page.composer().setCommitMessage(u"Fix parser and the lexer"_s);
    ASSERT_TRUE(composer.awaitCommitted());
    composer.rig.settle();

    EXPECT_EQ(headMessage(folder), "Fix parser");
    EXPECT_EQ(composer.editorText(), u"Fix parser and the lexer"_s);
    EXPECT_TRUE(composer.editor()->isEnabled());
}

enum class HookFault { HangsAndEscapeCancels, MovesHead };

struct HookCase {
    std::string name;
    HookFault fault;
};

void PrintTo(const HookCase& hookCase, std::ostream* out)
{
    *out << hookCase.name;
}

class ComposerUnderHookFaults : public testing::TestWithParam<HookCase> { };

// A commit started with Ctrl+Enter whose hook hangs until Escape cancels it, or whose hook moves HEAD itself: the
// editor comes back with the message as typed unless HEAD is proved to hold it, and the repository reads back whole.
TEST_P(ComposerUnderHookFaults, TheMessageStaysInTheEditorUnlessItsCommitIsProved)
{
    const TestRepository folder = composerFixture();
    const QString before = folder.head();
    if (GetParam().fault == HookFault::HangsAndEscapeCancels)
        installHook(folder, "sleep 30\n");
    else
        installHook(
            folder, "git -c core.hooksPath=/dev/null commit -q --allow-empty -m 'From the hook' >/dev/null 2>&1\n");
    ComposerWindow composer(folder);
    ASSERT_TRUE(composer.rig.click(u"CommitMessageEditor"_s));
    composer.type(u"Fix parser"_s);

    composer.rig.press(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(composer.writing());
    if (GetParam().fault == HookFault::HangsAndEscapeCancels) {
        QTest::qWait(300);
        // The focus left the resting editor for the window; Escape is the shell's cancel.
        composer.rig.press(Qt::Key_Escape);
    }
    ASSERT_TRUE(runUntil([&] { return !composer.writing(); }));
    composer.rig.settle();

    EXPECT_TRUE(readsBackWhole(folder));
    EXPECT_TRUE(composer.editor()->isEnabled());
    if (composer.editorText().isEmpty())
        EXPECT_EQ(headMessage(folder), "Fix parser");
    else
        EXPECT_EQ(composer.editorText(), u"Fix parser"_s);
    if (GetParam().fault == HookFault::HangsAndEscapeCancels) {
        EXPECT_EQ(folder.head(), before);
        EXPECT_EQ(composer.editorText(), u"Fix parser"_s);
        EXPECT_EQ(folder.git({ u"diff"_s, u"--cached"_s, u"--name-only"_s }).text(), u"a.txt"_s);
        EXPECT_TRUE(locksAndPrivateIndexes(folder).isEmpty())
            << locksAndPrivateIndexes(folder).join(u' ').toStdString();
    } else {
        EXPECT_NE(headMessage(folder), "Fix parser");
        EXPECT_EQ(composer.editorText(), u"Fix parser"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Hooks, ComposerUnderHookFaults,
    testing::Values(HookCase { "HangsAndEscapeCancels", HookFault::HangsAndEscapeCancels },
        HookCase { "MovesHead", HookFault::MovesHead }),
    CaseName());

// The signing line follows the repository's commit signing setting, and takes no room without one.
TEST(CommitComposerTest, TheSigningLineSaysHowCommitsAreSigned)
{
    const struct {
        const char* format;
        QString line;
    } table[] = {
        { nullptr, QString() },
        { "openpgp", u"Commits are signed with your GPG key."_s },
        { "ssh", u"Commits are signed with your SSH key."_s },
        { "x509", u"Commits are signed with your X.509 certificate."_s },
    };
    for (const auto& row : table) {
        const TestRepository folder = composerFixture();
        if (row.format) {
            folder.git({ u"config"_s, u"commit.gpgsign"_s, u"true"_s });
            folder.git({ u"config"_s, u"gpg.format"_s, QString::fromLatin1(row.format) });
        }
        ComposerWindow composer(folder);
        const std::string name = row.format ? row.format : "none";
        EXPECT_EQ(composer.rig.text(u"CommitSigningText"_s), row.line) << name;
        EXPECT_EQ(composer.rig.item(u"CommitSigningText"_s)->isVisible(), !row.line.isEmpty()) << name;
    }
}

struct HintCase {
    std::string name;
    // How the text reaches the editor: typed key by key, or pasted at once.
    bool pasted;
    std::function<QString()> text;
    bool withoutIdentity;
    QString hint;
    QString author;
};

void PrintTo(const HintCase& hintCase, std::ostream* out)
{
    *out << hintCase.name;
}

class ComposerHints : public testing::TestWithParam<HintCase> { };

// The hint says why, the button stays off (a click reaches nothing), and the text stays as it was entered.
TEST_P(ComposerHints, ShowWhyTheButtonIsOffAndKeepTheText)
{
    const HintCase& hintCase = GetParam();
    const TestRepository folder = composerFixture();
    ScopedEnvironment environment;
    if (hintCase.withoutIdentity)
        for (const char* name :
            { "GIT_AUTHOR_NAME", "GIT_AUTHOR_EMAIL", "GIT_COMMITTER_NAME", "GIT_COMMITTER_EMAIL", "EMAIL" })
            environment.unset(name);
    ComposerWindow composer(folder);
    const QString text = hintCase.text();
    const QString before = folder.head();

    ASSERT_TRUE(composer.rig.click(u"CommitMessageEditor"_s));
    if (hintCase.pasted) {
        QGuiApplication::clipboard()->setText(text);
        composer.rig.press(Qt::Key_V, Qt::ControlModifier);
    } else {
        composer.type(text);
    }
    composer.rig.settle();

    EXPECT_EQ(composer.rig.text(u"CommitMessageHint"_s), hintCase.hint);
    EXPECT_EQ(composer.rig.item(u"CommitMessageHint"_s)->isVisible(), !hintCase.hint.isEmpty());
    EXPECT_EQ(composer.rig.text(u"CommitAuthorText"_s), hintCase.author);
    EXPECT_FALSE(composer.rig.click(u"CommitButton"_s));
    composer.rig.press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(composer.writing());
    EXPECT_EQ(folder.head(), before);
    EXPECT_EQ(composer.editorText(), text);
    EXPECT_EQ(composer.page.composer().commitMessage(), text);
}

INSTANTIATE_TEST_SUITE_P(Messages, ComposerHints,
    testing::Values(HintCase { "TrailerOnly", false, [] { return u"\n\nCo-authored-by: Ann <ann@example.com>"_s; },
                        false, u"Write the commit's subject above its Co-authored-by lines."_s,
                        u"Author: Test Author <author@example.com>"_s },
        HintCase { "OverTheLimit", true, [] { return QString(65537, u'x'); }, false,
            u"Enter a commit message of at most 64 KB without NUL characters."_s,
            u"Author: Test Author <author@example.com>"_s },
        HintCase { "NoIdentity", false, [] { return u"Fix parser"_s; }, true, QString(),
            u"Set Git user.name and user.email, then refresh to enable commit."_s }),
    CaseName());

// Tab leaves the editor for the amend box, Space toggles it (the last message comes in, and the typed text comes back
// when it is turned off), and the next Tab reaches the commit button; an amend needs nothing staged, a commit does.
TEST(CommitComposerTest, TheKeyboardTogglesAmendModeAndReachesTheCommitButton)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"Start\n\nThe first commit."_s);
    ComposerWindow composer(folder);
    ASSERT_TRUE(composer.rig.click(u"CommitMessageEditor"_s));
    composer.type(u"Half a thought"_s);
    EXPECT_FALSE(composer.rig.item(u"CommitButton"_s)->isEnabled());

    composer.rig.press(Qt::Key_Tab);
    EXPECT_EQ(composer.focusedName(), u"AmendBox"_s);
    EXPECT_EQ(composer.editorText(), u"Half a thought"_s);
    composer.rig.press(Qt::Key_Space);
    ASSERT_TRUE(runUntil([&] { return composer.editorText().startsWith(u"Start"_s); }));
    composer.rig.settle();
    // The last commit's whole message, as git stored it.
    EXPECT_EQ(composer.editorText(), QString::fromUtf8(headMessage(folder)));
    EXPECT_EQ(composer.editorText(), u"Start\n\nThe first commit.\n"_s);
    EXPECT_TRUE(composer.rig.item(u"AmendBox"_s)->property("checked").toBool());
    EXPECT_EQ(composer.rig.text(u"CommitButton"_s), u"Amend commit"_s);
    EXPECT_TRUE(composer.rig.item(u"CommitButton"_s)->isEnabled());
    EXPECT_FALSE(composer.rig.item(u"AmendWarning"_s)->isVisible());

    composer.rig.press(Qt::Key_Space);
    composer.rig.settle();
    EXPECT_FALSE(composer.rig.item(u"AmendBox"_s)->property("checked").toBool());
    EXPECT_EQ(composer.editorText(), u"Half a thought"_s);
    EXPECT_EQ(composer.rig.text(u"CommitButton"_s), u"Commit staged"_s);
    EXPECT_FALSE(composer.rig.item(u"CommitButton"_s)->isEnabled());

    // With something staged the button can take the focus and commits from the keyboard.
    folder.write(u"a.txt"_s, "a2\n");
    folder.git({ u"add"_s, u"a.txt"_s });
    StatusPageRig::run(composer.page.shell.shell->refreshCommand());
    ASSERT_TRUE(runUntil([&] { return !composer.page.lists().stagedEmpty(); }));
    composer.rig.settle();
    ASSERT_TRUE(composer.rig.item(u"CommitButton"_s)->isEnabled());
    composer.rig.press(Qt::Key_Tab);
    EXPECT_EQ(composer.focusedName(), u"CommitButton"_s);
    composer.rig.press(Qt::Key_Space);
    ASSERT_TRUE(composer.awaitCommitted());
    EXPECT_EQ(headMessage(folder), "Half a thought");
}

TEST(CommitComposerTest, AmendingAPushedCommitShowsTheWarning)
{
    TestRepository remote = TestRepository::bare();
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"Start"_s);
    folder.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.root() });
    folder.git({ u"push"_s, u"-q"_s, u"-u"_s, u"origin"_s, u"main"_s });
    ComposerWindow composer(folder);

    ASSERT_TRUE(composer.rig.click(u"AmendBox"_s));

    ASSERT_TRUE(runUntil([&] { return !composer.rig.text(u"AmendWarning"_s).isEmpty(); }));
    composer.rig.settle();
    EXPECT_TRUE(composer.rig.item(u"AmendWarning"_s)->isVisible());
    EXPECT_EQ(composer.rig.text(u"AmendWarning"_s),
        u"This commit is already on origin/main. After amending, Push will have to replace it there."_s);
    ASSERT_TRUE(composer.rig.click(u"AmendBox"_s));
    composer.rig.settle();
    EXPECT_FALSE(composer.rig.item(u"AmendWarning"_s)->isVisible());
}

// The names of the people the picker offers, top to bottom.
QStringList offeredNames(ViewRig& rig)
{
    QStringList names;
    for (QQuickItem* name : findItems(rig.window().contentItem(), u"CoAuthorChoiceName"_s))
        if (name->isVisible())
            names.append(name->property("text").toString());
    return names;
}

QQuickItem* offeredRow(ViewRig& rig, const QString& name)
{
    for (QQuickItem* row : findItems(rig.window().contentItem(), u"CoAuthorChoice"_s))
        if (findItem(row, u"CoAuthorChoiceName"_s)->property("text").toString() == name)
            return row;
    return nullptr;
}

// A repository whose commits are Bea's once, Ann's twice and the user's own once.
TestRepository knownAuthors()
{
    ScopedEnvironment environment;
    TestRepository folder;
    const auto commitAs = [&](const QByteArray& name, const QByteArray& email, const QString& file) {
        environment.set("GIT_AUTHOR_NAME", name);
        environment.set("GIT_AUTHOR_EMAIL", email);
        folder.commitFile(file, "x\n", file);
    };
    commitAs("Bea", "bea@example.com", u"1.txt"_s);
    commitAs("Ann", "ann@example.com", u"2.txt"_s);
    commitAs("Ann", "ann@example.com", u"3.txt"_s);
    commitAs("Test Author", "author@example.com", u"4.txt"_s);
    return folder;
}

// The picker opens with the focus in its search box and the most frequent author first (never the user); typing
// narrows it, Enter chooses nothing, a click on a person appends the trailer and adds a chip, and the chip's close
// button takes the line out again.
TEST(CommitComposerTest, CoAuthorsArePickedFromTheFlyoutAndRemovedByTheirChip)
{
    const TestRepository folder = knownAuthors();
    ComposerWindow composer(folder);
    ViewRig& rig = composer.rig;
    ASSERT_TRUE(rig.click(u"CommitMessageEditor"_s));
    composer.type(u"Fix parser"_s);
    EXPECT_FALSE(rig.item(u"CoAuthorList"_s)->isVisible());

    ASSERT_TRUE(rig.click(u"AddCoAuthorButton"_s));
    EXPECT_TRUE(composer.flyoutOpen());
    ASSERT_TRUE(runUntil([&] { return composer.focusedName() == u"CoAuthorSearchBox"_s; }));
    ASSERT_TRUE(runUntil([&] { return offeredNames(rig).size() == 2; }));
    rig.settle();
    EXPECT_EQ(offeredNames(rig), (QStringList { u"Ann"_s, u"Bea"_s }));
    composer.type(u"BE"_s);
    rig.settle();
    EXPECT_EQ(offeredNames(rig), QStringList { u"Bea"_s });
    rig.press(Qt::Key_Return);
    EXPECT_EQ(composer.editorText(), u"Fix parser"_s);
    for (int i = 0; i < 2; ++i)
        rig.press(Qt::Key_Backspace);
    rig.settle();
    ASSERT_EQ(offeredNames(rig).size(), 2);

    ASSERT_TRUE(click(offeredRow(rig, u"Ann"_s), u"Ann's row"_s));
    rig.settle();
    EXPECT_FALSE(composer.flyoutOpen());
    EXPECT_EQ(composer.editorText(), u"Fix parser\n\nCo-authored-by: Ann <ann@example.com>"_s);
    EXPECT_TRUE(rig.item(u"CoAuthorList"_s)->isVisible());
    ASSERT_EQ(rig.items(u"CoAuthorChipName"_s).size(), 1);
    EXPECT_EQ(rig.text(u"CoAuthorChipName"_s), u"Ann"_s);

    ASSERT_TRUE(rig.click(u"RemoveCoAuthorButton"_s));
    rig.settle();
    EXPECT_EQ(composer.editorText(), u"Fix parser"_s);
    EXPECT_FALSE(rig.item(u"CoAuthorList"_s)->isVisible());
}

// The keyboard alone picks a person: Down leaves the search box for the first person, Up and Down step through the
// people (Up from the first goes back to the search box), and Enter chooses the focused one.
TEST(CommitComposerTest, APersonIsPickedWithUpDownAndEnter)
{
    const TestRepository folder = knownAuthors();
    ComposerWindow composer(folder);
    ViewRig& rig = composer.rig;
    ASSERT_TRUE(rig.click(u"CommitMessageEditor"_s));
    composer.type(u"Fix parser"_s);
    ASSERT_TRUE(rig.click(u"AddCoAuthorButton"_s));
    ASSERT_TRUE(runUntil([&] { return composer.focusedName() == u"CoAuthorSearchBox"_s; }));
    ASSERT_TRUE(runUntil([&] { return offeredNames(rig).size() == 2; }));
    rig.settle();
    const auto focusedPerson = [&]() -> QString {
        QQuickItem* focused = rig.window().activeFocusItem();
        if (focused == nullptr || focused->objectName() != u"CoAuthorChoice"_s)
            return {};
        return findItem(focused, u"CoAuthorChoiceName"_s)->property("text").toString();
    };

    rig.press(Qt::Key_Down);
    EXPECT_EQ(focusedPerson(), u"Ann"_s);
    rig.press(Qt::Key_Down);
    EXPECT_EQ(focusedPerson(), u"Bea"_s);
    rig.press(Qt::Key_Down);
    EXPECT_EQ(focusedPerson(), u"Bea"_s);
    rig.press(Qt::Key_Up);
    EXPECT_EQ(focusedPerson(), u"Ann"_s);
    rig.press(Qt::Key_Up);
    EXPECT_EQ(composer.focusedName(), u"CoAuthorSearchBox"_s);
    EXPECT_TRUE(composer.flyoutOpen());
    rig.press(Qt::Key_Down);
    rig.press(Qt::Key_Down);
    rig.press(Qt::Key_Return);
    rig.settle();

    EXPECT_FALSE(composer.flyoutOpen());
    EXPECT_EQ(composer.editorText(), u"Fix parser\n\nCo-authored-by: Bea <bea@example.com>"_s);
}

// More people than 320 pixels hold scroll inside the flyout, and the search box takes at most 512 characters.
TEST(CommitComposerTest, ThePickerScrollsALongListAndItsSearchStopsAt512Characters)
{
    ScopedEnvironment environment;
    TestRepository folder;
    for (int person = 0; person < 24; ++person) {
        const QByteArray number = QByteArray::number(person);
        environment.set("GIT_AUTHOR_NAME", "Person " + number);
        environment.set("GIT_AUTHOR_EMAIL", "person" + number + "@example.com");
        folder.commitFile(u"f%1.txt"_s.arg(person), "x\n", u"Change %1"_s.arg(person));
    }
    environment.set("GIT_AUTHOR_NAME", "Test Author");
    environment.set("GIT_AUTHOR_EMAIL", "author@example.com");
    // A window with room for the whole flyout: a shorter one shrinks it (the window's placement rule).
    ComposerWindow composer(folder, QSize(560, 900));
    ViewRig& rig = composer.rig;

    ASSERT_TRUE(rig.click(u"AddCoAuthorButton"_s));
    ASSERT_TRUE(runUntil([&] { return offeredNames(rig).size() == 24; }));
    rig.settle();
    QQuickItem* scroller = findItem(rig.window().contentItem(), u"CoAuthorScroller"_s);
    QQuickItem* choices = findItem(rig.window().contentItem(), u"CoAuthorChoices"_s);
    ASSERT_TRUE(scroller && choices);
    EXPECT_EQ(scroller->height(), 320);
    EXPECT_GT(choices->height(), scroller->height());

    ASSERT_TRUE(runUntil([&] { return composer.focusedName() == u"CoAuthorSearchBox"_s; }));
    QGuiApplication::clipboard()->setText(QString(600, u'q'));
    rig.press(Qt::Key_V, Qt::ControlModifier);
    rig.settle();
    EXPECT_EQ(composer.page.composer().coAuthorPicker()->search(), QString(512, u'q'));
    EXPECT_TRUE(offeredNames(rig).isEmpty());
}

// A typed person nobody in the history has is offered as typed; names from the repository stay plain text.
TEST(CommitComposerTest, ATypedPersonIsOfferedAndNamesStayPlainText)
{
    ScopedEnvironment environment;
    TestRepository folder;
    // Rich text would show "Ann & Bea".
    environment.set("GIT_AUTHOR_NAME", "Ann &amp; Bea");
    environment.set("GIT_AUTHOR_EMAIL", "bold@example.com");
    folder.commitFile(u"a.txt"_s, "a\n", u"Start"_s);
    environment.set("GIT_AUTHOR_NAME", "Test Author");
    environment.set("GIT_AUTHOR_EMAIL", "author@example.com");
    ComposerWindow composer(folder);
    ViewRig& rig = composer.rig;

    ASSERT_TRUE(rig.click(u"AddCoAuthorButton"_s));
    ASSERT_TRUE(runUntil([&] { return offeredNames(rig) == QStringList { u"Ann &amp; Bea"_s }; }));
    for (QQuickItem* name : findItems(rig.window().contentItem(), u"CoAuthorChoiceName"_s))
        EXPECT_EQ(name->property("textFormat").toInt(), Qt::PlainText);
    ASSERT_TRUE(runUntil([&] { return composer.focusedName() == u"CoAuthorSearchBox"_s; }));
    composer.type(u"Cy <cy@example.com>"_s);
    rig.settle();
    EXPECT_EQ(offeredNames(rig), QStringList { u"Cy"_s });
    ASSERT_TRUE(click(offeredRow(rig, u"Cy"_s), u"Cy's row"_s));
    rig.settle();

    EXPECT_TRUE(composer.editorText().endsWith(u"Co-authored-by: Cy <cy@example.com>"_s))
        << composer.editorText().toStdString();
    EXPECT_EQ(rig.text(u"CoAuthorChipName"_s), u"Cy"_s);
    EXPECT_EQ(rig.text(u"CommitMessageHint"_s), u"Write the commit's subject above its Co-authored-by lines."_s);
}

} // namespace
} // namespace Orvo::Tests
