/*
 * Replaces a diff of LFS pointer text by something readable. of() takes the pointers out of the
 * parsed lines, maps each to its path in the local store and runs a second git diff on those two
 * files, falling back to the description built by shown() when that cannot work.
 * ofLargeWorkingFile() starts from the metadata instead: it reads the old object and, if that is a
 * pointer, describes the row by sizes alone.
 */
#include "Infrastructure/Git/Diff/LfsFileDiff.h"

#include "Domain/Diff/LfsPointer.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/LfsText.h"
#include "Infrastructure/Git/Diff/DiffContext.h"
#include "Infrastructure/Git/Diff/FileDiffParser.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <QFileInfo>

#include <algorithm>

namespace Orvo::Infrastructure {

namespace {

// Stands in for the side without a pointer, so that git prints the other side as wholly added or
// deleted.
const QString noFile = QStringLiteral("/dev/null");

std::optional<qint64> sizeOf(const std::optional<Domain::LfsPointer>& pointer)
{
    if (!pointer)
        return std::nullopt;
    return pointer->size;
}

bool exists(const QString& path)
{
    return QFileInfo(path).isFile();
}

} // namespace

LfsFileDiff::LfsFileDiff(PresetGitRunner runner)
    : runner_(runner)
    , storage_(std::move(runner))
{
}

Domain::FileDiff LfsFileDiff::of(
    const QString& root, const Domain::FileDiff& diff, bool preview, const Domain::CancellationToken& token) const
{
    const std::optional<Domain::LfsPointerSides> sides = Domain::LfsPointer::sides(diff.lines);
    if (!sides)
        return diff;
    const QString objects = storage_.objects(root, token);
    const std::optional<QString> oldPath
        = sides->oldPointer ? std::optional(LfsStorage::storedPath(objects, sides->oldPointer->oid)) : std::nullopt;
    const std::optional<QString> newPath
        = sides->newPointer ? std::optional(LfsStorage::storedPath(objects, sides->newPointer->oid)) : std::nullopt;
    const bool extended
        = (sides->oldPointer && sides->oldPointer->extended) || (sides->newPointer && sides->newPointer->extended);
    // Speaks of the new content, or of the old one for a deletion. Reading oldPath here relies on
    // sides() having set at least one pointer.
    const bool present = newPath ? exists(*newPath) : exists(*oldPath);
    const Domain::FileDiff description
        = shown(diff.metadata, extended, sizeOf(sides->oldPointer), sizeOf(sides->newPointer), present);
    // Unlike present, this looks at both sides: with the new content stored and the old one
    // absent, present is true, yet there is nothing to diff against and the description is
    // returned.
    const bool missing = (oldPath && !exists(*oldPath)) || (newPath && !exists(*newPath));
    // One large side is enough to skip the diff: an old size of 6000000 and a new one of 100 give
    // 6000000, above contentLimit, while exactly 5242880 is still diffed.
    const qint64 larger = std::max(sizeOf(sides->oldPointer).value_or(0), sizeOf(sides->newPointer).value_or(0));
    if (extended || missing || larger > contentLimit)
        return description;

    // With --no-index git exits with 1 when the files differ, which is the normal case here, so
    // any exit code is accepted.
    const GitResult result = runner_.run(root,
        { QStringLiteral("diff"), QStringLiteral("--no-index"), QStringLiteral("--no-color"),
            QStringLiteral("--no-ext-diff"), QStringLiteral("--no-textconv"), DiffContext::unified(),
            QStringLiteral("--"), oldPath.value_or(noFile), newPath.value_or(noFile) },
        token, { .allowedExit = AllowedExit::any, .truncateAt = contentLimit });
    // The original metadata is passed on, so the result keeps the identity of the tracked file and
    // not the store paths.
    Domain::FileDiff contents
        = FileDiffParser::patch(diff.metadata, result.standardOutput, preview, result.outputTruncated);
    if (contents.kind == Domain::DiffContentKind::Binary)
        return description;
    contents.isLfsContent = true;
    return contents;
}

std::optional<Domain::FileDiff> LfsFileDiff::ofLargeWorkingFile(const QString& root, const QString& fullPath,
    const QList<Domain::FileDiffMetadata>& metadata, const Domain::CancellationToken& token) const
{
    // Takes the first entry with a real old object; an all-zero id means that the side has no
    // object.
    const auto entry = std::find_if(metadata.cbegin(), metadata.cend(),
        [](const Domain::FileDiffMetadata& item) { return !Domain::GitObjectId::isZero(item.oldObject); });
    if (entry == metadata.cend())
        return std::nullopt;
    Domain::GitObjectId::validate(entry->oldObject);
    // Cutting the output at pointerBytes keeps an ordinary large blob from being loaded just to
    // learn that it is no pointer.
    const GitResult result = runner_.run(root, { QStringLiteral("cat-file"), QStringLiteral("blob"), entry->oldObject },
        token, { .truncateAt = pointerBytes });
    const std::optional<Domain::LfsPointer> pointer
        = Domain::LfsPointer::parse(GitBytes::text(result.standardOutput).split(u'\n'));
    if (!pointer)
        return std::nullopt;
    // The old size comes from the pointer and the new one from the file on disk, whose content is
    // at hand, hence present is true.
    return shown(metadata, pointer->extended, pointer->size, QFileInfo(fullPath).size(), true);
}

Domain::FileDiff LfsFileDiff::shown(const QList<Domain::FileDiffMetadata>& metadata, bool extended,
    std::optional<qint64> oldSize, std::optional<qint64> newSize, bool present)
{
    if (extended) {
        oldSize = std::nullopt;
        newSize = std::nullopt;
    }
    return Domain::FileDiff { .metadata = metadata,
        .lines = {},
        .kind = Domain::DiffContentKind::Unavailable,
        .message = Domain::LfsText::file(oldSize, newSize, present),
        .canPreview = false,
        .isLfsContent = false };
}

} // namespace Orvo::Infrastructure
