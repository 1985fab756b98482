#pragma once

#include <QString>

namespace Orvo::Domain::Failures {

// The fixed sentences that say a read or a simple write could not be done: the subject, " could not ",
// the verb, ". Refresh and try again.". Each is built once, at first use.

const QString& listNotRead();
const QString& detailsNotRead();
const QString& branchesNotRead();
const QString& branchNotCreated();
const QString& branchNotDeleted();
const QString& branchNotRenamed();
const QString& tagNotCreated();
const QString& tagsNotRead();
const QString& tagNotDeleted();
const QString& commitNotReverted();
const QString& commitNotCherryPicked();
const QString& branchNotReset();
const QString& commitsNotEdited();
const QString& commitsToEditNotRead();
const QString& operationNotAborted();
const QString& commitNotCheckedOut();
const QString& changesNotDiscarded();
const QString& stashesNotRead();
const QString& stashNotDropped();
const QString& changesNotStashed();
const QString& publishNotStarted();
const QString& mergePreviewNotRead();
const QString& mergeNotStarted();
const QString& rebasePreviewNotRead();
const QString& rebaseNotStarted();
// "The side could not be taken. Refresh and try again."
const QString& sideNotUsed();
const QString& conflictNotReopened();
const QString& conflictedFileNotRead();
const QString& pushNotStarted();
const QString& fetchNotStarted();
const QString& upstreamNotRead();

// "The switch to <branch> could not start. Refresh and try again."
QString switchNotStarted(const QString& branch);

} // namespace Orvo::Domain::Failures
