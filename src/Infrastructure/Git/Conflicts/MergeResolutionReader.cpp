/*
 * Works out how far a stopped operation has come from the working files, git's index and its
 * objects. Open conflicts are counted in the working files. Resolved paths pass through a chain:
 * the stages kept by resolve-undo, an object check of the incoming and the staged version, a
 * filter for the running operation, and a marker search in the edited blobs. Git's answers are
 * matched to the questions by position, so the order of names and records must stay the same from
 * step to step.
 */
#include "Infrastructure/Git/Conflicts/MergeResolutionReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Merge/ConflictDocument.h"
#include "Domain/Merge/MergeConflict.h"
#include "Domain/Status/OpenConflict.h"
#include "Infrastructure/Git/Conflicts/ConflictFileText.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/NulRecordReader.h"

#include <algorithm>
#include <future>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::FileStatus;
using Domain::GitPath;
using Domain::ResolvedPath;

namespace {

constexpr int defaultMarkerSize = 7;

// At most 18 digits.
std::optional<qint64> decimal(QByteArrayView text)
{
    // Eighteen nines still fit a qint64, whose largest value has 19 digits, so a longer number is
    // refused before it could overflow.
    if (text.size() > 18)
        return std::nullopt;
    return GitBytes::decimal<qint64>(text).value;
}

// Bytes read as ASCII text: a byte outside ASCII becomes "?", so no input fails to decode.
QByteArray asciiText(QByteArrayView bytes)
{
    QByteArray text = bytes.toByteArray();
    // The cast matters where char is signed: byte 0xC3 would be negative there and pass as smaller
    // than 0x80.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }, '?');
    return text;
}

// The pieces of ASCII text between single spaces, empty pieces kept.
QList<QByteArray> splitSpaces(QByteArrayView record)
{
    return asciiText(record).split(' ');
}

bool contains(const QList<MergeResolutionReader::Looked>& set, const MergeResolutionReader::Looked& entry)
{
    return set.contains(entry);
}

} // namespace

MergeResolutionReader::MergeResolutionReader(PresetGitRunner runner, ConflictMarkerSizes markerSizes)
    : runner_(std::move(runner))
    , markerSizes_(std::move(markerSizes))
{
}

// runner_ is declared before markerSizes_, so it is copied before the parameter is moved from.
// Swapping the two members would copy a moved-from runner.
MergeResolutionReader::MergeResolutionReader(PresetGitRunner runner)
    : runner_(runner)
    , markerSizes_(std::move(runner))
{
}

GitResult MergeResolutionReader::run(const QString& root, const QStringList& arguments, const CancellationToken& token,
    const std::optional<QByteArray>& input) const
{
    return runner_.run(root, arguments, token, { .standardInput = input });
}

Domain::MergeResolutions MergeResolutionReader::read(const QString& root, const std::optional<QString>& theirs,
    const QList<FileStatus>& rows, const CancellationToken& token) const
{
    QList<ResolvedPath> resolved;
    if (theirs)
        resolved = readResolved(root, *theirs, token);
    return Domain::MergeResolutions { .resolved = std::move(resolved), .open = readOpen(root, rows, token) };
}

QList<Domain::OpenConflict> MergeResolutionReader::readOpen(
    const QString& root, const QList<FileStatus>& rows, const CancellationToken& token) const
{
    QList<FileStatus> conflicts;
    QList<GitPath> sized;
    for (const FileStatus& row : rows) {
        if (!row.isConflict)
            continue;
        conflicts.append(row);
        // A conflict with a deletion on one side still gets its row in the result, but its markers
        // are not counted, so no size is asked for it.
        if (!Domain::MergeConflict::deletesOnASide(row))
            sized.append(row.path);
    }
    const QHash<QString, int> sizes = markerSizes_.read(root, sized, token);
    QList<Domain::OpenConflict> open;
    for (const FileStatus& row : conflicts) {
        // An empty count means that the number of blocks is unknown; 0 means that the file was
        // read and has no block left.
        std::optional<int> count;
        if (!Domain::MergeConflict::deletesOnASide(row))
            count = blocks(root, row.path, sizes.value(row.path.key(), defaultMarkerSize), token);
        open.append(Domain::OpenConflict { .path = row.path, .blocks = count });
    }
    return open;
}

