/*
 * Passes the theme's colour change on as its own signal and looks up the shown variant's colours
 * on demand.
 */
#include "Desktop/Themes/StockStyle.h"

#include "Desktop/Themes/Theme.h"

namespace Orvo::Desktop {

StockStyle::StockStyle(Theme& theme)
    : QObject(&theme)
    , theme_(theme)
{
    connect(&theme, &Theme::colorsChanged, this, &StockStyle::changed);
}

const StockColors::Colors& StockStyle::shown() const
{
    return theme_.stockColors();
}

} // namespace Orvo::Desktop
