// One repository at a time in the composed window: repository A, then B, then A again are opened, each with
// branches, remote branches, a second remote, a stash, tags and changed files the other lacks. After each open the
// rows the pickers show (the branch, tag, stash, remote and upstream pickers) are read from the delegates the lists
// hold for their rows, in the order they stand, and compared with what git says of the open repository; the row
// menus of the status lists and of a commit's files are opened with a right click and each item's enabled state
// compared with the file on disk, the first menu of each repository for a row equal to the last one's before.
// At the end a filter is typed into the branch picker and a shown row clicked: git switched to that row's branch.

#include "Desktop/Behaviors/FlyoutOpen.h"
#include "Desktop/Views/Branches/KeyTyping.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Branches/BranchesViewModel.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Stash/StashViewModel.h"
#include "ViewModels/Sync/SyncViewModel.h"
#include "ViewModels/Tags/TagsViewModel.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

// A namespace of its own: the unity build joins this file's anonymous namespace with its neighbours'.
namespace Orvo::Tests::RepositorySwitchChecks {
namespace {

using namespace Qt::StringLiterals;

struct SwitchCase {
    const char* name;
    // Branches of A whose names carry marks a text view could take for its own: a right-to-left override and markup.
    bool markedNames;
};

void PrintTo(const SwitchCase& c, std::ostream* out)
{
    *out << c.name;
}

// One repository of the test: its own prefix on every name, so no row of one can pass for a row of the other.
struct Side {
    Side(const QString& prefix, const QString& current, bool marked)
        : prefix(prefix)
        , current(current)
    {
        folder.git({ u"checkout"_s, u"-q"_s, u"-b"_s, current });
        folder.commitFile(prefix + u"-tracked.txt"_s, "one\n", prefix + u" first"_s);
        folder.commitFile(u"shared.txt"_s, "shared\n", prefix + u" shared"_s);
        folder.commitFile(prefix + u"-other.txt"_s, "two\n", prefix + u" second"_s);
        for (const QString& branch : { prefix + u"-apple"_s, prefix + u"-pear"_s })
            folder.git({ u"branch"_s, branch });
        if (marked)
            for (const QString& branch : { u"\u202E"_s + prefix + u"-evil"_s, u"<b>x</b>"_s })
                folder.git({ u"branch"_s, branch });
        folder.git({ u"remote"_s, u"add"_s, u"origin"_s, origin.root() });
        folder.git({ u"push"_s, u"-q"_s, u"origin"_s, u"--all"_s });
        folder.git({ u"branch"_s, u"-q"_s, u"-u"_s, u"origin/"_s + current, current });
        folder.git({ u"branch"_s, prefix + u"-local"_s });
        folder.git({ u"remote"_s, u"add"_s, prefix + u"-mirror"_s, origin.root() });
        folder.git({ u"tag"_s, prefix + u"-v1"_s, u"HEAD~1"_s });
        folder.git({ u"tag"_s, prefix + u"-v2"_s });
        folder.write(prefix + u"-tracked.txt"_s, "kept\n");
        folder.git({ u"stash"_s, u"push"_s, u"-q"_s, u"-m"_s, prefix + u" kept"_s });
        folder.write(prefix + u"-tracked.txt"_s, "changed\n");
        folder.write(u"shared.txt"_s, "changed\n");
        folder.write(prefix + u"-new.txt"_s, "new\n");
        folder.write(u"staged.txt"_s, "staged\n");
        folder.git({ u"add"_s, prefix + u"-new.txt"_s, u"staged.txt"_s });
    }

