#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QHash>
#include <QList>
#include <QString>

namespace Orvo::Infrastructure {

// The "conflict-marker-size" attribute of paths, so that conflict markers are read with the size git wrote them
// with. One "check-attr" run answers any number of paths.
class ConflictMarkerSizes {
public:
    explicit ConflictMarkerSizes(PresetGitRunner runner);

    // Path key (GitPath::key()) to marker size, for the paths whose attribute is a positive decimal number that
    // fits a 32-bit integer; every other path has no entry and callers use 7. Paths that cannot be named to git as
    // text are left out; without paths git does not run. Throws GitCommandException when git fails.
    QHash<QString, int> read(
        const QString& root, const QList<Domain::GitPath>& paths, const Domain::CancellationToken& token) const;

    // The sizes of check-attr's "-z" output: NUL-terminated fields taken in threes (path, attribute, value) as long
    // as three remain; an incomplete last group is left out.
    static QHash<QString, int> parse(QByteArrayView output);

    // The positive decimal number of an attribute value made of ASCII digits only, else nothing.
    static std::optional<int> parseSize(QByteArrayView value);

private:
    PresetGitRunner runner_;
};

} // namespace Orvo::Infrastructure
