/*
 * Feeds write requests to validate and compares the answer with an exact sentence, or with an
 * empty optional where the request must be accepted. Requests normally point to a shared, constant
 * snapshot built here from status rows, and the expected answers depend on those rows. Topic tests
 * pass their tables through runTable. The table from hostileCases drives a parameterised suite
 * instead, and is also counted to prove that it reaches every kind in the request variant. The
 * last test leaves the snapshot out and expects local requests to be refused for that reason
 * alone.
 */
#include "Domain/Writes/GitWriteRequestValidator.h"
#include "Support/CaseNames.h"
#include "Support/Edited.h"
#include "Support/StatusRows.h"

#include <gtest/gtest.h>

#include <QSet>

#include <utility>
#include <variant>

namespace GitWriteRequestValidatorTests {

using namespace Orvo::Domain;
using Orvo::Domain::GitWriteRequestValidator::validate;
using Orvo::Tests::edited;
using Orvo::Tests::pathOf;
using Orvo::Tests::statusRow;

namespace {

// Forty hexadecimal digits, the length of a SHA-1 object id. It is the head of the snapshots and
// the well-formed commit in the rows, so a refusal in a row that uses it has to come from some
// other field.
const QString id40 = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
// Expected when a stage, unstage or discard request names a path that has no row, or one whose row
// does not suit the action. One such path is enough to refuse the whole selection.
const QString mismatch
    = QStringLiteral("The selection no longer matches the displayed status. Refresh and select the files again.");
// One sentence answers two refusals, an empty path list and a list with too many bytes. The text
// cannot tell which rule spoke, so a row that expects it should break only one of the two.
const QString selectionSentence
    = QStringLiteral("Select files before updating the index; the selection must fit within 16 MB of path data.");
// Shared by tag, revert and cherry-pick. Reset, restore and file revert have wordings of their
// own, and the exact comparison would fail if this one were used in their rows.
const QString commitGone
    = QStringLiteral("This commit is no longer available. Refresh the history and choose it again.");
// Expected for the path of a restore and for the source path of a file revert. Discard and the
// merge tool meet the same obstacle with different sentences.
const QString notUtf8 = QStringLiteral("This file's name is not UTF-8 text, so Git cannot be given it.");

// Builds an unmerged row. The default U and U is Git's code for a file both sides changed, while D
// and U means that one side deleted it, a difference the merge tool rule depends on. The conflict
// flag is set explicitly, apart from the two letters.
FileStatus conflict(const char* name, char16_t index = u'U', char16_t worktree = u'U')
{
    return FileStatus { .path = pathOf(name), .index = QChar(index), .worktree = QChar(worktree), .isConflict = true };
}

// The finished snapshot goes into shared const storage, so all rows of a table can point to the
// same one and none can alter it for the next. Passing false for withHead leaves head at its
// default, which models a repository before its first commit. The branch name is set in both
// cases, since Git names a branch before any commit exists.
std::shared_ptr<const RepositorySnapshot> snapshotOf(QList<FileStatus> rows, bool withHead = true)
{
    RepositorySnapshot snapshot = RepositorySnapshot { .root = QStringLiteral("/repo"), .files = std::move(rows) };
    if (withHead)
        snapshot.head = id40;
    snapshot.branch = QStringLiteral("main");
    return std::make_shared<const RepositorySnapshot>(snapshot);
}

// An empty expected value means the request must be accepted; a string must equal the refusal
// character for character, so rewording a sentence in the validator means rewording it here. The
// name is a bare pointer that the row does not own, which is fine for the string literals used
// throughout.
struct Case {
    const char* name;
    GitWriteRequest request;
    std::optional<QString> expected;
};

// Goes through the whole table even after a failure, because the EXPECT macros record a problem
// and carry on. The row name in each message is the only clue to which row failed, so names should
// differ within a table.
void runTable(const QList<Case>& cases)
{
    for (const Case& item : cases) {
        // Declared inside the loop so that no answer carries over from the row before. If validate
        // throws, this stays empty and would equal the expected value of an accepted row; the
        // no-throw check is then what reports the failure.
        std::optional<QString> result;
        EXPECT_NO_THROW(result = validate(item.request)) << item.name;
        // The comparison works on the optional itself. The word absent appears only in the failure
        // text, where it stands for a request that was accepted.
        EXPECT_EQ(result, item.expected) << item.name << ": " << result.value_or("absent").toStdString();
    }
}

} // namespace

// Whether a row can be selected depends on its two letters: the first describes the index, the
// second the worktree, and a dot means no change there. For example, staged.txt has M and a dot,
// so there is nothing left to stage and the request is refused, while both.txt has M twice and can
// be staged.
TEST(GitWriteRequestValidatorTests, SelectionMustMatchTheListedRows)
{
    // The renamed row carries two paths. Unstaging is expected to accept either one, so a lookup
    // that compared only the current path would break the row that selects old.txt.
    const auto status = snapshotOf({
        statusRow("staged.txt", u'M', u'.'),
        statusRow("both.txt", u'M', u'M'),
        FileStatus { .path = pathOf("new.txt"),
            .index = QChar(u'R'),
            .worktree = QChar(u'.'),
            .originalPath = pathOf("old.txt") },
        statusRow("untracked.txt", u'?', u'?'),
        conflict("conflicted.txt"),
    });
    // The row that stages both.txt together with gone.txt shows that a valid path does not rescue
    // an unknown one. An untracked file can be staged but not unstaged, as the index holds nothing
    // of it. The conflicted file is accepted for staging with resolution set, yet refused for
    // discarding.
    runTable({
        { "stage only-staged",
            StageRequest { .common = { status }, .paths = { pathOf("staged.txt") }, .resolution = false }, mismatch },
        { "stage unstaged",
            StageRequest {
                .common = { status }, .paths = { pathOf("both.txt"), pathOf("untracked.txt") }, .resolution = false },
            std::nullopt },
        { "stage conflict",
            StageRequest { .common = { status }, .paths = { pathOf("conflicted.txt") }, .resolution = true },
            std::nullopt },
        { "stage unknown",
            StageRequest {
                .common = { status }, .paths = { pathOf("both.txt"), pathOf("gone.txt") }, .resolution = false },
            mismatch },
        { "stage nothing", StageRequest { .common = { status }, .paths = {}, .resolution = false }, selectionSentence },
        { "unstage new path", UnstageRequest { .common = { status }, .paths = { pathOf("new.txt") } }, std::nullopt },
        { "unstage old path", UnstageRequest { .common = { status }, .paths = { pathOf("old.txt") } }, std::nullopt },
        { "unstage untracked", UnstageRequest { .common = { status }, .paths = { pathOf("untracked.txt") } },
            mismatch },
        { "discard conflict", DiscardRequest { .common = { status }, .paths = { pathOf("conflicted.txt") } },
            mismatch },
        { "discard change", DiscardRequest { .common = { status }, .paths = { pathOf("both.txt") } }, std::nullopt },
    });
}

// Pins the limit to the byte. Each path counts with one separator, so a name of 16,777,215 bytes
// uses 16,777,216, which is exactly 16 times 1024 times 1024 and still fits.
TEST(GitWriteRequestValidatorTests, SelectionPathDataIsLimitedTo16MegabytesWithSeparators)
{
    const QByteArray longName(16777215, 'a');
    const auto status
        = snapshotOf({ FileStatus { .path = GitPath(longName), .index = QChar(u'.'), .worktree = QChar(u'M') } });
    EXPECT_EQ(validate(StageRequest { .common = { status }, .paths = { GitPath(longName) }, .resolution = false }),
        std::nullopt);
    // One more byte brings the total to 16,777,217. The longer name is not in the snapshot either,
    // so getting the selection sentence and not the mismatch sentence shows that size is checked
    // before the paths are looked up.
    EXPECT_EQ(
        validate(StageRequest { .common = { status }, .paths = { GitPath(longName + 'b') }, .resolution = false }),
        selectionSentence);
}

// Discarding brings a file back to its place, so the rows around the selected path matter as well
// as its own. The cases cover a path blocked by other rows, folders that are repositories
// themselves, and a name that is not text.
TEST(GitWriteRequestValidatorTests, DiscardKeepsNestedRepositoriesUnsafeNamesAndFilesInTheWay)
{
    // The name dir is a deleted file and at the same time the folder of an untracked file, so the
    // two cannot exist together. A trailing slash marks an untracked folder that is its own
    // repository. The byte 0xff never occurs in UTF-8, which makes the last name impossible to
    // hand over as text.
    const auto deletedFolder = snapshotOf({ statusRow("dir", u'.', u'D'), statusRow("dir/new.txt", u'?', u'?'),
        statusRow("dir2/x", u'?', u'?'), statusRow("sub/", u'?', u'?'), statusRow("other/", u'?', u'?'),
        FileStatus { .path = GitPath(QByteArray("bad\xff.txt")), .index = QChar(u'?'), .worktree = QChar(u'?') } });
    const QString untrackedPrefix = QStringLiteral("Untracked files are where a discarded file comes back: ");
    const QString untrackedSuffix
        = QStringLiteral(". Git would delete them; move or delete them first. Nothing was discarded.");
    // The collision is looked for in both directions: selecting dir reports dir/new.txt beneath
    // it, and selecting dir/new.txt reports dir above it. Matching respects the slash, since
    // dir2/x begins with the same letters and is neither reported nor blocked. The nested
    // repositories are selected as other/, sub/ but listed as sub/, other/, which is the order of
    // the snapshot rows and not that of the request.
    runTable({
        { "folder file under deleted file", DiscardRequest { .common = { deletedFolder }, .paths = { pathOf("dir") } },
            untrackedPrefix + QStringLiteral("dir/new.txt") + untrackedSuffix },
        { "deleted file above untracked",
            DiscardRequest { .common = { deletedFolder }, .paths = { pathOf("dir/new.txt") } },
            untrackedPrefix + QStringLiteral("dir") + untrackedSuffix },
        { "unrelated", DiscardRequest { .common = { deletedFolder }, .paths = { pathOf("dir2/x") } }, std::nullopt },
        { "nested repositories",
            DiscardRequest { .common = { deletedFolder }, .paths = { pathOf("other/"), pathOf("sub/") } },
            QStringLiteral("Folders that are Git repositories of their own: sub/, other/. Orvo does not delete a "
                           "repository; nothing was discarded.") },
        { "unsafe name",
            DiscardRequest { .common = { deletedFolder }, .paths = { GitPath(QByteArray("bad\xff.txt")) } },
            QStringLiteral(
                "A selected file has a name Orvo cannot pass to Git safely. Discard it in a terminal or your "
                "file manager; nothing was discarded.") },
    });
}

// Most of these requests need a row flagged as a conflict; reopening is the reverse and needs one
// that is not. The file plain.txt therefore serves as the refused path for side, block and tool,
// and as the accepted one for reopening.
TEST(GitWriteRequestValidatorTests, ConflictRequestsNeedAConflictedFile)
{
    // The row gone.txt was deleted on one side, so a three-way tool lacks one of its versions. The
    // last row is a genuine conflict whose name is not UTF-8, so a refusal there comes from the
    // name and not from a missing conflict.
    const auto status
        = snapshotOf({ conflict("both.txt"), conflict("gone.txt", u'D', u'U'), statusRow("plain.txt", u'M', u'.'),
            FileStatus { .path = GitPath(QByteArray("odd\xff")),
                .index = QChar(u'U'),
                .worktree = QChar(u'U'),
                .isConflict = true } });
    // Used for a whole side and for a single block. The merge tool has a sentence of its own for
    // the same condition.
    const QString selectConflict = QStringLiteral("Select one conflicted file of the merge.");
    // Both is a valid choice for one block but not for a whole file. A block number counts from
    // zero and must come with a non-empty content hash, so -1 with a hash and 0 without one fail
    // alike, while 2 with a hash passes. The editor flag lifts the rule against deletions, as the
    // two gone.txt rows show, but it does not lift the rule about the name.
    runTable({
        { "side both",
            ConflictSideRequest { .common = { status }, .path = pathOf("both.txt"), .side = ConflictChoice::Both },
            QStringLiteral("Choose one side for the whole file.") },
        { "side mine",
            ConflictSideRequest { .common = { status }, .path = pathOf("both.txt"), .side = ConflictChoice::Mine },
            std::nullopt },
        { "side of plain",
            ConflictSideRequest { .common = { status }, .path = pathOf("plain.txt"), .side = ConflictChoice::Theirs },
            selectConflict },
        { "block negative",
            ConflictBlockRequest { .common = { status },
                .path = pathOf("both.txt"),
                .block = -1,
                .choice = ConflictChoice::Both,
                .contentHash = "h" },
            QStringLiteral("Choose a conflict block of the file shown.") },
        { "block no hash",
            ConflictBlockRequest { .common = { status },
                .path = pathOf("both.txt"),
                .block = 0,
                .choice = ConflictChoice::Both,
                .contentHash = "" },
            QStringLiteral("Choose a conflict block of the file shown.") },
        { "block",
            ConflictBlockRequest { .common = { status },
                .path = pathOf("both.txt"),
                .block = 2,
                .choice = ConflictChoice::Both,
                .contentHash = "h" },
            std::nullopt },
        { "block of plain",
            ConflictBlockRequest { .common = { status },
                .path = pathOf("plain.txt"),
                .block = 0,
                .choice = ConflictChoice::Mine,
                .contentHash = "h" },
            selectConflict },
        { "reopen conflicted", ReopenConflictRequest { .common = { status }, .path = pathOf("both.txt") },
            QStringLiteral("This file is already in conflict.") },
        { "reopen resolved", ReopenConflictRequest { .common = { status }, .path = pathOf("plain.txt") },
            std::nullopt },
        { "tool", MergeToolRequest { .common = { status }, .path = pathOf("both.txt"), .editor = false },
            std::nullopt },
        { "tool on plain", MergeToolRequest { .common = { status }, .path = pathOf("plain.txt"), .editor = false },
            QStringLiteral("Select one conflicted file to open a tool.") },
        { "tool on deletion", MergeToolRequest { .common = { status }, .path = pathOf("gone.txt"), .editor = false },
            QStringLiteral("The merge tool works on a file both sides changed. Choose the side to keep instead.") },
        { "editor on deletion", MergeToolRequest { .common = { status }, .path = pathOf("gone.txt"), .editor = true },
            std::nullopt },
        { "tool on odd name",
            MergeToolRequest { .common = { status }, .path = GitPath(QByteArray("odd\xff")), .editor = true },
            QStringLiteral("This path cannot be named to Git as text. Use your Git tools for this file.") },
    });
}

// The need for a staged file applies to an ordinary commit only. Finishing a merge and amending
// are both accepted with nothing staged, because either can be meaningful without new content in
// the index.
TEST(GitWriteRequestValidatorTests, CommitMergeAndRebaseRequests)
{
    const auto staged = snapshotOf({ statusRow("a.txt", u'M', u'.') });
    const auto unstaged = snapshotOf({ statusRow("a.txt", u'.', u'M') });
    // The row is staged on purpose. With no head as the only thing missing, the refusal to amend
    // can be put down to the absent commit and not to an empty index.
    const auto unborn = snapshotOf({ statusRow("a.txt", u'A', u'.') }, false);
    // A message made of one blank counts as empty. The merge and rebase rows with an empty head
    // still carry a branch name, which shows that the name alone does not identify the target. The
    // NUL is appended as a QChar because converting a char literal to QString would stop at it,
    // and the row would then test the harmless message a.
    runTable({
        { "commit", CommitRequest { .common = { staged }, .message = "Fix", .finishesMerge = false, .amend = false },
            std::nullopt },
        { "commit nothing staged",
            CommitRequest { .common = { unstaged }, .message = "Fix", .finishesMerge = false, .amend = false },
            QStringLiteral("Stage at least one file before committing.") },
        { "finish merge",
            CommitRequest { .common = { unstaged }, .message = "Merge", .finishesMerge = true, .amend = false },
            std::nullopt },
        { "amend unborn",
            CommitRequest { .common = { unborn }, .message = "Fix", .finishesMerge = false, .amend = true },
            QStringLiteral("There is no commit to amend yet.") },
        { "amend", CommitRequest { .common = { unstaged }, .message = "Fix", .finishesMerge = false, .amend = true },
            std::nullopt },
        { "commit blank",
            CommitRequest { .common = { staged }, .message = " ", .finishesMerge = false, .amend = false },
            QStringLiteral("Enter a commit message of at most 64 KB without NUL characters.") },
        { "merge no head",
            MergeRequest {
                .common = { staged }, .fromName = "topic", .fromHead = "", .noFastForward = false, .message = "Merge" },
            QStringLiteral("Choose a branch to merge.") },
        { "merge NUL",
            MergeRequest { .common = { staged },
                .fromName = "topic",
                .fromHead = id40,
                .noFastForward = false,
                .message = QStringLiteral("a") + QChar(u'\0') },
            QStringLiteral("Enter a merge commit message of at most 64 KB without NUL characters.") },
        { "merge",
            MergeRequest { .common = { staged },
                .fromName = "topic",
                .fromHead = id40,
                .noFastForward = true,
                .message = "Merge topic" },
            std::nullopt },
        { "rebase empty onto", RebaseRequest { .common = { staged }, .ontoName = "main", .ontoHead = "" },
            QStringLiteral("Choose a branch to rebase onto.") },
        { "rebase", RebaseRequest { .common = { staged }, .ontoName = "main", .ontoHead = id40 }, std::nullopt },
        { "rebase continue", RebaseContinueRequest { .common = { staged }, .message = "" },
            QStringLiteral("Enter a commit message of at most 64 KB without NUL characters.") },
    });
}

// These requests are decided by their own fields and, for tags, by the signing setting of the
// snapshot, which is why the snapshot here has no rows at all.
TEST(GitWriteRequestValidatorTests, BranchStashTagAndCommitChoices)
{
    const auto status = snapshotOf({});
    // Builds a second snapshot that differs only in signing. The first one is constant and stays
    // in use for the unsigned rows, where a tag without a message is accepted.
    const auto signing
        = std::make_shared<const RepositorySnapshot>(edited(*status, [&](auto& copy) { copy.signsTags = true; }));
    // Fills in the parts of a branch request that the rows do not vary, leaving name, start point
    // and tracked branch. The operation is initialised by position, so reordering its members
    // could silently swap the start point and the tracked branch, which have the same type here.
    const auto branch
        = [&status](BranchAction action, QString name, std::optional<QString> start, std::optional<QString> track) {
              return BranchRequest { .common = { status },
                  .branch = BranchOperation { std::move(name), std::move(start), true, std::move(track), std::nullopt },
                  .action = action };
          };
    const QString trackSentence = QStringLiteral("The remote branch to track is not valid.");
    const QString stashSentence = QStringLiteral(
        "Use a stash message of at most 1,024 characters without control characters, not starting with '-'.");
    // The text lists several rules, yet the exact comparison sees only that one of them was
    // broken. The row with v 1 breaks the rule about spaces.
    const QString tagSentence = QStringLiteral(
        "Enter a valid tag name: no spaces, no '..', not starting with '-' and not ending with '/' or '.lock'.");
    // Surrounding blanks are ignored in ids: the checkout of abc1234 with a blank on each side
    // passes with seven digits, while abc123 has six and fails. Tag and cherry-pick are stricter
    // and refuse the same seven digits. A tracked branch has to be a full ref name, so origin/main
    // fails where refs/remotes/origin/main passes. A start point with a leading dash is refused,
    // since Git would read it as an option. An empty stash message is fine for a push, whereas
    // apply needs a stash to be chosen.
    runTable({
        { "checkout 7", branch(BranchAction::Checkout, " abc1234 ", std::nullopt, std::nullopt), std::nullopt },
        { "checkout 6", branch(BranchAction::Checkout, "abc123", std::nullopt, std::nullopt),
            QStringLiteral("Choose a commit from the history list.") },
        { "track ref", branch(BranchAction::Create, "x", "main", "refs/remotes/origin/main"), std::nullopt },
        { "track short", branch(BranchAction::Create, "x", std::nullopt, "origin/main"), trackSentence },
        { "bad start", branch(BranchAction::Create, "x", "-main", std::nullopt),
            QStringLiteral("The start point is not valid. Choose a branch or commit from the list.") },
        { "stash apply none",
            StashRequest { .common = { status },
                .stash = StashOperation { "", false, std::nullopt },
                .action = StashAction::Apply },
            QStringLiteral("Choose a stash from the list.") },
        { "stash drop",
            StashRequest {
                .common = { status }, .stash = StashOperation { "", false, " " + id40 }, .action = StashAction::Drop },
            std::nullopt },
        { "stash push empty",
            StashRequest {
                .common = { status }, .stash = StashOperation { "", true, std::nullopt }, .action = StashAction::Push },
            std::nullopt },
        { "stash push dash",
            StashRequest { .common = { status },
                .stash = StashOperation { "-x", false, std::nullopt },
                .action = StashAction::Push },
            stashSentence },
        { "tag", TagRequest { .common = { status }, .tag = TagOperation { "v1.0", id40, std::nullopt } },
            std::nullopt },
        { "tag spaced", TagRequest { .common = { status }, .tag = TagOperation { "v 1", id40, std::nullopt } },
            tagSentence },
        { "tag short id", TagRequest { .common = { status }, .tag = TagOperation { "v1", "abc1234", std::nullopt } },
            commitGone },
        { "signed tag blank", TagRequest { .common = { signing }, .tag = TagOperation { "v1", id40, " " } },
            QStringLiteral("Tags are signed in this repository, so a tag needs a message.") },
        { "signed tag", TagRequest { .common = { signing }, .tag = TagOperation { "v1", id40, "Release" } },
            std::nullopt },
        { "revert", RevertRequest { .common = { status }, .commit = id40 }, std::nullopt },
        { "cherry-pick short", CherryPickRequest { .common = { status }, .commit = "abc1234" }, commitGone },
        { "reset", ResetRequest { .common = { status }, .commit = "", .mode = ResetMode::Hard },
            QStringLiteral("The commit to reset to is no longer available. Refresh and choose it again.") },
        { "ignore newline", IgnoreRequest { .common = { status }, .path = pathOf("a"), .pattern = "a\nb" },
            QStringLiteral("A line of .gitignore cannot be empty or hold a line break.") },
        { "ignore nul", IgnoreRequest { .common = { status }, .path = pathOf("a"), .pattern = QString(QChar(u'\0')) },
            QStringLiteral("A line of .gitignore cannot be empty or hold a line break.") },
        { "ignore", IgnoreRequest { .common = { status }, .path = pathOf("a"), .pattern = "*.log" }, std::nullopt },
        { "sync",
            SyncRequest { .common = { status }, .sync = {}, .action = SyncAction::Fetch, .accountId = std::nullopt },
            QStringLiteral("Unknown write operation.") },
        { "rename", BranchRenameRequest { .common = { status }, .name = "a", .newName = " b" }, std::nullopt },
    });
}

// Requests that bring back old content need a usable commit id, paths that are valid text, and a
// destination free of changed files. Patches depend on the letters of their row, and rewrites on a
// complete list of steps.
TEST(GitWriteRequestValidatorTests, FileVersionsPatchesAndRewrites)
{
    // Each row fails or passes a patch for one reason: changed only in the worktree, changed on
    // both sides, a quote in the name, or newly added to the index.
    const auto status = snapshotOf({ statusRow("dir/changed.txt", u'.', u'M'), statusRow("file.txt", u'M', u'M'),
        statusRow("quote\".txt", u'.', u'M'), statusRow("added.txt", u'A', u'.') });
    // The same sentence answers three different causes below, namely nothing staged to unstage, an
    // added file, and a quote in the name. Only the row name tells them apart when one fails.
    const QString patchGone = QStringLiteral("That change is no longer in the file. Refresh and try again.");
    // Restoring dir is blocked because the changed dir/changed.txt lies beneath it, while
    // restoring file.txt passes although that very file has changes: only other files in the way
    // count. The file revert checks its source path too, so a good path with a source of byte 0xfe
    // is still refused. Unstaging a patch works for file.txt, whose index letter is M, but not for
    // added.txt, whose letter is A.
    runTable({
        { "restore into folder in the way",
            RestoreFileRequest { .common = { status }, .commit = id40, .path = pathOf("dir") },
            QStringLiteral("Files with changes are where the restored file goes: dir/changed.txt. Git would delete "
                           "them; move or delete them first.") },
        { "restore", RestoreFileRequest { .common = { status }, .commit = id40, .path = pathOf("file.txt") },
            std::nullopt },
        { "restore bad id", RestoreFileRequest { .common = { status }, .commit = "zz", .path = pathOf("file.txt") },
            QStringLiteral("The commit to restore from is no longer available. Refresh and choose it again.") },
        { "restore odd name",
            RestoreFileRequest { .common = { status }, .commit = id40, .path = GitPath(QByteArray("\xfe")) }, notUtf8 },
        { "revert file odd source",
            RevertFileRequest { .common = { status },
                .commit = id40,
                .path = pathOf("file.txt"),
                .originalPath = GitPath(QByteArray("\xfe")) },
            notUtf8 },
        { "revert file",
            RevertFileRequest {
                .common = { status }, .commit = id40, .path = pathOf("file.txt"), .originalPath = pathOf("old.txt") },
            std::nullopt },
        { "revert file bad id",
            RevertFileRequest {
                .common = { status }, .commit = "", .path = pathOf("file.txt"), .originalPath = std::nullopt },
            QStringLiteral("The commit whose changes to undo is no longer available. Refresh and choose it again.") },
        { "patch stage",
            PatchRequest { .common = { status },
                .path = pathOf("file.txt"),
                .patch = "@@",
                .action = PatchAction::Stage,
                .lines = true },
            std::nullopt },
        { "patch unstage",
            PatchRequest { .common = { status },
                .path = pathOf("file.txt"),
                .patch = "@@",
                .action = PatchAction::Unstage,
                .lines = false },
            std::nullopt },
        { "patch unstage of unstaged only",
            PatchRequest { .common = { status },
                .path = pathOf("dir/changed.txt"),
                .patch = "@@",
                .action = PatchAction::Unstage,
                .lines = false },
            patchGone },
        { "patch of added",
            PatchRequest { .common = { status },
                .path = pathOf("added.txt"),
                .patch = "@@",
                .action = PatchAction::Unstage,
                .lines = false },
            patchGone },
        { "patch quoted name",
            PatchRequest { .common = { status },
                .path = pathOf("quote\".txt"),
                .patch = "@@",
                .action = PatchAction::Discard,
                .lines = true },
            patchGone },
        { "rewrite empty", RewriteRequest { .common = { status }, .base = std::nullopt, .steps = {} },
            QStringLiteral("The commits to edit could not be read. Refresh and try again.") },
        { "rewrite short base",
            RewriteRequest { .common = { status },
                .base = "abc1234",
                .steps = { RewriteStep { id40, "s", "s", RewriteAction::Pick, "s" } } },
            QStringLiteral("The commits to edit could not be read. Refresh and try again.") },
    });
}

namespace {

// The answer to kinds that synchronise with a remote. They get it with a snapshot and without one,
// so it does not depend on the state of the repository.
const QString unknown = QStringLiteral("Unknown write operation.");
// The answer to a local request that carries no snapshot, whatever else is right or wrong in it.
const QString noSnapshot
    = QStringLiteral("The repository state this change was chosen in is unknown. Refresh and try again.");

// Input a careless or hostile caller could build, one or more per kind, each with the sentence it must get.
QList<Case> hostileCases()
{
    // The snapshot is held by a local pointer that ends with this function, while the rows live on
    // in the returned list. The requests therefore have to keep it alive themselves. It describes
    // no remotes, which is why editing or removing one is answered as gone.
    const auto status = snapshotOf({ statusRow("a.txt", u'M', u'M'), conflict("c.txt") });
    // All six characters are hexadecimal digits, so only the length can be at fault: it is one
    // short of the seven that a checkout accepts.
    const QString six = QStringLiteral("abcdef");
    // One character more than the 64 hexadecimal digits of a SHA-256 object id, again with valid
    // digits so that nothing but the length is wrong.
    const QString long65 = QString(65, u'a');
    const QString control = QStringLiteral("bad\x01name");
    // Holds a control character and a byte that is not UTF-8, and matches no row. This makes the
    // order of checks visible. Staging and the merge tool answer that the path is not a listed or
    // conflicted file, so the lookup comes before any complaint about the name.
    const GitPath controlPath(QByteArray("bad\x01\xff"));
    const QString chooseCommit = QStringLiteral("Choose a commit from the history list.");
    const QString commitMessage = QStringLiteral("Enter a commit message of at most 64 KB without NUL characters.");
    // Expected for a name with a control character and no space in it, so the rule is wider than
    // the sentence says. The URL in that row is empty as well, which shows that the name is judged
    // first.
    const QString remoteName = QStringLiteral("Remote names cannot contain spaces.");
    const QString remoteGone = QStringLiteral("That remote is no longer in this repository. Refresh and try again.");
    // Several rows break more than one rule and so fix which answer wins. A restore with a short
    // id and an unreadable path reports the path; a tag with a bad name and a 65-digit commit
    // reports the name; a conflict block of -5 on an unlisted path reports the block. The rebase
    // message of 65,537 characters is one past 64 times 1024. Row names have no blanks or
    // punctuation because they are meant for test names.
    return {
        { "BranchCheckout6",
            BranchRequest { .common = { status },
                .branch = { six, std::nullopt, true, std::nullopt, std::nullopt },
                .action = BranchAction::Checkout },
            chooseCommit },
        { "BranchCheckout65",
            BranchRequest { .common = { status },
                .branch = { long65, std::nullopt, true, std::nullopt, std::nullopt },
                .action = BranchAction::Checkout },
            chooseCommit },
        { "BranchControlTrack",
            BranchRequest { .common = { status },
                .branch = { "x", std::nullopt, true, control, std::nullopt },
                .action = BranchAction::Create },
            QStringLiteral("The remote branch to track is not valid.") },
        { "BranchRenameControl",
            BranchRenameRequest { .common = { status }, .name = control, .newName = QStringLiteral("-") + long65 },
            std::nullopt },
        { "CherryPick65", CherryPickRequest { .common = { status }, .commit = long65 }, commitGone },
        { "CommitNul",
            CommitRequest { .common = { status }, .message = QChar(u'\0'), .finishesMerge = false, .amend = false },
            commitMessage },
        { "ConflictBlockNegative",
            ConflictBlockRequest { .common = { status },
                .path = controlPath,
                .block = -5,
                .choice = ConflictChoice::Both,
                .contentHash = "" },
            QStringLiteral("Choose a conflict block of the file shown.") },
        { "ConflictSideControl",
            ConflictSideRequest { .common = { status }, .path = controlPath, .side = ConflictChoice::Mine },
            QStringLiteral("Select one conflicted file of the merge.") },
        { "DiscardControl", DiscardRequest { .common = { status }, .paths = { controlPath } }, mismatch },
        { "IgnoreEmpty", IgnoreRequest { .common = { status }, .path = controlPath, .pattern = "" },
            QStringLiteral("A line of .gitignore cannot be empty or hold a line break.") },
        { "LfsDownload",
            LfsDownloadRequest { .common = { status }, .remote = control, .commit = six, .notDownloaded = "" },
            unknown },
        { "MergeAbort", MergeAbortRequest { .common = { status } }, std::nullopt },
        { "Merge6",
            MergeRequest {
                .common = { status }, .fromName = control, .fromHead = six, .noFastForward = false, .message = "m" },
            QStringLiteral("Choose a branch to merge.") },
        { "MergeToolControl", MergeToolRequest { .common = { status }, .path = controlPath, .editor = false },
            QStringLiteral("Select one conflicted file to open a tool.") },
        { "PatchReplacementCharacter",
            PatchRequest { .common = { status },
                .path = pathOf("a.txt"),
                .patch = QStringLiteral("+x\uFFFD"),
                .action = PatchAction::Stage,
                .lines = true },
            QStringLiteral(
                "This file is not UTF-8 text, so its changes can only be staged, unstaged or discarded whole.") },
        { "PickAbort", PickAbortRequest { .common = { status } }, std::nullopt },
        { "PickContinue", PickContinueRequest { .common = { status } }, std::nullopt },
        { "Publish", PublishRequest { .common = { status }, .publish = {} }, unknown },
        { "RebaseAbort", RebaseAbortRequest { .common = { status } }, std::nullopt },
        { "RebaseContinueTooLong", RebaseContinueRequest { .common = { status }, .message = QString(65537, u'x') },
            commitMessage },
        { "Rebase65", RebaseRequest { .common = { status }, .ontoName = control, .ontoHead = long65 },
            QStringLiteral("Choose a branch to rebase onto.") },
        { "RebaseSkip", RebaseSkipRequest { .common = { status } }, std::nullopt },
        { "RecoveryIndexNone",
            RecoveryIndexRequest { .common = { status }, .action = RecoveryIndexAction::Discard, .names = {} },
            QStringLiteral("There is no recovery index to set aside. Refresh and try again.") },
        { "RecoveryIndexOutside",
            RecoveryIndexRequest { .common = { status },
                .action = RecoveryIndexAction::Discard,
                .names = { "orvo-write-/../../x.index" } },
            QStringLiteral("Only a recovery index the repository shows can be set aside. Refresh and try again.") },
        { "RemoteAddControl", RemoteAddRequest { .common = { status }, .name = control, .url = "" }, remoteName },
        { "RemoteBranchDelete", RemoteBranchDeleteRequest { .common = { status }, .remote = control, .name = control },
            unknown },
        { "RemoteEditGone",
            RemoteEditRequest { .common = { status }, .name = control, .newName = control, .url = control },
            remoteGone },
        { "RemoteRemoveGone", RemoteRemoveRequest { .common = { status }, .name = control }, remoteGone },
        { "RemoteTag",
            RemoteTagRequest {
                .common = { status }, .remote = control, .name = control, .action = RemoteTagAction::Delete },
            unknown },
        { "ReopenConflicted", ReopenConflictRequest { .common = { status }, .path = pathOf("c.txt") },
            QStringLiteral("This file is already in conflict.") },
        { "Reset6", ResetRequest { .common = { status }, .commit = six, .mode = ResetMode::Soft },
            QStringLiteral("The commit to reset to is no longer available. Refresh and choose it again.") },
        { "RestoreControl", RestoreFileRequest { .common = { status }, .commit = six, .path = controlPath }, notUtf8 },
        { "RevertFile6",
            RevertFileRequest {
                .common = { status }, .commit = six, .path = pathOf("a"), .originalPath = std::nullopt },
            QStringLiteral("The commit whose changes to undo is no longer available. Refresh and choose it again.") },
        { "Revert65", RevertRequest { .common = { status }, .commit = long65 }, commitGone },
        { "Rewrite6",
            RewriteRequest { .common = { status },
                .base = std::nullopt,
                .steps = { RewriteStep { six, "", "", RewriteAction::Pick, "" } } },
            QStringLiteral("The commits to edit could not be read. Refresh and try again.") },
        { "StageControl", StageRequest { .common = { status }, .paths = { controlPath }, .resolution = false },
            mismatch },
        { "StashControl",
            StashRequest {
                .common = { status }, .stash = { control, false, std::nullopt }, .action = StashAction::Push },
            QStringLiteral("Use a stash message of at most 1,024 characters without control characters, not starting "
                           "with '-'.") },
        { "SubmoduleUpdate", SubmoduleUpdateRequest { .common = { status } }, unknown },
        { "SyncForcePush",
            SyncRequest { .common = { status }, .sync = {}, .action = SyncAction::ForcePush, .accountId = control },
            unknown },
        { "TagDeleteControl", TagDeleteRequest { .common = { status }, .name = control }, std::nullopt },
        { "TagControl", TagRequest { .common = { status }, .tag = { control, long65, std::nullopt } },
            QStringLiteral(
                "Enter a valid tag name: no spaces, no '..', not starting with '-' and not ending with '/' or "
                "'.lock'.") },
        { "UnstageNothing", UnstageRequest { .common = { status }, .paths = {} }, selectionSentence },
    };
}

// Googletest finds this overload through the namespace of Case, so it must stay in the same one.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Case& item, std::ostream* out)
{
    *out << item.name;
}

// Holds no state of its own; it exists to tie the parameter type to the suite, so that each row
// becomes a separate test.
class GitWriteRequestValidatorHostileTests : public testing::TestWithParam<Case> { };

// One request of every kind, value-initialised, so none carries a snapshot.
template <std::size_t... Index> QList<GitWriteRequest> everyKindWithoutSnapshot(std::index_sequence<Index...>)
{
    // Expands to one element per index, in the order of the variant. The empty braces leave the
    // snapshot pointer null and the other fields at their defaults. A kind added to the variant
    // joins the list without a change here, provided it can be built from empty braces.
    return { GitWriteRequest(std::variant_alternative_t<Index, GitWriteRequest::Kind> {})... };
}

// Does for one row what runTable does for a list. As a test of its own, a row can be run and
// reported separately, and the parameter printed with a failure identifies it.
TEST_P(GitWriteRequestValidatorHostileTests, EndsInItsSentence)
{
    const Case& item = GetParam();
    std::optional<QString> result;
    EXPECT_NO_THROW(result = validate(item.request));
    EXPECT_EQ(result, item.expected) << result.value_or("absent").toStdString();
}

// Googletest requires parameter names to be unique within the suite and made of letters, digits
// and underscores. A new row should keep to that, unlike the rows of the other tables, whose names
// contain blanks.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, GitWriteRequestValidatorHostileTests, testing::ValuesIn(hostileCases()), Orvo::Tests::CaseName());

} // namespace

// Guards the table against falling behind the variant: a new kind without a hostile row makes the
// count too small and fails here.
TEST(GitWriteRequestValidatorTests, HostileTableCoversEveryKind)
{
    // A set, because a kind may have several rows. The three branch rows, for example, share one
    // variant index and count once.
    QSet<std::size_t> kinds;
    for (const Case& item : hostileCases())
        kinds.insert(item.request.kind().index());
    EXPECT_EQ(kinds.size(), std::variant_size_v<GitWriteRequest::Kind>);
}

// Without a snapshot there is nothing to judge a selection against, so local requests are expected
// to stop there. Both halves are needed: the first uses requests with empty fields, the second
// uses complete ones.
TEST(GitWriteRequestValidatorTests, ALocalRequestWithoutItsSnapshotIsRefused)
{
    // These requests break other rules too. An empty stage request would get the selection
    // sentence if it had a snapshot, so receiving the snapshot sentence proves that this check
    // runs first.
    const QList<GitWriteRequest> requests
        = everyKindWithoutSnapshot(std::make_index_sequence<std::variant_size_v<GitWriteRequest::Kind>>());
    for (const GitWriteRequest& request : requests) {
        // Remote kinds are sorted out by the request's own classification and not by a list kept
        // here, so a new remote kind is expected to get the unknown answer as soon as it is
        // classified as one.
        const std::optional<QString> expected = request.isRemoteSynchronization() ? unknown : noSnapshot;
        EXPECT_EQ(validate(request), expected) << request.toString().toStdString();
    }
    // Requests that pass every rule of their kind are refused all the same.
    runTable({
        { "revert", RevertRequest { .common = {}, .commit = id40 }, noSnapshot },
        { "reset", ResetRequest { .common = {}, .commit = id40, .mode = ResetMode::Hard }, noSnapshot },
        { "rebase", RebaseRequest { .common = {}, .ontoName = "main", .ontoHead = id40 }, noSnapshot },
        { "merge",
            MergeRequest {
                .common = {}, .fromName = "topic", .fromHead = id40, .noFastForward = false, .message = "Merge topic" },
            noSnapshot },
        { "tag delete", TagDeleteRequest { .common = {}, .name = "v1.0" }, noSnapshot },
        { "branch rename", BranchRenameRequest { .common = {}, .name = "a", .newName = "b" }, noSnapshot },
    });
}

} // namespace GitWriteRequestValidatorTests
