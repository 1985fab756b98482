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
class FileDiff {
public:
    FileDiff() = default;
    FileDiff(QList<FileDiffMetadata> metadata, QList<PatchLine> lines, DiffContentKind kind, QString message,
        bool canPreview = false, bool isLfsContent = false)
        : metadata_(std::move(metadata))
        , lines_(std::move(lines))
        , kind_(kind)
        , message_(std::move(message))
        , canPreview_(canPreview)
        , isLfsContent_(isLfsContent)
    {
    }

    // A diff that cannot be shown, with the one-line reason.
    static FileDiff unavailable(QList<FileDiffMetadata> metadata, QString message);

    // One entry per raw diff record of the file.
    const QList<FileDiffMetadata>& metadata() const noexcept { return metadata_; }
    const QList<PatchLine>& lines() const noexcept { return lines_; }
    DiffContentKind kind() const noexcept { return kind_; }
    // Empty when there is nothing to say.
    const QString& message() const noexcept { return message_; }
    // A bounded content preview can be loaded on request.
    bool canPreview() const noexcept { return canPreview_; }
    // The lines compare the contents of Git LFS objects rather than the pointer files.
    bool isLfsContent() const noexcept { return isLfsContent_; }

    // Whether the two diffs show the same thing; whether the lines are LFS contents is not compared.
    static bool hasSameContent(const FileDiff& left, const FileDiff& right);

    FileDiff withMetadata(QList<FileDiffMetadata> metadata) const;
    FileDiff withLines(QList<PatchLine> lines) const;
    FileDiff withKind(DiffContentKind kind) const;
    FileDiff withMessage(QString message) const;
    FileDiff withCanPreview(bool value) const;
    FileDiff withIsLfsContent(bool value) const;

    QString toString() const;

    bool operator==(const FileDiff& other) const = default;

private:
    QList<FileDiffMetadata> metadata_;
    QList<PatchLine> lines_;
    DiffContentKind kind_ = DiffContentKind::Text;
    QString message_;
    bool canPreview_ = false;
    bool isLfsContent_ = false;
};

} // namespace Orvo::Domain
