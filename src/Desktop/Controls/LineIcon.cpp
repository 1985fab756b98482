/*
 * Strokes a scaled vector path through Qt Quick's painted-item machinery. A changed kind or colour
 * is stored, signalled and scheduled for repaint; the scene graph then calls updatePaintNode,
 * whose base version leads to paint. Both ask isDrawn first, so the texture and the drawing follow
 * one rule.
 */
#include "Desktop/Controls/LineIcon.h"

#include "Desktop/Controls/IconGeometry.h"
#include "Desktop/Themes/Theme.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace Orvo::Desktop {

LineIcon::LineIcon(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void LineIcon::setKind(const QString& kind)
{
    if (kind == kind_)
        return;
    kind_ = kind;
    emit kindChanged();
    update();
}

void LineIcon::setForeground(const QColor& foreground)
{
    if (foreground == foreground_)
        return;
    foreground_ = foreground;
    emit foregroundChanged();
    update();
}

void LineIcon::resetForeground()
{
    // The invalid colour fails isDrawn, so a reset icon disappears instead of going back to its
    // initial grey.
    setForeground(QColor());
}

bool LineIcon::isDrawn() const
{
    const auto usable = [](double side) { return std::isfinite(side) && side > 0 && side <= largestSide; };
    return foreground_.isValid() && foreground_.alpha() != 0 && usable(width()) && usable(height());
}

QSGNode* LineIcon::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data)
{
    // Nothing to draw: no texture either.
    if (!isDrawn()) {
        delete old;
        return nullptr;
    }
    return QQuickPaintedItem::updatePaintNode(old, data);
}

void LineIcon::paint(QPainter* painter)
{
    if (!isDrawn())
        return;
    const double w = width();
    const double h = height();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The path is in box units: an item of 48 by 24 scales the 24-unit box by 2 across and 1 down,
    // widening upright strokes only.
    painter->scale(w / IconGeometry::box, h / IconGeometry::box);
    QPen pen(foreground_, Theme::current().icons()->strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(IconGeometry::get(kind_));
    painter->restore();
}

} // namespace Orvo::Desktop
