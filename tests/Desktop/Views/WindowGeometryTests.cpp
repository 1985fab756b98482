// The composed window's geometry as a person sees it: at three window sizes, the shown page fills the whole space
// between the tool bar strip and the status bar while no strip shows, and gives up exactly the strips' height while
// one does.

#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

enum class Page { RepositoryList, FileStatus, History, Search };

struct GeometryCase {
    Page page;
    QSize size;
};

void PrintTo(const GeometryCase& c, std::ostream* out)
{
    static const char* const names[] = { "repository list", "file status", "history", "search" };
    *out << names[static_cast<int>(c.page)] << " at " << c.size.width() << "x" << c.size.height();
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

class WindowGeometry : public ::testing::TestWithParam<GeometryCase> {
protected:
    WindowGeometry()
    {
        folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        folder.write(u"a.txt"_s, "a2\n");
    }
    QQuickWindow& window() const { return rig.window().window(); }
    // Shows the case's page in a window of the case's size.
    testing::AssertionResult show(const GeometryCase& c)
    {
        if (c.page != Page::RepositoryList)
            rig.remember(folder.root());
        rig.composition->show();
        const bool opened = c.page == Page::RepositoryList
            ? runUntil([&] { return rig.item(u"RepositoriesView"_s) && rig.item(u"RepositoriesView"_s)->isVisible(); })
            : runUntil(
                [&] { return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy(); });
        if (!opened)
            return testing::AssertionFailure() << "the page did not open";
        if (c.page == Page::History)
            pressKey(window(), Qt::Key_2, Qt::ControlModifier);
        if (c.page == Page::Search)
            pressKey(window(), Qt::Key_3, Qt::ControlModifier);
        window().showNormal();
        window().resize(c.size);
        settleWindow(window());
        return testing::AssertionSuccess();
    }
    QQuickItem& page(const GeometryCase& c) const
    {
        QQuickItem* item = rig.item(c.page == Page::RepositoryList ? u"RepositoriesView"_s : u"WorkspaceGrid"_s);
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
    const GeometryCase c = GetParam();
    ASSERT_TRUE(show(c));
    EXPECT_NEAR(sceneRect(*rig.item(u"ShellStatusBar"_s)).bottom(), window().height(), 0.5);

    const QRectF empty = space();
    EXPECT_TRUE(sameEdges(sceneRect(page(c)), empty));
    EXPECT_LT(rig.item(u"NotificationBanners"_s)->height(), 0.5);

    rig.shell().statusBar()->setNotice(u"Switched to main."_s);
    settleWindow(window());
    const QQuickItem& banners = *rig.item(u"NotificationBanners"_s);
    ASSERT_GT(banners.height(), 0);
    EXPECT_TRUE(sameEdges(sceneRect(page(c)), empty.adjusted(0, banners.height(), 0, 0)));

    rig.shell().statusBar()->setNotice(QString());
    settleWindow(window());
    EXPECT_TRUE(sameEdges(sceneRect(page(c)), empty));
}

std::vector<GeometryCase> geometryCases()
{
    std::vector<GeometryCase> cases;
    for (const Page page : { Page::RepositoryList, Page::FileStatus, Page::History, Page::Search })
        for (const QSize size : { QSize(800, 600), QSize(1280, 800), QSize(1920, 1080) })
            cases.push_back({ .page = page, .size = size });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pages, WindowGeometry, ::testing::ValuesIn(geometryCases()));

} // namespace
} // namespace Orvo::Tests
