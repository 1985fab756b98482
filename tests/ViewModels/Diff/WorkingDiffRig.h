#pragma once

// The working diff of the file status page as the composition builds it, over the head-less shell on a real
// repository: choosing rows, waiting for their diffs, and the chosen lines the diff view would hand its commands.

#include "Domain/Diff/DiffBlocks.h"
#include "Domain/Presentation/Diff/HunkOffer.h"
#include "Support/TaskWaiting.h"
#include "ViewModels/Diff/WorkingDiffViewModel.h"
#include "ViewModels/Status/StatusPageRig.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace Orvo::Tests {

using namespace Qt::StringLiterals;

class WorkingDiffRig : public StatusPageRig {
public:
    explicit WorkingDiffRig(const TestRepository& folder)
        : StatusPageRig(folder)
    {
    }

    ViewModels::WorkingDiffViewModel& working() const { return *shell.current.workingDiff; }
    const Domain::DiffDocument& document() const { return working().diff()->document(); }

    // Selects the row and waits until its diff is shown.
    void choose(bool staged, const QString& path)
    {
        selection().setSelected(staged, row(staged, path));
        waitForDiff(path);
    }

    // Waits until the pane shows a finished read of the path.
    void waitForDiff(const QString& path) const
    {
        const bool shown = runUntil([&] {
            return !working().diff()->isBusy() && working().diff()->reader().isCurrent()
                && document().presentation.source && document().presentation.source->path == path
                && document().message != Domain::DiffMessages::workingTree().loading;
        });
        if (!shown)
            throw std::runtime_error("the diff was not shown: " + path.toStdString());
    }

    // The display rows of the n-th change block (from 0).
    QList<int> block(int n) const
    {
        const Domain::DisplayLines& lines = document().lines();
        int seen = 0;
        for (int row = 0; row < lines.size(); ++row) {
            const std::optional<Domain::DiffBlocks::Block> found = Domain::DiffBlocks::at(lines, row);
            if (!found)
                continue;
            if (seen++ == n) {
                QList<int> rows;
                for (int r = found->start; r <= found->end; ++r)
                    rows.append(r);
                return rows;
            }
            row = found->end;
        }
        throw std::runtime_error("no such change block");
    }

    // The rows of the lines with these texts (marker included), in display order.
    QList<int> rowsOf(const QStringList& texts) const
    {
        QList<int> rows;
        const Domain::DisplayLines& lines = document().lines();
        for (int row = 0; row < lines.size(); ++row)
            if (lines.at(row).isChange() && texts.contains(lines.at(row).text))
                rows.append(row);
        return rows;
    }

    QVariant choice(const QList<int>& rows) const
    {
        return QVariant::fromValue(Domain::HunkChoice { .document = document(), .lines = rows });
    }

    // The added and removed lines of `git diff --cached` (or of the working tree), markers included.
    static QStringList changedLines(const TestRepository& folder, bool cached)
    {
        QStringList arguments { u"diff"_s, u"--no-color"_s, u"--no-ext-diff"_s };
        if (cached)
            arguments.append(u"--cached"_s);
        QStringList changed;
        for (const QString& line : QString::fromUtf8(folder.git(arguments).standardOutput).split(u'\n'))
            if ((line.startsWith(u'+') && !line.startsWith(u"+++"_s))
                || (line.startsWith(u'-') && !line.startsWith(u"---"_s)))
                changed.append(line);
        return changed;
    }
};

// Twenty numbered lines, "line 1" to "line 20", each ended by a line feed, with some replaced.
inline QByteArray numberedLines(const QList<std::pair<int, QByteArray>>& replaced = {})
{
    QByteArray text;
    for (int n = 1; n <= 20; ++n) {
        QByteArray line = "line " + QByteArray::number(n);
        for (const auto& [number, replacement] : replaced)
            if (number == n)
                line = replacement;
        text += line + "\n";
    }
    return text;
}

} // namespace Orvo::Tests
