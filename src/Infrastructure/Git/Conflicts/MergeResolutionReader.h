#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Status/FileStatus.h"
#include "Domain/Status/MergeResolutions.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Conflicts/ConflictMarkerSizes.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// How far the conflict resolution of a stopped merge, rebase, cherry-pick or revert has come: the conflict blocks
// left in each conflicted working file, and for each file resolved during the operation which side it took, whether
// its staged content still holds markers and whether the conflict can be put back. Resolved files come from git's
// resolve-undo record, whose entries are believed only when they match the incoming side of the running operation.
// Every git run uses the repository root, literal pathspecs and must exit with 0 (else GitCommandException); the
// resolved files' marker sizes are read beside their object check, else one git process runs at a time. Keeps no
// state.
class MergeResolutionReader {
public:
    static constexpr qint64 batchLimit = 2097152;

    // The conflict stages that the resolve-undo record kept for one path.
    struct Sides {
        Domain::GitPath path;
        // The path's bytes decoded as UTF-8.
        QString name;
        // Object id of stage 2 (git's "ours"); nothing when that side had no version.
        std::optional<QString> mine;
        // Object id of stage 3 (git's "theirs").
        std::optional<QString> theirs;

        bool operator==(const Sides& other) const = default;
    };

    struct Blob {
        QString id;
        qint64 size = 0;

        bool operator==(const Blob& other) const = default;
    };

    // A blob looked at for start markers of one size.
    struct Looked {
        Blob blob;
        int markerSize = 7;

        bool operator==(const Looked& other) const = default;
    };

    MergeResolutionReader(PresetGitRunner runner, ConflictMarkerSizes markerSizes);
    // Marker sizes read through the same runner.
    explicit MergeResolutionReader(PresetGitRunner runner);

    // The resolved paths (only when theirs, the incoming head of the operation, is given) and the open conflicts of
    // the conflicted rows, in their order, with their block counts: none for a file deleted on a side, a path that
    // cannot be named as text, or a file whose markers cannot be counted or are incomplete.
    Domain::MergeResolutions read(const QString& root, const std::optional<QString>& theirs,
        const QList<Domain::FileStatus>& rows, const Domain::CancellationToken& token) const;

    // The open conflicts of the conflicted rows, in their order, with their block counts as read() gives them.
    QList<Domain::OpenConflict> readOpen(
        const QString& root, const QList<Domain::FileStatus>& rows, const Domain::CancellationToken& token) const;

    // The paths resolved during the running operation whose incoming side is theirs, in git's index order.
    QList<Domain::ResolvedPath> readResolved(
        const QString& root, const QString& theirs, const Domain::CancellationToken& token) const;

    // The resolve-undo listing ("ls-files --resolve-undo -z") grouped by path; paths that cannot be named as text
    // are left out. Throws FormatException "Invalid resolve-undo record.".
    static QList<Sides> parseSides(const QByteArray& output);

    // Blobs of at most batchLimit bytes grouped in order into batches whose sizes add up to at most batchLimit.
    static QList<QList<Looked>> batches(const QList<Looked>& small);

private:
    QList<Sides> readSides(const QString& root, const Domain::CancellationToken& token) const;
    QList<std::optional<Blob>> batchCheck(
        const QString& root, const QStringList& names, const Domain::CancellationToken& token) const;
    QSet<QString> readIncomingOnly(
        const QString& root, const QString& theirs, const Domain::CancellationToken& token) const;
    QList<Looked> blobsWithMarkers(
        const QString& root, const QList<Looked>& looked, const Domain::CancellationToken& token) const;
    std::optional<int> blocks(
        const QString& root, const Domain::GitPath& path, int markerSize, const Domain::CancellationToken& token) const;
    GitResult run(const QString& root, const QStringList& arguments, const Domain::CancellationToken& token,
        const std::optional<QByteArray>& input = {}) const;

    PresetGitRunner runner_;
    ConflictMarkerSizes markerSizes_;
};

} // namespace Orvo::Infrastructure
