#pragma once

#include "ViewModels/Commands/Command.h"
#include "ViewModels/Shell/ShellViewModel.h"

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
// - key bindings: a gesture (Ctrl+O, F5, Ctrl+W, Ctrl+Enter, Escape) whose command is resolved afresh against the shell
// view
//   model at every press, and which acts only when the focused element left the key unhandled and the command can
//   execute (otherwise the key stays unhandled);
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
    // One key binding: its gesture and the command it means now (none outside its condition).
    struct Binding {
        QKeyCombination gesture;
        std::function<ViewModels::Command*(ViewModels::ShellViewModel&)> resolve;
    };

    // The gesture table, in order.
    static const QList<Binding>& bindings();

    // Installs the shortcuts on the window; the shell view model is asked for at every key press (none: nothing
    // acts). The map lives as long as the window.
    static ShortcutMap* install(
        QQuickWindow& window, std::function<ViewModels::ShellViewModel*()> shell, FocusSteps focus);

    // A dialog host is open in the window, or the keyboard focus lies inside one or inside an overlay popup.
    static bool covered(const QQuickWindow& window);
    // The command the binding of this key means now, or none (covered, no shell, outside its condition).
    ViewModels::Command* resolve(QKeyCombination key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ShortcutMap(QQuickWindow& window, std::function<ViewModels::ShellViewModel*()> shell, FocusSteps focus);

    // The section shortcuts; true when the key was taken.
    bool tunnel(QKeyEvent& key);
    // The key bindings, after the focused element had the key; true when a command ran.
    bool bind(QKeyEvent& key);
    void post(const std::function<void()>& step);

    QPointer<QQuickWindow> window_;
    std::function<ViewModels::ShellViewModel*()> shell_;
    FocusSteps focus_;
    bool delivering_ = false;
};

} // namespace Orvo::Desktop
