/*
 * Words the progress, outcomes and refusals of three kinds of work: changing remotes, sending or
 * deleting tags on a remote, and deleting remote branches. The functions keep no state and join
 * their arguments in unchanged, without quoting, trimming or checking them. Where a reason is
 * passed in, its own punctuation matters: some sentences end with it and others continue after it.
 * The same function name can occur in more than one namespace with different wording, so calls
 * need the right qualifier.
 */
#include "Domain/Presentation/Text/RemoteText.h"

namespace Orvo::Domain {

namespace {

// Kept as a UTF-16 character because U+2026 lies outside Latin-1 and so cannot be part of the
// QLatin1String literals used here.
constexpr char16_t ellipsis = u'\u2026';

// The shared opening of several tag sentences. between must bring its own spaces on both sides,
// and the caller adds the ending: v1, " pushed to " and origin give "Tag v1 pushed to origin".
QString tagOn(const QString& tag, QLatin1String between, const QString& remote)
{
    return QLatin1String("Tag ") + tag + between + remote;
}

} // namespace

namespace RemoteText {

QString added(const QString& remote)
{
    return QLatin1String("Remote ") + remote + QLatin1String(" added.");
}

QString saved(const QString& remote)
{
    return QLatin1String("Remote ") + remote + QLatin1String(" saved.");
}

QString savedPushingElsewhere(const QString& remote, const QString& pushAddress)
{
    // Built on saved(), so the first sentence stays the same whether or not a separate push
    // address is reported.
    return saved(remote) + QLatin1String(" Pushes still go to ") + pushAddress + u'.';
}

QString removal(const QString& remote, const std::optional<QString>& branch)
{
    // The first clause is left without a period because the branch clause may still follow.
    QString text = QLatin1String("Removing ") + remote
        + QLatin1String(" takes its remote-tracking branches out of this repository");
    // With origin and main the text reads "Removing origin takes its remote-tracking branches out
    // of this repository, and main loses its upstream. Nothing is deleted on the server." Without
    // a branch the middle clause drops out.
    if (branch)
        text += QLatin1String(", and ") + *branch + QLatin1String(" loses its upstream");
    return text + QLatin1String(". Nothing is deleted on the server.");
}

QString removed(const QString& remote)
{
    return QLatin1String("Remote ") + remote + QLatin1String(" removed; nothing was deleted on the server.");
}

QString notVerified()
{
    return QLatin1String("The remote change could not be verified. Review the remotes before continuing.");
}

QString interrupted()
{
    return QLatin1String("The remote change was interrupted before anything changed.");
}

QString unchanged()
{
    return QLatin1String("Git did not change the remote. See the details below.");
}

} // namespace RemoteText

namespace RemoteTagText {

QString missing(const QString& tag)
{
    return QLatin1String("Tag ") + tag + QLatin1String(" no longer exists in this repository. Refresh and try again.");
}

QString remoteUnreadable(const QString& reason)
{
    // The reason stands between two full sentences, so it has to be a sentence with its own final
    // punctuation.
    return QLatin1String("The remote could not be read. ") + reason + QLatin1String(" Nothing was changed.");
}

QString alreadyThere(const QString& tag, const QString& remote)
{
    // The period is added here and not in tagOn(), since other callers carry on with a semicolon
    // or more words.
    return tagOn(tag, QLatin1String(" is already on "), remote) + u'.';
}

QString alreadyGone(const QString& tag, const QString& remote)
{
    return tagOn(tag, QLatin1String(" is not on "), remote) + QLatin1String("; nothing was deleted there.");
}

QString pushing(const QString& tag, const QString& remote)
{
    return QLatin1String("Pushing tag ") + tag + QLatin1String(" to ") + remote + ellipsis;
}

QString deleting(const QString& tag, const QString& remote)
{
    return QLatin1String("Deleting tag ") + tag + QLatin1String(" on ") + remote + ellipsis;
}

QString pushed(const QString& tag, const QString& remote)
{
    return tagOn(tag, QLatin1String(" pushed to "), remote) + u'.';
}

QString deleted(const QString& tag, const QString& remote)
{
    return tagOn(tag, QLatin1String(" deleted on "), remote) + u'.';
}

QString refused(const QString& tag, const QString& remote, const QString& reason)
{
    // Nothing is added after the reason, so the message ends exactly as the reason does.
    return remote + QLatin1String(" refused tag ") + tag + QLatin1String(": ") + reason;
}

QString interrupted(const QString& tag, const QString& remote)
{
    // The remote is named twice, so the second clause says outright which side is unchanged.
    return QLatin1String("Sending tag ") + tag + QLatin1String(" to ") + remote + QLatin1String(" was interrupted; ")
        + remote + QLatin1String(" is unchanged.");
}

QString changedMeanwhile(const QString& tag, const QString& remote)
{
    return tagOn(tag, QLatin1String(" changed on "), remote)
        + QLatin1String(" meanwhile. Fetch and review it before trying again.");
}

QString notVerified(const QString& tag, const QString& remote, const std::optional<QString>& reason)
{
    // Both forms share this opening, for example "Tag v1 on origin".
    const QString subject = tagOn(tag, QLatin1String(" on "), remote);
    // Tests whether a reason is present, not whether it has text: an empty string still takes the
    // form with the colon below.
    if (!reason)
        return subject + QLatin1String(" could not be verified. Fetch to check the remote.");
    // The advice to fetch follows after a single space, so the reason should end its own sentence.
    return subject + QLatin1String(" could not be verified: ") + *reason + QLatin1String(" Fetch to check the remote.");
}

QString canceled(const QString& tag, const QString& remote)
{
    // Makes no claim about whether the tag reached the remote, which is why it asks for a fetch,
    // unlike interrupted(), which states that the remote is unchanged.
    return QLatin1String("Canceled. Fetch to check tag ") + tag + QLatin1String(" on ") + remote + u'.';
}

QString invalidName()
{
    return QLatin1String("The tag name is not valid. Refresh and try again.");
}

QString remoteMissing()
{
    return QLatin1String("This remote no longer exists. Refresh and try again.");
}

QString different(const QString& tag, const QString& remote)
{
    return remote + QLatin1String(" has a different tag named ") + tag
        + QLatin1String(". Delete one of them or choose another name.");
}

QString notSent(const QString& reason)
{
    // The reason closes the message and supplies any final period itself.
    return QLatin1String("Nothing was sent to the remote: ") + reason;
}

QString failed()
{
    return QLatin1String(
        "The tag could not be sent to the remote. Check the remote, network and Git credentials, then refresh.");
}

} // namespace RemoteTagText

namespace RemoteBranchDeleteText {

QString remoteUnreadable(const QString& reason)
{
    // Same opening as the tag version but ends in "deleted" instead of "changed". The reason must
    // again be a complete sentence.
    return QLatin1String("The remote could not be read. ") + reason + QLatin1String(" Nothing was deleted.");
}

QString deleting(const QString& branch, const QString& remote)
{
    return QLatin1String("Deleting ") + branch + QLatin1String(" on ") + remote + ellipsis;
}

QString notVerified(const QString& branch, const std::optional<QString>& reason)
{
    // No reason and an empty reason differ here too: the first gives a plain sentence, the second
    // a colon with nothing after it.
    if (!reason)
        return QLatin1String("The deletion of ") + branch
            + QLatin1String(" could not be verified. Fetch to check the remote.");
    return QLatin1String("The deletion of ") + branch + QLatin1String(" could not be verified: ") + *reason
        + QLatin1String(" Fetch to check the remote.");
}

QString canceled(const QString& branch)
{
    // Leaves open whether the branch is gone; interrupted() is the one that says it is unchanged.
    return QLatin1String("Deletion canceled. Fetch to check whether ") + branch + QLatin1String(" still exists.");
}

QString deleted(const QString& branch, const QString& remote, const QString& shortId)
{
    // Naming the old tip leaves the user an id from which the branch could be created again. The
    // id is inserted as given, so the caller shortens it.
    return branch + QLatin1String(" was deleted on ") + remote + QLatin1String(". It pointed at ") + shortId + u'.';
}

QString interrupted(const QString& branch)
{
    return QLatin1String("Deleting the remote branch was interrupted; ") + branch + QLatin1String(" is unchanged.");
}

QString invalidName()
{
    return QLatin1String("The remote branch name is not valid. Refresh the branch list.");
}

QString remoteMissing()
{
    return QLatin1String("This remote no longer exists. Refresh the branch list.");
}

QString unmapped(const QString& branch, const QString& remote)
{
    // Here branch is the name on the remote-tracking side, since the name on the remote itself
    // cannot be worked out.
    return remote + QLatin1String("'s fetch settings do not bring in ") + branch
        + QLatin1String(", so Orvo cannot tell which branch of the remote it stands for. Nothing was deleted.");
}

QString staleRemoved(const QString& branch, const QString& remote)
{
    return branch + QLatin1String(" no longer exists on ") + remote
        + QLatin1String(". The stale local reference was removed.");
}

QString refused(const QString& branch, const QString& reason)
{
    // Takes only the branch and the reason, so the sentence says "The remote" where the tag
    // version gives its name.
    return QLatin1String("The remote refused to delete ") + branch + QLatin1String(": ") + reason;
}

QString changedMeanwhile(const QString& branch)
{
    return branch + QLatin1String(" changed while it was being deleted. Fetch and review it before trying again.");
}

QString notStarted(const QString& reason)
{
    // Ends with the reason as passed, with no period added.
    return QLatin1String("The deletion did not start: ") + reason;
}

QString failed()
{
    return QLatin1String(
        "The remote branch could not be deleted. Check the remote, network and Git credentials, then refresh.");
}

} // namespace RemoteBranchDeleteText

} // namespace Orvo::Domain
