/*
 * Works out a button's colours, sizes and opacities by running a table of small rules over one
 * ButtonLook that starts from its defaults. ButtonLook::of gathers the classes, state and palette
 * into a Button, walks the table from top to bottom and calls each rule whose classes match, then
 * settles the icon colour. A rule writes over what earlier ones left, and a field it does not
 * touch keeps the value it already had. The measures come from one set of style objects shared by
 * all calls.
 */
#include "Desktop/Themes/ButtonLook.h"

#include "Desktop/Themes/ControlStyle.h"
#include "Desktop/Themes/DialogStyle.h"
#include "Desktop/Themes/HistoryStyle.h"
#include "Desktop/Themes/PickerStyle.h"
#include "Desktop/Themes/RepositoriesStyle.h"
#include "Desktop/Themes/SettingsStyle.h"
#include "Desktop/Themes/ToolbarStyle.h"

#include <vector>

namespace Orvo::Desktop {

namespace {

using namespace Qt::StringLiterals;

// A valid colour with zero alpha, unlike a default-made QColor, which is invalid and which
// ButtonLook::of reads as "not set" for the icon.
const QColor transparentColor(0, 0, 0, 0);
const QColor whiteColor(Qt::white);

// The theme's measures the rules read, made once.
struct Styles {
    ControlStyle controls;
    ToolbarStyle toolbar;
    DialogStyle dialogs;
    HistoryStyle history;
    RepositoriesStyle repositories;
    PickerStyle pickers;
    SettingsStyle settings;
};

// Built on the first call and kept until the program ends, so the rules may hold references into
// it.
const Styles& styles()
{
    static const Styles made;
    return made;
}

// What a rule reads of the button: its classes, its state (under the pointer and pressed only while enabled) and the
// variant's palette.
struct Button {
    // Classes and palette are references to the arguments of ButtonLook::of, so a Button must not
    // be kept beyond that call.
    const QStringList& classes;
    ButtonLook::State state;
    // Rules test these two and not state.hovered or state.pressed, which keep the caller's values
    // even on a disabled button.
    bool hovered;
    bool pressed;
    const Palette::VariantColors& palette;