    QStringList lines(const QStringList& arguments) const
    {
        const QString text = folder.git(arguments).text();
        return text.isEmpty() ? QStringList() : text.split(u'\n');
    }
    // The names in the order the branch list gives them: each UTF-16 unit upper-cased, then compared ordinally.
    static QStringList byName(QStringList names)
    {
        const auto key = [](const QString& text) {
            QString upper = text;
            for (QChar& unit : upper)
                unit = QChar(QChar::toUpper(unit.unicode()));
            return upper;
        };
        std::stable_sort(
            names.begin(), names.end(), [&](const QString& a, const QString& b) { return key(a) < key(b); });
        return names;
    }
    // The branch picker's rows as git gives them: the current branch, "LOCAL" and the other local branches, then
    // each remote with branches under "REMOTE · " and its name.
    QStringList branchRows() const
    {
        const QString head = folder.git({ u"branch"_s, u"--show-current"_s }).text();
        QStringList local = lines({ u"for-each-ref"_s, u"--format=%(refname:lstrip=2)"_s, u"refs/heads"_s });
        local.removeAll(head);
        QStringList rows { head, u"LOCAL"_s };
        rows += byName(local);
        for (const QString& remote : byName(lines({ u"remote"_s }))) {
            const QStringList branches
                = lines({ u"for-each-ref"_s, u"--format=%(refname:lstrip=2)"_s, u"refs/remotes/"_s + remote });
            if (branches.isEmpty())
                continue;
            rows += u"REMOTE · "_s + remote;
            rows += byName(branches);
        }
        return rows;
    }
    QStringList tagRows() const
    {
        return lines({ u"-c"_s, u"versionsort.suffix=-"_s, u"tag"_s, u"--sort=-v:refname"_s });
    }
    // Each stash's message without the "On <branch>: " git puts before it.
    QStringList stashRows() const
    {
        QStringList rows = lines({ u"stash"_s, u"list"_s, u"--format=%s"_s });
        for (QString& row : rows)
            row = row.mid(row.indexOf(u": "_s) + 2);
        return rows;
    }
    QStringList remoteRows() const { return lines({ u"remote"_s }); }
    QStringList upstreamRows() const
    {
        return byName(lines({ u"for-each-ref"_s, u"--format=%(refname:lstrip=3)"_s, u"refs/remotes/origin"_s }));
    }

    QString prefix;
    QString current;
    TestRepository origin = TestRepository::bare();
    TestRepository folder;
};

QRectF sceneRect(const QQuickItem& item)
{
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

// The delegates a list shows, top to bottom, those of the given name when one is given. Of a list view, the item it
// holds for each row, asked by index (a delegate it keeps for reuse, or one still on its way out, stays among its
// content's children but is no row of the list); of a column, its own children. Only those in sight.
QList<QQuickItem*> shownDelegates(QQuickItem* list, const QString& name = QString())
{
    QList<QQuickItem*> rows;
    if (list == nullptr)
        return rows;
    QList<QQuickItem*> candidates;
    if (list->inherits("QQuickItemView")) {
        const int count = list->property("count").toInt();
        for (int index = 0; index < count; ++index) {
            QQuickItem* made = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, made), Q_ARG(int, index));
            if (made != nullptr)
                candidates.append(made);
        }
    } else {
        candidates = list->childItems();
    }
    const QRectF shown = sceneRect(*list);
    for (QQuickItem* child : std::as_const(candidates))
        if (child->isVisible() && child->height() > 0 && sceneRect(*child).intersects(shown)
            && (name.isEmpty() || child->objectName() == name))
            rows.append(child);
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    return rows;
}

class RepositorySwitchWindow : public testing::TestWithParam<SwitchCase> {
protected:
    QQuickWindow& window() const { return rig.window().window(); }
    QQuickItem* item(const QString& name) const { return rig.item(name); }
    bool shown(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found != nullptr && found->isVisible();
    }
    void press(Qt::Key key) const { pressKey(window(), key); }

