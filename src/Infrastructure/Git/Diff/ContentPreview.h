#pragma once

#include "Domain/Diff/FileDiff.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// The diffs of a file that is too large to diff: the offer of a bounded preview, and the preview
// itself as context lines.
class ContentPreview {
public:
    ContentPreview() = delete;

    // No lines, Limited, the large-file sentence, and a preview can be loaded.
    static Domain::FileDiff offer(const QList<Domain::FileDiffMetadata>& metadata);

    // At most the first 200 rows of the bytes as context lines numbered from 1: on the old side when
    // every file of the metadata is deleted, else on the new side. The message is the given one, or the
    // preview-only sentence; bytes with a NUL give the binary preview diff instead.
    static Domain::FileDiff of(const QList<Domain::FileDiffMetadata>& metadata, QByteArrayView bytes,
        const std::optional<QString>& message = std::nullopt);
};

} // namespace Orvo::Infrastructure
