/*
 * Serves a repository list page whose accounts are answered in-process, so a test decides what
 * each token can see. signIn() stores a token's projects and then signs in with that token; the
 * handler set in the constructor looks the same map up when the provider is asked. After that,
 * read() fills the catalog, groups() hands out its account groups and load() fetches one group's
 * rows. The map is shared with the handler, so both sides take the lock.
 */
#pragma once

// The repository list page over hosting accounts: the real account service signed in to GitLab accounts on the
// loopback provider, the real catalog adapter over a list file of its own, and the page's view model with a host
// that records what it is asked.

#include "Application/Accounts/HostedAccounts.h"
#include "Application/Shell/Workbench.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Infrastructure/Git/Catalog/RepositoryCatalogFacade.h"
#include "Infrastructure/Settings/SettingsStores.h"
#include "Support/GitRunners.h"
#include "ViewModels/CapturedFailures.h"
#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <mutex>

namespace Orvo::Tests {

using namespace Qt::StringLiterals;

// One GitLab project as the provider lists it.
inline QByteArray project(const QByteArray& path, const QByteArray& extra = "")
{
    // The extra text lands straight after the closing quote of web_url, so it must bring its own
    // leading comma, as in ,"archived":true.
    return R"({"path_with_namespace":")" + path + R"(","http_url_to_repo":"https://example.com/)" + path
        + R"(.git","web_url":"https://example.com/)" + path + R"(")" + extra + "}";
}

// The page over accounts of the loopback provider: every token's projects are what `projects` holds for it.
class HostedPage {
public:
    HostedPage()
    {
        accounts.answer = [this](const FakeHttpRequest& request) -> std::optional<FakeHttpResponse> {
            QByteArray token = request.header("PRIVATE-TOKEN").value_or(QByteArray());
            // Without a PRIVATE-TOKEN header the last word of Authorization counts: "Bearer abc"
            // gives "abc".
            if (token.isEmpty())
                token = request.header("Authorization").value_or(QByteArray()).split(' ').last();
            // Both values come from the token, so repeated requests describe the same user. The
            // name drops the first six characters: "glpat-ann" becomes "ann".
            if (request.target.startsWith("/gl/api/v4/user"))
                return FakeProviderServer::json(R"({"id":)" + QByteArray::number(qHash(token) % 1000)
                    + R"(,"username":")" + token.mid(6) + R"("})");
            if (request.target.startsWith("/gl/api/v4/projects")) {
                // A token that was never stored yields an empty list here, hence "[]" and not an
                // error.
                const std::lock_guard guard(lock);
                return FakeProviderServer::json("[" + projects.value(token).join(',') + "]");
            }
            return std::nullopt;
        };
        page.setHostSource([this] { return &host; });
    }
    // Waits for the workbench to end while the members it was built from still exist.
    ~HostedPage() { finish(workbench.disposeAsync()); }
    HostedPage(const HostedPage&) = delete;
    HostedPage& operator=(const HostedPage&) = delete;

    Domain::AccountInfo signIn(const QByteArray& token, const QList<QByteArray>& listed)
    {
        {
            // Released before the sign-in below, so a project request answered meanwhile can take
            // the lock. Storing a token again replaces its list.
            const std::lock_guard guard(lock);
            projects.insert(token, listed);
        }
        return accounts.service->signInGitLab(accounts.instance(), token, true, {});
    }
    void read() { finish(workbench.catalog().readAsync()); }
    QList<ViewModels::AccountGroup*> groups() const
    {
        QList<ViewModels::AccountGroup*> groups;
        for (QObject* group : page.accountGroups())
            groups.append(qobject_cast<ViewModels::AccountGroup*>(group));
        return groups;
    }
    void load(ViewModels::AccountGroup* group) { finish(group->loadCommand()->executeAsync()); }
    static QStringList names(const ViewModels::AccountGroup::Rows& rows)
    {
        QStringList names;
        for (const ViewModels::RemoteRepositoryRow* row : rows)
            names.append(row->fullName());
        return names;
    }
    QString listFile() const { return settings.filePath(u"list.json"_s); }

    CapturedFailures failures;
    HostedAccounts accounts;
    std::mutex lock;
    QHash<QByteArray, QList<QByteArray>> projects;
    SessionRig rig;
    QTemporaryDir settings;
    // Declaration order matters from here: the port reads settings, rig and accounts while it is
    // built, and the workbench then takes the port.
    std::shared_ptr<Desktop::RepositoryCatalogPort> catalogPort = std::make_shared<Desktop::RepositoryCatalogPort>(
        std::make_shared<Infrastructure::RepositoryCatalogFacade>(processRunner(rig.shell.gitExecutable),
            std::make_shared<Infrastructure::RepositoryCatalogStore>(listFile()), accounts.service, std::nullopt));
    Application::Workbench workbench { Application::RepositoryServices { .workspace = rig.workspace,
                                           .statusBar = rig.statusBar,
                                           .dispatcher = rig.shell.viewDispatcher },
        rig.shell.lastRepositoryStore, accounts.port, rig.shell.layoutStore,
        Application::CatalogServices::of(catalogPort) };
    ViewModels::Navigator navigator;
    ViewModels::RepositoryCatalogViewModel page { workbench.catalog(), workbench.session(), navigator };
    RecordingHost host;
};

} // namespace Orvo::Tests
