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

} // namespace Orvo::Domain::CommitOutcomeText