std::optional<int> MergeResolutionReader::blocks(
    const QString& root, const GitPath& path, int markerSize, const CancellationToken& token) const
{
    if (!path.isDisplayable())
        return std::nullopt;
    const QString name = path.display();
    const Domain::ConflictText text = ConflictFileText::read(root, name, markerSize, token);
    // A file that cannot be loaded as conflict text may still have its markers counted. A count of
    // 0 is then given as unknown, so that such a file does not look finished.
    if (!text.isReadable()) {
        const auto [read, count] = ConflictFileText::countMarkers(root, name, markerSize, token);
        return read && count > 0 ? std::optional<int>(count) : std::nullopt;
    }
    const std::optional<Domain::ConflictDocument> document = Domain::ConflictDocument::parse(text.text, markerSize);
    if (!document)
        return std::nullopt;
    return static_cast<int>(document->blocks().size());
}

QList<ResolvedPath> MergeResolutionReader::readResolved(
    const QString& root, const QString& theirs, const CancellationToken& token) const
{
    // An index without resolve-undo entries ends here, before the other git processes are started.
    const QList<Sides> sides = readSides(root, token);
    if (sides.isEmpty())
        return {};
    QStringList names;
    QList<GitPath> paths;
    // Each path adds two names, so path i has its incoming blob at 2 * i and its staged one at 2 *
    // i + 1; the third path (i = 2) uses 4 and 5. The explicit ":0:" keeps a path such as "1:x"
    // from being read as stage 1 of "x".
    for (const Sides& side : sides) {
        names.append(theirs + u':' + side.name);
        names.append(QStringLiteral(":0:") + side.name);
        paths.append(side.path);
    }
    // The marker sizes the edited resolutions are looked at with, read beside the check that tells which those are:
    // every resolved path's.
    std::future<QHash<QString, int>> sizesRun = std::async(
        std::launch::async, [this, &root, &paths, &token] { return markerSizes_.read(root, paths, token); });
    // The task on the other thread uses this call's root, paths and token by reference, so paths
    // must not change until it ends. If this check throws, the destructor of the future waits for
    // the task, and it runs before paths is destroyed.
    const QList<std::optional<Blob>> blobs = batchCheck(root, names, token);
    // A stage 3 may have been recorded for a path that the incoming tree does not have, as when
    // the file has another name there. Only then is the extra diff run, which finds the object by
    // its id instead of its name.
    bool needIncomingOnly = false;
    for (qsizetype i = 0; i < sides.size(); ++i)
        needIncomingOnly = needIncomingOnly || (!blobs[2 * i] && sides[i].theirs);
    const QSet<QString> incomingOnly = needIncomingOnly ? readIncomingOnly(root, theirs, token) : QSet<QString>();

    struct Kept {
        GitPath path;
        std::optional<Blob> staged;
        Domain::Resolution how;
        bool reopens;
    };
    QList<Kept> kept;
    for (qsizetype i = 0; i < sides.size(); ++i) {
        const Sides& side = sides[i];
        const std::optional<Blob>& incoming = blobs[2 * i];
        const std::optional<Blob>& staged = blobs[2 * i + 1];
        // The ids are compared as optionals, so two missing ones match as well: a path deleted on
        // the incoming side has neither a blob there nor a stage 3 and still counts as part of the
        // running operation.
        const std::optional<QString> incomingId = incoming ? std::optional<QString>(incoming->id) : std::nullopt;
        // An entry whose incoming side differs is left over from an earlier operation.
        const bool running
            = incomingId == side.theirs || (!incoming && side.theirs && incomingOnly.contains(*side.theirs));
        if (!running)
            continue;
        // No staged blob means that the path has no stage 0 file in the index, as after resolving
        // by deletion.
        const std::optional<QString> stagedId = staged ? std::optional<QString>(staged->id) : std::nullopt;
        kept.append(Kept { side.path, staged, Domain::MergeResolutions::how(side.mine, side.theirs, stagedId),
            side.mine.has_value() && side.theirs.has_value() });
    }

    // Waits for the marker sizes; a failure of that git run is thrown here, on the calling thread.
    const QHash<QString, int> sizes = sizesRun.get();
    QList<Looked> looked;
    for (const Kept& entry : kept) {
        // Only edited results are searched for markers; a path that took a side as it was, or has
        // nothing staged, starts no search.
        if (entry.how != Domain::Resolution::Edited || !entry.staged)
            continue;
        const Looked item { *entry.staged, sizes.value(entry.path.key(), defaultMarkerSize) };
        // Two paths with the same blob and marker size share one search, while the same blob at
        // sizes 7 and 10 is searched twice. The look-up below must build its key in the same way.
        if (!looked.contains(item))
            looked.append(item);
    }
    const QList<Looked> withMarkers = blobsWithMarkers(root, looked, token);

    QList<ResolvedPath> result;
    for (const Kept& entry : kept) {
        const bool hasMarkers = entry.staged
            && contains(withMarkers, Looked { *entry.staged, sizes.value(entry.path.key(), defaultMarkerSize) });
        result.append(
            ResolvedPath { .path = entry.path, .how = entry.how, .hasMarkers = hasMarkers, .reopens = entry.reopens });
    }
    return result;
}

