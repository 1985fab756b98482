#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <limits>

namespace Orvo::Desktop {

// Two resizable panes with a splitter track between them: the grid lays out its first three children as the first
// pane, the splitter (a PaneSplitter) and the second pane, side by side (horizontal) or stacked (vertical). The
// division is a ratio (the share of the first pane; ratio mode, while firstPaneLength is NaN) or a length of the
// first pane in pixels (length mode). A page binds ratio or firstPaneLength to its saved layout and writes the
// changes back, which the splitter's drags and keys make through move(). Each pane is clipped to its track, so a
// pane given no room draws nothing outside it. UI thread only.
class RatioGrid : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The share of the first pane, from minRatio to 1; NaN or an infinite value becomes defaultRatio.
    Q_PROPERTY(double ratio READ ratio WRITE setRatio NOTIFY ratioChanged FINAL)
    // Horizontal: panes side by side; vertical: stacked.
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation NOTIFY orientationChanged FINAL)
    // The lower bound of ratio, and of the share left to the first pane when the second keeps its natural size.
    Q_PROPERTY(double minRatio READ minRatio WRITE setMinRatio NOTIFY minRatioChanged FINAL)
    // The share used to reset, and while no usable value exists.
    Q_PROPERTY(double defaultRatio READ defaultRatio WRITE setDefaultRatio NOTIFY defaultRatioChanged FINAL)
    // The second pane gets at least its natural extent (its implicit size), as far as minRatio allows.
    Q_PROPERTY(bool keepSecondPaneNaturalSize READ keepsSecondPaneNaturalSize WRITE setKeepSecondPaneNaturalSize NOTIFY
            keepSecondPaneNaturalSizeChanged FINAL)
    // The first pane takes the whole region; the splitter and the second pane get no room.
    Q_PROPERTY(bool isSecondPaneCollapsed READ isSecondPaneCollapsed WRITE setIsSecondPaneCollapsed NOTIFY
            isSecondPaneCollapsedChanged FINAL)
    // NaN: ratio mode. A number of 0 or more: the first pane's extent in pixels. A negative number: length mode whose
    // length is not known yet; the first size the grid gets while it is shown turns it into the length defaultRatio
    // gives (a hidden grid writes nothing back, so a page built before its saved layout arrives keeps it).
    Q_PROPERTY(double firstPaneLength READ firstPaneLength WRITE setFirstPaneLength NOTIFY firstPaneLengthChanged FINAL)
    // The first pane's share as last laid out: where a drag starts and what a key step adds to.
    Q_PROPERTY(double appliedRatio READ appliedRatio NOTIFY appliedRatioChanged FINAL)
    // The extent along the orientation minus the splitter track.
    Q_PROPERTY(double length READ length NOTIFY lengthChanged FINAL)

public:
    // The splitter track between the panes (the theme's).
    static double splitterTrack();

    explicit RatioGrid(QQuickItem* parent = nullptr);

    double ratio() const noexcept { return ratio_; }
    void setRatio(double ratio);
    Qt::Orientation orientation() const noexcept { return orientation_; }
    void setOrientation(Qt::Orientation orientation);
    double minRatio() const noexcept { return minRatio_; }
    void setMinRatio(double minRatio);
    double defaultRatio() const noexcept { return defaultRatio_; }
    void setDefaultRatio(double defaultRatio);
    bool keepsSecondPaneNaturalSize() const noexcept { return keepNaturalSize_; }
    void setKeepSecondPaneNaturalSize(bool keep);
    bool isSecondPaneCollapsed() const noexcept { return collapsed_; }
    void setIsSecondPaneCollapsed(bool collapsed);
    double firstPaneLength() const noexcept { return firstPaneLength_; }
    void setFirstPaneLength(double length);
    double appliedRatio() const noexcept { return appliedRatio_; }
    double length() const;
    // The second pane's natural extent along the orientation, as last measured.
    double naturalExtent() const noexcept { return naturalExtent_; }

    // The value ratio stores for a proposed one.
    Q_INVOKABLE double clamp(double proposed) const;
    // The splitter's one operation: in ratio mode sets ratio (clamped), in length mode the length that share of the
    // region gives.
    Q_INVOKABLE void move(double ratio);

signals:
    void ratioChanged();
    void orientationChanged();
    void minRatioChanged();
    void defaultRatioChanged();
    void keepSecondPaneNaturalSizeChanged();
    void isSecondPaneCollapsedChanged();
    void firstPaneLengthChanged();
    void appliedRatioChanged();
    void lengthChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    static constexpr double notSet = std::numeric_limits<double>::quiet_NaN();

    bool inLengthMode() const;
    // Turns a length not known yet into the default share's length, once the grid is shown and has room.
    bool takeDefaultLength();
    void storeRatio(double ratio);
    void applyRatio();
    void applyLength();
    void setAppliedRatio(double applied);
    // Places the panes and the splitter in tracks of these lengths along the orientation.
    void layOut(double first, double splitter, double second);
    void followSecondPane();
    void measureSecondPane();

    double proposedRatio_ = 0.5;
    double ratio_ = 0.5;
    Qt::Orientation orientation_ = Qt::Horizontal;
    double minRatio_ = 0;
    double defaultRatio_ = 0.5;
    bool keepNaturalSize_ = false;
    bool collapsed_ = false;
    double firstPaneLength_ = notSet;
    double appliedRatio_ = 0.5;
    double naturalExtent_ = 0;
    double lastLength_ = 0;
    QPointer<QQuickItem> followed_;
    QMetaObject::Connection followedWidth_;
    QMetaObject::Connection followedHeight_;
};

} // namespace Orvo::Desktop
