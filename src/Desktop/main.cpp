#include "Desktop/Composition/ShellComposition.h"
#include "Infrastructure/Accounts/Credentials/AskPassEntryPoint.h"
#include "Infrastructure/Git/Status/KnownGitFacts.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QUrl>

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
