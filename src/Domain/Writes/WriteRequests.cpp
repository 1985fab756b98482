#include "Domain/Writes/WriteRequests.h"

#include "Domain/Presentation/Text/WriteText.h"
#include "Domain/Writes/CoAuthors.h"
#include "Domain/Writes/RequestText.h"

namespace Orvo::Domain {

bool CommitRequest::isValidMessage(const std::optional<QString>& message)
{
    if (!message || message->trimmed().isEmpty() || CoAuthors::lacksSubject(*message))
        return false;
    if (message->contains(QChar(u'\0')))
        return false;
    return message->toUtf8().size() <= WriteText::maximumMessageBytes;
}

QString CommitRequest::messageHint(const std::optional<QString>& message)
{
    if (!message || message->trimmed().isEmpty())
        return {};
    if (CoAuthors::lacksSubject(*message))
        return QStringLiteral("Write the commit's subject above its Co-authored-by lines.");
    if (!isValidMessage(message))
        return WriteText::commitMessageInvalid();
    return {};
}

QString BranchRequest::toString() const
{
    return RequestText(QStringLiteral("BranchRequest"), *this).add("Branch", branch).add("Action", action).text();
}

QString BranchRenameRequest::toString() const
{
    return RequestText(QStringLiteral("BranchRenameRequest"), *this).add("Name", name).add("NewName", newName).text();
}

QString CherryPickRequest::toString() const
{
    return RequestText(QStringLiteral("CherryPickRequest"), *this).add("Commit", commit).text();
}

QString CommitRequest::toString() const
{
    return RequestText(QStringLiteral("CommitRequest"), *this)
        .add("Message", message)
        .add("FinishesMerge", finishesMerge)
        .add("Amend", amend)
        .text();
}

QString ConflictBlockRequest::toString() const
{
    return RequestText(QStringLiteral("ConflictBlockRequest"), *this)
        .add("Path", path)
        .add("Block", block)
        .add("Choice", choice)
        .add("ContentHash", contentHash)
        .text();
}

QString ConflictSideRequest::toString() const
{
    return RequestText(QStringLiteral("ConflictSideRequest"), *this).add("Path", path).add("Side", side).text();
}

QString DiscardRequest::toString() const
{
    return RequestText(QStringLiteral("DiscardRequest"), *this).add("Paths", paths).text();
}

QString IgnoreRequest::toString() const
{
    return RequestText(QStringLiteral("IgnoreRequest"), *this).add("Path", path).add("Pattern", pattern).text();
}

QString LfsDownloadRequest::toString() const
{
    return RequestText(QStringLiteral("LfsDownloadRequest"), *this)
        .add("Remote", remote)
        .add("Commit", commit)
        .add("NotDownloaded", notDownloaded)
        .text();
}

QString MergeAbortRequest::toString() const
{
    return RequestText(QStringLiteral("MergeAbortRequest"), *this).text();
}

QString MergeRequest::toString() const
{
    return RequestText(QStringLiteral("MergeRequest"), *this)
        .add("FromName", fromName)
        .add("FromHead", fromHead)
        .add("NoFastForward", noFastForward)
        .add("Message", message)
        .text();
}

QString MergeToolRequest::toString() const
{
    return RequestText(QStringLiteral("MergeToolRequest"), *this).add("Path", path).add("Editor", editor).text();
}

QString PatchRequest::toString() const
{
    return RequestText(QStringLiteral("PatchRequest"), *this)
        .add("Path", path)
        .add("Patch", patch)
        .add("Action", action)
        .add("Lines", lines)
        .text();
}

QString PickAbortRequest::toString() const
{
    return RequestText(QStringLiteral("PickAbortRequest"), *this).text();
}

QString PickContinueRequest::toString() const
{
    return RequestText(QStringLiteral("PickContinueRequest"), *this).text();
}

QString PublishRequest::toString() const
{
    return RequestText(QStringLiteral("PublishRequest"), *this).add("Publish", publish).text();
}

QString RebaseAbortRequest::toString() const
{
    return RequestText(QStringLiteral("RebaseAbortRequest"), *this).text();
}

QString RebaseContinueRequest::toString() const
{
    return RequestText(QStringLiteral("RebaseContinueRequest"), *this).add("Message", message).text();
}

QString RebaseRequest::toString() const
{
    return RequestText(QStringLiteral("RebaseRequest"), *this)
        .add("OntoName", ontoName)
        .add("OntoHead", ontoHead)
        .text();
}

QString RebaseSkipRequest::toString() const
{
    return RequestText(QStringLiteral("RebaseSkipRequest"), *this).text();
}

QString RemoteAddRequest::toString() const
{
    return RequestText(QStringLiteral("RemoteAddRequest"), *this).add("Name", name).add("Url", url).text();
}

QString RemoteBranchDeleteRequest::toString() const
{
    return RequestText(QStringLiteral("RemoteBranchDeleteRequest"), *this)
        .add("Remote", remote)
        .add("Name", name)
        .text();
}

QString RemoteEditRequest::toString() const
{
    return RequestText(QStringLiteral("RemoteEditRequest"), *this)
        .add("Name", name)
        .add("NewName", newName)
        .add("Url", url)
        .text();
}

QString RemoteRemoveRequest::toString() const
{
    return RequestText(QStringLiteral("RemoteRemoveRequest"), *this).add("Name", name).text();
}

QString RemoteTagRequest::toString() const
{
    return RequestText(QStringLiteral("RemoteTagRequest"), *this)
        .add("Remote", remote)
        .add("Name", name)
        .add("Action", action)
        .text();
}

QString ReopenConflictRequest::toString() const
{
    return RequestText(QStringLiteral("ReopenConflictRequest"), *this).add("Path", path).text();
}

QString ResetRequest::toString() const
{
    return RequestText(QStringLiteral("ResetRequest"), *this).add("Commit", commit).add("Mode", mode).text();
}

QString RestoreFileRequest::toString() const
{
    return RequestText(QStringLiteral("RestoreFileRequest"), *this).add("Commit", commit).add("Path", path).text();
}

QString RevertFileRequest::toString() const
{
    return RequestText(QStringLiteral("RevertFileRequest"), *this)
        .add("Commit", commit)
        .add("Path", path)
        .add("OriginalPath", originalPath)
        .text();
}

QString RevertRequest::toString() const
{
    return RequestText(QStringLiteral("RevertRequest"), *this).add("Commit", commit).text();
}

QString RewriteRequest::toString() const
{
    return RequestText(QStringLiteral("RewriteRequest"), *this).add("Base", base).add("Steps", steps).text();
}

QString StageRequest::toString() const
{
    return RequestText(QStringLiteral("StageRequest"), *this).add("Paths", paths).add("Resolution", resolution).text();
}

QString StashRequest::toString() const
{
    return RequestText(QStringLiteral("StashRequest"), *this).add("Stash", stash).add("Action", action).text();
}

QString SubmoduleUpdateRequest::toString() const
{
    return RequestText(QStringLiteral("SubmoduleUpdateRequest"), *this).text();
}

QString SyncRequest::toString() const
{
    return RequestText(QStringLiteral("SyncRequest"), *this)
        .add("Sync", sync)
        .add("Action", action)
        .add("AccountId", accountId)
        .text();
}

QString TagDeleteRequest::toString() const
{
    return RequestText(QStringLiteral("TagDeleteRequest"), *this).add("Name", name).text();
}

QString TagRequest::toString() const
{
    return RequestText(QStringLiteral("TagRequest"), *this).add("Tag", tag).text();
}

QString UnstageRequest::toString() const
{
    return RequestText(QStringLiteral("UnstageRequest"), *this).add("Paths", paths).text();
}

} // namespace Orvo::Domain
