#include "Desktop/Views/MainWindow.h"

#include "Application/Shell/Workbench.h"
#include "Desktop/Behaviors/ShortcutMap.h"
#include "Desktop/Platform/GitExecutablePicker.h"
#include "Desktop/Platform/QuickStorageProvider.h"
#include "Desktop/Platform/StorageProvider.h"
#include "Desktop/Services/SettingsWindowHost.h"
#include "Desktop/Services/ShellHost.h"
#include "Desktop/Views/Settings/SettingsWindowBuilder.h"
#include "Desktop/Views/Shell/OverlaySlot.h"
#include "Desktop/Views/ShellShortcuts.h"
#include "Desktop/Views/WindowParts.h"
#include "ViewModels/History/BlameViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

namespace Orvo::Desktop {

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TabletPress: return true;
    default: return false;
    }
}

bool isEffectivelyVisible(const QQuickItem* item)
{
    for (; item; item = item->parentItem())
        if (!item->isVisible())
            return false;
    return true;
}

} // namespace

const QStringList& MainWindow::partNames()
{
    return WindowParts::all();
}

MainWindow::MainWindow(QQmlEngine& engine, WindowPlatform platform, ViewModels::ShellViewModel* shell, QObject* parent)
    : QObject(parent)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Orvo/MainWindow.qml")));
    // The markup's bindings are evaluated when its making completes, after the initial properties are set.
    QObject* created = shell == nullptr
        ? component.create()
        : component.createWithInitialProperties({ { QStringLiteral("shell"), QVariant::fromValue<QObject*>(shell) } });
    window_.reset(qobject_cast<QQuickWindow*>(created));
    if (!window_) {
        delete created;
        throw std::runtime_error("The main window could not be loaded: " + component.errorString().toStdString());
    }
    // Native decorations: the window manager draws the frame, its caption and the icon the application carries.

    window_->installEventFilter(this);
    launcher_ = std::make_unique<ShellLauncher>(platform.starter ? platform.starter : ShellLauncher::systemStarter());
    storage_ = platform.storage ? platform.storage(*window_, engine)
                                : std::make_unique<QuickStorageProvider>(*window_, engine);
    settingsHost_ = std::make_unique<SettingsWindowHost>(*window_, *launcher_);
    settingsHost_->setWindowFactory(SettingsWindowBuilder::factory(engine));
    settingsHost_->setGitPicker([storage = storage_.get()] { return GitExecutablePicker::pickAsync(*storage); });
    // The host's close guard filters the window's close events ahead of this window's own filter.
    shellHost_ = std::make_unique<ShellHost>(*window_, *settingsHost_, *launcher_, *storage_);
    ShortcutMap::install(*window_, shellShortcuts([this] { return dataContext_.data(); }),
        ShortcutMap::FocusSteps { .fileList = [this] { focusFileList(); },
            .historyList = [this] { focusHistoryList(); },
            .historySearch = [this] { focusHistorySearch(); },
            .commitEditor = [this] { focusCommitEditor(); } });

    // Opened: once the shown window has drawn its first frame, so that what follows never holds that frame up.
    connect(window_.get(), &QWindow::visibleChanged, this, [this](bool visible) { awaitsFirstFrame_ = visible; });
    connect(window_.get(), &QQuickWindow::frameSwapped, this, [this] {
        if (!awaitsFirstFrame_)
            return;
        awaitsFirstFrame_ = false;
        // What the markup makes once the first frame is drawn waits behind the frame's own work, and comes before
        // anything the opening posts.
        QMetaObject::invokeMethod(
            window_.get(), [window = window_.get()] { window->setProperty("drawn", true); }, Qt::QueuedConnection);
        emit opened();
        // The operation dialogs after that, once the shell is idle (the remembered repository shown first): none shows
        // on the first frame (the Git setup prompt, which may, is the window's own). Posted at the low priority the
        // shell's start is posted with, behind it.
        QCoreApplication::postEvent(this, new QEvent(idleCheckEvent), Qt::LowEventPriority);
    });
    connect(window_.get(), &QWindow::activeChanged, this, [this] {
        if (window_->isActive())
            onActivated();
    });
}

MainWindow::~MainWindow()
{
    // The services go before the window they serve.
    shellHost_.reset();
    settingsHost_.reset();
    storage_.reset();
}

