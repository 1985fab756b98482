// The sidebar's sync panel alone in a real window offscreen over a head-less shell whose repository has a real bare
// remote: the cards and lines each state of the repository shows, the two selectors and their pickers driven by the
// keyboard and the mouse (a keystroke in the upstream search keeping the rows that stay), and F5 after a cancelled
// read.

#include "Application/Live/Repository.h"
#include "Desktop/Behaviors/ShortcutMap.h"
#include "Desktop/Views/Branches/KeyTyping.h"
#include "Desktop/Views/ShellShortcuts.h"
#include "Desktop/Views/ViewRig.h"
#include "Domain/Accounts/AccountJson.h"
#include "Support/AccountSamples.h"
#include "Support/TestRepository.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Sync/SyncPanelRig.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Orvo::Tests {
namespace {

// What the tests hand the panel: the shell, and the publish dialog's opening command.
QVariantMap panelOf(const SyncPanelRig& sync, ViewModels::Command* publish)
{
    return { { u"shell"_s, QVariant::fromValue<QObject*>(sync.shell.shell.get()) },
        { u"publishCommand"_s, QVariant::fromValue<QObject*>(publish) } };
}

// The sidebar's width, so that the lines wrap as they do in the window.
const QSize sidebar(260, 640);

// One state of the repository and what the panel then shows, and does not.
struct PanelCase {
    const char* name;
    bool withRemote;
    std::function<void(SyncPanelRig&)> prepare;
    QStringList shown;
    QStringList hidden;
    // A link the case clicks, and whether that runs the publish command.
    QString link;
    bool publishes = false;
};

void PrintTo(const PanelCase& panel, std::ostream* out)
{
    *out << panel.name;
}

class SyncPanelStateTest : public testing::TestWithParam<PanelCase> { };

TEST_P(SyncPanelStateTest, ShowsTheCardOrTheLinesOfTheRepositorysState)
{
    const PanelCase& state = GetParam();
    SyncPanelRig sync(state.withRemote);
    if (state.prepare)
        state.prepare(sync);
    sync.open();
    int published = 0;
    ViewModels::RelayCommand publish([&published] { ++published; }, {});
    ViewRig view(u"SyncPanel"_s, panelOf(sync, &publish), sidebar);
    view.settle();
    const QStringList texts = shownTexts(&view.view());
    for (const QString& text : state.shown)
        EXPECT_TRUE(texts.contains(text))
            << text.toStdString() << " is not shown; shown: " << texts.join(u" | "_s).toStdString();
    for (const QString& text : state.hidden)
        EXPECT_FALSE(texts.contains(text)) << text.toStdString() << " is shown";
    if (!state.link.isEmpty()) {
        ASSERT_TRUE(view.click(state.link));
        EXPECT_EQ(published, state.publishes ? 1 : 0);
    }
}

// A second bare repository as the remote of that name, with main pushed to it when asked.
void addRemote(SyncPanelRig& sync, const QString& name, bool push)
{
    static std::vector<std::unique_ptr<TestRepository>> remotes;
    remotes.push_back(std::make_unique<TestRepository>(TestRepository::bare()));
    sync.local.git({ u"remote"_s, u"add"_s, name, remotes.back()->root() });
    if (push)
        sync.local.git({ u"push"_s, u"-q"_s, name, u"main"_s });
}

INSTANTIATE_TEST_SUITE_P(States, SyncPanelStateTest,
    testing::Values(
        PanelCase { "NoRemote", false, {},
            { u"No remote yet"_s, u"Publish repository…"_s, u"Publish this local repository to share it."_s },
            { u"UPSTREAM BRANCH"_s, u"Publish branch…"_s, u"Not on a branch"_s }, u"PublishLink"_s, true },
        PanelCase { "AnUnpublishedBranch", false, [](SyncPanelRig& sync) { addRemote(sync, u"origin"_s, false); },
            { u"main is not published yet"_s, u"Publish branch…"_s, u"Push it to a remote and set the upstream."_s },
            { u"No remote yet"_s, u"UPSTREAM BRANCH"_s }, u"PublishBranchLink"_s, true },
        PanelCase { "Published", true, {}, { u"UPSTREAM BRANCH"_s, u"main"_s, u"↑ 0 ahead  ·  ↓ 0 behind"_s },
            { u"REMOTE"_s, u"No remote yet"_s, u"main is not published yet"_s,
                u"Choose an existing remote to synchronize."_s } },
        PanelCase { "OneLocalCommit", true,
            [](SyncPanelRig& sync) { sync.local.commitFile(u"b.txt"_s, "b\n", u"Second"_s); },
            { u"↑ 1 ahead  ·  ↓ 0 behind"_s }, {} },
        PanelCase { "TwoRemotes", true, [](SyncPanelRig& sync) { addRemote(sync, u"backup"_s, true); },
            { u"REMOTE"_s, u"origin"_s, u"UPSTREAM BRANCH"_s, u"↑ 0 ahead  ·  ↓ 0 behind"_s }, {} },
        PanelCase { "Detached", true,
            [](SyncPanelRig& sync) {
                sync.local.git({ u"switch"_s, u"-q"_s, u"--detach"_s });
            },
            { u"Not on a branch"_s, u"Create branch here…"_s,
                u"Pull, push and publish need a branch. Commits made here stay until you leave."_s },
            { u"UPSTREAM BRANCH"_s, u"No remote yet"_s }, u"DetachedCreateBranchLink"_s, false },
        PanelCase { "DetachedWithACommit", false,
            [](SyncPanelRig& sync) {
                sync.local.git({ u"switch"_s, u"-q"_s, u"--detach"_s });
                sync.local.commitFile(u"b.txt"_s, "b\n", u"Detached"_s);
            },
            { u"1 commit is not on a branch"_s }, { u"No remote yet"_s, u"UPSTREAM BRANCH"_s } }),
    [](const testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

// The upstream selector's picker: what its flyout holds.
QQuickItem* pickerOf(ViewRig& view, const QString& selector)
{
    QQuickItem* button = view.item(selector);
    return button ? button->property("picker").value<QQuickItem*>() : nullptr;
}

// The row of the picker whose text is the label.
QQuickItem* rowOf(QQuickItem* picker, const QString& rowName, const QString& label)
{
    for (QQuickItem* row : findItems(picker, rowName))
        if (row->property("text").toString() == label)
            return row;
    return nullptr;
}

// A repository whose origin has main, dev, mango and a topic branch.
void pushBranches(SyncPanelRig& sync)
{
    for (const QString& branch : { u"dev"_s, u"mango"_s, u"topic"_s }) {
        sync.local.git({ u"branch"_s, branch });
        sync.local.git({ u"push"_s, u"-q"_s, u"origin"_s, branch });
    }
}

TEST(SyncPanelPickerTest, TabSpaceTypingAndEnterChooseTheFirstMatchAndEscapeCloses)
{
    SyncPanelRig sync;
    pushBranches(sync);
    sync.open();
    ViewRig view(u"SyncPanel"_s, panelOf(sync, nullptr), sidebar);
    QQuickItem* selector = view.item(u"SyncBranchSelector"_s);
    ASSERT_TRUE(reachable(selector, u"SyncBranchSelector"_s));
    for (int presses = 0; presses < 8 && !selector->hasActiveFocus(); ++presses)
        view.press(Qt::Key_Tab);
    ASSERT_TRUE(selector->hasActiveFocus()) << "Tab does not reach the upstream selector";

    QQuickItem* search = findItem(pickerOf(view, u"SyncBranchSelector"_s), u"UpstreamSearchBox"_s);
    ASSERT_NE(search, nullptr);
    view.press(Qt::Key_Space);
    view.settle();
    EXPECT_TRUE(sync.panel().isUpstreamPickerOpen());
    EXPECT_TRUE(search->hasActiveFocus()) << "the search box does not take the focus";
    EXPECT_EQ(search->property("placeholderText").toString(), u"Find a branch…"_s);

    QTest::keyClick(&view.window(), 'M', Qt::ShiftModifier);
    QTest::keyClick(&view.window(), 'A', Qt::ShiftModifier);
    view.settle();
    EXPECT_EQ(sync.selection().search(), u"MA"_s);
    const QStringList shown = SyncPanelRig::labelsOf(sync.selection().visible());
    QStringList sorted = shown;
    sorted.sort();
    ASSERT_EQ(sorted, (QStringList { u"main"_s, u"mango"_s }));
    EXPECT_EQ(findItems(pickerOf(view, u"SyncBranchSelector"_s), u"UpstreamRow"_s).size(), 2);
    view.press(Qt::Key_Return);
    view.settle();
    sync.settle();
    EXPECT_FALSE(sync.panel().isUpstreamPickerOpen());
    ASSERT_NE(sync.selection().selectedBranch(), nullptr);
    EXPECT_EQ(sync.selection().selectedBranch()->label(), shown.front());
    EXPECT_EQ(view.item(u"SyncBranchSelector"_s)->property("label").toString(), shown.front());

    // Enter opens it again, with an empty search and every branch; Escape closes it.
    selector->forceActiveFocus();
    view.press(Qt::Key_Return);
    view.settle();
    EXPECT_TRUE(sync.panel().isUpstreamPickerOpen());
    EXPECT_TRUE(search->hasActiveFocus());
    EXPECT_EQ(search->property("text").toString(), QString());
    EXPECT_EQ(sync.selection().visible().size(), 4);
    view.press(Qt::Key_Escape);
    view.settle();
    EXPECT_FALSE(sync.panel().isUpstreamPickerOpen());
    EXPECT_FALSE(selector->property("flyout").value<QObject*>()->property("visible").toBool());
}

TEST(SyncPanelPickerTest, ClickingAnUpstreamOfAnotherNameWarnsWhereThePushGoes)
{
    SyncPanelRig sync;
    pushBranches(sync);
    sync.open();
    ViewRig view(u"SyncPanel"_s, panelOf(sync, nullptr), sidebar);
    EXPECT_FALSE(view.item(u"SyncPushWarningText"_s)->isVisible());
    ASSERT_TRUE(view.click(u"SyncBranchSelector"_s));
    view.settle();
    ASSERT_TRUE(click(rowOf(pickerOf(view, u"SyncBranchSelector"_s), u"UpstreamRow"_s, u"dev"_s), u"dev"_s));
    sync.settle();
    view.settle();
    EXPECT_FALSE(sync.panel().isUpstreamPickerOpen());
    EXPECT_TRUE(view.item(u"SyncPushWarningText"_s)->isVisible());
    EXPECT_EQ(view.text(u"SyncPushWarningText"_s), u"Push sends main into origin/dev."_s);
    EXPECT_EQ(view.item(u"SyncBranchSelector"_s)->property("label").toString(), u"dev"_s);
}

// One keystroke in the upstream search: typed, Backspace, or the text selected and typed over; the rows the list
// then shows, in order, and how its model told the list.
struct UpstreamKey {
    enum Input { Type, Erase, Replace } input;
    QString typed;
    enum Change { Removed, Inserted, Replaced } change;
    QStringList shown;
};

// The rows the upstream list shows, top down: the delegate of every row of its model.
QList<QQuickItem*> upstreamRows(QQuickItem* picker)
{
    QQuickItem* list = findItem(picker, u"UpstreamBranchList"_s);
    QList<QQuickItem*> rows;
    if (list == nullptr)
        return rows;
    for (int index = 0; index < list->property("count").toInt(); ++index) {
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
        rows.append(row);
    }
    return rows;
}

TEST(SyncPanelPickerTest, AKeystrokeKeepsTheRowsThatStayAndShowsTheMatchesInOrder)
{
    SyncPanelRig sync;
    for (const QString& branch : { u"dev"_s, u"mango"_s, u"mint"_s, u"topic"_s })
        sync.local.git({ u"push"_s, u"-q"_s, u"origin"_s, u"main:"_s + branch });
    sync.local.git({ u"fetch"_s, u"-q"_s, u"origin"_s });
    sync.open();
    ViewRig view(u"SyncPanel"_s, panelOf(sync, nullptr), sidebar);
    ASSERT_TRUE(view.click(u"SyncBranchSelector"_s));
    view.settle();
    QQuickItem* picker = pickerOf(view, u"SyncBranchSelector"_s);
    ASSERT_TRUE(findItem(picker, u"UpstreamSearchBox"_s)->hasActiveFocus());
    QAbstractItemModel& model = *sync.panel().upstreamRows();

    const std::vector<UpstreamKey> keys {
        { UpstreamKey::Type, u"m"_s, UpstreamKey::Removed, { u"main"_s, u"mango"_s, u"mint"_s } },
        { UpstreamKey::Type, u"A"_s, UpstreamKey::Removed, { u"main"_s, u"mango"_s } },
        { UpstreamKey::Erase, {}, UpstreamKey::Inserted, { u"main"_s, u"mango"_s, u"mint"_s } },
        { UpstreamKey::Erase, {}, UpstreamKey::Inserted, { u"dev"_s, u"main"_s, u"mango"_s, u"mint"_s, u"topic"_s } },
        { UpstreamKey::Type, u"t"_s, UpstreamKey::Removed, { u"mint"_s, u"topic"_s } },
        { UpstreamKey::Replace, u"d"_s, UpstreamKey::Replaced, { u"dev"_s } },
        { UpstreamKey::Type, u"x"_s, UpstreamKey::Removed, {} },
    };
    QString search;
    for (const UpstreamKey& key : keys) {
        search = key.input == UpstreamKey::Erase ? search.chopped(1)
            : key.input == UpstreamKey::Replace  ? key.typed
                                                 : search + key.typed;
        const std::string label = "after \"" + search.toStdString() + "\"";
        QHash<QString, QPointer<QQuickItem>> before;
        for (QQuickItem* row : upstreamRows(picker))
            before.insert(row->property("text").toString(), row);
        const QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        const QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        const QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);

        if (key.input == UpstreamKey::Erase)
            view.press(Qt::Key_Backspace);
        else if (key.input == UpstreamKey::Replace)
            view.press(Qt::Key_A, Qt::ControlModifier);
        typeKeys(&view.window(), key.typed);
        view.settle();

        ASSERT_EQ(sync.selection().search(), search) << label;
        QStringList shown;
        for (QQuickItem* row : upstreamRows(picker)) {
            ASSERT_NE(row, nullptr) << label;
            shown.append(row->property("text").toString());
            // A row that was shown before the key is still drawn by the same delegate.
            if (key.change != UpstreamKey::Replaced && before.contains(shown.last())) {
                EXPECT_EQ(before.value(shown.last()), row) << label << ", " << shown.last().toStdString();
            }
        }
        EXPECT_EQ(shown, key.shown) << label;
        EXPECT_EQ(resets.count(), key.change == UpstreamKey::Replaced ? 1 : 0) << label;
        EXPECT_EQ(removals.count() > 0, key.change == UpstreamKey::Removed) << label;
        EXPECT_EQ(insertions.count() > 0, key.change == UpstreamKey::Inserted) << label;
    }
    EXPECT_TRUE(sync.panel().isUpstreamPickerOpen());
}

TEST(SyncPanelPickerTest, ChoosingAnotherRemoteEmptiesTheBranchesThenReadsThatRemotes)
{
    SyncPanelRig sync;
    addRemote(sync, u"backup"_s, true);
    sync.local.git({ u"push"_s, u"-q"_s, u"backup"_s, u"main:only-on-backup"_s });
    sync.open();
    ViewRig view(u"SyncPanel"_s, panelOf(sync, nullptr), sidebar);
    EXPECT_EQ(view.item(u"SyncRemoteSelector"_s)->property("label").toString(), u"origin"_s);
    ASSERT_TRUE(view.click(u"SyncRemoteSelector"_s));
    view.settle();
    QQuickItem* picker = pickerOf(view, u"SyncRemoteSelector"_s);
    EXPECT_EQ(findItems(picker, u"RemoteRow"_s).size(), 2);
    // The list empties the moment the choice is made; the other remote's read may already have ended by the time
    // the click returns, so the emptiness is caught as it happens.
    bool emptied = false;
    const QMetaObject::Connection watch
        = QObject::connect(&sync.selection(), &ViewModels::SyncSelection::branchesChanged,
            [&] { emptied = emptied || sync.selection().branches().isEmpty(); });
    ASSERT_TRUE(click(rowOf(picker, u"RemoteRow"_s, u"backup"_s), u"backup"_s));
    QObject::disconnect(watch);
    EXPECT_FALSE(sync.panel().isRemotePickerOpen());
    EXPECT_TRUE(emptied || sync.selection().branches().isEmpty());
    sync.settle();
    view.settle();
    EXPECT_EQ(view.item(u"SyncRemoteSelector"_s)->property("label").toString(), u"backup"_s);
    EXPECT_TRUE(SyncPanelRig::labelsOf(sync.selection().branches()).contains(u"only-on-backup"_s));
}

TEST(SyncPanelTest, TheCardsFollowTheRepositoryLive)
{
    SyncPanelRig sync(false);
    sync.open();
    ViewRig view(u"SyncPanel"_s, panelOf(sync, nullptr), sidebar);
    EXPECT_TRUE(view.item(u"NoRemoteCard"_s)->isVisible());
    EXPECT_FALSE(view.item(u"SyncTargetStack"_s)->isVisible());

    // A remote added behind the window: the branch is not published yet.
    const TestRepository origin = TestRepository::bare();
    sync.local.git({ u"remote"_s, u"add"_s, u"origin"_s, origin.root() });
    sync.refresh();
    view.settle();
    EXPECT_FALSE(view.item(u"NoRemoteCard"_s)->isVisible());
    EXPECT_TRUE(view.item(u"PublishBranchCard"_s)->isVisible());
    EXPECT_EQ(view.text(u"PublishBranchCardTitle"_s), u"main is not published yet"_s);

    // Published with its upstream: the selectors and the counts.
    sync.local.git({ u"push"_s, u"-q"_s, u"-u"_s, u"origin"_s, u"main"_s });
    sync.refresh();
    view.settle();
    EXPECT_FALSE(view.item(u"PublishBranchCard"_s)->isVisible());
    EXPECT_TRUE(view.item(u"SyncTargetStack"_s)->isVisible());
    EXPECT_EQ(view.text(u"SyncCountsText"_s), u"↑ 0 ahead  ·  ↓ 0 behind"_s);
    EXPECT_FALSE(view.item(u"SyncRemoteSelector"_s)->isVisible());

    // Detached: only the detached card.
    sync.local.git({ u"switch"_s, u"-q"_s, u"--detach"_s });
    sync.refresh();
    view.settle();
    EXPECT_TRUE(view.item(u"DetachedCard"_s)->isVisible());
    EXPECT_FALSE(view.item(u"SyncTargetStack"_s)->isVisible());
    EXPECT_EQ(view.text(u"DetachedCardTitle"_s), u"Not on a branch"_s);
}

TEST(SyncPanelTest, TheAccountBoxTakesAnotherAccountOnlyOnceItIsSaved)
{
    // Two signed-in accounts that can reach the https remote; the remote is never contacted.
    const QString instance = u"https://127.0.0.1:9/gl"_s;
    SyncPanelRig sync(false);
    QDir(sync.shell.rig.data.path()).mkpath(u"Orvo"_s);
    QFile accounts(sync.shell.rig.data.path() + u"/Orvo/accounts.json"_s);
    ASSERT_TRUE(accounts.open(QIODevice::WriteOnly));
    accounts.write(Domain::AccountJson::writeDocument({ { AccountSamples::gitLab(instance, u"dev"_s, u"42"_s),
        AccountSamples::gitLab(instance, u"ops"_s, u"43"_s) } }));
    accounts.close();
    sync.local.git({ u"remote"_s, u"add"_s, u"origin"_s, instance + u"/group/tool.git"_s });
    sync.local.git({ u"update-ref"_s, u"refs/remotes/origin/main"_s, u"HEAD"_s });
    sync.local.git({ u"branch"_s, u"--set-upstream-to=origin/main"_s });
    sync.open();
    ViewRig view(u"SyncPanel"_s, panelOf(sync, nullptr), sidebar);
    ASSERT_TRUE(view.item(u"SyncAccountSection"_s)->isVisible());
    QQuickItem* box = view.item(u"SyncAccountSelector"_s);
    const QStringList items = sync.panel().accountItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.front(), u"Existing Git credentials / SSH agent"_s);
    EXPECT_EQ(box->property("displayText").toString(), items.front());
    EXPECT_EQ(
        view.text(u"SyncAccountMessage"_s), u"Using your existing Git credentials. SSH uses its configured agent."_s);
    EXPECT_FALSE(view.item(u"SaveSyncAccountButton"_s)->isVisible());

    // Another account pointed at with the keyboard: nothing synchronises until it is saved.
    box->forceActiveFocus();
    view.press(Qt::Key_Down);
    view.settle();
    EXPECT_EQ(sync.panel().accountIndex(), 1);
    EXPECT_TRUE(view.item(u"SaveSyncAccountButton"_s)->isVisible());
    EXPECT_FALSE(sync.panel().fetchCommand()->canExecute());
    ASSERT_TRUE(view.click(u"SaveSyncAccountButton"_s));
    ASSERT_TRUE(runUntil([&] { return !sync.shell.repository().isWriting(); }));
    sync.settle();
    view.settle();
    EXPECT_EQ(view.text(u"SyncAccountMessage"_s), u"Using the saved account for this repository."_s);
    EXPECT_FALSE(view.item(u"SaveSyncAccountButton"_s)->isVisible());
    EXPECT_EQ(view.item(u"SyncAccountSelector"_s)->property("displayText").toString(), items.at(1));
    EXPECT_TRUE(sync.panel().fetchCommand()->canExecute());
}

TEST(SyncPanelTest, F5ReadsAgainAfterACancelledRead)
{
    SyncPanelRig sync;
    sync.open();
    ViewRig view(u"SyncPanel"_s, panelOf(sync, nullptr), sidebar);
    Desktop::ShortcutMap::install(
        view.window(), Desktop::shellShortcuts([&sync] { return sync.shell.shell.get(); }), {});
    sync.remotes().begin();
    ASSERT_TRUE(sync.remotes().isReading());
    sync.shell.repository().cancelRegistry().cancelAll();
    sync.settle();
    view.settle();
    EXPECT_TRUE(view.item(u"SyncMessageText"_s)->isVisible());
    EXPECT_EQ(view.text(u"SyncMessageText"_s), u"Reading sync information canceled. Press F5 to retry."_s);

    view.press(Qt::Key_F5);
    ASSERT_TRUE(runUntil([&] { return !sync.shell.repository().isBusy(); }));
    sync.settle();
    view.settle();
    EXPECT_FALSE(view.item(u"SyncMessageText"_s)->isVisible());
    EXPECT_EQ(view.text(u"SyncCountsText"_s), u"↑ 0 ahead  ·  ↓ 0 behind"_s);
}

} // namespace
} // namespace Orvo::Tests
