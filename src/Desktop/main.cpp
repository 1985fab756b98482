#include "Desktop/Composition/ShellServices.h"
#include "Desktop/Launch/AppPaths.h"
#include "Desktop/Launch/Program.h"
#include "Desktop/Platform/BuildVersion.h"
#include "Infrastructure/Git/Status/KnownGitFacts.h"
#include "Infrastructure/Platform/Storage/CrashLog.h"
#include "ViewModels/Commands/UnhandledFailures.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>
#include <exception>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

namespace {

// Where a failure that nothing handled is written; none without a settings folder. It is never freed, so that a
// thread failing while the process ends still finds it.
Orvo::Infrastructure::CrashLog* crashLog = nullptr;

int runUi(int argc, char** argv, const Orvo::Desktop::LaunchMode& mode)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Orvo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Orvo"));
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const Orvo::Desktop::AppPaths paths = Orvo::Desktop::AppPaths::resolve(mode, dataFolder);
    // What repository reads learnt in earlier sessions (git's version, attribute files, index facts)
    // spares the first open of a session most of its git runs. A probe or smoke run leaves the user's folder alone.
    if (!mode.isProbeMode && paths.settingsFile)
        Orvo::Infrastructure::KnownGitFacts::shared()->persistTo(
            Orvo::Desktop::AppPaths::sibling(*paths.settingsFile, QStringLiteral("git-facts.json")));

    if (paths.crashLogFolder) {
        // A failure that nothing caught, on the UI thread or any other, ends the process through terminate: it is
        // written first.
        crashLog = new Orvo::Infrastructure::CrashLog(*paths.crashLogFolder, Orvo::Desktop::BuildVersion::value());
        std::set_terminate([] {
            if (const std::exception_ptr failure = std::current_exception(); failure && crashLog)
                crashLog->record(failure);
            std::abort();
        });
    }
    // A view-model command whose run failed hands the failure here rather than to the event loop: it is written
    // like any failure nothing handled, and the process ends.
    Orvo::ViewModels::UnhandledFailures::replace([](std::exception_ptr failure) {
        if (crashLog)
            crashLog->record(failure);
        std::abort();
    });

    // A probe or smoke run keeps its tokens in memory and never touches the user's accounts.
    const Orvo::Desktop::ShellServices shell = Orvo::Desktop::ShellServices::create(mode.isProbeMode
            ? Orvo::Desktop::ShellSettings { .applicationData = std::nullopt, .memorySecrets = true }
            : Orvo::Desktop::ShellSettings::user());

    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Orvo/MainWindow.qml")));
    const int exitCode = QGuiApplication::exec();
    // The main window has closed: the tokens of accounts kept only until now go.
    shell.close();
    return exitCode;
}

} // namespace

int main(int argc, char* argv[])
{
    return Orvo::Desktop::Program::main(argc, argv, runUi);
}
