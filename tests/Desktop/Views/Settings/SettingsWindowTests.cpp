// The settings window in the composed application, driven by real clicks and keys offscreen: one at a time from
// More → Settings, the focus back on More when it closes, the accounts loaded into its status line, the theme
// switched at once and kept for the next start, and the git in use on the Git page.

#include "Application/Live/LayoutPreferences.h"
#include "Application/Shell/Workbench.h"
#include "Desktop/Composition/UpdateCheckerPort.h"
#include "Desktop/Services/SettingsWindowHost.h"
#include "Desktop/Themes/AppThemes.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/FakeProviderServer.h"
#include "Support/TaskWaiting.h"
#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"

#include <QDir>
#include <QFont>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// Types the text key by key where the window's focus is, as a user would.
void typeText(QQuickWindow& window, const char* text)
{
    for (const char* key = text; *key != '\0'; ++key)
        QTest::keyClick(&window, *key);
    QCoreApplication::processEvents();
}

class SettingsWindowTest : public ::testing::Test {
protected:
    ~SettingsWindowTest() override { Desktop::Theme::current().setVariant(Desktop::AppThemes::Default); }

    QQuickWindow& mainWindow() const { return rig->window().window(); }
    Desktop::SettingsWindowHost& host() const { return rig->window().settingsHost(); }

    void start()
    {
        rig->composition->show();
        ASSERT_TRUE(
            runUntil([&] { return rig->shell().navigator()->section() == Domain::WorkspaceSection::Repositories; }));
        settleWindow(mainWindow());
    }

    // More, then Settings in its menu; the settings window once it is shown.
    QQuickWindow* openFromMore()
    {
        EXPECT_TRUE(rig->click(u"MoreButton"_s));
        QQuickItem* settings = rig->item(u"SettingsMenuItem"_s);
        if (!runUntil([&] { return settings != nullptr && settings->isVisible() && settings->height() > 0; }))
            return nullptr;
        EXPECT_TRUE(click(settings, u"SettingsMenuItem"_s));
        if (!runUntil([&] { return host().openWindow() != nullptr && host().openWindow()->isExposed(); }))
            return nullptr;
        settleWindow(*host().openWindow());
        return host().openWindow();
    }

    static QQuickItem* in(QQuickWindow& window, const QString& name) { return findItem(window.contentItem(), name); }

    std::unique_ptr<ShellWindowRig> rig = std::make_unique<ShellWindowRig>();
};

