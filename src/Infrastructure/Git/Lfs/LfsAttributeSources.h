#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QByteArrayView>
#include <QString>

namespace Orvo::Infrastructure {

// The cheap first half of the LFS detection: whether any attribute file git consults for the index
// could route a path through the LFS filter at all. Git only learns the filter "lfs" from a line that
// spells it, directly or in a macro, so an attribute text without the letters "lfs" can never give an
// index path the attribute "filter" the value "lfs". Only when a source mentions them must every
// index path be asked about.
class LfsAttributeSources {
public:
    LfsAttributeSources() = delete;

    // Whether the text contains "lfs" (case-sensitive, as attribute values are).
    static bool mentionsLfs(QByteArrayView text);
    static bool mentionsLfs(const QString& text);

    // Whether any ".gitattributes" file in the index, at any stage and in any folder, contains "lfs".
    // One git run lists them; a second reads their blobs, and only when there are any. Failures
    // throw GitCommandException; cancellation throws OperationCanceledException.
    static bool indexMentionsLfs(
        const PresetGitRunner& runner, const QString& root, const Domain::CancellationToken& token);

    // The two halves of indexMentionsLfs(): the object ids of the index's ".gitattributes" entries,
    // one a line (a run of git's that reads the index alone), and whether those blobs mention "lfs"
    // (a second run, only for a list that is not empty). Throw as indexMentionsLfs() does.
    static QByteArray attributeObjects(
        const PresetGitRunner& runner, const QString& root, const Domain::CancellationToken& token);
    static bool objectsMentionLfs(const PresetGitRunner& runner, const QString& root, const QByteArray& objects,
        const Domain::CancellationToken& token);
};

} // namespace Orvo::Infrastructure
