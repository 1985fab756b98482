/*
 * Holds the expected binding surface of the views as plain data and compares nothing itself. Seven
 * functions each build one table of owners, and each owner ties a type's name and static
 * meta-object to the members that views use. A caller walks a table, looks each member up by its
 * text name through the owner's meta-object, and holds the property's type and flags against the
 * row. The functions share no state and can be called in any order; each table is built on the
 * first call to its function and is the same object afterwards. Names and types are text, so a
 * spelling slip compiles and shows only when the rows are compared.
 */
#pragma once

// The members the views bind, owner by owner, as the views bind them: for each member its name, its type
// as the meta-object system spells it, and how a view may use it. In Qt the binding vocabulary is the meta-object
// system: each member is a property of its owner's registered type.

#include "Domain/Accounts/AccountChoice.h"
#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Presentation/DetailFacts.h"
#include "Domain/Presentation/Diff/DiffDocument.h"
#include "Domain/Presentation/Diff/DiffPresentation.h"
#include "Domain/Presentation/Text/DiscardQuestion.h"
#include "Domain/Presentation/Text/HunkDiscardQuestion.h"
#include "Domain/Presentation/Text/RewriteChoice.h"
#include "Domain/Views/RepositoryHeader.h"
#include "Domain/Views/RepositoryOverview.h"
#include "Domain/Views/Sync/AccountRow.h"
#include "ViewModels/Accounts/AccountsViewModel.h"
#include "ViewModels/Accounts/DeviceLoginPrompt.h"
#include "ViewModels/Blocks/ConfirmationBase.h"
#include "ViewModels/Blocks/Fold.h"
#include "ViewModels/Blocks/Form.h"
#include "ViewModels/CherryPick/CherryPickViewModel.h"
#include "ViewModels/Conflicts/ConflictRows.h"
#include "ViewModels/Conflicts/ConflictViewModel.h"
#include "ViewModels/Conflicts/ResolutionViewModel.h"
#include "ViewModels/Details/RepositoryDetailsViewModel.h"
#include "ViewModels/Diff/DiffViewModel.h"
#include "ViewModels/Diff/WorkingDiffViewModel.h"
#include "ViewModels/Merge/MergeViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Rebase/RebaseStepRow.h"
#include "ViewModels/Rebase/RebaseViewModel.h"
#include "ViewModels/Reset/ResetViewModel.h"
#include "ViewModels/Revert/PickViewModel.h"
#include "ViewModels/Revert/RevertViewModel.h"
#include "ViewModels/Rewrite/RewriteViewModel.h"
#include "ViewModels/Shell/ConflictsPage.h"
#include "ViewModels/Shell/FileStatusPage.h"
#include "ViewModels/Shell/HistoryPage.h"
#include "ViewModels/Shell/MergePage.h"
#include "ViewModels/Shell/PickPage.h"
#include "ViewModels/Shell/RebasePage.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Status/CoAuthorsViewModel.h"
#include "ViewModels/Status/CommitViewModel.h"
#include "ViewModels/Status/DiscardViewModel.h"
#include "ViewModels/Status/FileActionsViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/StatusList.h"
#include "ViewModels/Status/StatusRow.h"
#include "ViewModels/Sync/AutoFetchViewModel.h"
#include "ViewModels/Sync/ForcePushViewModel.h"
#include "ViewModels/Sync/RemoteSettingsViewModel.h"
#include "ViewModels/Sync/SyncBranchRow.h"
#include "ViewModels/Sync/SyncBranchRows.h"
#include "ViewModels/Sync/SyncSelection.h"
#include "ViewModels/Sync/SyncViewModel.h"

#include <QMetaObject>

#include <vector>

