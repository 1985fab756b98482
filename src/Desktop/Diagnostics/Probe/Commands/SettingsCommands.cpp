/*
 * Opens, fills, switches and closes the real settings window while a synthetic account service
 * stands behind it. Opening puts the service into the window host before the window is requested,
 * and closing disposes of that same service after the window has been closed; a small shared
 * holder carries it from one command to the other. Opening and filling are coroutines, the other
 * two are short posted work. Filling and showing GitLab need a window that is already open, so
 * "settings-open" comes first.
 */
#include "Desktop/Diagnostics/Probe/Commands/SettingsCommands.h"

#include "Desktop/Composition/AccountServicePort.h"
#include "Desktop/Diagnostics/Fixtures/SettingsFixture.h"
#include "Desktop/Diagnostics/Fixtures/SyntheticAccountService.h"
#include "Desktop/Diagnostics/Probe/ProbeCommandLoop.h"
#include "Desktop/Diagnostics/Probe/ProbeContext.h"
#include "Desktop/Services/SettingsWindowHost.h"
#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/Settings/SettingsWindowBuilder.h"
#include "ViewModels/Accounts/AccountsViewModel.h"
#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <QCoroSignal>
#include <QPointer>
#include <QQuickWindow>

#include <stdexcept>

namespace Orvo::Desktop::SettingsCommands {

// The synthetic service the last "settings-open" put into the host, kept to be disposed by "settings-close". Outside
// the unnamed namespace: coroutine frames hold it.
struct Synthetic {
    // Null until the first "settings-open", and replaced by each later one.
    std::shared_ptr<Infrastructure::AccountService> service;
};

namespace {

const QString done = QStringLiteral("ORVO_SETTINGS_OK");

// Both pointers come by value, so the context and the holder stay alive while the coroutine waits
// for the window to load.
QCoro::Task<> openAsync(std::shared_ptr<ProbeContext> context, std::shared_ptr<Synthetic> synthetic)
{
    SettingsWindowHost& host = context->window().settingsHost();
    synthetic->service = SyntheticAccountService::create();
    // Must come before the settings command below, or the window would open over whatever service
    // the host held before.
    host.setAccountService(std::make_shared<AccountServicePort>(synthetic->service));
    if (ViewModels::RepositoryCatalogViewModel* catalog = context->shell().catalog())
        catalog->requestSettingsCommand()->execute();
    // Read back from the host, as the command returns no window. Null if none opened, in which
    // case the wait is skipped and the answer is written at once.
    const QPointer<QQuickWindow> window = host.openWindow();
    auto* const actions = window ? window->property("actions").value<SettingsWindowActions*>() : nullptr;
    // Tested before waiting: if the window has already loaded, the signal has been sent and
    // waiting for another could last forever.
    if (actions && !actions->isLoaded()) {
        auto loading = qCoro(actions, &SettingsWindowActions::loaded);
        co_await std::move(loading);
    }
    if (context->isAttached())
        ProbeContext::write(done);
}

// Waits until the fixture is filled in before it answers. Without an open window there is nothing
// to fill, and the answer is written all the same.
QCoro::Task<> populateAsync(std::shared_ptr<ProbeContext> context)
{
    SettingsWindowHost& host = context->window().settingsHost();
    if (QQuickWindow* window = host.openWindow()) {
        QCoro::Task<> populating = SettingsFixture::populateAsync(window, host);
        co_await std::move(populating);
    }
    if (context->isAttached())
        ProbeContext::write(done);
}

// Shows the open window's GitLab entry; without an open window (or its accounts) the work fails and writes nothing.
void showGitLab(ProbeContext& context)
{
    QQuickWindow* const window = context.window().settingsHost().openWindow();
    auto* const accounts = window ? window->property("accounts").value<ViewModels::AccountsViewModel*>() : nullptr;
    // Covers a missing window and a window without accounts alike; the throw comes before the
    // write, so no answer is given.
    if (!accounts)
        throw std::logic_error("No settings window is open.");
    accounts->addGitLabCommand()->execute();
    ProbeContext::write(done);
}

// The window closes first, so that it is not left open over a disposed service. The service is
// disposed of even when the window was already closed by other means.
void close(ProbeContext& context, Synthetic& synthetic)
{
    if (QQuickWindow* window = context.window().settingsHost().openWindow())
        window->close();
    if (synthetic.service)
        synthetic.service->dispose();
    ProbeContext::write(done);
}

} // namespace

void registerWith(ProbeCommandLoop& loop, ProbeContext& context)
{
    const std::shared_ptr<ProbeContext> probe = context.shared_from_this();
    // One holder per registration, shared by the open and close handlers; with a holder each,
    // closing would find no service to dispose of.
    const auto synthetic = std::make_shared<Synthetic>();
    loop.add(QStringLiteral("settings-open"), [probe, synthetic] {
        probe->postAsync([synthetic](std::shared_ptr<ProbeContext> on) { return openAsync(std::move(on), synthetic); });
    });
    loop.add(QStringLiteral("settings-fixture"),
        [probe] { probe->postAsync([](std::shared_ptr<ProbeContext> on) { return populateAsync(std::move(on)); }); });
    loop.add(QStringLiteral("settings-gitlab"), [probe] { probe->post(&showGitLab); });
    loop.add(QStringLiteral("settings-close"),
        [probe, synthetic] { probe->post([synthetic](ProbeContext& on) { close(on, *synthetic); }); });
}

} // namespace Orvo::Desktop::SettingsCommands
