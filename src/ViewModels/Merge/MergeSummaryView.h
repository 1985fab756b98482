/*
 * Turns the domain's merge summary into value types that QML can bind to. MergeSummaryView holds
 * the whole record and answers each property by asking it, so nothing derived is stored that could
 * go stale. PreviewSummaryView is instead a flat copy of the preview card's part, filled by a
 * template so that different summary types can feed the same card. Neither type can signal a
 * change: the owner replaces the record and emits the notify signal of the property that holds the
 * view, and the bindings then read again.
 */
#pragma once

#include "Domain/History/HistoryCommit.h"
#include "Domain/Views/Merge/MergeSummary.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// Each commit as a PreviewCommitRow, for a preview's commit list.
QVariantList commitValues(const QList<Domain::HistoryCommit>& commits);

// What the preview card of either side of the merge dialog says: the result, the conflict check and the commits it
// brings, read from that side's summary.
struct PreviewSummaryView {
    // Gives the struct properties without making it a QObject, so it stays copyable and
    // comparable. The macro leaves the access at private, which is why a struct needs the public
    // label further down.
    Q_GADGET
    QML_VALUE_TYPE(previewSummaryView)
    Q_PROPERTY(bool showsResult MEMBER showsResult FINAL)
    Q_PROPERTY(QString resultTitle MEMBER resultTitle FINAL)
    Q_PROPERTY(QString resultText MEMBER resultText FINAL)
    Q_PROPERTY(bool showsCheck MEMBER showsCheck FINAL)
    Q_PROPERTY(bool isCheckKnown MEMBER isCheckKnown FINAL)
    Q_PROPERTY(QString checkText MEMBER checkText FINAL)
    Q_PROPERTY(QString commitsCaption MEMBER commitsCaption FINAL)
    Q_PROPERTY(QVariantList commits MEMBER commits FINAL)
    Q_PROPERTY(QString moreCommits MEMBER moreCommits FINAL)

public:
    // The defaults describe a card with nothing to show, so a default-made view is valid before
    // any summary exists.
    bool showsResult = false;
    QString resultTitle;
    QString resultText;
    bool showsCheck = false;
    bool isCheckKnown = false;
    QString checkText;
    QString commitsCaption;
    // Each element holds a PreviewCommitRow, made by commitValues().
    QVariantList commits;
    QString moreCommits;

    // Accepts any summary type that has these nine functions with fitting results; a missing one
    // is an error at compile time, where the template is used. The result is a snapshot and does
    // not follow later changes of the summary.
    template <typename Summary> static PreviewSummaryView of(const Summary& summary)
    {
        // Designated initializers must keep the order in which the fields are declared, and they
        // need the struct to stay an aggregate. Reordering the fields, or adding a constructor or
        // a private field, breaks this statement.
        return { .showsResult = summary.showsResult(),
            .resultTitle = summary.resultTitle(),
            .resultText = summary.resultText(),
            .showsCheck = summary.showsCheck(),
            .isCheckKnown = summary.isCheckKnown(),
            .checkText = summary.checkText(),
            .commitsCaption = summary.commitsCaption(),
            .commits = commitValues(summary.commits()),
            .moreCommits = summary.moreCommits() };
    }

    // Compares field by field, the commits included, so a new field takes part without further
    // work. The commits are compared as QVariant values, which relies on the equality of the row
    // type they hold.
    bool operator==(const PreviewSummaryView& other) const = default;
};

