/*
 * Divides an item's extent between two panes and the track between them, and positions the first
 * three children to match. Setters drop unchanged values, and most of the others store, signal and
 * then run applyRatio, the one entry to layout, which hands over to applyLength once a pixel
 * length is known. Both record the share really used before layOut places the children. The second
 * pane's implicit size is watched by followSecondPane and kept by measureSecondPane, so that it
 * can limit the first pane's share.
 */
#include "Desktop/Controls/RatioGrid.h"

#include "Desktop/Themes/Theme.h"

#include <algorithm>
#include <cmath>

namespace Orvo::Desktop {

namespace {

// A bound or default limited to 0..1; a value that is no number falls back.
double limited(double value, double fallback)
{
    return std::isnan(value) ? fallback : std::clamp(value, 0.0, 1.0);
}

// Equal, with NaN equal to NaN, so that an unchanged "not set" raises nothing.
bool same(double one, double other)
{
    return one == other || (std::isnan(one) && std::isnan(other));
}

} // namespace

double RatioGrid::splitterTrack()
{
    return Theme::current().splitter()->trackWidth;
}

RatioGrid::RatioGrid(QQuickItem* parent)
    : QQuickItem(parent)
{
    setClip(true);
    setFlag(ItemHasContents, false);
}

double RatioGrid::clamp(double proposed) const
{
    // NaN and both infinities take the default share, which is not raised to the lower bound here.
    // With a bound of 0.2, a proposed 0.1 gives 0.2 and 1.4 gives 1.
    if (!std::isfinite(proposed))
        return limited(defaultRatio_, 0.5);
    const double least = limited(minRatio_, 0);
    if (proposed < least)
        return least;
    return std::min(proposed, 1.0);
}

void RatioGrid::setRatio(double ratio)
{
    // The raw request is kept beside the coerced one so that a later bound can be applied to it: a
    // request of 0.1 under a bound of 0.3 stores 0.3, and lowering the bound to 0 brings 0.1 back.
    proposedRatio_ = ratio;
    storeRatio(clamp(ratio));
}

void RatioGrid::storeRatio(double ratio)
{
    if (same(ratio, ratio_))
        return;
    ratio_ = ratio;
    emit ratioChanged();
    applyRatio();
}

void RatioGrid::setOrientation(Qt::Orientation orientation)
{
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    emit orientationChanged();
    emit lengthChanged();
    // Recorded here so that the next geometry change does not announce the same length again.
    lastLength_ = length();
    // The natural extent is now read from the other implicit dimension, and has to be fresh before
    // the layout uses it.
    measureSecondPane();
    applyRatio();
}

void RatioGrid::setMinRatio(double minRatio)
{
    if (same(minRatio, minRatio_))
        return;
    minRatio_ = minRatio;
    emit minRatioChanged();
    // The ratio asked for is coerced again against the new bound.
    storeRatio(clamp(proposedRatio_));
    // Needed even when the stored ratio did not change, since the bound also limits how far the
    // natural size may shrink the first pane.
    applyRatio();
}

void RatioGrid::setDefaultRatio(double defaultRatio)
{
    if (same(defaultRatio, defaultRatio_))
        return;
    defaultRatio_ = defaultRatio;
    emit defaultRatioChanged();
}

void RatioGrid::setKeepSecondPaneNaturalSize(bool keep)
{
    if (keep == keepNaturalSize_)
        return;
    keepNaturalSize_ = keep;
    emit keepSecondPaneNaturalSizeChanged();
    measureSecondPane();
    applyRatio();
}

void RatioGrid::setIsSecondPaneCollapsed(bool collapsed)
{
    if (collapsed == collapsed_)
        return;
    collapsed_ = collapsed;
    emit isSecondPaneCollapsedChanged();
    applyRatio();
}

void RatioGrid::setFirstPaneLength(double length)
{
    if (same(length, firstPaneLength_))
        return;
    firstPaneLength_ = length;
    emit firstPaneLengthChanged();
    applyRatio();
}

double RatioGrid::length() const
{
    // Can be negative when the grid is smaller than the track, so users of it clamp or test it
    // first.
    return (orientation_ == Qt::Horizontal ? width() : height()) - splitterTrack();
}

bool RatioGrid::inLengthMode() const
{
    return !std::isnan(firstPaneLength_);
}

void RatioGrid::move(double ratio)
{
    if (!inLengthMode()) {
        setRatio(ratio);
        return;
    }
    const double share = std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : limited(defaultRatio_, 0.5);
    // In length mode a share becomes pixels: 0.25 of a length of 600 stores 150, and the stored
    // ratio stays untouched.
    setFirstPaneLength(std::max(length(), 0.0) * share);
}

void RatioGrid::setAppliedRatio(double applied)
{
    if (same(applied, appliedRatio_))
        return;
    appliedRatio_ = applied;
    emit appliedRatioChanged();
}

void RatioGrid::applyRatio()
{
    if (inLengthMode() && firstPaneLength_ >= 0) {
        applyLength();
        return;
    }
    // Length mode reaches this line only with a negative length, one not known yet, so the default
    // share stands in for it.
    double share = inLengthMode() ? limited(defaultRatio_, 0.5) : ratio_;
    const double available = length();
    // With 400 available, a natural extent of 300 and a bound of 0.1, a share of 0.5 drops to
    // max(1 - 0.75, 0.1) = 0.25, leaving the second pane its 300. A higher bound wins over the
    // natural extent.
    if (keepNaturalSize_ && available > 0 && naturalExtent_ > 0)
        share = std::min(share, std::max(1 - naturalExtent_ / available, limited(minRatio_, 0)));
    setAppliedRatio(share);
    const double stars = std::max(available, 0.0);
    if (collapsed_)
        layOut(stars + splitterTrack(), 0, 0);
    else
        layOut(share * stars, splitterTrack(), (1 - share) * stars);
}

// A stored length of 300 in a region of 200 lays out 200 and 0; when the region grows to 500 the
// panes get 300 and 200, because only the applied value was cut.
void RatioGrid::applyLength()
{
    const double available = length();
    const double stars = std::max(available, 0.0);
    // The stored length stays as it is when the region is too small for it.
    const double first = std::min(firstPaneLength_, stars);
    setAppliedRatio(available > 0 ? first / available : limited(defaultRatio_, 0.5));
    layOut(first, splitterTrack(), stars - first);
}

void RatioGrid::layOut(double first, double splitter, double second)
{
    const QList<QQuickItem*> children = childItems();
    const double tracks[] = { first, splitter, second };
    const bool horizontal = orientation_ == Qt::Horizontal;
    double offset = 0;
    // Child order decides the roles, and fewer than three children are placed as far as they go.
    // Tracks of 150, 6 and 450 put them at offsets 0, 150 and 156.
    for (qsizetype index = 0; index < 3 && index < children.size(); ++index) {
        QQuickItem* child = children[index];
        const double extent = tracks[index];
        if (horizontal)
            child->setPosition(QPointF(offset, 0));
        else
            child->setPosition(QPointF(0, offset));
        child->setSize(horizontal ? QSizeF(extent, height()) : QSizeF(width(), extent));
        // A pane shows nothing outside its track, also when it gets no room.
        if (index != 1)
            child->setClip(true);
        offset += extent;
    }
}

void RatioGrid::componentComplete()
{
    QQuickItem::componentComplete();
    // Child changes before completion are skipped by itemChange, so the second pane is picked up
    // here, and before the layout that may need its natural extent.
    followSecondPane();
    lastLength_ = length();
    applyRatio();
}

void RatioGrid::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    const double available = length();
    // Only a change along the orientation is announced, but the layout below also runs for the
    // other dimension, which the children fill.
    if (!same(available, lastLength_)) {
        lastLength_ = available;
        emit lengthChanged();
    }
    // Learning a length has already laid the panes out through its setter.
    if (learnFirstPaneLength())
        return;
    measureSecondPane();
    applyRatio();
}

