// The look of a button by its style classes and state, where the description of the look gives it.

#include "Desktop/Themes/ButtonLook.h"
#include "Desktop/Themes/ThemeChecks.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using Desktop::ButtonLook;
using Desktop::AppThemes::Variant;
namespace Palette = Desktop::Palette;

ButtonLook lookOf(const QStringList& classes, ButtonLook::State state = {}, Variant variant = Variant::Light)
{
    return ButtonLook::of(classes, state, Palette::of(variant));
}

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
        EXPECT_EQ(lookOf({}, { .hovered = true }, variant).background, palette.hoverBrush);
        EXPECT_EQ(lookOf({}, { .hovered = true, .pressed = true }, variant).background, palette.selectedBrush);
        EXPECT_EQ(lookOf({}, { .visualFocus = true }, variant).border, palette.accentBrush);
        EXPECT_EQ(lookOf({}, { .enabled = false }, variant).opacity, 0.38);
    }
}

TEST(ButtonLook, AnAccentOrDangerButtonKeepsItsColourUnderThePointerAndFadesInstead)
{
    for (const Variant variant : shownVariants) {
        SCOPED_TRACE(variant);
        const Palette::VariantColors& palette = Palette::of(variant);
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
            EXPECT_EQ(hovered.foreground, QColor(Qt::white));
            EXPECT_EQ(hovered.opacity, 0.88);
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
    EXPECT_EQ(tool.borderWidth, 1);
    EXPECT_EQ(tool.minWidth, 54);
    EXPECT_EQ(tool.fontSize, 11);
    EXPECT_EQ(lookOf({ QStringLiteral("tool") }, { .hovered = true }).background, palette.hoverBrush);
    EXPECT_EQ(lookOf({ QStringLiteral("tool") }, { .visualFocus = true }).border, palette.accentBrush);
    // A disabled tool button does not look like an enabled one.
    EXPECT_EQ(lookOf({ QStringLiteral("tool") }, { .enabled = false }).opacity, 0.38);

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
    const Palette::VariantColors& palette = Palette::of(Variant::Dark);
    const ButtonLook segment = lookOf({ QStringLiteral("segment") }, {}, Variant::Dark);
    EXPECT_EQ(segment.background, clear);
    EXPECT_EQ(segment.foreground, palette.mutedBrush);
    EXPECT_EQ(segment.radius, 6);
    const ButtonLook selected = lookOf({ QStringLiteral("segment"), QStringLiteral("selected") }, {}, Variant::Dark);
    EXPECT_EQ(selected.background, palette.surfaceBrush);
    EXPECT_EQ(selected.border, palette.dividerBrush);
    EXPECT_EQ(selected.foreground, palette.accentBrush);
    EXPECT_EQ(selected.fontWeight, 600);

    const ButtonLook choice = lookOf({ QStringLiteral("choice"), QStringLiteral("active") }, {}, Variant::Dark);
    EXPECT_EQ(choice.border, palette.accentBrush);
    EXPECT_EQ(choice.background, palette.selectedBrush);
    EXPECT_EQ(lookOf({ QStringLiteral("swap") }).radius, 12);
    EXPECT_EQ(lookOf({ QStringLiteral("swap") }).fontSize, 10.5);

    EXPECT_EQ(lookOf({ QStringLiteral("headerdiscard") }).background, clear);
    EXPECT_EQ(
        lookOf({ QStringLiteral("headerdiscard") }, { .hovered = true }).background, Palette::shared().dangerTintBrush);
    EXPECT_EQ(lookOf({ QStringLiteral("headerdiscard") }).radius, 6);
}

TEST(ButtonLook, AnUnknownClassChangesNothingAndAFlatButtonShowsItsGroundOnlyWhenTouched)
{
    EXPECT_EQ(lookOf({ QStringLiteral("no-such-class"), QString() }), lookOf({}));
    const ButtonLook flat = lookOf({}, { .flat = true });
    EXPECT_EQ(flat.background, clear);
    EXPECT_EQ(flat.border, clear);
    EXPECT_EQ(lookOf({}, { .hovered = true, .flat = true }).background, Palette::of(Variant::Light).hoverBrush);
}

} // namespace
} // namespace Orvo::Tests
