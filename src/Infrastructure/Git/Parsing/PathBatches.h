#pragma once

#include <QList>
#include <QStringList>

namespace Orvo::Infrastructure {

// Cuts a long list of paths into groups that fit comfortably on one git command line.
class PathBatches {
public:
    // The command-line budget of one batch; each path costs its length in characters plus 3.
    static constexpr qsizetype Budget = 24000;
    static constexpr qsizetype PathOverhead = 3;

    PathBatches() = delete;

    // Batches in input order, each as large as the budget allows; a single path over the budget
    // forms a batch of its own. No paths give no batch.
    static QList<QStringList> of(const QStringList& paths);
};

} // namespace Orvo::Infrastructure
