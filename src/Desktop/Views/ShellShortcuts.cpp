/*
 * Gathers the commands behind the main window's shortcuts from the shell view model and its parts
 * into one plain record. The first overload takes a snapshot of a given shell; the second wraps it
 * in a function that takes a new snapshot at each call.
 */
#include "Desktop/Views/ShellShortcuts.h"

#include "ViewModels/MergeDialog/MergeDialogViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Stash/StashViewModel.h"
#include "ViewModels/Status/CommitViewModel.h"
#include "ViewModels/Sync/SyncViewModel.h"

namespace Orvo::Desktop {

ShortcutMap::Commands shellShortcuts(ViewModels::ShellViewModel* shell)
{
    if (!shell)
        return {};
    // Dereferenced without a check, so a shell must have a navigator. The parts below may be null,
    // and then only their own commands are: without sync, fetch, pull and push are null while open
    // and refresh stay set.
    ViewModels::Navigator& navigator = *shell->navigator();
    ViewModels::RepositoryCatalogViewModel* catalog = shell->catalog();
    ViewModels::CommitViewModel* commit = shell->fileStatusPage().commit;
    ViewModels::StashViewModel* stash = shell->stash();
    ViewModels::SyncViewModel* sync = shell->sync();
    ViewModels::MergeDialogViewModel* merge = shell->dialogs().mergeDialog;
    return ShortcutMap::Commands {
        .section = navigator.section(),
        .open = shell->openCommand(),
        .refresh = shell->refreshCommand(),
        .refreshCatalog = catalog ? catalog->refreshCatalogCommand() : nullptr,
        .closeRepository = shell->closeRepositoryCommand(),
        .cancel = shell->cancelCommand(),
        .commit = commit ? commit->commitCommand() : nullptr,
        .prepareCommit = shell->prepareCommitCommand(),
        .openStash = stash ? stash->openStashCommand() : nullptr,
        .openSettings = catalog ? catalog->requestSettingsCommand() : nullptr,
        .fetch = sync ? sync->fetchCommand() : nullptr,
        .pull = sync ? sync->pullCommand() : nullptr,
        .push = sync ? sync->pushCommand() : nullptr,
        .openMerge = merge ? merge->openCommand() : nullptr,
        .showFileStatus = navigator.showFileStatusCommand(),
        .showHistory = navigator.showHistoryCommand(),
        .showSearch = navigator.showSearchCommand(),
    };
}

std::function<ShortcutMap::Commands()> shellShortcuts(std::function<ViewModels::ShellViewModel*()> shell)
{
    // An empty source counts as no shell and gives an empty record. Keeping the source rather than
    // a shell lets a replaced shell take effect at the next call.
    return [shell = std::move(shell)] { return shellShortcuts(shell ? shell() : nullptr); };
}

} // namespace Orvo::Desktop
