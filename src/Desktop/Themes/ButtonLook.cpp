#include "Desktop/Themes/ButtonLook.h"

#include "Desktop/Themes/ControlStyle.h"
#include "Desktop/Themes/DialogStyle.h"
#include "Desktop/Themes/HistoryStyle.h"
#include "Desktop/Themes/PickerStyle.h"
#include "Desktop/Themes/RepositoriesStyle.h"
#include "Desktop/Themes/SettingsStyle.h"
#include "Desktop/Themes/ToolbarStyle.h"

namespace Orvo::Desktop {

namespace {

const QColor transparentColor(0, 0, 0, 0);
const QColor whiteColor(Qt::white);

void pad(ButtonLook& look, qreal left, qreal top, qreal right, qreal bottom)
{
    look.leftPadding = left;
    look.topPadding = top;
    look.rightPadding = right;
    look.bottomPadding = bottom;
}

void pad(ButtonLook& look, qreal horizontal, qreal vertical)
{
    pad(look, horizontal, vertical, horizontal, vertical);
}

} // namespace

ButtonLook ButtonLook::of(const QStringList& classes, State state, const Palette::VariantColors& palette)
{
    static const ControlStyle controls;
    static const ToolbarStyle toolbar;
    static const DialogStyle dialogs;
    static const HistoryStyle history;
    static const RepositoriesStyle repositories;
    static const PickerStyle pickers;
    static const SettingsStyle settings;
    const auto is = [&classes](const char* name) { return classes.contains(QLatin1String(name)); };
    const bool hovered = state.hovered && state.enabled;
    const bool pressed = state.pressed && state.enabled;

    ButtonLook look;
    // Every button.
    look.radius = controls.buttonRadius;
    pad(look, controls.buttonPaddingH, controls.buttonPaddingV);
    look.background = palette.controlBrush;
    look.foreground = palette.textBrush;
    look.border = palette.dividerBrush;
    look.borderWidth = controls.borderWidth;
    look.fontWeight = 400;
    if (hovered)
        look.background = palette.hoverBrush;
    if (pressed)
        look.background = palette.selectedBrush;
    // A checked toggle shows its state like a primary button.
    if (state.checked) {
        look.background = palette.selectedBrush;
        look.border = palette.accentBrush;
    }
    if (state.visualFocus)
        look.border = palette.accentBrush;
    if (!state.enabled)
        look.opacity = controls.disabledOpacity;
    if (state.flat && !hovered && !pressed && !state.checked) {
        look.background = transparentColor;
        if (!state.visualFocus)
            look.border = transparentColor;
    }
    // The base variants.
    if (is("primary")) {
        look.background = palette.selectedBrush;
        look.border = palette.accentBrush;
    }
    const auto filled = [&](const char* name, const QColor& fill) {
        if (!is(name))
            return;
        look.background = fill;
        look.foreground = whiteColor;
        look.border = fill;
        if (hovered)
            look.opacity = controls.filledHoverOpacity;
        if (pressed)
            look.opacity = controls.filledPressedOpacity;
    };
    filled("accent", palette.accentStrongBrush);
    filled("danger", palette.diffRemovedBrush);
    // The tool bar's buttons.
    const bool tool = is("tool");
    const bool nav = is("nav");
    if (tool) {
        look.background = transparentColor;
        look.borderWidth = toolbar.toolBorderWidth;
        look.border = transparentColor;
        pad(look, toolbar.toolPadding, toolbar.toolPadding);
        look.minWidth = toolbar.toolMinWidth;
        look.fontSize = toolbar.toolFontSize;
    }
    if (nav) {
        look.background = transparentColor;
        look.border = transparentColor;
        pad(look, toolbar.navPaddingH, toolbar.navPaddingV);
        look.fontSize = toolbar.navFontSize;
        if (is("active")) {
            look.background = palette.selectedBrush;
            look.fontWeight = controls.semibold;
        }
    }
    if ((tool || nav) && hovered)
        look.background = palette.hoverBrush;
    if ((tool || nav) && state.visualFocus)
        look.border = palette.accentBrush;
    if (is("headerdiscard")) {
        look.background = hovered ? Palette::shared().dangerTintBrush : transparentColor;
        look.borderWidth = 0;
        pad(look, toolbar.headerDiscardPadding, toolbar.headerDiscardPadding);
        look.radius = toolbar.headerDiscardRadius;
        look.icon = hovered ? palette.diffRemovedBrush : palette.mutedBrush;
        look.iconOpacity = !state.enabled ? toolbar.headerDiscardDisabledIconOpacity
            : hovered                     ? 1
                                          : toolbar.headerDiscardIconOpacity;
    }
    // The sidebar's text links.
    if (is("sidelink")) {
        look.background = transparentColor;
        look.borderWidth = 0;
        pad(look, 0, 0);
        look.fontSize = toolbar.sideLinkFontSize;
    }
    // The dialogs' buttons.
    if (is("choice")) {
        pad(look, dialogs.choicePaddingH, dialogs.choicePaddingV);
        look.fontSize = dialogs.choiceFontSize;
        if (is("active")) {
            look.border = palette.accentBrush;
            look.background = palette.selectedBrush;
            look.fontWeight = controls.semibold;
        }
    }
    if (is("link")) {
        look.background = transparentColor;
        look.borderWidth = 0;
        pad(look, 0, 0);
        look.foreground = palette.accentBrush;
        look.fontSize = dialogs.linkFontSize;
    }
    if (is("swap")) {
        look.background = palette.controlBrush;
        look.border = palette.dividerBrush;
        look.borderWidth = dialogs.boxBorderWidth;
        look.radius = dialogs.swapRadius;
        pad(look, dialogs.swapPaddingLeft, dialogs.swapPaddingTop, dialogs.swapPaddingRight, dialogs.swapPaddingBottom);
        look.fontSize = dialogs.swapFontSize;
    }
    if (is("segment")) {
        look.background = transparentColor;
        look.border = transparentColor;
        look.borderWidth = dialogs.boxBorderWidth;
        look.radius = dialogs.segmentRadius;
        pad(look, dialogs.segmentPaddingH, dialogs.segmentPaddingV);
        look.fontSize = dialogs.segmentFontSize;
        look.foreground = palette.mutedBrush;
        if (is("selected")) {
            look.background = palette.surfaceBrush;
            look.border = palette.dividerBrush;
            look.foreground = palette.accentBrush;
            look.fontWeight = controls.semibold;
        }
    }
    // The commit list's icon toggles and the file-history chip's close button.
    if (is("scope")) {
        look.background = hovered ? palette.hoverBrush : transparentColor;
        look.borderWidth = 0;
        pad(look, history.scopePaddingH, history.scopePaddingV);
    }
    if (is("chipclose")) {
        look.background = hovered ? palette.hoverBrush : transparentColor;
        look.borderWidth = 0;
        pad(look, history.chipClosePadding, history.chipClosePadding);
        look.radius = history.chipCloseRadius;
    }
    // The repository list page's buttons: the scope filters, a row's menu button, the details pane's full-width
    // actions and the fold buttons of its lists.
    if (is("filter")) {
        pad(look, repositories.filterPaddingH, repositories.filterPaddingV);
        look.fontSize = repositories.filterFontSize;
        look.minWidth = repositories.filterMinWidth;
        if (is("active")) {
            look.background = palette.selectedBrush;
            look.fontWeight = controls.semibold;
        }
    }
    if (is("kebab")) {
        look.background = transparentColor;
        look.borderWidth = 0;
        pad(look, repositories.kebabPaddingH, repositories.kebabPaddingV);
        look.fontSize = repositories.kebabFontSize;
    }
    if (is("action")) {
        pad(look, repositories.actionPaddingH, repositories.actionPaddingV);
        look.fontSize = repositories.actionFontSize;
    }
    if (is("fold")) {
        look.background = transparentColor;
        look.borderWidth = 0;
        pad(look, repositories.foldPadding, repositories.foldPadding);
        look.icon = palette.mutedBrush;
    }
    // The pickers' rows (branch, remote and upstream rows; the repository details' person rows) and the small icon
    // buttons of a row: delete, a row's action, a row's menu. A row's menu button is hidden until its row is under
    // the pointer, which the row decides.
    if (is("branch")) {
        look.background = hovered ? palette.hoverBrush : transparentColor;
        look.borderWidth = 0;
        pad(look, pickers.branchPaddingLeft, pickers.branchPaddingV, pickers.branchPaddingRight,
            pickers.branchPaddingV);
        look.fontSize = pickers.rowFontSize;
        if (is("current")) {
            look.background = palette.selectedBrush;
            look.fontWeight = pickers.currentWeight;
        }
        if (is("plain"))
            pad(look, pickers.plainPaddingH, pickers.plainPaddingV);
    }
    const bool trash = is("trash");
    const bool rowAction = is("rowaction");
    const bool rowMore = is("rowmore");
    if (trash || rowAction || rowMore) {
        look.background = transparentColor;
        look.borderWidth = 0;
        pad(look, pickers.iconButtonPadding, pickers.iconButtonPadding);
        look.radius = pickers.iconButtonRadius;
        look.icon = palette.mutedBrush;
        if (!rowMore)
            look.iconOpacity = pickers.restingIconOpacity;
    }
    if (trash && hovered) {
        look.background = Palette::shared().dangerTintBrush;
        look.icon = palette.diffRemovedBrush;
        look.iconOpacity = 1;
    }
    if (rowAction && hovered) {
        look.background = palette.selectedBrush;
        look.icon = palette.accentBrush;
        look.iconOpacity = 1;
    }
    if (rowMore && hovered)
        look.background = palette.selectedBrush;
    // The commit details' actions button.
    if (is("more")) {
        look.background = hovered ? palette.hoverBrush : transparentColor;
        look.borderWidth = 0;
        pad(look, history.morePadding, history.morePadding);
        look.icon = palette.mutedBrush;
    }
    // Every button of the settings window, whatever its classes.
    if (state.inSettingsWindow) {
        look.fontSize = settings.buttonFontSize;
        pad(look, settings.buttonPaddingH, settings.buttonPaddingV);
    }
    if (!look.icon.isValid())
        look.icon = look.foreground;
    return look;
}

} // namespace Orvo::Desktop
