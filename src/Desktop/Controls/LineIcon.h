#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace Orvo::Desktop {

// One icon of the vocabulary (IconGeometry) drawn at the item's size: the 24 by 24 box is scaled to the item's
// width and height (not uniformly when they differ, and the strokes scale with it) and the path is stroked in the
// foreground, the theme's stroke width (in box units) with round caps and joins, never filled. A kind the vocabulary
// does not hold draws the "file" icon; a transparent or unset foreground, or an empty or absurdly large item, draws
// nothing.
class LineIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The icon's name.
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged FINAL)
    // The stroke colour; reset, it is none.
    Q_PROPERTY(
        QColor foreground READ foreground WRITE setForeground RESET resetForeground NOTIFY foregroundChanged FINAL)

public:
    explicit LineIcon(QQuickItem* parent = nullptr);

    const QString& kind() const noexcept { return kind_; }
    void setKind(const QString& kind);
    QColor foreground() const { return foreground_; }
    void setForeground(const QColor& foreground);
    void resetForeground();

    // The largest side an icon is drawn at; a larger or unusable size draws nothing.
    static constexpr double largestSide = 4096;

    // Whether the icon draws anything at its size and foreground.
    bool isDrawn() const;

    void paint(QPainter* painter) override;

signals:
    void kindChanged();
    void foregroundChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    QString kind_ = QStringLiteral("file");
    // The toolkit's grey until a view sets its own.
    QColor foreground_ = QColor(0x80, 0x80, 0x80);
};

} // namespace Orvo::Desktop
