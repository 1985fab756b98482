#include "Domain/Rebase/RewriteDraft.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Rebase/RewritePlan.h"

namespace Orvo::Domain {

namespace {

// The last length characters of the text, sharing its buffer where it has one of its own: a long squash chain
// gives each of its steps a tail of one combined message, and copies would grow with the square of its length.
// A string that starts inside its buffer is an ordinary state of QString (removing from the front makes it).
QString tailOf(const QString& text, qsizetype length)
{
    if (length <= 0)
        return QString();
    if (length >= text.size())
        return text;
    QString::DataPointer shared = text.data_ptr();
    if (shared.d_ptr() == nullptr)
        return text.right(length);
    shared.setBegin(shared.data() + (text.size() - length));
    shared.size = length;
    return QString(std::move(shared));
}

} // namespace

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
    const QList<RewriteStep> ownSteps = own(steps_);
    QList<RewriteStep> result = ownSteps;
    // Every step carries the final message at its own index. Inside a run of folded steps that is the combined
    // message of the run from that step on, which is always a tail of the combined message from the run's first
    // step: that one is built once per run and each step shares its tail, so no run is walked twice.
    const qsizetype count = ownSteps.size();
    QList<qsizetype> run;
    QList<bool> squashFrom;
    QList<qsizetype> tailLength;
    qsizetype start = 0;
    while (start < count) {
        if (ownSteps.at(start).action == RewriteAction::Drop) {
            ++start;
            continue;
        }
        // The run: this step and the kept steps after it for as long as each is folded; dropped steps between
        // them do not break it.
        run = { start };
        qsizetype next = start + 1;
        for (; next < count; ++next) {
            const RewriteStep& step = ownSteps.at(next);
            if (step.action == RewriteAction::Drop)
                continue;
            if (!step.isFolded())
                break;
            run.append(next);
        }
        // From the back: whether the run from each step on holds a squash, and how long its combined message is.
        const qsizetype size = run.size();
        squashFrom.fill(false, size);
        tailLength.fill(0, size);
        qsizetype parts = 0;
        for (qsizetype k = size - 1; k >= 0; --k) {
            const RewriteStep& step = ownSteps.at(run.at(k));
            const bool later = k + 1 < size;
            squashFrom[k] = step.action == RewriteAction::Squash || (later && squashFrom.at(k + 1));
            tailLength[k] = later ? tailLength.at(k + 1) : 0;
            if (step.action != RewriteAction::Fixup) {
                tailLength[k] += QStringView(step.message).trimmed().size() + (parts > 0 ? 2 : 0);
                ++parts;
            }
        }
        const QString combined = squashFrom.first() ? RewritePlan::defaultMessage(ownSteps, start) : QString();
        for (qsizetype k = 0; k < size; ++k) {
            const qsizetype index = run.at(k);
            if (!squashFrom.at(k))
                continue;
            const std::optional<QString>& typed = squashMessages_.at(index);
            result[index].message = typed ? *typed : tailOf(combined, tailLength.at(k));
        }
        start = next;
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
