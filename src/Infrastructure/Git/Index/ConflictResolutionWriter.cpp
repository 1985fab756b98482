#include "Infrastructure/Git/Index/ConflictResolutionWriter.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Merge/ConflictDocument.h"
#include "Domain/Merge/ConflictSides.h"
#include "Domain/Presentation/Text/ConflictOutcomeText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Conflicts/ConflictFileOrigin.h"
#include "Infrastructure/Git/Conflicts/ConflictFileText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/State/RepositoryPathGuard.h"
#include "Infrastructure/Git/State/StateFile.h"
#include "Infrastructure/Git/WriteGate/PathspecFile.h"
#include "Infrastructure/Git/WriteGate/WorkingFileKeeper.h"

#include <QCryptographicHash>

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

#include <sys/stat.h>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::RepositorySnapshot;
namespace ConflictOutcomeText = Domain::ConflictOutcomeText;

namespace {

using PathspecFile::fromStandardInput;
using PathspecFile::nulSeparated;

using ConflictFileOrigin::sideEntry;
using ConflictSideEntry = ConflictFileOrigin::SideEntry;

// The bytes of a working file that is a plain file with no link on its way from the root; nothing otherwise.
std::optional<QByteArray> plainFileBytes(const QString& root, const QString& fullPath)
{
    if (RepositoryPathGuard::hasLink(root, fullPath))
        return std::nullopt;
    struct stat status { };
    if (::lstat(QFile::encodeName(fullPath).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    QFile file(fullPath);
    if (!file.open(QIODevice::ReadOnly))
        throw Domain::IOException(QStringLiteral("Could not read '%1'.").arg(fullPath));
    return file.readAll();
}

// Where a copy of the user's version of the file is kept: in Orvo's folder of the git directory.
QString copyPathOf(const RepositorySnapshot& state, const Domain::GitPath& path)
{
    return state.gitDirectory ? WorkingFileKeeper::copyPathIn(*state.gitDirectory, path.display()) : QString();
}

QString sha256(const QByteArray& bytes)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(bytes);
    return StateFile::fingerprint(hash);
}

// The commands that take a side of a conflicted path on the private index, each with whether it reads the path from
// its standard input: no side (it deleted the file) removes the path; a submodule's side is its commit; a file's is
// checked out, staged and given the side's executable bit.
QList<QPair<QStringList, bool>> sideSteps(
    const std::optional<ConflictSideEntry>& side, bool theirs, const QString& path)
{
    QList<QPair<QStringList, bool>> steps;
    if (!side) {
        steps.append({ { QStringLiteral("rm"), QStringLiteral("--quiet"), fromStandardInput, nulSeparated }, true });
    } else if (side->mode == QStringLiteral("160000")) {
        steps.append({ { QStringLiteral("update-index"), QStringLiteral("--cacheinfo"),
                           QStringLiteral("160000,") + side->objectId + QLatin1Char(',') + path },
            false });
    } else {
        steps.append({ { QStringLiteral("checkout"), theirs ? QStringLiteral("--theirs") : QStringLiteral("--ours"),
                           fromStandardInput, nulSeparated },
            true });
        steps.append({ { QStringLiteral("add"), fromStandardInput, nulSeparated }, true });
        if (side->mode == QStringLiteral("100755"))
            steps.append({ { QStringLiteral("update-index"), QStringLiteral("--chmod=+x"), QStringLiteral("--"), path },
                false });
        else if (side->mode == QStringLiteral("100644"))
            steps.append({ { QStringLiteral("update-index"), QStringLiteral("--chmod=-x"), QStringLiteral("--"), path },
                false });
    }
    return steps;
}

// The user's own bytes of a working file a side is written over, held by the keeper: settling puts them back or
// leaves them beside the file, and says which.
class UsersFile {
public:
    UsersFile(WorkingFileKeeper& keeper, IndexTransaction& transaction, const QString& name)
        : keeper_(keeper)
        , transaction_(transaction)
        , name_(name)
    {
    }

    // The fate of the user's bytes, before the details.
    QString settle(bool putBack, const QString& details)
    {
        QString fate;
        // Once the index holding the side is live, the side stays in the file too.
        back_ = putBack && !transaction_.isPublished() && keeper_.putBack();
        if (back_) {
            fate = ConflictOutcomeText::versionPutBack(name_);
        } else if (const std::optional<QString> kept = keeper_.keepForUser()) {
            fate = ConflictOutcomeText::versionKept(name_, *kept);
        }
        return details.isEmpty() || fate.isEmpty() ? fate + details : fate + QLatin1Char('\n') + details;
    }

    // Whether the last settling put the user's bytes back.
    bool isBack() const { return back_; }

private:
    WorkingFileKeeper& keeper_;
    IndexTransaction& transaction_;
    const QString& name_;
    bool back_ = false;
};

} // namespace

ConflictResolutionWriter::ConflictResolutionWriter(WriteCommandRunner runner, IndexPublisher publisher,
    MergeResolutionReader resolutions, ConflictMarkerSizes markerSizes)
    : runner_(std::move(runner))
    , publisher_(std::move(publisher))
    , resolutions_(std::move(resolutions))
    , markerSizes_(std::move(markerSizes))
{
}

std::optional<QString> ConflictResolutionWriter::workingBlob(
    const QString& root, const Domain::GitPath& path, const CancellationToken& token) const
{
    const GitResult hashed
        = runner_.run(root, { QStringLiteral("hash-object"), QStringLiteral("--"), path.display() }, token);
    if (hashed.exitCode != 0)
        return std::nullopt;
    return QString::fromLatin1(hashed.standardOutput.trimmed());
}

bool ConflictResolutionWriter::isGitsConflictFile(const RepositorySnapshot& state, const Domain::GitPath& path,
    const QByteArray& listing, const QByteArray& working, const CancellationToken& token) const
{
    const int markerSize
        = markerSizes_.read(state.root, { path }, token).value(path.key(), Domain::ConflictText::defaultMarkerSize);
    const ConflictFileOrigin::Run run
        = [&](const QStringList& arguments) { return runner_.run(state.root, arguments, token); };
    return ConflictFileOrigin::isGitsConflictFile(
        run, listing, path, workingBlob(state.root, path, token), working, markerSize);
}

GitWriteResult ConflictResolutionWriter::useSide(const Domain::ConflictSideRequest& request,
    const RepositorySnapshot& state, IndexTransaction& transaction, const CancellationToken& token) const
{
    if (!request.path.isDisplayable())
        return GitWriteResult::rejected(
            QStringLiteral("This path cannot be named to Git as text. Use your Git tools for this file."));
    return takeSide(request, state, transaction, token);
}

GitWriteResult ConflictResolutionWriter::takeSide(const Domain::ConflictSideRequest& request,
    const RepositorySnapshot& state, IndexTransaction& transaction, const CancellationToken& token) const
{
    const QString path = request.path.display();
    const PresetRunOptions onPrivateIndex { .indexFile = transaction.privateIndexPath() };
    const GitResult listed = runner_.run(state.root,
        { QStringLiteral("ls-files"), QStringLiteral("--stage"), QStringLiteral("-z"), QStringLiteral("--"), path },
        token, onPrivateIndex);
    if (listed.exitCode != 0 || listed.standardOutput.isEmpty())
        return GitWriteResult::rejected(ConflictOutcomeText::sidesNotListed(), GitOutputText::details(listed));
    const bool theirs = request.side == Domain::ConflictChoice::Theirs;
    const std::optional<ConflictSideEntry> side = sideEntry(
        listed.standardOutput, request.path.bytes(), theirs ? QByteArrayLiteral("3") : QByteArrayLiteral("2"));

    const QList<QPair<QStringList, bool>> steps = sideSteps(side, theirs, path);
    const QByteArray input = WriteCommandRunner::encodePaths({ request.path });
    // The answer names the chosen side in the words the page shows for it (in a rebase git's "theirs" is "yours").
    const QString chosen = Domain::ConflictSides::forSnapshot(&state).wordOf(request.side);
    const QString name = request.path.displayEscaped();
    const QString fullPath = RepositoryPathGuard::safePath(state.root, path);
    // The user's own edits of the conflicted file (blocks taken, text typed) are in the working file alone: a side
    // taken over them leaves them beside the file, named in the answer.
    const std::optional<QByteArray> working = plainFileBytes(state.root, fullPath);
    const bool ownEdits = working && !isGitsConflictFile(state, request.path, listed.standardOutput, *working, token);
    WorkingFileKeeper keeper(
        fullPath, transaction.privateIndexPath() + QStringLiteral(".working"), copyPathOf(state, request.path));
    // From the first command that writes or removes the working file on, the user's own bytes of it (hand edits of
    // the conflict among them) may be held by the keeper alone: every way out but success puts them back, or leaves
    // them to the user, and says which.
    bool fileWritten = false;
    UsersFile usersFile(keeper, transaction, name);
    try {
        for (const auto& [arguments, withPaths] : steps) {
            PresetRunOptions options = onPrivateIndex;
            if (withPaths)
                options.standardInput = input;
            const bool writesFile
                = arguments.first() == QStringLiteral("checkout") || arguments.first() == QStringLiteral("rm");
            fileWritten = fileWritten || writesFile;
            const GitResult result = runner_.run(state.root, arguments, token, options);
            if (result.exitCode == 0)
                continue;
            const QString details = GitOutputText::details(result);
            if (!fileWritten)
                return GitWriteResult::rejected(ConflictOutcomeText::sideNotTaken(), details);
            // A git that failed while writing the file may have written it wholly, in part or not at all: nothing
            // changed only once the user's file is back. After a later step the side was written; that is for review.
            const QString settled = usersFile.settle(true, details);
            if (writesFile && usersFile.isBack())
                return GitWriteResult::rejected(ConflictOutcomeText::sideNotTaken(), details);
            return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
                .message = Domain::WriteOutcomeText::interrupted(),
                .details = settled };
        }
        GitWriteResult published = publisher_.publish(state, transaction,
            side ? ConflictOutcomeText::resolvedWith(name, chosen)
                 : ConflictOutcomeText::resolvedAsDeleted(name, chosen),
            token);
        // A refused publish left the index as it was, and the file goes back too; any other outcome but success may
        // have made the side live, so the user's bytes are left beside it.
        if (published.outcome != GitWriteOutcome::Succeeded) {
            published.details = usersFile.settle(published.outcome == GitWriteOutcome::Rejected, published.details);
            if (published.outcome == GitWriteOutcome::Rejected && !usersFile.isBack())
                published.outcome = GitWriteOutcome::Uncertain;
        } else if (ownEdits) {
            if (const std::optional<QString> kept = keeper.keepForUser())
                published.message += QLatin1Char(' ') + ConflictOutcomeText::versionKept(name, *kept);
        }
        return published;
    } catch (const Domain::OperationCanceledException&) {
        return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
            .message = Domain::WriteOutcomeText::interrupted(),
            .details = fileWritten ? usersFile.settle(true, {}) : QString() };
    } catch (...) {
        if (!fileWritten)
            throw;
        const QString settled = usersFile.settle(true, {});
        if (usersFile.isBack())
            throw;
        return GitWriteResult {
            .outcome = GitWriteOutcome::Uncertain, .message = Domain::WriteOutcomeText::unverified(), .details = settled
        };
    }
}

