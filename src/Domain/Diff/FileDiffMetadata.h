#pragma once

#include "Domain/Paths/GitPath.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace Orvo::Domain {

// One raw diff record of a file: its path, git's status field, the modes and object ids of both sides
// and, for a rename or copy, the path before it. A side that does not exist has the mode "000000" and a
// zero object id (every character '0', or empty).
class FileDiffMetadata {
public:
    static inline const QString submoduleMode = QStringLiteral("160000");

    FileDiffMetadata() = default;
    FileDiffMetadata(GitPath path, QString status, QString oldMode, QString newMode, QString oldObject,
        QString newObject, std::optional<GitPath> originalPath = std::nullopt)
        : path_(std::move(path))
        , status_(std::move(status))
        , oldMode_(std::move(oldMode))
        , newMode_(std::move(newMode))
        , oldObject_(std::move(oldObject))
        , newObject_(std::move(newObject))
        , originalPath_(std::move(originalPath))
    {
    }

    // The file's path; its new path for a rename.
    const GitPath& path() const noexcept { return path_; }
    // git's status field as printed; its first character is the change letter.
    const QString& status() const noexcept { return status_; }
    const QString& oldMode() const noexcept { return oldMode_; }
    const QString& newMode() const noexcept { return newMode_; }
    const QString& oldObject() const noexcept { return oldObject_; }
    const QString& newObject() const noexcept { return newObject_; }
    const std::optional<GitPath>& originalPath() const noexcept { return originalPath_; }

    bool hasOldObject() const;
    bool hasNewObject() const;
    // Either side is a submodule entry.
    bool isSubmodule() const;
    // Only the new side decides whether a submodule is in the way.
    bool canBlame() const;
    bool hasVersion() const;
    bool hasHistory() const;
    bool canRevert() const;
    // The object that shows the file: the new one when there is one, else the old one.
    std::optional<QString> previewObject() const;
    // The old object, then the new one, each only when it exists.
    QStringList objects() const;

    // The same path bytes and the same texts on every member.
    static bool hasSameContent(const FileDiffMetadata& left, const FileDiffMetadata& right);

    FileDiffMetadata withPath(GitPath path) const;
    FileDiffMetadata withStatus(QString status) const;
    FileDiffMetadata withOldMode(QString mode) const;
    FileDiffMetadata withNewMode(QString mode) const;
    FileDiffMetadata withOldObject(QString id) const;
    FileDiffMetadata withNewObject(QString id) const;
    FileDiffMetadata withOriginalPath(std::optional<GitPath> path) const;

    QString toString() const;

    bool operator==(const FileDiffMetadata& other) const = default;

private:
    GitPath path_;
    QString status_;
    QString oldMode_;
    QString newMode_;
    QString oldObject_;
    QString newObject_;
    std::optional<GitPath> originalPath_;
};

} // namespace Orvo::Domain
