#include "Desktop/Views/History/CodeTextBlock.h"

#include "Desktop/Controls/SyntaxColors.h"
#include "Desktop/Themes/DiffStyle.h"
#include "Desktop/Themes/Theme.h"
#include "Domain/Paths/HiddenMarks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace Orvo::Desktop {

namespace {

// Each escape "\uXXXX" is five units longer than its mark.
constexpr int escapeWidening = 5;

// Where the code's unit at the position lies in the shown text.
int shownPosition(const QString& code, int position)
{
    int marks = 0;
    for (int i = 0; i < position && i < code.size(); ++i)
        if (Domain::isHiddenMark(code.at(i).unicode()))
            ++marks;
    return position + escapeWidening * marks;
}

} // namespace

QString CodeTextBlock::shown() const
{
    return Domain::revealHiddenMarks(code_);
}

CodeTextBlock::CodeTextBlock(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    connect(&Theme::current(), &Theme::colorsChanged, this, &CodeTextBlock::color);
    measure();
}

void CodeTextBlock::setCode(const QString& code)
{
    if (code_ == code)
        return;
    code_ = code;
    emit codeChanged();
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
        if (token.start < position || token.length < 0 || qint64(token.start) + token.length > length)
            continue;
        if (position < token.start)
            runs.append(Run { .start = position, .length = token.start - position });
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
    const QFontMetricsF metrics(font_);
    setImplicitWidth(metrics.horizontalAdvance(shown()));
    setImplicitHeight(metrics.height());
    update();
}

void CodeTextBlock::paint(QPainter* painter)
{
    if (code_.isEmpty())
        return;
    const QString text = shown();
    const bool escaped = text.size() != code_.size();
    QTextLayout layout(text, font_);
    QList<QTextLayout::FormatRange> formats;
    for (const Run& run : std::as_const(runs_)) {
        QTextCharFormat format;
        format.setForeground(run.colour.value_or(foreground_));
        const int start = escaped ? shownPosition(code_, run.start) : run.start;
        const int end = escaped ? shownPosition(code_, run.start + run.length) : run.start + run.length;
        formats.append(QTextLayout::FormatRange { .start = start, .length = end - start, .format = format });
    }
    if (escaped) {
        QTextCharFormat escape;
        escape.setForeground(Theme::current().isDark() ? DiffStyle::darkEscapeText() : DiffStyle::lightEscapeText());
        for (int i = 0; i < code_.size(); ++i)
            if (Domain::isHiddenMark(code_.at(i).unicode()))
                formats.append(QTextLayout::FormatRange {
                    .start = shownPosition(code_, i), .length = 1 + escapeWidening, .format = escape });
    }
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    painter->setPen(foreground_);
    const qreal top = (height() - line.height()) / 2;
    layout.draw(painter, QPointF(0, top));
}

} // namespace Orvo::Desktop
