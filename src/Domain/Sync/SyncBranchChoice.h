#pragma once

#include "Domain/Sync/SyncBranch.h"

#include <QList>

#include <optional>

namespace Orvo::Domain {

// The branches offered for synchronisation and the one the user chose.
class SyncBranchChoice {
public:
    SyncBranchChoice() = default;
    SyncBranchChoice(QList<SyncBranch> branches, std::optional<SyncBranch> chosen)
        : branches_(std::move(branches))
        , chosen_(std::move(chosen))
    {
    }

    // No branches, nothing chosen.
    static const SyncBranchChoice& empty();

    const QList<SyncBranch>& branches() const noexcept { return branches_; }
    const std::optional<SyncBranch>& chosen() const noexcept { return chosen_; }

    SyncBranchChoice withBranches(QList<SyncBranch> value) const { return SyncBranchChoice(std::move(value), chosen_); }
    SyncBranchChoice withChosen(std::optional<SyncBranch> value) const
    {
        return SyncBranchChoice(branches_, std::move(value));
    }

    QString toString() const;

    bool operator==(const SyncBranchChoice& other) const = default;

private:
    QList<SyncBranch> branches_;
    std::optional<SyncBranch> chosen_;
};

} // namespace Orvo::Domain
