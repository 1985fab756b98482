// The application's way to its first frame, as one whole process to be timed from outside (`/usr/bin/time -v`, or
// any whole-process timer run over it a number of times): the application object on the offscreen platform with
// software rendering, the shell composed over a fresh empty data folder, the main window shown, exactly as main()
// does it. On the window's first frame the process prints the time since main began and ends with 0 at once,
// without taking the shell down, so that what is timed is the way to the first frame and nothing after it. No
// frame within a minute ends it with 1.
//
// `bench_window_start --plain` shows a window of one rectangle instead of composing the shell: the floor any Qt
// Quick program pays on this machine, to set the figures of the real window against.
//
// `bench_window_start --open DATA` composes the shell over the data folder DATA instead (its "Orvo/settings.json"
// names the repository to restore, and "Orvo/git-facts.json" keeps what earlier sessions learnt, as the application
// keeps it) and ends only once the status bar shows the restored repository's status line (the repository shown and
// no longer busy, the status item's text changed from what it said before the show), printing the time since main
// began; ended with 1 when that does not happen within a minute.
//
// Each end also prints the CPU time of the process and of the git programs it waited for.
//
// `bench_window_start --parts` shows where the making of the window goes: the modules the main window imports loaded,
// then its markup compiled and created once (each step timed), then every piece the window holds made again on its own
// in the same engine, each the median of seven makings, in milliseconds, the dearest first, and the pieces' sum.
#include "Application/Live/Repository.h"
#include "Desktop/Composition/ShellFactory.h"
#include "Desktop/Launch/ShellComposition.h"
#include "Desktop/Platform/LaunchMode.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Views/MainWindow.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTimer>

#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <sys/resource.h>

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

double cpuMilliseconds(int who)
{
    rusage usage {};
    ::getrusage(who, &usage);
    return (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 + double(usage.ru_utime.tv_usec)
               + double(usage.ru_stime.tv_usec))
        / 1000.0;
}

[[noreturn]] void end(int code, const char* what, QTemporaryDir& data)
{
    if (code == 0)
        std::printf("%s after %.1f ms (cpu: this process %.1f ms, its git programs %.1f ms)\n", what,
            static_cast<double>(sinceMain.nsecsElapsed()) / 1e6, cpuMilliseconds(RUSAGE_SELF),
            cpuMilliseconds(RUSAGE_CHILDREN));
    else
        std::fprintf(stderr, "no %s within a minute\n", what);
    std::fflush(stdout);
    data.remove();
    std::_Exit(code);
}

// The pieces the main window's markup holds, as they are named in the module.
const char* const windowPieces[] = { "AppTitleBar", "RepositoriesToolBar", "WorkspaceToolBar", "ShellActionsBar",
    "NotificationBanners", "RepositoriesView", "WorkspaceSidebar", "HistoryView", "PreviewView", "FileStatusView",
    "BlameView", "ShellStatusBar", "CreateBranchDialog", "RenameBranchDialog", "CreateTagDialog", "RevertDialog",
    "CherryPickDialog", "ResetDialog", "RewriteDialog", "RemotesDialog", "RepositoryDetailsDialog", "PublishDialog",
    "DeleteBranchDialog", "DeleteTagDialog", "GoToCommitDialog", "KeepCommitsDialog", "MergeBranchesDialog",
    "StashDialog", "DropStashDialog", "DiscardDialog", "DiscardHunkDialog", "DiscardRecoveryIndexDialog",
    "RestoreFileDialog", "CloneDialog", "GitSetupDialog", "MergeView", "RebaseView", "PickView", "StashConflictsView" };

double millisecondsOf(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

int showParts(QQmlEngine& engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    QElapsedTimer step;
    step.start();
    // The modules the window imports, loaded by an empty item that imports them.
    QQmlComponent imports(&engine);
    imports.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport QtQuick.Window\n"
                    "import Orvo\nItem {}",
        QUrl(QStringLiteral("qrc:/bench/Imports.qml")));
    const double imported = millisecondsOf(step);
    step.restart();
    QQmlComponent window(&engine, QUrl(QStringLiteral("qrc:/Orvo/MainWindow.qml")));
    const double compiled = millisecondsOf(step);
    step.restart();
    std::unique_ptr<QObject> made(window.create());
    const double created = millisecondsOf(step);
    if (!made) {
        std::fprintf(stderr, "%s\n", qPrintable(window.errorString()));
        return 2;
    }
    std::printf("main window: its imports loaded %.1f ms, then its types compiled %.1f ms, created %.1f ms\n", imported,
        compiled, created);
    std::vector<std::pair<double, const char*>> costs;
    double sum = 0;
    for (const char* piece : windowPieces) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Orvo\nItem { " + QByteArray(piece) + " {} }",
            QUrl(QStringLiteral("qrc:/bench/Piece.qml")));
        std::vector<double> times;
        for (int round = 0; round < 7; ++round) {
            step.restart();
            std::unique_ptr<QObject> one(component.create());
            times.push_back(millisecondsOf(step));
            if (!one) {
                std::fprintf(stderr, "%s: %s\n", piece, qPrintable(component.errorString()));
                return 2;
            }
        }
        std::sort(times.begin(), times.end());
        costs.emplace_back(times.at(times.size() / 2), piece);
        sum += times.at(times.size() / 2);
    }
    std::sort(costs.begin(), costs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [cost, piece] : costs)
        std::printf("%8.2f ms  %s\n", cost, piece);
    std::printf("%8.2f ms  the pieces' sum\n", sum);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    sinceMain.start();
    const bool plain = argc > 1 && std::strcmp(argv[1], "--plain") == 0;
    const bool open = argc > 2 && std::strcmp(argv[1], "--open") == 0;
    const bool parts = argc > 1 && std::strcmp(argv[1], "--parts") == 0;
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
    if (parts)
        return showParts(engine);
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
        shell = Orvo::Desktop::ShellComposition::start(
            Orvo::Desktop::LaunchMode {}, open ? QString::fromLocal8Bit(argv[2]) : data.path(), engine);
    }
    QQuickWindow& shown = plain ? *window : shell->window().window();
    const char* what = open ? "status shown" : "first frame";
    if (open) {
        // Looked at every millisecond.
        QQuickItem* status = shell->window().find(QStringLiteral("StatusText"));
        if (!status) {
            std::fprintf(stderr, "the window has no status text\n");
            return 2;
        }
        const QString before = status->property("text").toString();
        auto* look = new QTimer(&app);
        look->setTimerType(Qt::PreciseTimer);
        look->setInterval(1);
        QObject::connect(look, &QTimer::timeout, &app, [&shell, status, before, what, &data] {
            const Orvo::Application::Repository* repository = shell->shell().shell().repository();
            if (repository && repository->hasRepository() && !repository->isBusy()
                && status->property("text").toString() != before)
                end(0, what, data);
        });
        look->start();
    } else {
        QObject::connect(&shown, &QQuickWindow::frameSwapped, &app, [what, &data] { end(0, what, data); });
    }
    QTimer::singleShot(60000, &app, [what, &data] { end(1, what, data); });
    if (plain)
        shown.showMaximized();
    else
        shell->show();
    return QGuiApplication::exec();
}