    testing::AssertionResult openRepository(const Side& side)
    {
        if (!rig.shell().repository()->hasRepository()) {
            rig.remember(side.folder.root());
            rig.composition->show();
        } else {
            ShellWindowRig::settle(rig.shell().session()->loadAsync(side.folder.root(), false));
        }
        const bool opened = runUntil([&] {
            ViewModels::ShellViewModel& shell = rig.shell();
            const auto& snapshot = shell.repository()->snapshot();
            return shell.repository()->hasRepository() && !shell.repository()->isBusy() && snapshot
                && QFileInfo(snapshot->root).canonicalFilePath() == QFileInfo(side.folder.root()).canonicalFilePath()
                && shell.branches() != nullptr && shell.sync() != nullptr && shell.sync()->hasState()
                && !shell.sync()->isSyncBusy();
        });
        if (!opened)
            return testing::AssertionFailure() << "the repository " << side.prefix.toStdString() << " did not open";
        window().requestActivate();
        pressKey(window(), Qt::Key_1, Qt::ControlModifier);
        settleWindow(window());
        return testing::AssertionSuccess();
    }

    // Opens the flyout of the named button with a real click, and waits until the list in it has rows.
    testing::AssertionResult openFlyout(const QString& button, const QString& list, const QString& row = QString())
    {
        QQuickItem* opener = item(button);
        if (opener == nullptr || !opener->isVisible())
            return testing::AssertionFailure() << "there is no " << button.toStdString() << " in sight";
        scrollIntoView(opener);
        settleWindow(window());
        QObject* popup = Desktop::FlyoutOpen::of(opener)->popup();
        if (auto aim = click(opener, button); !aim)
            return aim;
        if (!runUntil([&] {
                return popup->property("opened").toBool() && item(list) != nullptr && item(list)->isVisible()
                    && !shownDelegates(item(list), row).isEmpty();
            }))
            return testing::AssertionFailure() << "the flyout of " << button.toStdString() << " shows no rows";
        settleWindow(window());
        return testing::AssertionSuccess();
    }
    void closeFlyout()
    {
        press(Qt::Key_Escape);
        settleWindow(window());
    }

    // The text of each row of the list, top to bottom, as the delegates it made hold it: the list is scrolled from
    // its top to its end, and each delegate in sight read where it stands.
    QStringList shownTexts(const QString& list, const QString& row, const char* property) const
    {
        QQuickItem* view = item(list);
        QMap<qreal, QString> texts;
        const bool scrolls = view != nullptr && view->inherits("QQuickFlickable");
        if (scrolls) {
            view->setProperty("contentY", view->property("originY"));
            settleWindow(window());
        }
        for (int page = 0; page < 50; ++page) {
            for (QQuickItem* each : shownDelegates(view, row)) {
                texts.insert(each->y(), each->property(property).toString());
            }
            if (!scrolls || view->property("atYEnd").toBool())
                break;
            view->setProperty("contentY", view->property("contentY").toReal() + view->height() / 2);
            settleWindow(window());
        }
        if (scrolls) {
            view->setProperty("contentY", view->property("originY"));
            settleWindow(window());
        }
        return texts.values();
    }
    // The branch picker's rows as its delegates hold them (the name or caption the model gave each, which the text
    // view may show with its marks made visible).
    QStringList shownBranchRows() const { return shownTexts(u"BranchRows"_s, QString(), "text"); }

    void expectPickers(const Side& side)
    {
        SCOPED_TRACE(side.prefix.toStdString());
        ASSERT_TRUE(openFlyout(u"BranchButton"_s, u"BranchRows"_s));
        EXPECT_EQ(shownBranchRows(), side.branchRows());
        closeFlyout();

        ASSERT_TRUE(openFlyout(u"TagPickerButton"_s, u"TagList"_s, u"TagRow"_s));
        EXPECT_EQ(shownTexts(u"TagList"_s, u"TagRow"_s, "title"), side.tagRows());
        closeFlyout();

        ASSERT_TRUE(openFlyout(u"StashPickerButton"_s, u"StashList"_s, u"StashRow"_s));
        EXPECT_EQ(shownTexts(u"StashList"_s, u"StashRow"_s, "title"), side.stashRows());
        closeFlyout();

        ASSERT_TRUE(openFlyout(u"SyncRemoteSelector"_s, u"RemoteList"_s, u"RemoteRow"_s));
        EXPECT_EQ(shownTexts(u"RemoteList"_s, u"RemoteRow"_s, "text"), side.remoteRows());
        closeFlyout();

        ASSERT_TRUE(openFlyout(u"SyncBranchSelector"_s, u"UpstreamBranchList"_s, u"UpstreamRow"_s));
        EXPECT_EQ(shownTexts(u"UpstreamBranchList"_s, u"UpstreamRow"_s, "text"), side.upstreamRows());
        closeFlyout();
    }

