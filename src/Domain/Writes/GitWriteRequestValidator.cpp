/*
 * Decides whether a request may go ahead before it is written: an absent text lets it through, a
 * present one is the sentence that refuses it. validate turns away local requests without a
 * snapshot, then visits the variant so that overload resolution picks the check for the kind held.
 * Staging, unstaging and discarding share one selection test, while discarding and restoring share
 * one test for files in the way. Within a check the rules run in order and the first failure is
 * the one reported, so their order decides which sentence the user sees.
 */
#include "Domain/Writes/GitWriteRequestValidator.h"

#include "Domain/Common/Counted.h"
#include "Domain/Merge/MergeConflict.h"
#include "Domain/Naming/RefNames.h"
#include "Domain/Naming/StashMessages.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Diff/HunkPatch.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Presentation/Text/FileVersionText.h"
#include "Domain/Presentation/Text/IndexOutcomeText.h"
#include "Domain/Presentation/Text/StashOutcomeText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Domain/Presentation/Text/WriteText.h"
#include "Domain/Rebase/RewritePlan.h"
#include "Domain/Sync/RemoteEdits.h"
#include "Domain/Writes/CoAuthors.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <exception>
#include <functional>

namespace Orvo::Domain::GitWriteRequestValidator {

namespace {

using Result = std::optional<QString>;

// Every local kind is checked against the snapshot it carries; validate refuses a request without one first.
template <typename Request> const RepositorySnapshot& snapshotOf(const Request& request)
{
    return *request.common.expected;
}

QString unknownOperation()
{
    return WriteOutcomeText::unknownOperation();
}

QString noSnapshot()
{
    return QStringLiteral("The repository state this change was chosen in is unknown. Refresh and try again.");
}

QString notChecked()
{
    return QStringLiteral("This change could not be checked, so nothing was written.");
}

Result refuse(const QString& sentence)
{
    return sentence;
}

QString notUtf8Name()
{
    return QStringLiteral("This file's name is not UTF-8 text, so Git cannot be given it.");
}

QString commitGone()
{
    return QStringLiteral("This commit is no longer available. Refresh the history and choose it again.");
}

bool isBlank(const std::optional<QString>& text)
{
    // An absent text counts as blank, just like one of white space alone.
    return !text || text->trimmed().isEmpty();
}

bool isValidId(const QString& id)
{
    // Only the form of the id is tested. A well-formed id can still name a commit the repository
    // does not have.
    return GitObjectId::isValid(QStringView(id));
}

// Paths are held by their raw bytes: equal bytes are equal keys. The views point into the request and the
// snapshot, which outlive one validation.
using PathSet = QSet<QByteArrayView>;

// The folders that hold a path: "a/b/c" gives "a" and "a/b". Stops when visit returns true.
template <typename Visit> void forEachFolder(const GitPath& path, Visit visit)
{
    const QByteArray& bytes = path.bytes();
    // Each separator ends one folder, so the shortest comes first. The path itself is not passed,
    // and a path without "/" causes no call.
    for (qsizetype index = bytes.indexOf('/'); index >= 0; index = bytes.indexOf('/', index + 1)) {
        // A view of the leading bytes, not a copy: it stays valid only as long as the path's own
        // bytes do.
        if (visit(QByteArrayView(bytes.constData(), index)))
            return;
    }
}

PathSet setOf(const QList<GitPath>& paths)
{
    PathSet set;
    set.reserve(paths.size());
    for (const GitPath& path : paths)
        set.insert(QByteArrayView(path.bytes()));
    return set;
}

// Accepts a selection when every path in it occurs in the snapshot, as the path or the original
// path of a row that the filter lets through. The filter states which rows the write can act on,
// so a path that is listed but in the wrong state is refused like one that is gone.
Result selection(const RepositorySnapshot& snapshot, const QList<GitPath>& paths,
    const std::function<bool(const FileStatus&)>& filter)
{
    if (paths.isEmpty())
        return WriteText::selectionTooLarge();
    qint64 bytes = 0;
    // Each path counts one byte more than its length: "a.txt" and "b/c" come to 6 + 4 = 10. A
    // total equal to the maximum still passes.
    for (const GitPath& path : paths)
        bytes += path.bytes().size() + 1;
    if (bytes > WriteText::maximumSelectionBytes)
        return WriteText::selectionTooLarge();
    // Only the selected paths go into the table, so a few files against a large status stay cheap.
    QHash<QByteArrayView, bool> found;
    found.reserve(paths.size());
    for (const GitPath& path : paths)
        found.insert(QByteArrayView(path.bytes()), false);
    // Taken from the table rather than the list, because a path listed twice has one entry. "a",
    // "a", "b" starts at 2; starting at 3, the count could not reach zero.
    qsizetype missing = found.size();
    // Lowers the count only on a path's first match, so a path found in two rows is not counted
    // twice. Paths outside the selection are ignored.
    const auto mark = [&found, &missing](const GitPath& path) {
        const auto entry = found.find(QByteArrayView(path.bytes()));
        if (entry != found.end() && !entry.value()) {
            entry.value() = true;
            --missing;
        }
    };
    for (const FileStatus& row : snapshot.files) {
        if (!filter(row))
            continue;
        mark(row.path);
        // One row vouches for both of its names, so a selection holding the old and the new path
        // of a renamed file is covered by that single row.
        if (row.originalPath)
            mark(*row.originalPath);
    }
    if (missing != 0)
        return QStringLiteral(
            "The selection no longer matches the displayed status. Refresh and select the files again.");
    return std::nullopt;
}

// Finds unselected rows that clash with a selected path over what is a file and what is a folder.
// With "a/b" selected, a row "a" blocks because it stands where the folder must be, and a row
// "a/b/c" blocks because it makes "a/b" a folder. A row "a/bc" does not block, since whole folder
// names are compared.
Result inTheWay(const RepositorySnapshot& snapshot, const QList<GitPath>& paths,
    const std::function<QString(const QString&)>& sentence)
{
    // Both sets hold views into paths, so the list given must live until this function returns.
    const PathSet selected = setOf(paths);
    PathSet folders;
    for (const GitPath& path : paths)
        forEachFolder(path, [&folders](QByteArrayView folder) {
            folders.insert(folder);
            // Returning false keeps the walk going, so that every folder above the path is
            // recorded.
            return false;
        });
    QStringList names;
    for (const FileStatus& row : snapshot.files) {
        const QByteArrayView bytes(row.path.bytes());
        // A selected row is part of the write itself and so cannot be in its way.
        if (selected.contains(bytes))
            continue;
        bool blocks = folders.contains(bytes);
        if (!blocks)
            forEachFolder(row.path, [&selected, &blocks](QByteArrayView folder) {
                blocks = selected.contains(folder);
                // One selected folder above the row is enough, so true ends the walk there.
                return blocks;
            });
        if (blocks)
            names.append(row.path.displayEscaped());
    }
    if (names.isEmpty())
        return std::nullopt;
    return sentence(names.join(QStringLiteral(", ")));
}

bool isConflicted(const RepositorySnapshot& snapshot, const GitPath& path)
{
    for (const FileStatus& row : snapshot.files) {
        // Only the row's current path is compared; its original path does not count here.
        if (row.isConflict && row.path.isSame(path))
            return true;
    }
    return false;
}

Result conflictedFile(const RepositorySnapshot& snapshot, const GitPath& path)
{
    if (!isConflicted(snapshot, path))
        return refuse(QStringLiteral("Select one conflicted file of the merge."));
    return std::nullopt;
}

bool safeRef(const QString& text, qsizetype limit)
{
    // White space around the text is ignored, so a pasted name with a trailing blank is judged by
    // its trimmed form.
    return RefNames::hasSafeCharacters(QStringView(text).trimmed(), limit);
}

Result check(const CommitRequest& request)
{
    // Comes before the general message rule so that a message made only of co-author lines is told
    // what it lacks, a subject above them.
    if (CoAuthors::lacksSubject(request.message))
        return refuse(WriteText::subjectAboveCoAuthors());
    if (!CommitRequest::isValidMessage(request.message))
        return WriteText::commitMessageInvalid();
    const RepositorySnapshot& snapshot = snapshotOf(request);
    // An amend needs an existing HEAD but no staged file, because it may change nothing but the
    // message. It returns here, before the test for staged files.
    if (request.amend) {
        if (!snapshot.head)
            return refuse(QStringLiteral("There is no commit to amend yet."));
        return std::nullopt;
    }
    // A commit that finishes a merge may have nothing staged: the merged content can equal HEAD,
    // and the commit still records the second parent.
    if (!request.finishesMerge) {
        for (const FileStatus& row : snapshot.files) {
            if (row.isStaged())
                return std::nullopt;
        }
        return refuse(QStringLiteral("Stage at least one file before committing."));
    }
    return std::nullopt;
}

Result check(const MergeRequest& request)
{
    if (!isValidId(request.fromHead))
        return refuse(QStringLiteral("Choose a branch to merge."));
    if (!CommitRequest::isValidMessage(request.message))
        return WriteText::mergeMessageInvalid();
    return std::nullopt;
}

Result check(const RebaseRequest& request)
{
    if (!isValidId(request.ontoHead))
        return refuse(QStringLiteral("Choose a branch to rebase onto."));
    return std::nullopt;
}

Result check(const RebaseContinueRequest& request)
{
    // The message follows the commit rule, but unlike for a plain commit no staged file is asked
    // for.
    if (!CommitRequest::isValidMessage(request.message))
        return WriteText::commitMessageInvalid();
    return std::nullopt;
}

Result check(const MergeToolRequest& request)
{
    const RepositorySnapshot& snapshot = snapshotOf(request);
    // Points into the snapshot's list, which the request keeps alive for the whole check.
    const FileStatus* conflicted = nullptr;
    for (const FileStatus& row : snapshot.files) {
        if (row.isConflict && row.path.isSame(request.path)) {
            conflicted = &row;
            break;
        }
    }
    if (!conflicted)
        return refuse(QStringLiteral("Select one conflicted file to open a tool."));
    if (!request.path.isDisplayable())
        return refuse(QStringLiteral("This path cannot be named to Git as text. Use your Git tools for this file."));
    // The test below concerns the merge tool alone; a request for the editor is accepted for any
    // conflicted file with a displayable path.
    if (request.editor)
        return std::nullopt;
    if (!MergeConflict { .file = *conflicted }.takesMergeTool())
        return refuse(
            QStringLiteral("The merge tool works on a file both sides changed. Choose the side to keep instead."));
    return std::nullopt;
}

Result check(const ConflictSideRequest& request)
{
    if (request.side == ConflictChoice::Both)
        return refuse(QStringLiteral("Choose one side for the whole file."));
    return conflictedFile(snapshotOf(request), request.path);
}

Result check(const ConflictBlockRequest& request)
{
    // A negative number or an empty hash cannot name a block. Whether the number is too high or
    // the hash still fits the file is not decided here, as only the status row is consulted.
    if (request.block < 0 || request.contentHash.isEmpty())
        return refuse(QStringLiteral("Choose a conflict block of the file shown."));
    return conflictedFile(snapshotOf(request), request.path);
}

Result check(const ReopenConflictRequest& request)
{
    // The reverse of the other conflict checks. A path without a row passes as well, since a
    // resolved file that equals HEAD drops out of git's status.
    if (isConflicted(snapshotOf(request), request.path))
        return refuse(QStringLiteral("This file is already in conflict."));
    return std::nullopt;
}

Result check(const StageRequest& request)
{
    return selection(snapshotOf(request), request.paths, [](const FileStatus& row) { return row.isUnstaged(); });
}

Result check(const UnstageRequest& request)
{
    return selection(snapshotOf(request), request.paths, [](const FileStatus& row) { return row.isStaged(); });
}

// Goes from the selection to its surroundings: the rows must still be there, their names must be
// usable, none may be a repository of its own, and no unselected file may be in the way. One
// failing file refuses the whole request, so a selection is not discarded in part.
Result check(const DiscardRequest& request)
{
    const RepositorySnapshot& snapshot = snapshotOf(request);
    if (Result refused
        = selection(snapshot, request.paths, [](const FileStatus& row) { return row.isWorkingTreeChange(); }))
        return refused;
    const PathSet selected = setOf(request.paths);
    for (const FileStatus& row : snapshot.files) {
        // The name test is limited to these three sorts of row. Any other selected row passes it
        // even when its path is not displayable.
        if ((row.isUntracked() || row.isIntentToAdd() || row.isSubmodule) && selected.contains(row.path.bytes())
            && !row.path.isDisplayable())
            return refuse(QStringLiteral("A selected file has a name Orvo cannot pass to Git safely. Discard it in a "
                                         "terminal or your file manager; nothing was discarded."));
    }
    // Gathers all such repositories before refusing, so that the sentence names each of them and
    // not just the first.
    QStringList repositories;
    for (const FileStatus& row : snapshot.files) {
        if (row.isRepositoryOfItsOwn() && selected.contains(row.path.bytes()))
            repositories.append(row.path.displayEscaped());
    }
    if (!repositories.isEmpty())
        return IndexOutcomeText::repositoriesKept(repositories.join(QStringLiteral(", ")));
    return inTheWay(snapshot, request.paths, IndexOutcomeText::untrackedInTheWay);
}

Result check(const ResetRequest& request)
{
    if (!isValidId(request.commit))
        return refuse(QStringLiteral("The commit to reset to is no longer available. Refresh and choose it again."));
    return std::nullopt;
}

Result check(const RestoreFileRequest& request)
{
    if (!request.path.isDisplayable())
        return notUtf8Name();
    if (!isValidId(request.commit))
        return refuse(
            QStringLiteral("The commit to restore from is no longer available. Refresh and choose it again."));
    // The one-element list is a temporary that lives until the call has returned, which is as long
    // as inTheWay holds views into it.
    return inTheWay(snapshotOf(request), { request.path }, FileVersionText::filesInTheWay);
}

Result check(const RevertFileRequest& request)
{
    if (!request.path.isDisplayable())
        return notUtf8Name();
    // A change that carries an original path needs both names to be text, so the old one goes
    // through the same test.
    if (request.originalPath && !request.originalPath->isDisplayable())
        return notUtf8Name();
    if (!isValidId(request.commit))
        return refuse(
            QStringLiteral("The commit whose changes to undo is no longer available. Refresh and choose it again."));
    return std::nullopt;
}

Result check(const RewriteRequest& request)
{
    // An absent base is accepted, while a present one must be a well-formed id. Without steps the
    // value is false from the start, and the loop below can only turn it false, never back to
    // true.
    bool readable = !request.steps.isEmpty() && (!request.base || isValidId(*request.base));
    for (const RewriteStep& step : request.steps)
        readable = readable && isValidId(step.id);
    if (!readable)
        return refuse(Failures::commitsToEditNotRead());
    // Reached only with at least one step and well-formed ids throughout, so the plan's own rules
    // need not expect less.
    return RewritePlan::refusal(request.steps);
}

Result check(const PatchRequest& request)
{
    // Decoding puts U+FFFD in place of bytes that are not UTF-8, so a patch holding it may no
    // longer match the file's real bytes. A file that truly contains this character is refused
    // too.
    if (request.patch.contains(QChar(QChar::ReplacementCharacter)))
        return refuse(QStringLiteral("This file is not UTF-8 text, so its changes can only be staged, unstaged or "
                                     "discarded whole."));
    // Unstaging is matched against the staged side of the row, the other actions against the
    // unstaged side.
    const bool staged = request.action == PatchAction::Unstage;
    for (const FileStatus& row : snapshotOf(request).files) {
        if (row.path.isSame(request.path) && HunkPatch::fits(row, staged))
            return std::nullopt;
    }
    return refuse(QStringLiteral("That change is no longer in the file. Refresh and try again."));
}

// Bridges two conventions: the RemoteEdits rules report success as an empty text, whereas a Result
// does so by holding no text. Passed on directly, an empty text would count as a refusal without
// words.
Result nonEmpty(const QString& error)
{
    if (error.isEmpty())
        return std::nullopt;
    return error;
}

Result check(const RemoteAddRequest& request)
{
    return nonEmpty(RemoteEdits::addError(snapshotOf(request), request.name, request.url));
}

Result check(const RemoteEditRequest& request)
{
    return nonEmpty(RemoteEdits::editError(snapshotOf(request), request.name, request.newName, request.url));
}

Result check(const RemoteRemoveRequest& request)
{
    return nonEmpty(RemoteEdits::removeError(snapshotOf(request), request.name));
}

Result check(const IgnoreRequest& request)
{
    // The pattern must stay one line: "*.log", a line feed and "src" would make two entries out of
    // one request.
    if (request.pattern.isEmpty() || request.pattern.contains(u'\n') || request.pattern.contains(u'\r')
        || request.pattern.contains(QChar(u'\0')))
        return refuse(QStringLiteral("A line of .gitignore cannot be empty or hold a line break."));
    return std::nullopt;
}

Result check(const TagRequest& request)
{
    if (!safeRef(request.tag.name, 255))
        return refuse(QStringLiteral("Enter a valid tag name: no spaces, no '..', not starting with '-' and not ending "
                                     "with '/' or '.lock'."));
    if (!isValidId(request.tag.commit))
        return commitGone();
    // A signed tag is a tag object with a message of its own. Where tags are not signed, a blank
    // message is accepted.
    if (snapshotOf(request).signsTags && isBlank(request.tag.message))
        return refuse(QStringLiteral("Tags are signed in this repository, so a tag needs a message."));
    return std::nullopt;
}

Result check(const RevertRequest& request)
{
    return isValidId(request.commit) ? Result() : commitGone();
}

Result check(const CherryPickRequest& request)
{
    return isValidId(request.commit) ? Result() : commitGone();
}

Result check(const BranchRequest& request)
{
    const BranchOperation& branch = request.branch;
    // A checkout takes a commit, so its name must have the form of an object id, which may be
    // abbreviated. The other actions may leave out the start point and the tracked branch, and
    // each is tested only when present.
    if (request.action == BranchAction::Checkout) {
        if (!GitObjectId::isAbbreviation(QStringView(branch.name).trimmed()))
            return refuse(QStringLiteral("Choose a commit from the history list."));
        return std::nullopt;
    }
    if (branch.startPoint && !safeRef(*branch.startPoint, 1024))
        return refuse(QStringLiteral("The start point is not valid. Choose a branch or commit from the list."));
    // The tracked branch must be a full ref name: "refs/remotes/origin/main" has the right start,
    // "origin/main" does not.
    if (branch.track
        && (!safeRef(*branch.track, 1024)
            || !QStringView(*branch.track).trimmed().startsWith(QLatin1String("refs/remotes/"))))
        return refuse(QStringLiteral("The remote branch to track is not valid."));
    return std::nullopt;
}

Result check(const StashRequest& request)
{
    // Applying and dropping pick an existing stash by its id, so the message is not looked at. For
    // the other actions the message is the only thing tested.
    if (request.action == StashAction::Apply || request.action == StashAction::Drop) {
        if (!request.stash.id || !isValidId(request.stash.id->trimmed()))
            return refuse(QStringLiteral("Choose a stash from the list."));
        return std::nullopt;
    }
    if (!StashMessages::isValid(QStringView(request.stash.message).trimmed()))
        return StashOutcomeText::messageRule();
    return std::nullopt;
}

// Only file names of the git directory that a write's private index takes, as the snapshot lists them: nothing
// that leads elsewhere.
Result check(const RecoveryIndexRequest& request)
{
    const RepositorySnapshot& snapshot = snapshotOf(request);
    const QStringList& shown = snapshot.recoveryIndexes;
    // The lock goes with the request exactly as the snapshot shows it: left by a program that no longer runs.
    if (request.indexLock != snapshot.staleIndexLock)
        return refuse(QStringLiteral("Only a recovery index the repository shows can be set aside. Refresh and "
                                     "try again."));
    // An empty list of names is accepted in one case: there is a lock to set aside and the
    // snapshot shows no recovery index. With a lock and one index shown, the names must not be
    // left empty.
    if (request.names.isEmpty() && !(request.indexLock && shown.isEmpty()))
        return refuse(QStringLiteral("There is no recovery index to set aside. Refresh and try again."));
    for (const QString& name : request.names) {
        // "orvo-write-7.index" is plain, while "orvo-write-/../x.index" is not, because a "/"
        // could lead out of the directory.
        const bool plain = name.startsWith(QLatin1String("orvo-write-")) && name.endsWith(QLatin1String(".index"))
            && !name.contains(u'/') && !name.contains(QChar(u'\0'));
        // Both tests must hold: a name of the right form is refused once the snapshot does not
        // list it, and a listed name still needs the form.
        if (!plain || !shown.contains(name))
            return refuse(QStringLiteral("Only a recovery index the repository shows can be set aside. Refresh and "
                                         "try again."));
    }
    return std::nullopt;
}

// Kinds that need no test.
Result check(const TagDeleteRequest&)
{
    return std::nullopt;
}
Result check(const BranchRenameRequest&)
{
    return std::nullopt;
}
Result check(const MergeAbortRequest&)
{
    return std::nullopt;
}
Result check(const RebaseSkipRequest&)
{
    return std::nullopt;
}
Result check(const RebaseAbortRequest&)
{
    return std::nullopt;
}
Result check(const PickContinueRequest&)
{
    return std::nullopt;
}
Result check(const PickAbortRequest&)
{
    return std::nullopt;
}

// The remote synchronisation service runs these kinds; this gate does not know them.
Result check(const LfsDownloadRequest&)
{
    return unknownOperation();
}
Result check(const PublishRequest&)
{
    return unknownOperation();
}
Result check(const RemoteBranchDeleteRequest&)
{
    return unknownOperation();
}
Result check(const RemoteTagRequest&)
{
    return unknownOperation();
}
Result check(const SubmoduleUpdateRequest&)
{
    return unknownOperation();
}
Result check(const SyncRequest&)
{
    return unknownOperation();
}

} // namespace

std::optional<QString> validate(const GitWriteRequest& request)
{
    // Every kind has its own overload above, so a kind added without its rules does not compile.
    try {
        // Has to run before the visit, because snapshotOf dereferences the snapshot without a test
        // of its own. Remote kinds may lack one here, as their checks return the unknown-operation
        // sentence without looking at it.
        if (!request.isRemoteSynchronization() && !request.common().expected)
            return noSnapshot();
        return std::visit([](const auto& kind) { return check(kind); }, request.kind());
    } catch (const std::exception&) {
        // The rules above do not throw on any request; should a shared rule fail all the same, the write still
        // ends as a refusal, worded as what it is.
        return notChecked();
    }
}

} // namespace Orvo::Domain::GitWriteRequestValidator
