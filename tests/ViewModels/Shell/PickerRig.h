#pragma once

// The branch, tag, stash and go-to-commit view models as the composition builds them, over a head-less shell on the
// real application layer: a real session, watcher and writer on a repository in a temporary folder.

#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QVariant>

#include <functional>
#include <stdexcept>
#include <string>

namespace Orvo::Tests {

// A repository on "main" with one commit of a.txt ("First").
inline TestRepository pickerRepository()
{
    TestRepository folder;
    folder.git({ QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main") });
    folder.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("First"));
    return folder;
}

// The picker's repository with branches b00000, b00001, ... (count of them) at its commit, made by one ref
// transaction.
inline TestRepository pickerRepositoryWithBranches(int count)
{
    TestRepository folder = pickerRepository();
    const QByteArray head = folder.head().toUtf8();
    QByteArray updates;
    for (int index = 0; index < count; ++index)
        updates += "create refs/heads/b" + QByteArray::number(index).rightJustified(5, '0') + ' ' + head + '\n';
    folder.git({ QStringLiteral("update-ref"), QStringLiteral("--stdin") }, updates);
    return folder;
}

// main with two commits; "done" merged into it, "wip" with a commit of its own, "feature/x" at main; a bare origin
// holding main and feature/x.
struct BranchFolders {
    BranchFolders()
    {
        folder.commitFile(QStringLiteral("b.txt"), "b\n", QStringLiteral("Second"));
        folder.git({ QStringLiteral("branch"), QStringLiteral("done"), QStringLiteral("HEAD~1") });
        folder.git({ QStringLiteral("branch"), QStringLiteral("feature/x") });
        folder.git(
            { QStringLiteral("switch"), QStringLiteral("--quiet"), QStringLiteral("-c"), QStringLiteral("wip") });
        folder.commitFile(QStringLiteral("c.txt"), "c\n", QStringLiteral("Unmerged"));
        folder.git({ QStringLiteral("switch"), QStringLiteral("--quiet"), QStringLiteral("main") });
        folder.git({ QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), origin.root() });
        folder.git({ QStringLiteral("push"), QStringLiteral("--quiet"), QStringLiteral("origin"),
            QStringLiteral("main"), QStringLiteral("feature/x") });
    }

    TestRepository folder = pickerRepository();
    TestRepository origin = TestRepository::bare();
};

class PickerRig {
public:
    explicit PickerRig(const TestRepository& folder)
    {
        shell.open(folder.root());
        if (!shell.repository().hasRepository())
            throw std::runtime_error("the repository did not open: " + shell.rig.statusBar->status().toStdString());
        shell.shell->setHost(&host);
    }

    const ViewModels::WorkspaceFeatures& features() const { return shell.current; }
    Application::Repository& repository() { return shell.repository(); }
    ViewModels::Navigator& navigator() { return shell.navigator; }
    QString status() const { return shell.rig.statusBar->status(); }

    // Waits for the condition (the watcher sees git's changes by itself); fails the test with the text when it does
    // not come true.
    static void waitFor(const std::function<bool()>& done, const std::string& what)
    {
        if (!runUntil(done))
            throw std::runtime_error("timed out waiting for " + what);
    }
    // Runs the asynchronous command to its end.
    static void run(ViewModels::Command* command, const QVariant& parameter = QVariant())
    {
        finish(static_cast<ViewModels::AsyncCommand*>(command)->executeAsync(parameter));
    }

    HeadlessShell shell;
    RecordingHost host;
};

} // namespace Orvo::Tests
