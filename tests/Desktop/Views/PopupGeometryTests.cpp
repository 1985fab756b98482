// The composed window's popups as a person sees them: at three window sizes, each flyout, menu and combo box list
// opens wholly inside the window, a real click on its search box reaches it, and its list scrolls its last row into
// sight.

#include "Desktop/Behaviors/FlyoutOpen.h"
#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Branches/BranchesViewModel.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Sync/SyncViewModel.h"

#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

// A namespace of its own: the unity build joins this file's anonymous namespace with its neighbours'.
namespace Orvo::Tests::PopupGeometryChecks {
namespace {

using namespace Qt::StringLiterals;

enum class Popup { Upstream, Remote, CoAuthor, Branch, Tag, Stash, HistoryRowMenu, StartPointBox };

struct PopupCase {
    Popup popup;
    QSize size;
};

void PrintTo(const PopupCase& c, std::ostream* out)
{
    static const char* const names[] = { "upstream picker", "remote picker", "co-author picker", "branch flyout",
        "tag flyout", "stash flyout", "history row menu", "start point box" };
    *out << names[static_cast<int>(c.popup)] << " at " << c.size.width() << "x" << c.size.height();
}

QRectF sceneRect(const QQuickItem& item)
{
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

testing::AssertionResult inside(const QRectF& inner, const QRectF& outer, const char* what)
{
    if (inner.left() > outer.left() - 0.5 && inner.top() > outer.top() - 0.5 && inner.right() < outer.right() + 0.5
        && inner.bottom() < outer.bottom() + 0.5 && inner.height() > 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << what << " (" << inner.left() << ", " << inner.top() << ") - ("
                                       << inner.right() << ", " << inner.bottom() << ") is not inside (" << outer.left()
                                       << ", " << outer.top() << ") - (" << outer.right() << ", " << outer.bottom()
                                       << ")";
}

// The first flickable at or under the item.
QQuickItem* flickableIn(QQuickItem* item)
{
    if (item == nullptr || item->inherits("QQuickFlickable"))
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = flickableIn(child))
            return found;
    return nullptr;
}

void collectRows(QQuickItem* item, const QString& name, QList<QQuickItem*>& rows)
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (name.isEmpty() ? child->height() > 0 : child->objectName() == name)
            rows.append(child);
        else if (!name.isEmpty())
            collectRows(child, name, rows);
    }
}

// One repository for every case: a remote with many branches and a second remote, commits by several people, tags
// and stashes.
TestRepository* sharedFolder = nullptr;
TestRepository* sharedOrigin = nullptr;

TestRepository makeFolder(const TestRepository& origin)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    for (int i = 1; i <= 12; ++i)
        folder.git({ u"commit"_s, u"-q"_s, u"--allow-empty"_s, u"-m"_s, u"Work %1"_s.arg(i),
            u"--author=Person %1 <person%1@example.com>"_s.arg(i, 2, 10, QChar(u'0')) });
    for (int i = 1; i <= 28; ++i)
        folder.git({ u"commit"_s, u"-q"_s, u"--allow-empty"_s, u"-m"_s, u"More %1"_s.arg(i) });
    QByteArray refs;
    for (int i = 1; i <= 40; ++i) {
        const QByteArray number = QByteArray::number(i).rightJustified(2, '0');
        refs += "create refs/heads/topic-" + number + " HEAD\ncreate refs/tags/v" + number + " HEAD\n";
    }
    folder.git({ u"update-ref"_s, u"--stdin"_s }, refs);
    folder.git({ u"remote"_s, u"add"_s, u"origin"_s, origin.root() });
    folder.git({ u"push"_s, u"-q"_s, u"origin"_s, u"--all"_s });
    folder.git({ u"branch"_s, u"-q"_s, u"-u"_s, u"origin/main"_s, u"main"_s });
    folder.git({ u"remote"_s, u"add"_s, u"backup"_s, origin.root() });
    for (int i = 1; i <= 12; ++i) {
        folder.write(u"a.txt"_s, "change " + QByteArray::number(i) + "\n");
        folder.git({ u"stash"_s, u"push"_s, u"-q"_s, u"-m"_s, u"Kept %1"_s.arg(i) });
    }
    return folder;
}

