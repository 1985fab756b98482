/*
 * Signs a fixed set of made-up accounts in through the host's account service, then has the
 * settings window's view model load its accounts. The sign-ins run one after another, and the load
 * follows the last of them. It is a coroutine, so the window may be gone by the time it resumes.
 */
#include "Desktop/Diagnostics/Fixtures/SettingsFixture.h"

#include "Application/Accounts/AccountSettingsModel.h"
#include "Application/Ports/Accounts/IAccountService.h"
#include "Desktop/Diagnostics/Fixtures/SyntheticProviderHandler.h"
#include "Desktop/Services/SettingsWindowHost.h"
#include "ViewModels/Accounts/AccountsViewModel.h"

#include <QPointer>
#include <QQuickWindow>

#include <array>

namespace Orvo::Desktop::SettingsFixture {

// The public service, then a self-managed server under a name that never resolves; each with its account's name.
constexpr std::array<std::array<const char*, 2>, 2> fixtureAccounts { {
    { "https://gitlab.com", "alice" },
    { "https://gitlab.fixture.invalid:8443/team", "bob" },
} };

QCoro::Task<> populateAsync(QQuickWindow* window, SettingsWindowHost& host)
{
    const std::shared_ptr<Application::IAccountService> service = host.accountService();
    if (!service || !window)
        co_return;
    // Taken before the first suspension; after it the raw pointer could dangle, while this one
    // turns null. The host is not used past that point either.
    const QPointer<QQuickWindow> shown(window);
    for (size_t index = 0; index < fixtureAccounts.size(); ++index) {
        const QString server = QString::fromLatin1(fixtureAccounts.at(index).at(0));
        const QByteArray token
            = SyntheticProviderHandler::gitLabToken(QString::fromLatin1(fixtureAccounts.at(index).at(1))).toUtf8();
        QCoro::Task<Domain::AccountInfo> signingIn = service->signInGitLabAsync(server, token, true, {});
        co_await std::move(signingIn);
    }
    // Checked only after the loop, so closing the window midway does not stop the remaining
    // sign-ins.
    if (!shown)
        co_return;
    auto* const viewModel = shown->property("accounts").value<ViewModels::AccountsViewModel*>();
    if (!viewModel)
        co_return;
    QCoro::Task<> reloading = viewModel->runAsync(viewModel->model().loadAsync());
    co_await std::move(reloading);
}

} // namespace Orvo::Desktop::SettingsFixture
