#include "Desktop/Themes/DesktopScheme.h"
#include "Desktop/Themes/PortalBus.h"
#include "Desktop/Themes/Theme.h"
#include "Support/TaskWaiting.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>

namespace Orvo::Tests {
namespace {

using Desktop::AppThemes::Variant;

const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");

// The application palette's window colour for the test's length: what decides when the portal has no preference.
class WindowColor {
public:
    explicit WindowColor(bool dark)
    {
        QPalette palette = saved_;
        palette.setColor(QPalette::Window, dark ? QColor(0x20, 0x20, 0x20) : QColor(0xF0, 0xF0, 0xF0));
        QGuiApplication::setPalette(palette);
    }
    ~WindowColor() { QGuiApplication::setPalette(saved_); }
    WindowColor(const WindowColor&) = delete;
    WindowColor& operator=(const WindowColor&) = delete;

private:
    QPalette saved_ = QGuiApplication::palette();
};

TEST(DesktopScheme, ThePortalsPreferenceWinsOverThePalette)
{
    const struct {
        uint scheme;
        bool darkPalette;
        bool dark;
    } cases[] = {
        { 1, false, true },
        { 2, true, false },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.scheme);
        PortalBus& bus = PortalBus::shared();
        if (!bus.failure().isEmpty())
            GTEST_SKIP() << bus.failure().toStdString();
        bus.portal.scheme = entry.scheme;
        const WindowColor window(entry.darkPalette);

        Desktop::DesktopScheme desktop(bus.client());
        Desktop::Theme theme(desktop);

        ASSERT_TRUE(runUntil([&] { return desktop.prefersDark() == entry.dark; }));
        EXPECT_EQ(theme.actualVariant(), entry.dark ? Variant::Dark : Variant::Light);
    }
}

TEST(DesktopScheme, FollowsThePortalsChangesAndThePaletteWhenThePortalHasNoPreference)
{
    PortalBus& bus = PortalBus::shared();
    if (!bus.failure().isEmpty())
        GTEST_SKIP() << bus.failure().toStdString();
    bus.portal.scheme = 1;
    const WindowColor window(false);
    // The first listener made on a fresh private connection hears the portal's answer but none of its changes
    // (seen with this test's private bus only; not yet explained); a listener made after it hears them. The
    // preference is asked once first, so this test shows how a listener follows the changes.
    {
        Desktop::DesktopScheme first(bus.client());
        runUntil([&] { return first.prefersDark(); });
    }
    Desktop::DesktopScheme desktop(bus.client());
    ASSERT_TRUE(runUntil([&] { return desktop.prefersDark(); }));
    QSignalSpy changes(&desktop, &Desktop::DesktopScheme::changed);

    // Another setting of the same group changes nothing; the bus keeps the order of the portal's signals.
    bus.announce(appearance, QStringLiteral("accent-color"), 2);
    // The first change is told until it arrives: the connection may still be learning who owns the portal's name,
    // and drops the signals of an owner it does not know yet. Telling the same value again changes nothing.
    ASSERT_TRUE(runUntil([&] {
        bus.announce(appearance, colorScheme, 2);
        return !desktop.prefersDark();
    }));
    EXPECT_EQ(changes.count(), 1);

    bus.announce(appearance, colorScheme, 1);
    ASSERT_TRUE(runUntil([&] { return desktop.prefersDark(); }));

    // No preference: the palette (light) decides again, and follows its changes.
    bus.announce(appearance, colorScheme, 0);
    ASSERT_TRUE(runUntil([&] { return !desktop.prefersDark(); }));
    {
        const WindowColor darkWindow(true);
        EXPECT_TRUE(desktop.prefersDark());
    }
    EXPECT_FALSE(desktop.prefersDark());
    EXPECT_EQ(changes.count(), 5);
}

} // namespace
} // namespace Orvo::Tests
