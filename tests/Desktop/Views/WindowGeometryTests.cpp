// The composed window's geometry as a person sees it: at three window sizes, the shown page fills the whole space
// between the tool bar strip and the status bar while no strip shows, and gives up exactly the strips' height while
// one does. The pages of a stopped merge, rebase or cherry-pick, of the conflicts a stash left and of blame also leave
// no empty band inside: every column of the page hands its whole height to what it holds. A resolved file's change
// and the question that brings its conflict back lie within the merge page's detail panel. A stopped operation's
// sidebar entry keeps its whole label under its count; a commit row with many badges keeps its fixed columns; the
// merge dialog's two branch columns are equal on both its sides.

#include "Application/Live/RepositoryStates.h"
#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/History/BlameViewModel.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Merge/MergeRig.h"
#include "ViewModels/MergeDialog/MergeDialogViewModel.h"

#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

enum class Page { RepositoryList, FileStatus, History, Search };

void PrintTo(Page page, std::ostream* out)
{
    static const char* const names[] = { "repository list", "file status", "history", "search" };
    *out << names[static_cast<int>(page)];
}

QRectF sceneRect(const QQuickItem& item)
{
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

// Edges agree to within half a pixel: a layout may place an item at a fraction of a pixel.
testing::AssertionResult sameEdges(const QRectF& actual, const QRectF& expected)
{
    const auto near = [](qreal a, qreal b) { return qAbs(a - b) < 0.5; };
    if (near(actual.left(), expected.left()) && near(actual.top(), expected.top())
        && near(actual.right(), expected.right()) && near(actual.bottom(), expected.bottom()))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.left() << ", " << actual.top() << ") - (" << actual.right()
                                       << ", " << actual.bottom() << ") instead of (" << expected.left() << ", "
                                       << expected.top() << ") - (" << expected.right() << ", " << expected.bottom()
                                       << ")";
}

const QSize windowSizes[] = { QSize(800, 600), QSize(1280, 800), QSize(1920, 1080) };

// Where a column of the page leaves part of its height to nothing, or holds more than its height: each such column by
// the names of its items up to the page, with the height it has and the height its shown items take.
QStringList emptyBands(QQuickItem& page)
{
    QStringList found;
    const auto attached = [](const QQuickItem& item, const char* property) {
        for (QObject* child : item.children())
            if (QLatin1StringView(child->metaObject()->className()) == QLatin1StringView("QQuickLayoutAttached"))
                return child->property(property).toReal();
        return 0.0;
    };
    const auto pathOf = [&page](const QQuickItem* item) {
        QStringList names;
        for (; item != nullptr && item != &page; item = item->parentItem())
            names.prepend(item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                       : item->objectName());
        return names.join(u" > ");
    };
    const auto visit = [&](const auto& self, QQuickItem* item) -> void {
        if (!item->isVisible() || item->height() < 0.5)
            return;
        if (item->inherits("QQuickColumnLayout")) {
            qreal taken = 0;
            int shown = 0;
            QStringList heights;
            for (QQuickItem* child : item->childItems()) {
                if (!child->isVisible())
                    continue;
                taken += child->height() + attached(*child, "topMargin") + attached(*child, "bottomMargin");
                heights.append(QString::number(child->height()));
                ++shown;
            }
            if (shown > 0)
                taken += (shown - 1) * item->property("spacing").toReal();
            if (shown > 0 && qAbs(taken - item->height()) > 1)
                found.append(pathOf(item) + u": "_s + QString::number(item->height()) + u" high, its items take "_s
                    + QString::number(taken) + u" ("_s + heights.join(u", ") + u')');
        }
        for (QQuickItem* child : item->childItems())
            self(self, child);
    };
    visit(visit, &page);
    return found;
}

class WindowGeometry : public ::testing::TestWithParam<Page> {
protected:
    WindowGeometry()
    {
        folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        folder.write(u"a.txt"_s, "a2\n");
    }
    QQuickWindow& window() const { return rig.window().window(); }
    // Shows the case's page.
    testing::AssertionResult show(Page shown)
    {
        if (shown != Page::RepositoryList)
            rig.remember(folder.root());
        rig.composition->show();
        const bool opened = shown == Page::RepositoryList
            ? runUntil([&] { return rig.item(u"RepositoriesView"_s) && rig.item(u"RepositoriesView"_s)->isVisible(); })
            : runUntil(
                [&] { return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy(); });
        if (!opened)
            return testing::AssertionFailure() << "the page did not open";
        if (shown == Page::History)
            pressKey(window(), Qt::Key_2, Qt::ControlModifier);
        if (shown == Page::Search)
            pressKey(window(), Qt::Key_3, Qt::ControlModifier);
        window().showNormal();
        return testing::AssertionSuccess();
    }
    // The named parts that fill the page.
    static QStringList partsOf(Page shown)
    {
        switch (shown) {
        case Page::FileStatus: return { u"Staged"_s, u"Unstaged"_s, u"Diff"_s, u"Composer"_s };
        case Page::History: return { u"HistoryList"_s };
        default: return {};
        }
    }
    QQuickItem& page(Page shown) const
    {
        QQuickItem* item = rig.item(shown == Page::RepositoryList ? u"RepositoriesView"_s : u"WorkspaceGrid"_s);
        if (item == nullptr || !item->isVisible())
            throw std::runtime_error("the page is not shown");
        return *item;
    }
    // The space the page may take: from the tool bar strip's bottom edge to the status bar's top edge.
    QRectF space() const
    {
        const QRectF strip = sceneRect(*rig.item(u"ToolBarStrip"_s));
        const QRectF status = sceneRect(*rig.item(u"ShellStatusBar"_s));
        return QRectF(QPointF(0, strip.bottom()), QPointF(window().width(), status.top()));
    }

    TestRepository folder;
    ShellWindowRig rig;
};

TEST_P(WindowGeometry, ThePageFillsTheSpaceBelowTheToolBarAndGivesUpOnlyTheStripsHeight)
{
    const Page shown = GetParam();
    ASSERT_TRUE(show(shown));
    // A page's part that its loader could not make leaves the loader filling the space with nothing drawn in it.
    for (const QString& name : partsOf(shown)) {
        const QQuickItem* part = rig.item(name);
        ASSERT_NE(part, nullptr) << name.toStdString() << " was not made";
        EXPECT_TRUE(part->isVisible()) << name.toStdString();
    }
    for (const QSize size : windowSizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window().resize(size);
        settleWindow(window());
        ASSERT_EQ(window().size(), size);
        EXPECT_NEAR(sceneRect(*rig.item(u"ShellStatusBar"_s)).bottom(), window().height(), 0.5);

        const QRectF empty = space();
        EXPECT_TRUE(sameEdges(sceneRect(page(shown)), empty));
        EXPECT_LT(rig.item(u"NotificationBanners"_s)->height(), 0.5);
        // The repository list's scrolled columns are measured by their own tests.
        if (shown != Page::RepositoryList) {
            EXPECT_EQ(emptyBands(page(shown)), QStringList());
        }

        rig.shell().statusBar()->setNotice(u"Switched to main."_s);
        settleWindow(window());
        const QQuickItem& banners = *rig.item(u"NotificationBanners"_s);
        ASSERT_GT(banners.height(), 0);
        EXPECT_TRUE(sameEdges(sceneRect(page(shown)), empty.adjusted(0, banners.height(), 0, 0)));

        rig.shell().statusBar()->setNotice(QString());
        settleWindow(window());
        EXPECT_TRUE(sameEdges(sceneRect(page(shown)), empty));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, WindowGeometry, ::testing::Values(Page::RepositoryList, Page::FileStatus, Page::History, Page::Search));

// The pages of a section over a repository git left in its state: each case composes one window and measures it at
// the three sizes.
struct SectionCase {
    std::string name;
    RepositoryState state;
    // The page's item.
    QString page;
    // The word in the names of the page's abort buttons ("Merge" in "RequestAbortMergeButton"); none without them.
    QString abort;
};

void PrintTo(const SectionCase& c, std::ostream* out)
{
    *out << c.name;
}

class SectionGeometry : public ::testing::TestWithParam<SectionCase> {
protected:
    SectionGeometry()
    {
        folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        bringTo(folder, GetParam().state);
        rig.remember(folder.root());
        rig.composition->show();
    }
    QQuickWindow& window() const { return rig.window().window(); }
    // Shows the case's page: a stopped operation's page is where the window opens; blame is opened on a file of the
    // commit chosen in the history.
    testing::AssertionResult open()
    {
        if (!runUntil([&] { return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy(); }))
            return testing::AssertionFailure() << "the repository did not open";
        settleWindow(window());
        if (GetParam().state == RepositoryState::StashConflicts) {
            // Conflicts no operation accounts for leave the window on the file status page, with the way to theirs.
            QQuickItem* entry = rig.item(u"ConflictsButton"_s);
            if (!runUntil([&] { return entry != nullptr && entry->isVisible(); }))
                return testing::AssertionFailure() << "the sidebar shows no conflicts entry";
            if (testing::AssertionResult clicked = click(entry, u"ConflictsButton"_s); !clicked)
                return clicked;
        }
        if (GetParam().state == RepositoryState::Clean) {
            pressKey(window(), Qt::Key_2, Qt::ControlModifier);
            QQuickItem* commits = rig.item(u"HistoryList"_s);
            if (!runUntil([&] { return commits->property("count").toInt() > 0; }))
                return testing::AssertionFailure() << "the history shows no commit";
            ViewModels::HistoryViewModel& history = *rig.shell().history();
            history.setSelectedIndex(0);
            ViewModels::BlameViewModel& blame = *rig.shell().blame();
            ShellWindowRig::settle(blame.openAsync(u"a.txt"_s, folder.git({ u"rev-parse"_s, u"HEAD"_s }).text()));
            if (!runUntil([&] { return !blame.isBusy() && blame.rows().size() == 1; }))
                return testing::AssertionFailure() << "blame did not show the file";
        }
        if (!runUntil([&] { return rig.item(GetParam().page) != nullptr && rig.item(GetParam().page)->isVisible(); }))
            return testing::AssertionFailure() << "the page did not show";
        window().showNormal();
        return testing::AssertionSuccess();
    }
    // The space the section's page may take: right of the sidebar and its divider, from the tool bar strip's bottom
    // edge to the status bar's top edge.
    QRectF space() const
    {
        const QQuickItem& sidebar = *rig.item(u"SidebarView"_s);
        const QList<QQuickItem*> row = sidebar.parentItem()->childItems();
        const QQuickItem& divider = *row.at(row.indexOf(&sidebar) + 1);
        const QRectF strip = sceneRect(*rig.item(u"ToolBarStrip"_s));
        const QRectF status = sceneRect(*rig.item(u"ShellStatusBar"_s));
        return QRectF(QPointF(sceneRect(divider).right(), strip.bottom()), QPointF(window().width(), status.top()));
    }

    TestRepository folder;
    ShellWindowRig rig;
};

TEST_P(SectionGeometry, ThePageFillsTheSpaceBesideTheSidebarAndLeavesNoEmptyBand)
{
    ASSERT_TRUE(open());
    QQuickItem& page = *rig.item(GetParam().page);
    for (const QSize size : windowSizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window().resize(size);
        settleWindow(window());
        ASSERT_EQ(window().size(), size);

        const QRectF empty = space();
        EXPECT_TRUE(sameEdges(sceneRect(page), empty));
        EXPECT_EQ(emptyBands(page), QStringList());

        rig.shell().statusBar()->setNotice(u"Switched to main."_s);
        settleWindow(window());
        const qreal banners = rig.item(u"NotificationBanners"_s)->height();
        ASSERT_GT(banners, 0);
        EXPECT_TRUE(sameEdges(sceneRect(page), empty.adjusted(0, banners, 0, 0)));
        EXPECT_EQ(emptyBands(page), QStringList());

        rig.shell().statusBar()->setNotice(QString());
        settleWindow(window());
        EXPECT_TRUE(sameEdges(sceneRect(page), empty));
    }
}

// An operation page asked whether to abort: its in-place question lies within the page at every size, nothing of it
// cut off, and its buttons can be clicked; kept, the page shows its footer again.
class AbortGeometry : public SectionGeometry { };

TEST_P(AbortGeometry, TheAbortQuestionLiesWithinThePageAndItsButtonsCanBeReached)
{
    ASSERT_TRUE(open());
    const SectionCase& c = GetParam();
    QQuickItem& page = *rig.item(c.page);
    window().resize(windowSizes[1]);
    settleWindow(window());
    ASSERT_TRUE(rig.click(u"RequestAbort"_s + c.abort + u"Button"_s));
    ASSERT_TRUE(
        runUntil([&] { return rig.item(u"AbortTitle"_s) != nullptr && rig.item(u"AbortTitle"_s)->isVisible(); }));
    const QStringList parts { u"AbortTitle"_s, u"AbortText"_s, u"Keep"_s + c.abort + u"Button"_s,
        u"ConfirmAbort"_s + c.abort + u"Button"_s };
    for (const QSize size : windowSizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window().resize(size);
        settleWindow(window());
        const QRectF shown = sceneRect(page).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const QString& name : parts) {
            QQuickItem* part = rig.item(name);
            ASSERT_NE(part, nullptr) << name.toStdString();
            EXPECT_TRUE(shown.contains(sceneRect(*part))) << name.toStdString();
            EXPECT_GE(part->height(), part->implicitHeight() - 0.5) << name.toStdString();
        }
        EXPECT_TRUE(reachable(rig.item(parts.at(2)), parts.at(2)));
        EXPECT_TRUE(reachable(rig.item(parts.at(3)), parts.at(3)));
    }
    ASSERT_TRUE(rig.click(parts.at(2)));
    ASSERT_TRUE(runUntil([&] { return !rig.item(u"AbortTitle"_s)->isVisible(); }));
    EXPECT_TRUE(rig.item(u"RequestAbort"_s + c.abort + u"Button"_s)->isVisible());
}

// A merge with one of its two conflicts resolved by an edit: the resolved file chosen, its staged change lies within
// the detail panel at every size; asked to bring the conflict back, the question lies within the panel, its text at
// its full height and both its buttons reachable; kept, the question goes and the edit stays resolved.
TEST(ResolvedFileGeometry, TheResolvedChangeAndTheReopenQuestionLieWithinTheDetailPanel)
{
    TestRepository folder;
    conflictingMerge(folder);
    folder.write(u"b.txt"_s, "b from both\n");
    folder.git({ u"add"_s, u"b.txt"_s });

    ShellWindowRig rig;
    rig.remember(folder.root());
    rig.composition->show();
    QQuickWindow& window = rig.window().window();
    ASSERT_TRUE(runUntil([&] {
        return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy()
            && rig.item(u"MergeView"_s) != nullptr && rig.item(u"MergeView"_s)->isVisible();
    }));
    window.showNormal();
    window.resize(windowSizes[1]);
    settleWindow(window);
    ASSERT_TRUE(rig.click(u"ResolvedRow"_s));
    ASSERT_TRUE(runUntil(
        [&] { return rig.item(u"ResolvedChange"_s) != nullptr && rig.item(u"ResolvedChange"_s)->isVisible(); }));
    QQuickItem& panel = *rig.item(u"ConflictDetailPanel"_s);
    // Within the panel's width, at its full height, and within the panel's height unless the panel scrolls (a panel
    // too short for its header and a usable part of the file scrolls as a whole).
    QQuickItem& scroll = *rig.item(u"ConflictDetailScroll"_s);
    const auto within = [&](const QString& name) -> testing::AssertionResult {
        QQuickItem* part = rig.item(name);
        if (part == nullptr)
            return testing::AssertionFailure() << name.toStdString() << " is not there";
        const QRectF shown = sceneRect(panel).adjusted(-0.5, -0.5, 0.5, 0.5);
        const QRectF rect = sceneRect(*part);
        if (rect.left() < shown.left() || rect.right() > shown.right())
            return testing::AssertionFailure() << name.toStdString() << " lies outside the panel's width";
        if (!scroll.property("interactive").toBool() && (rect.top() < shown.top() || rect.bottom() > shown.bottom()))
            return testing::AssertionFailure()
                << name.toStdString() << " lies below or above a panel that does not scroll";
        if (part->height() < part->implicitHeight() - 0.5)
            return testing::AssertionFailure()
                << name.toStdString() << " is cut to " << part->height() << " of " << part->implicitHeight();
        return testing::AssertionSuccess();
    };
    for (const QSize size : windowSizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window.resize(size);
        settleWindow(window);
        EXPECT_TRUE(within(u"ResolvedTitle"_s));
        EXPECT_TRUE(sceneRect(panel).intersects(sceneRect(*rig.item(u"ResolvedChange"_s))));
        EXPECT_TRUE(reachable(rig.item(u"ReopenConflictButton"_s), u"ReopenConflictButton"_s));
    }

    ASSERT_TRUE(rig.click(u"ReopenConflictButton"_s));
    ASSERT_TRUE(runUntil([&] {
        return rig.item(u"ReopenConfirmation"_s) != nullptr && rig.item(u"ReopenConfirmation"_s)->isVisible();
    }));
    for (const QSize size : windowSizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window.resize(size);
        settleWindow(window);
        for (const QString& name : { u"ReopenConfirmation"_s, u"ReopenText"_s })
            EXPECT_TRUE(within(name));
        EXPECT_TRUE(reachable(rig.item(u"KeepEditButton"_s), u"KeepEditButton"_s));
        EXPECT_TRUE(reachable(rig.item(u"ConfirmReopenButton"_s), u"ConfirmReopenButton"_s));
    }
    ASSERT_TRUE(rig.click(u"KeepEditButton"_s));
    ASSERT_TRUE(runUntil([&] { return !rig.item(u"ReopenConfirmation"_s)->isVisible(); }));
    EXPECT_TRUE(rig.item(u"ResolvedChange"_s)->isVisible());
    EXPECT_EQ(folder.read(u"b.txt"_s), "b from both\n");
}

// A stopped merge or rebase in the sidebar: the count lies over the entry's right end, 10 from it and centred on it;
// the label is whole at every size, or, where this machine's font makes it reach the count, cut before the count with
// the whole label as the entry's tool tip; a click on the count reaches the entry under it.
struct EntryCase {
    std::string name;
    RepositoryState state;
    QString button;
    QString count;
    QString label;
    QString page;
};

void PrintTo(const EntryCase& c, std::ostream* out)
{
    *out << c.name;
}

class SidebarEntryGeometry : public ::testing::TestWithParam<EntryCase> { };

TEST_P(SidebarEntryGeometry, TheCountLiesOverTheEntryAndTheLabelStaysWhole)
{
    const EntryCase& c = GetParam();
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    bringTo(folder, c.state);
    ShellWindowRig rig;
    rig.remember(folder.root());
    rig.composition->show();
    QQuickWindow& window = rig.window().window();
    ASSERT_TRUE(
        runUntil([&] { return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy(); }));
    window.showNormal();
    QQuickItem* sidebar = rig.item(u"SidebarView"_s);
    ASSERT_NE(sidebar, nullptr);
    QQuickItem* button = findItem(sidebar, c.button);
    QQuickItem* count = findItem(sidebar, c.count);
    ASSERT_TRUE(button != nullptr && count != nullptr);
    ASSERT_TRUE(runUntil([&] { return button->isVisible() && count->isVisible(); }));
    QQuickItem* label = findItem(button, u"NavLabel"_s);
    ASSERT_NE(label, nullptr);
    for (const QSize size : windowSizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window.resize(size);
        settleWindow(window);
        EXPECT_EQ(label->property("text").toString(), c.label);
        // Whole, or where this machine's font is too wide for the entry, the whole label is the entry's tool tip.
        if (label->property("truncated").toBool())
            EXPECT_EQ(button->property("toolTip").toString(), c.label);
        else
            EXPECT_GE(label->width(), label->property("implicitWidth").toReal() - 0.5);
        const QRectF entry = sceneRect(*button);
        const QRectF pill = sceneRect(*count);
        EXPECT_NEAR(pill.right(), entry.right() - 10, 0.5);
        EXPECT_NEAR(pill.center().y(), entry.center().y(), 0.5);
        EXPECT_TRUE(entry.contains(pill));
        // Whole or cut, the label never runs under the count.
        EXPECT_LE(sceneRect(*label).right(), pill.left() + 0.5);
    }
    // The pointer goes through the count to the entry: from another page, a click on the count opens the entry's.
    pressKey(window, Qt::Key_2, Qt::ControlModifier);
    ASSERT_TRUE(
        runUntil([&] { return rig.item(u"HistoryList"_s) != nullptr && rig.item(u"HistoryList"_s)->isVisible(); }));
    settleWindow(window);
    QTest::mouseClick(&window, Qt::LeftButton, {}, centreOf(*count));
    EXPECT_TRUE(runUntil([&] { return rig.item(c.page) != nullptr && rig.item(c.page)->isVisible(); }));
}

INSTANTIATE_TEST_SUITE_P(Operations, SidebarEntryGeometry,
    ::testing::Values(EntryCase { .name = "merge",
                          .state = RepositoryState::Merging,
                          .button = u"MergeButton"_s,
                          .count = u"MergeConflictCount"_s,
                          .label = u"Merge in progress"_s,
                          .page = u"MergeView"_s },
        EntryCase { .name = "rebase",
            .state = RepositoryState::Rebasing,
            .button = u"RebaseButton"_s,
            .count = u"RebaseStepCount"_s,
            .label = u"Rebase in progress"_s,
            .page = u"RebaseView"_s }),
    [](const testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

// A commit with thirty reference badges: at every size its row keeps the five fixed columns, the date 120 wide at the
// row's end inside the list, the badges cut at the end of the message cell, which ends before the date.
TEST(CommitRowGeometry, ManyBadgesStayInsideTheMessageCellAndTheDateKeepsItsWidth)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    for (int tag = 1; tag <= 30; ++tag)
        folder.git({ u"tag"_s, u"release-%1"_s.arg(tag, 2, 10, QChar(u'0')) });
    ShellWindowRig rig;
    rig.remember(folder.root());
    rig.composition->show();
    QQuickWindow& window = rig.window().window();
    ASSERT_TRUE(
        runUntil([&] { return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy(); }));
    window.showNormal();
    pressKey(window, Qt::Key_2, Qt::ControlModifier);
    QQuickItem* list = rig.item(u"HistoryList"_s);
    ASSERT_TRUE(runUntil([&] { return list != nullptr && list->property("count").toInt() > 0; }));
    for (const QSize size : windowSizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window.resize(size);
        settleWindow(window);
        QQuickItem* row = findItem(list, u"HistoryRow"_s);
        ASSERT_NE(row, nullptr);
        ASSERT_GE(findItems(row, u"RefBadge"_s).size(), 30);
        const QRectF shown = sceneRect(*list);
        const QRectF author = sceneRect(*findItem(row, u"CommitAuthor"_s));
        const QRectF id = sceneRect(*findItem(row, u"CommitShortId"_s));
        QQuickItem* cell = findItem(row, u"CommitMessageCell"_s);
        const QRectF message = sceneRect(*cell);
        const QRectF date = sceneRect(*findItem(row, u"CommitDate"_s));
        EXPECT_NEAR(author.width(), 150, 0.5);
        EXPECT_NEAR(id.width(), 100, 0.5);
        EXPECT_NEAR(date.width(), 120, 0.5);
        EXPECT_LE(date.right(), shown.right() + 0.5);
        EXPECT_LE(message.right(), date.left() + 0.5);
        EXPECT_GE(message.width(), 0);
        EXPECT_TRUE(cell->clip());
        // The subject takes what the badges leave of the cell, nothing when they fill it.
        const QRectF subject = sceneRect(*findItem(row, u"CommitSubject"_s));
        EXPECT_TRUE(subject.width() < 0.5 || subject.right() <= message.right() + 0.5)
            << subject.left() << " - " << subject.right() << " in a cell ending at " << message.right();
    }
}

// The merge dialog's branch row and the rebase side's: the two sides share the width the 76 wide middle column leaves
// equally at every window size, their selectors and hints alike.
TEST(BranchRowGeometry, BothSidesOfTheBranchRowAreEquallyWide)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    folder.git({ u"branch"_s, u"bugfix-1"_s });
    folder.commitFile(u"a.txt"_s, "main\n", u"Main edit"_s);
    ShellWindowRig rig;
    rig.remember(folder.root());
    rig.composition->show();
    QQuickWindow& window = rig.window().window();
    ASSERT_TRUE(runUntil([&] {
        ViewModels::MergeDialogViewModel* dialog = rig.shell().dialogs().mergeDialog;
        return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy() && dialog != nullptr
            && dialog->openCommand()->canExecute();
    }));
    window.showNormal();
    ViewModels::MergeDialogViewModel& dialog = *rig.shell().dialogs().mergeDialog;
    dialog.openCommand()->execute({});
    ViewModels::MergeDraft& draft = *dialog.merge()->draft();
    ASSERT_TRUE(runUntil([&] { return dialog.isOpen() && !draft.fromOptions().isEmpty(); }));
    const auto sides = [&](const QString& lead, const QString& trail, const QString& leadHint,
                           const QString& trailHint) {
        QQuickItem* from = rig.item(lead);
        QQuickItem* into = rig.item(trail);
        ASSERT_TRUE(from != nullptr && into != nullptr);
        ASSERT_TRUE(runUntil([&] { return from->isVisible() && into->isVisible(); }));
        for (const QSize size : windowSizes) {
            SCOPED_TRACE(testing::Message() << lead.toStdString() << " at " << size.width() << "x" << size.height());
            window.resize(size);
            settleWindow(window);
            const QRectF row = sceneRect(*from->parentItem());
            const qreal side = (row.width() - 76) / 2;
            EXPECT_NEAR(sceneRect(*from).width(), side, 0.5);
            EXPECT_NEAR(sceneRect(*into).width(), side, 0.5);
            EXPECT_NEAR(sceneRect(*from).left(), row.left(), 0.5);
            EXPECT_NEAR(sceneRect(*into).right(), row.right(), 0.5);
            EXPECT_NEAR(rig.item(leadHint)->width(), rig.item(trailHint)->width(), 0.5);
            EXPECT_NEAR(rig.item(trailHint)->width(), side - 2, 0.5);
        }
    };
    sides(u"MergeFromSelector"_s, u"MergeIntoSelector"_s, u"MergeFromHint"_s, u"MergeIntoHint"_s);
    dialog.showRebaseCommand()->execute({});
    sides(u"RebaseBranchBox"_s, u"RebaseOntoSelector"_s, u"RebaseBranchHint"_s, u"RebaseOntoHint"_s);
}

// Blame's first row starts a block like every other block's first row: the divider lies above it, and its label
// (the commit, the author and the age) is whole in its 240 wide column at every size.
class BlameRowGeometry : public SectionGeometry { };

TEST_P(BlameRowGeometry, TheFirstRowHasItsDividerAndItsWholeLabel)
{
    ASSERT_TRUE(open());
    QQuickItem& page = *rig.item(GetParam().page);
    for (const QSize size : windowSizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window().resize(size);
        settleWindow(window());
        QQuickItem* first = findItem(&page, u"BlameLine"_s);
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(first->property("index").toInt(), 0);
        QQuickItem* divider = findItem(first, u"BlockStart"_s);
        ASSERT_NE(divider, nullptr);
        EXPECT_TRUE(divider->isVisible());
        EXPECT_NEAR(sceneRect(*divider).top(), sceneRect(*first).top(), 0.5);
        QQuickItem* label = findItem(first, u"BlameLabel"_s);
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->property("truncated").toBool()) << label->property("text").toString().toStdString();
        EXPECT_LE(label->x() + label->width(), 4 + 240 + 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Blame, BlameRowGeometry,
    ::testing::Values(SectionCase { .name = "blame", .state = RepositoryState::Clean, .page = u"BlameOverlay"_s }),
    [](const testing::TestParamInfo<SectionCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Operations, AbortGeometry,
    ::testing::Values(
        SectionCase { .name = "merge", .state = RepositoryState::Merging, .page = u"MergeView"_s, .abort = u"Merge"_s },
        SectionCase {
            .name = "rebase", .state = RepositoryState::Rebasing, .page = u"RebaseView"_s, .abort = u"Rebase"_s },
        SectionCase { .name = "cherry_pick",
            .state = RepositoryState::CherryPicking,
            .page = u"PickView"_s,
            .abort = u"Pick"_s }),
    [](const testing::TestParamInfo<SectionCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Sections, SectionGeometry,
    ::testing::Values(SectionCase { .name = "merge", .state = RepositoryState::Merging, .page = u"MergeView"_s },
        SectionCase { .name = "rebase", .state = RepositoryState::Rebasing, .page = u"RebaseView"_s },
        SectionCase { .name = "cherry_pick", .state = RepositoryState::CherryPicking, .page = u"PickView"_s },
        SectionCase { .name = "conflicts", .state = RepositoryState::StashConflicts, .page = u"StashConflictsView"_s },
        SectionCase { .name = "blame", .state = RepositoryState::Clean, .page = u"BlameOverlay"_s }),
    [](const testing::TestParamInfo<SectionCase>& info) { return info.param.name; });

} // namespace
} // namespace Orvo::Tests
