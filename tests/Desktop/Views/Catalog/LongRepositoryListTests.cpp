// The repository list page with its lists full: 500 listed folders (as many as the list holds) read through the real
// catalog adapter from its list file, and a GitLab account on the loopback provider with 500 projects. The page makes
// rows only for what is in sight, and the keyboard scrolls the page as it moves down the list.

#include "Desktop/Views/ViewRig.h"
#include "Infrastructure/Settings/SettingsStores.h"
#include "ViewModels/Repositories/HostedPageRig.h"

#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

constexpr int listed = 500;
// A screenful of rows (about 14 at this window's height) and the list views' cache either side, for both lists.
constexpr int mostRowsMade = 60;

class LongRepositoryListTest : public ::testing::Test {
protected:
    LongRepositoryListTest()
    {
        // Folders that are not there any more: the catalog lists them as missing without running git for each.
        QList<Domain::RepositoryEntry> entries;
        for (int index = 0; index < listed; ++index) {
            const QString name = u"repository-%1"_s.arg(index, 3, 10, QChar(u'0'));
            entries.append(Domain::RepositoryEntry { .path = gone.filePath(name), .name = name });
        }
        Infrastructure::RepositoryCatalogStore(hosted.listFile())
            .update([&entries](const QList<Domain::RepositoryEntry>&) { return entries; }, {});
        QList<QByteArray> projects;
        for (int index = 0; index < listed; ++index)
            projects.append(project("alice/repository-" + QByteArray::number(index).rightJustified(3, '0')));
        // The provider answers its projects a page at a time, as the listing asks for them.
        hosted.accounts.answer = [whole = hosted.accounts.answer, projects](
                                     const FakeHttpRequest& request) -> std::optional<FakeHttpResponse> {
            if (!request.target.startsWith("/gl/api/v4/projects"))
                return whole(request);
            const QUrlQuery query(QUrl::fromEncoded(request.target).query());
            const int size = query.queryItemValue(u"per_page"_s).toInt();
            const int page = query.queryItemValue(u"page"_s).toInt();
            return FakeProviderServer::json("[" + projects.mid((page - 1) * size, size).join(',') + "]");
        };
        hosted.signIn("glpat-alice", {});
        hosted.read();
        rig = std::make_unique<ViewRig>(u"RepositoriesView"_s,
            QVariantMap { { u"catalog"_s, QVariant::fromValue<QObject*>(&hosted.page) } }, QSize(1280, 900));
        rig->settle();
    }
    int rowsMade() const
    {
        return static_cast<int>(
            rig->items(u"LocalRepositoryRow"_s).size() + rig->items(u"RemoteRepositoryRow"_s).size());
    }
    QQuickItem& scroll() const { return *rig->item(u"CatalogScroll"_s); }
    qreal scrolledBy() const
    {
        return scroll().property("contentItem").value<QQuickItem*>()->property("contentY").toReal();
    }
    // The local row item of that index, when the list has made it.
    QQuickItem* localRow(int index) const
    {
        const QString name = hosted.page.filter()->visibleLocalList()->rowAt(index)->name();
        for (QQuickItem* row : rig->items(u"LocalRepositoryRow"_s))
            if (row->property("name").toString() == name)
                return row;
        return nullptr;
    }
    // The row lies whole inside the page's scroll view.
    bool inSight(const QQuickItem* row) const
    {
        if (row == nullptr || !row->isVisible())
            return false;
        const QRectF shown = scroll().mapRectToScene(QRectF(0, 0, scroll().width(), scroll().height()));
        return shown.contains(row->mapRectToScene(QRectF(0, 0, row->width(), row->height())));
    }
    int currentIndex() const { return rig->item(u"LocalRepositoriesList"_s)->property("currentIndex").toInt(); }

    QTemporaryDir gone;
    HostedPage hosted;
    std::unique_ptr<ViewRig> rig;
};

