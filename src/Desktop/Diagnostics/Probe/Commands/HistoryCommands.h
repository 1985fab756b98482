#pragma once

#include <QString>

namespace Orvo::Desktop {

class ProbeCommandLoop;
class ProbeContext;

// The probe's history family: open the History and Search pages, page through the history, run a search through
// the page's search box, select a commit and one of its files, and tell whether that file's diff shows a text. It
// keeps nothing of its own.
namespace HistoryCommands {

// Adds "history-state", "history", "history-more", "search", "search-start", "history-select", "history-file" and
// "history-contains", in that order.
void registerWith(ProbeCommandLoop& loop, ProbeContext& context);

// The history line: "ORVO_HISTORY " and the shown commits, the last page number, whether more pages follow and
// whether a read runs (flags as "1" or "0"). UI thread.
QString historyLine(const ProbeContext& context);

} // namespace HistoryCommands

} // namespace Orvo::Desktop
