/*
 * Answers what can be done with one raw diff record, judging by its modes, object ids, status and
 * paths. Several of the checks build on hasOldObject, hasNewObject and isSubmodule, and those for
 * blame, version, history and revert also require a displayable path. Nothing is cached, so the
 * answers follow the members when these change.
 */
#include "Domain/Diff/FileDiffMetadata.h"

#include "Domain/Paths/GitObjectId.h"

#include <QHash>

namespace Orvo::Domain {

bool FileDiffMetadata::hasOldObject() const
{
    return !GitObjectId::isZero(oldObject);
}

bool FileDiffMetadata::hasNewObject() const
{
    return !GitObjectId::isZero(newObject);
}

bool FileDiffMetadata::isSubmodule() const
{
    return oldMode == submoduleMode || newMode == submoduleMode;
}

bool FileDiffMetadata::canBlame() const
{
    return path.isDisplayable() && !status.startsWith(u'D') && newMode != submoduleMode;
}

bool FileDiffMetadata::hasVersion() const
{
    // A deleted file has a zero new object and so no version here.
    return hasNewObject() && newMode != submoduleMode && path.isDisplayable();
}

bool FileDiffMetadata::hasHistory() const
{
    return path.isDisplayable();
}

bool FileDiffMetadata::canRevert() const
{
    // A rename needs both of its paths displayable, and unlike in canBlame a submodule on either
    // side is enough to refuse.
    return path.isDisplayable() && (!originalPath || originalPath->isDisplayable()) && !isSubmodule();
}

std::optional<QString> FileDiffMetadata::previewObject() const
{
    // For a deletion the new id is zero, so the old object is returned.
    if (hasNewObject())
        return newObject;
    if (hasOldObject())
        return oldObject;
    return std::nullopt;
}

QStringList FileDiffMetadata::objects() const
{
    QStringList ids;
    if (hasOldObject())
        ids.append(oldObject);
    if (hasNewObject())
        ids.append(newObject);
    return ids;
}

bool FileDiffMetadata::hasSameContent(const FileDiffMetadata& left, const FileDiffMetadata& right)
{
    // Presence is compared first, so the right path is only dereferenced when both are present;
    // two absent paths count as the same.
    const bool sameOriginal = left.originalPath.has_value() == right.originalPath.has_value()
        && (!left.originalPath || left.originalPath->isSame(*right.originalPath));
    return left.path.isSame(right.path) && left.status == right.status && left.oldMode == right.oldMode
        && left.newMode == right.newMode && left.oldObject == right.oldObject && left.newObject == right.newObject
        && sameOriginal;
}

QString FileDiffMetadata::toString() const
{
    return QStringLiteral("FileDiffMetadata { Path = %1, Status = %2, OldMode = %3, NewMode = %4, OldObject = %5, "
                          "NewObject = %6, OriginalPath = %7 }")
        .arg(path.toString(), status, oldMode, newMode, oldObject, newObject,
            originalPath ? originalPath->toString() : QStringLiteral("null"));
}

size_t qHash(const FileDiffMetadata& metadata, size_t seed) noexcept
{
    seed = qHashMulti(seed, metadata.path, metadata.status, metadata.oldMode, metadata.newMode, metadata.oldObject,
        metadata.newObject, metadata.originalPath.has_value());
    return metadata.originalPath ? qHash(*metadata.originalPath, seed) : seed;
}

} // namespace Orvo::Domain
