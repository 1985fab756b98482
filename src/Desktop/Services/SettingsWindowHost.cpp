#include "Desktop/Services/SettingsWindowHost.h"

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Ports/Accounts/IAccountService.h"
#include "Application/Ports/Updates/IUpdateChecker.h"

#include <QQuickWindow>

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
    // Centred over the main window, also where it reaches past the main window's edges.
    const QRect over = owner_.geometry();
    window->setPosition(
        over.x() + (over.width() - window->width()) / 2, over.y() + (over.height() - window->height()) / 2);
    window->setModality(Qt::WindowModal);
    window->show();
    QCoro::Task<> waiting = closed->waitAsync();
    co_await std::move(waiting);
    // Resumed in a later turn, outside the window's own signals.
    delete shown.data();
    co_return true;
}

} // namespace Orvo::Desktop