QList<MergeResolutionReader::Sides> MergeResolutionReader::parseSides(const QByteArray& output)
{
    const auto invalid = [] { return Domain::FormatException(QStringLiteral("Invalid resolve-undo record.")); };
    QList<Sides> sides;
    for (const QByteArray& record : NulRecordReader::recordList(output)) {
        // The first tab ends the fields; later tabs belong to the path. For example, "100644 ab12
        // 2", a tab and "a.txt" give object ab12 as stage 2 of a.txt.
        const qsizetype tab = record.indexOf('\t');
        if (tab < 0)
            throw invalid();
        const QList<QByteArray> pieces = splitSpaces(QByteArrayView(record).first(tab));
        if (pieces.size() != 3)
            throw invalid();
        const GitPath path(record.mid(tab + 1));
        if (!path.isDisplayable())
            continue;
        // Only the last group is compared, which relies on git listing the stages of a path one
        // after another.
        if (sides.isEmpty() || !sides.last().path.isSame(path))
            sides.append(Sides { path, QString::fromUtf8(path.bytes()), std::nullopt, std::nullopt });
        const QString id = QString::fromLatin1(pieces[1]);
        // Stage 1, the common base, opens a group but fills neither side. A path recorded with
        // stages 1 and 2 only therefore keeps theirs empty.
        if (pieces[2] == "2")
            sides.last().mine = id;
        else if (pieces[2] == "3")
            sides.last().theirs = id;
    }
    return sides;
}

QList<MergeResolutionReader::Sides> MergeResolutionReader::readSides(
    const QString& root, const CancellationToken& token) const
{
    return parseSides(
        run(root, { QStringLiteral("ls-files"), QStringLiteral("--resolve-undo"), QStringLiteral("-z") }, token)
            .standardOutput);
}

QList<std::optional<MergeResolutionReader::Blob>> MergeResolutionReader::batchCheck(
    const QString& root, const QStringList& names, const CancellationToken& token) const
{
    QByteArray input;
    for (const QString& name : names) {
        input += name.toUtf8();
        input += '\0';
    }
    // With "-Z" both input and output end their records with NUL, so a path containing a line feed
    // stays one name.
    const GitResult result = run(
        root, { QStringLiteral("cat-file"), QStringLiteral("--batch-check"), QStringLiteral("-Z") }, token, input);
    const QList<QByteArray> records = NulRecordReader::recordList(result.standardOutput);
    // Git answers every name, missing ones included, with one record. A different count would
    // shift the pairs that readResolved() picks by index.
    if (records.size() != names.size())
        throw Domain::FormatException(QStringLiteral("Invalid object check."));
    QList<std::optional<Blob>> blobs;
    for (const QByteArray& record : records) {
        // A found blob reads "id blob 120". A missing name or an object of another type, such as a
        // submodule's commit, becomes an empty entry, which keeps its place in the list.
        const QStringList pieces = QString::fromUtf8(record).split(u' ');
        std::optional<qint64> size;
        if (pieces.size() == 3 && pieces[1] == QLatin1String("blob"))
            size = decimal(pieces[2].toLatin1());
        blobs.append(size ? std::optional<Blob>(Blob { pieces[0], *size }) : std::nullopt);
    }
    return blobs;
}

