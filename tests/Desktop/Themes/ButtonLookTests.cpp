// The look of a button by its style classes and state, where the description of the look gives it.

#include "Desktop/Themes/ButtonLook.h"
#include "Desktop/Themes/ThemeChecks.h"

#include <QMarginsF>

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

using Desktop::ButtonLook;
using Desktop::AppThemes::Variant;
namespace Palette = Desktop::Palette;

// Asks ButtonLook::of for the look of a list of style classes in a state and a variant's colours,
// and compares it with palette entries and fixed sizes. The tests go through lookOf, whose
// defaults are no special state and Light, so a check that names no variant has to be compared
// with Light's colours or with values that do not depend on one. Icon looks are held in a table
// instead: its rows point at members of VariantColors, and one parameterised test reads each row
// against every shown variant.
ButtonLook lookOf(const QStringList& classes, ButtonLook::State state = {}, Variant variant = Variant::Light)
{
    return ButtonLook::of(classes, state, Palette::of(variant));
}

// QColor's equality compares alpha and the colour channels alike, so a look matches this only with
// black at alpha 0; a transparent white would differ.
const QColor clear(0, 0, 0, 0);

TEST(ButtonLook, APlainButtonIsRoundedAndBorderedAndShowsItsStates)
{
    for (const Variant variant : shownVariants) {
        SCOPED_TRACE(variant);
        const Palette::VariantColors& palette = Palette::of(variant);
        const ButtonLook rest = lookOf({}, {}, variant);
        EXPECT_EQ(rest.background, palette.controlBrush);
        EXPECT_EQ(rest.border, palette.dividerBrush);
        EXPECT_EQ(rest.foreground, palette.textBrush);
        EXPECT_EQ(rest.borderWidth, 1);
        EXPECT_EQ(rest.radius, 8);
        EXPECT_EQ(rest.leftPadding, 12);
        EXPECT_EQ(rest.topPadding, 7);
        EXPECT_EQ(rest.opacity, 1);
        // State fields that are not named keep their defaults. Designated initialisers must follow
        // the order in which State declares its fields, so a new one cannot be put just anywhere
        // in the braces.
        EXPECT_EQ(lookOf({}, { .hovered = true }, variant).background, palette.hoverBrush);
        // Both flags are set because a press happens under the pointer; the pressed ground has to
        // win over the hover ground.
        EXPECT_EQ(lookOf({}, { .hovered = true, .pressed = true }, variant).background, palette.selectedBrush);
        EXPECT_EQ(lookOf({}, { .visualFocus = true }, variant).border, palette.accentBrush);
        // The comparison is exact, so the opacity has to come through as the double 0.38; a value
        // stored as a float would not be equal.
        EXPECT_EQ(lookOf({}, { .enabled = false }, variant).opacity, 0.38);
    }
}

TEST(ButtonLook, AnAccentOrDangerButtonKeepsItsColourUnderThePointerAndFadesInstead)
{
    for (const Variant variant : shownVariants) {
        SCOPED_TRACE(variant);
        const Palette::VariantColors& palette = Palette::of(variant);
        // The fills are read from the current variant's palette, so the table is built anew in
        // each round of the outer loop.
        const struct {
            const char* name;
            QColor fill;
        } filled[] = { { "accent", palette.accentStrongBrush }, { "danger", palette.diffRemovedBrush } };
        for (const auto& entry : filled) {
            SCOPED_TRACE(entry.name);
            const QStringList classes { QLatin1String(entry.name) };
            const ButtonLook hovered = lookOf(classes, { .hovered = true }, variant);
            EXPECT_EQ(hovered.background, entry.fill);
            EXPECT_EQ(hovered.border, entry.fill);
            // White does not come from the palette: the text on these fills is the same in every
            // shown variant.
            EXPECT_EQ(hovered.foreground, QColor(Qt::white));
            EXPECT_EQ(hovered.opacity, 0.88);
            // The pressed opacity replaces the hovered one. Multiplying the two would give 0.88 *
            // 0.75 = 0.66 and fail here.
            EXPECT_EQ(lookOf(classes, { .hovered = true, .pressed = true }, variant).opacity, 0.75);
            EXPECT_EQ(lookOf(classes, { .hovered = true, .pressed = true }, variant).background, entry.fill);
            // Disabled, it fades like any button.
            EXPECT_EQ(lookOf(classes, { .hovered = true, .enabled = false }, variant).opacity, 0.38);
        }
    }
}

