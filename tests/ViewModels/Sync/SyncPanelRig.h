#pragma once

// The sync panel as the composition builds it, over a head-less shell on the real application layer: a local
// repository in a temporary folder whose origin is a real bare repository, and a colleague's clone of it.

#include "Application/Live/Repository.h"
#include "Application/Sync/RemotesModel.h"
#include "Support/TaskOutcomes.h"
#include "Support/TestRepository.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Shell/ShellRig.h"
#include "ViewModels/Sync/ForcePushViewModel.h"
#include "ViewModels/Sync/RemoteSettingsViewModel.h"
#include "ViewModels/Sync/SyncViewModel.h"

#include <QStringList>

#include <memory>
#include <stdexcept>

namespace Orvo::Tests {

using namespace Qt::StringLiterals;

class SyncPanelRig {
public:
    // One commit on main; with a remote, origin is a bare repository that main was pushed to with -u.
    explicit SyncPanelRig(bool withRemote = true)
    {
        local.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        if (withRemote) {
            remote = std::make_unique<TestRepository>(TestRepository::bare());
            local.git({ u"remote"_s, u"add"_s, u"origin"_s, remote->root() });
            local.git({ u"push"_s, u"-u"_s, u"origin"_s, u"main"_s });
        }
    }

    void open()
    {
        shell.open(local.root());
        if (!shell.repository().hasRepository())
            throw std::runtime_error("the repository did not open");
        if (!shell.current.sync)
            throw std::runtime_error("the workspace has no sync panel");
        settle();
    }

    ViewModels::SyncViewModel& panel() const { return *shell.current.sync; }
    ViewModels::SyncSelection& selection() const { return *panel().selection(); }
    ViewModels::ForcePushViewModel& forcePush() const { return *shell.current.forcePush; }
    ViewModels::RemoteSettingsViewModel& remoteSettings() const { return *shell.current.dialogs.remoteSettings; }
    Application::RemotesModel& remotes() { return shell.repository().remotes(); }

    // Waits until no read of the synchronisation state runs, also one that a landed read started.
    void settle()
    {
        for (int round = 0; round < 100; ++round) {
            awaitCompletion(remotes().loader().currentLoadAsync());
            QCoreApplication::processEvents();
            if (!remotes().isReading())
                return;
        }
        throw std::runtime_error("the synchronisation state is still being read");
    }

    // Reads the repository again after git changed it behind the window.
    void refresh()
    {
        finish(shell.workbench.session().refreshAsync());
        settle();
    }

    // Runs the command to its end, and waits for the reads it started.
    void run(ViewModels::Command* command, const QVariant& parameter = QVariant())
    {
        finish(static_cast<ViewModels::AsyncCommand*>(command)->executeAsync(parameter));
        settle();
    }

    // A colleague's commit reaches origin's main; returns its id.
    QString pushFromElsewhere(const QString& file = u"b.txt"_s)
    {
        if (!colleague) {
            colleague = std::make_unique<TestRepository>();
            colleague->git({ u"pull"_s, remote->root(), u"main"_s });
        }
        const QString id = colleague->commitFile(file, "from elsewhere\n", u"Elsewhere"_s);
        colleague->git({ u"push"_s, remote->root(), u"HEAD:main"_s });
        return id;
    }

    // The object id a ref names in the repository, or empty when it names none.
    static QString idOf(const TestRepository& repository, const QString& ref)
    {
        return QString::fromUtf8(
            repository.tryGit({ u"rev-parse"_s, u"--verify"_s, u"--quiet"_s, ref }).standardOutput.trimmed());
    }

    // The labels of the rows, in order.
    static QStringList labelsOf(const ViewModels::SyncSelection::Rows& rows)
    {
        QStringList labels;
        for (const ViewModels::SyncSelection::Row& row : rows)
            labels.append(row->label());
        return labels;
    }

    TestRepository local;
    std::unique_ptr<TestRepository> remote;
    std::unique_ptr<TestRepository> colleague;
    HeadlessShell shell;
};

} // namespace Orvo::Tests
