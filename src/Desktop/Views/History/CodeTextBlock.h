#pragma once

#include "Domain/Presentation/Syntax/SyntaxToken.h"
#include "ViewModels/Blocks/CodeTokens.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QQuickPaintedItem>
#include <QString>
#include <QTextLayout>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace Orvo::Desktop {

// One line of source text coloured by its syntax tokens, always as plain text. The line is cut into runs: a token is
// coloured only when it starts at or after the end of the previous coloured token and ends inside the text (so an
// overlapping token or one that runs past the end stays plain); the stretches between are plain runs in the
// foreground. The colours are the dark or the light syntax palette as the theme shown now is dark or not, and follow
// every change of the theme. Hidden marks are drawn as their escapes (shown()). UI thread only.
class CodeTextBlock : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The text; none counts as empty.
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged FINAL)
    // The highlighted stretches; none by default.
    Q_PROPERTY(Orvo::ViewModels::CodeTokens tokens READ tokensValue WRITE setTokensValue NOTIFY tokensChanged FINAL)
    // The colour of the plain runs.
    Q_PROPERTY(QColor foreground READ foreground WRITE setForeground NOTIFY foregroundChanged FINAL)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged FINAL)

public:
    // One run of the text: a stretch in a colour (none for a plain run).
    struct Run {
        int start = 0;
        int length = 0;
        std::optional<QColor> colour;
        bool operator==(const Run& other) const = default;
    };

    explicit CodeTextBlock(QQuickItem* parent = nullptr);

    const QString& code() const noexcept { return code_; }
    void setCode(const QString& code);
    const Domain::SyntaxTokens& tokens() const noexcept { return tokens_; }
    void setTokens(const Domain::SyntaxTokens& tokens);
    QColor foreground() const { return foreground_; }
    void setForeground(const QColor& foreground);
    QFont font() const { return font_; }
    void setFont(const QFont& font);

    // The runs as last built.
    const QList<Run>& runs() const noexcept { return runs_; }
    // The text drawn: the code with its hidden marks (direction controls and zero-width characters) written as their
    // escapes "\uXXXX", each escape in the diff's escape colour; the runs keep their colours on the code they cover.
    QString shown() const;
    // The colours painted over shown(): each run's on the shown text of the code it covers, then each escape's.
    QList<QTextLayout::FormatRange> drawnFormats() const;

    void paint(QPainter* painter) override;

signals:
    void codeChanged();
    void tokensChanged();
    void foregroundChanged();
    void fontChanged();
    // The runs were built again.
    void runsChanged();

protected:
    void componentComplete() override;

private:
    ViewModels::CodeTokens tokensValue() const { return { .tokens = tokens_ }; }
    void setTokensValue(const ViewModels::CodeTokens& tokens) { setTokens(tokens.tokens); }
    void color();
    void measure();

    QString code_;
    Domain::SyntaxTokens tokens_;
    QColor foreground_ = Qt::black;
    QFont font_;
    QList<Run> runs_;
};

} // namespace Orvo::Desktop