// One composed window for every case a test process runs, resized for each: composing it costs more than the
// checks.
std::unique_ptr<ShellWindowRig> sharedRig;

class PopupGeometry : public ::testing::TestWithParam<PopupCase> {
protected:
    static void SetUpTestSuite()
    {
        sharedOrigin = new TestRepository(TestRepository::bare());
        sharedFolder = new TestRepository(makeFolder(*sharedOrigin));
    }
    static void TearDownTestSuite()
    {
        sharedRig.reset();
        delete sharedFolder;
        sharedFolder = nullptr;
        delete sharedOrigin;
        sharedOrigin = nullptr;
    }

    ShellWindowRig& rig() const { return *sharedRig; }
    QQuickWindow& window() const { return rig().window().window(); }
    QQuickItem* item(const QString& name) const { return rig().item(name); }

    // The window opened on the repository, on its file status page, at the case's size.
    testing::AssertionResult show(const PopupCase& c)
    {
        if (!sharedRig) {
            sharedRig = std::make_unique<ShellWindowRig>();
            rig().remember(sharedFolder->root());
            rig().composition->show();
            const bool opened = runUntil([&] {
                ViewModels::ShellViewModel& shell = rig().shell();
                return shell.repository()->hasRepository() && !shell.repository()->isBusy();
            });
            if (!opened)
                return testing::AssertionFailure() << "the repository did not open";
            window().requestActivate();
        }
        pressKey(window(), Qt::Key_1, Qt::ControlModifier);
        window().showNormal();
        window().resize(c.size);
        settleWindow(window());
        return testing::AssertionSuccess();
    }

    // The sidebar scrolls when its rows pass the window's height: the item is scrolled into its view, as a person
    // scrolls to it.
    void scrollTo(QQuickItem* target) const
    {
        scrollIntoView(target);
        settleWindow(window());
    }

    // Opens the flyout of the named button with a real click.
    testing::AssertionResult openFlyout(const QString& button, QObject*& popup)
    {
        QQuickItem* opener = item(button);
        if (opener == nullptr)
            return testing::AssertionFailure() << "there is no " << button.toStdString();
        scrollTo(opener);
        popup = Desktop::FlyoutOpen::of(opener)->popup();
        if (auto aim = click(opener, button); !aim)
            return aim;
        return testing::AssertionSuccess();
    }

