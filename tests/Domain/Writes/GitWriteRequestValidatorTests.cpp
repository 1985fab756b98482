#include "Domain/Writes/GitWriteRequestValidator.h"

#include <gtest/gtest.h>

#include <QSet>

#include <utility>
#include <variant>

using namespace Orvo::Domain;
using Orvo::Domain::GitWriteRequestValidator::validate;

namespace {

const QString id40 = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
const QString mismatch
    = QStringLiteral("The selection no longer matches the displayed status. Refresh and select the files again.");
const QString selectionSentence
    = QStringLiteral("Select files before updating the index; the selection must fit within 16 MB of path data.");
const QString commitGone
    = QStringLiteral("This commit is no longer available. Refresh the history and choose it again.");
const QString notUtf8 = QStringLiteral("This file's name is not UTF-8 text, so Git cannot be given it.");

GitPath path(const char* text)
{
    return GitPath(QByteArray(text));
}

FileStatus row(const char* name, char16_t index, char16_t worktree)
{
    return FileStatus { .path = path(name), .index = QChar(index), .worktree = QChar(worktree) };
}

FileStatus conflict(const char* name, char16_t index = u'U', char16_t worktree = u'U')
{
    return FileStatus { .path = path(name), .index = QChar(index), .worktree = QChar(worktree), .isConflict = true };
}

std::shared_ptr<const RepositorySnapshot> snapshotOf(QList<FileStatus> rows, bool withHead = true)
{
    RepositorySnapshot snapshot = RepositorySnapshot().withRoot(QStringLiteral("/repo")).withFiles(std::move(rows));
    if (withHead)
        snapshot = snapshot.withHead(id40).withBranch(QStringLiteral("main"));
    return std::make_shared<const RepositorySnapshot>(snapshot);
}

struct Case {
    const char* name;
    GitWriteRequest request;
    std::optional<QString> expected;
};

void runTable(const QList<Case>& cases)
{
    for (const Case& item : cases) {
        std::optional<QString> result;
        EXPECT_NO_THROW(result = validate(item.request)) << item.name;
        EXPECT_EQ(result, item.expected) << item.name << ": " << result.value_or("absent").toStdString();
    }
}

} // namespace

TEST(GitWriteRequestValidatorTests, SelectionMustMatchTheListedRows)
{
    const auto status = snapshotOf({
        row("staged.txt", u'M', u'.'),
        row("both.txt", u'M', u'M'),
        FileStatus {
            .path = path("new.txt"), .index = QChar(u'R'), .worktree = QChar(u'.'), .originalPath = path("old.txt") },
        row("untracked.txt", u'?', u'?'),
        conflict("conflicted.txt"),
    });
    runTable({
        { "stage only-staged", StageRequest { { status }, { path("staged.txt") }, false }, mismatch },
        { "stage unstaged", StageRequest { { status }, { path("both.txt"), path("untracked.txt") }, false },
            std::nullopt },
        { "stage conflict", StageRequest { { status }, { path("conflicted.txt") }, true }, std::nullopt },
        { "stage unknown", StageRequest { { status }, { path("both.txt"), path("gone.txt") }, false }, mismatch },
        { "stage nothing", StageRequest { { status }, {}, false }, selectionSentence },
        { "unstage new path", UnstageRequest { { status }, { path("new.txt") } }, std::nullopt },
        { "unstage old path", UnstageRequest { { status }, { path("old.txt") } }, std::nullopt },
        { "unstage untracked", UnstageRequest { { status }, { path("untracked.txt") } }, mismatch },
        { "discard conflict", DiscardRequest { { status }, { path("conflicted.txt") } }, mismatch },
        { "discard change", DiscardRequest { { status }, { path("both.txt") } }, std::nullopt },
    });
}

TEST(GitWriteRequestValidatorTests, SelectionPathDataIsLimitedTo16MegabytesWithSeparators)
{
    const QByteArray longName(16777215, 'a');
    const auto status
        = snapshotOf({ FileStatus { .path = GitPath(longName), .index = QChar(u'.'), .worktree = QChar(u'M') } });
    EXPECT_EQ(validate(StageRequest { { status }, { GitPath(longName) }, false }), std::nullopt);
    EXPECT_EQ(validate(StageRequest { { status }, { GitPath(longName + 'b') }, false }), selectionSentence);
}

