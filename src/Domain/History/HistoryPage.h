#pragma once

#include "Domain/History/HistoryCommit.h"

#include <QList>
#include <QString>

namespace Orvo::Domain {

// The page reader's answer.
struct HistoryPage {
    // In git's order.
    QList<HistoryCommit> commits;
    // At least one more matching commit exists.
    bool hasMore = false;
    // Index of the last page this answer covers.
    int number = 0;

    QString toString() const;

    bool operator==(const HistoryPage& other) const = default;
};

} // namespace Orvo::Domain
