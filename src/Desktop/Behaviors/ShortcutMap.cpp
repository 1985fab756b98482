#include "Desktop/Behaviors/ShortcutMap.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QQuickItem>

namespace Orvo::Desktop {

using Domain::WorkspaceSection;
using ViewModels::Command;

namespace {

bool onRepositoryList(const ShortcutMap::Commands& commands)
{
    return commands.section == WorkspaceSection::Repositories;
}

// A command the repository list has no use for: none there.
Command* offTheList(const ShortcutMap::Commands& commands, Command* command)
{
    return onRepositoryList(commands) ? nullptr : command;
}

// Ctrl+Enter: the open repository's commit, on the file status section only.
Command* commitOnFileStatus(const ShortcutMap::Commands& commands)
{
    return commands.section == WorkspaceSection::FileStatus ? commands.commit : nullptr;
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
    using Commands = ShortcutMap::Commands;
    static const QList<Binding> table {
        { QKeyCombination(Qt::ControlModifier, Qt::Key_O), [](const Commands& commands) { return commands.open; } },
        { QKeyCombination(Qt::Key_F5),
            [](const Commands& commands) {
                return onRepositoryList(commands) ? commands.refreshCatalog : commands.refresh;
            } },
        { QKeyCombination(Qt::ControlModifier, Qt::Key_W),
            [](const Commands& commands) { return offTheList(commands, commands.closeRepository); } },
        { QKeyCombination(Qt::ControlModifier, Qt::Key_Return), commitOnFileStatus },
        { QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter), commitOnFileStatus },
        { QKeyCombination(Qt::Key_Escape), [](const Commands& commands) { return commands.cancel; } },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_K),
            [](const Commands& commands) { return offTheList(commands, commands.openStash); } },
        { QKeyCombination(Qt::ControlModifier, Qt::Key_Comma),
            [](const Commands& commands) { return commands.openSettings; } },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F),
            [](const Commands& commands) { return offTheList(commands, commands.fetch); } },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_L),
            [](const Commands& commands) { return offTheList(commands, commands.pull); } },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_P),
            [](const Commands& commands) { return offTheList(commands, commands.push); } },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_M),
            [](const Commands& commands) { return offTheList(commands, commands.openMerge); } },
    };
    return table;
}

ShortcutMap* ShortcutMap::install(QQuickWindow& window, std::function<Commands()> commands, FocusSteps focus)
{
    return new ShortcutMap(window, std::move(commands), std::move(focus));
}

ShortcutMap::ShortcutMap(QQuickWindow& window, std::function<Commands()> commands, FocusSteps focus)
    : QObject(&window)
    , window_(&window)
    , commands_(std::move(commands))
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
    if (!window_ || covered(*window_) || !commands_)
        return nullptr;
    for (const Binding& binding : bindings())
        if (binding.gesture == key)
            return binding.resolve(commands_());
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
    if (!commands_ || key.modifiers() != Qt::ControlModifier || covered(*window_))
        return false;
    const Commands commands = commands_();
    // The list of the section shown once the switch is laid out (the commands are asked for again then).
    const auto focusList = [this] {
        const std::function<void()>& step
            = commands_().section == WorkspaceSection::FileStatus ? focus_.fileList : focus_.historyList;
        if (step)
            step();
    };
    // Switches the section and then moves the focus; without the command the key goes on.
    const auto show = [this](Command* command, const std::function<void()>& focus) {
        if (!command)
            return false;
        command->execute();
        post(focus);
        return true;
    };
    bool taken = false;
    switch (key.key()) {
    case Qt::Key_K:
        // Prepares the commit (the file status section) and then puts the caret in its message editor; with nothing
        // to prepare the key goes on.
        if (!commands.prepareCommit || !commands.prepareCommit->canExecute())
            return false;
        commands.prepareCommit->execute();
        post(focus_.commitEditor);
        taken = true;
        break;
    case Qt::Key_1: taken = show(commands.showFileStatus, focusList); break;
    case Qt::Key_2: taken = show(commands.showHistory, focusList); break;
    case Qt::Key_3:
    case Qt::Key_F: taken = show(commands.showSearch, focus_.historySearch); break;
    default: return false;
    }
    if (taken)
        key.accept();
    return taken;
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