GitWriteResult ConflictResolutionWriter::takeBlock(
    const Domain::ConflictBlockRequest& request, const RepositorySnapshot& state, const CancellationToken& token) const
{
    if (!request.path.isDisplayable())
        return GitWriteResult::rejected(
            QStringLiteral("This path cannot be named to Git as text. Use your Git tools for this file."));
    const QString fullPath = RepositoryPathGuard::safePath(state.root, request.path.display());
    const std::optional<QByteArray> bytes = plainFileBytes(state.root, fullPath);
    if (!bytes)
        return GitWriteResult::rejected(ConflictOutcomeText::notPlainFile());
    if (sha256(*bytes) != request.contentHash)
        return GitWriteResult::rejected(ConflictOutcomeText::changedSinceShown());

    const int markerSize = markerSizes_.read(state.root, { request.path }, token)
                               .value(request.path.key(), Domain::ConflictText::defaultMarkerSize);
    const Domain::ConflictText text = ConflictFileText::from(*bytes, markerSize);
    const std::optional<Domain::ConflictDocument> document
        = text.isReadable() ? Domain::ConflictDocument::parse(text.text, markerSize) : std::nullopt;
    if (!document || request.block >= document->blocks().size())
        return GitWriteResult::rejected(ConflictOutcomeText::blocksChanged());
    // The block at the index must be the one shown: a choice made on a card of another block, even one alike in the
    // same file, never lands here.
    if (request.shownMine || request.shownTheirs) {
        const auto texts = [](const std::optional<QList<Domain::ConflictLine>>& lines) {
            QStringList out;
            for (const Domain::ConflictLine& line : lines.value_or(QList<Domain::ConflictLine> {}))
                out << line.text;
            return out;
        };
        const QList<Domain::ConflictPart> parts = document->parts();
        const auto there = std::find_if(
            parts.begin(), parts.end(), [&](const Domain::ConflictPart& part) { return part.block == request.block; });
        if (there == parts.end() || request.shownMine != texts(there->mine)
            || request.shownTheirs != texts(there->theirs))
            return GitWriteResult::rejected(ConflictOutcomeText::blocksChanged());
    }
    const qsizetype blocks = document->blocks().size();
    // The text keeps a leading byte order mark as U+FEFF and every line with its own ending, so its UTF-8 form
    // differs from the file only inside the chosen block.
    const QByteArray written = document->take(request.block, request.choice).toUtf8();

    token.throwIfCancellationRequested();
    // The file is replaced in one rename, with its permissions, and only while it still holds the bytes shown.
    QSaveFile file(fullPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(written) != written.size())
        throw Domain::IOException(QStringLiteral("Could not write '%1'.").arg(fullPath));
    if (plainFileBytes(state.root, fullPath) != bytes) {
        file.cancelWriting();
        return GitWriteResult::rejected(ConflictOutcomeText::changedSinceShown());
    }
    if (!file.commit())
        throw Domain::IOException(QStringLiteral("Could not write '%1'.").arg(fullPath));
    return GitWriteResult { .outcome = GitWriteOutcome::Succeeded,
        .message = ConflictOutcomeText::blockUses(request.block + 1, static_cast<int>(blocks),
            request.path.displayEscaped(), Domain::ConflictSides::forSnapshot(&state).wordOf(request.choice)) };
}

