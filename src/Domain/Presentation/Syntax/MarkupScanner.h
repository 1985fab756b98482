#pragma once

#include "Domain/Presentation/Syntax/SyntaxToken.h"

#include <QStringView>

namespace Orvo::Domain {

// Colours markup: tags, attribute names, values and markup extensions, and comments. An open comment or
// tag carries over to the next line.
class MarkupScanner {
public:
    // Adds the spans of the line from the position on.
    void scan(QStringView line, qsizetype position, SyntaxTokens& tokens);
    void clearState();

private:
    void value(QStringView line, qsizetype& position, SyntaxTokens& tokens) const;

    bool inComment_ = false;
    bool inTag_ = false;
};

} // namespace Orvo::Domain
