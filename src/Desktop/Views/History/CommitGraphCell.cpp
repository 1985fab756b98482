#include "Desktop/Views/History/CommitGraphCell.h"

#include "Desktop/Themes/HistoryStyle.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>

namespace Orvo::Desktop {

namespace {

using Style = HistoryStyle;

int colorSlot(int color)
{
    const int count = static_cast<int>(Style::laneColors.size());
    return ((color % count) + count) % count;
}

// The brushes and pens every cell shares, made once.
struct GraphInks {
    std::array<QBrush, 8> fills;
    std::array<QPen, 8> lanes;
    std::array<QPen, 8> rings;

    GraphInks()
    {
        for (std::size_t i = 0; i < Style::laneColors.size(); ++i) {
            const QColor color = QColor::fromRgba(Style::laneColors.at(i));
            fills.at(i) = QBrush(color);
            lanes.at(i) = QPen(QBrush(color), Style::lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
            lanes.at(i).setMiterLimit(10);
            rings.at(i) = QPen(QBrush(color), Style::ringWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            rings.at(i).setMiterLimit(10);
        }
    }

    static const GraphInks& shared()
    {
        static const GraphInks inks;
        return inks;
    }
};

} // namespace

CommitGraphCell::CommitGraphCell(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    measure();
}

void CommitGraphCell::setCommitId(const QString& id)
{
    if (id == commitId_)
        return;
    commitId_ = id;
    emit commitIdChanged();
    update();
}

void CommitGraphCell::setGraph(ViewModels::HistoryList* graph)
{
    if (graph == graph_)
        return;
    disconnect(graphMoved_);
    graph_ = graph;
    if (graph)
        graphMoved_ = connect(graph, &ViewModels::HistoryList::graphChanged, this, [this] {
            measure();
            update();
        });
    emit graphChanged();
    measure();
    update();
}

void CommitGraphCell::setHead(const QString& head)
{
    if (head == head_)
        return;
    head_ = head;
    emit headChanged();
    update();
}

double CommitGraphCell::widthFor(int lanes)
{
    return Style::graphLaneWidth * std::max(lanes, 1) + 2 * Style::graphMargin;
}

double CommitGraphCell::x(int lane)
{
    return Style::graphLaneWidth * lane + Style::graphMargin + Style::graphLaneWidth / 2;
}

QColor CommitGraphCell::laneColor(int color)
{
    return QColor::fromRgba(Style::laneColors.at(static_cast<std::size_t>(colorSlot(color))));
}

void CommitGraphCell::draw(QPainter& painter, double x1, double y1, double x2, double y2, int color)
{
    painter.setPen(GraphInks::shared().lanes.at(static_cast<std::size_t>(colorSlot(color))));
    painter.setBrush(Qt::NoBrush);
    if (std::abs(x1 - x2) < 0.5) {
        painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        return;
    }
    const double middle = (y1 + y2) / 2;
    QPainterPath path(QPointF(x1, y1));
    path.cubicTo(QPointF(x1, middle), QPointF(x2, middle), QPointF(x2, y2));
    painter.drawPath(path);
}

void CommitGraphCell::measure()
{
    setImplicitWidth(widthFor(graph_ ? graph_->graphLanes() : 1));
}

void CommitGraphCell::paint(QPainter* painter)
{
    if (!graph_ || commitId_.isEmpty())
        return;
    const std::optional<Domain::GraphRow> row = graph_->graph().rowOf(commitId_);
    if (!row)
        return;
    const double h = height();
    const double m = h / 2;
    painter->setRenderHint(QPainter::Antialiasing, true);
    for (const Domain::GraphEdge& edge : row->incoming)
        draw(*painter, x(edge.fromLane), 0, x(edge.toLane), m, edge.color);
    for (const Domain::GraphEdge& edge : row->outgoing)
        draw(*painter, x(edge.fromLane), m, x(edge.toLane), h, edge.color);
    const GraphInks& inks = GraphInks::shared();
    const auto slot = static_cast<std::size_t>(colorSlot(row->color));
    const QPointF centre(x(row->lane), m);
    painter->setPen(Qt::NoPen);
    painter->setBrush(inks.fills.at(slot));
    painter->drawEllipse(centre, Style::dotRadius, Style::dotRadius);
    if (!head_.isEmpty() && head_ == commitId_) {
        painter->setPen(inks.rings.at(slot));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(centre, Style::ringRadius, Style::ringRadius);
    }
}

} // namespace Orvo::Desktop