    // Opens the menu of the list's row with a right click at it; the shown rows' paths in order.
    testing::AssertionResult openRowMenu(
        const QString& list, const QString& rowName, const QString& path, const QString& menu)
    {
        QQuickItem* target = nullptr;
        for (QQuickItem* row : shownDelegates(item(list), rowName))
            if (row->property("pathText").toString() == path)
                target = row;
        if (target == nullptr)
            return testing::AssertionFailure()
                << "the list " << list.toStdString() << " shows no row " << path.toStdString();
        auto aim = pressAtCentre(
            target, path, [](QWindow* at, QPoint point) { QTest::mouseClick(at, Qt::RightButton, {}, point); });
        if (!aim)
            return aim;
        QObject* opened = window().findChild<QObject*>(menu);
        if (opened == nullptr || !runUntil([&] { return opened->property("opened").toBool(); }))
            return testing::AssertionFailure() << "the menu " << menu.toStdString() << " did not open";
        settleWindow(window());
        return testing::AssertionSuccess();
    }
    // Whether each named item of the open menu is enabled, "name=yes" or "name=no".
    QStringList enabledStates(const QStringList& names) const
    {
        QStringList states;
        for (const QString& name : names) {
            QQuickItem* found = nullptr;
            for (QQuickItem* each : findItems(window().contentItem(), name))
                if (each->isVisible())
                    found = each;
            states.append(name + (found == nullptr ? u"=absent"_s : found->isEnabled() ? u"=yes"_s : u"=no"_s));
        }
        return states;
    }
    static QStringList expectedStates(const QStringList& names, bool exists)
    {
        QStringList states;
        for (const QString& name : names)
            states.append(name + (exists ? u"=yes"_s : u"=no"_s));
        return states;
    }

