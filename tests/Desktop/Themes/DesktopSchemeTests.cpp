#include "Desktop/Themes/DesktopScheme.h"
#include "Desktop/Themes/PortalBus.h"
#include "Desktop/Themes/Theme.h"
#include "Support/TaskWaiting.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>

#include <cstdio>
#include <cstdlib>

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

// The application's scheme starts without a bus (the session bus is connected off the UI thread) and the palette
// decides; the bus handed over once connected is asked from then on.
TEST(DesktopScheme, ABusHandedOverLaterIsAskedFromThenOn)
{
    PortalBus& bus = PortalBus::shared();
    if (!bus.failure().isEmpty())
        GTEST_SKIP() << bus.failure().toStdString();
    bus.portal.scheme = 1;
    const WindowColor window(false);
    Desktop::DesktopScheme desktop(QDBusConnection(QStringLiteral("orvo-test-no-bus")));
    EXPECT_FALSE(desktop.prefersDark());

    desktop.listen(bus.client());
    ASSERT_TRUE(runUntil([&] { return desktop.prefersDark(); }));
}

TEST(DesktopScheme, FollowsThePortalsChangesAndThePaletteWhenThePortalHasNoPreference)
{
    PortalBus& bus = PortalBus::shared();
    if (!bus.failure().isEmpty())
        GTEST_SKIP() << bus.failure().toStdString();
    bus.portal.scheme = 1;
    const WindowColor window(false);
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

TEST(DesktopScheme, AProgramsOnlyListenerFollowsTwoChangesInARow)
{
    PortalBus& bus = PortalBus::shared();
    if (!bus.failure().isEmpty())
        GTEST_SKIP() << bus.failure().toStdString();
    // The application makes one listener, before anything else in it has used the bus's types: the listener is
    // made in a program of its own, so that nothing run before in this one has prepared what it needs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            PortalBus& own = PortalBus::shared();
            own.portal.scheme = 1;
            const WindowColor window(false);
            Desktop::DesktopScheme desktop(own.client());
            Desktop::Theme theme(desktop);
            const bool startsDark = runUntil([&] { return desktop.prefersDark(); });
            const bool followsLight = runUntil([&] {
                own.announce(appearance, colorScheme, 2);
                return !desktop.prefersDark();
            }) && theme.actualVariant() == Variant::Light;
            own.announce(appearance, colorScheme, 1);
            const bool followsDark
                = runUntil([&] { return desktop.prefersDark(); }) && theme.actualVariant() == Variant::Dark;
            std::fprintf(
                stderr, "starts dark %d, follows light %d, follows dark %d\n", startsDark, followsLight, followsDark);
            std::_Exit(startsDark && followsLight && followsDark ? 0 : 1);
        },
        testing::ExitedWithCode(0), "starts dark 1, follows light 1, follows dark 1");
}

} // namespace
} // namespace Orvo::Tests
