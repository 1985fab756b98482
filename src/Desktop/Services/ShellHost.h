#pragma once

#include "ViewModels/Navigation/IShellHost.h"

#include <QObject>
#include <QPointer>

#include <QQuickWindow>

namespace Orvo::ViewModels {
class ShellViewModel;
} // namespace Orvo::ViewModels

namespace Orvo::Desktop {

class SettingsWindowHost;
class ShellLauncher;
class StorageProvider;

// The window services of the view models, for one main window: programs started for the user (a failure becomes a
// notice in the status bar of the followed shell view model), the pickers, the settings window and the clipboard. It
// also guards the window's closing: a close is refused while a write runs, and put off once until the layout's
// pending save has finished. UI thread.
class ShellHost final : public QObject, public ViewModels::IShellHost {
public:
    static inline const QString browserNotice = QStringLiteral("The browser could not be started.");
    static inline const QString terminalNotice = QStringLiteral("No terminal could be started.");
    static inline const QString fileManagerNotice = QStringLiteral("The file manager could not be started.");
    static inline const QString openFileNotice = QStringLiteral("No program could be started to open this file.");

    ShellHost(QQuickWindow& window, SettingsWindowHost& settings, ShellLauncher& launcher, StorageProvider& storage,
        QObject* parent = nullptr);
    ~ShellHost() override;
    ShellHost(const ShellHost&) = delete;
    ShellHost& operator=(const ShellHost&) = delete;

    // The main window calls it when its data context changes: the previous shell view model loses its host, the new
    // one (when not null) gets this one.
    void follow(ViewModels::ShellViewModel* shell);
    ViewModels::ShellViewModel* followed() const;
    // While a close waits for the layout's pending save.
    bool waitsToClose() const noexcept { return waitsToClose_; }

    bool reveal(const QString& folder) override;
    void openBrowser(const QString& address) override;
    void openTerminal(const QString& folder) override;
    bool openFile(const QString& file) override;
    bool revealFile(const QString& file) override;
    QCoro::Task<std::optional<QString>> pickSaveFileAsync(QString suggestedName) override;
    QCoro::Task<std::optional<QString>> pickFolderAsync() override;
    QCoro::Task<> showSettingsAsync() override;
    void copyText(const QString& text) override;
    QCoro::Task<std::optional<QString>> pickGitAsync() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts the notice of a start that failed in the status bar, or clears it when this start succeeded.
    void said(bool started, const QString& notice) const;
    bool letsClose();
    void closed();
    static QCoro::Task<> closeAfterSaveAsync(QPointer<ShellHost> self, QCoro::Task<> pendingSave);

    QPointer<QQuickWindow> window_;
    SettingsWindowHost& settings_;
    ShellLauncher& launcher_;
    StorageProvider& storage_;
    QPointer<ViewModels::ShellViewModel> followed_;
    bool waitsToClose_ = false;
};

} // namespace Orvo::Desktop
