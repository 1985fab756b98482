#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Status/ResetMode.h"

#include <QList>
#include <QString>

namespace Orvo::Domain::ResetText {

QString distanceUnreadable(const QString& branch);
// "Reset " + branch + " to " + short id + "?".
QString title(const QString& branch, const QString& shortId);
// The refusal for a commit outside the branch's history.
QString notOnBranch(const QString& shortId, const QString& branch);
// branch + " moves back " + n commit(s) + ", from " + old + " to " + new + ".".
QString summary(const QString& branch, int commits, const QString& oldShortId, const QString& newShortId);
// The warning that some of the commits are already on the upstream.
QString pushed(int commits, const QString& upstream);
// What a hard reset loses: changed files, and untracked files the target would overwrite.
QString hardLoss(int changedFiles, const QList<GitPath>& overwrittenUntracked);
// The reset writer's success: where the branch went and where the changes after it are; an unknown mode words
// as Hard.
QString done(const QString& branch, const QString& shortId, ResetMode mode);
// The reset writer's outcome when a fresh read cannot prove where the branch and the working tree are.
QString notVerified();
// The reset writer's outcome when git was stopped before the branch, the index or the working tree changed.
QString interrupted();
// The reset writer's outcome when git refused and nothing moved.
QString notReset();

} // namespace Orvo::Domain::ResetText
