#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

class QQuickItem;

namespace Orvo::Desktop {

class DiffViewItem;
class ProbeCommandLoop;
class ProbeContext;

// The probe's diff family: the diff view on screen switched between unified and split, a row selected and shown,
// the split moved, the layout loaded or saved, and one line of what the view shows and where it sits ("diff-ui");
// and whether the working-tree diff shows a text ("diff-contains").
namespace DiffCommands {

// Adds "diff-ui" and "diff-contains", in that order.
void registerWith(ProbeCommandLoop& loop, ProbeContext& context);

// The whole "diff-ui" sequence on the UI thread: the diff loads awaited, the action applied, layout settled, the
// "ORVO_DIFF_UI" line written.
QCoro::Task<> reportAsync(std::shared_ptr<ProbeContext> context, QString argument);

// Applies one action to the diff view and its rows; completes once it is done. std::invalid_argument for a value
// that does not parse, std::runtime_error for a missing part.
QCoro::Task<> applyAsync(
    std::shared_ptr<ProbeContext> context, DiffViewItem* view, QQuickItem* rows, QString action, QString value);

// The first diff view that is effectively visible (it and every ancestor), else the file status page's, shown or
// not; null when the window has none.
DiffViewItem* visibleDiffView(const ProbeContext& context);

} // namespace DiffCommands

} // namespace Orvo::Desktop
