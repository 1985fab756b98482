#include "Desktop/Behaviors/ShortcutMap.h"

#include "Domain/Presentation/WorkspaceSections.h"
#include "ViewModels/MergeDialog/MergeDialogViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"
#include "ViewModels/Stash/StashViewModel.h"
#include "ViewModels/Status/CommitViewModel.h"
#include "ViewModels/Sync/SyncViewModel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QQuickItem>

namespace Orvo::Desktop {

using Domain::WorkspaceSection;
using ViewModels::Command;
using ViewModels::ShellViewModel;

namespace {

bool onRepositoryList(const ShellViewModel& shell)
{
    return shell.navigator()->section() == WorkspaceSection::Repositories;
}

// Ctrl+Enter: the open repository's commit, on the file status section only.
Command* commitOnFileStatus(ShellViewModel& shell)
{
    if (shell.navigator()->section() != WorkspaceSection::FileStatus)
        return nullptr;
    ViewModels::CommitViewModel* commit = shell.fileStatusPage().commit;
    return commit ? commit->commitCommand() : nullptr;
}

// A dialog host (the markup type or one built on it) among the item's types.
bool isDialogHost(const QQuickItem& item)
{
    for (const QMetaObject* type = item.metaObject(); type; type = type->superClass()) {
        const QLatin1StringView name(type->className());
        if (name.startsWith(QLatin1StringView("DialogHost_QML")) || name == QLatin1StringView("DialogHost")
            || name.endsWith(QLatin1StringView("::DialogHost")))
            return true;
    }
    return false;
}

// The layer popups are drawn in, exactly.
bool isOverlay(const QQuickItem& item)
{
    return QLatin1StringView(item.metaObject()->className()) == QLatin1StringView("QQuickOverlay");
}

} // namespace

const QList<ShortcutMap::Binding>& ShortcutMap::bindings()
{
    static const QList<Binding> table {
        { QKeyCombination(Qt::ControlModifier, Qt::Key_O),
            [](ShellViewModel& shell) -> Command* { return shell.openCommand(); } },
        { QKeyCombination(Qt::Key_F5),
            [](ShellViewModel& shell) -> Command* {
                if (onRepositoryList(shell))
                    return shell.catalog() ? shell.catalog()->refreshCatalogCommand() : nullptr;
                return shell.refreshCommand();
            } },
        { QKeyCombination(Qt::ControlModifier, Qt::Key_W),
            [](ShellViewModel& shell) -> Command* {
                return onRepositoryList(shell) ? nullptr : shell.closeRepositoryCommand();
            } },
        { QKeyCombination(Qt::ControlModifier, Qt::Key_Return), commitOnFileStatus },
        { QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter), commitOnFileStatus },
        { QKeyCombination(Qt::Key_Escape), [](ShellViewModel& shell) -> Command* { return shell.cancelCommand(); } },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_K),
            [](ShellViewModel& shell) -> Command* {
                return onRepositoryList(shell) || !shell.stash() ? nullptr : shell.stash()->openStashCommand();
            } },
        { QKeyCombination(Qt::ControlModifier, Qt::Key_Comma),
            [](ShellViewModel& shell) -> Command* {
                return shell.catalog() ? shell.catalog()->requestSettingsCommand() : nullptr;
            } },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F),
            [](ShellViewModel& shell) -> Command* {
                return onRepositoryList(shell) || !shell.sync() ? nullptr : shell.sync()->fetchCommand();
            } },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_L),
            [](ShellViewModel& shell) -> Command* {
                return onRepositoryList(shell) || !shell.sync() ? nullptr : shell.sync()->pullCommand();
            } },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_P),
            [](ShellViewModel& shell) -> Command* {
                return onRepositoryList(shell) || !shell.sync() ? nullptr : shell.sync()->pushCommand();
            } },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_M),
            [](ShellViewModel& shell) -> Command* {
                return onRepositoryList(shell) || !shell.mergeDialog() ? nullptr : shell.mergeDialog()->openCommand();
            } },
    };
    return table;
}

