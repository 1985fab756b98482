/*
 * Wraps one Domain::RebaseSummary as a value that QML can bind to. The record is the only state:
 * the getters work their answers out from it on each read and keep nothing of their own. Data
 * flows one way, from the record to the view, since no property has a setter. Most getters pass
 * the record's answer on unchanged; the preview and the commit list are converted into forms QML
 * reads.
 */
#pragma once

#include "Domain/Views/Merge/RebaseSummary.h"
#include "ViewModels/Merge/MergeSummaryView.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The rebase side's summary as the views read it: every text and flag of the record, and whether its choice is
// complete.
struct RebaseSummaryView {
    // A gadget has no signals, so none of the properties below can announce a change. Whoever
    // holds this value has to replace it as a whole and notify through its own property. The macro
    // also leaves the access level private, which is why "public:" is needed further down although
    // this is a struct.
    Q_GADGET
    QML_VALUE_TYPE(rebaseSummaryView)
    // The preview card's part of the record.
    Q_PROPERTY(Orvo::ViewModels::PreviewSummaryView preview READ preview FINAL)
    Q_PROPERTY(bool isComplete READ isComplete FINAL)
    Q_PROPERTY(bool isBlocked READ isBlocked FINAL)
    Q_PROPERTY(QString blockedText READ blockedText FINAL)
    Q_PROPERTY(QString blockedShort READ blockedShort FINAL)
    Q_PROPERTY(QString branchHint READ branchHint FINAL)
    Q_PROPERTY(QString ontoHint READ ontoHint FINAL)
    Q_PROPERTY(bool showsResult READ showsResult FINAL)
    Q_PROPERTY(QString resultTitle READ resultTitle FINAL)
    Q_PROPERTY(QString resultText READ resultText FINAL)
    Q_PROPERTY(QString leftOutText READ leftOutText FINAL)
    Q_PROPERTY(bool showsCheck READ showsCheck FINAL)
    Q_PROPERTY(bool isCheckKnown READ isCheckKnown FINAL)
    Q_PROPERTY(QString checkText READ checkText FINAL)
    Q_PROPERTY(bool hasBothSides READ hasBothSides FINAL)
    Q_PROPERTY(QString conflictTitle READ conflictTitle FINAL)
    // Spelled QList<QString>, QStringList's other name, which a view's list<string> property takes.
    Q_PROPERTY(QList<QString> conflictFiles READ conflictFiles FINAL)
    Q_PROPERTY(QString conflictMore READ conflictMore FINAL)
    Q_PROPERTY(QString conflictText READ conflictText FINAL)
    Q_PROPERTY(bool showsMainline READ showsMainline FINAL)
    Q_PROPERTY(QString mainlineTitle READ mainlineTitle FINAL)
    Q_PROPERTY(QString mainlineText READ mainlineText FINAL)
    Q_PROPERTY(bool canRebaseOtherWay READ canRebaseOtherWay FINAL)
    Q_PROPERTY(QString otherWayAction READ otherWayAction FINAL)
    Q_PROPERTY(bool showsPublished READ showsPublished FINAL)
    Q_PROPERTY(QString publishedTitle READ publishedTitle FINAL)
    Q_PROPERTY(QString publishedText READ publishedText FINAL)
    Q_PROPERTY(bool showsLocalOnly READ showsLocalOnly FINAL)
    Q_PROPERTY(QString localOnlyText READ localOnlyText FINAL)
    Q_PROPERTY(QString commitsCaption READ commitsCaption FINAL)
    Q_PROPERTY(QVariantList commits READ commits FINAL)
    Q_PROPERTY(QString moreCommits READ moreCommits FINAL)
    Q_PROPERTY(QString action READ action FINAL)
    Q_PROPERTY(bool canStart READ canStart FINAL)

public:
    // The initializer lets a default-constructed view, which a QML value type needs, start from
    // the empty record, so the getters have a record to read before a real one is assigned.
    Domain::RebaseSummary summary = Domain::RebaseSummary::empty();

    // Built anew from the record on each call, so it can't drift from the other properties; a
    // caller that needs several of its fields should keep the returned value.
    PreviewSummaryView preview() const { return PreviewSummaryView::of(summary); }
    // Asks the choice inside the record, not the record itself. It says nothing about whether the
    // rebase may begin: isBlocked and canStart are separate answers, and a view that enables the
    // start should read canStart.
    bool isComplete() const { return summary.choice.isComplete(); }
    bool isBlocked() const { return summary.isBlocked(); }
    QString blockedText() const { return summary.blockedText(); }
    QString blockedShort() const { return summary.blockedShort(); }
    QString branchHint() const { return summary.branchHint(); }
    QString ontoHint() const { return summary.ontoHint(); }
    bool showsResult() const { return summary.showsResult(); }
    QString resultTitle() const { return summary.resultTitle(); }
    QString resultText() const { return summary.resultText(); }
    QString leftOutText() const { return summary.leftOutText(); }
    bool showsCheck() const { return summary.showsCheck(); }
    bool isCheckKnown() const { return summary.isCheckKnown(); }
    QString checkText() const { return summary.checkText(); }
    bool hasBothSides() const { return summary.hasBothSides(); }
    QString conflictTitle() const { return summary.conflictTitle(); }
    // Returns QStringList while the property is declared as QList<QString>; in Qt 6 both name the
    // same type, so no conversion takes place.
    QStringList conflictFiles() const { return summary.conflictFiles(); }
    QString conflictMore() const { return summary.conflictMore(); }
    QString conflictText() const { return summary.conflictText(); }
    bool showsMainline() const { return summary.showsMainline(); }
    QString mainlineTitle() const { return summary.mainlineTitle(); }
    QString mainlineText() const { return summary.mainlineText(); }
    bool canRebaseOtherWay() const { return summary.canRebaseOtherWay(); }
    QString otherWayAction() const { return summary.otherWayAction(); }
    bool showsPublished() const { return summary.showsPublished(); }
    QString publishedTitle() const { return summary.publishedTitle(); }
    QString publishedText() const { return summary.publishedText(); }
    bool showsLocalOnly() const { return summary.showsLocalOnly(); }
    QString localOnlyText() const { return summary.localOnlyText(); }
    QString commitsCaption() const { return summary.commitsCaption(); }
    // The one list that needs converting: the domain's commits become a QVariantList, whose
    // entries QML can read as values. The list is made on each read, so a binding that reads it
    // repeatedly repeats the conversion.
    QVariantList commits() const { return commitValues(summary.commits()); }
    QString moreCommits() const { return summary.moreCommits(); }
    QString action() const { return summary.action(); }
    bool canStart() const { return summary.canStart(); }

    // Compares the whole record, the only member, so a difference in any part that the record's
    // own comparison covers makes two views unequal. A field added to this struct joins the
    // comparison by itself.
    bool operator==(const RebaseSummaryView& other) const = default;
};

} // namespace Orvo::ViewModels
