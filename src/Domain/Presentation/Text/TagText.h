#pragma once

#include "Domain/Status/CommitSigning.h"

#include <QString>

// The tag dialogs.
namespace Orvo::Domain::TagText {

// "Create a tag at " + the id shortened to 10 characters + " · " + subject + ".".
QString createSubtitle(const QString& commitId, const QString& subject);
QString deleteTitle(const QString& name);
// "Tag v1 goes; commit abc1234 stays in the history."
QString deleteQuestion(const QString& name, const QString& commitId);
// Shown only when there is a push remote.
QString deleteOnHint(const QString& remote);

} // namespace Orvo::Domain::TagText

// The results of the tag writers.
namespace Orvo::Domain::TagOutcomeText {

QString nameTaken(const QString& name);
QString created(const QString& name, const QString& commitId);
QString notSigned(CommitSigning signing);
QString gone(const QString& name);
QString deleted(const QString& name, const QString& commitId);

// The refusals before git runs.
const QString& invalidName();
const QString& commitGone();
const QString& needsMessage();
// How a creation or a deletion ended when a fresh read found the tag where it was.
const QString& notCreated();
const QString& createInterrupted();
const QString& notVerified();
const QString& notDeleted();
const QString& deleteInterrupted();
const QString& deletionNotVerified();

} // namespace Orvo::Domain::TagOutcomeText
