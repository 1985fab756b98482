#pragma once

#include "Desktop/Composition/ShellServices.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>

class QQmlEngine;

namespace Orvo::Infrastructure {
class CrashLog;
} // namespace Orvo::Infrastructure

namespace Orvo::Desktop {

class ComposedShell;
class MainWindow;
class SyntheticPreview;
struct WindowPlatform;
struct LaunchMode;

// The running desktop shell: it builds everything a run needs once the application object exists, shows the main
// window, starts the shell when the window first opens and takes it all down when the window has closed. Outside
// probe runs it also starts the automatic fetch. UI thread only.
class ShellComposition final : public QObject {
    Q_OBJECT

public:
    // Builds the run's objects for its launch mode over the user's local application data folder (empty: none),
    // loading the window into the engine; the window is shown by show(). The platform's programs and pickers are
    // the system's unless given, and git is looked for in this machine's places unless others are given.
    static std::unique_ptr<ShellComposition> start(const LaunchMode& mode, const QString& localApplicationData,
        QQmlEngine& engine, const WindowPlatform& platform,
        const std::optional<Infrastructure::GitLocator::Places>& gitPlaces = std::nullopt);
    static std::unique_ptr<ShellComposition> start(
        const LaunchMode& mode, const QString& localApplicationData, QQmlEngine& engine);

    // From now on a failure that nothing handled, on any thread, a view-model command's failure and a fatal signal
    // are written to the crash log's folder before the process ends as it would have without it.
    static void watchCrashes(std::unique_ptr<Infrastructure::CrashLog> crashLog);

    ~ShellComposition() override;
    ShellComposition(const ShellComposition&) = delete;
    ShellComposition& operator=(const ShellComposition&) = delete;

    MainWindow& window() const noexcept { return *window_; }
    ComposedShell& shell() const noexcept { return *shell_; }
    const ShellServices& services() const noexcept { return services_; }
    // Shows the main window (maximised).
    void show();
    // Cancels the shell's start, disposes the shell view model (the workbench and the layout's last save) and the
    // account service. Runs once, when the window has closed; finished() follows.
    QCoro::Task<> disposeAsync();
    // Closes the window (its closing handlers run) and ends the application with the exit code; when the window
    // refuses to close, the shell is disposed all the same. finished() follows.
    void shutdown(int exitCode);
    // What the process exits with: 0 unless a shutdown asked for another code.
    int exitCode() const noexcept { return exitCode_; }

signals:
    // Everything is disposed: the application may end.
    void finished();

private:
    ShellComposition(const LaunchMode& mode, const ShellSettings& settings,
        const std::optional<QString>& crashLogFolder, QQmlEngine& engine, const WindowPlatform& platform);

    Domain::CancellationSource cancellation_;
    ShellServices services_;
    std::unique_ptr<ComposedShell> shell_;
    std::unique_ptr<MainWindow> window_;
    // Probe runs only.
    std::unique_ptr<SyntheticPreview> preview_;
    int exitCode_ = 0;
    bool disposed_ = false;
};

} // namespace Orvo::Desktop
