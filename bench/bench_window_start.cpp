// The application's way to its first frame, as one whole process to be timed from outside (`/usr/bin/time -v`, or
// any whole-process timer run over it a number of times): the application object on the offscreen platform with
// software rendering, the shell composed over a fresh empty data folder, the main window shown, exactly as main()
// does it. On the window's first frame the process prints the time since main began and ends with 0 at once,
// without taking the shell down, so that what is timed is the way to the first frame and nothing after it. No
// frame within a minute ends it with 1.
//
// `bench_window_start --plain` shows a window of one rectangle instead of composing the shell: the floor any Qt
// Quick program pays on this machine, to set the figures of the real window against.
#include "Desktop/Composition/ShellComposition.h"
#include "Desktop/Platform/LaunchMode.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Views/MainWindow.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTimer>

#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

namespace {

QElapsedTimer sinceMain;

// The plain window: as big as the main window opens, one rectangle on it.
const QByteArray plainWindow = R"(import QtQuick
Window {
    width: 1280
    height: 800
    color: "#1e1f22"
    Rectangle { anchors.centerIn: parent; width: 200; height: 100; color: "#3574f0" }
})";

[[noreturn]] void end(int code, QTemporaryDir& data)
{
    if (code == 0)
        std::printf("first frame after %.1f ms\n", static_cast<double>(sinceMain.nsecsElapsed()) / 1e6);
    else
        std::fprintf(stderr, "no frame within a minute\n");
    std::fflush(stdout);
    data.remove();
    std::_Exit(code);
}

} // namespace

int main(int argc, char** argv)
{
    sinceMain.start();
    const bool plain = argc > 1 && std::strcmp(argv[1], "--plain") == 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");

    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Orvo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Orvo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("orvo"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    if (!plain)
        Orvo::Desktop::Theme::useInterfaceFont();
    QTemporaryDir data;

    QQmlEngine engine;
    std::unique_ptr<Orvo::Desktop::ShellComposition> shell;
    std::unique_ptr<QQuickWindow> window;
    if (plain) {
        QQmlComponent component(&engine);
        component.setData(plainWindow, QUrl());
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return 2;
        }
    } else {
        shell = Orvo::Desktop::ShellComposition::start(Orvo::Desktop::LaunchMode {}, data.path(), engine);
    }
    QQuickWindow& shown = plain ? *window : shell->window().window();
    QObject::connect(&shown, &QQuickWindow::frameSwapped, &app, [&data] { end(0, data); });
    QTimer::singleShot(60000, &app, [&data] { end(1, data); });
    if (plain)
        shown.showMaximized();
    else
        shell->show();
    return QGuiApplication::exec();
}
