#pragma once

#include <QString>

#include <optional>

// The progress and result sentences of publishing a branch. Names and addresses come from the publish run,
// addresses already redacted.
namespace Orvo::Domain::PublishOutcomeText {

QString remoteTaken(const QString& remote, const QString& branch);
// "Adding remote origin…"
QString adding(const QString& remote);
// "Creating orvo on the provider…"
QString creating(const QString& repository);
// "Recording origin/main as the upstream…"
QString recording(const QString& upstream);
// "Pushing main to origin/main…"
QString pushing(const QString& branch, const QString& upstream);
QString remoteAdded(const QString& remote);
QString canceledBeforeRemote(const QString& address, const QString& remote);
QString createdButNotAdded(const QString& repository, const QString& address, const QString& remote);
// Any reason given, even an empty one, follows a colon.
QString notVerified(const std::optional<QString>& reason);
QString notStarted(const QString& reason);
// The upstream is given twice: once for where the branch went, once for what it now tracks.
QString published(const QString& branch, const QString& pushedTo, const QString& upstream);
QString notCompleted(const QString& reason);
QString differentTarget(const QString& branch);

} // namespace Orvo::Domain::PublishOutcomeText
