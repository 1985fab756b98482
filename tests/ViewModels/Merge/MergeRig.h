#pragma once

// The merge, rebase and pick view models and the conflict list as the composition builds them, over a head-less
// shell on the real application layer, and the repositories git leaves stopped on conflicts.

#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Conflicts/ConflictViewModel.h"
#include "ViewModels/Conflicts/ResolutionViewModel.h"
#include "ViewModels/Merge/MergeViewModel.h"
#include "ViewModels/Rebase/RebaseViewModel.h"
#include "ViewModels/Revert/PickViewModel.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QStringList>

#include <stdexcept>

namespace Orvo::Tests {

using namespace Qt::StringLiterals;

class MergeRig {
public:
    explicit MergeRig(const TestRepository& folder)
    {
        shell.open(folder.root());
        if (!shell.repository().hasRepository())
            throw std::runtime_error("the repository did not open: " + shell.rig.statusBar->status().toStdString());
    }

    Application::Repository& repository() { return shell.repository(); }
    ViewModels::MergeViewModel& merge() const { return *shell.current.merge; }
    ViewModels::RebaseViewModel& rebase() const { return *shell.current.rebase; }
    ViewModels::PickViewModel& pick() const { return *shell.current.pick; }
    ViewModels::ResolutionViewModel& resolution() const { return *shell.current.resolution; }
    ViewModels::ConflictViewModel& conflict() const { return *shell.current.conflict; }

    // Reads the repository again, as the refresh button does.
    void refresh() { finish(shell.workbench.session().refreshAsync()); }

    // The conflicted files' paths, in list order.
    QStringList conflictPaths() const
    {
        QStringList paths;
        for (const ViewModels::ConflictRow& row : resolution().conflicts())
            paths.append(row.pathText());
        return paths;
    }
    QStringList resolvedPaths() const
    {
        QStringList paths;
        for (const ViewModels::ResolvedRow& row : resolution().resolved())
            paths.append(row.pathText());
        return paths;
    }
    QString selectedConflictPath() const
    {
        return resolution().selectedConflict() ? resolution().selectedConflict()->pathText() : QString();
    }
    // The block rows of the shown file, once its reading has landed.
    QList<ViewModels::ConflictPartRow> blocks() const
    {
        runUntil([this] { return !conflict().document()->isBusy(); });
        QList<ViewModels::ConflictPartRow> rows;
        for (const ViewModels::ConflictPartRow& row : conflict().parts())
            if (row.isBlock())
                rows.append(row);
        return rows;
    }

    // Runs the command to its end.
    static void run(ViewModels::Command* command, const QVariant& parameter = QVariant())
    {
        finish(static_cast<ViewModels::AsyncCommand*>(command)->executeAsync(parameter));
    }

    HeadlessShell shell;
};

inline const QByteArray sevenLines = "one\ntwo\nthree\nfour\nfive\nsix\nseven\n";

// A merge of "feature" into main made with git, stopped on conflicts in "a.txt" and "b.txt" (a.txt with two
// blocks, lines one and seven).
inline void conflictingMerge(const TestRepository& folder)
{
    folder.write(u"a.txt"_s, sevenLines);
    folder.write(u"b.txt"_s, "b\n");
    folder.commitAll(u"Base"_s);
    folder.git({ u"switch"_s, u"-q"_s, u"-c"_s, u"feature"_s });
    folder.write(u"a.txt"_s, "uno\ntwo\nthree\nfour\nfive\nsix\nsiete\n");
    folder.write(u"b.txt"_s, "b feature\n");
    folder.commitAll(u"Feature"_s);
    folder.git({ u"switch"_s, u"-q"_s, u"main"_s });
    folder.write(u"a.txt"_s, "ONE\ntwo\nthree\nfour\nfive\nsix\nSEVEN\n");
    folder.write(u"b.txt"_s, "b main\n");
    folder.commitAll(u"Main"_s);
    folder.tryGit({ u"merge"_s, u"feature"_s });
}

} // namespace Orvo::Tests
