#include "Desktop/Composition/ShellComposition.h"
#include "Desktop/Launch/Program.h"
#include "Desktop/Themes/AppIcon.h"
#include "Desktop/Themes/Theme.h"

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

    QQmlEngine engine;
    const std::unique_ptr<Orvo::Desktop::ShellComposition> shell = Orvo::Desktop::ShellComposition::start(
        mode, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), engine);
    QObject::connect(shell.get(), &Orvo::Desktop::ShellComposition::finished, &app,
        [composition = shell.get()] { QCoreApplication::exit(composition->exitCode()); });
    shell->show();
    return QGuiApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    return Orvo::Desktop::Program::main(argc, argv, runUi);
}
