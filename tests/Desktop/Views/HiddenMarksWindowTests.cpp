// The composed window over a repository whose names, people and messages hold hidden direction and zero-width marks
// and markup: every page, picker, menu and dialog a person opens shows each of those marks written out as its escape,
// tool tips included, so no name can pass for another.

#include "Desktop/Behaviors/FlyoutOpen.h"
#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Domain/Paths/HiddenMarks.h"
#include "Support/TestRepository.h"
#include "ViewModels/Branches/BranchesViewModel.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/StatusList.h"
#include "ViewModels/Status/StatusSelection.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A namespace of its own: the unity build joins this file's anonymous namespace with its neighbours'.
namespace Orvo::Tests::HiddenMarksWindowChecks {
namespace {

using namespace Qt::StringLiterals;

// Every text any item under the item draws or will draw (a hidden one, a popup's and a tool tip's included): Text,
// TextEdit and the items built on them. A text input a person types into is left out: what is typed keeps its
// characters.
void collectTexts(QObject* object, QStringList& texts, QSet<QObject*>& seen, QSet<QString>& tips)
{
    if (object == nullptr || seen.contains(object))
        return;
    seen.insert(object);
    // A text input a person cannot type into (a combo box's shown choice) shows what the window chose.
    const bool shownInput = object->inherits("QQuickTextInput")
        && (!object->property("enabled").toBool() || object->property("readOnly").toBool());
    if (object->inherits("QQuickText") || object->inherits("QQuickTextEdit") || shownInput) {
        const QString text = object->property("text").toString();
        if (!text.isEmpty())
            texts.append(text);
    }
    if (object->inherits("QQuickToolTip"))
        if (const QObject* shown = object->property("contentItem").value<QObject*>())
            tips.insert(shown->property("text").toString());
    if (object->inherits("QQuickPopup")) {
        collectTexts(object->property("contentItem").value<QObject*>(), texts, seen, tips);
        collectTexts(object->property("background").value<QObject*>(), texts, seen, tips);
    }
    if (auto* item = qobject_cast<QQuickItem*>(object))
        for (QQuickItem* child : item->childItems())
            collectTexts(child, texts, seen, tips);
    for (QObject* child : object->children())
        collectTexts(child, texts, seen, tips);
}

// The tool tips made on hover under the object (HoverToolTip), each asked to show or to hide: a shown one makes its
// tip, whose text the walk then reads.
void askTips(QObject* object, bool shown, QSet<QObject*>& seen)
{
    if (object == nullptr || seen.contains(object))
        return;
    seen.insert(object);
    if (QString::fromLatin1(object->metaObject()->className()).startsWith(u"HoverToolTip"_s))
        object->setProperty("shown", shown);
    if (auto* item = qobject_cast<QQuickItem*>(object))
        for (QQuickItem* child : item->childItems())
            askTips(child, shown, seen);
    for (QObject* child : object->children())
        askTips(child, shown, seen);
}

QString hiddenMarkIn(const QString& text)
{
    for (const QChar c : text)
        if (Domain::isHiddenMark(c.unicode()))
            return u"U+"_s + QString::number(c.unicode(), 16).toUpper();
    return QString();
}

TestRepository hostileRepository(const TestRepository& origin)
{
    TestRepository folder;
    const QString subject
        = u"Sub\u202Eject <b>bold</b> <img src=\"http://127.0.0.1:9/x.png\"> \u2066a\u2069 \u200Bz\u200E"_s;
    folder.commitFile(u"f\u202Eile.txt"_s,
        "a\xE2\x80\xAE"
        "b\n",
        u"First \u2067isolated\u2069"_s);
    folder.git({ u"commit"_s, u"-q"_s, u"--allow-empty"_s, u"-m"_s, subject,
        u"--author=Au\u202Ethor \u200F<b>x</b> <who@example.com>"_s });
    folder.git({ u"remote"_s, u"add"_s, u"or\u200Digin"_s, origin.root() });
    folder.git({ u"push"_s, u"-q"_s, u"or\u200Digin"_s, u"main"_s });
    folder.git({ u"branch"_s, u"-q"_s, u"-u"_s, u"or\u200Digin/main"_s, u"main"_s });
    folder.git({ u"remote"_s, u"add"_s, u"back\u2069up"_s, origin.root() });
    for (const QString& branch : { u"rtl-\u202Eexe.txt"_s, u"zw-space"_s, u"zw\u200B-space"_s, u"iso-\u2068x\u2069"_s,
             u"bom-\uFEFFx"_s, u"<b>bold</b>"_s, u"lre-\u202A\u202B\u202C\u202Dx"_s, u"alm-\u061Cx"_s })
        folder.git({ u"branch"_s, branch });
    folder.git({ u"tag"_s, u"tag-\u202Etxt.exe"_s });
    folder.git({ u"tag"_s, u"-a"_s, u"-m"_s, u"Note \u202Eton"_s, u"t\u200Cag"_s });
    folder.write(u"z\u200Dw.txt"_s, "new\n");
    folder.write(u"f\u202Eile.txt"_s, "changed \xE2\x80\xAE\n");
    folder.git({ u"stash"_s, u"push"_s, u"-q"_s, u"-m"_s, u"Kept \u202Ewip"_s });
    folder.write(u"f\u202Eile.txt"_s, "changed again\n");
    return folder;
}

class HiddenMarksWindow : public ::testing::Test {
protected:
    HiddenMarksWindow()
        : origin(TestRepository::bare())
        , folder(hostileRepository(origin))
    {
    }

