/*
 * Describes the view model classes behind the merge and rebase dialog as one constant table of Qt
 * meta-objects and expected members. The dialog's own class leads to a merge side and a rebase
 * side, and each side carries a Fixed draft, which holds the writable choices, and a Changing
 * summary, which is a value and not a pointer. That split shows in the Access column: ReadWrite
 * appears just in the two drafts, and Record just in the summary entry. The table is built once on
 * first use and has no other state.
 */
#pragma once

// The members the merge and rebase dialog binds: the frame, its two sides, their forms and summaries.

#include "Desktop/Bindings/BindingTables.h"
#include "ViewModels/Merge/MergeDialogViewModel.h"

#include <vector>

namespace Orvo::Tests::Bindings {

// Returns the same table on each call, so the cost of building six entries with their member lists
// is paid once. The order of entries is the order a caller sees when it walks the vector: the
// dialog, the merge side with its draft and summary, then the rebase side with its draft. All six
// carry the group label "merge dialog", so the class name is what tells them apart. cancelCommand
// shows why that matters: it is listed for the dialog and again for both sides, as three separate
// properties on three classes.
inline const std::vector<Owner>& mergeDialogOwners()
{
    // An entry takes its values by position: label, qualified class name, meta-object address,
    // short name, members. MergeSummaryView passes nullptr as the short name and marks its members
    // Record, where the other five give a name and use the remaining Access values. The type text
    // of summary has no asterisk, so the property hands out a whole value, and it is the property
    // on the side that is marked Changing. The type does not settle the access: openStash is a
    // Command* like mergeCommand, yet it is Fixed here while mergeCommand is Command. Choose the
    // Access value for each member on its own.
    static const std::vector<Owner> owners {
        { "merge dialog", "Orvo::ViewModels::MergeDialogViewModel",
            &Orvo::ViewModels::MergeDialogViewModel::staticMetaObject, "MergeDialogViewModel",
            {
                { "isOpen", "bool", Access::Changing },
                { "title", "QString", Access::Changing },
                { "subtitle", "QString", Access::Changing },
                { "icon", "QString", Access::Changing },
                { "isRebase", "bool", Access::Changing },
                { "merge", "Orvo::ViewModels::MergeBranchesViewModel*", Access::Fixed },
                { "rebase", "Orvo::ViewModels::RebaseBranchViewModel*", Access::Fixed },
                { "openCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showMergeCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "showRebaseCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "merge dialog", "Orvo::ViewModels::MergeBranchesViewModel",
            &Orvo::ViewModels::MergeBranchesViewModel::staticMetaObject, "MergeBranchesViewModel",
            {
                { "summary", "Orvo::ViewModels::MergeSummaryView", Access::Changing },
                { "draft", "Orvo::ViewModels::MergeDraft*", Access::Fixed },
                { "isMerging", "bool", Access::Changing },
                { "preview", "Orvo::Application::LoaderBase*", Access::Fixed },
                { "openStash", "Orvo::ViewModels::Command*", Access::Fixed },
                { "mergeCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "swapCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "reviewChangesCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "merge dialog", "Orvo::ViewModels::MergeDraft", &Orvo::ViewModels::MergeDraft::staticMetaObject, "MergeDraft",
            {
                { "fromOptions", "QVariantList", Access::Changing },
                { "intoOptions", "QVariantList", Access::Changing },
                { "fromIndex", "int", Access::ReadWrite },
                { "intoIndex", "int", Access::ReadWrite },
                { "fromName", "QString", Access::Changing },
                { "intoName", "QString", Access::Changing },
                { "stayOnTarget", "bool", Access::ReadWrite },
                { "noFastForward", "bool", Access::ReadWrite },
                { "pushAfter", "bool", Access::ReadWrite },
                { "message", "QString", Access::ReadWrite },
                { "notice", "QString", Access::ReadWrite },
                { "hasNotice", "bool", Access::Changing },
            } },
        { "merge dialog", "Orvo::ViewModels::MergeSummaryView", &Orvo::ViewModels::MergeSummaryView::staticMetaObject,
            nullptr,
            {
                { "switchesBranch", "bool", Access::Record },
                { "isComplete", "bool", Access::Record },
                { "isBlocked", "bool", Access::Record },
                { "blockedText", "QString", Access::Record },
                { "blockedShort", "QString", Access::Record },
                { "fromHint", "QString", Access::Record },
                { "intoHint", "QString", Access::Record },
                { "isFastForward", "bool", Access::Record },
                { "createsMergeCommit", "bool", Access::Record },
                { "showsResult", "bool", Access::Record },
                { "resultTitle", "QString", Access::Record },
                { "resultText", "QString", Access::Record },
                { "showsNoFastForward", "bool", Access::Record },
                { "hasConflicts", "bool", Access::Record },
                { "showsCheck", "bool", Access::Record },
                { "checkText", "QString", Access::Record },
                { "isCheckKnown", "bool", Access::Record },
                { "conflictTitle", "QString", Access::Record },
                { "conflictFiles", "QStringList", Access::Record },
                { "conflictMore", "QString", Access::Record },
                { "conflictText", "QString", Access::Record },
                { "commits", "QVariantList", Access::Record },
                { "commitsCaption", "QString", Access::Record },
                { "moreCommits", "QString", Access::Record },
                { "switchText", "QString", Access::Record },
                { "stayLabel", "QString", Access::Record },
                { "canPush", "bool", Access::Record },
                { "pushLabel", "QString", Access::Record },
                { "action", "QString", Access::Record },
                { "canStart", "bool", Access::Record },
            } },
        { "merge dialog", "Orvo::ViewModels::RebaseBranchViewModel",
            &Orvo::ViewModels::RebaseBranchViewModel::staticMetaObject, "RebaseBranchViewModel",
            {
                { "summary", "Orvo::ViewModels::RebaseSummaryView", Access::Changing },
                { "draft", "Orvo::ViewModels::RebaseDraft*", Access::Fixed },
                { "isRebasing", "bool", Access::Changing },
                { "preview", "Orvo::Application::LoaderBase*", Access::Fixed },
                { "openStash", "Orvo::ViewModels::Command*", Access::Fixed },
                { "rebaseCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "rebaseOtherWayCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "reviewChangesCommand", "Orvo::ViewModels::Command*", Access::Command },
                { "cancelCommand", "Orvo::ViewModels::Command*", Access::Command },
            } },
        { "merge dialog", "Orvo::ViewModels::RebaseDraft", &Orvo::ViewModels::RebaseDraft::staticMetaObject,
            "RebaseDraft",
            {
                { "ontoOptions", "QVariantList", Access::Changing },
                { "ontoIndex", "int", Access::ReadWrite },
                { "ontoName", "QString", Access::Changing },
                { "branchName", "QString", Access::Changing },
                { "notice", "QString", Access::ReadWrite },
                { "hasNotice", "bool", Access::Changing },
            } },
    };
    // The meta-object addresses in the table point to static members of the view model classes, so
    // an entry owns nothing and no dialog has to exist. Such an address needs the class to carry
    // Qt's meta-object macro itself: a QObject subclass without it would still compile here,
    // because the name would resolve to the base class's inherited staticMetaObject, and the entry
    // would then describe the base. Keep this in mind when adding an entry. In the two drafts,
    // option lists are QVariantList and the choice beside them is an int, such as ontoOptions with
    // ontoIndex.
    return owners;
}

} // namespace Orvo::Tests::Bindings