    // Opens the case's popup as a person does; the popup, the search box a person clicks (if any), the list whose
    // last row the wheel brings into sight and the name of its rows (none: the list's own children); a short list
    // shows all its rows without scrolling.
    struct Opened {
        QObject* popup = nullptr;
        QString search;
        QString list;
        QString row;
        bool scrolls = true;
    };
    testing::AssertionResult open(Popup popup, Opened& opened)
    {
        switch (popup) {
        case Popup::Upstream:
            if (!runUntil([&] {
                    const ViewModels::SyncViewModel* sync = rig().shell().sync();
                    return sync != nullptr && sync->hasState() && !sync->isSyncBusy();
                }))
                return testing::AssertionFailure() << "the sync panel shows no state";
            opened = { .search = u"UpstreamSearchBox"_s, .list = u"UpstreamBranchList"_s, .row = u"UpstreamRow"_s };
            return openFlyout(u"SyncBranchSelector"_s, opened.popup);
        case Popup::Remote:
            opened = { .list = u"RemoteList"_s, .row = u"RemoteRow"_s, .scrolls = false };
            return openFlyout(u"SyncRemoteSelector"_s, opened.popup);
        case Popup::CoAuthor:
            opened = { .search = u"CoAuthorSearchBox"_s, .list = u"CoAuthorScroller"_s, .row = u"CoAuthorChoice"_s };
            if (auto aim = openFlyout(u"AddCoAuthorButton"_s, opened.popup); !aim)
                return aim;
            // The flyout reads the repository's people as it opens: its rows come once they are read.
            if (!runUntil([&] {
                    QQuickItem* list = listOf(*opened.popup, opened.list);
                    QQuickItem* flickable = list != nullptr ? flickableIn(list) : nullptr;
                    QList<QQuickItem*> rows;
                    if (flickable != nullptr)
                        collectRows(flickable->property("contentItem").value<QQuickItem*>(), opened.row, rows);
                    return !rows.isEmpty();
                }))
                return testing::AssertionFailure() << "the co-author picker offers no one";
            return testing::AssertionSuccess();
        case Popup::Branch:
            opened = { .search = u"BranchSearchEditor"_s, .list = u"BranchRows"_s, .row = u"BranchRow"_s };
            return openFlyout(u"BranchButton"_s, opened.popup);
        case Popup::Tag:
            opened = { .search = u"TagSearchBox"_s, .list = u"TagList"_s, .row = u"TagRow"_s };
            return openFlyout(u"TagPickerButton"_s, opened.popup);
        case Popup::Stash:
            opened = { .list = u"StashList"_s, .row = u"StashRow"_s };
            return openFlyout(u"StashPickerButton"_s, opened.popup);
        case Popup::HistoryRowMenu: {
            pressKey(window(), Qt::Key_2, Qt::ControlModifier);
            QQuickItem* list = item(u"HistoryList"_s);
            if (!runUntil([&] { return list != nullptr && list->isVisible() && item(u"HistoryRow"_s) != nullptr; }))
                return testing::AssertionFailure() << "the history shows no rows";
            settleWindow(window());
            // The lowest row in sight: its menu has no room below it.
            QList<QQuickItem*> rows;
            collectRows(list, u"HistoryRow"_s, rows);
            const QRectF shown = sceneRect(*list);
            QQuickItem* lowest = nullptr;
            for (QQuickItem* row : rows)
                if (shown.contains(sceneRect(*row))
                    && (lowest == nullptr || sceneRect(*row).top() > sceneRect(*lowest).top()))
                    lowest = row;
            if (lowest == nullptr)
                return testing::AssertionFailure() << "no history row lies wholly in sight";
            QTest::mouseClick(&window(), Qt::RightButton, {}, centreOf(*lowest));
            opened = {};
            runUntil([&] { return (opened.popup = shownPopup(u"HistoryRowMenu"_s)) != nullptr; });
            if (opened.popup == nullptr)
                return testing::AssertionFailure() << "the history row menu did not open";
            return testing::AssertionSuccess();
        }
        case Popup::StartPointBox: {
            rig().shell().branches()->openCreateBranchCommand()->execute(QVariant());
            QQuickItem* box = item(u"StartPointSelector"_s);
            if (!runUntil([&] { return box != nullptr && box->isVisible() && box->height() > 0; }))
                return testing::AssertionFailure() << "the create-branch dialog did not open";
            opened = { .popup = box->property("popup").value<QObject*>() };
            return click(box, u"StartPointSelector"_s);
        }
        }
        return testing::AssertionFailure() << "no such popup";
    }
    // The shown popup of that name: the overlay holds the items of the popups, each the child of its popup.
    QObject* shownPopup(const QString& name) const
    {
        QObject* found = nullptr;
        const auto visit = [&](const auto& self, QQuickItem* item) -> void {
            for (QQuickItem* child : item->childItems()) {
                if (child->isVisible() && child->parent() != nullptr && child->parent()->objectName() == name)
                    found = child->parent();
                self(self, child);
            }
        };
        visit(visit, window().contentItem());
        return found;
    }
    // The item of the popup itself, which the overlay shows.
    static QQuickItem* popupItem(const QObject& popup)
    {
        auto* content = popup.property("contentItem").value<QQuickItem*>();
        return content != nullptr ? content->parentItem() : nullptr;
    }
    // The list the wheel scrolls: the named item inside the popup, or the popup's own content.
    static QQuickItem* listOf(const QObject& popup, const QString& name)
    {
        auto* content = popup.property("contentItem").value<QQuickItem*>();
        return name.isEmpty() ? content : findItem(popupItem(popup), name);
    }