    QQuickWindow& window() const { return rig.window().window(); }
    QQuickItem* item(const QString& name) const { return rig.item(name); }

    // The window's texts now: none holds a hidden mark; the escapes of those seen are kept.
    void checkTexts(const char* where)
    {
        settleWindow(window());
        QSet<QObject*> asked;
        askTips(window().contentItem(), true, asked);
        settleWindow(window());
        QStringList texts;
        QSet<QObject*> seen;
        collectTexts(window().contentItem(), texts, seen, tips);
        QSet<QObject*> hidden;
        askTips(window().contentItem(), false, hidden);
        for (const QString& text : texts) {
            const QString mark = hiddenMarkIn(text);
            EXPECT_TRUE(mark.isEmpty()) << where << ": \"" << Domain::revealHiddenMarks(text).toStdString()
                                        << "\" shows " << mark.toStdString() << " unescaped";
            if (text.contains(u"\\u"_s))
                escaped.insert(text);
        }
    }
    void openFlyout(const QString& button)
    {
        QQuickItem* opener = item(button);
        ASSERT_NE(opener, nullptr) << button.toStdString();
        scrollIntoView(opener);
        settleWindow(window());
        QObject* popup = Desktop::FlyoutOpen::of(opener)->popup();
        ASSERT_TRUE(click(opener, button));
        ASSERT_TRUE(runUntil([&] { return popup->property("opened").toBool(); })) << button.toStdString();
        checkTexts(button.toUtf8().constData());
        pressKey(window(), Qt::Key_Escape);
        runUntil([&] { return !popup->property("visible").toBool(); });
    }
    bool escapedAny(const QString& part) const
    {
        return std::any_of(escaped.cbegin(), escaped.cend(), [&](const QString& text) { return text.contains(part); });
    }

