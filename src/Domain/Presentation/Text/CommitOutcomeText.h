#pragma once

#include "Domain/Status/CommitSigning.h"

#include <QString>

namespace Orvo::Domain::CommitOutcomeText {

// "Git could not sign the " + what + " with your " + the key words of the signing kind + " " + next step.
// what is "commit" or "tag"; the next step says what is kept or what to do.
QString notSigned(const QString& what, CommitSigning signing, const QString& nextStep);

// Next steps of the not-signed sentence.
const QString& commitKept();
const QString& rebaseStopped();

// How a commit ended.
const QString& createdAfterCancellation();
const QString& amended();
const QString& mergeCommitCreated();
const QString& created();
const QString& rejected();
const QString& shallowAmend();
const QString& canceledWithoutCommit();
const QString& outcomeUncertain();
const QString& notVerified();
const QString& changedBeforeSynchronized();
const QString& notSynchronized();
// Details of a commit whose git ended without a complete result.
const QString& stoppedBeforeResult();

} // namespace Orvo::Domain::CommitOutcomeText
