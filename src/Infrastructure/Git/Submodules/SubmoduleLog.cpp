/*
 * Builds the diff shown for a submodule, which has a message in place of lines: git's own summary,
 * or a fixed sentence when that summary is blank.
 */
#include "Infrastructure/Git/Submodules/SubmoduleLog.h"

#include "Infrastructure/Git/Parsing/GitBytes.h"

namespace Orvo::Infrastructure {

Domain::FileDiff SubmoduleLog::of(const QList<Domain::FileDiffMetadata>& metadata, QByteArrayView output)
{
    return Domain::FileDiff { .metadata = metadata,
        .lines = {},
        .kind = Domain::DiffContentKind::Unavailable,
        .message = message(output),
        .canPreview = false,
        .isLfsContent = false };
}

QString SubmoduleLog::message(QByteArrayView output)
{
    const QString text = GitBytes::text(output).trimmed();
    // Tested after trimming, so output of nothing but line breaks also gets the fixed sentence.
    return text.isEmpty() ? unchanged() : text;
}

const QString& SubmoduleLog::unchanged()
{
    static const QString sentence
        = QStringLiteral("Submodule \u00B7 its recorded commit is unchanged; its own changes show when you open it.");
    return sentence;
}

} // namespace Orvo::Infrastructure