// The merge dialog's summary as the views read it: every text and flag of the record, and the two facts of its
// choice the pane shows sections by.
struct MergeSummaryView {
    // The properties of this type have a READ function and no WRITE, so QML can show the summary
    // but not alter it.
    Q_GADGET
    QML_VALUE_TYPE(mergeSummaryView)
    Q_PROPERTY(bool switchesBranch READ switchesBranch FINAL)
    // The preview card's part of the record.
    Q_PROPERTY(Orvo::ViewModels::PreviewSummaryView preview READ preview FINAL)
    Q_PROPERTY(bool isComplete READ isComplete FINAL)
    Q_PROPERTY(bool isBlocked READ isBlocked FINAL)
    Q_PROPERTY(QString blockedText READ blockedText FINAL)
    Q_PROPERTY(QString blockedShort READ blockedShort FINAL)
    Q_PROPERTY(QString fromHint READ fromHint FINAL)
    Q_PROPERTY(QString intoHint READ intoHint FINAL)
    Q_PROPERTY(bool isFastForward READ isFastForward FINAL)
    Q_PROPERTY(bool createsMergeCommit READ createsMergeCommit FINAL)
    Q_PROPERTY(bool showsResult READ showsResult FINAL)
    Q_PROPERTY(QString resultTitle READ resultTitle FINAL)
    Q_PROPERTY(QString resultText READ resultText FINAL)
    Q_PROPERTY(bool showsNoFastForward READ showsNoFastForward FINAL)
    Q_PROPERTY(bool hasConflicts READ hasConflicts FINAL)
    Q_PROPERTY(bool showsCheck READ showsCheck FINAL)
    Q_PROPERTY(QString checkText READ checkText FINAL)
    Q_PROPERTY(bool isCheckKnown READ isCheckKnown FINAL)
    Q_PROPERTY(QString conflictTitle READ conflictTitle FINAL)
    // Spelled QList<QString>, QStringList's other name, which a view's list<string> property takes.
    Q_PROPERTY(QList<QString> conflictFiles READ conflictFiles FINAL)
    Q_PROPERTY(QString conflictMore READ conflictMore FINAL)
    Q_PROPERTY(QString conflictText READ conflictText FINAL)
    Q_PROPERTY(QVariantList commits READ commits FINAL)
    Q_PROPERTY(QString commitsCaption READ commitsCaption FINAL)
    Q_PROPERTY(QString moreCommits READ moreCommits FINAL)
    Q_PROPERTY(QString switchText READ switchText FINAL)
    Q_PROPERTY(QString stayLabel READ stayLabel FINAL)
    Q_PROPERTY(bool canPush READ canPush FINAL)
    Q_PROPERTY(QString pushLabel READ pushLabel FINAL)
    Q_PROPERTY(QString action READ action FINAL)
    Q_PROPERTY(bool canStart READ canStart FINAL)

public:
    // Starts as the empty record so that each getter has something to ask before the first
    // refresh. MergeBranchesViewModel::setSummary() replaces it as a whole and then emits
    // summaryChanged.
    Domain::MergeSummary summary = Domain::MergeSummary::empty();

    // Taken from the choice within the record, not from the live draft, so it matches the texts of
    // the same summary.
    bool switchesBranch() const { return summary.choice.switchesBranch(); }
    // Builds a new copy on each read, converting the whole commit list with it, so a caller that
    // needs several fields does better to read it once and keep the result.
    PreviewSummaryView preview() const { return PreviewSummaryView::of(summary); }
    bool isComplete() const { return summary.choice.isComplete(); }
    bool isBlocked() const { return summary.isBlocked(); }
    QString blockedText() const { return summary.blockedText(); }
    QString blockedShort() const { return summary.blockedShort(); }
    QString fromHint() const { return summary.fromHint(); }
    QString intoHint() const { return summary.intoHint(); }
    bool isFastForward() const { return summary.isFastForward(); }
    bool createsMergeCommit() const { return summary.createsMergeCommit(); }
    // This and the other result, check and commit getters ask the same functions as
    // PreviewSummaryView::of(), so the card and these properties agree for one record.
    bool showsResult() const { return summary.showsResult(); }
    QString resultTitle() const { return summary.resultTitle(); }
    QString resultText() const { return summary.resultText(); }
    bool showsNoFastForward() const { return summary.showsNoFastForward(); }
    bool hasConflicts() const { return summary.hasConflicts(); }
    bool showsCheck() const { return summary.showsCheck(); }
    QString checkText() const { return summary.checkText(); }
    bool isCheckKnown() const { return summary.isCheckKnown(); }
    QString conflictTitle() const { return summary.conflictTitle(); }
    QStringList conflictFiles() const { return summary.conflictFiles(); }
    QString conflictMore() const { return summary.conflictMore(); }
    QString conflictText() const { return summary.conflictText(); }
    // Converts the list anew on each call; nothing is cached.
    QVariantList commits() const { return commitValues(summary.commits()); }
    QString commitsCaption() const { return summary.commitsCaption(); }
    QString moreCommits() const { return summary.moreCommits(); }
    QString switchText() const { return summary.switchText(); }
    QString stayLabel() const { return summary.stayLabel(); }
    bool canPush() const { return summary.canPush(); }
    QString pushLabel() const { return summary.pushLabel(); }
    QString action() const { return summary.action(); }
    // Covers only what the record knows. MergeBranchesViewModel::canMerge() also requires an open
    // form, no running merge and a repository that can be written.
    bool canStart() const { return summary.canStart(); }

    bool operator==(const MergeSummaryView& other) const = default;
};

} // namespace Orvo::ViewModels