TEST(GitWriteRequestValidatorTests, DiscardKeepsNestedRepositoriesUnsafeNamesAndFilesInTheWay)
{
    const auto deletedFolder = snapshotOf({ row("dir", u'.', u'D'), row("dir/new.txt", u'?', u'?'),
        row("dir2/x", u'?', u'?'), row("sub/", u'?', u'?'), row("other/", u'?', u'?'),
        FileStatus { .path = GitPath(QByteArray("bad\xff.txt")), .index = QChar(u'?'), .worktree = QChar(u'?') } });
    const QString untrackedPrefix = QStringLiteral("Untracked files are where a discarded file comes back: ");
    const QString untrackedSuffix
        = QStringLiteral(". Git would delete them; move or delete them first. Nothing was discarded.");
    runTable({
        { "folder file under deleted file", DiscardRequest { { deletedFolder }, { path("dir") } },
            untrackedPrefix + QStringLiteral("dir/new.txt") + untrackedSuffix },
        { "deleted file above untracked", DiscardRequest { { deletedFolder }, { path("dir/new.txt") } },
            untrackedPrefix + QStringLiteral("dir") + untrackedSuffix },
        { "unrelated", DiscardRequest { { deletedFolder }, { path("dir2/x") } }, std::nullopt },
        { "nested repositories", DiscardRequest { { deletedFolder }, { path("other/"), path("sub/") } },
            QStringLiteral("Folders that are Git repositories of their own: sub/, other/. Orvo does not delete a "
                           "repository; nothing was discarded.") },
        { "unsafe name", DiscardRequest { { deletedFolder }, { GitPath(QByteArray("bad\xff.txt")) } },
            QStringLiteral(
                "A selected file has a name Orvo cannot pass to Git safely. Discard it in a terminal or your "
                "file manager; nothing was discarded.") },
    });
}

TEST(GitWriteRequestValidatorTests, ConflictRequestsNeedAConflictedFile)
{
    const auto status
        = snapshotOf({ conflict("both.txt"), conflict("gone.txt", u'D', u'U'), row("plain.txt", u'M', u'.'),
            FileStatus { .path = GitPath(QByteArray("odd\xff")),
                .index = QChar(u'U'),
                .worktree = QChar(u'U'),
                .isConflict = true } });
    const QString selectConflict = QStringLiteral("Select one conflicted file of the merge.");
    runTable({
        { "side both", ConflictSideRequest { { status }, path("both.txt"), ConflictChoice::Both },
            QStringLiteral("Choose one side for the whole file.") },
        { "side mine", ConflictSideRequest { { status }, path("both.txt"), ConflictChoice::Mine }, std::nullopt },
        { "side of plain", ConflictSideRequest { { status }, path("plain.txt"), ConflictChoice::Theirs },
            selectConflict },
        { "block negative", ConflictBlockRequest { { status }, path("both.txt"), -1, ConflictChoice::Both, "h" },
            QStringLiteral("Choose a conflict block of the file shown.") },
        { "block no hash", ConflictBlockRequest { { status }, path("both.txt"), 0, ConflictChoice::Both, "" },
            QStringLiteral("Choose a conflict block of the file shown.") },
        { "block", ConflictBlockRequest { { status }, path("both.txt"), 2, ConflictChoice::Both, "h" }, std::nullopt },
        { "block of plain", ConflictBlockRequest { { status }, path("plain.txt"), 0, ConflictChoice::Mine, "h" },
            selectConflict },
        { "reopen conflicted", ReopenConflictRequest { { status }, path("both.txt") },
            QStringLiteral("This file is already in conflict.") },
        { "reopen resolved", ReopenConflictRequest { { status }, path("plain.txt") }, std::nullopt },
        { "tool", MergeToolRequest { { status }, path("both.txt"), false }, std::nullopt },
        { "tool on plain", MergeToolRequest { { status }, path("plain.txt"), false },
            QStringLiteral("Select one conflicted file to open a tool.") },
        { "tool on deletion", MergeToolRequest { { status }, path("gone.txt"), false },
            QStringLiteral("The merge tool works on a file both sides changed. Choose the side to keep instead.") },
        { "editor on deletion", MergeToolRequest { { status }, path("gone.txt"), true }, std::nullopt },
        { "tool on odd name", MergeToolRequest { { status }, GitPath(QByteArray("odd\xff")), true },
            QStringLiteral("This path cannot be named to Git as text. Use your Git tools for this file.") },
    });
}

