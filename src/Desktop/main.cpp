#include "Desktop/Launch/Program.h"
#include "Desktop/Launch/ShellComposition.h"
#include "Desktop/Themes/AppIcon.h"
#include "Desktop/Themes/Theme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>

#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

namespace {

int runUi(int argc, char** argv, const Orvo::Desktop::LaunchMode& mode)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Orvo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Orvo"));
    QGuiApplication::setWindowIcon(Orvo::Desktop::AppIcon::load());
    Orvo::Desktop::Theme::useInterfaceFont();
    // The desktop matches the window to "orvo.desktop", and so to its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("orvo"));
    // The application ends once the shell has been disposed after its window closed, not when the window goes.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    auto engine = std::make_unique<QQmlEngine>();
    std::unique_ptr<Orvo::Desktop::ShellComposition> shell = Orvo::Desktop::ShellComposition::start(
        mode, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), *engine);
    QObject::connect(shell.get(), &Orvo::Desktop::ShellComposition::finished, &app,
        [composition = shell.get()] { QCoreApplication::exit(composition->exitCode()); });
    shell->show();
    const int exitCode = QGuiApplication::exec();
    // Tearing the window down ends the waits its controls still held (a busy bar's pending hide): their coroutines
    // resume through posted calls, delivered here once more so that each finishes before the process ends.
    shell.reset();
    engine.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exitCode;
}

} // namespace

int main(int argc, char* argv[])
{
    return Orvo::Desktop::Program::main(argc, argv, runUi);
}
