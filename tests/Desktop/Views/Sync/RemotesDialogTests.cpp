// The remotes dialog alone in a real window offscreen over the remotes view model of a head-less shell whose
// repository has a real bare remote: typed input and its sentences, Enter adding with a fetch, a row's edit and
// remove buttons, the address shown without its password, and Escape.

#include "Desktop/Themes/Palette.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Sync/SyncPanelRig.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

QVariantMap dialogOf(SyncPanelRig& sync)
{
    return { { u"viewModel"_s, QVariant::fromValue<QObject*>(&sync.remoteSettings()) } };
}

// The keys of the text, one after another, into the window's focus.
void keysOf(QQuickWindow& window, const QString& text)
{
    for (const QChar character : text)
        QTest::keyClick(&window, character.toLatin1());
}

// Types the text into the editor as a user would: a click into it, then the keys.
void typeInto(ViewRig& view, const QString& editor, const QString& text)
{
    ASSERT_TRUE(view.click(editor));
    keysOf(view.window(), text);
    view.settle();
}

// The names of the listed rows, in order.
QStringList rowNames(ViewRig& view)
{
    QStringList names;
    for (QQuickItem* name : view.items(u"RemoteName"_s))
        names.append(name->property("text").toString());
    return names;
}

// The row's button of that name, in the row of the remote.
QQuickItem* rowButton(ViewRig& view, const QString& remote, const QString& button)
{
    for (QQuickItem* row : view.items(u"RemoteRow"_s))
        if (findItem(row, u"RemoteName"_s)->property("text").toString() == remote)
            return findItem(row, button);
    return nullptr;
}

TEST(RemotesDialogTest, AddsEditsAndRemovesARemoteThroughItsPanels)
{
    SyncPanelRig sync;
    const TestRepository backup = TestRepository::bare();
    sync.local.git({ u"push"_s, u"-q"_s, backup.root(), u"main:release"_s });
    sync.local.git({ u"remote"_s, u"add"_s, u"hosted"_s, u"https://alice:s3cret@127.0.0.1:9/app.git"_s });
    sync.open();
    ViewRig view(u"RemotesDialog"_s, dialogOf(sync), QSize(900, 760));
    ViewModels::RemoteSettingsViewModel& dialog = sync.remoteSettings();
    EXPECT_FALSE(view.view().isVisible());
    dialog.openCommand()->execute();
    view.settle();
    ASSERT_TRUE(view.view().isVisible());
    EXPECT_EQ(rowNames(view), (QStringList { u"hosted"_s, u"origin"_s }));
    EXPECT_FALSE(view.item(u"NoRemoteText"_s)->isVisible());
    // The password is in no text and no tool tip.
    for (QQuickItem* address : view.items(u"RemoteAddress"_s))
        EXPECT_FALSE(address->property("text").toString().contains(u"s3cret"_s));
    for (QQuickItem* tip : view.items(u"RemoteAddressToolTip"_s))
        EXPECT_FALSE(tip->property("text").toString().contains(u"s3cret"_s));
    EXPECT_TRUE(view.item(u"AddRemotePanel"_s)->isVisible());
    EXPECT_FALSE(view.item(u"EditRemotePanel"_s)->isVisible());

    // A name another remote has in other letters; Enter does nothing while the form has an error.
    typeInto(view, u"NewRemoteNameEditor"_s, u"Origin"_s);
    typeInto(view, u"NewRemoteUrlEditor"_s, backup.root());
    EXPECT_TRUE(view.item(u"AddRemoteError"_s)->isVisible());
    EXPECT_EQ(view.text(u"AddRemoteError"_s), u"A remote named origin already exists. Choose another name."_s);
    view.press(Qt::Key_Return);
    view.settle();
    EXPECT_EQ(rowNames(view).size(), 2);

    // Enter adds it, and the fetch after adding brings its branches.
    ASSERT_TRUE(view.click(u"NewRemoteNameEditor"_s));
    view.press(Qt::Key_A, Qt::ControlModifier);
    keysOf(view.window(), u"backup"_s);
    view.settle();
    EXPECT_FALSE(view.item(u"AddRemoteError"_s)->isVisible());
    EXPECT_TRUE(view.item(u"FetchAfterAddingBox"_s)->property("checked").toBool());
    view.press(Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return rowNames(view).contains(u"backup"_s); }));
    EXPECT_TRUE(runUntil([&] {
        return SyncPanelRig::idOf(sync.local, u"refs/remotes/backup/release"_s)
            == SyncPanelRig::idOf(sync.local, u"HEAD"_s);
    }));
    ASSERT_TRUE(runUntil([&] { return !sync.shell.repository().isWriting(); }));
    sync.settle();
    EXPECT_EQ(view.text(u"NewRemoteNameEditor"_s), QString());

    // Its edit button opens the change panel with its name; Enter saves the new one.
    ASSERT_TRUE(click(rowButton(view, u"backup"_s, u"EditRemoteButton"_s), u"EditRemoteButton"_s));
    ASSERT_TRUE(runUntil([&] { return dialog.isEditing(); }));
    view.settle();
    EXPECT_FALSE(view.item(u"AddRemotePanel"_s)->isVisible());
    EXPECT_EQ(view.text(u"EditRemoteNameEditor"_s), u"backup"_s);
    EXPECT_EQ(view.text(u"EditRemoteUrlEditor"_s), backup.root());
    ASSERT_TRUE(view.click(u"EditRemoteNameEditor"_s));
    view.press(Qt::Key_A, Qt::ControlModifier);
    keysOf(view.window(), u"mirror"_s);
    view.press(Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return rowNames(view).contains(u"mirror"_s) && !dialog.isEditing(); }));
    EXPECT_EQ(sync.local.git({ u"remote"_s, u"get-url"_s, u"mirror"_s }).text(), backup.root());

    // Its trash button asks first; "Remove" removes it.
    ASSERT_TRUE(click(rowButton(view, u"mirror"_s, u"RemoveRemoteRowButton"_s), u"RemoveRemoteRowButton"_s));
    view.settle();
    EXPECT_TRUE(view.item(u"RemoveRemotePanel"_s)->isVisible());
    EXPECT_TRUE(view.text(u"RemoteRemoval"_s).startsWith(u"Removing mirror"_s))
        << view.text(u"RemoteRemoval"_s).toStdString();
    ASSERT_TRUE(view.click(u"RemoveRemoteButton"_s));
    ASSERT_TRUE(runUntil([&] { return !rowNames(view).contains(u"mirror"_s) && !dialog.isRemoving(); }));
    EXPECT_FALSE(sync.local.tryGit({ u"remote"_s, u"get-url"_s, u"mirror"_s }).exitCode == 0);
    EXPECT_TRUE(view.item(u"AddRemotePanel"_s)->isVisible());

    view.press(Qt::Key_Escape);
    view.settle();
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_FALSE(view.view().isVisible());
}

