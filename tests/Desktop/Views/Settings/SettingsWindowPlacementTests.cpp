// Where the settings window opens: from More → Settings, by real clicks in the composed window, it opens centred over
// the main window wherever that window stands and whatever its size, also where the main window is shorter than the
// settings window. From a main window shorter than the settings window near the screen's top, the settings window
// keeps its title bar inside the screen's available area. One composed window serves every case.

#include "Desktop/Services/SettingsWindowHost.h"
#include "Desktop/Themes/AppThemes.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Views/ShellWindowRig.h"

#include <QQuickWindow>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// The main window's place and size. The offscreen platform pulls a window whose frame would cross the screen's left
// or top edge inside by the frame's width, so every settings window here lies right of and below those edges.
struct Placement {
    const char* name;
    QRect owner;
};

void PrintTo(const Placement& placement, std::ostream* out)
{
    *out << placement.name;
}

class SettingsWindowPlacement : public ::testing::TestWithParam<Placement> {
protected:
    static void SetUpTestSuite()
    {
        rig = std::make_unique<ShellWindowRig>();
        rig->composition->show();
        started
            = runUntil([&] { return rig->shell().navigator()->section() == Domain::WorkspaceSection::Repositories; });
    }
    static void TearDownTestSuite()
    {
        rig.reset();
        Desktop::Theme::current().setVariant(Desktop::AppThemes::Default);
    }

    static QQuickWindow& mainWindow() { return rig->window().window(); }
    static Desktop::SettingsWindowHost& host() { return rig->window().settingsHost(); }

    static inline std::unique_ptr<ShellWindowRig> rig;
    static inline bool started = false;
};

TEST_P(SettingsWindowPlacement, SettingsOpenCentredOverTheMainWindow)
{
    ASSERT_TRUE(started);
    const Placement& placement = GetParam();
    mainWindow().showNormal();
    mainWindow().setGeometry(placement.owner);
    mainWindow().requestActivate();
    settleWindow(mainWindow());
    ASSERT_EQ(mainWindow().geometry(), placement.owner);

    ASSERT_TRUE(rig->click(u"MoreButton"_s));
    QQuickItem* const item = rig->item(u"SettingsMenuItem"_s);
    ASSERT_TRUE(runUntil([&] { return item != nullptr && item->isVisible() && item->height() > 0; }));
    ASSERT_TRUE(click(item, u"SettingsMenuItem"_s));
    ASSERT_TRUE(runUntil([&] { return host().openWindow() != nullptr && host().openWindow()->isExposed(); }));
    QQuickWindow& settings = *host().openWindow();
    settleWindow(settings);

    const QRect owner = mainWindow().geometry();
    const QRect shown = settings.geometry();
    EXPECT_EQ(shown.size(), QSize(860, 710));
    // Centred: as much room on the left as on the right, above as below (a pixel apart for an odd difference).
    EXPECT_LE(std::abs((shown.left() - owner.left()) - (owner.right() - shown.right())), 1)
        << "main " << owner.x() << "," << owner.y() << " " << owner.width() << "x" << owner.height() << ", settings "
        << shown.x() << "," << shown.y();
    EXPECT_LE(std::abs((shown.top() - owner.top()) - (owner.bottom() - shown.bottom())), 1)
        << "main " << owner.x() << "," << owner.y() << " " << owner.width() << "x" << owner.height() << ", settings "
        << shown.x() << "," << shown.y();

    pressKey(settings, Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return host().openWindow() == nullptr; }));
}

// A main window shorter than the settings window near the top of the screen: centred over it, the settings window
// would rise above the screen's top edge, where its title bar could not be grabbed; it stops at that edge, still
// centred across.
class SmallMainWindowPlacement : public SettingsWindowPlacement { };

TEST_P(SmallMainWindowPlacement, SettingsKeepTheirTitleBarInsideTheScreen)
{
    ASSERT_TRUE(started);
    const Placement& placement = GetParam();
    mainWindow().showNormal();
    mainWindow().setGeometry(placement.owner);
    mainWindow().requestActivate();
    settleWindow(mainWindow());
    ASSERT_EQ(mainWindow().geometry(), placement.owner);

    ASSERT_TRUE(rig->click(u"MoreButton"_s));
    QQuickItem* const item = rig->item(u"SettingsMenuItem"_s);
    ASSERT_TRUE(runUntil([&] { return item != nullptr && item->isVisible() && item->height() > 0; }));
    ASSERT_TRUE(click(item, u"SettingsMenuItem"_s));
    ASSERT_TRUE(runUntil([&] { return host().openWindow() != nullptr && host().openWindow()->isExposed(); }));
    QQuickWindow& settings = *host().openWindow();
    settleWindow(settings);

    const QRect room = mainWindow().screen()->availableGeometry();
    const QRect owner = mainWindow().geometry();
    const QRect frame = settings.frameGeometry();
    EXPECT_GE(frame.top(), room.top()) << "settings frame at " << frame.x() << "," << frame.y();
    EXPECT_GE(frame.left(), room.left()) << "settings frame at " << frame.x() << "," << frame.y();
    const QRect shown = settings.geometry();
    EXPECT_LE(std::abs((shown.left() - owner.left()) - (owner.right() - shown.right())), 1);

    pressKey(settings, Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return host().openWindow() == nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(MainWindows, SmallMainWindowPlacement,
    ::testing::Values(Placement { "SmallAtTheTop", QRect(40, 30, 880, 580) },
        Placement { "ShortNearTheTop", QRect(120, 10, 900, 600) }),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(MainWindows, SettingsWindowPlacement,
    ::testing::Values(Placement { "Wide", QRect(200, 120, 1280, 800) },
        Placement { "FullHd", QRect(10, 10, 1920, 1080) }, Placement { "Offset", QRect(640, 360, 1100, 900) },
        Placement { "AtItsMinimum", QRect(100, 100, 880, 580) }),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests
