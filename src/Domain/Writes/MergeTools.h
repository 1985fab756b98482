#pragma once

#include <QStringList>
#include <QStringView>

namespace Orvo::Domain::MergeTools {

// Merge tools that only run inside a terminal, compared exactly.
const QStringList& terminalTools();

// True when the configured merge tool's name is one of the terminal tools.
bool needsTerminal(QStringView tool);

} // namespace Orvo::Domain::MergeTools
