/*
 * Builds the text form of a file status page, with one labelled entry per pointer. Pages that
 * point at different objects of the same types give the same text, although operator== tells them
 * apart.
 */
#include "ViewModels/Shell/FileStatusPage.h"

#include "ViewModels/Shell/PageText.h"

namespace Orvo::ViewModels {

// With only fileStatus set, the first entry reads "FileStatusViewModel" and the other eleven read
// "null".
QString FileStatusPage::toString() const
{
    return Domain::RecordText(QStringLiteral("FileStatusPage"))
        .add("FileStatus", Detail::pageMember(fileStatus, "FileStatusViewModel"))
        .add("Commit", Detail::pageMember(commit, "CommitViewModel"))
        .add("Discard", Detail::pageMember(discard, "DiscardViewModel"))
        .add("WorkingDiff", Detail::pageMember(workingDiff, "WorkingDiffViewModel"))
        .add("Layout", Detail::pageMember(layout, "LayoutPreferences"))
        .add("Repository", Detail::pageMember(repository, "Repository"))
        .add("Open", Detail::pageMember(open, "Command"))
        .add("Resolution", Detail::pageMember(resolution, "ResolutionViewModel"))
        .add("ForcePush", Detail::pageMember(forcePush, "ForcePushViewModel"))
        .add("History", Detail::pageMember(history, "HistoryViewModel"))
        .add("Blame", Detail::pageMember(blame, "BlameViewModel"))
        .add("Files", Detail::pageMember(files, "FileActionsViewModel"))
        .text();
}

} // namespace Orvo::ViewModels
