#pragma once

// The repository list page's view model over a head-less shell, for the views of the page: the real catalog adapter
// (list file in a temporary settings folder, probes through the real git) and a window host whose folder picker
// answers what the test chooses.

#include "Support/TaskWaiting.h"
#include "ViewModels/Shell/ShellRig.h"

#include <QFileInfo>
#include <QVariant>

#include <optional>

namespace Orvo::Tests {

class CatalogPageRig {
public:
    CatalogPageRig() { shell.shell->setHost(&host); }

    ViewModels::RepositoryCatalogViewModel& page() { return shell.catalog; }
    ViewModels::CatalogState& state() { return *page().state(); }
    ViewModels::LocalRepositoriesViewModel& local() { return *page().local(); }
    // What a view's catalog property takes.
    QVariant pageObject() { return QVariant::fromValue<QObject*>(&page()); }

    // Shows the repository list as the shell's Open does and lets the read it starts finish.
    void showList()
    {
        shell.shell->openCommand()->execute();
        settle();
    }
    void settle()
    {
        Application::CatalogModel& model = shell.workbench.catalog();
        if (!runUntil([&model] { return !model.isBusy(); }))
            throw std::runtime_error("the catalog read did not end");
    }
    // Adds the folder as the tool bar's New does, the picker answering it.
    void add(const QString& folder)
    {
        host.folder = folder;
        finish(local().addRepositoryCommand()->executeAsync());
    }
    ViewModels::LocalRepositoryRow* rowAt(const QString& folder)
    {
        for (ViewModels::LocalRepositoryRow* row : local().localRows()->rows())
            if (QFileInfo(row->path()).canonicalFilePath() == QFileInfo(folder).canonicalFilePath())
                return row;
        return nullptr;
    }

    RecordingHost host;
    HeadlessShell shell;
};

} // namespace Orvo::Tests
