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
struct FileDiffMetadata {

    // The file's path; its new path for a rename.
    GitPath path;
    // git's status field as printed; its first character is the change letter.
    QString status;
    QString oldMode;
    QString newMode;
    QString oldObject;
    QString newObject;
    std::optional<GitPath> originalPath;

    static inline const QString submoduleMode = QStringLiteral("160000");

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

    QString toString() const;

    bool operator==(const FileDiffMetadata& other) const = default;
};

size_t qHash(const FileDiffMetadata& metadata, size_t seed = 0) noexcept;

} // namespace Orvo::Domain