    // The match is exact and case-sensitive. Modifiers such as "active", "selected", "current" and
    // "plain" have no row in the table; the rules that know them ask for them here.
    bool is(const char* name) const { return classes.contains(QLatin1String(name)); }
};

void pad(ButtonLook& look, qreal left, qreal top, qreal right, qreal bottom)
{
    look.leftPadding = left;
    look.topPadding = top;
    look.rightPadding = right;
    look.bottomPadding = bottom;
}

// Mirrors both values: 18 and 8 give 18 left and right, 8 top and bottom.
void pad(ButtonLook& look, qreal horizontal, qreal vertical)
{
    pad(look, horizontal, vertical, horizontal, vertical);
}

// Every button.
void base(ButtonLook& look, const Button& button)
{
    const ControlStyle& controls = styles().controls;
    look.radius = controls.buttonRadius;
    pad(look, controls.buttonPaddingH, controls.buttonPaddingV);
    look.background = button.palette.controlBrush;
    look.foreground = button.palette.textBrush;
    look.border = button.palette.dividerBrush;
    look.borderWidth = controls.borderWidth;
    look.fontWeight = 400;
    // From here on the later test wins: hovered alone gives hoverBrush, hovered and pressed
    // together give selectedBrush.
    if (button.hovered)
        look.background = button.palette.hoverBrush;
    if (button.pressed)
        look.background = button.palette.selectedBrush;
    // A checked toggle shows its state like a primary button.
    if (button.state.checked) {
        look.background = button.palette.selectedBrush;
        look.border = button.palette.accentBrush;
    }
    if (button.state.visualFocus)
        look.border = button.palette.accentBrush;
    if (!button.state.enabled)
        look.opacity = controls.disabledOpacity;
    // Comes after the state colours because it takes the ground away again, and only from a flat
    // button at rest. Since hovered and pressed are false on a disabled button, a disabled flat
    // button that is unchecked has no ground either.
    if (button.state.flat && !button.hovered && !button.pressed && !button.state.checked) {
        look.background = transparentColor;
        // A flat button at rest that has the keyboard focus keeps the accent border set above.
        if (!button.state.visualFocus)
            look.border = transparentColor;
    }
}

// The base variants.
void primary(ButtonLook& look, const Button& button)
{
    // Replaces the hover colour from base, so the ground is the same at rest, hovered and pressed.
    // The opacity is left alone, so a disabled primary button still has disabledOpacity.
    look.background = button.palette.selectedBrush;
    look.border = button.palette.accentBrush;
}

// A filled variant keeps its colour under the pointer and fades instead.
void filled(ButtonLook& look, const Button& button, const QColor& fill)
{
    look.background = fill;
    look.foreground = whiteColor;
    look.border = fill;
    // A disabled button passes neither test and keeps disabledOpacity from base. Pressed is tested
    // last because a pressed button is usually hovered too, and its opacity has to win.
    if (button.hovered)
        look.opacity = styles().controls.filledHoverOpacity;
    if (button.pressed)
        look.opacity = styles().controls.filledPressedOpacity;
}

void accent(ButtonLook& look, const Button& button)
{
    filled(look, button, button.palette.accentStrongBrush);
}

// Its row follows that of accent, so a button with both classes takes this fill.
void danger(ButtonLook& look, const Button& button)
{
    filled(look, button, button.palette.diffRemovedBrush);
}

// The tool bar's buttons.
void tool(ButtonLook& look, const Button&)
{
    const ToolbarStyle& toolbar = styles().toolbar;
    // Clears the state colours base has set; toolOrNavState, a later row, puts hover and focus
    // back.
    look.background = transparentColor;
    look.borderWidth = toolbar.toolBorderWidth;
    look.border = transparentColor;
    pad(look, toolbar.toolPadding, toolbar.toolPadding);
    look.minWidth = toolbar.toolMinWidth;
    look.fontSize = toolbar.toolFontSize;
}

void nav(ButtonLook& look, const Button& button)
{
    const ToolbarStyle& toolbar = styles().toolbar;
    look.background = transparentColor;
    look.border = transparentColor;
    pad(look, toolbar.navPaddingH, toolbar.navPaddingV);
    look.fontSize = toolbar.navFontSize;
    if (button.is("active")) {
        look.background = button.palette.selectedBrush;
        look.fontWeight = styles().controls.semibold;
    }
}

// Has to run after tool and nav, which both reset ground and border to transparent. An active nav
// button under the pointer therefore changes from selectedBrush to hoverBrush but stays semibold.
void toolOrNavState(ButtonLook& look, const Button& button)
{
    if (button.hovered)
        look.background = button.palette.hoverBrush;
    if (button.state.visualFocus)
        look.border = button.palette.accentBrush;
}

void headerDiscard(ButtonLook& look, const Button& button)
{
    const ToolbarStyle& toolbar = styles().toolbar;
    // The tint comes from the shared colours, not from the variant's palette.
    look.background = button.hovered ? Palette::shared().dangerTintBrush : transparentColor;
    look.borderWidth = 0;
    pad(look, toolbar.headerDiscardPadding, toolbar.headerDiscardPadding);
    look.radius = toolbar.headerDiscardRadius;
    look.icon = button.hovered ? button.palette.diffRemovedBrush : button.palette.mutedBrush;
    // Three cases: disabled, hovered (full opacity), at rest. Disabled is asked first, since such
    // a button is never hovered here and would otherwise get the resting opacity.
    look.iconOpacity = !button.state.enabled ? toolbar.headerDiscardDisabledIconOpacity
        : button.hovered                     ? 1
                                             : toolbar.headerDiscardIconOpacity;
}

// The sidebar's text links.
void sideLink(ButtonLook& look, const Button&)
{
    look.background = transparentColor;
    look.borderWidth = 0;
    pad(look, 0, 0);
    look.fontSize = styles().toolbar.sideLinkFontSize;
}

// The dialogs' buttons.
void choice(ButtonLook& look, const Button& button)
{
    const DialogStyle& dialogs = styles().dialogs;
    pad(look, dialogs.choicePaddingH, dialogs.choicePaddingV);
    look.fontSize = dialogs.choiceFontSize;
    // Without "active" the ground and border from base stay, with their hover, pressed and checked
    // colours; with it they are covered in every state.
    if (button.is("active")) {
        look.border = button.palette.accentBrush;
        look.background = button.palette.selectedBrush;
        look.fontWeight = styles().controls.semibold;
    }
}

void link(ButtonLook& look, const Button& button)
{
    look.background = transparentColor;
    look.borderWidth = 0;
    pad(look, 0, 0);
    // No icon colour is set here, so a line icon in a link takes this accent colour too.
    look.foreground = button.palette.accentBrush;
    look.fontSize = styles().dialogs.linkFontSize;
}

void swap(ButtonLook& look, const Button& button)
{
    const DialogStyle& dialogs = styles().dialogs;
    // Set again although base did so, which drops the hover and pressed grounds.
    look.background = button.palette.controlBrush;
    look.border = button.palette.dividerBrush;
    look.borderWidth = dialogs.boxBorderWidth;
    look.radius = dialogs.swapRadius;
    pad(look, dialogs.swapPaddingLeft, dialogs.swapPaddingTop, dialogs.swapPaddingRight, dialogs.swapPaddingBottom);
    look.fontSize = dialogs.swapFontSize;
}

void segment(ButtonLook& look, const Button& button)
{
    const DialogStyle& dialogs = styles().dialogs;
    look.background = transparentColor;
    look.border = transparentColor;
    look.borderWidth = dialogs.boxBorderWidth;
    look.radius = dialogs.segmentRadius;
    pad(look, dialogs.segmentPaddingH, dialogs.segmentPaddingV);
    look.fontSize = dialogs.segmentFontSize;
    look.foreground = button.palette.mutedBrush;
    // Comes after the resting colours so that it can replace them; neither set depends on the
    // pointer.
    if (button.is("selected")) {
        look.background = button.palette.surfaceBrush;
        look.border = button.palette.dividerBrush;
        look.foreground = button.palette.accentBrush;
        look.fontWeight = styles().controls.semibold;
    }
}

// The commit list's icon toggles and the file-history chip's close button.
void scope(ButtonLook& look, const Button& button)
{
    const HistoryStyle& history = styles().history;
    // Assigned in both cases, so a pressed or checked ground from base does not survive; only the
    // pointer changes it.
    look.background = button.hovered ? button.palette.hoverBrush : transparentColor;
    look.borderWidth = 0;
    pad(look, history.scopePaddingH, history.scopePaddingV);
}

void chipClose(ButtonLook& look, const Button& button)
{
    const HistoryStyle& history = styles().history;
    look.background = button.hovered ? button.palette.hoverBrush : transparentColor;
    look.borderWidth = 0;
    pad(look, history.chipClosePadding, history.chipClosePadding);
    look.radius = history.chipCloseRadius;
}

// The repository list page's buttons: the scope filters, a row's menu button, the details pane's full-width actions
// and the fold buttons of its lists.
void filter(ButtonLook& look, const Button& button)
{
    const RepositoriesStyle& repositories = styles().repositories;
    pad(look, repositories.filterPaddingH, repositories.filterPaddingV);
    look.fontSize = repositories.filterFontSize;
    look.minWidth = repositories.filterMinWidth;
    // Unlike an active choice, an active filter keeps the border it got from base.
    if (button.is("active")) {
        look.background = button.palette.selectedBrush;
        look.fontWeight = styles().controls.semibold;
    }
}

void kebab(ButtonLook& look, const Button&)
{
    const RepositoriesStyle& repositories = styles().repositories;
    look.background = transparentColor;
    look.borderWidth = 0;
    pad(look, repositories.kebabPaddingH, repositories.kebabPaddingV);
    look.fontSize = repositories.kebabFontSize;
}

// Changes sizes only, so all the state colours of base still apply.
void action(ButtonLook& look, const Button&)
{
    const RepositoriesStyle& repositories = styles().repositories;
    pad(look, repositories.actionPaddingH, repositories.actionPaddingV);
    look.fontSize = repositories.actionFontSize;
}

void fold(ButtonLook& look, const Button& button)
{
    const RepositoriesStyle& repositories = styles().repositories;
    look.background = transparentColor;
    look.borderWidth = 0;
    pad(look, repositories.foldPadding, repositories.foldPadding);
    look.icon = button.palette.mutedBrush;
}

// The pickers' rows (branch, remote and upstream rows; the repository details' person rows) and the small icon
// buttons of a row: delete, a row's action, a row's menu. A row's menu button is hidden until its row is under the
// pointer, which the row decides.
void branch(ButtonLook& look, const Button& button)
{
    const PickerStyle& pickers = styles().pickers;
    look.background = button.hovered ? button.palette.hoverBrush : transparentColor;
    look.borderWidth = 0;
    pad(look, pickers.branchPaddingLeft, pickers.branchPaddingV, pickers.branchPaddingRight, pickers.branchPaddingV);
    look.fontSize = pickers.rowFontSize;
    // Tested after the hover ground, so the current row keeps selectedBrush under the pointer.
    if (button.is("current")) {
        look.background = button.palette.selectedBrush;
        look.fontWeight = pickers.currentWeight;
    }
    // Replaces the padding only, and so combines with "current".
    if (button.is("plain"))
        pad(look, pickers.plainPaddingH, pickers.plainPaddingV);
}

void rowIconButton(ButtonLook& look, const Button& button)
{
    const PickerStyle& pickers = styles().pickers;
    look.background = transparentColor;
    look.borderWidth = 0;
    pad(look, pickers.iconButtonPadding, pickers.iconButtonPadding);
    look.radius = pickers.iconButtonRadius;
    look.icon = button.palette.mutedBrush;
    // A rowmore button keeps the default icon opacity of 1; trash and rowaction rest at
    // restingIconOpacity until their hover rules raise it to 1.
    if (!button.is("rowmore"))
        look.iconOpacity = pickers.restingIconOpacity;
}

// Relies on rowIconButton having run before: at rest it returns and leaves that look as it is. The
// same holds for rowActionHovered.
void trashHovered(ButtonLook& look, const Button& button)
{
    if (!button.hovered)
        return;
    look.background = Palette::shared().dangerTintBrush;
    look.icon = button.palette.diffRemovedBrush;
    look.iconOpacity = 1;
}

void rowActionHovered(ButtonLook& look, const Button& button)
{
    if (!button.hovered)
        return;
    look.background = button.palette.selectedBrush;
    look.icon = button.palette.accentBrush;
    look.iconOpacity = 1;
}

// Only the ground changes; the icon stays muted.
void rowMoreHovered(ButtonLook& look, const Button& button)
{
    if (button.hovered)
        look.background = button.palette.selectedBrush;
}

// The commit details' actions button.
void more(ButtonLook& look, const Button& button)
{
    const HistoryStyle& history = styles().history;
    look.background = button.hovered ? button.palette.hoverBrush : transparentColor;
    look.borderWidth = 0;
    pad(look, history.morePadding, history.morePadding);
    look.icon = button.palette.mutedBrush;
}

// Every button of the settings window, whatever its classes.
void inSettingsWindow(ButtonLook& look, const Button& button)
{
    // This rule is last in the table, so its font size and padding replace those of any class,
    // while colours, radius and least width stay.
    if (!button.state.inSettingsWindow)
        return;
    const SettingsStyle& settings = styles().settings;
    look.fontSize = settings.buttonFontSize;
    pad(look, settings.buttonPaddingH, settings.buttonPaddingV);
}

// One rule of the look: what it sets on a button that has one of its classes, or on every button when it names none.
struct Rule {
    QStringList anyOf;
    void (*apply)(ButtonLook& look, const Button& button);

