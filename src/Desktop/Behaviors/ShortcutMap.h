#pragma once

#include "Domain/Presentation/WorkspaceSections.h"
#include "ViewModels/Commands/Command.h"

#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>

#include <functional>

class QKeyEvent;

namespace Orvo::Desktop {

// The main window's keyboard shortcuts. Two mechanisms work side by side:
// - key bindings: a gesture (Ctrl+O, F5, Ctrl+W, Ctrl+Enter, Escape) whose command is resolved afresh at every press
//   from the commands the window hands over then, and which acts only when the focused element left the key unhandled
//   and the command can execute (otherwise the key stays unhandled);
// - a handler that sees the Ctrl shortcuts before the focused element: Ctrl+1, Ctrl+2, Ctrl+3 and Ctrl+F switch the
//   workspace section and then, once the new section is laid out, move the focus to its list or search box; Ctrl+K
//   prepares the commit and moves the focus to the message editor.
// Both stand back while a dialog host is open in the window, or the focus lies inside an overlay popup, so the dialog
// or the popup gets the keys.
// UI thread only.
class ShortcutMap final : public QObject {
    Q_OBJECT

public:
    // Where the section shortcuts move the focus; the main window's focus steps.
    struct FocusSteps {
        std::function<void()> fileList;
        std::function<void()> historyList;
        std::function<void()> historySearch;
        std::function<void()> commitEditor;
    };
    // What the shortcuts map, as the window stands at a key press: the section it shows, and the commands of the
    // moment. A command left null (none there now) makes its key do nothing.
    struct Commands {
        Domain::WorkspaceSection section = Domain::WorkspaceSection::FileStatus;
        ViewModels::Command* open = nullptr;
        ViewModels::Command* refresh = nullptr;
        // The repository list's own refresh, which F5 means on that list.
        ViewModels::Command* refreshCatalog = nullptr;
        ViewModels::Command* closeRepository = nullptr;
        ViewModels::Command* cancel = nullptr;
        // The open repository's commit and its preparation (Ctrl+K).
        ViewModels::Command* commit = nullptr;
        ViewModels::Command* prepareCommit = nullptr;
        ViewModels::Command* openStash = nullptr;
        ViewModels::Command* openSettings = nullptr;
        ViewModels::Command* fetch = nullptr;
        ViewModels::Command* pull = nullptr;
        ViewModels::Command* push = nullptr;
        ViewModels::Command* openMerge = nullptr;
        // The sections the section keys switch to.
        ViewModels::Command* showFileStatus = nullptr;
        ViewModels::Command* showHistory = nullptr;
        ViewModels::Command* showSearch = nullptr;
    };
    // One key binding: its gesture and the command it means now (none outside its condition).
    struct Binding {
        QKeyCombination gesture;
        std::function<ViewModels::Command*(const Commands&)> resolve;
    };

    // The gesture table, in order.
    static const QList<Binding>& bindings();

    // Installs the shortcuts on the window; the commands are asked for at every key press. The map lives as long as
    // the window.
    static ShortcutMap* install(QQuickWindow& window, std::function<Commands()> commands, FocusSteps focus);

    // A dialog host is open in the window, or the keyboard focus lies inside one or inside an overlay popup.
    static bool covered(const QQuickWindow& window);
    // The command the binding of this key means now, or none (covered, no shell, outside its condition).
    ViewModels::Command* resolve(QKeyCombination key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ShortcutMap(QQuickWindow& window, std::function<Commands()> commands, FocusSteps focus);

    // The section shortcuts; true when the key was taken.
    bool tunnel(QKeyEvent& key);
    // The key bindings, after the focused element had the key; true when a command ran.
    bool bind(QKeyEvent& key);
    void post(const std::function<void()>& step);

    QPointer<QQuickWindow> window_;
    std::function<Commands()> commands_;
    FocusSteps focus_;
    bool delivering_ = false;
};

} // namespace Orvo::Desktop