    // Scrolls the list to its end as a person's wheel or drag would; whether it scrolls (or already shows its end).
    bool scrollToEnd(QQuickItem& flickable) const
    {
        if (flickable.property("atYEnd").toBool())
            return true;
        if (!flickable.property("interactive").toBool())
            return false;
        const qreal origin = flickable.property("originY").toReal();
        flickable.setProperty("contentY", origin + flickable.property("contentHeight").toReal() - flickable.height());
        settleWindow(window());
        return flickable.property("atYEnd").toBool();
    }
};

TEST_P(PopupGeometry, OpensInsideTheWindowWithItsSearchBoxAndLastRowInReach)
{
    const PopupCase c = GetParam();
    ASSERT_TRUE(show(c));
    Opened opened;
    ASSERT_TRUE(open(c.popup, opened));
    ASSERT_NE(opened.popup, nullptr);
    ASSERT_TRUE(runUntil([&] { return opened.popup->property("opened").toBool(); }));
    settleWindow(window());
    const QRectF windowRect(0, 0, window().width(), window().height());
    QQuickItem* shown = popupItem(*opened.popup);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(inside(sceneRect(*shown), windowRect, "the popup"));
    // What it holds lies inside it, not cut off at its foot.
    auto* content = opened.popup->property("contentItem").value<QQuickItem*>();
    EXPECT_TRUE(inside(sceneRect(*content), sceneRect(*shown), "the popup's content"));

    if (!opened.search.isEmpty()) {
        QQuickItem* search = findItem(shown, opened.search);
        ASSERT_TRUE(click(search, opened.search));
        EXPECT_TRUE(search->hasActiveFocus());
        EXPECT_TRUE(opened.popup->property("opened").toBool());
    }

    QQuickItem* list = listOf(*opened.popup, opened.list);
    ASSERT_NE(list, nullptr);
    QQuickItem* rowsHolder = list;
    if (opened.scrolls) {
        QQuickItem* flickable = flickableIn(list);
        ASSERT_NE(flickable, nullptr);
        EXPECT_TRUE(scrollToEnd(*flickable));
        rowsHolder = flickable->property("contentItem").value<QQuickItem*>();
    }
    QList<QQuickItem*> rows;
    collectRows(rowsHolder, opened.row, rows);
    ASSERT_FALSE(rows.isEmpty());
    QQuickItem* last = *std::max_element(rows.cbegin(), rows.cend(),
        [](QQuickItem* a, QQuickItem* b) { return sceneRect(*a).bottom() < sceneRect(*b).bottom(); });
    EXPECT_TRUE(inside(sceneRect(*last), sceneRect(*list).intersected(windowRect), "the last row"));
    EXPECT_TRUE(reachable(last, u"the last row"_s));

    pressKey(window(), Qt::Key_Escape);
    runUntil([&] { return !opened.popup->property("visible").toBool(); });
    if (c.popup == Popup::StartPointBox) {
        pressKey(window(), Qt::Key_Escape);
        runUntil([&] { return !rig().item(u"StartPointSelector"_s)->isVisible(); });
    }
}

std::vector<PopupCase> popupCases()
{
    std::vector<PopupCase> cases;
    for (const Popup popup : { Popup::Upstream, Popup::Remote, Popup::CoAuthor, Popup::Branch, Popup::Tag, Popup::Stash,
             Popup::HistoryRowMenu, Popup::StartPointBox })
        for (const QSize size : { QSize(800, 600), QSize(1280, 800), QSize(1920, 1080) })
            cases.push_back({ .popup = popup, .size = size });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupGeometry, ::testing::ValuesIn(popupCases()));

} // namespace
} // namespace Orvo::Tests::PopupGeometryChecks
