#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>

namespace Orvo::Desktop {

// One program to start: its arguments are handed over as they are (never through a shell), and an empty working
// directory keeps ours.
struct ProcessStart {
    QString program;
    QStringList arguments;
    QString workingDirectory;

    friend bool operator==(const ProcessStart&, const ProcessStart&) = default;
};

// Starts the programs that act for the user outside Orvo: the file manager, a terminal, the browser and the program
// that opens a file. A started program is never waited for or tracked. Every operation answers true when the start
// was handed to the system, false when it was refused or could not be started; nothing throws. UI thread.
class ShellLauncher {
public:
    // Starts the program; false when it could not be started (a starter that throws counts as false).
    using Starter = std::function<bool(const ProcessStart&)>;
    // An environment variable's value; empty when it is not set.
    using Environment = std::function<QString(const QString& name)>;
    // The program's absolute path, found on PATH when it is a bare name; empty when there is none.
    using ProgramFinder = std::function<QString(const QString& name)>;
    // Asks the session's file manager to show the file selected, without waiting for it. False when no file manager
    // can be asked; after a true answer the file manager may still fail, and then onFailure is called (later, once).
    using ItemShower = std::function<bool(const QUrl& file, std::function<void()> onFailure)>;
    // The connection to the bus the file manager is asked on; made on a worker thread, since connecting waits.
    using BusConnector = std::function<QDBusConnection()>;

    // What the launcher asks of the desktop besides starting programs.
    struct Desktop {
        Environment environment;
        ProgramFinder findProgram;
        ItemShower showItems;
    };

    // The terminals tried, in order, when neither $TERMINAL nor x-terminal-emulator names one that exists.
    static const QStringList& knownTerminals();

    explicit ShellLauncher(Starter starter, Desktop desktop = systemDesktop());

    // The system's own: QProcess::startDetached.
    static Starter systemStarter();
    // The process environment, PATH, and the freedesktop file manager interface on the session bus.
    static Desktop systemDesktop();
    // How long the file manager is given to take a request before its folder is opened instead.
    static constexpr std::chrono::milliseconds fileManagerTimeLimit { 5000 };
    // ShowItems of the freedesktop file manager interface on the bus: the whole conversation (connecting, asking
    // whether a file manager owns or can start the service, the request) runs on a worker thread, each call bounded by
    // the limit, and the UI thread never waits for it. Conversations run one at a time on one thread of the pool, so
    // a bus that does not answer holds one thread however often it is asked; a request whose limit ends before its
    // turn is not made. A file manager that is missing, refuses, or has not answered within the limit counts as a
    // failure: onFailure then runs on the UI thread, once. Asks whenever an application object runs.
    static ItemShower busItemShower(BusConnector connect, std::chrono::milliseconds limit);

    // Opens the folder in the file manager ("xdg-open" with the folder).
    bool reveal(const QString& folder) const;
    // Shows the file selected in the file manager; when no file manager answers, opens its folder as reveal does.
    // When the file manager fails later and the folder cannot be opened either, onFailure is called (later, once).
    bool revealFile(const QString& path, std::function<void()> onFailure = {}) const;
    // Opens an existing local file with the program the desktop associates with it ("xdg-open" with its file
    // address). A file that would run a program when opened (refusesToOpen) is refused.
    bool open(const QString& path) const;
    // Starts a terminal in the folder: $TERMINAL's program, else x-terminal-emulator, else the first known terminal
    // found on PATH; with no arguments.
    bool openTerminal(const QString& folder) const;
    // Opens an absolute https address in the browser ("xdg-open" with the encoded address); any other address starts
    // nothing.
    bool openBrowser(const QString& address) const;

    // True when opening the file would start a program rather than show a document: a file any execute bit is set
    // on, a desktop entry, an AppImage, or a name with a program extension; the target of a symbolic link counts too.
    static bool refusesToOpen(const QString& path);

private:
    bool tryStart(const ProcessStart& start) const;

    Starter starter_;
    Desktop desktop_;
};

} // namespace Orvo::Desktop
