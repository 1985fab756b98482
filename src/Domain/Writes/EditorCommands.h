#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace Orvo::Domain::EditorCommands {

// Editors that only run inside a terminal, compared ignoring case.
const QStringList& terminalEditors();

// The program of an editor command: the text between a leading quote and the same quote again, else the
// command up to its first space.
QString program(QStringView command);

// True when the command's program (its file name without folder and extension) is a terminal editor; Orvo
// cannot wait for such an editor because it has no terminal to run it in.
bool needsTerminal(QStringView command);

} // namespace Orvo::Domain::EditorCommands
