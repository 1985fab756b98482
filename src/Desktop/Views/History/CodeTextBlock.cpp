#include "Desktop/Views/History/CodeTextBlock.h"

#include "Desktop/Controls/SyntaxColors.h"
#include "Desktop/Themes/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace Orvo::Desktop {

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
    setImplicitWidth(metrics.horizontalAdvance(code_));
    setImplicitHeight(metrics.height());
    update();
}

void CodeTextBlock::paint(QPainter* painter)
{
    if (code_.isEmpty())
        return;
    QTextLayout layout(code_, font_);
    QList<QTextLayout::FormatRange> formats;
    for (const Run& run : std::as_const(runs_)) {
        QTextCharFormat format;
        format.setForeground(run.colour.value_or(foreground_));
        formats.append(QTextLayout::FormatRange { .start = run.start, .length = run.length, .format = format });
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
