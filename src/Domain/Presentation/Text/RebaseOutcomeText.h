#pragma once

#include <QString>
#include <QStringList>

namespace Orvo::Domain::RebaseOutcomeText {

// The sentences of the rebase and rewrite writer: its refusals before git runs and the outcomes it reports beside
// the judged ones of RebaseText. Each fixed sentence is built once.

// branch + " already contains " + onto + ". Nothing was rebased."
QString alreadyContains(const QString& branch, const QString& onto);
// The commit to rebase onto is gone.
const QString& ontoMissing();
// The refusals of git's rebase commands.
const QString& notStarted();
const QString& notContinued();
const QString& notSkipped();
// A rewrite whose plan no longer lists exactly the branch's commits.
const QString& planStale();
// A fold git could not commit: its plan was changed in a terminal; folding again repeats a message; unstaged
// changes would be left out; skipping would fold it again.
const QString& foldPlanChanged();
const QString& foldRepeatsMessage();
const QString& foldNeedsStaged();
const QString& skipFoldsAgain();
// An edit stop with changes that are not staged, before and after the writer's own amend.
const QString& editStopUnstaged();
const QString& amendLeftUnstaged();
// The rebase command ended but no read could tell how.
const QString& unverified();
// Git was stopped after it took the step off its todo list and before it applied it; step is "commit 2 of 3".
// "The rebase was interrupted before Git applied " + step + ". Continue applies it again."
QString interruptedAt(const QString& step);
// Git was stopped inside the step ("commit 2 of 3") and the working tree or the index holds changes to the files
// named that git did not write there.
QString interruptedBeside(const QString& step, const QStringList& files);
// HEAD is still on the branch, at its own commit: git was stopped before it began the rebase.
QString notBegun(const QString& branch);
// Git was stopped after it applied the step ("commit 2 of 3") whole and before the next one.
QString interruptedAfter(const QString& step);
// Git had moved the branch to the rebased commits and was stopped before it removed its rebase state.
QString finishedNotCleared(const QString& branch);
// Git refused the next step because it would overwrite the files named.
QString stepBlocked(const QStringList& files);
// The rebase finished but its result lacks what the plan names (short ids, or "<id>'s message").
QString planIncomplete(const QStringList& missing);
// A stop that is not an edit or a fold, with changes that are not staged.
const QString& stopUnstaged();
// The abort's read does not show the branch back at its original commit.
const QString& abortNotVerified();

} // namespace Orvo::Domain::RebaseOutcomeText
