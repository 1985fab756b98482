/*
 * Turns pointer and key input into shares of the parent grid and draws the divider line. Each
 * input handler looks the grid up again through the parent item and ends in the grid's move, which
 * decides whether the share becomes a ratio or a pixel length. A drag is held in three fields set
 * on press: the flag, the share at that moment and the pointer's place in the grid. Painting goes
 * through line and background, which are worked out afresh from the size, the theme and the focus
 * state.
 */
#include "Desktop/Controls/PaneSplitter.h"

#include "Desktop/Controls/RatioGrid.h"
#include "Desktop/Themes/Theme.h"

#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGRectangleNode>

#include <algorithm>
#include <cmath>

namespace Orvo::Desktop {

PaneSplitter::PaneSplitter(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph would not ask the item for a paint node.
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setActiveFocusOnTab(true);
    setFlag(ItemIsFocusScope, false);
    // A colour set by a view does not depend on the theme, so only the unset case needs
    // repainting. Passing this as the context ends the connection with the splitter.
    connect(&Theme::current(), &Theme::colorsChanged, this, [this] {
        if (!background_.isValid())
            update();
    });
}

QColor PaneSplitter::background() const
{
    if (background_.isValid())
        return background_;
    const Theme& theme = Theme::current();
    return focusVisible_ ? theme.accentBrush() : theme.dividerBrush();
}

void PaneSplitter::setBackground(const QColor& background)
{
    if (background == background_)
        return;
    background_ = background;
    emit backgroundChanged();
    update();
}

void PaneSplitter::resetBackground()
{
    setBackground(QColor());
}

RatioGrid* PaneSplitter::grid() const
{
    return qobject_cast<RatioGrid*>(parentItem());
}

QRectF PaneSplitter::line() const
{
    const QColor colour = background();
    const double w = width();
    const double h = height();
    // Written as !(w > 0) so that NaN is refused along with zero and negative sizes. A collapsed
    // grid gives the splitter no extent, which ends here too.
    if (!colour.isValid() || colour.alpha() == 0 || !(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return QRectF();
    const RatioGrid* const parent = grid();
    // A splitter outside a grid draws as in a horizontal one.
    const bool across = parent && parent->orientation() == Qt::Vertical;
    const double thickness = Theme::current().splitter()->lineWidth;
    // Centres the line and keeps it inside the track: a width of 6 and a thickness of 2 give x 2
    // and width 2, while a width of 1 gives x 0 and width 1.
    return across ? QRectF(0, std::max((h - thickness) / 2, 0.0), w, std::min(thickness, h))
                  : QRectF(std::max((w - thickness) / 2, 0.0), 0, std::min(thickness, w), h);
}

QSGNode* PaneSplitter::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    const QRectF drawn = line();
    if (drawn.isEmpty()) {
        // Returning null gives up the old node, so it has to be deleted here or it would leak.
        delete old;
        return nullptr;
    }
    // The cast holds because this method creates no other kind of node; a new kind would have to
    // change both places.
    auto* node = static_cast<QSGRectangleNode*>(old);
    if (node == nullptr)
        node = window()->createRectangleNode();
    node->setRect(drawn);
    node->setColor(background());
    return node;
}

void PaneSplitter::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}

// Maps to the grid because the splitter itself moves during a drag, so its own coordinates would
// shift under the pointer. The grid must exist: callers check it first.
double PaneSplitter::alongGrid(const QPointF& position) const
{
    const RatioGrid* const parent = grid();
    const QPointF inGrid = mapToItem(parent, position);
    return parent->orientation() == Qt::Horizontal ? inGrid.x() : inGrid.y();
}

void PaneSplitter::mousePressEvent(QMouseEvent* event)
{
    RatioGrid* const parent = grid();
    if (!parent || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    forceActiveFocus(Qt::MouseFocusReason);
    dragging_ = true;
    // Starts from the share last laid out, not the stored ratio, which can differ while the second
    // pane keeps its natural size; otherwise the divider would jump on the first move.
    startRatio_ = parent->appliedRatio();
    startCoordinate_ = alongGrid(event->position());
    event->accept();
}

void PaneSplitter::mouseMoveEvent(QMouseEvent* event)
{
    RatioGrid* const parent = grid();
    if (!dragging_ || !parent) {
        event->ignore();
        return;
    }
    const double extent = parent->length();
    // Each move is reckoned from the press, not from the previous move, so overshoot past a bound
    // does not add up. With an extent of 600, a start of 0.25 and 60 pixels travelled, the share
    // is 0.25 + 0.1 = 0.35. A grid without room skips the division.
    if (extent > 0)
        parent->move(startRatio_ + (alongGrid(event->position()) - startCoordinate_) / extent);
    event->accept();
}

void PaneSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler ignores the event, so accept has to come after it.
    QQuickItem::mouseReleaseEvent(event);
    stopDragging();
    event->accept();
}

void PaneSplitter::mouseUngrabEvent()
{
    // The grab can be lost without a release, for instance when another item takes it over; the
    // drag must end then as well.
    stopDragging();
}

void PaneSplitter::mouseDoubleClickEvent(QMouseEvent* event)
{
    RatioGrid* const parent = grid();
    if (!parent || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    parent->move(parent->defaultRatio());
    event->accept();
}

void PaneSplitter::stopDragging()
{
    dragging_ = false;
    startRatio_ = 0;
}

void PaneSplitter::keyPressEvent(QKeyEvent* event)
{
    RatioGrid* const parent = grid();
    if (!parent) {
        event->ignore();
        return;
    }
    const bool horizontal = parent->orientation() == Qt::Horizontal;
    const double keyStep = Theme::current().splitter()->keyStep;
    double step = 0;
    double target = 0;
    switch (event->key()) {
    case Qt::Key_Left: step = horizontal ? -keyStep : 0; break;
    case Qt::Key_Right: step = horizontal ? keyStep : 0; break;
    case Qt::Key_Up: step = horizontal ? 0 : -keyStep; break;
    case Qt::Key_Down: step = horizontal ? 0 : keyStep; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: target = parent->defaultRatio(); break;
    case Qt::Key_End: target = 1; break;
    case Qt::Key_Home: target = 0; break;
    default: event->ignore(); return;
    }
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right || event->key() == Qt::Key_Up
        || event->key() == Qt::Key_Down;
    if (arrow) {
        // An arrow across the orientation is not the splitter's.
        if (step == 0) {
            event->ignore();
            return;
        }
        // Turns pixels into a share: a step of 10 in a length of 500 adds 0.02. The floor of 1
        // avoids dividing by zero or by a negative length.
        target = parent->appliedRatio() + step / std::max(parent->length(), 1.0);
    }
    // Home and End pass plain 0 and 1; in ratio mode the grid raises 0 to its lower bound.
    parent->move(target);
    event->accept();
}

void PaneSplitter::focusInEvent(QFocusEvent* event)
{
    QQuickItem::focusInEvent(event);
    // Focus that arrives by mouse, or for another reason than Tab and Backtab, leaves the accent
    // off.
    setFocusVisible(event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason);
}

void PaneSplitter::focusOutEvent(QFocusEvent* event)
{
    QQuickItem::focusOutEvent(event);
    setFocusVisible(false);
}

void PaneSplitter::setFocusVisible(bool visible)
{
    if (visible == focusVisible_)
        return;
    focusVisible_ = visible;
    emit focusVisibleChanged();
    // The theme's colour depends on this flag, so the background changes with it unless a view has
    // set one.
    if (!background_.isValid())
        emit backgroundChanged();
    update();
}

void PaneSplitter::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // The cursor is chosen once, on entering a window.
    if (change == ItemSceneChange && value.window) {
        const RatioGrid* const parent = grid();
        setCursor(parent && parent->orientation() == Qt::Vertical ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    }
}

} // namespace Orvo::Desktop
