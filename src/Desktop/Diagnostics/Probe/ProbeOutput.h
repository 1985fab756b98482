#pragma once

#include <QString>

namespace Orvo::Desktop::ProbeOutput {

// Writes the line and a line feed to standard output as UTF-8 (no byte-order mark) at once, as one whole write:
// lines written from several threads never mix inside one another. The UI probe's only writer of its marker lines.
void writeLine(const QString& line);

} // namespace Orvo::Desktop::ProbeOutput
