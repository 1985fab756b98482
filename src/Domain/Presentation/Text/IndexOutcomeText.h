#pragma once

#include "Domain/Diff/PatchAction.h"

#include <QString>

namespace Orvo::Domain::IndexOutcomeText {

// How staging, unstaging and discarding ended. lines: single lines were taken rather than a whole hunk. The list
// arguments are display paths joined by ", ".

// "Lines" or "Hunk" + " staged; ...", " unstaged; ..." or " discarded; ...".
QString taken(PatchAction action, bool lines);
// The patch no longer applies to the index (or, for a discard, to the working file).
QString notTaken(PatchAction action, bool lines);
// "Discarded changes in " + the counted files + "." + what happened to untracked and staged content.
QString discarded(int files, bool untrackedDeleted);
QString submoduleChangesKept(const QString& list);
// A discard whose chosen files are no longer changed as shown.
const QString& selectionMoved();
// Restoring tracked files or submodules failed before anything was deleted.
const QString& notRestoredFromIndex();
// Deleting untracked files (or dropping intent-to-add entries) failed after the tracked files were restored.
const QString& untrackedNotDeleted();
QString submoduleChangesNotStaged(const QString& list);
QString untrackedInTheWay(const QString& list);
QString repositoriesKept(const QString& list);

// Whole-file staging.
const QString& wholeFilesStaged();
const QString& filesUnstaged();
const QString& filesNotUpdated();
const QString& attributesNotVerified();
const QString& lfsNotSetUp();
const QString& nestedRepository();

} // namespace Orvo::Domain::IndexOutcomeText
