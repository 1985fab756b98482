#pragma once

#include "Domain/Status/RepositoryRebase.h"

#include <QString>
#include <QStringList>

namespace Orvo::Domain::RebaseText {

// "commit " + done + " of " + total ("commit 3 of 7").
QString step(int done, int total);

// step + " · " + short id + " " + subject.
QString stop(const QString& step, const QString& shortId, const QString& subject);

// The base text, then nothing for 0, " + commit 1" for 1, otherwise " + commits 1–" + count.
QString upstream(const QString& base, int count);

// "Rebasing " + its branch + " onto " + its onto text.
QString rebasing(const RepositoryRebase& rebase);

// "Rebased " + branch + " onto " + base + ".".
QString rebased(const QString& branch, const QString& base);

// The rebased sentence, then " Left out: " + the commits (each its short id and subject) joined by ", " + "."; the
// sentence alone when none was left out.
QString rebasedLeavingOut(const QString& rebased, const QStringList& commits);

// "Rebase aborted. " + branch + " is back where it was before the rebase."
QString aborted(const QString& branch);

// Where a running rebase stopped and what the user does next.
QString stopped(const RepositoryRebase& rebase, bool conflicted);

// A stopped rebase command whose fresh read shows nothing moved.
const QString& stoppedBeforeChange();
// The branch, the operation or the rebase is not what the rebase command should have left.
const QString& unexpectedState();

} // namespace Orvo::Domain::RebaseText
