#include "Domain/Diff/FileDiffMetadata.h"

#include "Domain/Paths/GitObjectId.h"

namespace Orvo::Domain {

bool FileDiffMetadata::hasOldObject() const
{
    return !GitObjectId::isZero(oldObject_);
}

bool FileDiffMetadata::hasNewObject() const
{
    return !GitObjectId::isZero(newObject_);
}

bool FileDiffMetadata::isSubmodule() const
{
    return oldMode_ == submoduleMode || newMode_ == submoduleMode;
}

bool FileDiffMetadata::canBlame() const
{
    return path_.isDisplayable() && !status_.startsWith(u'D') && newMode_ != submoduleMode;
}

bool FileDiffMetadata::hasVersion() const
{
    return hasNewObject() && newMode_ != submoduleMode && path_.isDisplayable();
}

bool FileDiffMetadata::hasHistory() const
{
    return path_.isDisplayable();
}

bool FileDiffMetadata::canRevert() const
{
    return path_.isDisplayable() && (!originalPath_ || originalPath_->isDisplayable()) && !isSubmodule();
}

std::optional<QString> FileDiffMetadata::previewObject() const
{
    if (hasNewObject())
        return newObject_;
    if (hasOldObject())
        return oldObject_;
    return std::nullopt;
}

QStringList FileDiffMetadata::objects() const
{
    QStringList ids;
    if (hasOldObject())
        ids.append(oldObject_);
    if (hasNewObject())
        ids.append(newObject_);
    return ids;
}

bool FileDiffMetadata::hasSameContent(const FileDiffMetadata& left, const FileDiffMetadata& right)
{
    const bool sameOriginal = left.originalPath_.has_value() == right.originalPath_.has_value()
        && (!left.originalPath_ || left.originalPath_->isSame(*right.originalPath_));
    return left.path_.isSame(right.path_) && left.status_ == right.status_ && left.oldMode_ == right.oldMode_
        && left.newMode_ == right.newMode_ && left.oldObject_ == right.oldObject_ && left.newObject_ == right.newObject_
        && sameOriginal;
}

FileDiffMetadata FileDiffMetadata::withPath(GitPath path) const
{
    FileDiffMetadata copy = *this;
    copy.path_ = std::move(path);
    return copy;
}

FileDiffMetadata FileDiffMetadata::withStatus(QString status) const
{
    FileDiffMetadata copy = *this;
    copy.status_ = std::move(status);
    return copy;
}

FileDiffMetadata FileDiffMetadata::withOldMode(QString mode) const
{
    FileDiffMetadata copy = *this;
    copy.oldMode_ = std::move(mode);
    return copy;
}

FileDiffMetadata FileDiffMetadata::withNewMode(QString mode) const
{
    FileDiffMetadata copy = *this;
    copy.newMode_ = std::move(mode);
    return copy;
}

FileDiffMetadata FileDiffMetadata::withOldObject(QString id) const
{
    FileDiffMetadata copy = *this;
    copy.oldObject_ = std::move(id);
    return copy;
}

FileDiffMetadata FileDiffMetadata::withNewObject(QString id) const
{
    FileDiffMetadata copy = *this;
    copy.newObject_ = std::move(id);
    return copy;
}

FileDiffMetadata FileDiffMetadata::withOriginalPath(std::optional<GitPath> path) const
{
    FileDiffMetadata copy = *this;
    copy.originalPath_ = std::move(path);
    return copy;
}

QString FileDiffMetadata::toString() const
{
    return QStringLiteral("FileDiffMetadata { Path = %1, Status = %2, OldMode = %3, NewMode = %4, OldObject = %5, "
                          "NewObject = %6, OriginalPath = %7 }")
        .arg(path_.toString(), status_, oldMode_, newMode_, oldObject_, newObject_,
            originalPath_ ? originalPath_->toString() : QStringLiteral("null"));
}

} // namespace Orvo::Domain