TEST_F(SettingsWindowTest, OpensOnceFromMoreLoadsTheAccountsAndGivesTheFocusBackToMore)
{
    start();
    QQuickWindow* const settings = openFromMore();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->title(), u"Orvo · Settings"_s);
    QQuickItem* const status = in(*settings, u"AccountStatus"_s);
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(runUntil([&] {
        return status->property("text").toString()
            == u"GitHub and GitLab accounts are separate from your Git commit author."_s;
    })) << status->property("text").toString().toStdString();
    for (const QString& section : { u"IntegrationsSection"_s, u"GitSection"_s, u"AppearanceSection"_s })
        EXPECT_TRUE(reachable(in(*settings, section), section));
    // The sections card's foot; GitLab's card carries its logo and GitHub's its mark, each its own; the store's retry
    // sits under the session-only choice.
    EXPECT_EQ(shownTexts(in(*settings, u"SettingsFoot"_s)),
        QStringList({ u"orvo"_s, u"Your repositories. Your accounts."_s }));
    QQuickItem* const gitLab = in(*settings, u"GitLabAccountCard"_s);
    QQuickItem* const gitHub = in(*settings, u"GitHubAccountCard"_s);
    ASSERT_TRUE(gitLab != nullptr && gitHub != nullptr);
    EXPECT_TRUE(findItem(gitLab, u"GitLabLogo"_s)->isVisible());
    EXPECT_EQ(findItem(gitLab, u"GitHubMark"_s), nullptr);
    EXPECT_EQ(findItem(gitHub, u"GitLabLogo"_s), nullptr);
    ASSERT_NE(findItem(gitHub, u"GitHubMark"_s), nullptr);
    EXPECT_TRUE(findItem(gitHub, u"GitHubMark"_s)->isVisible());
    QQuickItem* const retry = in(*settings, u"RetryStorageButton"_s);
    QQuickItem* const memoryOnly = in(*settings, u"MemoryOnlyCheck"_s);
    ASSERT_TRUE(retry != nullptr && memoryOnly != nullptr);
    EXPECT_EQ(retry->property("text").toString(), u"Retry credential store"_s);
    EXPECT_GT(retry->mapToScene({ 0, 0 }).y(), memoryOnly->mapToScene({ 0, 0 }).y());

    // Asking again brings the open one forward: still one window.
    rig->shell().catalog()->requestSettingsCommand()->execute();
    QCoreApplication::processEvents();
    EXPECT_EQ(host().openWindow(), settings);

    // Git shows the git in use; the footer's status is for Integrations only.
    ASSERT_TRUE(click(in(*settings, u"GitSection"_s), u"GitSection"_s));
    EXPECT_FALSE(status->isVisible());
    QQuickItem* const facts = in(*settings, u"GitFacts"_s);
    ASSERT_NE(facts, nullptr);
    EXPECT_TRUE(runUntil([&] {
        const QStringList texts = shownTexts(facts);
        return texts.contains(u"Program"_s) && texts.contains(u"Version"_s);
    })) << shownTexts(facts).join(u" | "_s).toStdString();
    EXPECT_TRUE(reachable(in(*settings, u"ChooseGitButton"_s), u"ChooseGitButton"_s));

    // Escape closes it; More has the focus again, and a new opening builds a new window.
    pressKey(*settings, Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return host().openWindow() == nullptr; }));
    // The desktop activates the owner again once its modal window is gone.
    mainWindow().requestActivate();
    QQuickItem* const more = rig->item(u"MoreButton"_s);
    ASSERT_TRUE(runUntil([&] { return more->hasActiveFocus(); }))
        << "focused: "
        << (mainWindow().activeFocusItem() ? mainWindow().activeFocusItem()->metaObject()->className() : "none")
        << " active " << mainWindow().isActive() << " more focus " << more->hasFocus();
    // Without an update checker About shows the version alone.
    host().setUpdateChecker(nullptr);
    QQuickWindow* const again = openFromMore();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(click(in(*again, u"AboutSection"_s), u"AboutSection"_s));
    EXPECT_TRUE(in(*again, u"AppVersion"_s)->isVisible());
    EXPECT_FALSE(in(*again, u"UpdateLine"_s)->isVisible());
    EXPECT_FALSE(in(*again, u"UpdateActions"_s)->isVisible());
    ASSERT_TRUE(click(in(*again, u"DoneButton"_s), u"DoneButton"_s));
    EXPECT_TRUE(runUntil([&] { return host().openWindow() == nullptr; }));
}

// Every button of the settings window takes its 12-pixel text and its padding of 10 by 6, whatever its classes.
TEST_F(SettingsWindowTest, EveryButtonTakesTheSettingsWindowsSizeAndPadding)
{
    start();
    QQuickWindow* const settings = openFromMore();
    ASSERT_NE(settings, nullptr);
    for (const QString& name :
        { u"RetryStorageButton"_s, u"AddGitHubButton"_s, u"AddGitLabButton"_s, u"DoneButton"_s }) {
        SCOPED_TRACE(name.toStdString());
        QQuickItem* const button = in(*settings, name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->property("font").value<QFont>().pixelSize(), 12);
        EXPECT_EQ(button->property("leftPadding").toReal(), 10);
        EXPECT_EQ(button->property("rightPadding").toReal(), 10);
        EXPECT_EQ(button->property("topPadding").toReal(), 6);
        EXPECT_EQ(button->property("bottomPadding").toReal(), 6);
    }
    // The main window's buttons keep their own.
    QQuickItem* const more = rig->item(u"MoreButton"_s);
    EXPECT_FALSE(more->property("leftPadding").toReal() == 10 && more->property("topPadding").toReal() == 6);
}

