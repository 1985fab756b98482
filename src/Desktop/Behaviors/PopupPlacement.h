#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Orvo::Desktop {

// Where a popup of the window (a flyout, a menu, a combo box's list) opens and how tall it is: the one rule every
// popup follows, attached to the popup in QML:
//
//     Popup {
//         margins: Theme.pickers.flyoutWindowMargin
//         PopupPlacement.anchor: button
//     }
//
// The popup opens against its anchor: the anchor item, or, with none, the point it was asked to open at (its x and y
// when it opens, as a menu opened at the pointer has them). It opens below the anchor when its whole height fits
// between the anchor and the window's bottom margin; else above the anchor when it fits between the window's top
// margin and the anchor; else on the side with more room, as tall as that room, so that what it holds scrolls. The
// margins are the popup's own top and bottom margins (none below zero). The rule runs each time the popup is about to
// show, and again while it shows when its wanted height or the window's height changes. The horizontal position is
// left to the popup, which keeps itself inside its margins. The popup is held as a plain object and reached through
// its meta-object (its parent, x, y, height, implicitHeight, margins and signals). UI thread only.
class PopupPlacement final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("PopupPlacement is used through its attached properties only.")
    QML_ATTACHED(Orvo::Desktop::PopupPlacement)
    // The item the popup opens against; null: the point it was asked to open at.
    Q_PROPERTY(QQuickItem* anchor READ anchor WRITE setAnchor NOTIFY anchorChanged FINAL)

public:
    // Where a popup goes, in window coordinates: its top edge and its height.
    struct Place {
        qreal top = 0;
        qreal height = 0;
        bool operator==(const Place&) const = default;
    };
    // The rule itself: a popup wanting the height, against the vertical span from anchorTop to anchorBottom, in a
    // window of the height with the margins above and below.
    static Place place(
        qreal wanted, qreal anchorTop, qreal anchorBottom, qreal windowHeight, qreal topMargin, qreal bottomMargin);

    // The attached object QML makes for an owner: the popup.
    static PopupPlacement* qmlAttachedProperties(QObject* owner);

    QQuickItem* anchor() const { return anchor_; }
    void setAnchor(QQuickItem* anchor);

signals:
    void anchorChanged();

private:
    explicit PopupPlacement(QObject* owner);

    // The popup is about to show: the point it was asked for is kept, its window's height watched, and the popup
    // placed.
    Q_INVOKABLE void aboutToShow();
    // The popup closed: nothing is watched until it shows again.
    Q_INVOKABLE void closed();
    // Its wanted height or its window's height changed: placed again while it shows.
    Q_INVOKABLE void reposition();
    QQuickItem* parentItem() const;

    QObject* const popup_;
    QPointer<QQuickItem> anchor_;
    QMetaObject::Connection windowHeightHook_;
    // The point it was asked to open at, in its parent's coordinates, while it shows.
    std::optional<QPointF> asked_;
};

} // namespace Orvo::Desktop
