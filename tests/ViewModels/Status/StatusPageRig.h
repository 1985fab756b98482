#pragma once

// The file status page's view models as the composition builds them, over a head-less shell on the real
// application layer: a real session, watcher and writer on a repository in a temporary folder.

#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Shell/ShellRig.h"
#include "ViewModels/Status/CommitViewModel.h"
#include "ViewModels/Status/DiscardViewModel.h"
#include "ViewModels/Status/FileActionsViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"

#include <QFileInfo>
#include <QStringList>

#include <stdexcept>

namespace Orvo::Tests {

using namespace Qt::StringLiterals;

// Three modified files, an untracked docs/notes.txt and a staged new file.
inline TestRepository statusListsFixture()
{
    TestRepository folder;
    folder.write(u"a.txt"_s, "a\n");
    folder.write(u"b.txt"_s, "b\n");
    folder.write(u"c.txt"_s, "c\n");
    folder.commitAll(u"Start"_s);
    folder.write(u"a.txt"_s, "a2\n");
    folder.write(u"b.txt"_s, "b2\n");
    folder.write(u"c.txt"_s, "c2\n");
    folder.write(u"docs/notes.txt"_s, "notes\n");
    folder.write(u"new.txt"_s, "new\n");
    folder.git({ u"add"_s, u"new.txt"_s });
    return folder;
}

// The staged paths, as `git diff --cached --name-only` gives them.
inline QStringList stagedPathsOf(const TestRepository& folder)
{
    return folder.git({ u"diff"_s, u"--cached"_s, u"--name-only"_s }).text().split(u'\n', Qt::SkipEmptyParts);
}

// The window's file services as the desktop's host gives them: a file that does not exist is not opened or shown.
class FileHost final : public ViewModels::IShellHost {
public:
    bool reveal(const QString& folder) override { return record(u"reveal "_s + folder, QFileInfo(folder).isDir()); }
    void openBrowser(const QString&) override { }
    void openTerminal(const QString&) override { }
    bool openFile(const QString& file) override { return record(u"open "_s + file, QFileInfo::exists(file)); }
    bool revealFile(const QString& file) override { return record(u"reveal file "_s + file, QFileInfo::exists(file)); }
    QCoro::Task<std::optional<QString>> pickSaveFileAsync(QString) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> pickFolderAsync() override { co_return std::nullopt; }
    QCoro::Task<> showSettingsAsync() override { co_return; }
    void copyText(const QString& text) override { calls.append(u"copy "_s + text); }
    QCoro::Task<std::optional<QString>> pickGitAsync() override { co_return std::nullopt; }

    QStringList calls;

private:
    bool record(const QString& call, bool done)
    {
        calls.append(call);
        return done;
    }
};

class StatusPageRig {
public:
    explicit StatusPageRig(const TestRepository& folder)
    {
        shell.open(folder.root());
        if (!shell.repository().hasRepository())
            throw std::runtime_error("the repository did not open: " + shell.rig.statusBar->status().toStdString());
        shell.shell->setHost(&host);
    }

    ViewModels::FileStatusViewModel& lists() const { return *shell.current.fileStatus; }
    ViewModels::CommitViewModel& composer() const { return *shell.current.commit; }
    ViewModels::DiscardViewModel& discard() const { return *shell.current.discard; }
    ViewModels::FileActionsViewModel& files() const { return *shell.current.files; }
    ViewModels::StatusSelection& selection() const { return *lists().selection(); }

    // The rows' paths, in list order.
    static QStringList pathsOf(const ViewModels::StatusList& list)
    {
        QStringList paths;
        for (const ViewModels::StatusRow& row : list.rows())
            paths.append(row.pathText());
        return paths;
    }

    // The row of the path in that list; fails the test when it is not there.
    ViewModels::StatusRow row(bool staged, const QString& path) const
    {
        const ViewModels::StatusList& list = *lists().filesOf(staged);
        for (const ViewModels::StatusRow& row : list.rows())
            if (row.pathText() == path)
                return row;
        throw std::runtime_error("no such row: " + path.toStdString());
    }

    // Multi-selects the rows of the paths on that side, as Ctrl+clicks do.
    void pick(bool staged, const QStringList& paths) const
    {
        QList<ViewModels::StatusRow> rows;
        for (const QString& path : paths)
            rows.append(row(staged, path));
        selection().selectionOf(staged)->set(rows);
    }

    // Runs the command to its end.
    static void run(ViewModels::Command* command, const QVariant& parameter = QVariant())
    {
        finish(static_cast<ViewModels::AsyncCommand*>(command)->executeAsync(parameter));
    }

    HeadlessShell shell;
    FileHost host;
};

} // namespace Orvo::Tests
