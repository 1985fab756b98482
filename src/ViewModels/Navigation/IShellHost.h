#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace Orvo::ViewModels {

// The window services a view model may ask for. The main window's host implements it and attaches itself to the
// shell view model while it shows it. Window-side failures never come back as errors: the host reports them in the
// status bar, and a missing file or folder answers false.
class IShellHost {
public:
    virtual ~IShellHost() = default;

    // False, and nothing happens, when the folder does not exist; otherwise opens the file manager on it.
    virtual bool reveal(const QString& folder) = 0;
    virtual void openBrowser(const QString& address) = 0;
    virtual void openTerminal(const QString& folder) = 0;
    // False when the file does not exist; otherwise opens it with its associated program.
    virtual bool openFile(const QString& file) = 0;
    // False when the file does not exist; otherwise opens the file manager with the file selected.
    virtual bool revealFile(const QString& file) = 0;
    // None when the user cancelled.
    virtual QCoro::Task<std::optional<QString>> pickSaveFileAsync(QString suggestedName) = 0;
    // None when the user cancelled. Fails with std::logic_error when the window cannot pick folders or the chosen
    // folder has no local path; callers catch it.
    virtual QCoro::Task<std::optional<QString>> pickFolderAsync() = 0;
    // Completes when the settings window has closed.
    virtual QCoro::Task<> showSettingsAsync() = 0;
    // Does not wait for the clipboard.
    virtual void copyText(const QString& text) = 0;
    // None when the user cancelled.
    virtual QCoro::Task<std::optional<QString>> pickGitAsync() = 0;
};

// How a view model reaches the window: the shell's current host, or none before the window attached itself and
// after it closed. Every call site does nothing without one.
using HostSource = std::function<IShellHost*()>;

} // namespace Orvo::ViewModels