    void expectMenus(const Side& side)
    {
        SCOPED_TRACE(side.prefix.toStdString());
        const QStringList fileItems { u"OpenItem"_s, u"RevealItem"_s, u"CopyPathItem"_s };
        // A file both repositories changed alike gives an equal row in each: its menu opens first and last, so the
        // first menu of a repository is for the row the last menu of the one before was for.
        const QString changed = side.prefix + u"-tracked.txt"_s;
        const QString shared = u"shared.txt"_s;
        const QString added = side.prefix + u"-new.txt"_s;
        const QString staged = u"staged.txt"_s;
        EXPECT_EQ(
            shownTexts(u"UnstagedList"_s, u"StatusRow"_s, "pathText"), side.lines({ u"diff"_s, u"--name-only"_s }));
        EXPECT_EQ(shownTexts(u"StagedList"_s, u"StatusRow"_s, "pathText"),
            side.lines({ u"diff"_s, u"--cached"_s, u"--name-only"_s }));
        for (const auto& [list, path, menu] : { std::tuple { u"UnstagedList"_s, shared, u"UnstagedRowMenu"_s },
                 std::tuple { u"UnstagedList"_s, changed, u"UnstagedRowMenu"_s },
                 std::tuple { u"UnstagedList"_s, shared, u"UnstagedRowMenu"_s },
                 std::tuple { u"StagedList"_s, staged, u"StagedRowMenu"_s },
                 std::tuple { u"StagedList"_s, added, u"StagedRowMenu"_s },
                 std::tuple { u"StagedList"_s, staged, u"StagedRowMenu"_s } }) {
            ASSERT_TRUE(openRowMenu(list, u"StatusRow"_s, path, menu));
            EXPECT_EQ(enabledStates(fileItems), expectedStates(fileItems, QFileInfo::exists(side.folder.path(path))))
                << path.toStdString();
            press(Qt::Key_Escape);
            settleWindow(window());
        }

        // The history's commits, newest first; the newest one's files: its one file, whose menu acts on the file in
        // the working tree.
        pressKey(window(), Qt::Key_2, Qt::ControlModifier);
        ViewModels::HistoryViewModel& history = *rig.shell().history();
        ASSERT_TRUE(runUntil([&] {
            settleWindow(window());
            return !history.isHistoryBusy() && !shownDelegates(item(u"HistoryList"_s), u"HistoryRow"_s).isEmpty();
        }));
        EXPECT_EQ(shownTexts(u"HistoryList"_s, u"HistoryRow"_s, "subject"), side.lines({ u"log"_s, u"--format=%s"_s }));
        QQuickItem* newest = shownDelegates(item(u"HistoryList"_s), u"HistoryRow"_s).front();
        ASSERT_TRUE(click(newest, u"the newest commit"_s));
        const QString committed = side.prefix + u"-other.txt"_s;
        ASSERT_TRUE(runUntil([&] {
            const QList<QQuickItem*> rows = shownDelegates(item(u"CommitFilesList"_s), u"CommitFileRow"_s);
            return rows.size() == 1 && rows.front()->property("pathText").toString() == committed;
        }));
        ASSERT_TRUE(openRowMenu(u"CommitFilesList"_s, u"CommitFileRow"_s, committed, u"CommitFileMenu"_s));
        const QStringList commitItems { u"OpenCommitFileItem"_s, u"RevealCommitFileItem"_s,
            u"CopyCommitFilePathItem"_s };
        EXPECT_EQ(
            enabledStates(commitItems), expectedStates(commitItems, QFileInfo::exists(side.folder.path(committed))));
        press(Qt::Key_Escape);
        settleWindow(window());
        pressKey(window(), Qt::Key_1, Qt::ControlModifier);
        settleWindow(window());
    }

