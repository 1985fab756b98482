/*
 * Works out how rewrite steps fall into groups by scanning the list on each call, so no grouping
 * is stored that could go stale. One shared forward walk steps over dropped entries and ends
 * before the next step that is not folded; the squash test and the combined message are both built
 * on it. The check whether a plan can run filters out dropped steps, splits the rest into groups
 * and looks at the message at each head. That message must already be the final one, as
 * RewriteDraft::plan leaves it.
 */
#include "Domain/Rebase/RewritePlan.h"

#include "Domain/Errors/OrvoException.h"

#include <algorithm>

namespace Orvo::Domain {

namespace {

bool isDropped(const RewriteStep& step)
{
    return step.action == RewriteAction::Drop;
}

void checkIndex(const QList<RewriteStep>& steps, qsizetype index)
{
    if (index < 0 || index >= steps.size())
        throw ArgumentOutOfRangeException(QStringLiteral("The step index is outside the plan."));
}

// Calls visit for every step of the group at the index, in order, until visit returns false.
template <typename Visit> void forEachInGroupAt(const QList<RewriteStep>& steps, qsizetype index, Visit visit)
{
    // The first kept step is visited whatever its action, so a walk that begins at a folded step
    // covers the rest of that run instead of ending at once.
    bool started = false;
    for (qsizetype i = index; i < steps.size(); ++i) {
        const RewriteStep& step = steps.at(i);
        if (isDropped(step))
            continue;
        if (started && !step.isFolded())
            return;
        started = true;
        if (!visit(step))
            return;
    }
}

} // namespace

QList<QList<RewriteStep>> RewritePlan::groups(const QList<RewriteStep>& steps)
{
    QList<QList<RewriteStep>> result;
    QList<RewriteStep> open;
    for (const RewriteStep& step : steps) {
        // A folded step at the very front finds nothing open and starts a group itself. Pick,
        // Fixup, Pick gives two groups, of two steps and one.
        if (!open.isEmpty() && !step.isFolded()) {
            result.append(open);
            open.clear();
        }
        open.append(step);
    }
    if (!open.isEmpty())
        result.append(open);
    return result;
}

QList<RewriteStep> RewritePlan::groupAt(const QList<RewriteStep>& steps, qsizetype index)
{
    checkIndex(steps, index);
    QList<RewriteStep> group;
    forEachInGroupAt(steps, index, [&group](const RewriteStep& step) {
        group.append(step);
        return true;
    });
    return group;
}

qsizetype RewritePlan::headOf(const QList<RewriteStep>& steps, qsizetype index)
{
    checkIndex(steps, index);
    if (!steps.at(index).isFolded())
        return index;
    for (qsizetype i = index - 1; i >= 0; --i) {
        const RewriteStep& step = steps.at(i);
        if (!isDropped(step) && !step.isFolded())
            return i;
    }
    // With no head to join, the step stands as its own head, so callers can use the result as an
    // index without testing it.
    return index;
}

bool RewritePlan::hasSquash(const QList<RewriteStep>& steps, qsizetype index)
{
    checkIndex(steps, index);
    // The walk would skip a dropped step and report on whatever group comes after it.
    if (isDropped(steps.at(index)))
        return false;
    bool found = false;
    forEachInGroupAt(steps, index, [&found](const RewriteStep& step) {
        found = step.action == RewriteAction::Squash;
        return !found;
    });
    return found;
}

bool RewritePlan::setsMessage(const QList<RewriteStep>& group)
{
    if (group.isEmpty())
        return false;
    const RewriteStep& head = group.first();
    return head.message != head.original || std::any_of(group.begin(), group.end(), [](const RewriteStep& step) {
        return step.action == RewriteAction::Squash;
    });
}

QString RewritePlan::defaultMessage(const QList<RewriteStep>& steps, qsizetype index)
{
    checkIndex(steps, index);
    QString combined;
    bool first = true;
    forEachInGroupAt(steps, index, [&](const RewriteStep& step) {
        if (step.action != RewriteAction::Fixup) {
            // A flag decides on the separator, not whether the text is empty: an empty message
            // still takes its place, so "A", "" and "B" give "A", four line breaks, "B".
            // RewriteDraft::plan counts two characters per separator in the same way, and its
            // shared tails would start at the wrong place if the two differed.
            if (!first)
                combined += QStringLiteral("\n\n");
            combined += step.message.trimmed();
            first = false;
        }
        return true;
    });
    return combined;
}

bool RewritePlan::isUnchanged(const QList<RewriteStep>& baseline, const QList<RewriteStep>& plan)
{
    if (baseline.size() != plan.size())
        return false;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const RewriteStep& step = plan.at(i);
        if (step.id != baseline.at(i).id)
            return false;
        // A Reword passes here; only a message that differs from the original, tested next, makes
        // it a change.
        if (step.action != RewriteAction::Pick && step.action != RewriteAction::Reword)
            return false;
        if (step.message != step.original)
            return false;
    }
    return true;
}

std::optional<QString> RewritePlan::refusal(const QList<RewriteStep>& plan)
{
    QList<RewriteStep> kept;
    kept.reserve(plan.size());
    std::copy_if(
        plan.begin(), plan.end(), std::back_inserter(kept), [](const RewriteStep& step) { return !isDropped(step); });
    // Must come before the look at the first kept step, which an empty list does not have.
    if (kept.isEmpty())
        return QStringLiteral("Every commit would be dropped. To remove them all, reset the branch to the commit "
                              "before them instead.");
    if (kept.first().isFolded())
        return QStringLiteral(
            "The first commit kept cannot be squashed or fixed up: there is no commit before it to join.");
    const QList<QList<RewriteStep>> all = groups(kept);
    const bool emptyMessage = std::any_of(all.begin(), all.end(), [](const QList<RewriteStep>& group) {
        // Only groups that set a message are tested, so a commit that already had an empty message
        // can still be replayed as it is.
        return setsMessage(group) && group.first().message.trimmed().isEmpty();
    });
    if (emptyMessage)
        return QStringLiteral("A commit message cannot be empty.");
    return std::nullopt;
}

} // namespace Orvo::Domain
