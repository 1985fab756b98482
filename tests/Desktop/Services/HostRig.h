#pragma once

// A real offscreen main window with a shell host over a head-less shell on real git: the launcher's starter
// records each start (and may be told to fail), the desktop around it offers the programs put on its PATH, and
// the pickers answer what the test says, a turn of the event loop later, moving focus away meanwhile as a dialog does.

#include "Desktop/Platform/ShellLauncher.h"
#include "Desktop/Platform/StorageProvider.h"
#include "Desktop/Services/SettingsWindowHost.h"
#include "Desktop/Services/ShellHost.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QCoroTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace Orvo::Tests {

// Pickers that answer as told; each call is recorded as one line.
class ScriptedStorage final : public Desktop::StorageProvider {
public:
    bool canPickFolders() const override { return folders; }

    QCoro::Task<QList<QUrl>> pickFolderAsync(QString title) override
    {
        calls.append(QStringLiteral("folder: ") + title);
        co_await pickingAsync();
        co_return folderAnswer;
    }
    QCoro::Task<std::optional<QUrl>> pickSaveFileAsync(
        QString title, QString suggestedName, bool promptOverwrite) override
    {
        calls.append(QStringLiteral("save: ") + title + QStringLiteral(" | ") + suggestedName
            + (promptOverwrite ? QStringLiteral(" | asks before overwriting") : QString()));
        co_await pickingAsync();
        co_return saveAnswer;
    }
    QCoro::Task<QList<QUrl>> pickOpenFileAsync(QString title, QString filterName, QStringList patterns) override
    {
        calls.append(QStringLiteral("open: ") + title + QStringLiteral(" | ") + filterName + QStringLiteral(" (")
            + patterns.join(u' ') + u')');
        co_await pickingAsync();
        co_return openAnswer;
    }

    bool folders = true;
    QList<QUrl> folderAnswer;
    std::optional<QUrl> saveAnswer;
    QList<QUrl> openAnswer;
    // The item a dialog takes focus into while it is open.
    QQuickItem* dialogFocus = nullptr;
    QStringList calls;

private:
    QCoro::Task<> pickingAsync()
    {
        if (dialogFocus)
            dialogFocus->forceActiveFocus();
        QTimer later;
        later.setSingleShot(true);
        later.start(0);
        co_await later;
    }
};

// A main window that counts the close requests that reach it (those the host let through).
class CountingWindow final : public QQuickWindow {
public:
    int closings = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++closings;
        return QQuickWindow::event(event);
    }
};

inline QQuickItem* focusableItem(QQuickWindow& window, const QString& name)
{
    auto* item = new QQuickItem(window.contentItem());
    item->setObjectName(name);
    item->setSize(QSizeF(10, 10));
    return item;
}

class HostRig {
public:
    HostRig()
    {
        host.follow(shell.shell.get());
        files = focusableItem(window, QStringLiteral("Files"));
        storage.dialogFocus = focusableItem(window, QStringLiteral("Dialog"));
        window.resize(200, 100);
    }

    // Shows the window and gives the file list keyboard focus.
    void show()
    {
        window.show();
        window.requestActivate();
        runUntil([this] { return window.isExposed(); });
        files->forceActiveFocus();
    }

    QString notice() const { return shell.shell->statusBar()->notice(); }

    HeadlessShell shell;
    std::vector<Desktop::ProcessStart> started;
    bool starts = true;
    QSet<QString> onPath { QStringLiteral("x-terminal-emulator") };
    Desktop::ShellLauncher launcher {
        [this](const Desktop::ProcessStart& start) {
            started.push_back(start);
            return starts;
        },
        Desktop::ShellLauncher::Desktop {
            .environment = [](const QString&) { return QString(); },
            .findProgram =
                [this](const QString& name) {
                    return onPath.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
                },
            .showItems = [](const QUrl&, std::function<void()>) { return false; },
        },
    };
    CountingWindow window;
    QQuickItem* files = nullptr;
    ScriptedStorage storage;
    Desktop::SettingsWindowHost settings { window, launcher };
    Desktop::ShellHost host { window, settings, launcher, storage };
};

} // namespace Orvo::Tests
