#include "Domain/Rebase/RewriteDraft.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Rebase/RewritePlan.h"

namespace Orvo::Domain {

RewriteDraft::RewriteDraft(
    QList<RewriteStep> baseline, QList<RewriteStep> steps, QList<std::optional<QString>> squashMessages)
    : baseline_(std::move(baseline))
    , steps_(std::move(steps))
    , squashMessages_(std::move(squashMessages))
{
}

RewriteDraft RewriteDraft::of(const QList<RewriteStep>& steps)
{
    return RewriteDraft(steps, steps, QList<std::optional<QString>>(steps.size()));
}

QList<RewriteStep> RewriteDraft::own(const QList<RewriteStep>& steps)
{
    QList<RewriteStep> result = steps;
    for (RewriteStep& step : result) {
        if (step.action != RewriteAction::Reword)
            step.message = step.original;
    }
    return result;
}

void RewriteDraft::checkIndex(qsizetype index) const
{
    if (index < 0 || index >= steps_.size())
        throw ArgumentOutOfRangeException(QStringLiteral("The step index is outside the draft."));
}

QString RewriteDraft::finalMessage(const QList<RewriteStep>& own, qsizetype head) const
{
    if (!RewritePlan::hasSquash(own, head))
        return own.at(head).message;
    const std::optional<QString>& typed = squashMessages_.at(head);
    return typed ? *typed : RewritePlan::defaultMessage(own, head);
}

QList<RewriteStep> RewriteDraft::plan() const
{
    QList<RewriteStep> result = own(steps_);
    const QList<RewriteStep> ownSteps = result;
    // A folded step behind its head keeps its own message: the group's message rides on the head, and giving
    // every member of a long squash chain the combined text of the rest of the chain would grow quadratically.
    bool keptBefore = false;
    for (qsizetype i = 0; i < ownSteps.size(); ++i) {
        const RewriteStep& step = ownSteps.at(i);
        if (step.action == RewriteAction::Drop || (step.isFolded() && keptBefore))
            continue;
        keptBefore = true;
        result[i].message = finalMessage(ownSteps, i);
    }
    return result;
}

QString RewriteDraft::refusal() const
{
    const QList<RewriteStep> steps = plan();
    if (const std::optional<QString> reason = RewritePlan::refusal(steps))
        return *reason;
    if (RewritePlan::isUnchanged(baseline_, steps))
        return QStringLiteral("Nothing changes yet. Move a commit, or choose what happens to one.");
    return {};
}

bool RewriteDraft::canEditMessage(qsizetype index) const
{
    checkIndex(index);
    const QList<RewriteStep> ownSteps = own(steps_);
    const qsizetype head = RewritePlan::headOf(ownSteps, index);
    return RewritePlan::hasSquash(ownSteps, head) || ownSteps.at(head).action == RewriteAction::Reword;
}

QString RewriteDraft::messageAt(qsizetype index) const
{
    checkIndex(index);
    const QList<RewriteStep> ownSteps = own(steps_);
    return finalMessage(ownSteps, RewritePlan::headOf(ownSteps, index));
}

RewriteDraft RewriteDraft::withMessage(qsizetype index, const QString& text) const
{
    if (!canEditMessage(index))
        return *this;
    const QList<RewriteStep> ownSteps = own(steps_);
    const qsizetype head = RewritePlan::headOf(ownSteps, index);
    if (RewritePlan::hasSquash(ownSteps, head))
        return RewriteDraft(baseline_, steps_, replaced(squashMessages_, head, std::optional<QString>(text)));
    RewriteStep step = steps_.at(head);
    step.message = text;
    return RewriteDraft(baseline_, replaced(steps_, head, std::move(step)), squashMessages_);
}

RewriteDraft RewriteDraft::with(qsizetype index, RewriteAction action) const
{
    checkIndex(index);
    const qsizetype headBefore = RewritePlan::headOf(own(steps_), index);
    RewriteStep step = steps_.at(index);
    step.action = action;
    QList<RewriteStep> steps = replaced(steps_, index, std::move(step));
    const qsizetype headAfter = RewritePlan::headOf(own(steps), index);
    QList<std::optional<QString>> squashMessages = replaced(squashMessages_, headBefore, std::optional<QString>());
    squashMessages[headAfter] = std::nullopt;
    return RewriteDraft(baseline_, std::move(steps), std::move(squashMessages));
}

RewriteDraft RewriteDraft::moved(qsizetype from, qsizetype to) const
{
    checkIndex(from);
    checkIndex(to);
    QList<RewriteStep> steps = steps_;
    RewriteStep step = steps.takeAt(from);
    steps.insert(to, std::move(step));
    return RewriteDraft(baseline_, std::move(steps), QList<std::optional<QString>>(steps_.size()));
}

} // namespace Orvo::Domain
