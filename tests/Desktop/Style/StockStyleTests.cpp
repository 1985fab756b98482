// The program's style of the stock controls in real offscreen windows: tool tips, menus and dialogs take the theme's
// colours in every variant and follow a change of variant at once.

#include "Desktop/Behaviors/BehaviorRig.h"
#include "Desktop/Themes/Palette.h"
#include "Desktop/Themes/StockColors.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Themes/ThemeChecks.h"
#include "Desktop/Views/ViewRig.h"

#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using Desktop::AppThemes::Variant;
namespace Palette = Desktop::Palette;

class StockStyleTest : public ::testing::Test {
protected:
    ~StockStyleTest() override { Desktop::Theme::current().setVariant(Variant::Default); }

    // The popup's drawn background (its popup item is the item the window shows).
    static QQuickItem& itemOf(QObject& popup)
    {
        auto* item = popup.property("background").value<QQuickItem*>();
        if (item == nullptr)
            throw std::runtime_error("the popup has no background");
        return *item;
    }
};

// Where a view sees the module's own QML controls (PlainToolTip): in the module's folder.
const QUrl inTheModule(QStringLiteral("qrc:/Orvo/StockStyleTestView.qml"));

// A window with a dialog, a menu and a tool tip open at once, as a person may see them.
const char* const openPopups = R"(
Window {
    width: 520; height: 360; visible: true
    color: Theme.surfaceBrush
    ThemePalette.follows: true
    Dialog {
        objectName: "dialog"
        x: 10; y: 10; width: 220; height: 160
        title: "A dialog"
        visible: true
    }
    Menu {
        objectName: "menu"
        x: 260; y: 10
        visible: true
        MenuItem { text: "First" }
        MenuItem { text: "Second" }
    }
    Item {
        x: 260; y: 260; width: 200; height: 40
        PlainToolTip {
            objectName: "tip"
            shown: true
            text: "A tool tip"
        }
    }
}
)";

TEST_F(StockStyleTest, SwitchingTheVariantRestylesAnOpenDialogAToolTipAndAMenuAtOnce)
{
    Desktop::Theme& theme = Desktop::Theme::current();
    theme.setVariant(Variant::Light);
    BehaviorView view(QString::fromLatin1(openPopups), {}, inTheModule);
    QQuickWindow& window = view.window();
    ASSERT_TRUE(runUntil([&] { return window.isExposed(); }));
    QObject& dialog = view.named<QObject>(QStringLiteral("dialog"));
    QObject& menu = view.named<QObject>(QStringLiteral("menu"));
    QObject& tip = view.named<QObject>(QStringLiteral("tip"));
    ASSERT_TRUE(runUntil([&] {
        return dialog.property("opened").toBool() && menu.property("opened").toBool()
            && tip.property("opened").toBool();
    }));

    for (const Variant variant : shownVariants) {
        SCOPED_TRACE(variant);
        // One change of the variant, then the next frame.
        theme.setVariant(variant);
        settleWindow(window);
        const QImage shot = window.grabWindow();
        const Palette::VariantColors& palette = Palette::of(variant);
        const QRect dialogRect = rectOf(itemOf(dialog));
        const QRect menuRect = rectOf(itemOf(menu));
        const QRect tipRect = rectOf(itemOf(tip));
        EXPECT_EQ(shot.pixelColor(dialogRect.right() - 12, dialogRect.bottom() - 12), palette.dialogBrush);
        EXPECT_EQ(shot.pixelColor(menuRect.right() - 4, menuRect.center().y()),
            Desktop::StockColors::of(variant).menuFlyoutPresenterBackground);
        EXPECT_EQ(shot.pixelColor(tipRect.right() - 3, tipRect.center().y()), palette.menuBrush);
        EXPECT_LE(nearest(shot, tipRect, palette.textBrush), 6) << "the tool tip's text";
        EXPECT_LE(nearest(shot, menuRect, palette.textBrush), 6) << "the menu's rows";
        EXPECT_LE(nearest(shot, dialogRect, palette.textBrush), 6) << "the dialog's title";
    }
}

