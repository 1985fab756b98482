#pragma once

#include "Infrastructure/Git/Status/IndexFileCheck.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace Orvo::Infrastructure {

// The ".gitattributes" entries of an index file, read from its bytes as git wrote them, so that finding them takes no
// git run: every stage of every entry whose path is ".gitattributes" or ends in "/.gitattributes", in the index's
// order, as "ls-files --stage" lists them. Nothing when the bytes are not an index this reader knows whole: another
// version than 2, 3 or 4, entries and extensions that do not end exactly where the trailing hash begins, or an index
// that keeps its entries elsewhere (a split index's "link" extension) or folds folders into single entries (a sparse
// index's "sdir" extension). The trailing hash itself is not checked: git checks it on every read of its own.
class IndexAttributeFiles {
public:
    struct Entry {
        // The path as git's bytes.
        QByteArray path;
        // The mode bits as git records them (0100644 for a regular file).
        quint32 mode = 0;
        // The object id in lower-case hexadecimal.
        QByteArray objectId;
        // 0 for a merged entry, 1 to 3 for the sides of a conflict.
        int stage = 0;

        // A file whose bytes the working tree may hold: a regular file at stage 0.
        bool isMergedFile() const noexcept;

        bool operator==(const Entry&) const = default;
    };

    IndexAttributeFiles() = delete;

    static std::optional<QList<Entry>> read(QByteArrayView bytes, IndexFileCheck::ObjectFormat format);

    // Whether the path is an attribute file git reads: ".gitattributes" in any folder.
    static bool isAttributeFile(QByteArrayView path);

    // Git's id of a blob holding these bytes, in lower-case hexadecimal.
    static QByteArray blobId(QByteArrayView content, IndexFileCheck::ObjectFormat format);
};

} // namespace Orvo::Infrastructure
