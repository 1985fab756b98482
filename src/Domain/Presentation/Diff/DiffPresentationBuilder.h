#pragma once

#include "Domain/Diff/FileDiff.h"
#include "Domain/Presentation/Diff/DiffPresentation.h"
#include "Domain/Threading/CancellationToken.h"

#include <QString>

namespace Orvo::Domain::DiffPresentationBuilder {

// The colouring budget of one diff: twice the coloured text length, and the spans so far plus twice the
// length of the next line. Rows beyond it are drawn as plain text.
inline constexpr qint64 highlightCharacterLimit = 1000000;
inline constexpr qint64 highlightTokenLimit = 65536;

inline const QString plainTextNotice = QStringLiteral("Plain text");
inline const QString syntaxColorsNotice = QStringLiteral("Syntax colors");
inline const QString syntaxLimitNotice = QStringLiteral("Syntax color limit reached · remaining rows in plain text");
inline const QString separatorText = QStringLiteral("Unchanged lines omitted");

// The display rows of a file diff. Throws OperationCanceledException when the token is cancelled while it
// runs; no partial presentation is returned. The path chooses the syntax colours.
DiffPresentation build(const FileDiff& diff, const QString& path, const CancellationToken& token = {});

} // namespace Orvo::Domain::DiffPresentationBuilder
