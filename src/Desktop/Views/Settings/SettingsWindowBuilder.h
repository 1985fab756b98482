#pragma once

#include "Desktop/Services/SettingsWindowHost.h"

#include "ViewModels/Accounts/AccountsViewModel.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;

namespace Orvo::Application {
class GitSettingsModel;
} // namespace Orvo::Application
class QQuickWindow;

namespace Orvo::Desktop {

// Builds the settings window the host shows: the markup over a fresh accounts view model (its account operations
// on the host's account service, the browser through the host's launcher), a fresh Git page over the host's git
// setup, a fresh update check over the host's update checker (none without one; its download page opens in the
// browser), and the appearance preferences given. Once shown it loads the accounts and the git facts; once it has
// closed it cancels the running account operation, empties the GitLab token box and stops the Git page following
// the setup. UI thread.
class SettingsWindowBuilder final {
public:
    static SettingsWindowHost::WindowFactory factory(QQmlEngine& engine);
    // The window, or null when its markup does not load.
    static QQuickWindow* build(
        QQmlEngine& engine, SettingsWindowHost& host, Application::LayoutPreferences* appearance);
};

// What the settings window's markup asks of the window itself. The GitLab entry's Connect takes the token straight
// from the masked box, empties the box before anything is sent, and signs in with the bytes, which are zeroed
// afterwards: the token never passes through a view model property. "Choose git" asks the host's picker for a
// program and hands its path to the Git page's model.
class SettingsWindowActions final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings window's actions are made with the window.")

public:
    SettingsWindowActions(ViewModels::AccountsViewModel& accounts,
        std::shared_ptr<Application::IAccountService> service, SettingsWindowHost::GitPicker gitPicker,
        Application::GitSettingsModel* git, QObject* parent = nullptr);

    // The box is a text field; does nothing without one.
    Q_INVOKABLE void connectGitLab(QQuickItem* tokenBox);
    Q_INVOKABLE void chooseGit();

    // The accounts and the git facts were read once since the window was shown.
    bool isLoaded() const noexcept { return loaded_; }
    void setLoaded();

signals:
    void loaded();

private:
    QCoro::Task<> chooseGitAsync();

    QPointer<ViewModels::AccountsViewModel> accounts_;
    std::shared_ptr<Application::IAccountService> service_;
    SettingsWindowHost::GitPicker gitPicker_;
    QPointer<Application::GitSettingsModel> git_;
    bool loaded_ = false;
};

// What the About page asks of the desktop: the licence and the notices beside the executable opened with their
// program, the crash-log folder made when missing and opened in the file manager, the maker's site in the browser.
// A licence file that cannot be opened (missing, or no program starts for it) is said as any file that cannot be
// opened; the other starts that fail are ignored. The version text and the crash-log folder are shown as given.
class AboutActions final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The about page's actions are made with the settings window.")
    Q_PROPERTY(QString version READ version CONSTANT FINAL)
    // Empty without a crash-log folder.
    Q_PROPERTY(QString crashLogs READ crashLogs CONSTANT FINAL)
    Q_PROPERTY(QString siteDomain READ siteDomain CONSTANT FINAL)

public:
    // The launcher outlives the actions; the folder is where the executable lies.
    AboutActions(ShellLauncher& launcher, std::optional<QString> crashLogs, QString applicationFolder,
        QObject* parent = nullptr);

    // Where a licence file that could not be opened is said (the main window's notice); none: nothing is said.
    void setNotice(std::function<void(const QString&)> notice) { notice_ = std::move(notice); }

    QString version() const;
    QString crashLogs() const { return crashLogs_.value_or(QString()); }
    QString siteDomain() const;

    Q_INVOKABLE void showLicense() const;
    Q_INVOKABLE void showNotices() const;
    Q_INVOKABLE void showCrashLogs() const;
    Q_INVOKABLE void showSite() const;

private:
    void open(const QString& file) const;

    ShellLauncher& launcher_;
    std::optional<QString> crashLogs_;
    QString applicationFolder_;
    std::function<void(const QString&)> notice_;
};

} // namespace Orvo::Desktop
