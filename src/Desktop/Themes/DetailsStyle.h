#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the commit details panel and the blame view (Theme.details). Lengths are device-independent
// pixels, font sizes pixels.
class DetailsStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DetailsStyle is one of the theme's token groups.")
    // Blame view: header, options, lines and the commit bar.
    Q_PROPERTY(qreal blameHeaderPaddingH MEMBER blameHeaderPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal blameHeaderPaddingV MEMBER blameHeaderPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal blameHeaderSpacing MEMBER blameHeaderSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal blameBackIconSize MEMBER blameBackIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal blameFileIconSize MEMBER blameFileIconSize CONSTANT FINAL)
    Q_PROPERTY(int blamePathFontSize MEMBER blamePathFontSize CONSTANT FINAL)
    Q_PROPERTY(int blameVersionFontSize MEMBER blameVersionFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal blameOptionsSpacing MEMBER blameOptionsSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal blameOptionsMargin MEMBER blameOptionsMargin CONSTANT FINAL)
    Q_PROPERTY(int blameOptionFontSize MEMBER blameOptionFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal busyHeight MEMBER busyHeight CONSTANT FINAL)
    Q_PROPERTY(qreal stripeWidth MEMBER stripeWidth CONSTANT FINAL)
    Q_PROPERTY(qreal stripeOldestOpacity MEMBER stripeOldestOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal stripeOpacityStep MEMBER stripeOpacityStep CONSTANT FINAL)
    Q_PROPERTY(qreal labelWidth MEMBER labelWidth CONSTANT FINAL)
    Q_PROPERTY(qreal numberWidth MEMBER numberWidth CONSTANT FINAL)
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight CONSTANT FINAL)
    Q_PROPERTY(int codeFontSize MEMBER codeFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal labelPaddingH MEMBER labelPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal blameMessageMargin MEMBER blameMessageMargin CONSTANT FINAL)
    Q_PROPERTY(qreal barPaddingH MEMBER barPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal barPaddingV MEMBER barPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal barSpacing MEMBER barSpacing CONSTANT FINAL)
    Q_PROPERTY(int barFontSize MEMBER barFontSize CONSTANT FINAL)
    Q_PROPERTY(int labelFontSize MEMBER labelFontSize CONSTANT FINAL)
    // Commit details panel: header, message, files and the diff side.
    Q_PROPERTY(qreal headerPaddingH MEMBER headerPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal headerPaddingV MEMBER headerPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal headerSpacing MEMBER headerSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal headerColumnSpacing MEMBER headerColumnSpacing CONSTANT FINAL)
    Q_PROPERTY(int headingFontSize MEMBER headingFontSize CONSTANT FINAL)
    Q_PROPERTY(int lineFontSize MEMBER lineFontSize CONSTANT FINAL)
    Q_PROPERTY(int bodyFontSize MEMBER bodyFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal moreIconSize MEMBER moreIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal stashSpacing MEMBER stashSpacing CONSTANT FINAL)
    Q_PROPERTY(int stashFontSize MEMBER stashFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal stashPaddingH MEMBER stashPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal stashPaddingV MEMBER stashPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal stashIconSize MEMBER stashIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal noticePaddingH MEMBER noticePaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal noticePaddingV MEMBER noticePaddingV CONSTANT FINAL)
    Q_PROPERTY(int noticeFontSize MEMBER noticeFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal noticeOpacity MEMBER noticeOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal fileStatusWidth MEMBER fileStatusWidth CONSTANT FINAL)
    Q_PROPERTY(int fileStatusFontSize MEMBER fileStatusFontSize CONSTANT FINAL)
    Q_PROPERTY(int filePathFontSize MEMBER filePathFontSize CONSTANT FINAL)
    // The panel's shares before the saved layout is read, and the ground of a file row at rest.
    Q_PROPERTY(qreal messageRatio MEMBER messageRatio CONSTANT FINAL)
    Q_PROPERTY(qreal filesRatio MEMBER filesRatio CONSTANT FINAL)
    Q_PROPERTY(qreal diffSplitRatio MEMBER diffSplitRatio CONSTANT FINAL)
    Q_PROPERTY(QColor fileRowRestBrush MEMBER fileRowRestBrush CONSTANT FINAL)

public:
    explicit DetailsStyle(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    // Blame view: header, options, lines and the commit bar.
    const qreal blameHeaderPaddingH = 8;
    const qreal blameHeaderPaddingV = 6;
    const qreal blameHeaderSpacing = 8;
    const qreal blameBackIconSize = 18;
    const qreal blameFileIconSize = 16;
    const int blamePathFontSize = 13;
    const int blameVersionFontSize = 12;
    const qreal blameOptionsSpacing = 16;
    const qreal blameOptionsMargin = 8;
    const int blameOptionFontSize = 12;
    const qreal busyHeight = 2;
    const qreal stripeWidth = 4;
    // The age stripe's opacity: 0.15 for the oldest commit time of the file, a quarter of the rest more for each of
    // the four shades up to 1.0 for the newest.
    const qreal stripeOldestOpacity = 0.15;
    const qreal stripeOpacityStep = 0.85 * 0.25;
    const qreal labelWidth = 240;
    const qreal numberWidth = 56;
    const qreal lineHeight = 20;
    const int codeFontSize = 12;
    const qreal labelPaddingH = 8;
    const qreal blameMessageMargin = 16;
    const qreal barPaddingH = 12;
    const qreal barPaddingV = 6;
    const qreal barSpacing = 8;
    const int barFontSize = 12;
    // A blame block's label (its commit, author and age) in its column.
    const int labelFontSize = 11;
    // Commit details panel: header, message, files and the diff side.
    const qreal headerPaddingH = 12;
    const qreal headerPaddingV = 8;
    const qreal headerSpacing = 4;
    const qreal headerColumnSpacing = 12;
    const int headingFontSize = 12;
    const int lineFontSize = 11;
    const int bodyFontSize = 12;
    const qreal moreIconSize = 18;
    const qreal stashSpacing = 8;
    const int stashFontSize = 12;
    const qreal stashPaddingH = 10;
    const qreal stashPaddingV = 6;
    const qreal stashIconSize = 16;
    const qreal noticePaddingH = 12;
    const qreal noticePaddingV = 8;
    const int noticeFontSize = 11;
    const qreal noticeOpacity = 0.65;
    const qreal fileStatusWidth = 32;
    const int fileStatusFontSize = 11;
    const int filePathFontSize = 12;
    const qreal messageRatio = 0.3333333333333333;
    const qreal filesRatio = 0.36;
    const qreal diffSplitRatio = 0.5;
    const QColor fileRowRestBrush = QColor(Qt::transparent);
};

} // namespace Orvo::Desktop
