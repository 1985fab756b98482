#pragma once

#include "Desktop/Themes/AppThemes.h"

#include <QColor>

namespace Orvo::Desktop {

// The program's colour vocabulary: 22 colours that change with the theme variant and 13 that are the same in every
// variant. Views, styles and controls take every colour from here by its key, never a colour of their own. Colours
// with an alpha channel carry their translucency in the colour itself.
namespace Palette {

// The colours of one shown variant, by key.
struct VariantColors {
    // The window, title bar, sidebars and panels.
    QColor chromeBrush;
    // Content surfaces.
    QColor surfaceBrush;
    // The dialog card.
    QColor dialogBrush;
    // Menus and picker pop-ups.
    QColor menuBrush;
    // Divider lines and borders, the dialog card's border.
    QColor dividerBrush;
    // Primary text.
    QColor textBrush;
    // Secondary text, dialog subtitles.
    QColor mutedBrush;
    // Accent text, icons and marks.
    QColor accentBrush;
    // The strong accent: filled accent buttons, merge and rebase panes, history.
    QColor accentStrongBrush;
    // Backgrounds under the pointer.
    QColor hoverBrush;
    // Selected rows and choices, pressed buttons.
    QColor selectedBrush;
    // Control backgrounds (buttons, tool bar tiles, dialogs).
    QColor controlBrush;
    // Added lines, counts and badges; removed lines, danger text and the icons of destructive dialogs.
    QColor diffAddedBrush;
    QColor diffRemovedBrush;
    // Warning text.
    QColor warningTextBrush;
    // The user's own side (conflicts, the rebase pane, the force-push banner) and the other side of a conflict.
    QColor mineBrush;
    QColor theirsBrush;
    // The settings window: its background, cards, lines, selected section and pointer-over.
    QColor settingsSurface;
    QColor settingsCard;
    QColor settingsLine;
    QColor settingsSelected;
    QColor settingsHover;
};

// The colours every variant shares.
struct SharedColors {
    // The dimming layer behind an open dialog.
    QColor scrimBrush;
    // Tinted grounds: danger, notice and warning banners, accent-tinted dialogs, success badges, diff badges.
    QColor dangerTintBrush;
    QColor noticeTintBrush;
    QColor warningTintBrush;
    QColor accentTintBrush;
    QColor okTintBrush;
    QColor diffAddedTintBrush;
    QColor diffRemovedTintBrush;
    // Added lines in previews.
    QColor previewAddedBrush;
    // GitLab's colour and its logo's.
    QColor gitLabBrush;
    QColor gitLabLogoBrush;
    // A drawn window close button under the pointer and pressed.
    QColor captionCloseBrush;
    QColor captionClosePressedBrush;
};

// The colours of a shown variant. Default is never shown by itself (it shows Light or Dark as the desktop prefers):
// asked for, it gives Light's.
const VariantColors& of(AppThemes::Variant shown) noexcept;

// The colours every variant shares.
const SharedColors& shared() noexcept;

} // namespace Palette

} // namespace Orvo::Desktop
