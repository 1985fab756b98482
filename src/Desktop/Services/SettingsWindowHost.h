#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <QQuickWindow>

namespace Orvo::Application {
class GitSetup;
class IAccountService;
class IUpdateChecker;
class LayoutPreferences;
} // namespace Orvo::Application

namespace Orvo::ViewModels {
class AutoFetchViewModel;
} // namespace Orvo::ViewModels

namespace Orvo::Desktop {

class ShellLauncher;

// Opens the settings window, one at a time, modal to the main window and centred over it. The main window makes it;
// the composition root completes it with the services the settings pages show. UI thread.
class SettingsWindowHost final : public QObject {
    Q_OBJECT

public:
    // Builds a settings window over this host's services and the appearance section's object (none hides that
    // section); null when none can be built. The host takes the window and deletes it once it has closed.
    using WindowFactory = std::function<QQuickWindow*(SettingsWindowHost& host, Application::LayoutPreferences*)>;

    SettingsWindowHost(QQuickWindow& owner, ShellLauncher& launcher, QObject* parent = nullptr);
    ~SettingsWindowHost() override;
    SettingsWindowHost(const SettingsWindowHost&) = delete;
    SettingsWindowHost& operator=(const SettingsWindowHost&) = delete;

    QQuickWindow& owner() const noexcept { return owner_; }
    // For the links and folders the settings pages open.
    ShellLauncher& launcher() const noexcept { return launcher_; }

    // Without it no settings window can be shown.
    const std::shared_ptr<Application::IAccountService>& accountService() const noexcept { return accountService_; }
    void setAccountService(std::shared_ptr<Application::IAccountService> service);
    // The auto-fetch card's object.
    ViewModels::AutoFetchViewModel* autoFetch() const noexcept { return autoFetch_; }
    void setAutoFetch(ViewModels::AutoFetchViewModel* autoFetch) noexcept { autoFetch_ = autoFetch; }
    // The crash logs the about page shows; none without a usable settings folder.
    const std::optional<QString>& crashLogFolder() const noexcept { return crashLogFolder_; }
    void setCrashLogFolder(std::optional<QString> folder);
    // The git page's source.
    Application::GitSetup* gitSetup() const noexcept { return gitSetup_; }
    void setGitSetup(Application::GitSetup* gitSetup) noexcept { gitSetup_ = gitSetup; }
    // Asks for a git program: its path, or none when the user cancelled. None given: "Choose git" does nothing.
    using GitPicker = std::function<QCoro::Task<std::optional<QString>>()>;
    const GitPicker& gitPicker() const noexcept { return gitPicker_; }
    void setGitPicker(GitPicker picker) { gitPicker_ = std::move(picker); }
    // Not given in probe runs.
    const std::shared_ptr<Application::IUpdateChecker>& updateChecker() const noexcept { return updateChecker_; }
    void setUpdateChecker(std::shared_ptr<Application::IUpdateChecker> checker);
    void setWindowFactory(WindowFactory factory);
    // Where the settings pages say that something they started for the user failed (the main window's notice);
    // none given: nothing is said.
    using Notice = std::function<void(const QString&)>;
    const Notice& notice() const noexcept { return notice_; }
    void setNotice(Notice notice) { notice_ = std::move(notice); }

    // The settings window now open, if any.
    QQuickWindow* openWindow() const { return openWindow_; }

    // True when a settings window was shown and has closed since; false when none was shown: one is open already
    // (it is brought forward), no account service was given, or no window could be built.
    QCoro::Task<bool> showSettingsAsync(Application::LayoutPreferences* appearance);

private:
    QQuickWindow& owner_;
    ShellLauncher& launcher_;
    std::shared_ptr<Application::IAccountService> accountService_;
    ViewModels::AutoFetchViewModel* autoFetch_ = nullptr;
    std::optional<QString> crashLogFolder_;
    Application::GitSetup* gitSetup_ = nullptr;
    GitPicker gitPicker_;
    std::shared_ptr<Application::IUpdateChecker> updateChecker_;
    Notice notice_;
    WindowFactory windowFactory_;
    QPointer<QQuickWindow> openWindow_;
};

} // namespace Orvo::Desktop