TEST(GitWriteRequestValidatorTests, CommitMergeAndRebaseRequests)
{
    const auto staged = snapshotOf({ row("a.txt", u'M', u'.') });
    const auto unstaged = snapshotOf({ row("a.txt", u'.', u'M') });
    const auto unborn = snapshotOf({ row("a.txt", u'A', u'.') }, false);
    runTable({
        { "commit", CommitRequest { { staged }, "Fix", false, false }, std::nullopt },
        { "commit nothing staged", CommitRequest { { unstaged }, "Fix", false, false },
            QStringLiteral("Stage at least one file before committing.") },
        { "finish merge", CommitRequest { { unstaged }, "Merge", true, false }, std::nullopt },
        { "amend unborn", CommitRequest { { unborn }, "Fix", false, true },
            QStringLiteral("There is no commit to amend yet.") },
        { "amend", CommitRequest { { unstaged }, "Fix", false, true }, std::nullopt },
        { "commit blank", CommitRequest { { staged }, " ", false, false },
            QStringLiteral("Enter a commit message of at most 64 KB without NUL characters.") },
        { "merge no head", MergeRequest { { staged }, "topic", "", false, "Merge" },
            QStringLiteral("Choose a branch to merge.") },
        { "merge NUL", MergeRequest { { staged }, "topic", id40, false, QStringLiteral("a") + QChar(u'\0') },
            QStringLiteral("Enter a merge commit message of at most 64 KB without NUL characters.") },
        { "merge", MergeRequest { { staged }, "topic", id40, true, "Merge topic" }, std::nullopt },
        { "rebase empty onto", RebaseRequest { { staged }, "main", "" },
            QStringLiteral("Choose a branch to rebase onto.") },
        { "rebase", RebaseRequest { { staged }, "main", id40 }, std::nullopt },
        { "rebase continue", RebaseContinueRequest { { staged }, "" },
            QStringLiteral("Enter a commit message of at most 64 KB without NUL characters.") },
    });
}

TEST(GitWriteRequestValidatorTests, BranchStashTagAndCommitChoices)
{
    const auto status = snapshotOf({});
    const auto signing = std::make_shared<const RepositorySnapshot>(status->withSignsTags(true));
    const auto branch
        = [&status](BranchAction action, QString name, std::optional<QString> start, std::optional<QString> track) {
              return BranchRequest { { status },
                  BranchOperation { std::move(name), std::move(start), true, std::move(track), std::nullopt }, action };
          };
    const QString trackSentence = QStringLiteral("The remote branch to track is not valid.");
    const QString stashSentence = QStringLiteral(
        "Use a stash message of at most 1,024 characters without control characters, not starting with '-'.");
    const QString tagSentence = QStringLiteral(
        "Enter a valid tag name: no spaces, no '..', not starting with '-' and not ending with '/' or '.lock'.");
    runTable({
        { "checkout 7", branch(BranchAction::Checkout, " abc1234 ", std::nullopt, std::nullopt), std::nullopt },
        { "checkout 6", branch(BranchAction::Checkout, "abc123", std::nullopt, std::nullopt),
            QStringLiteral("Choose a commit from the history list.") },
        { "track ref", branch(BranchAction::Create, "x", "main", "refs/remotes/origin/main"), std::nullopt },
        { "track short", branch(BranchAction::Create, "x", std::nullopt, "origin/main"), trackSentence },
        { "bad start", branch(BranchAction::Create, "x", "-main", std::nullopt),
            QStringLiteral("The start point is not valid. Choose a branch or commit from the list.") },
        { "stash apply none",
            StashRequest { { status }, StashOperation { "", false, std::nullopt }, StashAction::Apply },
            QStringLiteral("Choose a stash from the list.") },
        { "stash drop", StashRequest { { status }, StashOperation { "", false, " " + id40 }, StashAction::Drop },
            std::nullopt },
        { "stash push empty", StashRequest { { status }, StashOperation { "", true, std::nullopt }, StashAction::Push },
            std::nullopt },
        { "stash push dash",
            StashRequest { { status }, StashOperation { "-x", false, std::nullopt }, StashAction::Push },
            stashSentence },
        { "tag", TagRequest { { status }, TagOperation { "v1.0", id40, std::nullopt } }, std::nullopt },
        { "tag spaced", TagRequest { { status }, TagOperation { "v 1", id40, std::nullopt } }, tagSentence },
        { "tag short id", TagRequest { { status }, TagOperation { "v1", "abc1234", std::nullopt } }, commitGone },
        { "signed tag blank", TagRequest { { signing }, TagOperation { "v1", id40, " " } },
            QStringLiteral("Tags are signed in this repository, so a tag needs a message.") },
        { "signed tag", TagRequest { { signing }, TagOperation { "v1", id40, "Release" } }, std::nullopt },
        { "revert", RevertRequest { { status }, id40 }, std::nullopt },
        { "cherry-pick short", CherryPickRequest { { status }, "abc1234" }, commitGone },
        { "reset", ResetRequest { { status }, "", ResetMode::Hard },
            QStringLiteral("The commit to reset to is no longer available. Refresh and choose it again.") },
        { "ignore newline", IgnoreRequest { { status }, path("a"), "a\nb" },
            QStringLiteral("A line of .gitignore cannot be empty or hold a line break.") },
        { "ignore", IgnoreRequest { { status }, path("a"), "*.log" }, std::nullopt },
        { "sync", SyncRequest { { status }, {}, SyncAction::Fetch, std::nullopt },
            QStringLiteral("Unknown write operation.") },
        { "rename", BranchRenameRequest { { status }, "a", " b" }, std::nullopt },
    });
}