QSet<QString> MergeResolutionReader::readIncomingOnly(
    const QString& root, const QString& theirs, const CancellationToken& token) const
{
    // "--no-renames" makes a renamed file show up as an added one, so that its id is found under
    // the new name. It also keeps each change at exactly two records, the fields and one path, as
    // the loop's step of 2 needs.
    const GitResult result = run(root,
        { QStringLiteral("diff-tree"), QStringLiteral("-r"), QStringLiteral("-z"), QStringLiteral("--no-renames"),
            QStringLiteral("--diff-filter=A"), QStringLiteral("HEAD"), theirs },
        token);
    const QList<QByteArray> records = NulRecordReader::recordList(result.standardOutput);
    QSet<QString> ids;
    for (qsizetype i = 0; i < records.size(); i += 2) {
        const QList<QByteArray> pieces = splitSpaces(records[i]);
        if (pieces.size() < 4)
            throw Domain::FormatException(QStringLiteral("Invalid change record."));
        // The fields are old mode, new mode, old id, new id and status, so index 3 is the id on
        // the incoming side.
        ids.insert(QString::fromLatin1(pieces[3]));
    }
    return ids;
}

QList<QList<MergeResolutionReader::Looked>> MergeResolutionReader::batches(const QList<Looked>& small)
{
    QList<QList<Looked>> result;
    QList<Looked> current;
    qint64 total = 0;
    for (const Looked& entry : small) {
        // With sizes of 1500000, 500000 and 200000 the first two share a batch (2000000); the
        // third would bring it to 2200000, above 2097152, and starts the next. The check for an
        // empty batch keeps an empty one from being added.
        if (!current.isEmpty() && total + entry.blob.size > batchLimit) {
            result.append(current);
            current.clear();
            total = 0;
        }
        current.append(entry);
        total += entry.blob.size;
    }
    if (!current.isEmpty())
        result.append(current);
    return result;
}

QList<MergeResolutionReader::Looked> MergeResolutionReader::blobsWithMarkers(
    const QString& root, const QList<Looked>& looked, const CancellationToken& token) const
{
    // Large blobs are added before the small ones, so the result does not follow the order of
    // looked; the caller only asks whether an entry is in it.
    QList<Looked> found;
    QList<Looked> small;
    for (const Looked& entry : looked) {
        if (entry.blob.size <= batchLimit) {
            small.append(entry);
            continue;
        }
        // Never held in memory, nor read past the conflict text limit: git is ended there. A start marker within
        // the limit is enough to know that the blob holds one; beyond it the blob counts as having none.
        const int count = runner_.readStream<int>(
            root, { QStringLiteral("cat-file"), QStringLiteral("blob"), entry.blob.id },
            [&entry](GitOutputStream& stream, const CancellationToken& readerToken) {
                const ConflictFileText::StreamCount counted
                    = ConflictFileText::countMarkers(stream, entry.markerSize, readerToken);
                return std::pair<int, bool>(counted.markers, counted.whole);
            },
            token);
        if (count > 0)
            found.append(entry);
    }
    const auto invalid = [] { return Domain::FormatException(QStringLiteral("Invalid object batch.")); };
    for (const QList<Looked>& batch : batches(small)) {
        QByteArray input;
        for (const Looked& entry : batch) {
            input += entry.blob.id.toLatin1();
            input += '\0';
        }
        const QByteArray output
            = run(root, { QStringLiteral("cat-file"), QStringLiteral("--batch"), QStringLiteral("-Z") }, token, input)
                  .standardOutput;
        qsizetype position = 0;
        for (const Looked& entry : batch) {
            // Content may itself contain NUL bytes, so only the header is found by searching for
            // one; the content is taken by its stated size.
            const qsizetype zero = output.indexOf('\0', position);
            if (zero < 0)
                throw invalid();
            const QList<QByteArray> pieces = splitSpaces(QByteArrayView(output).sliced(position, zero - position));
            const std::optional<qint64> size = pieces.size() == 3 ? decimal(pieces[2]) : std::nullopt;
            // A missing object is answered without a size and ends the whole read. The size is
            // compared with the bytes left before slicing, because sliced() needs a range inside
            // the output.
            if (!size || *size > output.size() - (zero + 1))
                throw invalid();
            const QByteArrayView content = QByteArrayView(output).sliced(zero + 1, *size);
            if (ConflictFileText::countMarkers(content, entry.markerSize) > 0)
                found.append(entry);
            // The last 1 steps over the NUL after the content. With the header's NUL at 50 and a
            // size of 12, the content fills 51 to 62 and the next header starts at 64.
            position = zero + 1 + *size + 1;
        }
    }
    return found;
}

} // namespace Orvo::Infrastructure
