/*
 * Holds the input of the rebase dialog and answers from it what to display. The three public
 * fields are the whole state; the methods are const and only read them. The short private helpers
 * are inline and give empty text or 0 for absent values, so the public methods can build sentences
 * without testing each optional first.
 */
#pragma once

#include "Domain/Writes/RebaseChoice.h"
#include "Domain/Writes/RebasePreview.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace Orvo::Domain {

// A forward declaration is enough for the shared pointer; the methods that look inside the
// snapshot are defined in the .cpp file, which includes the full type.
struct RepositorySnapshot;

// What the rebase dialog says before a rebase starts, and whether it can start.
struct RebaseSummary {

    RebaseChoice choice;
    RebasePreview preview = RebasePreview::empty();
    std::shared_ptr<const RepositorySnapshot> snapshot;

    // Neither branch, the empty preview and no snapshot.
    static const RebaseSummary& empty();

    bool isBlocked() const;
    QString blockedText() const;
    QString blockedShort() const;
    QString branchHint() const;
    QString ontoHint() const;
    bool showsResult() const;
    QString resultTitle() const;
    QString resultText() const;
    QString leftOutText() const;
    bool showsCheck() const;
    // Also true for a present but empty list, which means the check ran and found no files.
    bool isCheckKnown() const { return preview.bothSides.has_value(); }
    QString checkText() const;
    bool hasBothSides() const;
    QString conflictTitle() const;
    QStringList conflictFiles() const;
    QString conflictMore() const;
    QString conflictText() const;
    bool showsMainline() const;
    QString mainlineTitle() const;
    QString mainlineText() const;
    bool canRebaseOtherWay() const;
    QString otherWayAction() const;
    bool showsPublished() const;
    QString publishedTitle() const;
    QString publishedText() const;
    bool showsLocalOnly() const;
    QString localOnlyText() const;
    QString commitsCaption() const;
    QList<HistoryCommit> commits() const { return preview.replayed; }
    QString moreCommits() const;
    QString action() const;
    bool canStart() const;

    // The snapshot is compared by address, so two summaries with separate but equal snapshots
    // count as different.
    bool operator==(const RebaseSummary& other) const = default;

private:
    QString branch() const { return choice.branch ? choice.branch->name : QString(); }
    QString onto() const { return choice.onto ? choice.onto->name : QString(); }
    QString ontoLocal() const { return choice.onto ? choice.onto->localName() : QString(); }
    // The preview counts as read once it has an onto head. Until then its zero counts mean
    // nothing, which is why upToDate() and onlyMoves() ask this first.
    bool read() const { return choice.isComplete() && !preview.ontoHead.isEmpty(); }
    // False for an unread preview too, so its negation alone doesn't mean there is something to
    // rebase; showsResult() adds the read() test.
    bool upToDate() const { return read() && preview.ontoCount == 0; }
    bool onlyMoves() const { return read() && preview.ontoCount != 0 && preview.replayedCount == 0; }
    int changed() const;
    QString remote() const;
    // 0 stands for both an unknown and an empty list; isCheckKnown() tells them apart.
    int bothSides() const { return preview.bothSides ? static_cast<int>(preview.bothSides->size()) : 0; }
};

} // namespace Orvo::Domain