TEST_F(SettingsWindowTest, TheThemeSwitchesAtOnceAndIsKeptForTheNextStart)
{
    QTemporaryDir data;
    rig = std::make_unique<ShellWindowRig>(data.path());
    start();
    QQuickWindow* const settings = openFromMore();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(click(in(*settings, u"AppearanceSection"_s), u"AppearanceSection"_s));
    QQuickItem* const selector = in(*settings, u"ThemeSelector"_s);
    ASSERT_TRUE(reachable(selector, u"ThemeSelector"_s));
    EXPECT_EQ(selector->property("currentIndex").toInt(), 0);

    // Down from "System theme" five times: "Vantablack".
    selector->forceActiveFocus(Qt::TabFocusReason);
    for (int step = 0; step < 5; ++step)
        pressKey(*settings, Qt::Key_Down);

    EXPECT_EQ(selector->property("currentText").toString(), u"Vantablack"_s);
    EXPECT_EQ(rig->composition->shell().workbench().layout().themeIndex(), 5);
    EXPECT_EQ(Desktop::Theme::current().actualVariant(), Desktop::AppThemes::DarkVantablack);
    pressKey(*settings, Qt::Key_Escape);
    pressKey(*settings, Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return host().openWindow() == nullptr; }));

    // The next start over the same data folder shows the choice, in the window and in the settings.
    rig.reset();
    Desktop::Theme::current().setVariant(Desktop::AppThemes::Default);
    rig = std::make_unique<ShellWindowRig>(data.path());
    start();
    EXPECT_EQ(rig->composition->shell().workbench().layout().themeIndex(), 5);
    EXPECT_EQ(Desktop::Theme::current().actualVariant(), Desktop::AppThemes::DarkVantablack);
    QQuickWindow* const next = openFromMore();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(click(in(*next, u"AppearanceSection"_s), u"AppearanceSection"_s));
    EXPECT_EQ(in(*next, u"ThemeSelector"_s)->property("currentText").toString(), u"Vantablack"_s);
    pressKey(*next, Qt::Key_Escape);
    EXPECT_TRUE(runUntil([&] { return host().openWindow() == nullptr; }));
}

// The GitLab entry typed into: an address that is not https is refused before anything is sent, the token box is
// empty afterwards, and Escape closes the entry before it closes the window.
TEST_F(SettingsWindowTest, TheGitLabEntryRefusesAPlainAddressAndEmptiesTheTokenBox)
{
    start();
    QQuickWindow* const settings = openFromMore();
    ASSERT_NE(settings, nullptr);
    // The button can add an account once the accounts have been read.
    ASSERT_TRUE(runUntil([&] { return in(*settings, u"AddGitLabButton"_s)->isEnabled(); }));
    ASSERT_TRUE(click(in(*settings, u"AddGitLabButton"_s), u"AddGitLabButton"_s));
    QQuickItem* const token = in(*settings, u"GitLabTokenEditor"_s);
    ASSERT_TRUE(runUntil([&] { return token->hasActiveFocus(); }));
    typeText(*settings, "glpat-typed");
    EXPECT_EQ(token->property("text").toString(), u"glpat-typed"_s);
    QQuickItem* const address = in(*settings, u"GitLabAddressEditor"_s);
    ASSERT_TRUE(click(address, u"GitLabAddressEditor"_s));
    pressKey(*settings, Qt::Key_A, Qt::ControlModifier);
    typeText(*settings, "http://gitlab.example.org");

    ASSERT_TRUE(click(in(*settings, u"ConnectGitLabButton"_s), u"ConnectGitLabButton"_s));

    QQuickItem* const status = in(*settings, u"GitLabEntryStatus"_s);
    EXPECT_TRUE(runUntil([&] {
        return status->property("text").toString()
            == u"Enter the GitLab HTTPS address, including its port and installation path if needed."_s;
    })) << status->property("text").toString().toStdString();
    EXPECT_EQ(token->property("text").toString(), QString());
    EXPECT_EQ(address->property("text").toString(), u"http://gitlab.example.org"_s);
    QQuickItem* const entry = in(*settings, u"GitLabEntryOverlay"_s);
    EXPECT_TRUE(entry->isVisible());

    ASSERT_TRUE(click(token, u"GitLabTokenEditor"_s));
    pressKey(*settings, Qt::Key_Escape);
    EXPECT_TRUE(runUntil([&] { return !entry->isVisible(); }));
    EXPECT_EQ(host().openWindow(), settings);
    in(*settings, u"SettingsRoot"_s)->forceActiveFocus();
    pressKey(*settings, Qt::Key_Escape);
    EXPECT_TRUE(runUntil([&] { return host().openWindow() == nullptr; }));
}

