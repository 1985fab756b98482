/*
 * Carries out what the followed shell view model asks of the desktop: starting programs, picking
 * files and folders, showing settings and copying text. Results of started programs pass through
 * said, which sets or clears the status bar's notice. It also filters the window's events to guard
 * closing: a close is held back while the workbench refuses or a layout save is pending, and is
 * asked for again once the save ends. A close that goes through detaches the view model and the
 * filter.
 */
#include "Desktop/Services/ShellHost.h"

#include "Application/Accounts/AccountsModel.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Shell/Workbench.h"
#include "Desktop/Platform/GitExecutablePicker.h"
#include "Desktop/Platform/ShellLauncher.h"
#include "Desktop/Platform/StorageProvider.h"
#include "Desktop/Services/FocusReturn.h"
#include "Desktop/Services/SettingsWindowHost.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <stdexcept>

namespace Orvo::Desktop {

namespace {

// Object name of the item that gets focus after the settings window closes when the item focused
// before can no longer take it.
const QString moreButton = QStringLiteral("MoreButton");

bool existsAsFolder(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir();
}

bool existsAsFile(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile();
}

} // namespace

ShellHost::ShellHost(QQuickWindow& window, SettingsWindowHost& settings, ShellLauncher& launcher,
    StorageProvider& storage, QObject* parent)
    : QObject(parent)
    , window_(&window)
    , settings_(settings)
    , launcher_(launcher)
    , storage_(storage)
{
    window.installEventFilter(this);
    // The callback holds this host, so the destructor takes it back; the settings host must
    // therefore outlive this one.
    settings_.setNotice([this](const QString& notice) { said(false, notice); });
}

ShellHost::~ShellHost()
{
    settings_.setNotice(nullptr);
    follow(nullptr);
    if (window_)
        window_->removeEventFilter(this);
}

ViewModels::ShellViewModel* ShellHost::followed() const
{
    return followed_;
}

void ShellHost::follow(ViewModels::ShellViewModel* shell)
{
    if (followed_ == shell)
        return;
    // The old view model is released only while it still names this host, so a host set on it
    // since then is left in place.
    if (followed_ && followed_->host() == this)
        followed_->setHost(nullptr);
    followed_ = shell;
    if (shell)
        shell->setHost(this);
}

void ShellHost::said(bool started, const QString& notice) const
{
    // A late failure from revealFile can arrive after closed has let go of the view model; it is
    // then dropped.
    if (!followed_)
        return;
    Application::StatusBarState& statusBar = *followed_->statusBar();
    // A start that fails says so; the next one of the same kind that succeeds takes back its own notice, and only
    // that one, as every step that tells of its failure in the notice does.
    if (!started)
        statusBar.setNotice(notice);
    else if (statusBar.notice() == notice)
        statusBar.setNotice(QString());
}

// The answer tells only whether the folder exists. A failed start still answers true and shows up
// as a notice.
bool ShellHost::reveal(const QString& folder)
{
    if (!existsAsFolder(folder))
        return false;
    said(launcher_.reveal(folder), fileManagerNotice);
    return true;
}

void ShellHost::openBrowser(const QString& address)
{
    said(launcher_.openBrowser(address), browserNotice);
}

void ShellHost::openTerminal(const QString& folder)
{
    said(launcher_.openTerminal(folder), terminalNotice);
}

bool ShellHost::openFile(const QString& file)
{
    if (!existsAsFile(file))
        return false;
    said(launcher_.open(file), openFileNotice);
    return true;
}

bool ShellHost::revealFile(const QString& file)
{
    if (!existsAsFile(file))
        return false;
    // The file manager answers later: a failure then (and of the folder's opening in its place) says so too.
    const QPointer<const ShellHost> host(this);
    // Handing the request over counts as a success and clears an earlier file manager notice; the
    // callback sets it again if the request fails afterwards.
    said(launcher_.revealFile(file,
             [host] {
                 if (host)
                     host->said(false, fileManagerNotice);
             }),
        fileManagerNotice);
    return true;
}

QCoro::Task<std::optional<QString>> ShellHost::pickSaveFileAsync(QString suggestedName)
{
    QCoro::Task<std::optional<QUrl>> picking
        = storage_.pickSaveFileAsync(QStringLiteral("Save this version"), std::move(suggestedName), true);
    const std::optional<QUrl> chosen = co_await std::move(picking);
    // An address that is not a local file is treated like a cancelled picker, whereas
    // pickFolderAsync throws for one.
    if (!chosen || !chosen->isLocalFile() || chosen->toLocalFile().isEmpty())
        co_return std::nullopt;
    co_return chosen->toLocalFile();
}

QCoro::Task<std::optional<QString>> ShellHost::pickFolderAsync()
{
    // Made before the picker opens, while the window's focus item is still the user's. Its
    // destructor gives focus back on each way out, including the exceptions below.
    const FocusReturn focus(window_);
    StorageProvider& storage = storage_;
    if (!storage.canPickFolders())
        throw std::logic_error("Folder picking is unavailable.");
    QCoro::Task<QList<QUrl>> picking = storage.pickFolderAsync(QStringLiteral("Choose a folder"));
    const QList<QUrl> folders = co_await std::move(picking);
    if (folders.isEmpty())
        co_return std::nullopt;
    const QUrl& folder = folders.front();
    if (!folder.isLocalFile() || folder.toLocalFile().isEmpty())
        throw std::logic_error("Only local folders are supported.");
    co_return folder.toLocalFile();
}

QCoro::Task<> ShellHost::showSettingsAsync()
{
    FocusReturn focus(window_);
    // The host may be deleted while the settings window is open, so members are reached through
    // this pointer after the wait.
    const QPointer<ShellHost> self(this);
    Application::LayoutPreferences* const appearance = followed_ ? &followed_->features().workbench->layout() : nullptr;
    QCoro::Task<bool> showing = settings_.showSettingsAsync(appearance);
    const bool shown = co_await std::move(showing);
    if (!shown) {
        // No settings window has closed here; one may be open already and just brought forward.
        // Giving focus back would change the main window's focus item for nothing.
        focus.release();
        co_return;
    }
    // Accounts may have been added or removed: everything that shows them reads them again.
    if (self && self->followed_)
        self->followed_->features().workbench->accounts().announceEdited();
    focus.restore(moreButton);
}

void ShellHost::copyText(const QString& text)
{
    if (QClipboard* const clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QCoro::Task<std::optional<QString>> ShellHost::pickGitAsync()
{
    return GitExecutablePicker::pickAsync(storage_);
}

bool ShellHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close) {
        if (!letsClose()) {
            // Both steps are needed: ignoring the event tells Qt that the close was refused, and
            // returning true keeps the window from handling it itself.
            event->ignore();
            return true;
        }
        closed();
    }
    return QObject::eventFilter(watched, event);
}

bool ShellHost::letsClose()
{
    if (!followed_)
        return true;
    Application::Workbench& workbench = *followed_->features().workbench;
    // The workbench puts its own notice in the status bar.
    if (workbench.refusesToClose())
        return false;
    QCoro::Task<> pendingSave = workbench.layout().pendingSaveAsync();
    // With no save outstanding the window closes in this same event. Otherwise the close is
    // refused now and repeated by closeAfterSaveAsync.
    if (pendingSave.isReady())
        return true;
    // One waiter is enough: further close attempts during the save are refused without starting
    // another, so close is not called once per attempt.
    if (!waitsToClose_) {
        waitsToClose_ = true;
        closeAfterSaveAsync(QPointer<ShellHost>(this), std::move(pendingSave));
    }
    return false;
}

QCoro::Task<> ShellHost::closeAfterSaveAsync(QPointer<ShellHost> self, QCoro::Task<> pendingSave)
{
    co_await std::move(pendingSave);
    if (!self)
        co_return;
    // Reset before close, because close comes straight back into letsClose. If the layout has a
    // new save pending by then, that call must be able to wait again.
    self->waitsToClose_ = false;
    // Asks again: the guard runs once more.
    if (self->window_)
        self->window_->close();
}

// Runs before the window itself handles the accepted close. The destructor repeats both steps,
// which then have no effect.
void ShellHost::closed()
{
    follow(nullptr);
    if (window_)
        window_->removeEventFilter(this);
}

} // namespace Orvo::Desktop
