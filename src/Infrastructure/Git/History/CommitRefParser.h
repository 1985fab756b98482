#pragma once

#include "Domain/History/CommitRef.h"

#include <QByteArrayView>
#include <QList>

namespace Orvo::Infrastructure {

// Reads the ref decorations git prints with "--decorate=full" ("%D"): full ref names separated by
// ", ", the current branch as "HEAD -> " and its ref, tags behind "tag: ".
class CommitRefParser {
public:
    CommitRefParser() = delete;

    // The most refs one row keeps.
    static constexpr int limit = 32;
    static constexpr int nameLimit = 256;

    // The decorations sorted by kind (detached HEAD, current branch, branches, remote branches,
    // tags), git's order kept among equal kinds. A remote's "HEAD" pointer is left out.
    static QList<Domain::CommitRef> parse(QByteArrayView bytes);
};

} // namespace Orvo::Infrastructure
