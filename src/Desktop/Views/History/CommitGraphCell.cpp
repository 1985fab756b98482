#include "Desktop/Views/History/CommitGraphCell.h"

#include "Desktop/Themes/HistoryStyle.h"

#include <QBrush>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QQuickWindow>
#include <QRegion>
#include <QSGRenderNode>
#include <QSGRendererInterface>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <utility>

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
    std::array<QColor, 8> colors;
    std::array<QBrush, 8> fills;
    std::array<QPen, 8> lanes;
    std::array<QPen, 8> rings;

    GraphInks()
    {
        for (std::size_t i = 0; i < Style::laneColors.size(); ++i) {
            const QColor color = QColor::fromRgba(Style::laneColors.at(i));
            colors.at(i) = color;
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

// What a stamp shows: the curve of an edge in the upper or the lower half of a row, the dot or the head ring.
enum class StampKind : std::uint8_t { Incoming, Outgoing, Dot, Ring };

// One stamp: its image and where its top left corner goes, relative to the left end of what it shows (the curve's
// leftmost lane centre, the dot's centre) and the row's top.
struct Stamp {
    QImage image;
    QPoint offset;
};

// Lanes a curve may span and still be stamped; a wider one is stroked where it is drawn.
constexpr int stampedSpan = 400;

// How far beyond its ends a line's ink reaches: half its width (its round cap), and a pixel of antialiasing.
constexpr int inkReach = 2;

// The stamps every cell shares, painted on first use with the cell's own pens, for one row height and pixel ratio.
// A lookup takes a lock: the scene graph may draw windows on threads of their own.
class Stamps {
public:
    static Stamps& shared()
    {
        static Stamps stamps;
        return stamps;
    }

    // The stamp of a kind, lane span (curves: the end's lane less the start's), colour slot, row height and pixel
    // ratio.
    Stamp get(StampKind kind, int span, int slot, double height, double ratio)
    {
        const quint64 key = static_cast<quint64>(kind) | (static_cast<quint64>(slot) << 2)
            | (static_cast<quint64>(span + stampedSpan) << 5) | (static_cast<quint64>(std::lround(height * 8)) << 15)
            | (static_cast<quint64>(std::lround(ratio * 64)) << 40);
        const std::lock_guard lock(mutex_);
        const auto found = stamps_.constFind(key);
        if (found != stamps_.constEnd())
            return *found;
        // Each is small and there are few of them (they are told apart by geometry only); should some odd use make
        // very many, they are made again as they are asked for.
        if (stamps_.size() >= 4096)
            stamps_.clear();
        return *stamps_.insert(key, paint(kind, span, slot, height, ratio));
    }

private:
    static Stamp paint(StampKind kind, int span, int slot, double height, double ratio)
    {
        const double middle = height / 2;
        const int bottom = static_cast<int>(std::ceil(height));
        QRect area;
        switch (kind) {
        case StampKind::Incoming:
            area = QRect(QPoint(-inkReach, 0),
                QPoint(std::abs(span) * static_cast<int>(Style::graphLaneWidth) + inkReach - 1,
                    std::min(bottom, static_cast<int>(std::ceil(middle)) + inkReach) - 1));
            break;
        case StampKind::Outgoing:
            area = QRect(QPoint(-inkReach, std::max(0, static_cast<int>(std::floor(middle)) - inkReach)),
                QPoint(std::abs(span) * static_cast<int>(Style::graphLaneWidth) + inkReach - 1, bottom - 1));
            break;
        case StampKind::Dot:
        case StampKind::Ring: {
            const int reach
                = static_cast<int>(
                      std::ceil((kind == StampKind::Dot ? Style::dotRadius : Style::ringRadius + Style::ringWidth / 2)))
                + 1;
            area = QRect(QPoint(-reach, std::max(0, static_cast<int>(std::floor(middle)) - reach)),
                QPoint(reach - 1, std::min(bottom, static_cast<int>(std::ceil(middle)) + reach) - 1));
            break;
        }
        }
        QImage image(QSize(static_cast<int>(std::ceil(area.width() * ratio)),
                         static_cast<int>(std::ceil(area.height() * ratio))),
            QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.translate(-area.topLeft());
            const GraphInks& inks = GraphInks::shared();
            const double far = span * Style::graphLaneWidth;
            // A curve stamp starts at its left lane: one that goes left starts at its right end.
            const double start = span < 0 ? -far : 0;
            switch (kind) {
            case StampKind::Incoming: CommitGraphCell::draw(painter, start, 0, start + far, middle, slot); break;
            case StampKind::Outgoing: CommitGraphCell::draw(painter, start, middle, start + far, height, slot); break;
            case StampKind::Dot:
                painter.setPen(Qt::NoPen);
                painter.setBrush(inks.fills.at(static_cast<std::size_t>(slot)));
                painter.drawEllipse(QPointF(0, middle), Style::dotRadius, Style::dotRadius);
                break;
            case StampKind::Ring:
                painter.setPen(inks.rings.at(static_cast<std::size_t>(slot)));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(QPointF(0, middle), Style::ringRadius, Style::ringRadius);
                break;
            }
        }
        return Stamp { .image = std::move(image), .offset = area.topLeft() };
    }

    std::mutex mutex_;
    QHash<quint64, Stamp> stamps_;
};

// The device pixel ratio the painter paints at.
double ratioOf(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return device != nullptr ? device->devicePixelRatioF() : 1.0;
}

// One edge: a straight one filled as the 2-pixel line it is (reaching a cap's radius past the row's middle, where
// the line goes on or the dot covers it), a curve stamped.
void drawEdge(QPainter& painter, const Domain::GraphEdge& edge, bool incoming, double height, double ratio)
{
    const int slot = colorSlot(edge.color);
    const double from = CommitGraphCell::x(edge.fromLane);
    const double to = CommitGraphCell::x(edge.toLane);
    const double middle = height / 2;
    if (edge.fromLane == edge.toLane) {
        const double cap = Style::lineWidth / 2;
        const double top = incoming ? 0 : std::max(0.0, middle - cap);
        const double bottom = incoming ? std::min(height, middle + cap) : height;
        painter.fillRect(QRectF(from - cap, top, Style::lineWidth, bottom - top),
            GraphInks::shared().colors.at(static_cast<std::size_t>(slot)));
        return;
    }
    const int span = edge.toLane - edge.fromLane;
    if (std::abs(span) > stampedSpan) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (incoming)
            CommitGraphCell::draw(painter, from, 0, to, middle, slot);
        else
            CommitGraphCell::draw(painter, from, middle, to, height, slot);
        painter.setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    const Stamp stamp
        = Stamps::shared().get(incoming ? StampKind::Incoming : StampKind::Outgoing, span, slot, height, ratio);
    painter.drawImage(QPointF(std::min(from, to), 0) + stamp.offset, stamp.image);
}

// The cell's node: it paints its row into the frame as the software renderer draws it (bounded by the cell, so
// only the rows that moved or changed are painted again).
class GraphRowNode final : public QSGRenderNode {
public:
    explicit GraphRowNode(QQuickWindow* window)
        : window_(window)
    {
    }

    void show(Domain::GraphRow row, QSizeF size, bool head)
    {
        row_ = std::move(row);
        size_ = size;
        head_ = head;
    }

    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return QRectF(QPointF(), size_); }

    void render(const RenderState* state) override
    {
        QSGRendererInterface* renderer = window_->rendererInterface();
        auto* painter = static_cast<QPainter*>(renderer->getResource(window_, QSGRendererInterface::PainterResource));
        if (painter == nullptr)
            return;
        // The renderer has clipped to the cell's bounds; a clip of several rectangles comes on top.
        const QRegion* clip = state->clipRegion();
        if (clip != nullptr && clip->rectCount() > 1)
            painter->setClipRegion(*clip, Qt::IntersectClip);
        // On whole pixels, as an image of the row would be placed: a lane goes on from row to row without a seam.
        QTransform at = matrix()->toTransform();
        if (at.type() <= QTransform::TxTranslate)
            at = QTransform::fromTranslate(std::round(at.dx()), std::round(at.dy()));
        painter->setTransform(at);
        painter->setOpacity(inheritedOpacity());
        CommitGraphCell::paintRow(*painter, row_, size_.height(), head_);
    }

private:
    QQuickWindow* window_;
    Domain::GraphRow row_;
    QSizeF size_;
    bool head_ = false;
};

} // namespace

