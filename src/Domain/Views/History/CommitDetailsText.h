#pragma once

#include "Domain/Diff/FileDiffMetadata.h"
#include "Domain/History/CommitDetails.h"
#include "Domain/History/CommitSignature.h"
#include "Domain/History/HistoryCommit.h"
#include "Domain/Naming/GitIdentity.h"

#include <QList>
#include <QString>

namespace Orvo::Domain::CommitDetailsText {

// The commit details panel: "Name <email> · date", with the date as git printed it.
QString identity(const HistoryCommit& commit);
// What the signature check found; empty for an unsigned commit or a check outside the enumeration.
QString signature(const CommitSignature& signature);
// "with Ada, Grace"; empty without co-authors.
QString coAuthors(const QList<GitIdentity>& coAuthors);
// Which tree the commit's changes are measured against.
QString comparison(const CommitDetails& details);
// The file count line, or the notice that the list stopped at its limit.
QString files(const CommitDetails& details);
// "old → new" for a rename or copy, otherwise the path.
QString fileDescription(const FileDiffMetadata& file);

} // namespace Orvo::Domain::CommitDetailsText
