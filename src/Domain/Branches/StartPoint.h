#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

struct BranchCatalog;
struct HistoryCommit;

// One start point offered for a new branch.
struct StartPoint {
    QString display;
    // Absent for the current HEAD.
    std::optional<QString> ref;

    // HEAD, the chosen start point, the other local branches, then the remote branches.
    static QList<StartPoint> forCatalog(const BranchCatalog& catalog, const std::optional<QString>& currentName,
        const std::optional<StartPoint>& chosen = std::nullopt);
    // The commit's caption at its id.
    static StartPoint atCommit(const HistoryCommit& commit);

    QString toString() const;

    bool operator==(const StartPoint& other) const = default;
};

} // namespace Orvo::Domain
