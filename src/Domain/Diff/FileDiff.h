#pragma once

#include "Domain/Diff/DiffContentKind.h"
#include "Domain/Diff/FileDiffMetadata.h"
#include "Domain/Diff/PatchLine.h"

#include <QList>
#include <QString>

#include <utility>

namespace Orvo::Domain {

// The diff of one file as the diff pane shows it: the file's raw diff records, the lines of its
// unified patch (headers included), what those lines are, and a sentence for the pane.
struct FileDiff {

    // One entry per raw diff record of the file.
    QList<FileDiffMetadata> metadata;
    QList<PatchLine> lines;
    DiffContentKind kind = DiffContentKind::Text;
    // Empty when there is nothing to say.
    QString message;
    // A bounded content preview can be loaded on request.
    bool canPreview = false;
    // The lines compare the contents of Git LFS objects rather than the pointer files.
    bool isLfsContent = false;

    // A diff that cannot be shown, with the one-line reason.
    static FileDiff unavailable(QList<FileDiffMetadata> metadata, QString message);

    // Whether the two diffs show the same thing; whether the lines are LFS contents is not compared.
    static bool hasSameContent(const FileDiff& left, const FileDiff& right);

    QString toString() const;

    bool operator==(const FileDiff& other) const = default;
};

size_t qHash(const FileDiff& diff, size_t seed = 0) noexcept;

} // namespace Orvo::Domain