bool MainWindow::closeForShutdown()
{
    shuttingDown_ = true;
    return window_->close();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_.get())
        return QObject::eventFilter(watched, event);
    // The user's first press or key, before the list of dialogs is made: any dialog it opens is made as it opens, and
    // none other.
    if (!overlaysTried_ && isUserInput(event->type()))
        makeOverlayList();
    if (event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    auto* close = static_cast<QCloseEvent*>(event);
    close->accept();
    emit closing(close);
    if (!close->isAccepted())
        return true;
    // Let the window close (it hides), then tell.
    QMetaObject::invokeMethod(this, &MainWindow::closed, Qt::QueuedConnection);
    return false;
}

QObject* MainWindow::part(const QString& name) const
{
    return partNames().contains(name) ? find(name) : nullptr;
}

void MainWindow::setDataContext(ViewModels::ShellViewModel* shell)
{
    if (dataContext_ == shell)
        return;
    dataContext_ = shell;
    shellHost_->follow(shell);
    window_->setProperty("shell", QVariant::fromValue(static_cast<QObject*>(shell)));
    if (overlays_)
        overlays_->setProperty("shell", QVariant::fromValue(static_cast<QObject*>(shell)));
    // The keyboard follows the shown page: to its list after every change of page, and back to it when the blame
    // view that covered it closes.
    for (const QMetaObject::Connection& hook : std::as_const(shellHooks_))
        disconnect(hook);
    shellHooks_.clear();
    if (shell) {
        // A page shows: another section, the workspace instead of the repository list, a repository in the sidebar.
        for (auto shows :
            { &ViewModels::ShellViewModel::currentSectionChanged, &ViewModels::ShellViewModel::showsWorkspaceChanged,
                &ViewModels::ShellViewModel::hasRepositoryChanged })
            shellHooks_.append(connect(shell, shows, this, &MainWindow::postShownPageFocus));
        shellHooks_.append(connect(shell, &ViewModels::ShellViewModel::workspaceChanged, this, [this] {
            followBlame();
            postShownPageFocus();
        }));
        shellHooks_.append(
            connect(shell, &ViewModels::ShellViewModel::hasRepositoryChanged, this, &MainWindow::makePagesWhenIdle));
    }
    followBlame();
    postShownPageFocus();
    makePagesWhenIdle();
    emit dataContextChanged();
}

void MainWindow::followBlame()
{
    disconnect(blameHook_);
    if (ViewModels::BlameViewModel* blame = dataContext_ ? dataContext_->blame() : nullptr)
        blameHook_ = connect(blame, &ViewModels::BlameViewModel::isOpenChanged, this, [this, blame] {
            if (!blame->isOpen())
                postShownPageFocus();
        });
}

void MainWindow::awaitStart()
{
    disconnect(startHook_);
    ViewModels::ShellViewModel* shell = dataContext_.data();
    if (!shell || shell->isStartSettled())
        return;
    window_->setProperty("awaitsStart", true);
    startHook_ = connect(shell, &ViewModels::ShellViewModel::startSettled, this, [this] {
        disconnect(startHook_);
        window_->setProperty("awaitsStart", false);
    });
}

void MainWindow::makePagesWhenIdle()
{
    for (const QMetaObject::Connection& hook : std::as_const(pageHooks_))
        disconnect(hook);
    pageHooks_.clear();
    ViewModels::ShellViewModel* shell = dataContext_.data();
    if (!shell || !shell->hasRepository())
        return;
    if (shell->isBusy()) {
        pageHooks_.append(connect(shell, &ViewModels::ShellViewModel::isBusyChanged, this, [this] {
            QMetaObject::invokeMethod(
                this, [this] { makePagesWhenIdle(); }, Qt::QueuedConnection);
        }));
        return;
    }
    // After the frame that shows the repository, behind the work posted meanwhile.
    pageHooks_.append(connect(window_.get(), &QQuickWindow::frameSwapped, this, [this] {
        for (const QMetaObject::Connection& hook : std::as_const(pageHooks_))
            disconnect(hook);
        pageHooks_.clear();
        QCoreApplication::postEvent(this, new QEvent(makePagesEvent), Qt::LowEventPriority);
    }));
    window_->update();
}

void MainWindow::makeRepositoryPages() const
{
    // Made once, the pages are kept (with their bindings) for every repository after.
    if (madeRepositoryPages_ || !dataContext_ || !dataContext_->hasRepository())
        return;
    madeRepositoryPages_ = true;
    QMetaObject::invokeMethod(window_.get(), "makeRepositoryPages");
}

void MainWindow::postShownPageFocus()
{
    if (pageFocusPosted_)
        return;
    pageFocusPosted_ = true;
    // Queued: the newly shown page is laid out first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            pageFocusPosted_ = false;
            focusShownPage();
        },
        Qt::QueuedConnection);
}