TEST(GitWriteRequestValidatorTests, FileVersionsPatchesAndRewrites)
{
    const auto status = snapshotOf({ row("dir/changed.txt", u'.', u'M'), row("file.txt", u'M', u'M'),
        row("quote\".txt", u'.', u'M'), row("added.txt", u'A', u'.') });
    const QString patchGone = QStringLiteral("That change is no longer in the file. Refresh and try again.");
    runTable({
        { "restore into folder in the way", RestoreFileRequest { { status }, id40, path("dir") },
            QStringLiteral("Files with changes are where the restored file goes: dir/changed.txt. Git would delete "
                           "them; move or delete them first.") },
        { "restore", RestoreFileRequest { { status }, id40, path("file.txt") }, std::nullopt },
        { "restore bad id", RestoreFileRequest { { status }, "zz", path("file.txt") },
            QStringLiteral("The commit to restore from is no longer available. Refresh and choose it again.") },
        { "restore odd name", RestoreFileRequest { { status }, id40, GitPath(QByteArray("\xfe")) }, notUtf8 },
        { "revert file odd source",
            RevertFileRequest { { status }, id40, path("file.txt"), GitPath(QByteArray("\xfe")) }, notUtf8 },
        { "revert file", RevertFileRequest { { status }, id40, path("file.txt"), path("old.txt") }, std::nullopt },
        { "revert file bad id", RevertFileRequest { { status }, "", path("file.txt"), std::nullopt },
            QStringLiteral("The commit whose changes to undo is no longer available. Refresh and choose it again.") },
        { "patch stage", PatchRequest { { status }, path("file.txt"), "@@", PatchAction::Stage, true }, std::nullopt },
        { "patch unstage", PatchRequest { { status }, path("file.txt"), "@@", PatchAction::Unstage, false },
            std::nullopt },
        { "patch unstage of unstaged only",
            PatchRequest { { status }, path("dir/changed.txt"), "@@", PatchAction::Unstage, false }, patchGone },
        { "patch of added", PatchRequest { { status }, path("added.txt"), "@@", PatchAction::Unstage, false },
            patchGone },
        { "patch quoted name", PatchRequest { { status }, path("quote\".txt"), "@@", PatchAction::Discard, true },
            patchGone },
        { "rewrite empty", RewriteRequest { { status }, std::nullopt, {} },
            QStringLiteral("The commits to edit could not be read. Refresh and try again.") },
        { "rewrite short base",
            RewriteRequest { { status }, "abc1234", { RewriteStep { id40, "s", "s", RewriteAction::Pick, "s" } } },
            QStringLiteral("The commits to edit could not be read. Refresh and try again.") },
    });
}

