/*
 * Holds the fixed measures of the history page as one read-only object. Each const member gets its
 * value here and reaches QML through the property of the same name, which reads the member
 * directly. CONSTANT means no change signal, so a binding never sees a new value while the program
 * runs. QML cannot create the object and has to be handed an instance from C++. The graph's
 * geometry and lane colours at the end are static constexpr without properties: C++ reads them
 * without an instance, and QML does not see them.
 */
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace Orvo::Desktop {

// The measures of the history page (Theme.history): the commit list's tool bar, column header, rows, reference and
// path badges, file-history chip and scope buttons, and the commit graph's geometry and lane colours. The eight lane
// colours are the same in every theme. Lengths are device-independent pixels.
class HistoryStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("HistoryStyle is one of the theme's token groups.")
    // The commit list's tool bar: padding, column spacing, title.
    Q_PROPERTY(qreal barPaddingH MEMBER barPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal barPaddingV MEMBER barPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal barSpacing MEMBER barSpacing CONSTANT FINAL)
    Q_PROPERTY(int titleFontSize MEMBER titleFontSize CONSTANT FINAL)
    Q_PROPERTY(int editorFontSize MEMBER editorFontSize CONSTANT FINAL)
    Q_PROPERTY(int searchMaxLength MEMBER searchMaxLength CONSTANT FINAL)
    // The column header and the shared columns.
    Q_PROPERTY(qreal headerPaddingH MEMBER headerPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal headerPaddingV MEMBER headerPaddingV CONSTANT FINAL)
    Q_PROPERTY(int headerFontSize MEMBER headerFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal headerOpacity MEMBER headerOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal authorWidth MEMBER authorWidth CONSTANT FINAL)
    Q_PROPERTY(qreal idWidth MEMBER idWidth CONSTANT FINAL)
    Q_PROPERTY(qreal dateWidth MEMBER dateWidth CONSTANT FINAL)
    Q_PROPERTY(qreal graphGap MEMBER graphGap CONSTANT FINAL)
    Q_PROPERTY(qreal authorGap MEMBER authorGap CONSTANT FINAL)
    Q_PROPERTY(qreal messageGap MEMBER messageGap CONSTANT FINAL)
    // The busy bar under the header.
    Q_PROPERTY(qreal busyHeight MEMBER busyHeight CONSTANT FINAL)
    // Rows of the history page's lists, and the commit list's own rows.
    Q_PROPERTY(qreal rowPaddingH MEMBER rowPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal rowPaddingV MEMBER rowPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal rowMinHeight MEMBER rowMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal commitRowPaddingH MEMBER commitRowPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal commitRowMinHeight MEMBER commitRowMinHeight CONSTANT FINAL)
    Q_PROPERTY(int rowFontSize MEMBER rowFontSize CONSTANT FINAL)
    Q_PROPERTY(int idFontSize MEMBER idFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal dateOpacity MEMBER dateOpacity CONSTANT FINAL)
    // The footer.
    Q_PROPERTY(qreal footerPaddingH MEMBER footerPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal footerPaddingV MEMBER footerPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal footerSpacing MEMBER footerSpacing CONSTANT FINAL)
    Q_PROPERTY(int footerFontSize MEMBER footerFontSize CONSTANT FINAL)
    // Reference and path badges.
    Q_PROPERTY(qreal badgeHeight MEMBER badgeHeight CONSTANT FINAL)
    Q_PROPERTY(qreal badgeRadius MEMBER badgeRadius CONSTANT FINAL)
    Q_PROPERTY(qreal badgePaddingH MEMBER badgePaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal badgeMarginRight MEMBER badgeMarginRight CONSTANT FINAL)
    Q_PROPERTY(qreal badgeBorder MEMBER badgeBorder CONSTANT FINAL)
    Q_PROPERTY(qreal badgeSpacing MEMBER badgeSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal badgeIconSize MEMBER badgeIconSize CONSTANT FINAL)
    Q_PROPERTY(int badgeFontSize MEMBER badgeFontSize CONSTANT FINAL)
    // The file-history chip and its close button.
    Q_PROPERTY(qreal chipRadius MEMBER chipRadius CONSTANT FINAL)
    Q_PROPERTY(qreal chipPaddingLeft MEMBER chipPaddingLeft CONSTANT FINAL)
    Q_PROPERTY(qreal chipPaddingTop MEMBER chipPaddingTop CONSTANT FINAL)
    Q_PROPERTY(qreal chipPaddingRight MEMBER chipPaddingRight CONSTANT FINAL)
    Q_PROPERTY(qreal chipSpacing MEMBER chipSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal chipIconSize MEMBER chipIconSize CONSTANT FINAL)
    Q_PROPERTY(int chipFontSize MEMBER chipFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal chipClosePadding MEMBER chipClosePadding CONSTANT FINAL)
    Q_PROPERTY(qreal chipCloseRadius MEMBER chipCloseRadius CONSTANT FINAL)
    Q_PROPERTY(qreal chipCloseIconSize MEMBER chipCloseIconSize CONSTANT FINAL)
    // The scope and cancel buttons.
    Q_PROPERTY(qreal morePadding MEMBER morePadding CONSTANT FINAL)
    Q_PROPERTY(qreal moreMarginTop MEMBER moreMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal moreMarginRight MEMBER moreMarginRight CONSTANT FINAL)
    Q_PROPERTY(qreal scopePaddingH MEMBER scopePaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal scopePaddingV MEMBER scopePaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal scopeIconSize MEMBER scopeIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal scopeIdleOpacity MEMBER scopeIdleOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal cancelIconSize MEMBER cancelIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal cancelSpacing MEMBER cancelSpacing CONSTANT FINAL)
    // The row menu's caption.
    Q_PROPERTY(qreal menuCaptionWidth MEMBER menuCaptionWidth CONSTANT FINAL)
    // The empty state of the commit details.
    Q_PROPERTY(qreal emptySpacing MEMBER emptySpacing CONSTANT FINAL)
    Q_PROPERTY(qreal emptyIconSize MEMBER emptyIconSize CONSTANT FINAL)
    Q_PROPERTY(int emptyTitleFontSize MEMBER emptyTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(int emptyTextFontSize MEMBER emptyTextFontSize CONSTANT FINAL)

public:
    using QObject::QObject;

    const qreal barPaddingH = 12;
    const qreal barPaddingV = 8;
    const qreal barSpacing = 10;
    // Font sizes in this class are int in both the property and the member. A fractional size such
    // as 12.5 would be cut to 12 unless both are changed to qreal.
    const int titleFontSize = 13;
    const int editorFontSize = 12;
    // A limit on the length of the search text, not a measure on the screen.
    const int searchMaxLength = 1024;
    const qreal headerPaddingH = 10;
    const qreal headerPaddingV = 6;
    const int headerFontSize = 11;
    // Opacities here are factors from 0 to 1, so 0.6 leaves the header at 60 percent of its full
    // strength.
    const qreal headerOpacity = 0.6;
    // The three fixed columns take 160 + 100 + 120 = 380 pixels together, before the gaps below.
    // Widening one leaves less of the row for everything else.
    const qreal authorWidth = 160;
    const qreal idWidth = 100;
    const qreal dateWidth = 120;
    const qreal graphGap = 10;
    const qreal authorGap = 10;
    const qreal messageGap = 12;
    const qreal busyHeight = 2;
    const qreal rowPaddingH = 10;
    const qreal rowPaddingV = 4;
    const qreal rowMinHeight = 26;
    // Equal to headerPaddingH and rowPaddingH, all three 10. They are separate constants, so
    // changing one alone shifts its columns against the others.
    const qreal commitRowPaddingH = 10;
    // A least height, so taller content can still stretch the row. A badge of 18 fits with 10 to
    // spare, 5 above and 5 below when centred.
    const qreal commitRowMinHeight = 28;
    const int rowFontSize = 12;
    const int idFontSize = 11;
    const qreal dateOpacity = 0.65;
    const qreal footerPaddingH = 12;
    const qreal footerPaddingV = 6;
    const qreal footerSpacing = 8;
    const int footerFontSize = 11;
    const qreal badgeHeight = 18;
    // Half of badgeHeight (18 / 2 = 9), which rounds the badge's ends into full half circles.
    // Change the two together, or the ends turn into flatter corners.
    const qreal badgeRadius = 9;
    const qreal badgePaddingH = 6;
    const qreal badgeMarginRight = 5;
    const qreal badgeBorder = 1;
    const qreal badgeSpacing = 3;
    const qreal badgeIconSize = 11;
    const int badgeFontSize = 11;
    const qreal chipRadius = 11;
    const qreal chipPaddingLeft = 9;
    const qreal chipPaddingTop = 2;
    // Smaller than the left padding of 9: the close button adds its own padding of 4, so its icon
    // ends 3 + 4 = 7 from the chip's edge.
    const qreal chipPaddingRight = 3;
    const qreal chipSpacing = 6;
    const qreal chipIconSize = 14;
    const int chipFontSize = 12;
    const qreal chipClosePadding = 4;
    // The close button measures 12 + 2 * 4 = 20 across, so a radius of 9 stays just short of the
    // 10 that would make it a circle.
    const qreal chipCloseRadius = 9;
    const qreal chipCloseIconSize = 12;
    // The commit details' actions button, drawn into the corner of its box.
    const qreal morePadding = 4;
    // Negative margins push the button out past its place in the layout. On the right, -4 cancels
    // the padding of 4, so the icon itself ends flush; at the top, -5 + 4 leaves it 1 pixel
    // higher.
    const qreal moreMarginTop = -5;
    const qreal moreMarginRight = -4;
    // With the icon of 18 the button comes to 18 + 2 * 6 = 30 wide and 18 + 2 * 4 = 26 high.
    const qreal scopePaddingH = 6;
    const qreal scopePaddingV = 4;
    const qreal scopeIconSize = 18;
    const qreal scopeIdleOpacity = 0.6;
    const qreal cancelIconSize = 12;
    const qreal cancelSpacing = 5;
    const qreal menuCaptionWidth = 320;
    const qreal emptySpacing = 12;
    const qreal emptyIconSize = 36;
    const int emptyTitleFontSize = 15;
    const int emptyTextFontSize = 12;

    // The graph: lanes 14 wide with 5 on each side; the dot 7 across, the head ring 12; lines 2 wide, the ring 1.5.
    static constexpr double graphLaneWidth = 14;
    static constexpr double graphMargin = 5;
    static constexpr double dotRadius = 3.5;
    // A pen centred on the circle reaches 6 + 1.5 / 2 = 6.75 from the middle, 13.5 across, so the
    // ring still fits a lane of 14. Towards the dot it leaves 6 - 0.75 - 3.5 = 1.75 clear. A
    // larger radius or pen soon spills into the next lane.
    static constexpr double ringRadius = 6;
    static constexpr double lineWidth = 2;
    static constexpr double ringWidth = 1.5;
    // Written as 0xAARRGGBB with a leading FF for opaque; QColor::fromRgba would turn a value
    // without it transparent. The array's [] does not check its index, so a lane number has to be
    // brought into 0 to 7 first: taken modulo 8, lane 9 gets the colour at index 1.
    static constexpr std::array<QRgb, 8> laneColors { 0xFFE07A3F, 0xFF3F9D5C, 0xFF3C7DD9, 0xFFB45BC4, 0xFFD9A63C,
        0xFF2FA8A8, 0xFFD94F6E, 0xFF7A8A3F };
};

} // namespace Orvo::Desktop
