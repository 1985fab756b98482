#pragma once

#include "Domain/Status/CommitSigning.h"
#include "Domain/Status/RepositoryOperation.h"

#include <QString>

#include <optional>

namespace Orvo::Domain::PickText {

// Every sentence about a cherry-pick or a revert. CherryPick selects the cherry-pick words; any other
// operation the revert words.

QString inProgress(RepositoryOperation operation);
QString shallowBoundary(RepositoryOperation operation, const QString& name);
QString viewName(RepositoryOperation operation);
QString banner(RepositoryOperation operation, int conflicted);
QString viewLine(RepositoryOperation operation, int conflicted);
// The change word of the conflict sides: "the cherry-pick" or "the revert".
QString change(RepositoryOperation operation);
// The incoming side of a pick's conflicts: "the cherry-pick of abc1234".
QString sideName(RepositoryOperation operation, const QString& shortId);
// The pick of commit stopped at conflicts: "Cherry-picking abc1234 stopped at 2 conflicted files. …".
QString stopped(RepositoryOperation operation, const QString& commit, int conflictedFiles);
QString finishAction(RepositoryOperation operation);
QString finishHint(RepositoryOperation operation);
QString abortAction(RepositoryOperation operation);
QString abortTitle(RepositoryOperation operation);
QString abortQuestion(RepositoryOperation operation);
QString keepAction(RepositoryOperation operation);
QString confirmAbortAction(RepositoryOperation operation);
QString finishing(RepositoryOperation operation);
QString aborting(RepositoryOperation operation);
QString conflictsLeft(RepositoryOperation operation);
QString finished(RepositoryOperation operation, const QString& picked, const QString& created);
QString failed(RepositoryOperation operation);
QString interrupted(RepositoryOperation operation);
QString notFinished(RepositoryOperation operation);
QString notVerified(RepositoryOperation operation);
QString aborted(RepositoryOperation operation, const std::optional<QString>& branch);
QString abortNotVerified(RepositoryOperation operation);
// Signing failed; the pick is ready to finish once the key can sign.
QString notSigned(RepositoryOperation operation, CommitSigning signing);
QString hookRefused(RepositoryOperation operation);
// The hook or the key refused the commit and the applied change was taken back.
QString hookRefusedUnchanged();
QString notSignedUnchanged(CommitSigning signing);
// The commit to pick or revert is not in the repository.
QString commitGone();

} // namespace Orvo::Domain::PickText
