/*
 * Puts the settings window together and gives its markup the objects it calls. The factory's
 * lambda runs the build, which makes the models and view models, passes them to the QML component
 * as initial properties, and hands them to the window once that exists. From then on the window's
 * visibility drives them: turning visible starts the two reads, turning hidden cancels and
 * detaches. The action objects answer the markup's calls by starting unattended coroutines or by
 * asking the launcher, and they share the models with the view models beside them.
 */
#include "Desktop/Views/Settings/SettingsWindowBuilder.h"

#include "Application/Accounts/AccountSettingsModel.h"
#include "Application/Live/LayoutPreferences.h"
#include "Application/Setup/GitSettingsModel.h"
#include "Application/Updates/UpdateModel.h"
#include "Desktop/Platform/BuildVersion.h"
#include "Desktop/Platform/ShellLauncher.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Desktop/Services/ShellHost.h"
#include "Domain/Presentation/Text/AboutText.h"
#include "Domain/Setup/ZelmarSoftware.h"
#include "ViewModels/Commands/UnattendedTask.h"
#include "ViewModels/Setup/GitSettingsViewModel.h"
#include "ViewModels/Sync/AutoFetchViewModel.h"
#include "ViewModels/Updates/UpdateViewModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QVariantMap>

namespace Orvo::Desktop {

SettingsWindowActions::SettingsWindowActions(ViewModels::AccountsViewModel& accounts,
    std::shared_ptr<Application::IAccountService> service, SettingsWindowHost::GitPicker gitPicker,
    Application::GitSettingsModel* git, QObject* parent)
    : QObject(parent)
    , accounts_(&accounts)
    , service_(std::move(service))
    , gitPicker_(std::move(gitPicker))
    , git_(git)
{
}

void SettingsWindowActions::connectGitLab(QQuickItem* tokenBox)
{
    // The view model is held by a guarded pointer, so a call that comes after its deletion ends
    // here with the box untouched.
    if (!tokenBox || !accounts_)
        return;
    QString typed = tokenBox->property("text").toString();
    // Emptied before the sign-in starts: a QCoro task runs at once up to its first suspension, so
    // clearing the box after the call below would leave the text there during that first stretch.
    tokenBox->setProperty("text", QString());
    QByteArray token = typed.toUtf8();
    typed.fill(QChar(u'\0'));
    // The token is moved into the call, so this function keeps no usable copy of the bytes. The
    // task returned is dropped at the end of the scope, which does not stop a QCoro coroutine that
    // is still running.
    auto connecting = ViewModels::runUnattended(accounts_->connectGitLabAsync(service_, std::move(token)));
    Q_UNUSED(connecting);
}

void SettingsWindowActions::setLoaded()
{
    if (loaded_)
        return;
    // Set before the signal, so that a handler asking isLoaded() gets true and a nested call
    // returns early. The flag is never reset, so showing the window again does not emit a second
    // time.
    loaded_ = true;
    emit loaded();
}

void SettingsWindowActions::chooseGit()
{
    auto choosing = ViewModels::runUnattended(chooseGitAsync());
    Q_UNUSED(choosing);
}

QCoro::Task<> SettingsWindowActions::chooseGitAsync()
{
    if (!gitPicker_ || !git_)
        co_return;
    // The picker can stay open while the window and this object with it are deleted, so the object
    // watches itself across the wait.
    const QPointer<SettingsWindowActions> self(this);
    QCoro::Task<std::optional<QString>> picking = gitPicker_();
    const std::optional<QString> path = co_await std::move(picking);
    // The order matters: self is tested first because git_ is a member and must not be read once
    // the object is gone. An empty path means nothing was picked, and git_ is tested again because
    // the model may have gone during the wait.
    if (!self || !path || !git_)
        co_return;
    QCoro::Task<> choosing = git_->chooseAsync(*path);
    co_await std::move(choosing);
}

AboutActions::AboutActions(
    ShellLauncher& launcher, std::optional<QString> crashLogs, QString applicationFolder, QObject* parent)
    : QObject(parent)
    , launcher_(launcher)
    , crashLogs_(std::move(crashLogs))
    , applicationFolder_(std::move(applicationFolder))
{
}

QString AboutActions::version() const
{
    return Domain::AboutText::version(BuildVersion::value());
}

QString AboutActions::siteDomain() const
{
    return Domain::ZelmarSoftware::domain();
}

void AboutActions::showLicense() const
{
    open(QDir(applicationFolder_).filePath(QStringLiteral("LICENSE.txt")));
}

void AboutActions::showNotices() const
{
    open(QDir(applicationFolder_).filePath(QStringLiteral("THIRD-PARTY-NOTICES.txt")));
}

void AboutActions::open(const QString& file) const
{
    // A missing file gives the notice without asking the launcher; an existing one gives it only
    // when the launcher returns false. Without a notice function the file is still opened, but a
    // failure stays silent.
    if ((!QFileInfo(file).isFile() || !launcher_.open(file)) && notice_)
        notice_(ShellHost::openFileNotice);
}

void AboutActions::showCrashLogs() const
{
    // A folder that cannot be made opens nothing.
    if (!crashLogs_ || crashLogs_->isEmpty() || !QDir().mkpath(*crashLogs_))
        return;
    launcher_.reveal(*crashLogs_);
}

void AboutActions::showSite() const
{
    launcher_.openBrowser(Domain::ZelmarSoftware::site().toString(QUrl::FullyEncoded));
}

namespace {

// Reads the accounts and the git facts side by side, then says the window has loaded.
QCoro::Task<> loadShownAsync(QPointer<ViewModels::AccountsViewModel> accounts,
    QPointer<Application::AccountSettingsModel> model, QPointer<Application::GitSettingsModel> git,
    QPointer<SettingsWindowActions> actions)
{
    // The guarded pointers are taken by value, so they live in the coroutine's frame after the
    // caller has returned. Both reads are started before either is awaited: a QCoro task begins
    // when it is created, so the git read does not wait for the accounts. A part that is null
    // leaves its task unset and is skipped.
    std::optional<QCoro::Task<>> readingAccounts;
    if (accounts && model)
        readingAccounts.emplace(accounts->runAsync(model->loadAsync()));
    std::optional<QCoro::Task<>> readingGit;
    if (git)
        readingGit.emplace(git->loadAsync());
    if (readingAccounts)
        co_await std::move(*readingAccounts);
    if (readingGit)
        co_await std::move(*readingGit);
    // Checked again here, since the window may have been destroyed while the reads ran.
    if (actions)
        actions->setLoaded();
}

} // namespace

SettingsWindowHost::WindowFactory SettingsWindowBuilder::factory(QQmlEngine& engine)
{
    // The factory may be called after the engine is gone; the guarded pointer then makes it return
    // null instead of touching a dead engine.
    return [engine = QPointer<QQmlEngine>(&engine)](
               SettingsWindowHost& host, Application::LayoutPreferences* appearance) -> QQuickWindow* {
        return engine ? build(*engine, host, appearance) : nullptr;
    };
}

QQuickWindow* SettingsWindowBuilder::build(
    QQmlEngine& engine, SettingsWindowHost& host, Application::LayoutPreferences* appearance)
{
    // Everything the window shows lives as long as the window: made here, parented to it.
    auto model = std::make_unique<Application::AccountSettingsModel>(
        Application::AccountOperations(host.accountService()), std::make_shared<ViewDispatcher>());
    // Until the window exists the unique pointers own everything, so the failure return below
    // frees it all. The model is declared before the view model that refers to it and is therefore
    // destroyed after it; the Git and update pairs keep the same order.
    auto accounts = std::make_unique<ViewModels::AccountsViewModel>(*model);
    accounts->setOpenBrowser([launcher = &host.launcher()](const QUrl& page) {
        return launcher->openBrowser(page.toString(QUrl::FullyEncoded));
    });
    std::unique_ptr<Application::GitSettingsModel> gitModel;
    std::unique_ptr<ViewModels::GitSettingsViewModel> git;
    // Without a git setup both pointers stay null: the markup gets a null "git", and chooseGit()
    // returns without asking the picker.
    if (Application::GitSetup* setup = host.gitSetup()) {
        gitModel = std::make_unique<Application::GitSettingsModel>(*setup);
        git = std::make_unique<ViewModels::GitSettingsViewModel>(*gitModel);
    }
    auto entry
        = std::make_unique<SettingsWindowActions>(*accounts, host.accountService(), host.gitPicker(), gitModel.get());

    auto about = std::make_unique<AboutActions>(
        host.launcher(), host.crashLogFolder(), QCoreApplication::applicationDirPath());
    about->setNotice(host.notice());
    // A check of its own for each window, so that the About page starts unchecked; the download page goes to the
    // browser, nothing is fetched here.
    std::unique_ptr<Application::UpdateModel> updateModel;
    std::unique_ptr<ViewModels::UpdateViewModel> update;
    if (host.updateChecker()) {
        updateModel = std::make_unique<Application::UpdateModel>(host.updateChecker(), BuildVersion::value());
        // The lambda keeps the launcher's address, not the host's, so the launcher must outlive
        // the window.
        update = std::make_unique<ViewModels::UpdateViewModel>(
            *updateModel, [launcher = &host.launcher()](const QUrl& page) {
                return launcher->openBrowser(page.toString(QUrl::FullyEncoded));
            });
    }

    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Orvo/SettingsWindow.qml")));
    const QVariantMap initial {
        { QStringLiteral("accounts"), QVariant::fromValue(accounts.get()) },
        { QStringLiteral("actions"), QVariant::fromValue(entry.get()) },
        { QStringLiteral("git"), QVariant::fromValue(git.get()) },
        { QStringLiteral("appearance"), QVariant::fromValue(appearance) },
        { QStringLiteral("autoFetch"), QVariant::fromValue(host.autoFetch()) },
        { QStringLiteral("about"), QVariant::fromValue(about.get()) },
        { QStringLiteral("update"), QVariant::fromValue(update.get()) },
    };
    // The objects are given with the creation, so the markup's bindings do not first run without
    // them. A component that failed to load yields null here.
    QObject* const created = component.createWithInitialProperties(initial);
    auto* const window = qobject_cast<QQuickWindow*>(created);
    if (!window) {
        qWarning("The settings window could not be loaded: %s", qPrintable(component.errorString()));
        // Reached with null or with a root object that is not a window; deleting null does
        // nothing. The object goes before the models its bindings refer to, which are freed on
        // return.
        delete created;
        return nullptr;
    }
    Application::AccountSettingsModel* const accountModel = model.release();
    ViewModels::AccountsViewModel* const shownAccounts = accounts.release();
    Application::GitSettingsModel* const shownGit = gitModel.release();
    ViewModels::GitSettingsViewModel* const shownGitPage = git.release();
    SettingsWindowActions* const shownActions = entry.release();
    // Ownership passes to the window only now that it exists. The Git and update entries may be
    // null and are skipped, since setParent cannot be called on them.
    for (QObject* owned : std::initializer_list<QObject*> { accountModel, shownAccounts, shownActions, shownGit,
             shownGitPage, about.release(), updateModel.release(), update.release() })
        if (owned)
            owned->setParent(window);

    // Shown: the accounts and the git facts load side by side. Closed: the running operation stops, no typed token
    // stays, and the Git page stops following the setup.
    QObject::connect(window, &QWindow::visibleChanged, window, [=](bool visible) {
        // Every change to visible reads again, so a window hidden and shown once more gets fresh
        // facts.
        if (visible) {
            auto loading
                = ViewModels::runUnattended(loadShownAsync(shownAccounts, accountModel, shownGit, shownActions));
            Q_UNUSED(loading);
            return;
        }
        accountModel->cancel();
        // Called by name, so the markup must keep a function called clearToken; the compiler does
        // not notice a rename.
        QMetaObject::invokeMethod(window, "clearToken");
        if (shownGit)
            shownGit->detach();
    });
    return window;
}

} // namespace Orvo::Desktop
