/*
 * Decides whether a commit message may be used and which hint the message box shows, and turns
 * each request kind into one line of text. Each toString starts a RequestText with the kind's name
 * and the common part, adds the kind's own members under fixed labels and ends with text(), which
 * yields the string. The labels are literals, so a member added to a struct joins its defaulted
 * equality by itself but appears in the text only once it is added here. None of these methods
 * changes a request.
 */
#include "Domain/Writes/WriteRequests.h"

#include "Domain/Presentation/Text/WriteText.h"
#include "Domain/Writes/CoAuthors.h"
#include "Domain/Writes/RequestText.h"

namespace Orvo::Domain {

// Runs the tests in sequence and stops at the first that fails. messageHint relies on this method
// for its last case, so a rule added here also reaches the hint, under the general invalid-message
// sentence.
bool CommitRequest::isValidMessage(const std::optional<QString>& message)
{
    // The presence test must come first, since the later operands dereference the optional.
    // Trimming is only for the test: a message of spaces and line breaks fails, while one with
    // text keeps its outer whitespace.
    if (!message || message->trimmed().isEmpty() || CoAuthors::lacksSubject(*message))
        return false;
    // Git refuses a commit message that contains a NUL byte, so it is caught before any write
    // starts.
    if (message->contains(QChar(u'\0')))
        return false;
    // Measures the encoded bytes, not QString's UTF-16 units: 40,000 letters "é" have size 40,000
    // but take 80,000 bytes, which is over the limit of 65,536.
    return message->toUtf8().size() <= WriteText::maximumMessageBytes;
}

// Goes from the most specific case to the most general, so that each message gets the hint that
// fits it.
QString CommitRequest::messageHint(const std::optional<QString>& message)
{
    // A blank message is invalid too, but must leave before the checks below, or an untouched
    // message box would already show a complaint.
    if (!message || message->trimmed().isEmpty())
        return {};
    // Has to precede the isValidMessage test, which also fails for a missing subject and would
    // give the general sentence instead. After this line only a NUL character or too many bytes
    // can make the message invalid.
    if (CoAuthors::lacksSubject(*message))
        return WriteText::subjectAboveCoAuthors();
    if (!isValidMessage(message))
        return WriteText::commitMessageInvalid();
    return {};
}

QString BranchRequest::toString() const
{
    return RequestText(QStringLiteral("BranchRequest"), common).add("Branch", branch).add("Action", action).text();
}

QString BranchRenameRequest::toString() const
{
    return RequestText(QStringLiteral("BranchRenameRequest"), common).add("Name", name).add("NewName", newName).text();
}

QString CherryPickRequest::toString() const
{
    return RequestText(QStringLiteral("CherryPickRequest"), common).add("Commit", commit).text();
}

QString CommitRequest::toString() const
{
    return RequestText(QStringLiteral("CommitRequest"), common)
        .add("Message", message)
        .add("FinishesMerge", finishesMerge)
        .add("Amend", amend)
        .text();
}

QString ConflictBlockRequest::toString() const
{
    // ShownLines gives line counts instead of the lines themselves: three lines of mine and one of
    // theirs read "3/1". An absent side counts as 0 once the other is given, so "3/0" covers both
    // an absent and an empty second side; "none" appears only when both are absent, and two empty
    // sides read "0/0".
    return RequestText(QStringLiteral("ConflictBlockRequest"), common)
        .add("Path", path)
        .add("Block", block)
        .add("Choice", choice)
        .add("ContentHash", contentHash)
        .add("ShownLines",
            shownMine || shownTheirs ? QString::number(shownMine.value_or(QStringList {}).size()) + u'/'
                    + QString::number(shownTheirs.value_or(QStringList {}).size())
                                     : QStringLiteral("none"))
        .text();
}

QString ConflictSideRequest::toString() const
{
    return RequestText(QStringLiteral("ConflictSideRequest"), common).add("Path", path).add("Side", side).text();
}

QString DiscardRequest::toString() const
{
    return RequestText(QStringLiteral("DiscardRequest"), common).add("Paths", paths).text();
}

QString IgnoreRequest::toString() const
{
    return RequestText(QStringLiteral("IgnoreRequest"), common).add("Path", path).add("Pattern", pattern).text();
}

QString LfsDownloadRequest::toString() const
{
    return RequestText(QStringLiteral("LfsDownloadRequest"), common)
        .add("Remote", remote)
        .add("Commit", commit)
        .add("NotDownloaded", notDownloaded)
        .text();
}

QString MergeAbortRequest::toString() const
{
    return RequestText(QStringLiteral("MergeAbortRequest"), common).text();
}

QString MergeRequest::toString() const
{
    // Both the branch name and the tip the user saw are written, because the name alone does not
    // tell which commit was meant once the branch moves.
    return RequestText(QStringLiteral("MergeRequest"), common)
        .add("FromName", fromName)
        .add("FromHead", fromHead)
        .add("NoFastForward", noFastForward)
        .add("Message", message)
        .text();
}

QString MergeToolRequest::toString() const
{
    return RequestText(QStringLiteral("MergeToolRequest"), common).add("Path", path).add("Editor", editor).text();
}

QString PatchRequest::toString() const
{
    return RequestText(QStringLiteral("PatchRequest"), common)
        .add("Path", path)
        .add("Patch", patch)
        .add("Action", action)
        .add("Lines", lines)
        .text();
}

QString PickAbortRequest::toString() const
{
    return RequestText(QStringLiteral("PickAbortRequest"), common).text();
}

QString PickContinueRequest::toString() const
{
    return RequestText(QStringLiteral("PickContinueRequest"), common).text();
}

QString PublishRequest::toString() const
{
    return RequestText(QStringLiteral("PublishRequest"), common).add("Publish", publish).text();
}

QString RebaseAbortRequest::toString() const
{
    return RequestText(QStringLiteral("RebaseAbortRequest"), common).text();
}

QString RebaseContinueRequest::toString() const
{
    return RequestText(QStringLiteral("RebaseContinueRequest"), common).add("Message", message).text();
}

QString RebaseRequest::toString() const
{
    return RequestText(QStringLiteral("RebaseRequest"), common)
        .add("OntoName", ontoName)
        .add("OntoHead", ontoHead)
        .text();
}

QString RebaseSkipRequest::toString() const
{
    return RequestText(QStringLiteral("RebaseSkipRequest"), common).text();
}

QString RecoveryIndexRequest::toString() const
{
    // Names and IndexLock have to be read together: an empty list with the lock set is the request
    // that removes the lock alone.
    return RequestText(QStringLiteral("RecoveryIndexRequest"), common)
        .add("Action", action)
        .add("Names", names)
        .add("IndexLock", indexLock)
        .text();
}

QString RemoteAddRequest::toString() const
{
    return RequestText(QStringLiteral("RemoteAddRequest"), common).add("Name", name).add("Url", url).text();
}

QString RemoteBranchDeleteRequest::toString() const
{
    return RequestText(QStringLiteral("RemoteBranchDeleteRequest"), common)
        .add("Remote", remote)
        .add("Name", name)
        .text();
}

QString RemoteEditRequest::toString() const
{
    // Url is handed over as an optional, since an absent one means the address stays and is not
    // the same as an empty address.
    return RequestText(QStringLiteral("RemoteEditRequest"), common)
        .add("Name", name)
        .add("NewName", newName)
        .add("Url", url)
        .text();
}

QString RemoteRemoveRequest::toString() const
{
    return RequestText(QStringLiteral("RemoteRemoveRequest"), common).add("Name", name).text();
}

QString RemoteTagRequest::toString() const
{
    return RequestText(QStringLiteral("RemoteTagRequest"), common)
        .add("Remote", remote)
        .add("Name", name)
        .add("Action", action)
        .text();
}

QString ReopenConflictRequest::toString() const
{
    return RequestText(QStringLiteral("ReopenConflictRequest"), common)
        .add("Path", path)
        .add("ReplacesEdits", replacesEdits)
        .text();
}

QString ResetRequest::toString() const
{
    return RequestText(QStringLiteral("ResetRequest"), common).add("Commit", commit).add("Mode", mode).text();
}

QString RestoreFileRequest::toString() const
{
    // ReplacesChanges tells that the user agreed to a replacement, ReplacedBlob which bytes that
    // agreement covered, if the question named them.
    return RequestText(QStringLiteral("RestoreFileRequest"), common)
        .add("Commit", commit)
        .add("Path", path)
        .add("ReplacesChanges", replacesChanges)
        .add("ReplacedBlob", replacedBlob)
        .text();
}

QString RevertFileRequest::toString() const
{
    return RequestText(QStringLiteral("RevertFileRequest"), common)
        .add("Commit", commit)
        .add("Path", path)
        .add("OriginalPath", originalPath)
        .text();
}

QString RevertRequest::toString() const
{
    return RequestText(QStringLiteral("RevertRequest"), common).add("Commit", commit).text();
}

QString RewriteRequest::toString() const
{
    // Base stays optional here: absent stands for a rewrite from the root commit.
    return RequestText(QStringLiteral("RewriteRequest"), common).add("Base", base).add("Steps", steps).text();
}

QString StageRequest::toString() const
{
    return RequestText(QStringLiteral("StageRequest"), common).add("Paths", paths).add("Resolution", resolution).text();
}

QString StashRequest::toString() const
{
    return RequestText(QStringLiteral("StashRequest"), common).add("Stash", stash).add("Action", action).text();
}

QString SubmoduleUpdateRequest::toString() const
{
    return RequestText(QStringLiteral("SubmoduleUpdateRequest"), common).text();
}

QString SyncRequest::toString() const
{
    return RequestText(QStringLiteral("SyncRequest"), common)
        .add("Sync", sync)
        .add("Action", action)
        .add("AccountId", accountId)
        .text();
}

QString TagDeleteRequest::toString() const
{
    return RequestText(QStringLiteral("TagDeleteRequest"), common).add("Name", name).text();
}

QString TagRequest::toString() const
{
    return RequestText(QStringLiteral("TagRequest"), common).add("Tag", tag).text();
}

QString UnstageRequest::toString() const
{
    return RequestText(QStringLiteral("UnstageRequest"), common).add("Paths", paths).text();
}

} // namespace Orvo::Domain
