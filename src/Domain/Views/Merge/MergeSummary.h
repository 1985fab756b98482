/*
 * Holds the three inputs of the merge dialog as plain values and answers its questions by
 * computing them on demand. The private helpers define the few states that the public texts are
 * built on, so a change to one of them shifts many answers together.
 */
#pragma once

#include "Domain/Merge/MergeChoice.h"
#include "Domain/Merge/MergePreview.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace Orvo::Domain {

struct RepositorySnapshot;

// What the merge dialog says before a merge starts, and whether it can start.
struct MergeSummary {

    MergeChoice choice;
    // Starts as the empty preview, so that read() can tell from fromHead whether a result has
    // arrived.
    MergePreview preview = MergePreview::empty();
    std::shared_ptr<const RepositorySnapshot> snapshot;

    // No branches, the empty preview and no snapshot.
    static const MergeSummary& empty();

    bool isBlocked() const;
    QString blockedText() const;
    QString blockedShort() const;
    QString fromHint() const;
    QString intoHint() const;
    bool isFastForward() const;
    bool createsMergeCommit() const;
    bool showsResult() const;
    QString resultTitle() const;
    QString resultText() const;
    bool showsNoFastForward() const;
    bool hasConflicts() const;
    bool showsCheck() const;
    QString checkText() const;
    bool isCheckKnown() const;
    QString conflictTitle() const;
    // The escaped display forms of the first six predicted conflicts.
    QStringList conflictFiles() const;
    QString conflictMore() const;
    QString conflictText() const;
    QList<HistoryCommit> commits() const;
    QString commitsCaption() const;
    QString moreCommits() const;
    QString switchText() const;
    QString stayLabel() const;
    bool canPush() const;
    QString pushLabel() const;
    QString action() const;
    bool canStart() const;

    bool operator==(const MergeSummary& other) const = default;

private:
    QString from() const { return choice.from ? choice.from->name : QString(); }
    QString into() const { return choice.into ? choice.into->name : QString(); }
    // Guards the preview: its counts mean something only once both branches are set and the
    // preview has a head for the source.
    bool read() const { return choice.isComplete() && !preview.fromHead.isEmpty(); }
    bool upToDate() const { return read() && preview.incomingCount == 0; }
    // Zero own commits alone is not enough, since an up-to-date target would match too. It ignores
    // the noFastForward option; isFastForward() adds that.
    bool canFastForward() const { return read() && preview.incomingCount != 0 && preview.ownCount == 0; }
    int changed() const;
    // Zero covers both no conflicts and no prediction; isCheckKnown() separates the two.
    int predicted() const { return preview.conflicts ? static_cast<int>(preview.conflicts->size()) : 0; }
};

} // namespace Orvo::Domain
