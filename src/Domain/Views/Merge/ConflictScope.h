#pragma once

#include "Domain/Merge/ConflictSides.h"
#include "Domain/Merge/MergeFiles.h"
#include "Domain/Presentation/WorkspaceSections.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Domain {

struct RepositorySnapshot;

// Which operation owns the current conflicts, where they are resolved, and how the file status page, the
// staged-files panel, the pick view and the conflict view word that.
struct ConflictScope {

    // Merge, Rebase, Conflicts or Pick; absent when no operation owns conflicts.
    std::optional<WorkspaceSection> section;
    ConflictSides sides;
    // The first words of the conflict banner, such as "Merge in progress:".
    QString lead;
    // The banner sentence of the file status page.
    QString banner;
    bool showsBanner = false;
    // The operation's noun: "merge", "rebase", "cherry-pick", "revert" or "conflict".
    QString resolves;
    // The explanatory line of the pick view or the conflict view.
    QString viewLine;

    // No section, the merge sides and empty texts.
    static const ConflictScope& none();
    // The scope of the snapshot's operation; none() when nothing the snapshot supports owns conflicts.
    static ConflictScope forSnapshot(
        const std::shared_ptr<const RepositorySnapshot>& snapshot, const MergeFiles& files);
    // The unstage button's tip: the scope's tip when the snapshot's operation has a view, otherwise the plain
    // unstage tip.
    static QString unstageTipFor(const std::shared_ptr<const RepositorySnapshot>& snapshot);
    // The banner and the view line of conflicts left by applying a stash.
    static QString stashBanner(int conflicts);
    static QString stashViewLine(int conflicts);

    // "merge view", "rebase view", ...
    QString view() const { return resolves + QStringLiteral(" view"); }
    bool hasView() const noexcept { return section.has_value(); }
    bool isRebase() const noexcept { return section == WorkspaceSection::Rebase; }
    // The name of the icon the views show: "rebase" or "merge".
    QString icon() const;
    QString openText() const;
    QString resolveText() const;
    QString unstageTip() const;
    // "Continue would commit conflict markers." in a rebase, "Finish would commit conflict markers." otherwise.
    QString markersLead() const;

    bool operator==(const ConflictScope& other) const = default;
};

} // namespace Orvo::Domain