    bool appliesTo(const QStringList& classes) const
    {
        // One matching name is enough, so { tool, nav } means either class. An empty list has to
        // be caught first, as the loop would find no match in it.
        if (anyOf.isEmpty())
            return true;
        for (const QString& name : anyOf)
            if (classes.contains(name))
                return true;
        return false;
    }
};

// The rules in their fixed order: a later rule wins where two set the same thing.
const std::vector<Rule>& rules()
{
    // The order is part of the result: base comes first because it writes without looking at
    // classes, and each hover row follows the row that sets the resting look. A hovered trash
    // button runs base, rowIconButton, then trashHovered; with the last two swapped, its tint
    // would be lost.
    static const std::vector<Rule> table {
        { {}, base },
        { { u"primary"_s }, primary },
        { { u"accent"_s }, accent },
        { { u"danger"_s }, danger },
        { { u"tool"_s }, tool },
        { { u"nav"_s }, nav },
        { { u"tool"_s, u"nav"_s }, toolOrNavState },
        { { u"headerdiscard"_s }, headerDiscard },
        { { u"sidelink"_s }, sideLink },
        { { u"choice"_s }, choice },
        { { u"link"_s }, link },
        { { u"swap"_s }, swap },
        { { u"segment"_s }, segment },
        { { u"scope"_s }, scope },
        { { u"chipclose"_s }, chipClose },
        { { u"filter"_s }, filter },
        { { u"kebab"_s }, kebab },
        { { u"action"_s }, action },
        { { u"fold"_s }, fold },
        { { u"branch"_s }, branch },
        { { u"trash"_s, u"rowaction"_s, u"rowmore"_s }, rowIconButton },
        { { u"trash"_s }, trashHovered },
        { { u"rowaction"_s }, rowActionHovered },
        { { u"rowmore"_s }, rowMoreHovered },
        { { u"more"_s }, more },
        { {}, inSettingsWindow },
    };
    return table;
}

} // namespace

ButtonLook ButtonLook::of(const QStringList& classes, State state, const Palette::VariantColors& palette)
{
    // Hover and press are masked with enabled once here, so the rules need not check it
    // themselves.
    const Button button { .classes = classes,
        .state = state,
        .hovered = state.hovered && state.enabled,
        .pressed = state.pressed && state.enabled,
        .palette = palette };
    ButtonLook look;
    for (const Rule& rule : rules())
        if (rule.appliesTo(classes))
            rule.apply(look, button);
    // Has to wait until all rules have run, because any of them may still change the foreground:
    // an accent button's icon turns white with its text.
    if (!look.icon.isValid())
        look.icon = look.foreground;
    return look;
}

} // namespace Orvo::Desktop
