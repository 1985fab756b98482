#pragma once

#include "Domain/Presentation/Syntax/CodeNames.h"
#include "Domain/Presentation/Syntax/MarkupScanner.h"
#include "Domain/Presentation/Syntax/SyntaxToken.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace Orvo::Domain {

// A line-at-a-time tokenizer chosen by the file's extension: comments, strings, numbers and keywords, names
// guessed from their neighbours in C-like code, tags and attributes in markup, keys and scalars in YAML.
// An open block comment, markup comment or tag carries over to the next line, so one side of a file is
// scanned in order; the owner clears that state at a break in the text.
class SyntaxScanner {
public:
    // Language numbers.
    static constexpr int none = 0;
    static constexpr int code = 1;
    static constexpr int hashComments = 2;
    static constexpr int json = 3;
    static constexpr int markup = 4;
    static constexpr int yaml = 5;

    // The start column skips a prefix every line has (1 for the marker of a diff line).
    SyntaxScanner(int language, int startColumn);

    // The language of a file by its extension, matched without regard to case; 0 when none fits.
    static int languageOf(const QString& path);
    // Exact, case-sensitive membership in the keyword list shared by the code languages.
    static bool isKeyword(QStringView word);

    // The spans of the next line.
    SyntaxTokens scan(QStringView line);
    // Forgets an open block comment, markup comment or tag.
    void clearState();

private:
    void scanCode(QStringView line);
    void add(qsizetype start, qsizetype end, SyntaxKind kind);

    int language_;
    int startColumn_;
    SyntaxTokens tokens_;
    bool inBlockComment_ = false;
    std::optional<CodeNames> names_;
    std::optional<MarkupScanner> markup_;
};

} // namespace Orvo::Domain
