#include "Desktop/Composition/ShellComposition.h"
#include "Desktop/Platform/BuildVersion.h"
#include "Infrastructure/Accounts/Credentials/AskPassEntryPoint.h"
#include "Infrastructure/Git/Status/KnownGitFacts.h"
#include "Infrastructure/Platform/Storage/CrashLog.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QUrl>

#include <cstdlib>
#include <exception>

namespace {

// Where a failure that nothing handled is written; none without a settings folder. It is never freed, so that a
// thread failing while the process ends still finds it.
Orvo::Infrastructure::CrashLog* crashLog = nullptr;

} // namespace

int main(int argc, char* argv[])
{
    // Git starts this same executable as its askpass program: that mode wins over any argument and runs before
    // any Qt application object exists.
    if (Orvo::Infrastructure::AskPassEntryPoint::selected())
        return Orvo::Infrastructure::AskPassEntryPoint::run(argc, argv);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Orvo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Orvo"));
    // What repository reads learnt in earlier sessions (git's version, attribute files, index facts)
    // spares the first open of a session most of its git runs.
    Orvo::Infrastructure::KnownGitFacts::shared()->persistTo(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Orvo/git-facts.json"));

    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!dataFolder.isEmpty()) {
        // A failure that nothing caught, on the UI thread or any other, ends the process through terminate: it is
        // written first.
        crashLog = new Orvo::Infrastructure::CrashLog(
            dataFolder + QStringLiteral("/Orvo/crash-logs"), Orvo::Desktop::BuildVersion::value());
        std::set_terminate([] {
            if (const std::exception_ptr failure = std::current_exception(); failure && crashLog)
                crashLog->record(failure);
            std::abort();
        });
    }

    const Orvo::Desktop::ShellComposition shell = Orvo::Desktop::ShellComposition::create();

    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Desktop/Views/Shell/MainWindow.qml")));
    const int exitCode = QGuiApplication::exec();
    // The main window has closed: the tokens of accounts kept only until now go.
    shell.close();
    return exitCode;
}
