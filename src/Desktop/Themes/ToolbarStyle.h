#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the tool bars and the sidebar's buttons (Theme.toolbar): tool buttons (a glyph in a rounded
// tile above a small caption), navigation buttons, captions, the header discard button, side links and side cards,
// and the rows of the tool bars. Lengths are device-independent pixels.
class ToolbarStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ToolbarStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal toolPadding MEMBER toolPadding CONSTANT FINAL)
    Q_PROPERTY(qreal toolMinWidth MEMBER toolMinWidth CONSTANT FINAL)
    Q_PROPERTY(qreal toolFontSize MEMBER toolFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal toolBorderWidth MEMBER toolBorderWidth CONSTANT FINAL)
    Q_PROPERTY(qreal toolSpacing MEMBER toolSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal toolGlyphSize MEMBER toolGlyphSize CONSTANT FINAL)
    Q_PROPERTY(qreal tileSize MEMBER tileSize CONSTANT FINAL)
    Q_PROPERTY(qreal tileRadius MEMBER tileRadius CONSTANT FINAL)
    Q_PROPERTY(qreal tileBorderWidth MEMBER tileBorderWidth CONSTANT FINAL)
    Q_PROPERTY(qreal navPaddingH MEMBER navPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal navPaddingV MEMBER navPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal navFontSize MEMBER navFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal navSpacing MEMBER navSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal navIconSize MEMBER navIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal captionFontSize MEMBER captionFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal headerDiscardPadding MEMBER headerDiscardPadding CONSTANT FINAL)
    Q_PROPERTY(qreal headerDiscardRadius MEMBER headerDiscardRadius CONSTANT FINAL)
    Q_PROPERTY(qreal headerDiscardIconOpacity MEMBER headerDiscardIconOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal headerDiscardDisabledIconOpacity MEMBER headerDiscardDisabledIconOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal sideLinkFontSize MEMBER sideLinkFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal sideCardRadius MEMBER sideCardRadius CONSTANT FINAL)
    Q_PROPERTY(qreal sideCardPadding MEMBER sideCardPadding CONSTANT FINAL)
    Q_PROPERTY(qreal sideCardBorderWidth MEMBER sideCardBorderWidth CONSTANT FINAL)
    Q_PROPERTY(qreal barSpacing MEMBER barSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal actionsSpacing MEMBER actionsSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal actionsContentSpacing MEMBER actionsContentSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal actionsIconSize MEMBER actionsIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal terminalIconOffset MEMBER terminalIconOffset CONSTANT FINAL)

public:
    using QObject::QObject;

    // Tool buttons: transparent, with a one-pixel border that shows keyboard focus.
    const qreal toolPadding = 5;
    const qreal toolMinWidth = 54;
    const qreal toolFontSize = 11;
    const qreal toolBorderWidth = 1;
    const qreal toolSpacing = 4;
    const qreal toolGlyphSize = 19;
    // The glyph tile of a tool button.
    const qreal tileSize = 40;
    const qreal tileRadius = 10;
    const qreal tileBorderWidth = 1;
    // Navigation buttons: full-width rows of an icon and a label.
    const qreal navPaddingH = 10;
    const qreal navPaddingV = 9;
    const qreal navFontSize = 12;
    const qreal navSpacing = 12;
    const qreal navIconSize = 18;
    // Small muted captions.
    const qreal captionFontSize = 10;
    // The discard button in a files panel's header: its icon muted at rest and fainter still when disabled.
    const qreal headerDiscardPadding = 5;
    const qreal headerDiscardRadius = 6;
    const qreal headerDiscardIconOpacity = 0.55;
    const qreal headerDiscardDisabledIconOpacity = 0.25;
    // Side links (text-only buttons) and side cards.
    const qreal sideLinkFontSize = 12;
    const qreal sideCardRadius = 8;
    const qreal sideCardPadding = 10;
    const qreal sideCardBorderWidth = 1;
    // The rows of tool buttons, and the actions bar (buttons of an 18-pixel icon and a label).
    const qreal barSpacing = 2;
    const qreal actionsSpacing = 10;
    const qreal actionsContentSpacing = 8;
    const qreal actionsIconSize = 18;
    // The terminal icon is drawn a pixel higher, as its line sits low in its square.
    const qreal terminalIconOffset = -1;
};

} // namespace Orvo::Desktop