TEST(RemotesDialogTest, SavingARemoteRemovedMeanwhileSaysSoAndSavesNothing)
{
    SyncPanelRig sync;
    const TestRepository backup = TestRepository::bare();
    sync.local.git({ u"remote"_s, u"add"_s, u"backup"_s, backup.root() });
    sync.open();
    ViewRig view(u"RemotesDialog"_s, dialogOf(sync), QSize(900, 760));
    sync.remoteSettings().openCommand()->execute();
    view.settle();
    ASSERT_TRUE(click(rowButton(view, u"backup"_s, u"EditRemoteButton"_s), u"EditRemoteButton"_s));
    ASSERT_TRUE(runUntil([&] { return sync.remoteSettings().isEditing(); }));
    sync.local.git({ u"remote"_s, u"remove"_s, u"backup"_s });
    sync.refresh();
    view.settle();
    typeInto(view, u"EditRemoteNameEditor"_s, u"2"_s);
    EXPECT_EQ(
        view.text(u"EditRemoteError"_s), u"That remote is no longer in this repository. Refresh and try again."_s);
    EXPECT_FALSE(view.item(u"SaveRemoteButton"_s)->isEnabled());
    view.press(Qt::Key_Return);
    view.settle();
    EXPECT_TRUE(sync.remoteSettings().isEditing());
    EXPECT_FALSE(sync.local.tryGit({ u"remote"_s, u"get-url"_s, u"backup2"_s }).exitCode == 0);
}

// A row's buttons are quiet icons until the pointer rests on one: the edit button then shows the selection's ground
// with the accent icon, the remove button the danger tint with the red icon.
TEST(RemotesDialogTest, ARowsButtonsShowMutedIconsUntilThePointerRestsOnOne)
{
    SyncPanelRig sync;
    sync.open();
    ViewRig view(u"RemotesDialog"_s, dialogOf(sync), QSize(900, 760));
    sync.remoteSettings().openCommand()->execute();
    view.settle();
    const Desktop::Palette::VariantColors& palette = Desktop::Palette::of(Desktop::AppThemes::Light);
    const struct {
        QString button;
        QColor hoverGround;
        QColor hoverIcon;
    } cases[] = {
        { u"EditRemoteButton"_s, palette.selectedBrush, palette.accentBrush },
        { u"RemoveRemoteRowButton"_s, Desktop::Palette::shared().dangerTintBrush, palette.diffRemovedBrush },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.button.toStdString());
        QQuickItem* button = rowButton(view, u"origin"_s, entry.button);
        ASSERT_NE(button, nullptr);
        auto* icon = button->property("contentItem").value<QQuickItem*>();
        auto* ground = button->property("background").value<QQuickItem*>();
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(ground, nullptr);
        QTest::mouseMove(&view.window(), QPoint(1, 1));
        view.settle();
        EXPECT_EQ(icon->property("foreground").value<QColor>(), palette.mutedBrush);
        EXPECT_EQ(icon->opacity(), 0.45);
        EXPECT_EQ(ground->property("color").value<QColor>().alpha(), 0);
        EXPECT_EQ(ground->property("border").value<QObject*>()->property("width").toReal(), 0);

        QTest::mouseMove(
            &view.window(), button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        view.settle();
        EXPECT_EQ(icon->property("foreground").value<QColor>(), entry.hoverIcon);
        EXPECT_EQ(icon->opacity(), 1);
        EXPECT_EQ(ground->property("color").value<QColor>(), entry.hoverGround);
    }
}

} // namespace
} // namespace Orvo::Tests
