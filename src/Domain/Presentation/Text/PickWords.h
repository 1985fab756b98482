#pragma once

#include "Domain/Status/RepositoryOperation.h"

#include <QString>

namespace Orvo::Domain {

// How the pick view words a cherry-pick or a revert in progress. CherryPick gives the cherry-pick words; any
// other operation the revert words.
struct PickWords {
    RepositoryOperation operation = RepositoryOperation::CherryPick;

    // "Cherry-pick in progress".
    QString title() const;
    QString finishAction() const;
    QString finishHint() const;
    QString abortAction() const;
    QString abortTitle() const;
    QString abortQuestion() const;
    QString keepAction() const;
    QString confirmAbortAction() const;

    bool operator==(const PickWords& other) const = default;
};

} // namespace Orvo::Domain