namespace Orvo::Tests::Bindings {

// The values match what a QMetaProperty can report: writable, with a notify signal, or constant.
// ReadWrite and Changing both need the signal, because a QML binding is evaluated again only when
// a property it read emits one. Fixed and Command promise the same flags and differ in what they
// hold: each Command row here has the type "Orvo::ViewModels::Command*". Fixed is about the
// property, not the object behind it: the shell's "navigator" is Fixed since the pointer stays,
// while that navigator's own "section" is ReadWrite.
enum class Access {
    // A view may write it: writable, with a change signal.
    ReadWrite,
    // Read only; it changes, and says so with a change signal.
    Changing,
    // Read only, fixed for the owner's life: constant.
    Fixed,
    // A command the owner makes once: read only and constant.
    Command,
    // A member of a plain record (a value type): read only through its record, which carries no change signals.
    Record,
};

// Decides what a missing property means: for WithItsType it is a mismatch, for Later it is
// accepted for the time being. A Later row still carries its full type and access, and these count
// from the moment the property appears. The price is that a misspelled name in a Later row looks
// just like a member that has not landed, so nothing points to the slip. Change a row to
// WithItsType when its member lands, so that losing the member again is noticed.
enum class Presence {
    // On the owner as soon as its type exists; a member whose type does not exist yet cannot be there.
    WithItsType,
    // Lands with the views that bind it: checked once it is there.
    Later,
};

// An aggregate filled by position, so the order of the fields is part of each row in the tables. {
// "count", "int", Access::Changing } gives name, type and access and leaves presence at its
// default. The first two fields are both const char*, so a row with name and type swapped still
// compiles. A field added in the middle would shift the values of the rows; a new one belongs at
// the end, with a default. The strings are literals that live as long as the program, so a Member
// owns nothing and copies cheaply.
struct Member {
    // The property name exactly as a view writes it, since lookups such as
    // QMetaObject::indexOfProperty are case-sensitive and give -1 for a name they do not find. It
    // identifies a member only together with its owner: "isOpen" is listed for ConfirmationBase,
    // Form and Fold, and is ReadWrite on Form but Changing on the other two. A message about a
    // failed row therefore needs the owner's type as well. Compare the text and not the pointers,
    // because == on two const char* compares addresses.
    const char* name;
    // Fully qualified, because it is matched as text: "Navigator*" and
    // "Orvo::ViewModels::Navigator*" would be two different answers. A trailing star marks an
    // object handed over by pointer; a page or header record such as "Orvo::ViewModels::MergePage"
    // is passed by value and has none. "QVariant" and "QVariantList" hide what is inside, so such
    // a row pins only the container; where the content is a listed record, it has an owner entry
    // of its own that pins its members.
    const char* type;
    // Goes with the kind of owner: the rows of an owner with a null qmlName are all Record, and no
    // owner with a QML name has a Record row. That holds even for commands: "openCommand" on
    // ShellViewModel is Access::Command, while "open" on the FileStatusPage record has the same
    // pointer type but is Access::Record. When a type changes from record to object or back, its
    // rows have to change access together with the owner's qmlName.
    Access access;
    // The default makes the strict reading the normal one: a row that leaves this out is expected
    // on its owner straight away. Five rows set Later: "currentSection" on ShellViewModel, and
    // "restore", "saveVersionCommand", "requestRestoreCommand" and "revertFileCommand" on
    // FileActionsViewModel. As the last field it can be left out without touching the positions of
    // the others.
    Presence presence = Presence::WithItsType;
};

// An owner that exists, with the area of the window it serves; the owners of views still to come join the tables
// when they land.
struct Owner {
    // A label for grouping and messages, not a key. Several owners share one area, as the nine of
    // shellOwners share "shell", and one function may use several, as syncOwners uses "sync" and
    // "remotes and auto-fetch". Owners of one area need not stand next to each other either: in
    // conflictOwners the two "merge and pick" owners have the two "rebase" owners between them. A
    // caller that groups by area must gather by text and not rely on neighbours; a new owner
    // should copy an existing spelling exactly.
    const char* area;
    // The C++ type, its meta-object, and the QML type it is registered as (none for a record, a value type the
    // views reach through its holder).
    const char* type;
    // Points at the class's own staticMetaObject, so the members can be checked without creating
    // an instance. It has static storage, so the table does not own it and it does not go stale.
    // Property lookup through it also covers base classes, so a row is satisfied by an inherited
    // property. Naming staticMetaObject needs the complete class, hence an include for each
    // owner's header above. Nothing ties this pointer to the type text beside it: an entry copied
    // with only one of the two changed compiles and checks the wrong class.
    const QMetaObject* meta;
    // Null for records, so test it before printing it or building a string from it; constructing a
    // std::string from a null pointer is undefined behaviour. Where it is set, it equals the last
    // part of the C++ type, such as "Form" for "Orvo::ViewModels::Form". It is a field of its own
    // because the name a type has in QML comes from its registration and could differ from the
    // class name. Of two similar rows one may have it and the other not: SyncBranchRow is a named
    // object, SyncRemoteRow a record.
    const char* qmlName;
    std::vector<Member> members;
};

// Shell, navigator and page bindings.
inline const std::vector<Owner>& shellOwners()
{
    // The page types appear twice on purpose: as Changing members of ShellViewModel, held by
    // value, and as owners whose members are records. A view reading
    // mergePage.conflicts.resolution goes from the shell's property through two records to a view
    // model pointer. Neither record can signal, so a replaced pointer reaches the view only when
    // the shell announces "mergePage" as a whole. If the shell's row became Fixed, bindings
    // through the page would keep the first value. The table is a function-local static in an
    // inline function, so all files that include this header share one copy, built on the first
    // call.
    static const std::vector<Owner> owners {
        { "shell", "Orvo::ViewModels::ShellViewModel", &Orvo::ViewModels::ShellViewModel::staticMetaObject,
            "ShellViewModel",
            {
                { "isSyncDetailsExpanded", "bool", Access::ReadWrite },
                { "fileStatusPage", "Orvo::ViewModels::FileStatusPage", Access::Changing },
                { "mergePage", "Orvo::ViewModels::MergePage", Access::Changing },
                { "rebasePage", "Orvo::ViewModels::RebasePage", Access::Changing },
                { "pickPage", "Orvo::ViewModels::PickPage", Access::Changing },
                { "conflictsPage", "Orvo::ViewModels::ConflictsPage", Access::Changing },
                { "showsMerge", "bool", Access::Changing },
                { "showsRebase", "bool", Access::Changing },
                { "showsPick", "bool", Access::Changing },
                { "showsConflicts", "bool", Access::Changing },
                // The repository list while the navigator shows it, else none.
                { "currentPage", "Orvo::ViewModels::RepositoryCatalogViewModel*", Access::Changing },
                // The section's page record; its views land with the history and operation pages.
                { "currentSection", "QVariant", Access::Changing, Presence::Later },
                { "showsRepositoryActions", "bool", Access::Changing },
                { "showsCancel", "bool", Access::Changing },
                { "showsWorkspace", "bool", Access::Changing },
                { "navigator", "Orvo::ViewModels::Navigator*", Access::Fixed },
                { "catalog", "Orvo::ViewModels::RepositoryCatalogViewModel*", Access::Fixed },
                { "autoFetch", "Orvo::ViewModels::AutoFetchViewModel*", Access::Fixed },
                { "git", "Orvo::ViewModels::GitSetupViewModel*", Access::Fixed },
                { "statusBar", "Orvo::Application::StatusBarState*", Access::Fixed },
                { "session", "Orvo::Application::RepositorySession*", Access::Fixed },
                { "repository", "Orvo::Application::Repository*", Access::Changing },
                { "header", "Orvo::Domain::RepositoryHeader", Access::Changing },
                { "workingDiff", "Orvo::ViewModels::WorkingDiffViewModel*", Access::Changing },
                { "discard", "Orvo::ViewModels::DiscardViewModel*", Access::Changing },
                { "stash", "Orvo::ViewModels::StashViewModel*", Access::Changing },
                { "branches", "Orvo::ViewModels::BranchesViewModel*", Access::Changing },
                { "tags", "Orvo::ViewModels::TagsViewModel*", Access::Changing },
                { "revert", "Orvo::ViewModels::RevertViewModel*", Access::Changing },
                { "cherryPick", "Orvo::ViewModels::CherryPickViewModel*", Access::Changing },
                { "reset", "Orvo::ViewModels::ResetViewModel*", Access::Changing },
                { "rewrite", "Orvo::ViewModels::RewriteViewModel*", Access::Changing },
                { "remoteSettings", "Orvo::ViewModels::RemoteSettingsViewModel*", Access::Changing },
                { "repositoryDetails", "Orvo::ViewModels::RepositoryDetailsViewModel*", Access::Changing },
                { "pick", "Orvo::ViewModels::PickViewModel*", Access::Changing },
                { "goTo", "Orvo::ViewModels::GoToCommitViewModel*", Access::Changing },
                { "resolution", "Orvo::ViewModels::ResolutionViewModel*", Access::Changing },
                { "merge", "Orvo::ViewModels::MergeViewModel*", Access::Changing },
                { "mergeDialog", "Orvo::ViewModels::MergeDialogViewModel*", Access::Changing },
                { "rebase", "Orvo::ViewModels::RebaseViewModel*", Access::Changing },
                { "blame", "Orvo::ViewModels::BlameViewModel*", Access::Changing },
                { "files", "Orvo::ViewModels::FileActionsViewModel*", Access::Changing },
                { "sync", "Orvo::ViewModels::SyncViewModel*", Access::Changing },
                { "publish", "Orvo::ViewModels::PublishViewModel*", Access::Changing },
                { "openCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openTerminalCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "refreshCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "closeRepositoryCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openSuperprojectCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "shell", "Orvo::ViewModels::Navigator", &Orvo::ViewModels::Navigator::staticMetaObject, "Navigator",
            {
                { "section", "Orvo::Domain::WorkspaceSection", Access::ReadWrite },
                { "showFileStatusCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showHistoryCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showSearchCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showMergeCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showRebaseCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showConflictsCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showPickCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "shell", "Orvo::ViewModels::FileStatusPage", &Orvo::ViewModels::FileStatusPage::staticMetaObject, nullptr,
            {
                { "fileStatus", "Orvo::ViewModels::FileStatusViewModel*", Access::Record },
                { "commit", "Orvo::ViewModels::CommitViewModel*", Access::Record },
                { "discard", "Orvo::ViewModels::DiscardViewModel*", Access::Record },
                { "workingDiff", "Orvo::ViewModels::WorkingDiffViewModel*", Access::Record },
                { "layout", "Orvo::Application::LayoutPreferences*", Access::Record },
                { "repository", "Orvo::Application::Repository*", Access::Record },
                { "open", "Orvo::ViewModels::Command*", Access::Record },
                { "resolution", "Orvo::ViewModels::ResolutionViewModel*", Access::Record },
                { "forcePush", "Orvo::ViewModels::ForcePushViewModel*", Access::Record },
                { "history", "Orvo::ViewModels::HistoryViewModel*", Access::Record },
                { "blame", "Orvo::ViewModels::BlameViewModel*", Access::Record },
                { "files", "Orvo::ViewModels::FileActionsViewModel*", Access::Record },
            } },
        { "shell", "Orvo::ViewModels::HistoryPage", &Orvo::ViewModels::HistoryPage::staticMetaObject, nullptr,
            {
                { "history", "Orvo::ViewModels::HistoryViewModel*", Access::Record },
                { "goTo", "Orvo::ViewModels::GoToCommitViewModel*", Access::Record },
                { "stash", "Orvo::ViewModels::StashViewModel*", Access::Record },
                { "branches", "Orvo::ViewModels::BranchesViewModel*", Access::Record },
                { "tags", "Orvo::ViewModels::TagsViewModel*", Access::Record },
                { "revert", "Orvo::ViewModels::RevertViewModel*", Access::Record },
                { "cherryPick", "Orvo::ViewModels::CherryPickViewModel*", Access::Record },
                { "reset", "Orvo::ViewModels::ResetViewModel*", Access::Record },
                { "rewrite", "Orvo::ViewModels::RewriteViewModel*", Access::Record },
                { "blame", "Orvo::ViewModels::BlameViewModel*", Access::Record },
                { "files", "Orvo::ViewModels::FileActionsViewModel*", Access::Record },
                { "layout", "Orvo::Application::LayoutPreferences*", Access::Record },
                { "cancel", "Orvo::ViewModels::Command*", Access::Record },
            } },
        { "shell", "Orvo::ViewModels::ConflictsPage", &Orvo::ViewModels::ConflictsPage::staticMetaObject, nullptr,
            {
                { "resolution", "Orvo::ViewModels::ResolutionViewModel*", Access::Record },
                { "conflict", "Orvo::ViewModels::ConflictViewModel*", Access::Record },
                { "workingDiff", "Orvo::ViewModels::WorkingDiffViewModel*", Access::Record },
                { "layout", "Orvo::Application::LayoutPreferences*", Access::Record },
                { "navigator", "Orvo::ViewModels::Navigator*", Access::Record },
            } },
        { "shell", "Orvo::ViewModels::MergePage", &Orvo::ViewModels::MergePage::staticMetaObject, nullptr,
            {
                { "merge", "Orvo::ViewModels::MergeViewModel*", Access::Record },
                { "conflicts", "Orvo::ViewModels::ConflictsPage", Access::Record },
                { "commit", "Orvo::ViewModels::CommitViewModel*", Access::Record },
                { "repository", "Orvo::Application::Repository*", Access::Record },
                { "navigator", "Orvo::ViewModels::Navigator*", Access::Record },
            } },
        { "shell", "Orvo::ViewModels::RebasePage", &Orvo::ViewModels::RebasePage::staticMetaObject, nullptr,
            {
                { "rebase", "Orvo::ViewModels::RebaseViewModel*", Access::Record },
                { "conflicts", "Orvo::ViewModels::ConflictsPage", Access::Record },
                { "repository", "Orvo::Application::Repository*", Access::Record },
                { "navigator", "Orvo::ViewModels::Navigator*", Access::Record },
            } },
        { "shell", "Orvo::ViewModels::PickPage", &Orvo::ViewModels::PickPage::staticMetaObject, nullptr,
            {
                { "pick", "Orvo::ViewModels::PickViewModel*", Access::Record },
                { "conflicts", "Orvo::ViewModels::ConflictsPage", Access::Record },
                { "navigator", "Orvo::ViewModels::Navigator*", Access::Record },
            } },
        { "shell", "Orvo::Domain::RepositoryHeader", &Orvo::Domain::RepositoryHeader::staticMetaObject, nullptr,
            {
                { "repositoryName", "QString", Access::Record },
                { "branchText", "QString", Access::Record },
                { "superproject", "QString", Access::Record },
                { "gitVersionText", "QString", Access::Record },
            } },
    };
    // Returned by reference to an object that lives until the program ends, so a caller may keep
    // pointers to single owners or members, for instance as test parameters. The vector is const
    // and does not grow, so those addresses stay put. Take the result as const auto&: plain auto
    // would copy every owner with its member vector, and pointers into that copy would end with
    // it.
    return owners;
}

// Dialog block bindings: one confirmation block serves every subject type (its subject is a variant), one form
// every draft.
inline const std::vector<Owner>& blockOwners()
{
    // ConfirmationBase is listed once here and serves the other tables by type: "hunkDiscard",
    // "confirmation", "replace", "reopen", "useSide", "abort" and "question" are all Fixed
    // pointers to it, so its seven members need no repeating there. The three blocks differ in who
    // may open and close them. A view can write "isOpen" on a Form, but on a Fold it has
    // "toggleCommand" and on a confirmation "confirmCommand" and "cancelCommand". On a
    // confirmation "message" can be written while "text" cannot, so the two are not
    // interchangeable in a two-way binding.
    static const std::vector<Owner> owners {
        { "dialog blocks", "Orvo::ViewModels::ConfirmationBase", &Orvo::ViewModels::ConfirmationBase::staticMetaObject,
            "ConfirmationBase",
            {
                { "subject", "QVariant", Access::Changing },
                { "isOpen", "bool", Access::Changing },
                { "text", "QString", Access::Changing },
                { "message", "QString", Access::ReadWrite },
                { "isRunning", "bool", Access::Changing },
                { "confirmCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "dialog blocks", "Orvo::ViewModels::Form", &Orvo::ViewModels::Form::staticMetaObject, "Form",
            {
                { "isOpen", "bool", Access::ReadWrite },
                { "notice", "QString", Access::ReadWrite },
                { "hasNotice", "bool", Access::Changing },
            } },
        { "dialog blocks", "Orvo::ViewModels::Fold", &Orvo::ViewModels::Fold::staticMetaObject, "Fold",
            {
                { "isOpen", "bool", Access::Changing },
                { "toggleCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
    };
    // Nothing gathers the seven tables or registers them anywhere. A caller that means to cover
    // the whole surface has to call each function by name, and an eighth table would go unread
    // until it is added to that caller. An owner added to an existing table needs no such step,
    // because a walk over the vector meets it anyway.
    return owners;
}

// Working-tree bindings: the file lists, the diff pane, the composer with its co-author picker, the discard
// questions and the file actions. The records that no view reaches through the meta-object system
// (the status entry, the identity, a commit file's metadata, an ignore choice) are handed to views as texts and
// variants by their holders and have no rows here.
inline const std::vector<Owner>& workingTreeOwners()
{
    // The diff pane shows why records have entries of their own. From WorkingDiffViewModel a view
    // follows "diff", a Fixed pointer, to "document", a Changing QVariant, then to "presentation",
    // a DiffPresentation by value, and ends at a text such as "changeLabel". The QVariant tells
    // the meta-object system nothing about DiffDocument, so without the DiffDocument and
    // DiffPresentation owners a renamed member there would pass unnoticed. The only signal on the
    // last steps is that of "document". DiscardQuestion and HunkDiscardQuestion list the same two
    // members but are separate types, so each needs its own check.
    static const std::vector<Owner> owners {
        { "working tree", "Orvo::ViewModels::FileStatusViewModel",
            &Orvo::ViewModels::FileStatusViewModel::staticMetaObject, "FileStatusViewModel",
            {
                { "selectedStaged", "QVariant", Access::ReadWrite },
                { "selectedUnstaged", "QVariant", Access::ReadWrite },
                { "selectedStatus", "QVariant", Access::ReadWrite },
                { "stagedFiles", "Orvo::ViewModels::StatusList*", Access::Changing },
                { "unstagedFiles", "Orvo::ViewModels::StatusList*", Access::Changing },
                { "hasSelection", "bool", Access::Changing },
                { "stagedEmpty", "bool", Access::Changing },
                { "unstagedEmpty", "bool", Access::Changing },
                { "stagedSelection", "Orvo::ViewModels::RowSelection*", Access::Fixed },
                { "unstagedSelection", "Orvo::ViewModels::RowSelection*", Access::Fixed },
                { "submoduleNotice", "QString", Access::Changing },
                { "updateSubmodulesCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "working tree", "Orvo::ViewModels::StatusList", &Orvo::ViewModels::StatusList::staticMetaObject, "StatusList",
            {
                { "count", "int", Access::Changing },
            } },
        { "working tree", "Orvo::ViewModels::StatusRow", &Orvo::ViewModels::StatusRow::staticMetaObject, nullptr,
            {
                { "file", "QVariant", Access::Record },
                { "pathText", "QString", Access::Record },
                { "code", "QString", Access::Record },
                { "isFile", "bool", Access::Record },
                { "ignoreFile", "QVariant", Access::Record },
                { "ignoreExtension", "QVariant", Access::Record },
                { "ignoreFolder", "QVariant", Access::Record },
                { "source", "QString", Access::Record },
                { "offersIgnore", "bool", Access::Record },
            } },
        { "working tree", "Orvo::ViewModels::CommitViewModel", &Orvo::ViewModels::CommitViewModel::staticMetaObject,
            "CommitViewModel",
            {
                { "commitMessage", "QString", Access::ReadWrite },
                { "isAmending", "bool", Access::ReadWrite },
                // Set by the view model only; the views read them.
                { "stageActionText", "QString", Access::Changing },
                { "unstageActionText", "QString", Access::Changing },
                { "repository", "Orvo::Application::Repository*", Access::Fixed },
                { "coAuthorPicker", "Orvo::ViewModels::CoAuthorsViewModel*", Access::Fixed },
                { "signingText", "QString", Access::Changing },
                { "amendWarning", "QString", Access::Changing },
                { "canAmend", "bool", Access::Changing },
                { "authorText", "QString", Access::Changing },
                { "committerText", "QString", Access::Changing },
                // The co-authors as their display texts.
                { "coAuthorList", "QStringList", Access::Changing },
                { "messageHint", "QString", Access::Changing },
                { "commitTip", "QString", Access::Changing },
                { "commitActionText", "QString", Access::Changing },
                { "unstageTip", "QString", Access::Changing },
                { "commitCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "stageSelectedCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "unstageSelectedCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "removeCoAuthorCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "working tree", "Orvo::ViewModels::CoAuthorsViewModel",
            &Orvo::ViewModels::CoAuthorsViewModel::staticMetaObject, "CoAuthorsViewModel",
            {
                { "search", "QString", Access::ReadWrite },
                { "isOpen", "bool", Access::ReadWrite },
                // The choices as their display texts.
                { "choiceTexts", "QStringList", Access::Changing },
                { "people", "Orvo::Application::LoaderBase*", Access::Fixed },
                { "openCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "chooseCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "working tree", "Orvo::ViewModels::DiffViewModel", &Orvo::ViewModels::DiffViewModel::staticMetaObject,
            "DiffViewModel",
            {
                // Set by its owner only, from the reader's document.
                { "document", "QVariant", Access::Changing },
                { "isBusy", "bool", Access::Changing },
                { "loadPreviewCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "working tree", "Orvo::ViewModels::WorkingDiffViewModel",
            &Orvo::ViewModels::WorkingDiffViewModel::staticMetaObject, "WorkingDiffViewModel",
            {
                { "diff", "Orvo::ViewModels::DiffViewModel*", Access::Fixed },
                { "offer", "QVariant", Access::Changing },
                { "hunkDiscard", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "takeHunkCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "discardHunkCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "working tree", "Orvo::ViewModels::DiscardViewModel", &Orvo::ViewModels::DiscardViewModel::staticMetaObject,
            "DiscardViewModel",
            {
                { "confirmation", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "discardSelectedCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "stashInsteadOfDiscardCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "working tree", "Orvo::ViewModels::FileActionsViewModel",
            &Orvo::ViewModels::FileActionsViewModel::staticMetaObject, "FileActionsViewModel",
            {
                { "restore", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed, Presence::Later },
                { "openCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "revealCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "copyPathCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openSubmoduleCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "ignoreCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "saveVersionCommand", "Orvo::ViewModels::Command*", Access::Command, Presence::Later },
                { "requestRestoreCommand", "Orvo::ViewModels::Command*", Access::Command, Presence::Later },
                { "revertFileCommand", "Orvo::ViewModels::Command*", Access::Command, Presence::Later },
            } },
        { "working tree", "Orvo::Domain::DiffDocument", &Orvo::Domain::DiffDocument::staticMetaObject, nullptr,
            {
                { "message", "QString", Access::Record },
                { "canPreview", "bool", Access::Record },
                { "presentation", "Orvo::Domain::DiffPresentation", Access::Record },
            } },
        { "working tree", "Orvo::Domain::DiffPresentation", &Orvo::Domain::DiffPresentation::staticMetaObject, nullptr,
            {
                { "isNewFile", "bool", Access::Record },
                { "isDeletedFile", "bool", Access::Record },
                { "changeLabel", "QString", Access::Record },
                { "addedText", "QString", Access::Record },
                { "removedText", "QString", Access::Record },
                { "syntaxNotice", "QString", Access::Record },
            } },
        { "working tree", "Orvo::Domain::DiscardQuestion", &Orvo::Domain::DiscardQuestion::staticMetaObject, nullptr,
            {
                { "title", "QString", Access::Record },
                { "description", "QString", Access::Record },
            } },
        { "working tree", "Orvo::Domain::HunkDiscardQuestion", &Orvo::Domain::HunkDiscardQuestion::staticMetaObject,
            nullptr,
            {
                { "title", "QString", Access::Record },
                { "description", "QString", Access::Record },
            } },
    };
    // A type is listed as owner once over all the tables, however many members point to it.
    // DiscardViewModel is an owner here, while ShellViewModel and FileStatusPage only name it as
    // the type of their "discard" member. Before adding an owner, look for it in the other tables:
    // a second entry could drift from the first, and the two would then demand different things of
    // one class.
    return owners;
}

// Sync, remote and force-push bindings; the remotes dialog and automatic-fetch bindings.
inline const std::vector<Owner>& syncOwners()
{
    // Two choices are made by index into a list of texts: "accountIndex" into "accountItems", and
    // "selectedIndex" into "optionLabels". Indexes start at 0, so 1 means the second text.
    // "optionLabels" is Fixed, so an index there keeps its meaning; "accountItems" is Changing, so
    // the same number can mean another account after the list changes. The two kinds of picker row
    // differ as well: SyncBranchRow is an object whose "isChosen" signals by itself, while
    // SyncRemoteRow is a record, so a different "isChosen" can reach a view only through a new row
    // value.
    static const std::vector<Owner> owners {
        { "sync", "Orvo::ViewModels::SyncViewModel", &Orvo::ViewModels::SyncViewModel::staticMetaObject,
            "SyncViewModel",
            {
                { "isRemotePickerOpen", "bool", Access::ReadWrite },
                { "isUpstreamPickerOpen", "bool", Access::ReadWrite },
                // The account pointed at in the account box, by its index among the choices.
                { "accountIndex", "int", Access::ReadWrite },
                { "selection", "Orvo::ViewModels::SyncSelection*", Access::Changing },
                { "upstreamRows", "Orvo::ViewModels::SyncBranchRows*", Access::Fixed },
                { "isSyncBusy", "bool", Access::Changing },
                { "canChooseSyncTarget", "bool", Access::Changing },
                { "hasMissingRepository", "bool", Access::Changing },
                { "missingRepositoryText", "QString", Access::Changing },
                { "missingRepositoryNote", "QString", Access::Changing },
                // The overview's state, counts and target, one member each.
                { "hasState", "bool", Access::Changing },
                { "countsText", "QString", Access::Changing },
                { "fetchedText", "QString", Access::Changing },
                { "hasFetchedText", "bool", Access::Changing },
                { "pushWarning", "QString", Access::Changing },
                { "hasWarning", "bool", Access::Changing },
                { "message", "QString", Access::Changing },
                { "pullLabel", "QString", Access::Changing },
                { "pullTip", "QString", Access::Changing },
                { "pushLabel", "QString", Access::Changing },
                { "suggestsPull", "bool", Access::Changing },
                { "hasPushCount", "bool", Access::Changing },
                { "pushDestination", "QString", Access::Changing },
                // The publish context's members the panel shows.
                { "showSyncSelectors", "bool", Access::Changing },
                { "hasMultipleRemotes", "bool", Access::Changing },
                { "showNoRemoteCard", "bool", Access::Changing },
                { "showBranchCard", "bool", Access::Changing },
                { "branchCardText", "QString", Access::Changing },
                { "publishTip", "QString", Access::Changing },
                // The account selection's members: its choices as their display texts.
                { "hasAccountChoices", "bool", Access::Changing },
                { "accountItems", "QStringList", Access::Changing },
                { "isAccountUnsaved", "bool", Access::Changing },
                { "accountMessage", "QString", Access::Changing },
                { "openUpstreamPickerCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "chooseFirstBranchCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "chooseRemoteCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "chooseBranchCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "fetchCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "pullCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "pushCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "saveSyncAccountCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "createMissingRepositoryCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "sync", "Orvo::ViewModels::SyncSelection", &Orvo::ViewModels::SyncSelection::staticMetaObject,
            "SyncSelection",
            {
                { "search", "QString", Access::ReadWrite },
                { "remoteRows", "Orvo::ViewModels::ValueRows*", Access::Fixed },
                // The rows as SyncBranchRow objects.
                { "visible", "QVariantList", Access::Changing },
                { "remoteLabel", "QString", Access::Changing },
                { "branchLabel", "QString", Access::Changing },
            } },
        { "sync", "Orvo::ViewModels::SyncBranchRows", &Orvo::ViewModels::SyncBranchRows::staticMetaObject,
            "SyncBranchRows",
            {
                { "count", "int", Access::Changing },
            } },
        { "sync", "Orvo::ViewModels::SyncRemoteRow", &Orvo::ViewModels::SyncRemoteRow::staticMetaObject, nullptr,
            {
                { "name", "QString", Access::Record },
                { "isChosen", "bool", Access::Record },
            } },
        { "sync", "Orvo::ViewModels::SyncBranchRow", &Orvo::ViewModels::SyncBranchRow::staticMetaObject,
            "SyncBranchRow",
            {
                { "isChosen", "bool", Access::Changing },
                { "label", "QString", Access::Fixed },
            } },
        { "sync", "Orvo::ViewModels::ForcePushViewModel", &Orvo::ViewModels::ForcePushViewModel::staticMetaObject,
            "ForcePushViewModel",
            {
                { "shows", "bool", Access::Changing },
                { "title", "QString", Access::Changing },
                { "text", "QString", Access::Changing },
                { "confirmTitle", "QString", Access::Changing },
                { "confirmText", "QString", Access::Changing },
                { "replace", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "showHistoryCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "requestForcePushCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "remotes and auto-fetch", "Orvo::ViewModels::RemoteSettingsViewModel",
            &Orvo::ViewModels::RemoteSettingsViewModel::staticMetaObject, "RemoteSettingsViewModel",
            {
                { "newName", "QString", Access::ReadWrite },
                { "newUrl", "QString", Access::ReadWrite },
                { "editName", "QString", Access::ReadWrite },
                { "editUrl", "QString", Access::ReadWrite },
                { "fetchAfterAdding", "bool", Access::ReadWrite },
                { "isOpen", "bool", Access::Changing },
                { "message", "QString", Access::Changing },
                // Each remote as a map of its name, fetch and push addresses (redacted).
                { "remotes", "Orvo::ViewModels::ValueRows*", Access::Fixed },
                { "isAdding", "bool", Access::Changing },
                { "isEditing", "bool", Access::Changing },
                { "isRemoving", "bool", Access::Changing },
                { "addError", "QString", Access::Changing },
                { "editError", "QString", Access::Changing },
                { "removal", "QString", Access::Changing },
                { "openCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "closeCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "addCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "beginEditCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "saveCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "beginRemoveCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "confirmRemoveCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "remotes and auto-fetch", "Orvo::ViewModels::AutoFetchViewModel",
            &Orvo::ViewModels::AutoFetchViewModel::staticMetaObject, "AutoFetchViewModel",
            {
                // The options as their labels, and the chosen one by its index.
                { "optionLabels", "QStringList", Access::Fixed },
                { "selectedIndex", "int", Access::ReadWrite },
                { "fetchTip", "QString", Access::Changing },
            } },
    };
    // The const of the vector reaches its owners and their members, so no caller can alter an
    // expectation through this reference. That matters because tests in one process share the
    // table: a change made by one would otherwise be seen by the next. A caller that needs a
    // filtered or merged list has to build its own copy.
    return owners;
}

// The operations in progress and their conflicts: the resolution list with its rows, the blocks of the shown file,
// the merge, rebase and pick view models with the rebase's step rows.
inline const std::vector<Owner>& conflictOwners()
{
    // The lists "conflicts", "resolved", "parts" and "steps" are all typed ValueRows*, which does
    // not say what a row is. The row types ConflictRow, ResolvedRow, ConflictPartRow and
    // RebaseStepRow therefore have owners of their own, and those entries are what pin the names a
    // delegate reads. Fixed on such a list means the pointer stays, not that the rows do.
    // "progress" is spelled "double" because an alias such as qreal is not a type of its own to
    // the meta-object system. MergeViewModel and RebaseViewModel look alike but are not the same:
    // only the first has "isBlocked", only the second "steps" and "messageCaption".
    static const std::vector<Owner> owners {
        { "conflict resolution", "Orvo::ViewModels::ResolutionViewModel",
            &Orvo::ViewModels::ResolutionViewModel::staticMetaObject, "ResolutionViewModel",
            {
                // Rows of ConflictRow and of ResolvedRow records.
                { "conflicts", "Orvo::ViewModels::ValueRows*", Access::Fixed },
                { "resolved", "Orvo::ViewModels::ValueRows*", Access::Fixed },
                { "selectedConflict", "QVariant", Access::ReadWrite },
                { "selectedResolved", "QVariant", Access::ReadWrite },
                { "markedRow", "QVariant", Access::Changing },
                { "hasConflicts", "bool", Access::Changing },
                { "hasMarkers", "bool", Access::Changing },
                { "markersText", "QString", Access::Changing },
                { "markersLead", "QString", Access::Changing },
                { "yoursTitle", "QString", Access::Changing },
                { "otherTitle", "QString", Access::Changing },
                { "yoursUseAction", "QString", Access::Changing },
                { "otherUseAction", "QString", Access::Changing },
                { "yoursUseTip", "QString", Access::Changing },
                { "otherUseTip", "QString", Access::Changing },
                { "yoursTakeAction", "QString", Access::Changing },
                { "otherTakeAction", "QString", Access::Changing },
                { "viewLine", "QString", Access::Changing },
                { "hasView", "bool", Access::Changing },
                { "showsBanner", "bool", Access::Changing },
                { "lead", "QString", Access::Changing },
                { "banner", "QString", Access::Changing },
                { "icon", "QString", Access::Changing },
                { "openText", "QString", Access::Changing },
                { "resolveText", "QString", Access::Changing },
                { "hasSelectedConflict", "bool", Access::Changing },
                { "hasSelectedResolved", "bool", Access::Changing },
                { "hasSelection", "bool", Access::Changing },
                { "detailTitle", "QString", Access::Changing },
                { "detailLine", "QString", Access::Changing },
                { "showsMarkResolvedReason", "bool", Access::Changing },
                { "showsDiff", "bool", Access::Changing },
                { "reopen", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "useSide", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "useSideAction", "QString", Access::Changing },
                { "showsKeptCopies", "bool", Access::Changing },
                { "revealKeptCopiesCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "stageResolutionCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "useYoursCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "useOtherCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openConflictEditorCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "runMergeToolCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "requestReopenCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showResolvedCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "conflict resolution", "Orvo::ViewModels::ConflictRow", &Orvo::ViewModels::ConflictRow::staticMetaObject,
            nullptr,
            {
                { "pathText", "QString", Access::Record },
                { "blocksText", "QString", Access::Record },
            } },
        { "conflict resolution", "Orvo::ViewModels::ResolvedRow", &Orvo::ViewModels::ResolvedRow::staticMetaObject,
            nullptr,
            {
                { "pathText", "QString", Access::Record },
                { "tag", "QString", Access::Record },
                { "title", "QString", Access::Record },
                { "hasMarkers", "bool", Access::Record },
                { "canReopen", "bool", Access::Record },
                { "isYours", "bool", Access::Record },
                { "isOther", "bool", Access::Record },
                { "isEdited", "bool", Access::Record },
            } },
        { "conflict resolution", "Orvo::ViewModels::ConflictViewModel",
            &Orvo::ViewModels::ConflictViewModel::staticMetaObject, "ConflictViewModel",
            {
                { "document", "Orvo::Application::LoaderBase*", Access::Fixed },
                { "parts", "Orvo::ViewModels::ValueRows*", Access::Fixed },
                { "viewMessage", "QString", Access::Changing },
                { "takeYoursCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "takeOtherCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "takeBothCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "conflict resolution", "Orvo::ViewModels::ConflictPartRow",
            &Orvo::ViewModels::ConflictPartRow::staticMetaObject, nullptr,
            {
                { "isBlock", "bool", Access::Record },
                { "gapBefore", "bool", Access::Record },
                { "title", "QString", Access::Record },
                { "lines", "QVariantList", Access::Record },
                { "yours", "QVariantList", Access::Record },
                { "other", "QVariantList", Access::Record },
            } },
        { "merge and pick", "Orvo::ViewModels::MergeViewModel", &Orvo::ViewModels::MergeViewModel::staticMetaObject,
            "MergeViewModel",
            {
                { "message", "QString", Access::ReadWrite },
                { "direction", "QString", Access::Changing },
                { "remaining", "QString", Access::Changing },
                { "progress", "double", Access::Changing },
                { "progressText", "QString", Access::Changing },
                { "finishHint", "QString", Access::Changing },
                { "hasMarkers", "bool", Access::Changing },
                { "isBlocked", "bool", Access::Changing },
                { "sidebarCount", "QString", Access::Changing },
                { "sidebarTip", "QString", Access::Changing },
                { "abort", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "finishMergeCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "requestAbortMergeCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "rebase", "Orvo::ViewModels::RebaseViewModel", &Orvo::ViewModels::RebaseViewModel::staticMetaObject,
            "RebaseViewModel",
            {
                { "message", "QString", Access::ReadWrite },
                { "direction", "QString", Access::Changing },
                { "remaining", "QString", Access::Changing },
                { "progress", "double", Access::Changing },
                { "progressText", "QString", Access::Changing },
                { "continueHint", "QString", Access::Changing },
                { "messageCaption", "QString", Access::Changing },
                { "hasMarkers", "bool", Access::Changing },
                { "sidebarCount", "QString", Access::Changing },
                { "sidebarTip", "QString", Access::Changing },
                { "steps", "Orvo::ViewModels::ValueRows*", Access::Fixed },
                { "abort", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "continueRebaseCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "skipCommitCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "requestAbortRebaseCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "rebase", "Orvo::ViewModels::RebaseStepRow", &Orvo::ViewModels::RebaseStepRow::staticMetaObject, nullptr,
            {
                { "number", "int", Access::Record },
                { "shortId", "QString", Access::Record },
                { "subject", "QString", Access::Record },
                { "note", "QString", Access::Record },
                { "isApplied", "bool", Access::Record },
                { "isCurrent", "bool", Access::Record },
                { "isWaiting", "bool", Access::Record },
            } },
        { "merge and pick", "Orvo::ViewModels::PickViewModel", &Orvo::ViewModels::PickViewModel::staticMetaObject,
            "PickViewModel",
            {
                { "title", "QString", Access::Changing },
                { "finishAction", "QString", Access::Changing },
                { "finishHint", "QString", Access::Changing },
                { "abortAction", "QString", Access::Changing },
                { "abortTitle", "QString", Access::Changing },
                { "keepAction", "QString", Access::Changing },
                { "confirmAbortAction", "QString", Access::Changing },
                { "abort", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "finishPickCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "requestAbortPickCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
    };
    // No owner in any of the tables has an empty member list; the shortest, such as StatusList
    // with "count", have one row. A loop over the members therefore checks at least one thing per
    // owner. Keep it so when adding an owner: with an empty list it would pass a member check
    // without anything having been looked at.
    return owners;
}

// The history's cherry-pick, revert, reset and edit-commits dialogs: the reset's three modes, written both ways, and
// the edit-commits dialog with its rows and the choices of their action boxes.
inline const std::vector<Owner>& historyActionOwners()
{
    // The reset's mode is three writable flags instead of one value, so each can be bound in both
    // directions to a button of its own; each flag needs its signal for the other buttons to
    // follow a change. In the edit-commits dialog the row's "action" and the choice's "action" are
    // both "int", which lets an action box match them by value. Changing only one of them to an
    // enum would break that match, so the two rows belong together. A view can write the row's
    // "action" but only read "isDropped" and "isFolded". "selectedRow" is a RewriteRow pointer, so
    // it refers to a row object and not to a position.
    static const std::vector<Owner> owners {
        { "cherry-pick dialog", "Orvo::ViewModels::CherryPickViewModel",
            &Orvo::ViewModels::CherryPickViewModel::staticMetaObject, "CherryPickViewModel",
            {
                { "title", "QString", Access::Changing },
                { "refusal", "QString", Access::Changing },
                { "hasRefusal", "bool", Access::Changing },
                { "question", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "requestCherryPickCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "revert dialog", "Orvo::ViewModels::RevertViewModel", &Orvo::ViewModels::RevertViewModel::staticMetaObject,
            "RevertViewModel",
            {
                { "title", "QString", Access::Changing },
                { "refusal", "QString", Access::Changing },
                { "hasRefusal", "bool", Access::Changing },
                { "question", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "requestRevertCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "reset dialog", "Orvo::ViewModels::ResetViewModel", &Orvo::ViewModels::ResetViewModel::staticMetaObject,
            "ResetViewModel",
            {
                { "isSoft", "bool", Access::ReadWrite },
                { "isMixed", "bool", Access::ReadWrite },
                { "isHard", "bool", Access::ReadWrite },
                { "question", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "title", "QString", Access::Changing },
                { "refusal", "QString", Access::Changing },
                { "hasRefusal", "bool", Access::Changing },
                { "loss", "QString", Access::Changing },
                { "pushedWarning", "QString", Access::Changing },
                { "requestResetCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "edit-commits dialog", "Orvo::ViewModels::RewriteViewModel",
            &Orvo::ViewModels::RewriteViewModel::staticMetaObject, "RewriteViewModel",
            {
                { "selectedRow", "Orvo::ViewModels::RewriteRow*", Access::ReadWrite },
                { "message", "QString", Access::ReadWrite },
                { "question", "Orvo::ViewModels::ConfirmationBase*", Access::Fixed },
                { "title", "QString", Access::Changing },
                { "rows", "Orvo::ViewModels::RewriteRows*", Access::Fixed },
                { "actions", "QVariantList", Access::Fixed },
                { "canEditMessage", "bool", Access::Changing },
                { "warning", "QString", Access::Changing },
                { "refusal", "QString", Access::Changing },
                { "moveUpCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "moveDownCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "requestRewriteCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "edit-commits dialog", "Orvo::ViewModels::RewriteRow", &Orvo::ViewModels::RewriteRow::staticMetaObject,
            "RewriteRow",
            {
                { "action", "int", Access::ReadWrite },
                { "subject", "QString", Access::Fixed },
                { "shortId", "QString", Access::Fixed },
                { "isDropped", "bool", Access::Changing },
                { "isFolded", "bool", Access::Changing },
            } },
        { "edit-commits dialog", "Orvo::Domain::RewriteChoice", &Orvo::Domain::RewriteChoice::staticMetaObject, nullptr,
            {
                { "action", "int", Access::Record },
                { "name", "QString", Access::Record },
                { "hint", "QString", Access::Record },
            } },
    };
    // Building the table allocates memory, and this happens on the first call. Should that throw,
    // the static counts as not yet constructed and the next call tries again, so a half-filled
    // table is never returned. Calls that arrive together during the first construction wait for
    // it to finish.
    return owners;
}

// The accounts page of the settings window and the repository details dialog, with the records they hand the views.
inline const std::vector<Owner>& accountOwners()
{
    // The repository details are nested three deep behind untyped containers: "overview" is a
    // QVariant with a RepositoryOverview, its "factColumns" holds DetailColumn values, and their
    // "facts" hold DetailFact values with "label" and "value". The containers do not reveal the
    // next type, so each level is an owner here. The only signal on that path is the one of
    // "overview", so a changed fact needs a new overview. Because "overview" can be empty, a view
    // has to test it before reading through it. The rows list what views bind and not all that a
    // type offers, so a property without a row is no mismatch.
    static const std::vector<Owner> owners {
        { "accounts", "Orvo::ViewModels::AccountsViewModel", &Orvo::ViewModels::AccountsViewModel::staticMetaObject,
            "AccountsViewModel",
            {
                { "memoryOnly", "bool", Access::ReadWrite },
                { "gitLabAddress", "QString", Access::ReadWrite },
                // Its setter is the owner's; the entry's open state follows it one way.
                { "showGitLabEntry", "bool", Access::ReadWrite },
                { "login", "Orvo::ViewModels::DeviceLoginPrompt*", Access::Fixed },
                { "vaultText", "QString", Access::Changing },
                { "status", "QString", Access::Changing },
                // AccountRow values.
                { "gitHubAccounts", "Orvo::ViewModels::ValueRows*", Access::Fixed },
                { "gitLabAccounts", "Orvo::ViewModels::ValueRows*", Access::Fixed },
                { "isBusy", "bool", Access::Changing },
                { "isIdle", "bool", Access::Changing },
                { "openDevicePageCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "addGitLabCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "keepAccountCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "requestRemovalCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "replaceTokenCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "retryStorageCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "addGitHubCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "confirmRemovalCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "verifyAccountCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "accounts", "Orvo::ViewModels::DeviceLoginPrompt", &Orvo::ViewModels::DeviceLoginPrompt::staticMetaObject,
            "DeviceLoginPrompt",
            {
                { "userCode", "QString", Access::Changing },
                { "hasCode", "bool", Access::Changing },
            } },
        { "accounts", "Orvo::Domain::AccountRow", &Orvo::Domain::AccountRow::staticMetaObject, nullptr,
            {
                { "account", "Orvo::Domain::AccountInfo", Access::Record },
                { "confirmsRemoval", "bool", Access::Record },
                { "display", "QString", Access::Record },
                { "storageText", "QString", Access::Record },
                { "identityText", "QString", Access::Record },
            } },
        { "accounts", "Orvo::Domain::AccountInfo", &Orvo::Domain::AccountInfo::staticMetaObject, nullptr,
            {
                { "userName", "QString", Access::Record },
            } },
        { "accounts", "Orvo::Domain::AccountChoice", &Orvo::Domain::AccountChoice::staticMetaObject, nullptr,
            {
                { "display", "QString", Access::Record },
            } },
        { "repository details", "Orvo::ViewModels::RepositoryDetailsViewModel",
            &Orvo::ViewModels::RepositoryDetailsViewModel::staticMetaObject, "RepositoryDetailsViewModel",
            {
                { "isOpen", "bool", Access::Changing },
                { "details", "Orvo::Application::LoaderBase*", Access::Fixed },
                // A RepositoryOverview, or nothing while there is nothing to show.
                { "overview", "QVariant", Access::Changing },
                { "closeCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "revealCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "copyPathCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showPersonCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "openCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "repository details", "Orvo::Domain::RepositoryOverview", &Orvo::Domain::RepositoryOverview::staticMetaObject,
            nullptr,
            {
                { "name", "QString", Access::Record },
                { "path", "QString", Access::Record },
                { "branch", "QString", Access::Record },
                { "commits", "QString", Access::Record },
                { "dates", "QString", Access::Record },
                // ContributorRow values.
                { "people", "QVariantList", Access::Record },
                // DetailColumn values.
                { "factColumns", "QVariantList", Access::Record },
            } },
        { "repository details", "Orvo::Domain::ContributorRow", &Orvo::Domain::ContributorRow::staticMetaObject,
            nullptr,
            {
                { "identity", "Orvo::Domain::GitIdentity", Access::Record },
                { "commits", "QString", Access::Record },
            } },
        { "repository details", "Orvo::Domain::DetailColumn", &Orvo::Domain::DetailColumn::staticMetaObject, nullptr,
            {
                // DetailFact values.
                { "facts", "QVariantList", Access::Record },
            } },
        { "repository details", "Orvo::Domain::DetailFact", &Orvo::Domain::DetailFact::staticMetaObject, nullptr,
            {
                { "label", "QString", Access::Record },
                { "value", "QString", Access::Record },
            } },
    };
    // A type named in a member row need not be an owner in any table. HistoryViewModel,
    // BlameViewModel and StashViewModel, for example, occur in shellOwners only as the types of
    // members. A caller that follows member types from owner to owner must accept that a lookup
    // can end without a match. For such a type the tables pin only the pointer's spelling on its
    // holder, not what the view reads through it.
    return owners;
}

} // namespace Orvo::Tests::Bindings