// Integrations ends with the auto-fetch choice, kept in the layout and shown again; About shows the version without
// its build suffix, checks for an update with the application's checker (here the loopback update service), makes
// the crash-log folder when it opens it, and opens the maker's site in the browser.
TEST_F(SettingsWindowTest, TheAutoFetchChoiceIsKeptAndAboutOpensTheCrashLogsAndTheSite)
{
    FakeProviderServer updates([](const FakeHttpRequest&) {
        return FakeProviderServer::json(R"({"updateAvailable":false,"latestVersion":"1.0.0"})");
    });
    start();
    host().setUpdateChecker(std::make_shared<Desktop::UpdateCheckerPort>(
        std::make_shared<const Infrastructure::UpdateClient>(Infrastructure::UpdateTransport {
            .endpoint = updates.address(u"/api/orvo/update"_s), .tls = updates.clientTls() })));
    QQuickWindow* const settings = openFromMore();
    ASSERT_NE(settings, nullptr);
    QQuickItem* const interval = in(*settings, u"AutoFetchInterval"_s);
    ASSERT_TRUE(reachable(interval, u"AutoFetchInterval"_s));
    QStringList labels;
    for (int index = 0; index < interval->property("count").toInt(); ++index) {
        QString label;
        QMetaObject::invokeMethod(interval, "textAt", Q_RETURN_ARG(QString, label), Q_ARG(int, index));
        labels.append(label);
    }
    EXPECT_EQ(labels, (QStringList { u"Off"_s, u"Every minute"_s, u"Every 5 minutes"_s, u"Every 15 minutes"_s }));
    interval->forceActiveFocus(Qt::TabFocusReason);
    for (int step = 0; step < 3; ++step)
        pressKey(*settings, Qt::Key_Up);
    EXPECT_EQ(interval->property("currentText").toString(), u"Off"_s);
    EXPECT_EQ(rig->composition->shell().workbench().layout().autoFetchMinutes(), 0);

    ASSERT_TRUE(click(in(*settings, u"AboutSection"_s), u"AboutSection"_s));
    const QString version = in(*settings, u"AppVersion"_s)->property("text").toString();
    EXPECT_TRUE(version.startsWith(u"Version "_s)) << version.toStdString();
    EXPECT_FALSE(version.contains(u'+')) << version.toStdString();
    QQuickItem* const crashCard = in(*settings, u"CrashLogsCard"_s);
    ASSERT_TRUE(crashCard->isVisible());
    const QString crashLogs = in(*settings, u"CrashLogsPath"_s)->property("text").toString();
    ASSERT_FALSE(crashLogs.isEmpty());
    // "Update" asks the update service once.
    QQuickItem* const updateStatus = in(*settings, u"UpdateStatus"_s);
    EXPECT_FALSE(updateStatus->isVisible());
    ASSERT_TRUE(click(in(*settings, u"CheckForUpdate"_s), u"CheckForUpdate"_s));
    EXPECT_TRUE(runUntil([&] { return updateStatus->property("text").toString() == u"Orvo is up to date."_s; }))
        << updateStatus->property("text").toString().toStdString();
    EXPECT_TRUE(updateStatus->isVisible());
    EXPECT_EQ(updates.requests().size(), 1);
    QDir(crashLogs).removeRecursively();
    rig->started.clear();
    ASSERT_TRUE(click(in(*settings, u"OpenCrashLogs"_s), u"OpenCrashLogs"_s));
    EXPECT_TRUE(QDir(crashLogs).exists());
    ASSERT_TRUE(click(in(*settings, u"ZelmarSoftwareLink"_s), u"ZelmarSoftwareLink"_s));
    ASSERT_EQ(rig->started.size(), 2) << rig->started.join(u" | "_s).toStdString();
    EXPECT_EQ(rig->started.at(0), u"xdg-open "_s + crashLogs);
    EXPECT_TRUE(rig->started.at(1).startsWith(u"xdg-open https://"_s)) << rig->started.at(1).toStdString();
    pressKey(*settings, Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return host().openWindow() == nullptr; }));

    // Opened again: "Off" is still chosen, and the update check starts unchecked.
    QQuickWindow* const again = openFromMore();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(in(*again, u"AutoFetchInterval"_s)->property("currentText").toString(), u"Off"_s);
    ASSERT_TRUE(click(in(*again, u"AboutSection"_s), u"AboutSection"_s));
    EXPECT_FALSE(in(*again, u"UpdateStatus"_s)->isVisible());
    EXPECT_TRUE(reachable(in(*again, u"CheckForUpdate"_s), u"CheckForUpdate"_s));
    EXPECT_EQ(updates.requests().size(), 1);
    pressKey(*again, Qt::Key_Escape);
    EXPECT_TRUE(runUntil([&] { return host().openWindow() == nullptr; }));
}

} // namespace
} // namespace Orvo::Tests
