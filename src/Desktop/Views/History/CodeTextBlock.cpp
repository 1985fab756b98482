/*
 * Paints one line of code in syntax colours, with hidden marks written out as escapes. Two derived
 * states are kept apart: color() cuts the code into runs whenever code, tokens or theme change,
 * and measure() sets the implicit size whenever code or font change. Runs count in positions of
 * the code, while painting works on the longer shown text, so drawnFormats() translates between
 * them each time paint() runs.
 */
#include "Desktop/Views/History/CodeTextBlock.h"

#include "Desktop/Controls/SyntaxColors.h"
#include "Desktop/Themes/DiffStyle.h"
#include "Desktop/Themes/Theme.h"
#include "Domain/Paths/HiddenMarks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace Orvo::Desktop {

namespace {

// Each escape "\uXXXX" is five units longer than its mark.
constexpr int escapeWidening = 5;

} // namespace

QString CodeTextBlock::shown() const
{
    return Domain::revealHiddenMarks(code_);
}

CodeTextBlock::CodeTextBlock(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    // Runs store finished colours, so a theme change has to rebuild them; a repaint alone would
    // keep the old palette.
    connect(&Theme::current(), &Theme::colorsChanged, this, &CodeTextBlock::color);
    measure();
}

void CodeTextBlock::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    measure();
}

void CodeTextBlock::setCode(const QString& code)
{
    if (code_ == code)
        return;
    code_ = code;
    emit codeChanged();
    // Runs must be cut again because their positions belong to the old text. Tokens that did not
    // fit the old text may fit the new one, so setting tokens before code also works.
    color();
    measure();
}

void CodeTextBlock::setTokens(const Domain::SyntaxTokens& tokens)
{
    if (tokens_ == tokens)
        return;
    tokens_ = tokens;
    emit tokensChanged();
    color();
}

void CodeTextBlock::setForeground(const QColor& foreground)
{
    if (foreground_ == foreground)
        return;
    foreground_ = foreground;
    emit foregroundChanged();
    // Plain runs carry no colour and take the foreground in drawnFormats(), so a repaint is
    // enough.
    update();
}

void CodeTextBlock::setFont(const QFont& font)
{
    if (font_ == font)
        return;
    font_ = font;
    emit fontChanged();
    measure();
}

void CodeTextBlock::color()
{
    const SyntaxColors::Palette& palette = SyntaxColors::of(Theme::current().isDark());
    const int length = int(code_.size());
    QList<Run> runs;
    int position = 0;
    for (const Domain::SyntaxToken& token : tokens_) {
        // With 10 units of code and tokens (start 0, length 3), (2, 4) and (5, 9), the first is
        // coloured, the second starts before 3 and the third would end at 14, so units 3 to 9
        // become one plain run. The sum is made in 64 bits so that a huge length cannot overflow.
        // A negative start fails the first test, as position begins at 0.
        if (token.start < position || token.length < 0 || qint64(token.start) + token.length > length)
            continue;
        if (position < token.start)
            runs.append(Run { .start = position, .length = token.start - position });
        // The remainder keeps the index inside the palette for a kind beyond its size.
        runs.append(Run { .start = token.start,
            .length = token.length,
            .colour = palette[static_cast<size_t>(token.kind) % palette.size()] });
        position = token.start + token.length;
    }
    if (position < length)
        runs.append(Run { .start = position, .length = length - position });
    runs_ = std::move(runs);
    emit runsChanged();
    update();
}

void CodeTextBlock::measure()
{
    // A block made by a view is measured once, when all its properties are set, not once for each.
    if (!isComponentComplete())
        return;
    const QFontMetricsF metrics(font_);
    setImplicitWidth(metrics.horizontalAdvance(shown()));
    setImplicitHeight(metrics.height());
    update();
}

QList<QTextLayout::FormatRange> CodeTextBlock::drawnFormats() const
{
    // Where each unit of the code lies in the shown text: each escape "\uXXXX" is five units longer than its mark.
    QList<int> at;
    at.reserve(code_.size() + 1);
    int shift = 0;
    for (const QChar c : code_) {
        at.append(static_cast<int>(at.size()) + shift);
        if (Domain::isHiddenMark(c.unicode()))
            shift += escapeWidening;
    }
    // One entry past the last unit, so that a run's end can be looked up too. For a letter, a
    // hidden mark and a letter, the list is 0, 1, 7, 8: the mark takes shown units 1 to 6.
    at.append(static_cast<int>(code_.size()) + shift);
    const auto shownAt
        = [&at](int position) { return at.at(std::clamp(position, 0, static_cast<int>(at.size()) - 1)); };

    QList<QTextLayout::FormatRange> formats;
    for (const Run& run : std::as_const(runs_)) {
        QTextCharFormat format;
        format.setForeground(run.colour.value_or(foreground_));
        const int start = shownAt(run.start);
        // The length is the difference of two shown positions, so a run that contains a mark grows
        // by the five extra units.
        formats.append(QTextLayout::FormatRange {
            .start = start, .length = shownAt(run.start + run.length) - start, .format = format });
    }
    if (shift > 0) {
        // The escapes last, over the colour of the run they lie in.
        QTextCharFormat escape;
        escape.setForeground(Theme::current().isDark() ? DiffStyle::darkEscapeText() : DiffStyle::lightEscapeText());
        for (int i = 0; i < code_.size(); ++i)
            if (Domain::isHiddenMark(code_.at(i).unicode()))
                formats.append(
                    QTextLayout::FormatRange { .start = at.at(i), .length = 1 + escapeWidening, .format = escape });
    }
    return formats;
}

void CodeTextBlock::paint(QPainter* painter)
{
    if (code_.isEmpty())
        return;
    QTextLayout layout(shown(), font_);
    const QList<QTextLayout::FormatRange> formats = drawnFormats();
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A width far beyond ordinary lines keeps the text from wrapping, as only this one line is
    // created and drawn.
    line.setLineWidth(1e6);
    layout.endLayout();
    painter->setPen(foreground_);
    // Centres the line vertically when the item is taller than its text.
    const qreal top = (height() - line.height()) / 2;
    layout.draw(painter, QPointF(0, top));
}

} // namespace Orvo::Desktop
