// The whole window in each theme: a screenshot's pixels at known places show the palette's colours of the variant
// the theme choice selects, and System shows what the desktop prefers.

#include "Desktop/Themes/DesktopPalette.h"
#include "Desktop/Themes/Palette.h"
#include "Desktop/Themes/StockColors.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Themes/ThemeChecks.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"

#include <QImage>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace Orvo::Tests {
namespace {

using Desktop::AppThemes::Variant;

struct PaletteCase {
    const char* name;
    // The stored theme choice.
    int themeIndex;
    // For System: whether the desktop prefers dark windows.
    std::optional<bool> desktopDark;
    // The palette the window must show.
    Variant shown;
};

void PrintTo(const PaletteCase& entry, std::ostream* out)
{
    *out << entry.name;
}

class ShellWindowThemeTest : public ::testing::TestWithParam<PaletteCase> {
protected:
    ~ShellWindowThemeTest() override { Desktop::Theme::current().setVariant(Desktop::AppThemes::Default); }

    QImage shot() const { return rig.window().window().grabWindow(); }
    QQuickItem& item(const char* name) const
    {
        QQuickItem* found = rig.item(QLatin1String(name));
        if (found == nullptr)
            throw std::runtime_error(std::string("no item named ") + name);
        return *found;
    }

    TestRepository repository;
    ShellWindowRig rig;
};

TEST_P(ShellWindowThemeTest, TheScreenshotShowsThePalettesColoursAtTheirPlaces)
{
    const PaletteCase& entry = GetParam();
    std::optional<DesktopPalette> desktop;
    if (entry.desktopDark)
        desktop.emplace(*entry.desktopDark ? DesktopPalette::dark() : DesktopPalette::light());
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("First"));
    rig.storage->folderAnswer = { QUrl::fromLocalFile(repository.root()) };
    rig.composition->show();
    ASSERT_TRUE(runUntil([&] { return rig.shell().navigator()->section() == Domain::WorkspaceSection::Repositories; }));
    rig.composition->shell().workbench().layout().setThemeIndex(entry.themeIndex);
    ASSERT_EQ(Desktop::Theme::current().actualVariant(), entry.shown);
    const Desktop::Palette::VariantColors& palette = Desktop::Palette::of(entry.shown);
    QQuickWindow& window = rig.window().window();
    settleWindow(window);

    // Nothing is selected yet: Open is disabled, and Tab puts the keyboard's focus on New.
    ASSERT_FALSE(item("PickerOpenButton").isEnabled());
    pressKey(window, Qt::Key_Tab);
    ASSERT_TRUE(item("NewRepositoryButton").hasActiveFocus());
    settleWindow(window);
    QImage before = shot();

    // The window's ground, the tool bar strip's and the line below the strip.
    const QQuickItem& strip = item("ToolBarStrip");
    const QRect stripRect = rectOf(strip);
    EXPECT_EQ(before.pixelColor(before.width() - 3, before.height() / 2), palette.surfaceBrush);
    EXPECT_EQ(before.pixelColor(stripRect.right() - 3, stripRect.top() + 2), palette.chromeBrush);
    EXPECT_EQ(before.pixelColor(stripRect.right() - 3, stripRect.bottom()), palette.dividerBrush);
    // The text of an enabled button, the faded text of a disabled one, the accent border of the focused one.
    EXPECT_LE(nearest(before, rectOf(item("NewRepositoryButton")), palette.textBrush), 6);
    const QColor fadedText = over(faded(palette.textBrush, 0.38), palette.chromeBrush);
    EXPECT_LE(nearest(before, rectOf(item("PickerOpenButton")), fadedText), 6);
    EXPECT_GT(nearest(before, rectOf(item("PickerOpenButton")), palette.textBrush), 24) << "a disabled button fades";
    const QRect focused = rectOf(item("NewRepositoryButton"));
    EXPECT_LE(nearest(before, QRect(focused.left(), focused.center().y(), 2, 1), palette.accentBrush), 6);

    // New adds the folder and selects its row: the selection's translucent accent over the list's ground.
    ASSERT_TRUE(rig.click(QStringLiteral("NewRepositoryButton")));
    ViewModels::CatalogState& state = *rig.composition->shell().catalog().state();
    ASSERT_TRUE(runUntil([&] { return state.selectedLocal() != nullptr; }));
    settleWindow(window);
    const QImage after = shot();
    QQuickItem* row = rig.item(QStringLiteral("LocalRepositoryRow"));
    ASSERT_NE(row, nullptr);
    const QRect rowRect = rectOf(*row);
    const QColor selected
        = over(Desktop::StockColors::of(entry.shown).systemControlHighlightListAccentLowBrush, palette.surfaceBrush);
    // Sampled in the row's left padding: its right end holds the badges and the menu button.
    EXPECT_LE(distance(after.pixelColor(rowRect.left() + 4, rowRect.center().y()), selected), 3);
}

INSTANTIATE_TEST_SUITE_P(Palettes, ShellWindowThemeTest,
    ::testing::Values(PaletteCase { "Light", 1, std::nullopt, Variant::Light },
        PaletteCase { "Graphite", 3, std::nullopt, Variant::Dark },
        PaletteCase { "Espresso", 2, std::nullopt, Variant::DarkEspresso },
        PaletteCase { "Obsidian", 4, std::nullopt, Variant::DarkObsidian },
        PaletteCase { "Vantablack", 5, std::nullopt, Variant::DarkVantablack },
        PaletteCase { "SystemOnALightDesktop", 0, false, Variant::Light },
        PaletteCase { "SystemOnADarkDesktop", 0, true, Variant::Dark }),
    [](const ::testing::TestParamInfo<PaletteCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests
