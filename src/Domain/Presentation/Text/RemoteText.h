#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// What adding, editing and removing a remote came to, and the question before removing one.
namespace RemoteText {

QString added(const QString& remote);
QString saved(const QString& remote);
// After an edit that left a separate push address in place.
QString savedPushingElsewhere(const QString& remote, const QString& pushAddress);
// The confirmation before removing a remote; the branch is the current one when it tracks that remote.
QString removal(const QString& remote, const std::optional<QString>& branch);
QString removed(const QString& remote);
// The remotes read after the change do not show it, nor show the remotes as they were.
QString notVerified();
// Stopped before git changed any remote.
QString interrupted();
// Git refused, and the remotes read afterwards are as they were.
QString unchanged();

} // namespace RemoteText

// Pushing a tag to a remote or deleting it there.
namespace RemoteTagText {

QString missing(const QString& tag);
QString remoteUnreadable(const QString& reason);
QString alreadyThere(const QString& tag, const QString& remote);
QString alreadyGone(const QString& tag, const QString& remote);
QString pushing(const QString& tag, const QString& remote);
QString deleting(const QString& tag, const QString& remote);
QString pushed(const QString& tag, const QString& remote);
QString deleted(const QString& tag, const QString& remote);
// Begins with the remote, which is what refused.
QString refused(const QString& tag, const QString& remote, const QString& reason);
QString interrupted(const QString& tag, const QString& remote);
QString changedMeanwhile(const QString& tag, const QString& remote);
// Any reason given, even an empty one, follows a colon.
QString notVerified(const QString& tag, const QString& remote, const std::optional<QString>& reason);
QString canceled(const QString& tag, const QString& remote);
QString invalidName();
QString remoteMissing();
// Begins with the remote, which holds the other tag.
QString different(const QString& tag, const QString& remote);
// The account's token could not be lent, so git never started.
QString notSent(const QString& reason);
QString failed();

} // namespace RemoteTagText

// Deleting a branch on a remote; branch names come without "refs/heads/".
namespace RemoteBranchDeleteText {

QString remoteUnreadable(const QString& reason);
QString deleting(const QString& branch, const QString& remote);
// Any reason given, even an empty one, follows a colon.
QString notVerified(const QString& branch, const std::optional<QString>& reason);
QString canceled(const QString& branch);
// The short id is the deleted tip's first 8 characters.
QString deleted(const QString& branch, const QString& remote, const QString& shortId);
QString interrupted(const QString& branch);
QString invalidName();
QString remoteMissing();
// No fetch mapping of the remote produces the remote-tracking branch.
QString unmapped(const QString& branch, const QString& remote);
// The remote no longer had the branch; the remote-tracking ref was removed.
QString staleRemoved(const QString& branch, const QString& remote);
QString refused(const QString& branch, const QString& reason);
QString changedMeanwhile(const QString& branch);
// The account's token could not be lent, so git never started.
QString notStarted(const QString& reason);
QString failed();

} // namespace RemoteBranchDeleteText

} // namespace Orvo::Domain
