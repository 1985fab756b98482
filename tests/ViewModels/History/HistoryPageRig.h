#pragma once

// The history list's view model as the composition builds it, over a head-less shell on the real application layer:
// a real session, watcher and history reads on a repository in a temporary folder.

#include "Support/HistoryRepositories.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QStringList>

#include <stdexcept>

namespace Orvo::Tests {

class HistoryPageRig {
public:
    explicit HistoryPageRig(const TestRepository& folder)
    {
        shell.open(folder.root());
        if (!shell.repository().hasRepository())
            throw std::runtime_error("the repository did not open: " + shell.rig.statusBar->status().toStdString());
        shell.shell->setHost(&host);
    }

    ViewModels::HistoryViewModel& history() const { return *shell.current.history; }
    ViewModels::Navigator& navigator() { return shell.navigator; }

    // Waits until no history read runs.
    void settle() const
    {
        if (!runUntil([this] { return !history().isHistoryBusy(); }))
            throw std::runtime_error("the history read did not end");
    }
    // Shows the section and waits for its first page.
    void show(Domain::WorkspaceSection section)
    {
        navigator().setSection(section);
        settle();
    }
    // The subjects of the listed commits, in list order.
    QStringList subjects() const
    {
        QStringList shown;
        for (const Domain::HistoryCommit& commit : history().commits()->commits())
            shown.append(commit.subject);
        return shown;
    }
    // Runs the asynchronous command to its end.
    static void run(ViewModels::Command* command)
    {
        finish(static_cast<ViewModels::AsyncCommand*>(command)->executeAsync());
    }

    HeadlessShell shell;
    RecordingHost host;
};

} // namespace Orvo::Tests
