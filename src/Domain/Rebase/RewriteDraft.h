#pragma once

#include "Domain/Rebase/RewriteStep.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// The history rewrite as the user edits it, one change at a time. Every change returns a new draft; the lists
// are copied, never changed in place. Indices outside the steps throw ArgumentOutOfRangeException.
class RewriteDraft {
public:
    // A draft that keeps every step as it is, with no squash message typed yet.
    static RewriteDraft of(const QList<RewriteStep>& steps);

    // The steps as read: what "nothing changed" is measured against.
    const QList<RewriteStep>& baseline() const noexcept { return baseline_; }
    // The steps in the user's order with the user's actions and reworded messages.
    const QList<RewriteStep>& steps() const noexcept { return steps_; }
    // One slot per position, used only at the head of a group that holds a squash.
    const QList<std::optional<QString>>& squashMessages() const noexcept { return squashMessages_; }

    // The steps with their final messages.
    QList<RewriteStep> plan() const;
    // The sentence shown instead of running; empty when the plan can run.
    QString refusal() const;
    // The message of the step's group can be edited: the group squashes, or its head is reworded.
    bool canEditMessage(qsizetype index) const;
    // The final message of the step's group.
    QString messageAt(qsizetype index) const;

    // The group's message set to the text; the same draft when it cannot be edited.
    RewriteDraft withMessage(qsizetype index, const QString& text) const;
    // The step's action set; the squash messages of its group before and after the change are cleared.
    RewriteDraft with(qsizetype index, RewriteAction action) const;
    // One step moved from one position to another; every squash message is cleared.
    RewriteDraft moved(qsizetype from, qsizetype to) const;

    // A copy of the list with one slot set.
    template <typename T> static QList<T> replaced(const QList<T>& list, qsizetype index, T value)
    {
        QList<T> copy = list;
        copy[index] = std::move(value);
        return copy;
    }

private:
    RewriteDraft(QList<RewriteStep> baseline, QList<RewriteStep> steps, QList<std::optional<QString>> squashMessages);

    // The current steps, each one that is not reworded carrying its original message.
    static QList<RewriteStep> own(const QList<RewriteStep>& steps);
    // The final message of the group that starts at a head.
    QString finalMessage(const QList<RewriteStep>& own, qsizetype head) const;
    void checkIndex(qsizetype index) const;

    QList<RewriteStep> baseline_;
    QList<RewriteStep> steps_;
    QList<std::optional<QString>> squashMessages_;
};

} // namespace Orvo::Domain
