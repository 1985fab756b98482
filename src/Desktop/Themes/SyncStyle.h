#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the synchronisation views (Theme.sync): the sidebar's sync panel with its cards, selectors and
// account section, the remote and upstream pickers, the force-push banner's stages and the remotes dialog. Lengths
// are device-independent pixels; a margin is left, top, right, bottom.
class SyncStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SyncStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal panelMarginH MEMBER panelMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal panelMarginTop MEMBER panelMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal panelSpacing MEMBER panelSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal captionFontSize MEMBER captionFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal captionOpacity MEMBER captionOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal selectorPaddingH MEMBER selectorPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal selectorPaddingV MEMBER selectorPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal selectorFontSize MEMBER selectorFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal selectorSpacing MEMBER selectorSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal selectorIconSize MEMBER selectorIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal chevronSize MEMBER chevronSize CONSTANT FINAL)
    Q_PROPERTY(qreal remoteSelectorMarginBottom MEMBER remoteSelectorMarginBottom CONSTANT FINAL)
    Q_PROPERTY(qreal lineFontSize MEMBER lineFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal detailFontSize MEMBER detailFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal detailOpacity MEMBER detailOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal cardSpacing MEMBER cardSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal cardIconSize MEMBER cardIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal cardTitleFontSize MEMBER cardTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal cardNoteFontSize MEMBER cardNoteFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal accountMarginTop MEMBER accountMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal accountSpacing MEMBER accountSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal pickerWidth MEMBER pickerWidth CONSTANT FINAL)
    Q_PROPERTY(qreal pickerMarginH MEMBER pickerMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal pickerMarginTop MEMBER pickerMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal pickerMarginBottom MEMBER pickerMarginBottom CONSTANT FINAL)
    Q_PROPERTY(qreal pickerSpacing MEMBER pickerSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal pickerRadius MEMBER pickerRadius CONSTANT FINAL)
    Q_PROPERTY(qreal pickerTitleFontSize MEMBER pickerTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal pickerSearchFontSize MEMBER pickerSearchFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal pickerListMaxHeight MEMBER pickerListMaxHeight CONSTANT FINAL)
    Q_PROPERTY(qreal rowCheckColumn MEMBER rowCheckColumn CONSTANT FINAL)
    Q_PROPERTY(qreal rowIconSize MEMBER rowIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal rowSpacing MEMBER rowSpacing CONSTANT FINAL)
    Q_PROPERTY(QColor onDangerBrush MEMBER onDangerBrush CONSTANT FINAL)
    Q_PROPERTY(qreal bannerTextSpacing MEMBER bannerTextSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal offerButtonSpacing MEMBER offerButtonSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal questionButtonSpacing MEMBER questionButtonSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal dialogWidth MEMBER dialogWidth CONSTANT FINAL)
    Q_PROPERTY(qreal dialogSpacing MEMBER dialogSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal blockSpacing MEMBER blockSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal headingFontSize MEMBER headingFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal nameColumnWidth MEMBER nameColumnWidth CONSTANT FINAL)
    Q_PROPERTY(qreal buttonPaddingH MEMBER buttonPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal buttonPaddingV MEMBER buttonPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal closePaddingH MEMBER closePaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal closePaddingV MEMBER closePaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal remoteIconColumn MEMBER remoteIconColumn CONSTANT FINAL)
    Q_PROPERTY(qreal remoteIconSize MEMBER remoteIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal remoteRowMarginV MEMBER remoteRowMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal remoteNameFontSize MEMBER remoteNameFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal remoteAddressFontSize MEMBER remoteAddressFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal remoteLineSpacing MEMBER remoteLineSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal remoteButtonIconSize MEMBER remoteButtonIconSize CONSTANT FINAL)

public:
    using QObject::QObject;

    // The panel: margin 8,18,8,0, spacing 7; captions 10 px at 0.6 opacity.
    const qreal panelMarginH = 8;
    const qreal panelMarginTop = 18;
    const qreal panelSpacing = 7;
    const qreal captionFontSize = 10;
    const qreal captionOpacity = 0.6;
    // The two selectors: padding 10,7,10,7, 12 px text, a 16 px icon, a 14 px chevron, columns 8 apart.
    const qreal selectorPaddingH = 10;
    const qreal selectorPaddingV = 7;
    const qreal selectorFontSize = 12;
    const qreal selectorSpacing = 8;
    const qreal selectorIconSize = 16;
    const qreal chevronSize = 14;
    const qreal remoteSelectorMarginBottom = 5;
    // The warning and counts lines 11 px; the fetched and message lines 10 px, the fetched one at 0.6 opacity.
    const qreal lineFontSize = 11;
    const qreal detailFontSize = 10;
    const qreal detailOpacity = 0.6;
    // A card (a side card of the tool bar's measures): its parts 9 apart, 16 px icons, a 12 px title, a 10 px note.
    const qreal cardSpacing = 9;
    const qreal cardIconSize = 16;
    const qreal cardTitleFontSize = 12;
    const qreal cardNoteFontSize = 10;
    // The account section: 8 below the lines above it, spacing 6.
    const qreal accountMarginTop = 8;
    const qreal accountSpacing = 6;
    // The pickers: 292 wide, margin 16,15,16,12, spacing 8, a 13 px title, a 12 px search, lists up to 380 high.
    const qreal pickerWidth = 292;
    const qreal pickerMarginH = 16;
    const qreal pickerMarginTop = 15;
    const qreal pickerMarginBottom = 12;
    const qreal pickerSpacing = 8;
    const qreal pickerRadius = 8;
    const qreal pickerTitleFontSize = 13;
    const qreal pickerSearchFontSize = 12;
    const qreal pickerListMaxHeight = 380;
    // A picker row: the check column 14, a 15 px icon, columns 10 apart.
    const qreal rowCheckColumn = 14;
    const qreal rowIconSize = 15;
    const qreal rowSpacing = 10;
    // The force-push banner: its text lines 2 apart, the offer's buttons 12 apart, the question's 10.
    const qreal bannerTextSpacing = 2;
    // The icon of "Force push" on its danger ground: opaque white in every variant.
    const QColor onDangerBrush = QColor(0xFF, 0xFF, 0xFF, 0xFF);
    const qreal offerButtonSpacing = 12;
    const qreal questionButtonSpacing = 10;
    // The remotes dialog: 580 wide, parts 12 apart, blocks 8, 13 px headings, the name column 150, buttons padded
    // 16,7 and the close button 18,8; a remote's row: icon column 24, a 16 px icon, 4 above and below, a 13 px name
    // and an 11 px address 1 apart, 15 px icons in its buttons.
    const qreal dialogWidth = 580;
    const qreal dialogSpacing = 12;
    const qreal blockSpacing = 8;
    const qreal headingFontSize = 13;
    const qreal nameColumnWidth = 150;
    const qreal buttonPaddingH = 16;
    const qreal buttonPaddingV = 7;
    const qreal closePaddingH = 18;
    const qreal closePaddingV = 8;
    const qreal remoteIconColumn = 24;
    const qreal remoteIconSize = 16;
    const qreal remoteRowMarginV = 4;
    const qreal remoteNameFontSize = 13;
    const qreal remoteAddressFontSize = 11;
    const qreal remoteLineSpacing = 1;
    const qreal remoteButtonIconSize = 15;
};

} // namespace Orvo::Desktop
