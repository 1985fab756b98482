#pragma once

#include "Desktop/Themes/Palette.h"

#include <QColor>
#include <QStringList>

#include <tuple>

namespace Orvo::Desktop {

// How a button looks for its style classes and its state: the base look of every button, its variants
// ("primary", "accent", "danger"), the tool bar's ("tool", "nav" with "active", "headerdiscard"), the sidebar's
// ("sidelink"), the dialogs' ("choice" with "active", "link", "swap", "segment" with "selected") and the repository
// list's ("filter" with "active", "kebab", "action", "fold"), the pickers' rows and row buttons ("branch" with
// "current" or "plain", "trash", "rowaction", "rowmore") and the commit details' "more". The rules are one table,
// each row naming the classes it applies to (none for every button), read in its fixed order; a later rule wins where
// two set the same thing, so a class's own state rules (an accent button under the pointer) come after the general
// ones (any button under the pointer).
struct ButtonLook {
    // What the button is doing now.
    struct State {
        bool hovered = false;
        bool pressed = false;
        bool checked = false;
        bool visualFocus = false;
        bool enabled = true;
        // A flat button shows its ground only while it is hovered, pressed or checked.
        bool flat = false;
        // The button lies in the settings window (a window of the class "settings") and is not its close button.
        bool inSettingsWindow = false;
    };

    QColor background;
    QColor foreground;
    // The colour and opacity of the button's line icon: the foreground at full opacity unless a class sets them.
    QColor icon;
    qreal iconOpacity = 1;
    QColor border;
    qreal borderWidth = 0;
    qreal radius = 0;
    qreal leftPadding = 0;
    qreal topPadding = 0;
    qreal rightPadding = 0;
    qreal bottomPadding = 0;
    // No least width when 0.
    qreal minWidth = 0;
    qreal fontSize = 0;
    int fontWeight = 0;
    qreal opacity = 1;

    // The look of a button of these classes in this state under a variant's palette.
    static ButtonLook of(const QStringList& classes, State state, const Palette::VariantColors& palette);

    bool operator==(const ButtonLook&) const = default;
    // The colours and opacity, which the button's state changes, and the sizes, which few states change: every field
    // lies in one of the two.
    auto colours() const { return std::tie(background, foreground, icon, iconOpacity, border, opacity); }
    auto metrics() const
    {
        return std::tie(
            borderWidth, radius, leftPadding, topPadding, rightPadding, bottomPadding, minWidth, fontSize, fontWeight);
    }
};

} // namespace Orvo::Desktop
