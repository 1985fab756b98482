#include "Infrastructure/Git/Index/ConflictResolutionWriter.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Merge/ConflictDocument.h"
#include "Domain/Merge/ConflictSides.h"
#include "Domain/Presentation/Text/ConflictOutcomeText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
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

// One side of a conflicted file as the index lists it.
struct ConflictSideEntry {
    QString mode;
    QString objectId;
};

// The entry of the stage among "ls-files --stage -z" records ("mode id stage<TAB>path"), for exactly the path.
std::optional<ConflictSideEntry> sideEntry(const QByteArray& listing, const QByteArray& path, const QByteArray& stage)
{
    for (const QByteArray& record : listing.split('\0')) {
        const qsizetype tab = record.indexOf('\t');
        if (tab < 0 || record.mid(tab + 1) != path)
            continue;
        const QList<QByteArray> fields = record.left(tab).split(' ');
        if (fields.size() == 3 && fields[2] == stage)
            return ConflictSideEntry { .mode = QString::fromLatin1(fields[0]),
                .objectId = QString::fromLatin1(fields[1]) };
    }
    return std::nullopt;
}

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

// The text with every marker line of the size (a start, base or end marker, with its label) cut to its marker
// characters and line end, so that two conflicted files compare whatever names their sides carry.
QByteArray withoutMarkerLabels(const QByteArray& text, int markerSize)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf('\n', from);
        end = end < 0 ? text.size() : end + 1;
        const QByteArrayView line = QByteArrayView(text).sliced(from, end - from);
        bool marker = false;
        for (const char c : { '<', '|', '>' }) {
            if (line.size() >= markerSize
                && std::all_of(line.begin(), line.begin() + markerSize, [c](char each) { return each == c; })) {
                const char after = line.size() > markerSize ? line[markerSize] : '\n';
                marker = after == ' ' || after == '\n' || after == '\r';
                if (marker) {
                    out.append(markerSize, c);
                    if (line.endsWith("\r\n"))
                        out.append("\r\n");
                    else if (line.endsWith('\n'))
                        out.append('\n');
                }
                break;
            }
        }
        if (!marker)
            out.append(line);
        from = end;
    }
    return out;
}

QString sha256(const QByteArray& bytes)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(bytes);
    return StateFile::fingerprint(hash);
}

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
    const std::optional<ConflictSideEntry> base = sideEntry(listing, path.bytes(), QByteArrayLiteral("1"));
    const std::optional<ConflictSideEntry> mine = sideEntry(listing, path.bytes(), QByteArrayLiteral("2"));
    const std::optional<ConflictSideEntry> theirs = sideEntry(listing, path.bytes(), QByteArrayLiteral("3"));
    // A file that is one of the conflict's versions holds nothing git does not keep.
    if (const std::optional<QString> blob = workingBlob(state.root, path, token)) {
        for (const std::optional<ConflictSideEntry>& entry : { base, mine, theirs })
            if (entry && entry->objectId == *blob)
                return true;
    }
    if (!mine || !theirs)
        return false;
    // What git wrote into the file when the conflict was made, made again from the same versions: a file whose
    // text outside the marker labels is that holds no edit of the user's. Git's merges count lines with either of
    // two diff algorithms, so either result counts.
    const int markerSize
        = markerSizes_.read(state.root, { path }, token).value(path.key(), Domain::ConflictText::defaultMarkerSize);
    const QByteArray emptyBlob = QByteArrayLiteral("e69de29bb2d1d6434b8b29ae775ad8c2e48c5391");
    const QByteArray shown = withoutMarkerLabels(working, markerSize);
    for (const QString& algorithm : { QStringLiteral("myers"), QStringLiteral("histogram") }) {
        const GitResult merged = runner_.run(state.root,
            { QStringLiteral("merge-file"), QStringLiteral("-p"), QStringLiteral("--object-id"),
                QStringLiteral("--diff-algorithm=") + algorithm,
                QStringLiteral("--marker-size=") + QString::number(markerSize), QStringLiteral("-L"),
                QStringLiteral("mine"), QStringLiteral("-L"), QStringLiteral("base"), QStringLiteral("-L"),
                QStringLiteral("theirs"), mine->objectId, base ? base->objectId : QString::fromLatin1(emptyBlob),
                theirs->objectId },
            token);
        // Git counts the conflicts in its exit code; a code from 128 on is a failure.
        if (merged.exitCode < 0 || merged.exitCode >= 128)
            return false;
        if (withoutMarkerLabels(merged.standardOutput, markerSize) == shown)
            return true;
    }
    return false;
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
    const QByteArray input = WriteCommandRunner::encodePaths({ request.path });
    // The answer names the chosen side in the words the page shows for it (in a rebase git's "theirs" is "yours").
    const QString chosen = Domain::ConflictSides::forSnapshot(&state).wordOf(request.side);
    const QString name = request.path.displayEscaped();
    const QString fullPath = RepositoryPathGuard::safePath(state.root, path);
    // The user's own edits of the conflicted file (blocks taken, text typed) are in the working file alone: a side
    // taken over them leaves them beside the file, named in the answer.
    const std::optional<QByteArray> working = plainFileBytes(state.root, fullPath);
    const bool ownEdits = working && !isGitsConflictFile(state, request.path, listed.standardOutput, *working, token);
    WorkingFileKeeper keeper(fullPath, transaction.privateIndexPath() + QStringLiteral(".working"));
    // From the first command that writes or removes the working file on, the user's own bytes of it (hand edits of
    // the conflict among them) may be held by the keeper alone: every way out but success puts them back, or leaves
    // them to the user, and says which.
    bool fileWritten = false;
    bool fileBack = false;
    const auto settleFile = [&](bool putBack, const QString& details) {
        QString fate;
        // Once the index holding the side is live, the side stays in the file too.
        fileBack = putBack && !transaction.isPublished() && keeper.putBack();
        if (fileBack) {
            fate = ConflictOutcomeText::versionPutBack(name);
        } else if (const std::optional<QString> kept = keeper.keepForUser()) {
            fate = ConflictOutcomeText::versionKept(name, *kept);
        }
        return details.isEmpty() || fate.isEmpty() ? fate + details : fate + QLatin1Char('\n') + details;
    };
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
            const QString settled = settleFile(true, details);
            if (writesFile && fileBack)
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
            published.details = settleFile(published.outcome == GitWriteOutcome::Rejected, published.details);
            if (published.outcome == GitWriteOutcome::Rejected && !fileBack)
                published.outcome = GitWriteOutcome::Uncertain;
        } else if (ownEdits) {
            if (const std::optional<QString> kept = keeper.keepForUser())
                published.message += QLatin1Char(' ') + ConflictOutcomeText::versionKept(name, *kept);
        }
        return published;
    } catch (const Domain::OperationCanceledException&) {
        return GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
            .message = Domain::WriteOutcomeText::interrupted(),
            .details = fileWritten ? settleFile(true, {}) : QString() };
    } catch (...) {
        if (!fileWritten)
            throw;
        const QString settled = settleFile(true, {});
        if (fileBack)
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
    bool ownEdits = false;
    if (!request.replacesEdits && plainFileBytes(state.root, fullPath)) {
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
    WorkingFileKeeper keeper(fullPath, transaction.privateIndexPath() + QStringLiteral(".working"));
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
