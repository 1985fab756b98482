#pragma once

#include <QString>
#include <QStringList>

namespace Orvo::Domain::WriteOutcomeText {

// The sentences of the write gates: why a write may not start, and how a guarded write ended when
// it could not be verified. Each fixed sentence is built once.

// The state the write needs is not there (no supported merge, rebase, pick or resolution, or an
// unsupported state for an ordinary write).
const QString& stateUnavailable();
// HEAD, the branch, the operation or the index moved since the user looked.
const QString& changedOutside();
const QString& identityMissing();
const QString& identityChanged();

// A stopped write whose fresh read shows changes.
const QString& stoppedAfterChanges();
// Appended (with its leading blank) when the read after a write failed.
const QString& finalStatusUnread();
// Appended (with its leading blank) to a cancelled write that signs with a passphrase-protected key.
const QString& passphraseWindowOpen();
// A stopped git step whose effect is not known.
const QString& interrupted();
// A git step whose effect the read after it could not confirm.
const QString& unverified();

// The private index is byte for byte the live one, so git did nothing that can be published.
const QString& indexNotVerified();
// The repository moved while the private index was being prepared.
const QString& changedDuringOperation();
// Another program holds the index lock.
const QString& indexLocked();
// A remote write without the synchronisation service.
const QString& synchronizationUnavailable();
// A request of a kind no writer takes.
const QString& unknownOperation();
// How a write ended when it failed before anything was published.
const QString& operationCanceled();
const QString& tooMuchOutput();
const QString& couldNotComplete();
// Finishing a merge while a file is still conflicted.
const QString& mergeConflictsLeft();
// Continuing a rebase while a file is still conflicted.
const QString& rebaseConflictsLeft();
// action + " would commit conflict markers in " + names + ". Mark the file as unresolved and resolve it again."
QString markersLeft(const QString& action, const QString& names);
// "Recovery index: " + path.
QString recoveryIndex(const QString& path);

// The working files a stopped switch, checkout or merge had written and that were put back, and those left as they
// are (held what git would not have written there, or could not be set back): the headings of their lists.
const QString& workingFilesPutBack();
const QString& workingFilesLeft();
const QString& workingFilesMergeLeft();
// heading + the paths one a line, at most 20 of them, then "… and " + the count of the others + " more"; the empty
// text for no paths.
QString pathList(const QString& heading, const QStringList& paths);

// A resolved conflict: path + " is resolved"; followed by " and staged." or "." when its resolution is
// staged, otherwise by sameAsBase.
QString resolved(const QString& displayPath);
QString resolvedAndStaged(const QString& lead);
QString resolvedSideTaken(const QString& lead);
// lead + ". It is the same as on " + base + ", so there is nothing to stage for it."
QString sameAsBase(const QString& lead, const QString& base);

// Start conditions of writes that need a clean working tree or a branch.
const QString& changesBeforeRevert();
const QString& changesBeforeCherryPick();
const QString& noBranchToMerge();
const QString& changesBeforeMerge();
const QString& noBranchToRebase();
const QString& changesBeforeRebase();
const QString& noCommitToStash();
const QString& nothingToStash();
const QString& onlySubmodulesToStash();

} // namespace Orvo::Domain::WriteOutcomeText