void MainWindow::focusShownPage()
{
    ViewModels::ShellViewModel* shell = dataContext_.data();
    if (!shell || ShortcutMap::covered(*window_))
        return;
    if (ViewModels::BlameViewModel* blame = shell->blame(); blame && blame->isOpen())
        return;
    if (shell->showsFileStatus())
        focusFileList();
    else if (shell->showsHistory())
        shell->navigator()->section() == Domain::WorkspaceSection::Search ? focusHistorySearch() : focusHistoryList();
    else if (const QQuickItem* focused = window_->activeFocusItem(); focused && !isEffectivelyVisible(focused))
        // An operation's page: the keys leave the page it hides, so none reaches a list the user no longer sees (the
        // repository list, which has no section of its own, takes them through the file list's absence above).
        focusWindow();
}

void MainWindow::onActivated()
{
    // Every activation: the automatic fetch catches up on what it missed while the window was in the background, and
    // git is looked for again while none was usable (one may have been installed meanwhile).
    if (!dataContext_)
        return;
    auto fetch = dataContext_->features().workbench->autoFetch().activatedAsync();
    Q_UNUSED(fetch);
    if (ViewModels::GitSetupViewModel* git = dataContext_->git()) {
        auto check = git->setup().activatedAsync();
        Q_UNUSED(check);
    }
}