TEST(ButtonLook, ToolAndNavigationButtonsAreTransparentUntilHoveredOrFocused)
{
    const Palette::VariantColors& palette = Palette::of(Variant::Light);
    const ButtonLook tool = lookOf({ QStringLiteral("tool") });
    EXPECT_EQ(tool.background, clear);
    EXPECT_EQ(tool.border, clear);
    // The border is invisible at rest but still 1 wide, unlike that of links, whose width is 0.
    // Focus gives it the accent colour.
    EXPECT_EQ(tool.borderWidth, 1);
    EXPECT_EQ(tool.minWidth, 54);
    EXPECT_EQ(tool.fontSize, 11);
    EXPECT_EQ(lookOf({ QStringLiteral("tool") }, { .hovered = true }).background, palette.hoverBrush);
    EXPECT_EQ(lookOf({ QStringLiteral("tool") }, { .visualFocus = true }).border, palette.accentBrush);
    // A disabled tool button does not look like an enabled one.
    EXPECT_EQ(lookOf({ QStringLiteral("tool") }, { .enabled = false }).opacity, 0.38);

    // Classes add up: "active" brings the selected ground to a "nav" button, which is transparent
    // without it.
    const QStringList active { QStringLiteral("nav"), QStringLiteral("active") };
    EXPECT_EQ(lookOf(active).background, palette.selectedBrush);
    EXPECT_EQ(lookOf(active).fontWeight, 600);
    // The pointer wins over the active section, since its style comes later.
    EXPECT_EQ(lookOf(active, { .hovered = true }).background, palette.hoverBrush);
    EXPECT_EQ(lookOf({ QStringLiteral("nav") }).background, clear);
}

TEST(ButtonLook, LinksAndSideLinksKeepATransparentGroundUnderThePointer)
{
    for (const char* name : { "link", "sidelink" }) {
        SCOPED_TRACE(name);
        // Hovered and pressed are set together, so neither the hover ground nor the pressed ground
        // of a plain button may show through.
        const ButtonLook hovered = lookOf({ QLatin1String(name) }, { .hovered = true, .pressed = true });
        EXPECT_EQ(hovered.background, clear);
        EXPECT_EQ(hovered.borderWidth, 0);
        EXPECT_EQ(hovered.leftPadding, 0);
        EXPECT_EQ(hovered.fontSize, 12);
    }
    EXPECT_EQ(lookOf({ QStringLiteral("link") }).foreground, Palette::of(Variant::Light).accentBrush);
}

TEST(ButtonLook, SegmentsChoicesSwapsAndTheHeaderDiscardButtonTakeTheirOwnLooks)
{
    // The segment and choice checks must pass Variant::Dark to match this palette. The swap and
    // headerdiscard checks below leave it out and run with Light, which works because they compare
    // only sizes, the clear colour and a shared colour.
    const Palette::VariantColors& palette = Palette::of(Variant::Dark);
    const ButtonLook segment = lookOf({ QStringLiteral("segment") }, {}, Variant::Dark);
    EXPECT_EQ(segment.background, clear);
    EXPECT_EQ(segment.foreground, palette.mutedBrush);
    EXPECT_EQ(segment.radius, 6);
    // "selected" overrides what "segment" sets: the ground goes from clear to the surface, and the
    // text from muted to accent.
    const ButtonLook selected = lookOf({ QStringLiteral("segment"), QStringLiteral("selected") }, {}, Variant::Dark);
    EXPECT_EQ(selected.background, palette.surfaceBrush);
    EXPECT_EQ(selected.border, palette.dividerBrush);
    EXPECT_EQ(selected.foreground, palette.accentBrush);
    EXPECT_EQ(selected.fontWeight, 600);

    const ButtonLook choice = lookOf({ QStringLiteral("choice"), QStringLiteral("active") }, {}, Variant::Dark);
    EXPECT_EQ(choice.border, palette.accentBrush);
    EXPECT_EQ(choice.background, palette.selectedBrush);
    EXPECT_EQ(lookOf({ QStringLiteral("swap") }).radius, 12);
    // The half point needs a floating-point font size; a whole number would cut it to 10.
    EXPECT_EQ(lookOf({ QStringLiteral("swap") }).fontSize, 10.5);

    EXPECT_EQ(lookOf({ QStringLiteral("headerdiscard") }).background, clear);
    EXPECT_EQ(
        lookOf({ QStringLiteral("headerdiscard") }, { .hovered = true }).background, Palette::shared().dangerTintBrush);
    EXPECT_EQ(lookOf({ QStringLiteral("headerdiscard") }).radius, 6);
}

