#include "Desktop/Launch/ShellComposition.h"

#include "Desktop/Composition/AccountServicePort.h"
#include "Desktop/Composition/ShellFactory.h"
#include "Desktop/Composition/UpdateCheckerPort.h"
#include "Desktop/Diagnostics/Preview/SyntheticPreview.h"
#include "Desktop/Diagnostics/Probe/UiProbeSession.h"
#include "Desktop/Diagnostics/UiSmokeRun.h"
#include "Desktop/Platform/AppPaths.h"
#include "Desktop/Platform/BuildVersion.h"
#include "Desktop/Platform/LaunchMode.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Desktop/Services/SettingsWindowHost.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Themes/ThemeController.h"
#include "Desktop/Views/MainWindow.h"
#include "Infrastructure/Git/Status/KnownGitFacts.h"
#include "Infrastructure/Platform/Storage/CrashLog.h"
#include "Infrastructure/Platform/Storage/FatalSignalLog.h"
#include "Infrastructure/Settings/SettingsDocuments.h"
#include "Infrastructure/Settings/SettingsStores.h"
#include "ViewModels/Commands/UnattendedTask.h"
#include "ViewModels/Commands/UnhandledFailures.h"

#include <QPointer>

#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

namespace Orvo::Desktop {

namespace {

// The crash log failures are written to. Every crash log handed over is kept to the end of the process (never freed,
// so that a thread failing while the process ends still finds it); the last one is written to.
std::atomic<Infrastructure::CrashLog*> watchedCrashLog = nullptr;

Infrastructure::CrashLog& keptToTheEnd(std::unique_ptr<Infrastructure::CrashLog> crashLog)
{
    static std::mutex keeping;
    static auto* kept = new std::vector<std::unique_ptr<Infrastructure::CrashLog>>();
    const std::lock_guard<std::mutex> lock(keeping);
    kept->push_back(std::move(crashLog));
    return *kept->back();
}

// A probe or smoke run keeps its tokens in memory and never touches the user's folder: its settings live beside the
// file ORVO_PROBE_SETTINGS names, or nowhere when that is unset or empty.
ShellSettings settingsFor(const LaunchMode& mode, const QString& localApplicationData,
    const std::optional<Infrastructure::GitLocator::Places>& gitPlaces)
{
    if (mode.isProbeMode)
        return ShellSettings { .applicationData = std::nullopt,
            .memorySecrets = true,
            .gitPlaces = gitPlaces,
            .settingsFile = mode.probeSettingsPath,
            .probeRun = true };
    return ShellSettings { .applicationData = localApplicationData, .memorySecrets = false, .gitPlaces = gitPlaces };
}

} // namespace

std::unique_ptr<ShellComposition> ShellComposition::start(
    const LaunchMode& mode, const QString& localApplicationData, QQmlEngine& engine)
{
    return start(mode, localApplicationData, engine, WindowPlatform {});
}

std::unique_ptr<ShellComposition> ShellComposition::start(const LaunchMode& mode, const QString& localApplicationData,
    QQmlEngine& engine, const WindowPlatform& platform,
    const std::optional<Infrastructure::GitLocator::Places>& gitPlaces)
{
    const AppPaths paths = AppPaths::resolve(mode, localApplicationData);
    if (paths.crashLogFolder)
        watchCrashes(std::make_unique<Infrastructure::CrashLog>(*paths.crashLogFolder, BuildVersion::value()));
    // What repository reads learnt in earlier sessions (git's version, attribute files, index facts) spares the
    // first open of a session most of its git runs.
    if (!mode.isProbeMode && paths.settingsFile)
        Infrastructure::KnownGitFacts::shared()->persistTo(
            AppPaths::sibling(*paths.settingsFile, QStringLiteral("git-facts.json")));
    return std::unique_ptr<ShellComposition>(new ShellComposition(
        mode, settingsFor(mode, localApplicationData, gitPlaces), paths.crashLogFolder, engine, platform));
}

void ShellComposition::watchCrashes(std::unique_ptr<Infrastructure::CrashLog> crashLog)
{
    watchedCrashLog = &keptToTheEnd(std::move(crashLog));
    // A fatal signal reaches neither handler below: it gets a crash log of its own in the same folder.
    Infrastructure::FatalSignalLog::install(watchedCrashLog.load()->folder(), watchedCrashLog.load()->version());
    std::set_terminate([] {
        if (const std::exception_ptr failure = std::current_exception(); failure && watchedCrashLog) {
            watchedCrashLog.load()->record(failure);
            Infrastructure::FatalSignalLog::failureWritten();
        }
        std::abort();
    });
    ViewModels::UnhandledFailures::replace([](std::exception_ptr failure) {
        if (Infrastructure::CrashLog* log = watchedCrashLog)
            log->record(failure);
        ViewModels::UnhandledFailures::terminate(failure);
    });
}

ShellComposition::ShellComposition(const LaunchMode& mode, const ShellSettings& settings,
    const std::optional<QString>& crashLogFolder, QQmlEngine& engine, const WindowPlatform& platform)
    : services_(ShellServices::create(settings))
{
    // The saved theme before the window exists, so that its first frame has the right colours: one small file read
    // on the UI thread.
    if (const std::optional<QString> layoutFile = settings.layoutFile()) {
        Infrastructure::LayoutStore layout(*layoutFile);
        ThemeController::showSaved(Theme::current(), &layout);
    }
    // The shell before the window, so that the window's markup is made over it once rather than made empty and
    // bound again.
    shell_ = ShellFactory::create(services_, [](std::exception_ptr failure) {
        if (Infrastructure::CrashLog* log = watchedCrashLog)
            log->record(failure);
    });
    window_ = std::make_unique<MainWindow>(engine, platform, &shell_->shell());
    SettingsWindowHost& settingsHost = window_->settingsHost();
    settingsHost.setCrashLogFolder(crashLogFolder);
    settingsHost.setAccountService(services_.accountPort);
    // A probe or smoke run never asks the maker's update endpoint.
    if (!mode.isProbeMode)
        settingsHost.setUpdateChecker(services_.updateChecker);
    settingsHost.setAutoFetch(shell_->shell().autoFetch());
    settingsHost.setGitSetup(&shell_->gitSetup());
    ThemeController::follow(Theme::current(), shell_->workbench().layout());
    window_->setDataContext(&shell_->shell());
    connect(window_.get(), &MainWindow::closed, this, [this] {
        auto disposal = disposeAsync();
        Q_UNUSED(disposal);
    });
    // A probe run's driver works the window through standard input and output from the moment it opens; a smoke
    // run ends the application by itself once the window has opened.
    if (mode.attachUiProbe) {
        preview_ = std::make_unique<SyntheticPreview>(shell_->shell());
        UiProbeSession::attach(
            *window_, shell_->shell(), *preview_, [this](int exitCode) { shutdown(exitCode); },
            [](std::exception_ptr failure) {
                if (Infrastructure::CrashLog* log = watchedCrashLog)
                    log->record(failure);
            });
    }
    if (mode.runUiSmoke)
        UiSmokeRun::schedule(
            *window_, [this](int exitCode) { shutdown(exitCode); }, mode.runUiAuthSmoke);
    if (mode.isProbeMode)
        return;
    window_->awaitStart();
    // The shell starts after the window's first layout and frame, posted behind the work already waiting (the view
    // dispatcher's low priority; it drops the step should the composition go first); should the window open again,
    // the workbench ignores the repeated start. Nobody awaits the start: a failure of it goes to the crash log.
    connect(window_.get(), &MainWindow::opened, this, [this] {
        auto posted = services_.viewDispatcher->invokeAsync([this] {
            const Domain::CancellationToken token = cancellation_.token();
            auto initialization = ViewModels::runUnattended(shell_->shell().initializeAsync(token), token);
            Q_UNUSED(initialization);
        });
        Q_UNUSED(posted);
    });
    shell_->workbench().autoFetch().run();
}

ShellComposition::~ShellComposition()
{
    // The window goes before the view models it binds to.
    window_.reset();
    preview_.reset();
    shell_.reset();
}

void ShellComposition::shutdown(int exitCode)
{
    exitCode_ = exitCode;
    // Forced: when the window refuses to close (a write runs), the shell is taken down all the same.
    if (!window_->closeForShutdown()) {
        auto disposal = disposeAsync();
        Q_UNUSED(disposal);
    }
}

void ShellComposition::show()
{
    window_->window().showMaximized();
}

QCoro::Task<> ShellComposition::disposeAsync()
{
    if (disposed_)
        co_return;
    disposed_ = true;
    QPointer<ShellComposition> self(this);
    cancellation_.cancel();
    auto disposal = shell_->shell().disposeAsync();
    co_await std::move(disposal);
    if (!self)
        co_return;
    services_.close();
    emit finished();
}

} // namespace Orvo::Desktop
