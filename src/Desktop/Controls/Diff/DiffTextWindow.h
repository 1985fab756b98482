#pragma once

#include "Domain/Diff/PatchLine.h"
#include "Domain/Presentation/Syntax/LineTokens.h"
#include "Domain/Presentation/Syntax/SyntaxToken.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace Orvo::Desktop {

// The visible slice of one line's shown text: from two columns left of the horizontal scroll position, as many
// characters as fit plus 8, between 8 and 1,024, never cutting a surrogate pair. A row lays out only this slice, so
// a line of a million characters costs what a short one does.
struct DiffTextWindow {
    // The whole shown text of the line (tabs widened, carriage returns as a symbol, hidden marks as escapes, the line's
    // notes).
    QString text;
    // The window's first UTF-16 unit in text, and its length.
    int start = 0;
    int length = 0;

    // The window of a line scrolled `offset` pixels to the right, in `textWidth` pixels of columns `cellWidth` wide.
    static DiffTextWindow create(
        const Domain::PatchLine& line, double offset, double textWidth, double cellWidth, bool showsLineEndings);
    // Where a walk over a shown text's columns stopped: the first unit past it and the columns before that unit. A
    // row keeps the last one, so that moving the window along a long line walks only the columns between.
    struct Walk {
        qsizetype start = 0;
        long long columns = 0;
    };
    // The same over a shown text already built; a walk of the same text continues from where it stopped and is left
    // at the window's start.
    static DiffTextWindow over(QString shown, double offset, double textWidth, double cellWidth, Walk* walk = nullptr);

    int end() const noexcept { return start + length; }
    QStringView slice() const { return QStringView(text).mid(start, length); }
    // The tokens of the line's raw text moved onto the shown text (each tab before or in a token widens it by three)
    // and cut to the window, with starts relative to the window.
    QList<Domain::SyntaxToken> visibleTokens(QStringView raw, Domain::TokenSpan tokens) const;
    // The escapes of the line's hidden marks (FileDiffText::escapesAt) cut to the window, with starts relative to the
    // window; their kind says nothing.
    QList<Domain::SyntaxToken> visibleEscapes(QStringView raw) const;

    bool operator==(const DiffTextWindow& other) const = default;
};

} // namespace Orvo::Desktop
