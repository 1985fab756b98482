#pragma once

#include "Domain/Presentation/Syntax/SyntaxToken.h"

#include <QStringView>

namespace Orvo::Domain::YamlScanner {

// Adds the spans of one YAML line from the position on: a key, its scalar value and a comment. Nothing
// carries over between lines.
void scan(QStringView line, qsizetype position, SyntaxTokens& tokens);

} // namespace Orvo::Domain::YamlScanner
