#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

class RatioGrid;

// The focusable divider in the middle track of a RatioGrid: dragging it with the left button, or its keys (Left and
// Right in a horizontal grid, Up and Down in a vertical one: the theme's key step of pixels a press; Home, End; Enter
// for the default share), move the grid's division; a double click restores the default share. It draws a line of the
// theme's width along the middle of its track in its background: unless a view sets one, the theme's divider, and
// the accent while it holds focus reached by keyboard. It acts only inside a RatioGrid. UI thread only.
class PaneSplitter : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The line's colour; reset, it follows the theme.
    Q_PROPERTY(
        QColor background READ background WRITE setBackground RESET resetBackground NOTIFY backgroundChanged FINAL)
    // Whether the splitter holds keyboard focus that came from the keyboard.
    Q_PROPERTY(bool focusVisible READ isFocusVisible NOTIFY focusVisibleChanged FINAL)

public:
    explicit PaneSplitter(QQuickItem* parent = nullptr);

    // The colour drawn now: the one set, or the theme's.
    QColor background() const;
    void setBackground(const QColor& background);
    void resetBackground();
    bool isFocusVisible() const noexcept { return focusVisible_; }
    bool isDragging() const noexcept { return dragging_; }

    // The line drawn in the track, in the splitter's coordinates; empty when nothing is drawn.
    QRectF line() const;

signals:
    void backgroundChanged();
    void focusVisibleChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    RatioGrid* grid() const;
    // The pointer's coordinate along the grid's orientation, in the grid's coordinates.
    double alongGrid(const QPointF& position) const;
    void setFocusVisible(bool visible);
    void stopDragging();

    QColor background_;
    bool focusVisible_ = false;
    bool dragging_ = false;
    double startRatio_ = 0;
    double startCoordinate_ = 0;
};

} // namespace Orvo::Desktop
