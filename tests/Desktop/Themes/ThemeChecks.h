#pragma once

// What the theme's tests compare colours with: the shown variants, contrast as the web's accessibility guidelines
// measure it, and where a colour is drawn in a screenshot.

#include "Desktop/Themes/AppThemes.h"

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Orvo::Tests {

// Every variant the theme shows (Default shows one of these).
inline constexpr Desktop::AppThemes::Variant shownVariants[] = { Desktop::AppThemes::Light, Desktop::AppThemes::Dark,
    Desktop::AppThemes::DarkEspresso, Desktop::AppThemes::DarkObsidian, Desktop::AppThemes::DarkVantablack };
inline constexpr Desktop::AppThemes::Variant darkVariants[] = { Desktop::AppThemes::Dark,
    Desktop::AppThemes::DarkEspresso, Desktop::AppThemes::DarkObsidian, Desktop::AppThemes::DarkVantablack };

// The relative luminance and contrast ratio of the web's accessibility guidelines.
inline double luminance(const QColor& color)
{
    const auto channel
        = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

inline double contrast(const QColor& one, const QColor& other)
{
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A translucent colour laid over an opaque ground.
inline QColor over(const QColor& top, const QColor& ground)
{
    const double alpha = top.alphaF();
    const auto mix
        = [alpha](double a, double b) { return static_cast<int>(std::lround((a * alpha + b * (1 - alpha)) * 255)); };
    return QColor(mix(top.redF(), ground.redF()), mix(top.greenF(), ground.greenF()), mix(top.blueF(), ground.blueF()));
}

// A colour at an opacity.
inline QColor faded(const QColor& color, double opacity)
{
    QColor result = color;
    result.setAlphaF(static_cast<float>(opacity));
    return result;
}

// The sum of the channels' differences.
inline int distance(const QColor& one, const QColor& other)
{
    return std::abs(one.red() - other.red()) + std::abs(one.green() - other.green())
        + std::abs(one.blue() - other.blue());
}

// The item's rectangle in its window's pixels.
inline QRect rectOf(const QQuickItem& item)
{
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height())).toAlignedRect();
}

// How close the pixel of the rectangle that comes nearest the colour comes to it (0: the colour is drawn there).
inline int nearest(const QImage& shot, const QRect& within, const QColor& color)
{
    int best = 3 * 255;
    const QRect area = within.intersected(shot.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::min(best, distance(shot.pixelColor(x, y), color));
    return best;
}

} // namespace Orvo::Tests
