#pragma once

// The members the views bind on the application's state (the status bar, the saved layout, the open repository,
// the background loaders, the session and its live refresh, the Git prompt and page, the probe's preview), on the
// history and blame view models, on the stash preview and on the records of the file rows. Where the code binds
// the same thing in another form than a plain member (an index instead of a selected record, a list model instead
// of a list), the entry says what the code has.

#include "Application/Live/LayoutPreferences.h"
#include "Application/Live/LiveRefresh.h"
#include "Application/Live/LoaderBase.h"
#include "Application/Live/Repository.h"
#include "Application/Live/RepositorySession.h"
#include "Application/Live/StatusBarState.h"
#include "Desktop/Bindings/BindingTables.h"
#include "Desktop/Diagnostics/Preview/SyntheticPreview.h"
#include "Domain/Ignore/IgnoreChoice.h"
#include "ViewModels/Files/CommitFileRow.h"
#include "ViewModels/History/BlameViewModel.h"
#include "ViewModels/History/CommitDetailsViewModel.h"
#include "ViewModels/History/CommitPanel.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Setup/GitSettingsViewModel.h"
#include "ViewModels/Setup/GitSetupViewModel.h"
#include "ViewModels/Stash/StashViewModel.h"
#include "ViewModels/Status/StatusRow.h"

#include <vector>

