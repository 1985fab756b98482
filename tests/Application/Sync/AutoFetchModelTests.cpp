// The automatic fetch over real repositories with local bare remotes, on a clock the test moves by hand.

#include "Application/Live/LayoutPreferences.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Sync/AutoFetchModel.h"
#include "Support/ManualTime.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace Orvo::Tests {
namespace {

using Application::AutoFetchModel;
using Application::LayoutPreferences;
using Application::StatusBarState;
using Domain::AutoFetchInterval;

TEST(AutoFetchModelTest, FollowsTheChosenIntervalAndCountsAnUndefinedOneAsOneMinute)
{
    const auto time = std::make_shared<ManualTime>();
    const auto statusBar = std::make_shared<StatusBarState>();
    LayoutPreferences preferences(nullptr, statusBar, time);
    preferences.setAutoFetchMinutes(15);
    AutoFetchModel model(preferences, statusBar, time);
    EXPECT_EQ(model.interval(), AutoFetchInterval::FifteenMinutes);
    int raised = 0;
    QObject::connect(&model, &AutoFetchModel::intervalChanged, [&raised] { ++raised; });

    for (const auto& [minutes, interval] :
        { std::pair { 3, AutoFetchInterval::OneMinute }, std::pair { 0, AutoFetchInterval::Off },
            std::pair { 5, AutoFetchInterval::FiveMinutes }, std::pair { -1, AutoFetchInterval::OneMinute } }) {
        preferences.setAutoFetchMinutes(minutes);
        EXPECT_EQ(model.interval(), interval) << minutes;
        EXPECT_EQ(model.schedule().interval, interval) << minutes;
    }
    EXPECT_EQ(raised, 4);
}

} // namespace
} // namespace Orvo::Tests
