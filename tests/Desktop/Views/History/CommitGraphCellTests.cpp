// The commit graph cell: its width for a page's lanes, its lane colours, its curves and its head ring, drawn in a
// real window and read back from the pixels; every row of merging and forking lanes drawn in the window as the pens
// stroke it.

#include "Desktop/Controls/ControlRig.h"
#include "Desktop/Views/History/CommitGraphCell.h"
#include "Domain/History/CommitGraphLayout.h"
#include "Domain/Views/History/HistoryFilter.h"
#include "Domain/Views/History/ShownHistoryPage.h"
#include "ViewModels/History/HistoryList.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Desktop::CommitGraphCell;

QString idOf(const QString& name)
{
    return name.toUtf8().toHex().leftJustified(40, u'0');
}

Domain::HistoryCommit commit(const QString& name, const QStringList& parents)
{
    QStringList ids;
    for (const QString& parent : parents)
        ids.append(idOf(parent));
    return Domain::HistoryCommit { .id = idOf(name), .subject = name, .parents = ids };
}

// `tips` commits side by side, each on a chain of its own (tip i has the root r<i>): as many lanes as tips.
QList<Domain::HistoryCommit> sideBySide(int tips)
{
    QList<Domain::HistoryCommit> commits;
    for (int i = 0; i < tips; ++i)
        commits.append(commit(u"t"_s + QString::number(i), { u"r"_s + QString::number(i) }));
    for (int i = 0; i < tips; ++i)
        commits.append(commit(u"r"_s + QString::number(i), {}));
    return commits;
}

// A list showing the commits laid out as one plain history page.
void show(ViewModels::HistoryList& list, Domain::CommitGraphLayout& layout, const QList<Domain::HistoryCommit>& commits)
{
    const Domain::HistoryFilter plain { .text = {}, .allBranches = true, .isSearch = false, .path = std::nullopt };
    const Domain::HistoryPage page { .commits = commits, .hasMore = false, .number = 0 };
    list.show(Domain::ShownHistoryPage::shown(page, commits, layout, plain, false));
}

// One cell 28 pixels high at the window's top left.
const QString cellView = uR"(
Item {
    id: root
    property HistoryList list: null
    property string commit: ""
    property string head: ""
    CommitGraphCell {
        objectName: "cell"
        height: 28
        width: implicitWidth
        graph: root.list
        commitId: root.commit
        head: root.head
    }
})"_s;

TEST(CommitGraphCellTest, TakesFourteenPixelsALanePlusTenWhateverTheRow)
{
    EXPECT_EQ(CommitGraphCell::widthFor(0), 24);
    EXPECT_EQ(CommitGraphCell::widthFor(1), 24);
    EXPECT_EQ(CommitGraphCell::widthFor(3), 52);
    EXPECT_EQ(CommitGraphCell::x(0), 12);
    EXPECT_EQ(CommitGraphCell::x(1), 26);

    ViewModels::HistoryList list;
    Domain::CommitGraphLayout layout;
    show(list, layout, sideBySide(3));
    ASSERT_EQ(list.graphLanes(), 3);
    // A cell of a commit the graph has no row for still takes the graph's width; one without a graph that of a lane.
    ControlRig rig(cellView, { { u"list"_s, QVariant::fromValue(&list) }, { u"commit"_s, u"unknown"_s } });
    EXPECT_EQ(rig.named(u"cell"_s).implicitWidth(), 52);
    rig.named(u"cell"_s).setProperty("graph", QVariant::fromValue<ViewModels::HistoryList*>(nullptr));
    EXPECT_EQ(rig.named(u"cell"_s).implicitWidth(), 24);
}

TEST(CommitGraphCellTest, DrawsTheDotInItsLaneColourAndTheRingOnlyForTheHead)
{
    ViewModels::HistoryList list;
    Domain::CommitGraphLayout layout;
    show(list, layout, sideBySide(10));
    const QString tip = idOf(u"t9"_s);
    const Domain::GraphRow* row = list.graph().row(tip);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->color, 9);
    ControlRig rig(cellView, { { u"list"_s, QVariant::fromValue(&list) }, { u"commit"_s, tip } });
    const int centre = static_cast<int>(CommitGraphCell::x(9));
    // The dot of colour 9 is drawn in colour 1; without the head no ring lies 6 pixels from its centre.
    EXPECT_EQ(rig.grab().pixelColor(centre, 14), QColor(u"#3F9D5C"_s));
    EXPECT_EQ(rig.grab().pixelColor(centre + 6, 14), QColor(Qt::white));

    // An abbreviated id is not the head.
    rig.root().setProperty("head", tip.left(10));
    settleWindow(rig.window());
    EXPECT_EQ(rig.grab().pixelColor(centre + 6, 14), QColor(Qt::white));
    rig.root().setProperty("head", tip);
    settleWindow(rig.window());
    // The ring's antialiased edge: ink of the lane's green.
    const QColor ring = rig.grab().pixelColor(centre + 6, 14);
    EXPECT_NE(ring, QColor(Qt::white));
    EXPECT_GT(ring.green(), ring.red());
    EXPECT_GT(ring.green(), ring.blue());
}

TEST(CommitGraphCellTest, ALaneChangeIsAnSCurveAndAKeptLaneAStraightLine)
{
    QImage image(60, 28, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CommitGraphCell::draw(painter, CommitGraphCell::x(0), 0, CommitGraphCell::x(2), 28, 2);
    }
    const QColor blue(u"#3C7DD9"_s);
    // It leaves lane 0 vertically at x 12 and arrives vertically at x 40, passing the middle between them.
    EXPECT_EQ(image.pixelColor(12, 0).rgb(), blue.rgb());
    EXPECT_EQ(image.pixelColor(40, 27).rgb(), blue.rgb());
    EXPECT_EQ(image.pixelColor(26, 14).rgb(), blue.rgb());
    EXPECT_EQ(image.pixelColor(40, 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(12, 26), QColor(Qt::white));

    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CommitGraphCell::draw(painter, CommitGraphCell::x(2), 0, CommitGraphCell::x(2), 28, 10);
    }
    for (int y : { 0, 14, 27 })
        EXPECT_EQ(image.pixelColor(40, y).rgb(), blue.rgb()) << y;
    EXPECT_EQ(image.pixelColor(26, 14), QColor(Qt::white));
}

// The row as the pens stroke it on white, every edge, the dot and the ring one after another: the look the cell keeps.
QImage stroked(const Domain::GraphRow& row, QSize size, bool head)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double h = size.height();
    for (const Domain::GraphEdge& edge : row.incoming)
        CommitGraphCell::draw(
            painter, CommitGraphCell::x(edge.fromLane), 0, CommitGraphCell::x(edge.toLane), h / 2, edge.color);
    for (const Domain::GraphEdge& edge : row.outgoing)
        CommitGraphCell::draw(
            painter, CommitGraphCell::x(edge.fromLane), h / 2, CommitGraphCell::x(edge.toLane), h, edge.color);
    const QColor color = CommitGraphCell::laneColor(row.color);
    const QPointF centre(CommitGraphCell::x(row.lane), h / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, 3.5, 3.5);
    if (head) {
        QPen ring(QBrush(color), 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, 6.0, 6.0);
    }
    return image;
}

// The largest difference of one colour channel between the two images over the area.
int farthest(const QImage& shown, const QImage& expected, QSize area)
{
    int most = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            most = std::max(
                { most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)) });
        }
    return most;
}

TEST(CommitGraphCellTest, EveryRowOfMergingAndForkingLanesLooksAsThePensStrokeIt)
{
    // Two lanes waiting for the same commit, a merge whose second parent opens a lane, a first parent awaited on
    // the left, pass-through lanes beside them, a lane going left and one going right two lanes at once, and roots.
    ViewModels::HistoryList list;
    Domain::CommitGraphLayout layout;
    const QList<Domain::HistoryCommit> commits { commit(u"s0"_s, { u"s1"_s }), commit(u"y1"_s, { u"y0"_s }),
        commit(u"x1"_s, { u"p"_s }), commit(u"m"_s, { u"a"_s, u"b"_s }), commit(u"y0"_s, { u"p"_s }),
        commit(u"b"_s, { u"a"_s }), commit(u"w"_s, { u"a"_s, u"s1"_s }), commit(u"a"_s, { u"p"_s }),
        commit(u"p"_s, { u"s1"_s }), commit(u"s1"_s, {}) };
    show(list, layout, commits);
    ASSERT_GE(list.graphLanes(), 3);
    ControlRig rig(cellView, { { u"list"_s, QVariant::fromValue(&list) } });
    const QSize size(static_cast<int>(CommitGraphCell::widthFor(list.graphLanes())), 28);
    int curves = 0;
    for (const Domain::HistoryCommit& shown : commits) {
        const Domain::GraphRow* row = list.graph().row(shown.id);
        ASSERT_NE(row, nullptr);
        for (const QList<Domain::GraphEdge>* edges : { &row->incoming, &row->outgoing })
            curves += static_cast<int>(std::count_if(edges->begin(), edges->end(),
                [](const Domain::GraphEdge& edge) { return edge.fromLane != edge.toLane; }));
        for (const bool head : { false, true }) {
            rig.root().setProperty("commit", shown.id);
            rig.root().setProperty("head", head ? shown.id : QString());
            const QImage image = rig.grab();
            // Antialiased edges may round apart by a step or two where inks overlap; nothing more.
            EXPECT_LE(farthest(image, stroked(*row, size, head), size), 3) << shown.subject.toStdString() << head;
        }
    }
    EXPECT_GE(curves, 4);
}

} // namespace
} // namespace Orvo::Tests