QQuickItem* MainWindow::descendantOf(QQuickItem* root, const QString& name) const
{
    // Depth first through the visual tree (a view's inner parts are its visual children, not its object children).
    if (!root)
        return nullptr;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = descendantOf(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem* MainWindow::find(const QString& name) const
{
    if (QQuickItem* found = descendantOf(window_->contentItem(), name))
        return found;
    makeRepositoryPages();
    if (QQuickItem* found = descendantOf(window_->contentItem(), name))
        return found;
    if (madeEveryOverlay())
        return nullptr;
    makeOverlays();
    return descendantOf(window_->contentItem(), name);
}

void MainWindow::customEvent(QEvent* event)
{
    if (event->type() == idleCheckEvent)
        makeOverlaysWhenIdle();
    else if (event->type() == makeOverlaysEvent)
        makeOverlays();
    else if (event->type() == makePagesEvent)
        makeRepositoryPages();
}

void MainWindow::makeOverlaysWhenIdle()
{
    for (const QMetaObject::Connection& hook : std::as_const(idleHooks_))
        disconnect(hook);
    idleHooks_.clear();
    if (madeEveryOverlay())
        return;
    ViewModels::ShellViewModel* shell = dataContext_.data();
    if (!shell || (shell->isStartSettled() && !shell->isBusy())) {
        // After the frame that shows what the start brought, behind the work posted meanwhile.
        idleHooks_.append(connect(window_.get(), &QQuickWindow::frameSwapped, this, [this] {
            for (const QMetaObject::Connection& hook : std::as_const(idleHooks_))
                disconnect(hook);
            idleHooks_.clear();
            QCoreApplication::postEvent(this, new QEvent(makeOverlaysEvent), Qt::LowEventPriority);
        }));
        window_->update();
        return;
    }
    const auto again = [this] {
        QMetaObject::invokeMethod(
            this, [this] { makeOverlaysWhenIdle(); }, Qt::QueuedConnection);
    };
    idleHooks_.append(connect(shell, &ViewModels::ShellViewModel::startSettled, this, again));
    idleHooks_.append(connect(shell, &ViewModels::ShellViewModel::isBusyChanged, this, again));
}

void MainWindow::makeOverlayList() const
{
    if (overlaysTried_)
        return;
    overlaysTried_ = true;
    QQmlEngine* engine = qmlEngine(window_.get());
    if (!engine)
        return;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Orvo/WindowOverlays.qml")));
    QObject* made = component.createWithInitialProperties(
        { { QStringLiteral("shell"), window_->property("shell") } }, qmlContext(window_.get()));
    if (!made) {
        qCritical("The operation dialogs could not be made: %s", qPrintable(component.errorString()));
        return;
    }
    made->setParent(window_.get());
    overlays_ = made;
    const QQmlListReference dialogs(made, "dialogs");
    for (qsizetype index = 0; index < dialogs.count(); ++index) {
        auto* slot = qobject_cast<OverlaySlot*>(dialogs.at(index));
        if (!slot)
            continue;
        overlaySlots_.append(slot);
        connect(slot, &OverlaySlot::opensChanged, this, [this, slot] {
            if (slot->opens())
                makeOverlay(*slot);
        });
    }
    // A dialog open already (its view model opened it before the list was made) is made now.
    for (const QPointer<OverlaySlot>& slot : std::as_const(overlaySlots_))
        if (slot && slot->opens())
            makeOverlay(*slot);
}

bool MainWindow::madeEveryOverlay() const
{
    if (!overlaysTried_)
        return false;
    return std::all_of(overlaySlots_.cbegin(), overlaySlots_.cend(),
        [](const QPointer<OverlaySlot>& slot) { return !slot || slot->made() || !slot->dialog(); });
}

void MainWindow::makeOverlays() const
{
    makeOverlayList();
    for (const QPointer<OverlaySlot>& slot : std::as_const(overlaySlots_))
        if (slot)
            makeOverlay(*slot);
}

void MainWindow::makeOverlay(OverlaySlot& slot) const
{
    QQmlComponent* dialog = slot.dialog();
    if (slot.made() || !dialog)
        return;
    if (!overlayStack_) {
        // The made dialogs' item: it fills the window's overlay layer.
        QQuickItem* layer = descendantOf(window_->contentItem(), QStringLiteral("OverlayLayer"));
        if (!layer)
            return;
        auto* stack = new QQuickItem(layer);
        stack->setParentItem(layer);
        stack->setSize(layer->size());
        connect(layer, &QQuickItem::widthChanged, stack, [stack, layer] { stack->setWidth(layer->width()); });
        connect(layer, &QQuickItem::heightChanged, stack, [stack, layer] { stack->setHeight(layer->height()); });
        overlayStack_ = stack;
    }
    QObject* made = dialog->beginCreate(dialog->creationContext());
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        delete made;
        qCritical("An operation dialog could not be made: %s", qPrintable(dialog->errorString()));
        return;
    }
    slot.setMade(item);
    // In its place before its bindings are evaluated, so that they fill the layer from the start and an open dialog
    // finds its window: below every dialog made already that comes after it in the list.
    item->setParent(overlayStack_);
    item->setParentItem(overlayStack_);
    const qsizetype at = overlaySlots_.indexOf(&slot);
    for (qsizetype later = at + 1; later < overlaySlots_.size(); ++later) {
        if (QQuickItem* above = overlaySlots_.at(later) ? overlaySlots_.at(later)->made() : nullptr) {
            item->stackBefore(above);
            break;
        }
    }
    dialog->completeCreate();
}

void MainWindow::focusWindow()
{
    // The content item is the window's focus scope and would hand the keys back to the item inside it that had them
    // last (on a page now hidden, as a rule): that item and every scope around it let go first.
    QQuickItem* root = window_->contentItem();
    for (QQuickItem* item = window_->activeFocusItem(); item != nullptr && item != root; item = item->parentItem())
        item->setFocus(false);
    root->forceActiveFocus();
}

void MainWindow::focusCommitEditor()
{
    QQuickItem* editor = nullptr;
    if (QQuickItem* merge = find(QStringLiteral("MergeView")))
        editor = descendantOf(merge, QStringLiteral("MergeMessageEditor"));
    else if (QQuickItem* rebase = find(QStringLiteral("RebaseView")))
        editor = descendantOf(rebase, QStringLiteral("RebaseMessageEditor"));
    else
        editor = descendantOf(descendantOf(find(QStringLiteral("Workspace")), QStringLiteral("Composer")),
            QStringLiteral("CommitMessageEditor"));
    if (editor)
        editor->forceActiveFocus();
}

void MainWindow::focusFileList()
{
    QQuickItem* list = descendantOf(
        descendantOf(find(QStringLiteral("Workspace")), QStringLiteral("Unstaged")), QStringLiteral("UnstagedList"));
    if (list && isEffectivelyVisible(list))
        list->forceActiveFocus();
    else
        focusWindow();
}

void MainWindow::focusHistoryList()
{
    QQuickItem* list = descendantOf(
        descendantOf(find(QStringLiteral("HistoryView")), QStringLiteral("Commits")), QStringLiteral("HistoryList"));
    if (list && isEffectivelyVisible(list))
        list->forceActiveFocus();
    else
        focusWindow();
}

void MainWindow::focusHistorySearch()
{
    QQuickItem* search = descendantOf(descendantOf(find(QStringLiteral("HistoryView")), QStringLiteral("Commits")),
        QStringLiteral("HistorySearchEditor"));
    if (search)
        search->forceActiveFocus();
}

} // namespace Orvo::Desktop