TEST_F(LongRepositoryListTest, EachListMakesOnlyTheRowsInSight)
{
    ASSERT_EQ(hosted.page.local()->localRows()->count(), listed);
    EXPECT_EQ(rig->text(u"LocalHeaderText"_s), u"Local repositories (500)"_s);
    EXPECT_GT(rowsMade(), 0);
    EXPECT_LE(rowsMade(), mostRowsMade);
    EXPECT_TRUE(inSight(localRow(0)));

    // The account's 500 rows, loaded below the local ones, are out of sight; chosen alone, they fill the page.
    ViewModels::AccountGroup* group = hosted.groups().value(0);
    ASSERT_NE(group, nullptr);
    hosted.load(group);
    rig->settle();
    ASSERT_EQ(group->rows().size(), listed);
    EXPECT_LE(rowsMade(), mostRowsMade);
    ASSERT_TRUE(rig->click(u"AccountScopeButton"_s));
    rig->settle();
    EXPECT_GT(rig->items(u"RemoteRepositoryRow"_s).size(), 0);
    EXPECT_LE(rowsMade(), mostRowsMade);

    // The search narrows the rows; clearing it brings the full list back at the same cost.
    ASSERT_TRUE(rig->click(u"AllScopeButton"_s));
    ASSERT_TRUE(rig->click(u"CatalogSearchEditor"_s));
    for (const char character : std::string("repository-499"))
        QTest::keyClick(&rig->window(), character);
    rig->settle();
    EXPECT_EQ(rig->items(u"LocalRepositoryRow"_s).size(), 1);
    EXPECT_EQ(rig->items(u"RemoteRepositoryRow"_s).size(), 1);
    rig->press(Qt::Key_A, Qt::ControlModifier);
    rig->press(Qt::Key_Backspace);
    rig->settle();
    EXPECT_EQ(hosted.page.filter()->visibleLocalList()->count(), listed);
    EXPECT_GT(rowsMade(), 1);
    EXPECT_LE(rowsMade(), mostRowsMade);
}

// Down on the last row in sight selects the next one and scrolls the page just enough to show it whole; further down
// the rows scrolled away are let go.
TEST_F(LongRepositoryListTest, DownAtTheLastRowInSightScrollsThePage)
{
    QQuickItem* list = rig->item(u"LocalRepositoriesList"_s);
    ASSERT_NE(list, nullptr);
    for (int tab = 0; tab < 12 && !list->hasActiveFocus(); ++tab)
        rig->press(Qt::Key_Tab);
    ASSERT_TRUE(list->hasActiveFocus());
    ASSERT_EQ(currentIndex(), 0);
    EXPECT_EQ(scrolledBy(), 0);

    for (int step = 0; step < 40 && inSight(localRow(currentIndex() + 1)); ++step)
        rig->press(Qt::Key_Down);
    const int last = currentIndex();
    ASSERT_GT(last, 3);
    ASSERT_FALSE(inSight(localRow(last + 1)));
    EXPECT_EQ(scrolledBy(), 0);

    rig->press(Qt::Key_Down);
    rig->settle();
    EXPECT_EQ(currentIndex(), last + 1);
    EXPECT_EQ(hosted.page.state()->selectedLocal(), hosted.page.filter()->visibleLocalList()->rowAt(last + 1));
    EXPECT_GT(scrolledBy(), 0);
    EXPECT_TRUE(inSight(localRow(last + 1)));
    EXPECT_TRUE(inSight(localRow(1)));

    for (int step = 0; step < 2 * last; ++step)
        rig->press(Qt::Key_Down);
    rig->settle();
    EXPECT_EQ(currentIndex(), 3 * last + 1);
    EXPECT_TRUE(inSight(localRow(3 * last + 1)));
    EXPECT_EQ(localRow(0), nullptr);
    EXPECT_LE(rowsMade(), mostRowsMade);

    // Up at the first row in sight scrolls back the other way.
    const qreal scrolled = scrolledBy();
    for (int step = 0; step < 40 && inSight(localRow(currentIndex() - 1)); ++step)
        rig->press(Qt::Key_Up);
    rig->press(Qt::Key_Up);
    rig->settle();
    EXPECT_LT(scrolledBy(), scrolled);
    EXPECT_TRUE(inSight(localRow(currentIndex())));
}

} // namespace
} // namespace Orvo::Tests