    ShellWindowRig rig;
};

TEST_P(RepositorySwitchWindow, EachPickerAndRowMenuShowsAndActsOnTheRepositoryThatIsOpen)
{
    const Side a(u"a"_s, u"main"_s, GetParam().markedNames);
    const Side b(u"b"_s, u"trunk"_s, false);
    for (const Side* side : { &a, &b, &a }) {
        ASSERT_TRUE(openRepository(*side));
        expectPickers(*side);
        expectMenus(*side);
        if (HasFatalFailure())
            return;
    }

    // A filter, then a click on a shown row: git switches to the branch the row shows.
    ASSERT_TRUE(openFlyout(u"BranchButton"_s, u"BranchRows"_s));
    QQuickItem* search = item(u"BranchSearchEditor"_s);
    ASSERT_TRUE(runUntil([&] { return search->hasActiveFocus(); }));
    typeKeys(&window(), u"pea"_s);
    const QStringList filtered { u"LOCAL"_s, u"a-pear"_s, u"REMOTE · origin"_s, u"origin/a-pear"_s };
    ASSERT_TRUE(runUntil([&] { return !shownBranchRows().contains(u"a-apple"_s); }));
    settleWindow(window());
    EXPECT_EQ(shownBranchRows(), filtered);
    QQuickItem* pear = nullptr;
    for (QQuickItem* row : shownDelegates(item(u"BranchRows"_s)))
        if (row->property("text").toString() == u"a-pear"_s)
            pear = findItem(row, u"BranchRow"_s);
    ASSERT_TRUE(click(pear, u"the shown a-pear row"_s));
    ASSERT_TRUE(runUntil([&] { return a.folder.git({ u"branch"_s, u"--show-current"_s }).text() == u"a-pear"_s; }));
}

// A failed write's sentence belongs to the repository it failed in: the error strip shows it there, and opening
// another repository, or the same one again, shows none.
class RepositorySwitchStrips : public RepositorySwitchWindow { };

TEST_P(RepositorySwitchStrips, AFailedWritesStripStaysWithItsRepository)
{
    const Side a(u"a"_s, u"main"_s, GetParam().markedNames);
    const Side b(u"b"_s, u"trunk"_s, false);
    ASSERT_TRUE(openRepository(a));
    a.folder.write(u".git/index.lock"_s, "");
    QQuickItem* row = nullptr;
    for (QQuickItem* each : shownDelegates(item(u"UnstagedList"_s), u"StatusRow"_s))
        if (each->property("pathText").toString() == u"shared.txt"_s)
            row = each;
    ASSERT_TRUE(click(row, u"the shared.txt row"_s));
    ASSERT_TRUE(rig.click(u"StageButton"_s));
    ASSERT_TRUE(runUntil([&] { return rig.shownText(u"ErrorText"_s).startsWith(u"The Git index is locked."_s); }))
        << rig.shownText(u"ErrorText"_s).toStdString();
    QFile::remove(a.folder.path(u".git/index.lock"_s));

    for (const Side* side : { &b, &a }) {
        SCOPED_TRACE(side->prefix.toStdString());
        ASSERT_TRUE(openRepository(*side));
        EXPECT_FALSE(shown(u"ErrorBanner"_s)) << rig.shownText(u"ErrorText"_s).toStdString();
        EXPECT_FALSE(shown(u"NoticeBanner"_s)) << rig.shownText(u"NoticeText"_s).toStdString();
        EXPECT_FALSE(rig.shownText(u"StatusText"_s).contains(u"index is locked"_s))
            << rig.shownText(u"StatusText"_s).toStdString();
    }
}

// The repository list shown over an open repository takes the keys from the history it hides, whether Ctrl+O or
// the Open button shows it: no key reaches a list the user no longer sees.
TEST_P(RepositorySwitchStrips, TheRepositoryListTakesTheKeysFromTheHistoryItHides)
{
    const Side a(u"a"_s, u"main"_s, GetParam().markedNames);
    const Side b(u"b"_s, u"trunk"_s, false);
    for (const Side* side : { &a, &b }) {
        const bool byKey = side == &a;
        SCOPED_TRACE(byKey ? "Ctrl+O" : "the Open button");
        ASSERT_TRUE(openRepository(*side));
        pressKey(window(), Qt::Key_2, Qt::ControlModifier);
        ASSERT_TRUE(runUntil([&] {
            settleWindow(window());
            return !shownDelegates(item(u"HistoryList"_s), u"HistoryRow"_s).isEmpty();
        }));
        ASSERT_TRUE(click(shownDelegates(item(u"HistoryList"_s), u"HistoryRow"_s).front(), u"the newest commit"_s));
        ASSERT_TRUE(runUntil([&] { return item(u"HistoryList"_s)->hasActiveFocus(); }));
        if (byKey)
            pressKey(window(), Qt::Key_O, Qt::ControlModifier);
        else
            ASSERT_TRUE(rig.click(u"OpenButton"_s));
        ASSERT_TRUE(runUntil([&] { return shown(u"RepositoriesView"_s); }));
        settleWindow(window());
        EXPECT_FALSE(item(u"HistoryList"_s)->hasActiveFocus());
        // The item with the keys and every item around it are in sight.
        QStringList hidden;
        for (QQuickItem* up = window().activeFocusItem(); up != nullptr; up = up->parentItem())
            if (!up->isVisible())
                hidden.append(
                    up->objectName().isEmpty() ? QString::fromUtf8(up->metaObject()->className()) : up->objectName());
        EXPECT_EQ(hidden, QStringList());
        // Down goes nowhere hidden: the history's selection stays on the newest commit.
        const int selected = rig.shell().history()->selectedIndex();
        press(Qt::Key_Down);
        EXPECT_EQ(rig.shell().history()->selectedIndex(), selected);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, RepositorySwitchWindow,
    testing::Values(SwitchCase { "PlainNames", false }, SwitchCase { "MarkedNames", true }),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Names, RepositorySwitchStrips, testing::Values(SwitchCase { "PlainNames", false }),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests::RepositorySwitchChecks
