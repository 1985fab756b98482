#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the dialog frame every overlay dialog shares (Theme.dialogHost): a centred card over the scrim
// with a header (a round icon plate or a plain icon, the title and subtitle, the close button), the body and the
// footer. Lengths are device-independent pixels. The card's width and the plate's icon size are the host's own
// defaults (DialogHost), which each dialog may change.
class DialogHostStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DialogHostStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal cardRadius MEMBER cardRadius CONSTANT FINAL)
    Q_PROPERTY(qreal cardPadding MEMBER cardPadding CONSTANT FINAL)
    Q_PROPERTY(qreal cardBorderWidth MEMBER cardBorderWidth CONSTANT FINAL)
    Q_PROPERTY(qreal plateSize MEMBER plateSize CONSTANT FINAL)
    Q_PROPERTY(qreal plateRadius MEMBER plateRadius CONSTANT FINAL)
    Q_PROPERTY(qreal plainIconSize MEMBER plainIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal headerSpacing MEMBER headerSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal plainHeaderSpacing MEMBER plainHeaderSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal bareHeaderSpacing MEMBER bareHeaderSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal titleSpacing MEMBER titleSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal titleFontSize MEMBER titleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal subtitleFontSize MEMBER subtitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal closeButtonSize MEMBER closeButtonSize CONSTANT FINAL)
    Q_PROPERTY(qreal closeFontSize MEMBER closeFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal sectionSpacing MEMBER sectionSpacing CONSTANT FINAL)

public:
    using QObject::QObject;

    // The card.
    const qreal cardRadius = 10;
    const qreal cardPadding = 26;
    const qreal cardBorderWidth = 1;
    // The header: the icon plate (a circle) and the icon drawn on it; the plain icon shown without a plate.
    const qreal plateSize = 58;
    const qreal plateRadius = 29;
    const qreal plainIconSize = 26;
    // The space between the header's columns: with a plate, with a plain icon, without an icon.
    const qreal headerSpacing = 14;
    const qreal plainHeaderSpacing = 12;
    const qreal bareHeaderSpacing = 0;
    // The title over the subtitle.
    const qreal titleSpacing = 4;
    const qreal titleFontSize = 19;
    const qreal subtitleFontSize = 12;
    // The close button.
    const qreal closeButtonSize = 26;
    const qreal closeFontSize = 14;
    // The gap above the body and above the footer.
    const qreal sectionSpacing = 12;
};

} // namespace Orvo::Desktop
