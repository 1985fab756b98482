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

} // namespace Orvo::Domain::TagOutcomeText
