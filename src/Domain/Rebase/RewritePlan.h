#pragma once

#include "Domain/Rebase/RewriteStep.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// Rules over the steps of a history rewrite. A group is a step that is not folded together with the folded
// steps that follow it directly; its first step is the group's head. Dropped steps belong to no group.
// Indices outside the list throw ArgumentOutOfRangeException.
namespace RewritePlan {

// The groups in order. Callers pass steps without dropped ones.
QList<QList<RewriteStep>> groups(const QList<RewriteStep>& steps);

// The first group among the steps from the index on, dropped steps left out; empty when every one of them is
// dropped.
QList<RewriteStep> groupAt(const QList<RewriteStep>& steps, qsizetype index);

// The index of the head of the step's group: the index itself for a step that is not folded, else the nearest
// earlier step that is neither dropped nor folded (the index itself when there is none).
qsizetype headOf(const QList<RewriteStep>& steps, qsizetype index);

// The step is not dropped and its group holds a squash.
bool hasSquash(const QList<RewriteStep>& steps, qsizetype index);

// The group gives its head a new message: the head's message differs from its original, or a step squashes.
bool setsMessage(const QList<RewriteStep>& group);

// The combined message of the group at the index: every message except those of fixups, trimmed, with one
// blank line between them.
QString defaultMessage(const QList<RewriteStep>& steps, qsizetype index);

// The plan would replay the baseline's commits unchanged.
bool isUnchanged(const QList<RewriteStep>& baseline, const QList<RewriteStep>& plan);

// Why the plan cannot run, or nothing when it can.
std::optional<QString> refusal(const QList<RewriteStep>& plan);

} // namespace RewritePlan

} // namespace Orvo::Domain