ShortcutMap* ShortcutMap::install(QQuickWindow& window, std::function<ShellViewModel*()> shell, FocusSteps focus)
{
    return new ShortcutMap(window, std::move(shell), std::move(focus));
}

ShortcutMap::ShortcutMap(QQuickWindow& window, std::function<ShellViewModel*()> shell, FocusSteps focus)
    : QObject(&window)
    , window_(&window)
    , shell_(std::move(shell))
    , focus_(std::move(focus))
{
    window.installEventFilter(this);
}

bool ShortcutMap::covered(const QQuickWindow& window)
{
    // An open dialog has the keyboard even where a click or a lost focus left the focus item outside it.
    // The dialog hosts count themselves in the window's "openDialogHosts" property.
    if (window.property("openDialogHosts").toInt() > 0)
        return true;
    for (const QQuickItem* item = window.activeFocusItem(); item; item = item->parentItem())
        if (isDialogHost(*item) || isOverlay(*item))
            return true;
    return false;
}

Command* ShortcutMap::resolve(QKeyCombination key) const
{
    if (!window_ || covered(*window_))
        return nullptr;
    ShellViewModel* shell = shell_ ? shell_() : nullptr;
    if (!shell)
        return nullptr;
    for (const Binding& binding : bindings())
        if (binding.gesture == key)
            return binding.resolve(*shell);
    return nullptr;
}

bool ShortcutMap::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || event->type() != QEvent::KeyPress || delivering_)
        return QObject::eventFilter(watched, event);
    auto& key = static_cast<QKeyEvent&>(*event);
    if (tunnel(key))
        return true;
    const QKeyCombination combination = key.keyCombination();
    const bool bound = std::any_of(
        bindings().begin(), bindings().end(), [&](const Binding& binding) { return binding.gesture == combination; });
    if (!bound)
        return QObject::eventFilter(watched, event);
    // The focused element has the key first; a key it handled is not a shortcut.
    delivering_ = true;
    key.setAccepted(false);
    QCoreApplication::sendEvent(window_, &key);
    delivering_ = false;
    if (!key.isAccepted())
        key.setAccepted(bind(key));
    return true;
}

bool ShortcutMap::tunnel(QKeyEvent& key)
{
    ShellViewModel* shell = shell_ ? shell_() : nullptr;
    if (!shell || key.modifiers() != Qt::ControlModifier || covered(*window_))
        return false;
    ViewModels::Navigator& navigator = *shell->navigator();
    const auto focusList = [this, &navigator] {
        const std::function<void()>& step
            = navigator.section() == WorkspaceSection::FileStatus ? focus_.fileList : focus_.historyList;
        if (step)
            step();
    };
    switch (key.key()) {
    case Qt::Key_K: {
        // Prepares the commit (the file status section) and then puts the caret in its message editor; with nothing
        // to prepare the key goes on.
        Command* prepare = shell->prepareCommitCommand();
        if (!prepare->canExecute())
            return false;
        prepare->execute();
        post(focus_.commitEditor);
        break;
    }
    case Qt::Key_1:
        navigator.showFileStatusCommand()->execute();
        post(focusList);
        break;
    case Qt::Key_2:
        navigator.showHistoryCommand()->execute();
        post(focusList);
        break;
    case Qt::Key_3:
    case Qt::Key_F:
        navigator.showSearchCommand()->execute();
        post(focus_.historySearch);
        break;
    default: return false;
    }
    key.accept();
    return true;
}

bool ShortcutMap::bind(QKeyEvent& key)
{
    Command* command = resolve(key.keyCombination());
    if (!command || !command->canExecute())
        return false;
    command->execute();
    return true;
}

void ShortcutMap::post(const std::function<void()>& step)
{
    if (!step)
        return;
    // After the key event: the newly shown section is laid out first.
    QMetaObject::invokeMethod(
        this, [step] { step(); }, Qt::QueuedConnection);
}

} // namespace Orvo::Desktop