namespace Orvo::Tests::Bindings {

// Application state: what the status bar, banners, sidebar, panes and the probe's preview bind.
inline const std::vector<Owner>& applicationStateOwners()
{
    static const std::vector<Owner> owners {
        { "application state", "Orvo::Application::StatusBarState",
            &Orvo::Application::StatusBarState::staticMetaObject, "StatusBarState",
            {
                { "status", "QString", Access::ReadWrite },
                { "errorMessage", "QString", Access::ReadWrite },
                { "notice", "QString", Access::ReadWrite },
                { "repositoryWarning", "QString", Access::ReadWrite },
                { "operationDetails", "QString", Access::Changing },
                { "hasOperationDetails", "bool", Access::Changing },
                { "hasError", "bool", Access::Changing },
                { "hasNotice", "bool", Access::Changing },
                { "hasWarning", "bool", Access::Changing },
            } },
        { "application state", "Orvo::Application::LayoutPreferences",
            &Orvo::Application::LayoutPreferences::staticMetaObject, "LayoutPreferences",
            {
                { "themeIndex", "int", Access::ReadWrite },
                { "diffMode", "int", Access::ReadWrite },
                { "diffSplitRatio", "double", Access::ReadWrite },
                { "diffFilesRatio", "double", Access::ReadWrite },
                { "historyPanelRatio", "double", Access::ReadWrite },
                { "stagePanelRatio", "double", Access::ReadWrite },
                { "commitPanelRatio", "double", Access::ReadWrite },
                { "commitMessageHeight", "double", Access::ReadWrite },
            } },
        { "application state", "Orvo::Application::Repository", &Orvo::Application::Repository::staticMetaObject,
            "Repository",
            {
                { "isWriting", "bool", Access::ReadWrite },
                { "hasMerge", "bool", Access::Changing },
                { "hasRebase", "bool", Access::Changing },
                { "hasPick", "bool", Access::Changing },
                { "hasStashConflicts", "bool", Access::Changing },
                { "hasRepository", "bool", Access::Changing },
                { "isBusy", "bool", Access::Changing },
            } },
        // Every loader the views bind shares these; each loader's value is read through its holder's own typed
        // member, since a loaded value has a type of its own per loader.
        { "application state", "Orvo::Application::LoaderBase", &Orvo::Application::LoaderBase::staticMetaObject,
            "LoaderBase",
            {
                { "isBusy", "bool", Access::Changing },
                { "message", "QString", Access::Changing },
            } },
        { "application state", "Orvo::Application::RepositorySession",
            &Orvo::Application::RepositorySession::staticMetaObject, "RepositorySession",
            {
                { "watcher", "Orvo::Application::LiveRefresh*", Access::Fixed },
            } },
        { "application state", "Orvo::Application::LiveRefresh", &Orvo::Application::LiveRefresh::staticMetaObject,
            "LiveRefresh",
            {
                { "status", "QString", Access::Changing },
            } },
        { "application state", "Orvo::ViewModels::GitSetupViewModel",
            &Orvo::ViewModels::GitSetupViewModel::staticMetaObject, "GitSetupViewModel",
            {
                { "isOpen", "bool", Access::Changing },
                { "text", "QString", Access::Changing },
                { "installGitCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "closeCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "chooseGitCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "application state", "Orvo::ViewModels::GitSettingsViewModel",
            &Orvo::ViewModels::GitSettingsViewModel::staticMetaObject, "GitSettingsViewModel",
            {
                // The facts as the list a repeater takes.
                { "facts", "QVariantList", Access::Changing },
                { "message", "QString", Access::Changing },
                { "isChosen", "bool", Access::Changing },
                { "forgetChoiceCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "application state", "Orvo::Desktop::SyntheticPreview", &Orvo::Desktop::SyntheticPreview::staticMetaObject,
            "SyntheticPreview",
            {
                // The lists are list models the preview makes; the views read them and never replace them.
                { "files", "Orvo::Desktop::PreviewList*", Access::Changing },
                { "diffLines", "Orvo::Desktop::PreviewList*", Access::Changing },
                // The file list's selection writes the selected row's index; the row's text and number are the
                // list's roles.
                { "selectedFileIndex", "int", Access::ReadWrite },
            } },
    };
    return owners;
}

// History and blame: the commit list, the commit details and the blame view.
inline const std::vector<Owner>& historyOwners()
{
    static const std::vector<Owner> owners {
        { "history and blame", "Orvo::ViewModels::HistoryViewModel",
            &Orvo::ViewModels::HistoryViewModel::staticMetaObject, "HistoryViewModel",
            {
                { "searchQuery", "QString", Access::ReadWrite },
                // The list's selection writes the selected commit's index; the commit is read from the list.
                { "selectedIndex", "int", Access::ReadWrite },
                { "historyAllBranches", "bool", Access::ReadWrite },
                { "details", "Orvo::ViewModels::CommitDetailsViewModel*", Access::Fixed },
                { "filePath", "QString", Access::Changing },
                { "showHistoryCancel", "bool", Access::Changing },
                { "showsGraph", "bool", Access::Changing },
                // The shown page: its commits as a list model, and its message and count text.
                { "commits", "Orvo::ViewModels::HistoryList*", Access::Fixed },
                { "message", "QString", Access::Changing },
                { "countText", "QString", Access::Changing },
                { "isHistoryBusy", "bool", Access::Changing },
                { "title", "QString", Access::Changing },
                { "isSearch", "bool", Access::Changing },
                { "historyScopeTip", "QString", Access::Changing },
                { "copyCommitIdCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "clearFileHistoryCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "searchHistoryCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "toggleHistoryScopeCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showCommitFileHistoryCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showStatusHistoryCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "history and blame", "Orvo::ViewModels::CommitDetailsViewModel",
            &Orvo::ViewModels::CommitDetailsViewModel::staticMetaObject, "CommitDetailsViewModel",
            {
                // A new panel for every shown commit, made by the view model; the views only read it.
                { "panel", "Orvo::ViewModels::CommitPanel*", Access::Changing },
                { "hasSubject", "bool", Access::Changing },
                { "diff", "Orvo::ViewModels::DiffViewModel*", Access::Fixed },
                { "isBusy", "bool", Access::Changing },
            } },
        { "history and blame", "Orvo::ViewModels::CommitPanel", &Orvo::ViewModels::CommitPanel::staticMetaObject,
            "CommitPanel",
            {
                { "selectedFile", "QVariant", Access::ReadWrite },
                { "heading", "QString", Access::Fixed },
                { "identity", "QString", Access::Fixed },
                { "coAuthorText", "QString", Access::Fixed },
                { "signature", "QString", Access::Fixed },
                { "body", "QString", Access::Fixed },
                { "comparison", "QString", Access::Fixed },
                { "fileNotice", "QString", Access::Fixed },
                { "files", "Orvo::ViewModels::CommitFileList*", Access::Fixed },
                { "hasSelection", "bool", Access::Changing },
            } },
        { "history and blame", "Orvo::ViewModels::CommitFileRow", &Orvo::ViewModels::CommitFileRow::staticMetaObject,
            nullptr,
            {
                // The file's identity as the path the file commands take.
                { "path", "QVariant", Access::Record },
                { "pathText", "QString", Access::Record },
                { "status", "QString", Access::Record },
                { "description", "QString", Access::Record },
            } },
        { "history and blame", "Orvo::ViewModels::BlameViewModel", &Orvo::ViewModels::BlameViewModel::staticMetaObject,
            "BlameViewModel",
            {
                { "ignoreWhitespace", "bool", Access::ReadWrite },
                { "detectMoves", "bool", Access::ReadWrite },
                // The line list's selection writes the selected row's index.
                { "selectedIndex", "int", Access::ReadWrite },
                { "isOpen", "bool", Access::Changing },
                { "path", "QString", Access::Changing },
                { "version", "QString", Access::Changing },
                { "summary", "QString", Access::Changing },
                { "isBusy", "bool", Access::Changing },
                { "rows", "Orvo::ViewModels::BlameRowList*", Access::Fixed },
                { "message", "QString", Access::Changing },
                { "closeCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showCommitCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "blameBeforeCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "blameCommitFileCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "blameStatusCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
    };
    return owners;
}

// The stash shown in the history's details pane, and the records the file rows hand their menus.
inline const std::vector<Owner>& stashPreviewAndRowOwners()
{
    static const std::vector<Owner> owners {
        { "stash preview", "Orvo::ViewModels::StashViewModel", &Orvo::ViewModels::StashViewModel::staticMetaObject,
            "StashViewModel",
            {
                { "selectedStash", "QVariant", Access::Changing },
                { "isStashPreview", "bool", Access::Changing },
                { "stashPreviewTitle", "QString", Access::Changing },
            } },
        { "file rows", "Orvo::Domain::IgnoreChoice", &Orvo::Domain::IgnoreChoice::staticMetaObject, nullptr,
            {
                { "label", "QString", Access::Record },
            } },
        { "file rows", "Orvo::ViewModels::StatusRow", &Orvo::ViewModels::StatusRow::staticMetaObject, nullptr,
            {
                { "fromIndex", "bool", Access::Record },
            } },
    };
    return owners;
}

} // namespace Orvo::Tests::Bindings