CommitGraphCell::CommitGraphCell(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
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

void CommitGraphCell::paintRow(QPainter& painter, const Domain::GraphRow& row, double height, bool head)
{
    const double ratio = ratioOf(painter);
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    // The fills lie on whole pixels; the stamps carry their own antialiasing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Domain::GraphEdge& edge : row.incoming)
        drawEdge(painter, edge, true, height, ratio);
    for (const Domain::GraphEdge& edge : row.outgoing)
        drawEdge(painter, edge, false, height, ratio);
    const int slot = colorSlot(row.color);
    const QPointF centre(x(row.lane), 0);
    const Stamp dot = Stamps::shared().get(StampKind::Dot, 0, slot, height, ratio);
    painter.drawImage(centre + dot.offset, dot.image);
    if (head) {
        const Stamp ring = Stamps::shared().get(StampKind::Ring, 0, slot, height, ratio);
        painter.drawImage(centre + ring.offset, ring.image);
    }
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

void CommitGraphCell::measure()
{
    setImplicitWidth(widthFor(graph_ ? graph_->graphLanes() : 1));
}

void CommitGraphCell::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode* CommitGraphCell::updatePaintNode(QSGNode* node, UpdatePaintNodeData* /*data*/)
{
    std::optional<Domain::GraphRow> row;
    if (graph_ && !commitId_.isEmpty() && width() > 0 && height() > 0)
        row = graph_->graph().rowOf(commitId_);
    if (!row) {
        delete node;
        return nullptr;
    }
    auto* shown = node != nullptr ? static_cast<GraphRowNode*>(node) : new GraphRowNode(window());
    shown->show(std::move(*row), size(), !head_.isEmpty() && head_ == commitId_);
    shown->markDirty(QSGNode::DirtyMaterial);
    return shown;
}

} // namespace Orvo::Desktop