GitWriteResult ConflictResolutionWriter::reopen(const Domain::ReopenConflictRequest& request,
    const RepositorySnapshot& state, IndexTransaction& transaction, const CancellationToken& token) const
{
    if (!request.path.isDisplayable())
        return GitWriteResult::rejected(
            QStringLiteral("This path cannot be named to Git as text. Use your Git tools for this file."));
    const PresetRunOptions onPrivateIndex { .indexFile = transaction.privateIndexPath() };
    // Git brings back only the conflict whose stages the index still remembers; for any other path it would check
    // the index version out over the working file.
    const GitResult remembered = runner_.run(state.root,
        { QStringLiteral("ls-files"), QStringLiteral("--resolve-undo"), QStringLiteral("-z"), QStringLiteral("--"),
            request.path.display() },
        token, onPrivateIndex);
    if (remembered.exitCode != 0)
        return GitWriteResult::rejected(ConflictOutcomeText::notReopened(), GitOutputText::details(remembered));
    if (!sideEntry(remembered.standardOutput, request.path.bytes(), QByteArrayLiteral("2"))
        && !sideEntry(remembered.standardOutput, request.path.bytes(), QByteArrayLiteral("3")))
        return GitWriteResult::rejected(ConflictOutcomeText::notReopened());
    const QString fullPath = RepositoryPathGuard::safePath(state.root, request.path.display());
    // What git last wrote there is the staged resolution: a working file edited since holds the user's own bytes,
    // which the conflicted content replaces only where the user agreed; otherwise they are left beside the file.
    // The question the user answered named the replacement, not the loss: a copy is kept either way.
    bool ownEdits = false;
    if (plainFileBytes(state.root, fullPath)) {
        const GitResult staged = runner_.run(state.root,
            { QStringLiteral("ls-files"), QStringLiteral("--stage"), QStringLiteral("-z"), QStringLiteral("--"),
                request.path.display() },
            token, onPrivateIndex);
        const std::optional<ConflictSideEntry> entry = staged.exitCode == 0
            ? sideEntry(staged.standardOutput, request.path.bytes(), QByteArrayLiteral("0"))
            : std::nullopt;
        ownEdits = !entry || workingBlob(state.root, request.path, token) != entry->objectId;
    }
    const QString name = request.path.displayEscaped();
    WorkingFileKeeper keeper(
        fullPath, transaction.privateIndexPath() + QStringLiteral(".working"), copyPathOf(state, request.path));
    // From the checkout on, git may have written the file wholly, in part or not at all: nothing changed only once
    // the user's bytes are back in it and the private index was not made live; otherwise they are kept beside it.
    bool fileBack = false;
    const auto settleFile = [&](const QString& details) {
        QString fate;
        fileBack = !transaction.isPublished() && keeper.putBack();
        if (fileBack)
            fate = ConflictOutcomeText::versionPutBack(name);
        else if (const std::optional<QString> kept = keeper.keepForUser())
            fate = ConflictOutcomeText::versionKept(name, *kept);
        return details.isEmpty() || fate.isEmpty() ? fate + details : fate + QLatin1Char('\n') + details;
    };
    const auto interrupted = [&](const QString& details) {
        return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
            .message = Domain::WriteOutcomeText::interrupted(),
            .details = details };
    };
    try {
        const GitResult result = runner_.run(state.root,
            { QStringLiteral("checkout"), QStringLiteral("-m"), fromStandardInput, nulSeparated }, token,
            { .standardInput = WriteCommandRunner::encodePaths({ request.path }),
                .indexFile = transaction.privateIndexPath() });
        if (result.exitCode != 0) {
            const QString details = GitOutputText::details(result);
            const QString settled = settleFile(details);
            if (fileBack)
                return GitWriteResult::rejected(ConflictOutcomeText::notReopened(), details);
            return interrupted(settled);
        }
        GitWriteResult published
            = publisher_.publish(state, transaction, ConflictOutcomeText::inConflictAgain(name), token);
        if (published.outcome != GitWriteOutcome::Succeeded) {
            published.details = settleFile(published.details);
            if (!fileBack && published.outcome != GitWriteOutcome::Uncertain)
                published.outcome = GitWriteOutcome::Uncertain;
        } else if (ownEdits) {
            if (const std::optional<QString> kept = keeper.keepForUser())
                published.message += QLatin1Char(' ') + ConflictOutcomeText::versionKept(name, *kept);
        }
        return published;
    } catch (const Domain::OperationCanceledException&) {
        const QString settled = settleFile({});
        if (fileBack)
            return GitWriteResult { .outcome = GitWriteOutcome::Cancelled,
                .message = Domain::WriteOutcomeText::operationCanceled(),
                .details = settled };
        return interrupted(settled);
    } catch (...) {
        const QString settled = settleFile({});
        if (fileBack)
            throw;
        return GitWriteResult {
            .outcome = GitWriteOutcome::Uncertain, .message = Domain::WriteOutcomeText::unverified(), .details = settled
        };
    }
}