TEST(ButtonLook, AnUnknownClassChangesNothingAndAFlatButtonShowsItsGroundOnlyWhenTouched)
{
    // Whole looks are compared here, so an unknown or empty class name must not disturb any field
    // that ButtonLook's equality covers.
    EXPECT_EQ(lookOf({ QStringLiteral("no-such-class"), QString() }), lookOf({}));
    const ButtonLook flat = lookOf({}, { .flat = true });
    EXPECT_EQ(flat.background, clear);
    EXPECT_EQ(flat.border, clear);
    EXPECT_EQ(lookOf({}, { .hovered = true, .flat = true }).background, Palette::of(Variant::Light).hoverBrush);
}

// The icon buttons of rows and headers, the row buttons of the pickers and the fold and menu buttons: their ground
// and their icon's colour and opacity, at rest, under the pointer and disabled.
struct IconLookCase {
    // Shown in failures and turned into the test's name, so it has to stay distinct from the other
    // rows' names even after its spaces become underscores.
    const char* name;
    QStringList classes;
    ButtonLook::State state;
    // A pointer to a member rather than a colour, so that one row can be looked up in each
    // variant's palette.
    QColor Palette::VariantColors::*ground; // null: transparent
    QColor Palette::VariantColors::*icon;
    qreal iconOpacity;
    // The danger tint is read from Palette::shared() and not from a variant's colours, so a flag
    // asks for it. It comes last with a default so that other rows can leave it out.
    bool dangerGround = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// IconLookCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const IconLookCase& entry, std::ostream* out)
{
    *out << entry.name;
}

class ButtonIconLook : public ::testing::TestWithParam<IconLookCase> { };

TEST_P(ButtonIconLook, TakesTheGroundAndIconOfItsClassAndState)
{
    const IconLookCase& entry = GetParam();
    for (const Variant variant : shownVariants) {
        SCOPED_TRACE(variant);
        const Palette::VariantColors& palette = Palette::of(variant);
        const ButtonLook look = lookOf(entry.classes, entry.state, variant);
        // The flag is tested first, then null, since a null member pointer must not be followed.
        // "trash hovered" gives the danger tint, "trash" gives clear, and "more hovered" gives the
        // variant's hoverBrush.
        const QColor ground = entry.dangerGround ? Palette::shared().dangerTintBrush
            : entry.ground != nullptr            ? palette.*entry.ground
                                                 : clear;
        EXPECT_EQ(look.background, ground);
        // The icon pointer is followed without a null test, so each row must name an icon colour.
        EXPECT_EQ(look.icon, palette.*entry.icon);
        EXPECT_EQ(look.iconOpacity, entry.iconOpacity);
    }
}

using Colors = Palette::VariantColors;

// Disabled rows show two rules: a disabled "trash" keeps its resting icon at 0.45 even when
// hovered, while a disabled "headerdiscard" drops from 0.55 to 0.25. The hovered grounds differ
// too: "rowaction" and "rowmore" take selectedBrush, "more" takes hoverBrush, and "kebab" and
// "fold" stay clear.
INSTANTIATE_TEST_SUITE_P(Classes, ButtonIconLook,
    ::testing::Values(IconLookCase { "plain button", {}, {}, &Colors::controlBrush, &Colors::textBrush, 1 },
        IconLookCase { "trash", { u"trash"_s }, {}, nullptr, &Colors::mutedBrush, 0.45 },
        IconLookCase {
            "trash hovered", { u"trash"_s }, { .hovered = true }, nullptr, &Colors::diffRemovedBrush, 1, true },
        IconLookCase { "trash disabled", { u"trash"_s }, { .hovered = true, .enabled = false }, nullptr,
            &Colors::mutedBrush, 0.45 },
        IconLookCase { "rowaction", { u"rowaction"_s }, {}, nullptr, &Colors::mutedBrush, 0.45 },
        IconLookCase { "rowaction hovered", { u"rowaction"_s }, { .hovered = true }, &Colors::selectedBrush,
            &Colors::accentBrush, 1 },
        IconLookCase { "rowmore", { u"rowmore"_s }, {}, nullptr, &Colors::mutedBrush, 1 },
        IconLookCase {
            "rowmore hovered", { u"rowmore"_s }, { .hovered = true }, &Colors::selectedBrush, &Colors::mutedBrush, 1 },
        IconLookCase { "more", { u"more"_s }, {}, nullptr, &Colors::mutedBrush, 1 },
        IconLookCase {
            "more hovered", { u"more"_s }, { .hovered = true }, &Colors::hoverBrush, &Colors::mutedBrush, 1 },
        IconLookCase { "headerdiscard", { u"headerdiscard"_s }, {}, nullptr, &Colors::mutedBrush, 0.55 },
        IconLookCase { "headerdiscard hovered", { u"headerdiscard"_s }, { .hovered = true }, nullptr,
            &Colors::diffRemovedBrush, 1, true },
        IconLookCase { "headerdiscard disabled", { u"headerdiscard"_s }, { .enabled = false }, nullptr,
            &Colors::mutedBrush, 0.25 },
        IconLookCase { "kebab hovered", { u"kebab"_s }, { .hovered = true }, nullptr, &Colors::textBrush, 1 },
        IconLookCase { "fold hovered", { u"fold"_s }, { .hovered = true }, nullptr, &Colors::mutedBrush, 1 },
        IconLookCase { "branch", { u"branch"_s }, {}, nullptr, &Colors::textBrush, 1 },
        IconLookCase {
            "branch hovered", { u"branch"_s }, { .hovered = true }, &Colors::hoverBrush, &Colors::textBrush, 1 },
        IconLookCase { "current branch hovered", { u"branch"_s, u"current"_s }, { .hovered = true },
            &Colors::selectedBrush, &Colors::textBrush, 1 }),
    [](const ::testing::TestParamInfo<IconLookCase>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so "trash
        // hovered" becomes "trash_hovered". The cast matters because isalnum is undefined for
        // negative char values.
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        return name;
    });

TEST(ButtonLook, PickerRowsAndRowButtonsTakeTheirPaddingsAndCorners)
{
    const ButtonLook branch = lookOf({ u"branch"_s });
    // QMarginsF takes left, top, right and bottom in that order, so one comparison covers all four
    // sides; the right side is narrower, 6 against 10.
    EXPECT_EQ(QMarginsF(branch.leftPadding, branch.topPadding, branch.rightPadding, branch.bottomPadding),
        QMarginsF(10, 4, 6, 4));
    EXPECT_EQ(branch.fontSize, 12);
    EXPECT_EQ(branch.borderWidth, 0);
    EXPECT_EQ(lookOf({ u"branch"_s, u"current"_s }).fontWeight, 600);
    // "plain" evens out the branch row: the right padding grows from 6 to 10, and the top and
    // bottom from 4 to 7.
    const ButtonLook plain = lookOf({ u"branch"_s, u"plain"_s });
    EXPECT_EQ(QMarginsF(plain.leftPadding, plain.topPadding, plain.rightPadding, plain.bottomPadding),
        QMarginsF(10, 7, 10, 7));
    for (const QString& name : { u"trash"_s, u"rowaction"_s, u"rowmore"_s }) {
        SCOPED_TRACE(name.toStdString());
        const ButtonLook look = lookOf({ name });
        // Left and bottom stand in for the four sides here; a change to the top or right padding
        // alone would not fail this loop.
        EXPECT_EQ(look.leftPadding, 5);
        EXPECT_EQ(look.bottomPadding, 5);
        EXPECT_EQ(look.radius, 6);
        EXPECT_EQ(look.borderWidth, 0);
    }
    const ButtonLook more = lookOf({ u"more"_s });
    EXPECT_EQ(more.leftPadding, 4);
    EXPECT_EQ(more.topPadding, 4);
    EXPECT_EQ(more.borderWidth, 0);
    // This is the opacity of the whole button, a separate field from the iconOpacity of 0.45 that
    // the table expects for the same disabled class.
    EXPECT_EQ(lookOf({ u"trash"_s }, { .enabled = false }).opacity, 0.38);
}

} // namespace
} // namespace Orvo::Tests