bool RatioGrid::learnFirstPaneLength()
{
    // A hidden grid is sized by whatever holds it while the window settles; the length is taken once a person sees
    // the panes.
    const double available = length();
    // Acts once: the stored result is positive or 0, so the sign test stops the next call. A
    // length of 600 with a default of 0.25 becomes 150.
    if (!inLengthMode() || firstPaneLength_ >= 0 || !(available > 0) || !isVisible())
        return false;
    setFirstPaneLength(available * limited(defaultRatio_, 0.5));
    return true;
}

void RatioGrid::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue && isComponentComplete()) {
        learnFirstPaneLength();
        return;
    }
    if ((change == ItemChildAddedChange || change == ItemChildRemovedChange) && isComponentComplete()) {
        followSecondPane();
        applyRatio();
    }
}

void RatioGrid::followSecondPane()
{
    const QList<QQuickItem*> children = childItems();
    QQuickItem* second = children.size() >= 3 ? children[2] : nullptr;
    if (second == followed_)
        return;
    // The former pane may live on elsewhere, and its size must no longer drive this grid.
    disconnect(followedWidth_);
    disconnect(followedHeight_);
    followed_ = second;
    if (second) {
        followedWidth_ = connect(second, &QQuickItem::implicitWidthChanged, this, [this] {
            if (orientation_ == Qt::Horizontal)
                measureSecondPane();
        });
        followedHeight_ = connect(second, &QQuickItem::implicitHeightChanged, this, [this] {
            if (orientation_ == Qt::Vertical)
                measureSecondPane();
        });
    }
    measureSecondPane();
}

void RatioGrid::measureSecondPane()
{
    if (!keepNaturalSize_ || !followed_)
        return;
    const double natural = orientation_ == Qt::Horizontal ? followed_->implicitWidth() : followed_->implicitHeight();
    // Changes of up to half a pixel are dropped, so a pane whose implicit size shifts slightly
    // with its layout does not set off another one.
    if (!std::isfinite(natural) || std::abs(natural - naturalExtent_) <= 0.5)
        return;
    naturalExtent_ = natural;
    applyRatio();
}

} // namespace Orvo::Desktop
