#pragma once

// The publish dialog's view model as the composition builds it, over the real application layer: a workbench whose
// accounts are the real account service on the loopback provider, and a repository in a folder named "shop" with one
// commit on main, opened through the session.

#include "Application/Accounts/HostedAccounts.h"
#include "Application/Live/Repository.h"
#include "Application/Live/SessionRig.h"
#include "Application/Shell/Workbench.h"
#include "Support/FaultLoop.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Publish/PublishViewModel.h"
#include "ViewModels/Shell/ShellRig.h"
#include "ViewModels/Shell/WorkspaceFeaturesFactory.h"

#include <QCoreApplication>

#include <memory>
#include <stdexcept>

namespace Orvo::Tests {

using namespace Qt::StringLiterals;

class PublishRig {
public:
    PublishRig()
        : local(TestRepository::inFolderNamed(u"shop"_s))
    {
        local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        workbench.attach([this](Application::Repository& repository) {
            current.detach();
            current = factory.create(repository, ViewModels::WorkspaceLinks { .accounts = &workbench.accounts() });
        });
    }
    ~PublishRig()
    {
        current.detach();
        finish(workbench.disposeAsync());
    }
    PublishRig(const PublishRig&) = delete;
    PublishRig& operator=(const PublishRig&) = delete;

    void open()
    {
        finish(workbench.session().loadAsync(local.root(), false));
        if (!workbench.session().current().hasRepository() || !current.publish)
            throw std::runtime_error("the repository did not open with a publish dialog");
    }
    Application::Repository& repository() { return workbench.session().current(); }
    ViewModels::PublishViewModel& publish() const { return *current.publish; }
    ViewModels::PublishDraft& draft() const { return *publish().draft(); }
    ViewModels::PublishAccountsViewModel& accounts() const { return *publish().accounts(); }

    // Opens the dialog and waits for its account and branch reads.
    void openDialog()
    {
        ViewModels::AsyncCommand* command = publish().openPublishCommand();
        if (!command->canExecute())
            throw std::runtime_error("the publish dialog cannot open");
        finish(command->executeAsync());
    }
    // Publishes and waits for the write and the reads after it.
    void confirm()
    {
        finish(publish().publishCommand()->executeAsync());
        settle();
    }
    void settle()
    {
        runUntil([this] { return !repository().isWriting() && !repository().isReading(); });
        QCoreApplication::processEvents();
    }
    void refresh()
    {
        finish(workbench.session().refreshAsync());
        settle();
    }
    // The branch main tracks ("origin/main"), or empty without an upstream.
    QString upstream() const
    {
        return local.tryGit({ u"rev-parse"_s, u"--abbrev-ref"_s, u"main@{u}"_s }).text().trimmed();
    }

    HostedAccounts hosted;
    TestRepository local;
    SessionRig rig;
    Application::Workbench workbench { Application::RepositoryServices { .workspace = rig.workspace,
                                           .statusBar = rig.statusBar,
                                           .dispatcher = rig.shell.viewDispatcher },
        rig.shell.lastRepositoryStore, hosted.port, rig.shell.layoutStore,
        Application::CatalogServices::of(rig.shell.repositoryCatalog) };
    ViewModels::WorkspaceFeaturesFactory factory;
    ViewModels::WorkspaceFeatures current;
};

} // namespace Orvo::Tests
