#pragma once

// The history list's view model as the composition builds it, over a head-less shell on the real application layer:
// a real session, watcher and history reads on a repository in a temporary folder.

#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QByteArray>
#include <QStringList>

#include <stdexcept>

namespace Orvo::Tests {

// Adds `count` commits touching no file on top of the branch's tip in one fast-import run; the subjects are
// "Commit 1" ... "Commit <count>", the newest last.
inline void addEmptyCommits(const TestRepository& repository, const QString& branch, int count)
{
    const QString parent = repository.head();
    QByteArray stream;
    for (int index = 1; index <= count; ++index) {
        stream += "commit refs/heads/" + branch.toUtf8() + "\ncommitter Ann <ann@example.com> "
            + QByteArray::number(1700000000 + index) + " +0000\ndata <<END\nCommit " + QByteArray::number(index)
            + "\nEND\n";
        if (index == 1)
            stream += "from " + parent.toUtf8() + "\n";
        stream += "\n";
    }
    repository.git({ QStringLiteral("fast-import"), QStringLiteral("--quiet") }, stream);
}

// A repository on "main" with one commit of a.txt ("First").
inline TestRepository mainRepository()
{
    TestRepository folder;
    folder.git({ QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main") });
    folder.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("First"));
    return folder;
}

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
