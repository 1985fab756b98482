#pragma once

#include "Domain/Rebase/RewriteStep.h"

#include <QString>

namespace Orvo::Domain {

// One row of the action menu of the rewrite dialog.
struct RewriteChoice {
    RewriteAction action = RewriteAction::Pick;
    QString name;
    QString hint;

    bool operator==(const RewriteChoice& other) const = default;
};

} // namespace Orvo::Domain