    TestRepository origin;
    TestRepository folder;
    ShellWindowRig rig;
    QSet<QString> escaped;
    // The texts of the tool tips read.
    QSet<QString> tips;
};

TEST_F(HiddenMarksWindow, EveryPagePickerMenuAndDialogWritesHiddenMarksOut)
{
    rig.remember(folder.root());
    rig.composition->show();
    ASSERT_TRUE(runUntil([&] {
        ViewModels::ShellViewModel& shell = rig.shell();
        return shell.repository()->hasRepository() && !shell.repository()->isBusy();
    }));
    window().requestActivate();
    window().resize(1280, 800);

    pressKey(window(), Qt::Key_1, Qt::ControlModifier);
    checkTexts("the file status page");
    for (const QString& button : { u"BranchButton"_s, u"TagPickerButton"_s, u"StashPickerButton"_s,
             u"SyncRemoteSelector"_s, u"SyncBranchSelector"_s, u"AddCoAuthorButton"_s })
        openFlyout(button);

    // The discard question names the files it would throw away.
    ViewModels::FileStatusViewModel& lists = *rig.shell().fileStatusPage().fileStatus;
    const ViewModels::StatusList& unstaged = *lists.unstagedFiles();
    ASSERT_FALSE(unstaged.rows().isEmpty());
    for (const ViewModels::StatusRow& row : unstaged.rows())
        if (row.pathText().startsWith(u"f\\u202Eile"_s))
            lists.selection()->setSelectedUnstaged(row);
    settleWindow(window());
    ASSERT_TRUE(rig.click(u"DiscardButton"_s));
    ASSERT_TRUE(runUntil([&] { return item(u"DiscardOverlay"_s)->isVisible(); }));
    checkTexts("the discard question");
    pressKey(window(), Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !item(u"DiscardOverlay"_s)->isVisible(); }));

    pressKey(window(), Qt::Key_2, Qt::ControlModifier);
    QQuickItem* list = item(u"HistoryList"_s);
    ASSERT_TRUE(runUntil([&] { return list != nullptr && list->isVisible() && item(u"HistoryRow"_s) != nullptr; }));
    settleWindow(window());
    checkTexts("the history");
    QQuickItem* row = item(u"HistoryRow"_s);
    ASSERT_TRUE(click(row, u"HistoryRow"_s));
    settleWindow(window());
    checkTexts("the commit's details");
    QTest::mouseClick(&window(), Qt::RightButton, {}, centreOf(*row));
    settleWindow(window());
    checkTexts("the history row menu");
    pressKey(window(), Qt::Key_Escape);

    rig.shell().branches()->openCreateBranchCommand()->execute(QVariant());
    QQuickItem* box = item(u"StartPointSelector"_s);
    ASSERT_TRUE(runUntil([&] { return box != nullptr && box->isVisible() && box->height() > 0; }));
    ASSERT_TRUE(click(box, u"StartPointSelector"_s));
    settleWindow(window());
    checkTexts("the create-branch dialog");
    pressKey(window(), Qt::Key_Escape);
    // A name the user types keeps its characters, in the field and in the draft; what the window says of it is
    // written out.
    QQuickItem* editor = item(u"NewBranchNameEditor"_s);
    ASSERT_NE(editor, nullptr);
    editor->forceActiveFocus();
    QCoreApplication::postEvent(
        &window(), new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"new\u202Eone"_s));
    ASSERT_TRUE(runUntil([&] { return editor->property("text").toString() == u"new\u202Eone"_s; }));
    checkTexts("the create-branch dialog with a typed name");
    pressKey(window(), Qt::Key_Escape);

    // The walk read the hostile names, written out.
    for (const QString& part : { u"rtl-\\u202Eexe.txt"_s, u"zw\\u200B-space"_s, u"tag-\\u202Etxt.exe"_s,
             u"Sub\\u202Eject"_s, u"f\\u202Eile.txt"_s, u"Kept \\u202Ewip"_s, u"back\\u2069up"_s, u"Au\\u202Ethor"_s })
        EXPECT_TRUE(escapedAny(part)) << part.toStdString();
    // A commit row's tool tip among them.
    EXPECT_TRUE(
        std::any_of(tips.cbegin(), tips.cend(), [](const QString& tip) { return tip.contains(u"Sub\\u202Eject"_s); }));
}

} // namespace
} // namespace Orvo::Tests::HiddenMarksWindowChecks
