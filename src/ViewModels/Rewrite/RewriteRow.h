#pragma once

#include "Domain/Rebase/RewriteStep.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// One commit of the edit-commits dialog: the commit as read (fixed) and what the user chose to happen to it. The
// view writes the action (a number of the enumeration: Pick 0, Reword 1, Squash 2, Fixup 3, Drop 4); a change raises
// action, isDropped and isFolded in that order, and the rewrite view model re-plans after it. UI thread only.
class RewriteRow final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A rewrite row is offered by the rewrite view model.")
    Q_PROPERTY(int action READ actionValue WRITE setActionValue NOTIFY actionChanged FINAL)
    Q_PROPERTY(bool isDropped READ isDropped NOTIFY isDroppedChanged FINAL)
    Q_PROPERTY(bool isFolded READ isFolded NOTIFY isFoldedChanged FINAL)
    Q_PROPERTY(QString shortId READ shortId CONSTANT FINAL)
    Q_PROPERTY(QString subject READ subject CONSTANT FINAL)

public:
    explicit RewriteRow(Domain::RewriteStep step, QObject* parent = nullptr);

    const Domain::RewriteStep& step() const noexcept { return step_; }
    Domain::RewriteAction action() const noexcept { return action_; }
    // Ignores an equal action.
    void setAction(Domain::RewriteAction action);
    int actionValue() const noexcept { return static_cast<int>(action_); }
    // A number outside the enumeration is ignored.
    void setActionValue(int action);
    bool isDropped() const noexcept { return action_ == Domain::RewriteAction::Drop; }
    bool isFolded() const noexcept
    {
        return action_ == Domain::RewriteAction::Squash || action_ == Domain::RewriteAction::Fixup;
    }
    // The commit's id cut to 7 characters.
    QString shortId() const;
    QString subject() const { return step_.subject; }

signals:
    void actionChanged();
    void isDroppedChanged();
    void isFoldedChanged();

private:
    Domain::RewriteStep step_;
    Domain::RewriteAction action_;
};

} // namespace Orvo::ViewModels
