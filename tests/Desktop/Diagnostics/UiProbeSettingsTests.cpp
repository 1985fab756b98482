// The probe's settings commands through the built executable: the settings window opened over the synthetic account
// service, filled with the two GitLab accounts, its GitLab entry shown, photographed in place of the main window,
// and closed again.

#include "Desktop/Diagnostics/UiProbeDriver.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

TEST(UiProbeSettings, OpensFillsShowsTheGitLabEntryAndClosesTheSettingsWindow)
{
    UiProbeDriver probe;
    ASSERT_EQ(probe.ask(u"ping"_s), u"ORVO_DISPATCH_ACK"_s);
    QTemporaryDir pictures;
    const QString mainPicture = pictures.filePath(u"main.png"_s);
    ASSERT_EQ(probe.ask(u"screenshot "_s + mainPicture), u"ORVO_SCREENSHOT_SAVED"_s);

    ASSERT_EQ(probe.ask(u"settings-open"_s), u"ORVO_SETTINGS_OK"_s);
    EXPECT_EQ(probe.ask(u"settings-fixture"_s), u"ORVO_SETTINGS_OK"_s);
    EXPECT_EQ(probe.ask(u"settings-gitlab"_s), u"ORVO_SETTINGS_OK"_s);
    // While it is open the screenshot is the settings window's, not the main window's.
    const QString settingsPicture = pictures.filePath(u"settings.png"_s);
    ASSERT_EQ(probe.ask(u"screenshot "_s + settingsPicture), u"ORVO_SCREENSHOT_SAVED"_s);
    const QImage main(mainPicture);
    const QImage settings(settingsPicture);
    ASSERT_FALSE(settings.isNull());
    EXPECT_NE(settings.size(), main.size());
    EXPECT_EQ(probe.ask(u"settings-close"_s), u"ORVO_SETTINGS_OK"_s);
    // Closed: the main window is photographed again; the fixture finds no window and does nothing.
    ASSERT_EQ(probe.ask(u"screenshot "_s + settingsPicture), u"ORVO_SCREENSHOT_SAVED"_s);
    EXPECT_EQ(QImage(settingsPicture).size(), main.size());
    EXPECT_EQ(probe.ask(u"settings-fixture"_s), u"ORVO_SETTINGS_OK"_s);

    QString line = probe.ask(u"quit"_s);
    if (line == u"ORVO_WINDOW_CLOSING ApplicationShutdown True True"_s)
        line = probe.next().value_or(QString());
    EXPECT_EQ(line, u"ORVO_WINDOW_CLOSING ApplicationShutdown True False"_s);
    EXPECT_EQ(probe.exitCode(), 0) << probe.errors().toStdString();
}

} // namespace
} // namespace Orvo::Tests