// A tool tip shows markup as the text it is: no bold, no image, whatever the text asks for.
TEST_F(StockStyleTest, AToolTipShowsMarkupAsPlainText)
{
    BehaviorView view(QStringLiteral(R"(
Window {
    width: 400; height: 200; visible: true
    property ToolTip attachedTip: hovered.ToolTip.toolTip
    property bool hovering: false
    Item {
        x: 20; y: 120; width: 200; height: 40
        PlainToolTip { objectName: "plain"; shown: true; text: "<b>x</b>" }
    }
    Item {
        id: hovered
        x: 220; y: 120; width: 100; height: 40
        ToolTip.visible: hovering
        ToolTip.text: "<b>x</b>"
    }
}
)"),
        {}, inTheModule);
    ASSERT_TRUE(runUntil([&] { return view.window().isExposed(); }));
    QObject& plain = view.named<QObject>(QStringLiteral("plain"));
    ASSERT_TRUE(runUntil([&] { return plain.property("opened").toBool(); }));
    // The attached tool tip is the style's, as every stock tool tip is.
    view.root().setProperty("hovering", true);
    QObject* attached = view.root().property("attachedTip").value<QObject*>();
    ASSERT_NE(attached, nullptr);
    ASSERT_TRUE(runUntil([&] { return attached->property("opened").toBool(); }));
    for (QObject* tip : { &plain, attached }) {
        auto* text = tip->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("textFormat").toInt(), 0 /* Text.PlainText */);
        EXPECT_EQ(text->property("text").toString(), QStringLiteral("<b>x</b>"));
        // Drawn with its angle brackets: as wide as the whole text, not as a bold "x".
        const QFontMetricsF metrics(text->property("font").value<QFont>());
        EXPECT_NEAR(text->property("implicitWidth").toReal(), metrics.horizontalAdvance(QStringLiteral("<b>x</b>")), 1);
    }
}

// Controls given no room, and a tool tip with nothing to say, draw nothing and break nothing.
TEST_F(StockStyleTest, ControlsOfNoSizeDrawNothing)
{
    BehaviorView view(QStringLiteral(R"(
Window {
    width: 200; height: 100; visible: true
    color: Theme.surfaceBrush
    Button { width: 0; height: 0; text: "Hidden"; StyleClass.names: ["accent"] }
    ToolButton { width: 0; height: 0; StyleClass.names: ["tool", "no-such-class"] }
    ProgressBar { width: 0; height: 0; StyleClass.names: ["thin"] }
    ProgressBar { width: 0; height: 0; indeterminate: true }
    ScrollBar { width: 0; height: 0; size: 0.5; policy: ScrollBar.AlwaysOn }
    TextField { width: 0; height: 0 }
    ComboBox { width: 0; height: 0; model: ["a"] }
    CheckBox { width: 0; height: 0; checked: true; enabled: false }
    Item {
        width: 0; height: 0
        PlainToolTip { objectName: "empty"; shown: true; text: "" }
    }
}
)"),
        {}, inTheModule);
    ASSERT_TRUE(runUntil([&] { return view.window().isExposed(); }));
    for (const Variant variant : shownVariants) {
        Desktop::Theme::current().setVariant(variant);
        settleWindow(view.window());
        const QImage shot = view.window().grabWindow();
        for (int y = 0; y < shot.height(); y += 7)
            for (int x = 0; x < shot.width(); x += 7)
                ASSERT_EQ(shot.pixelColor(x, y), Palette::of(variant).surfaceBrush) << x << ", " << y;
    }
    EXPECT_FALSE(view.named<QObject>(QStringLiteral("empty")).property("visible").toBool());
}

// The spinner is the theme's: a 32-pixel square arc in the accent that turns while it runs, and nothing at all while
// it does not (the stock spinner's grey dots have no accent).
TEST_F(StockStyleTest, TheSpinnerIsAnAccentArcThatTurnsWhileItRuns)
{
    BehaviorView view(QStringLiteral(R"(
Window {
    width: 120; height: 60; visible: true
    color: Theme.surfaceBrush
    BusyIndicator { objectName: "running"; x: 10; y: 10; running: true }
    BusyIndicator { objectName: "stopped"; x: 70; y: 10; running: false }
}
)"),
        {}, inTheModule);
    ASSERT_TRUE(runUntil([&] { return view.window().isExposed(); }));
    auto& running = view.named<QQuickItem>(QStringLiteral("running"));
    EXPECT_EQ(QSizeF(running.width(), running.height()), QSizeF(32, 32));
    // It turns: the drawn arc moves.
    settleWindow(view.window());
    const QImage first = view.window().grabWindow().copy(10, 10, 32, 32);
    EXPECT_TRUE(runUntil([&] { return view.window().grabWindow().copy(10, 10, 32, 32) != first; }));
    for (const Variant variant : shownVariants) {
        SCOPED_TRACE(static_cast<int>(variant));
        Desktop::Theme::current().setVariant(variant);
        settleWindow(view.window());
        const QImage shot = view.window().grabWindow();
        const QColor accent = Desktop::StockColors::of(variant).systemAccent;
        int accentPixels = 0;
        for (int y = 10; y < 42; ++y) {
            for (int x = 10; x < 42; ++x)
                accentPixels += shot.pixelColor(x, y) == accent ? 1 : 0;
            for (int x = 70; x < 102; ++x)
                ASSERT_EQ(shot.pixelColor(x, y), Palette::of(variant).surfaceBrush) << x << ", " << y;
        }
        // Three quarters of a circle of radius 14.5, three pixels wide: dozens of pixels in the accent itself.
        EXPECT_GT(accentPixels, 20);
    }
}

} // namespace
} // namespace Orvo::Tests