namespace {

const QString unknown = QStringLiteral("Unknown write operation.");
const QString noSnapshot
    = QStringLiteral("The repository state this change was chosen in is unknown. Refresh and try again.");

// Input a careless or hostile caller could build, one or more per kind, each with the sentence it must get.
QList<Case> hostileCases()
{
    const auto status = snapshotOf({ row("a.txt", u'M', u'M'), conflict("c.txt") });
    const QString six = QStringLiteral("abcdef");
    const QString long65 = QString(65, u'a');
    const QString control = QStringLiteral("bad\x01name");
    const GitPath controlPath(QByteArray("bad\x01\xff"));
    const QString chooseCommit = QStringLiteral("Choose a commit from the history list.");
    const QString commitMessage = QStringLiteral("Enter a commit message of at most 64 KB without NUL characters.");
    const QString remoteName = QStringLiteral("Remote names cannot contain spaces.");
    const QString remoteGone = QStringLiteral("That remote is no longer in this repository. Refresh and try again.");
    return {
        { "BranchCheckout6",
            BranchRequest {
                { status }, { six, std::nullopt, true, std::nullopt, std::nullopt }, BranchAction::Checkout },
            chooseCommit },
        { "BranchCheckout65",
            BranchRequest {
                { status }, { long65, std::nullopt, true, std::nullopt, std::nullopt }, BranchAction::Checkout },
            chooseCommit },
        { "BranchControlTrack",
            BranchRequest { { status }, { "x", std::nullopt, true, control, std::nullopt }, BranchAction::Create },
            QStringLiteral("The remote branch to track is not valid.") },
        { "BranchRenameControl", BranchRenameRequest { { status }, control, QStringLiteral("-") + long65 },
            std::nullopt },
        { "CherryPick65", CherryPickRequest { { status }, long65 }, commitGone },
        { "CommitNul", CommitRequest { { status }, QChar(u'\0'), false, false }, commitMessage },
        { "ConflictBlockNegative", ConflictBlockRequest { { status }, controlPath, -5, ConflictChoice::Both, "" },
            QStringLiteral("Choose a conflict block of the file shown.") },
        { "ConflictSideControl", ConflictSideRequest { { status }, controlPath, ConflictChoice::Mine },
            QStringLiteral("Select one conflicted file of the merge.") },
        { "DiscardControl", DiscardRequest { { status }, { controlPath } }, mismatch },
        { "IgnoreEmpty", IgnoreRequest { { status }, controlPath, "" },
            QStringLiteral("A line of .gitignore cannot be empty or hold a line break.") },
        { "LfsDownload", LfsDownloadRequest { { status }, control, six, "" }, unknown },
        { "MergeAbort", MergeAbortRequest { { status } }, std::nullopt },
        { "Merge6", MergeRequest { { status }, control, six, false, "m" },
            QStringLiteral("Choose a branch to merge.") },
        { "MergeToolControl", MergeToolRequest { { status }, controlPath, false },
            QStringLiteral("Select one conflicted file to open a tool.") },
        { "PatchReplacementCharacter",
            PatchRequest { { status }, path("a.txt"), QStringLiteral("+x\uFFFD"), PatchAction::Stage, true },
            QStringLiteral(
                "This file is not UTF-8 text, so its changes can only be staged, unstaged or discarded whole.") },
        { "PickAbort", PickAbortRequest { { status } }, std::nullopt },
        { "PickContinue", PickContinueRequest { { status } }, std::nullopt },
        { "Publish", PublishRequest { { status }, {} }, unknown },
        { "RebaseAbort", RebaseAbortRequest { { status } }, std::nullopt },
        { "RebaseContinueTooLong", RebaseContinueRequest { { status }, QString(65537, u'x') }, commitMessage },
        { "Rebase65", RebaseRequest { { status }, control, long65 },
            QStringLiteral("Choose a branch to rebase onto.") },
        { "RebaseSkip", RebaseSkipRequest { { status } }, std::nullopt },
        { "RemoteAddControl", RemoteAddRequest { { status }, control, "" }, remoteName },
        { "RemoteBranchDelete", RemoteBranchDeleteRequest { { status }, control, control }, unknown },
        { "RemoteEditGone", RemoteEditRequest { { status }, control, control, control }, remoteGone },
        { "RemoteRemoveGone", RemoteRemoveRequest { { status }, control }, remoteGone },
        { "RemoteTag", RemoteTagRequest { { status }, control, control, RemoteTagAction::Delete }, unknown },
        { "ReopenConflicted", ReopenConflictRequest { { status }, path("c.txt") },
            QStringLiteral("This file is already in conflict.") },
        { "Reset6", ResetRequest { { status }, six, ResetMode::Soft },
            QStringLiteral("The commit to reset to is no longer available. Refresh and choose it again.") },
        { "RestoreControl", RestoreFileRequest { { status }, six, controlPath }, notUtf8 },
        { "RevertFile6", RevertFileRequest { { status }, six, path("a"), std::nullopt },
            QStringLiteral("The commit whose changes to undo is no longer available. Refresh and choose it again.") },
        { "Revert65", RevertRequest { { status }, long65 }, commitGone },
        { "Rewrite6",
            RewriteRequest { { status }, std::nullopt, { RewriteStep { six, "", "", RewriteAction::Pick, "" } } },
            QStringLiteral("The commits to edit could not be read. Refresh and try again.") },
        { "StageControl", StageRequest { { status }, { controlPath }, false }, mismatch },
        { "StashControl", StashRequest { { status }, { control, false, std::nullopt }, StashAction::Push },
            QStringLiteral("Use a stash message of at most 1,024 characters without control characters, not starting "
                           "with '-'.") },
        { "SubmoduleUpdate", SubmoduleUpdateRequest { { status } }, unknown },
        { "SyncForcePush", SyncRequest { { status }, {}, SyncAction::ForcePush, control }, unknown },
        { "TagDeleteControl", TagDeleteRequest { { status }, control }, std::nullopt },
        { "TagControl", TagRequest { { status }, { control, long65, std::nullopt } },
            QStringLiteral(
                "Enter a valid tag name: no spaces, no '..', not starting with '-' and not ending with '/' or "
                "'.lock'.") },
        { "UnstageNothing", UnstageRequest { { status }, {} }, selectionSentence },
    };
}

void PrintTo(const Case& item, std::ostream* out)
{
    *out << item.name;
}

class GitWriteRequestValidatorHostileTests : public testing::TestWithParam<Case> { };

// One request of every kind, value-initialised, so none carries a snapshot.
template <std::size_t... Index> QList<GitWriteRequest> everyKindWithoutSnapshot(std::index_sequence<Index...>)
{
    return { GitWriteRequest(std::variant_alternative_t<Index, GitWriteRequest::Kind> {})... };
}

} // namespace

TEST_P(GitWriteRequestValidatorHostileTests, EndsInItsSentence)
{
    const Case& item = GetParam();
    std::optional<QString> result;
    EXPECT_NO_THROW(result = validate(item.request));
    EXPECT_EQ(result, item.expected) << result.value_or("absent").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, GitWriteRequestValidatorHostileTests, testing::ValuesIn(hostileCases()),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(GitWriteRequestValidatorTests, HostileTableCoversEveryKind)
{
    QSet<std::size_t> kinds;
    for (const Case& item : hostileCases())
        kinds.insert(item.request.kind().index());
    EXPECT_EQ(kinds.size(), std::variant_size_v<GitWriteRequest::Kind>);
}

TEST(GitWriteRequestValidatorTests, ALocalRequestWithoutItsSnapshotIsRefused)
{
    const QList<GitWriteRequest> requests
        = everyKindWithoutSnapshot(std::make_index_sequence<std::variant_size_v<GitWriteRequest::Kind>>());
    for (const GitWriteRequest& request : requests) {
        const std::optional<QString> expected = request.isRemoteSynchronization() ? unknown : noSnapshot;
        EXPECT_EQ(validate(request), expected) << request.toString().toStdString();
    }
    // Requests that pass every rule of their kind are refused all the same.
    runTable({
        { "revert", RevertRequest { {}, id40 }, noSnapshot },
        { "reset", ResetRequest { {}, id40, ResetMode::Hard }, noSnapshot },
        { "rebase", RebaseRequest { {}, "main", id40 }, noSnapshot },
        { "merge", MergeRequest { {}, "topic", id40, false, "Merge topic" }, noSnapshot },
        { "tag delete", TagDeleteRequest { {}, "v1.0" }, noSnapshot },
        { "branch rename", BranchRenameRequest { {}, "a", "b" }, noSnapshot },
    });
}
