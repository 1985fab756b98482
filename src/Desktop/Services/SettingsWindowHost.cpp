#include "Desktop/Services/SettingsWindowHost.h"

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Ports/Accounts/IAccountService.h"
#include "Application/Ports/Updates/IUpdateChecker.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

namespace Orvo::Desktop {

SettingsWindowHost::SettingsWindowHost(QQuickWindow& owner, ShellLauncher& launcher, QObject* parent)
    : QObject(parent)
    , owner_(owner)
    , launcher_(launcher)
{
}

SettingsWindowHost::~SettingsWindowHost()
{
    delete openWindow_.data();
}

void SettingsWindowHost::setAccountService(std::shared_ptr<Application::IAccountService> service)
{
    accountService_ = std::move(service);
}

void SettingsWindowHost::setCrashLogFolder(std::optional<QString> folder)
{
    crashLogFolder_ = std::move(folder);
}

void SettingsWindowHost::setUpdateChecker(std::shared_ptr<Application::IUpdateChecker> checker)
{
    updateChecker_ = std::move(checker);
}

void SettingsWindowHost::setWindowFactory(WindowFactory factory)
{
    windowFactory_ = std::move(factory);
}

QCoro::Task<bool> SettingsWindowHost::showSettingsAsync(Application::LayoutPreferences* appearance)
{
    if (openWindow_) {
        openWindow_->raise();
        openWindow_->requestActivate();
        co_return false;
    }
    if (!accountService_ || !windowFactory_)
        co_return false;
    QQuickWindow* const window = windowFactory_(*this, appearance);
    if (!window)
        co_return false;
    openWindow_ = window;
    // Closing hides the window; deleting it ends the wait as well.
    const auto closed = Application::AsyncCompletion::create();
    const QPointer<QQuickWindow> shown(window);
    connect(window, &QWindow::visibleChanged, this, [this, window, closed](bool visible) {
        if (visible)
            return;
        if (openWindow_ == window)
            openWindow_ = nullptr;
        closed->complete();
    });
    connect(window, &QObject::destroyed, [closed] { closed->complete(); });
    window->setTransientParent(&owner_);
    // Centred over the main window, also where it reaches past the main window's edges; but never with its title bar
    // above or its left edge beyond the available area of the main window's screen, where it could not be dragged.
    const QRect over = owner_.geometry();
    QPoint place(over.x() + (over.width() - window->width()) / 2, over.y() + (over.height() - window->height()) / 2);
    QScreen* screen = QGuiApplication::screenAt(over.center());
    if (screen == nullptr)
        screen = owner_.screen();
    if (screen != nullptr) {
        // The new window's frame is not known before it shows: the main window's stands for it.
        const QMargins frame = owner_.frameMargins();
        const QRect room = screen->availableGeometry();
        place.setX(std::max(place.x(), room.left() + frame.left()));
        place.setY(std::max(place.y(), room.top() + frame.top()));
    }
    window->setPosition(place);
    window->setModality(Qt::WindowModal);
    window->show();
    QCoro::Task<> waiting = closed->waitAsync();
    co_await std::move(waiting);
    // Resumed in a later turn, outside the window's own signals.
    delete shown.data();
    co_return true;
}

} // namespace Orvo::Desktop