std::optional<QString> ConflictResolutionWriter::refuseMarkers(const QList<Domain::GitPath>& paths,
    const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const
{
    QList<Domain::GitPath> conflicted;
    for (const Domain::GitPath& path : paths) {
        const bool isConflict = std::any_of(state.files.begin(), state.files.end(),
            [&](const Domain::FileStatus& row) { return row.isConflict && row.path.bytes() == path.bytes(); });
        if (path.isDisplayable() && isConflict)
            conflicted << path;
    }
    if (conflicted.isEmpty())
        return std::nullopt;
    const QHash<QString, int> sizes = markerSizes_.read(state.root, conflicted, token);
    for (const Domain::GitPath& path : conflicted) {
        const auto [counted, blocks]
            = ConflictFileText::countMarkers(state.root, path.display(), sizes.value(path.key(), 7), token);
        if (counted && blocks > 0)
            return Domain::ConflictOutcomeText::markersStillThere(path.displayEscaped());
    }
    return std::nullopt;
}

std::optional<QString> ConflictResolutionWriter::markersLeft(
    const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const
{
    const std::optional<QString> theirs = state.theirs();
    if (!theirs)
        return std::nullopt;
    QStringList names;
    for (const Domain::ResolvedPath& resolved : resolutions_.readResolved(state.root, *theirs, token)) {
        if (resolved.hasMarkers)
            names << resolved.path.displayEscaped();
    }
    if (names.isEmpty())
        return std::nullopt;
    return names.join(QStringLiteral(", "));
}

std::optional<QString> ConflictResolutionWriter::stillBlocked(const Domain::RepositorySnapshot& state,
    const QString& blockedSentence, const QString& actionWord, const Domain::CancellationToken& token) const
{
    if (std::any_of(state.files.begin(), state.files.end(), [](const auto& row) { return row.isConflict; }))
        return blockedSentence;
    if (const std::optional<QString> names = markersLeft(state, token))
        return Domain::WriteOutcomeText::markersLeft(actionWord, *names);
    return std::nullopt;
}

} // namespace Orvo::Infrastructure
