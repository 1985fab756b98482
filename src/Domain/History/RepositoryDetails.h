#pragma once

#include "Domain/History/BranchHistory.h"
#include "Domain/History/Contributor.h"
#include "Domain/History/RepositoryContents.h"

#include <QList>
#include <QString>

namespace Orvo::Domain {

// What the repository details dialog shows.
struct RepositoryDetails {
    BranchHistory history;
    // In git's order: most commits first.
    QList<Contributor> people;
    RepositoryContents contents;

    // No counts, no dates, nobody: shown before the first read completes.
    static const RepositoryDetails& empty();

    QString toString() const;

    // The people are compared as one list object (the same shared list), not element by element.
    bool operator==(const RepositoryDetails& other) const
    {
        return history == other.history && people.isSharedWith(other.people) && contents == other.contents;
    }
};

} // namespace Orvo::Domain
