#pragma once

#include "Domain/Presentation/Syntax/SyntaxToken.h"

#include <QStringView>

#include <optional>

namespace Orvo::Domain {

// Guesses, for C-like code, whether a name is a type, a called method or a member from its neighbours on
// the line. It sees every word and every character the code scanner passes over; its state lasts one line.
class CodeNames {
public:
    void reset();
    // The scanner passed over the character at the position without colouring it.
    void passed(QStringView line, qsizetype position);
    // The colour of the word from start to end (exclusive), if any.
    std::optional<SyntaxKind> word(QStringView line, qsizetype start, qsizetype end, bool keyword);

private:
    std::optional<SyntaxKind> classify(QStringView line, qsizetype start, qsizetype end, bool keyword);

    QStringView previous_;
    int genericDepth_ = 0;
    bool afterImport_ = false;
    bool inImport_ = false;
};

} // namespace Orvo::Domain
