#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the commit composer and its co-author picker (Theme.composer): the strip's padding and rows, the
// identity lines, the co-author chips, the message editor, the hint and warning lines, the amend box, the commit
// button, and the picker's frame, rows and busy slot. Lengths are device-independent pixels.
class ComposerStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ComposerStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal areaPaddingLeft MEMBER areaPaddingLeft CONSTANT)
    Q_PROPERTY(qreal areaPaddingTop MEMBER areaPaddingTop CONSTANT)
    Q_PROPERTY(qreal areaPaddingRight MEMBER areaPaddingRight CONSTANT)
    Q_PROPERTY(qreal areaPaddingBottom MEMBER areaPaddingBottom CONSTANT)
    Q_PROPERTY(qreal rowSpacing MEMBER rowSpacing CONSTANT)
    Q_PROPERTY(qreal identitySpacing MEMBER identitySpacing CONSTANT)
    Q_PROPERTY(qreal identityColumnSpacing MEMBER identityColumnSpacing CONSTANT)
    Q_PROPERTY(qreal authorFontSize MEMBER authorFontSize CONSTANT)
    Q_PROPERTY(qreal linkFontSize MEMBER linkFontSize CONSTANT)
    Q_PROPERTY(qreal identityFontSize MEMBER identityFontSize CONSTANT)
    Q_PROPERTY(qreal chipMarginTop MEMBER chipMarginTop CONSTANT)
    Q_PROPERTY(qreal chipMarginRight MEMBER chipMarginRight CONSTANT)
    Q_PROPERTY(qreal chipMarginBottom MEMBER chipMarginBottom CONSTANT)
    Q_PROPERTY(qreal chipRadius MEMBER chipRadius CONSTANT)
    Q_PROPERTY(qreal chipPaddingLeft MEMBER chipPaddingLeft CONSTANT)
    Q_PROPERTY(qreal chipPaddingV MEMBER chipPaddingV CONSTANT)
    Q_PROPERTY(qreal chipPaddingRight MEMBER chipPaddingRight CONSTANT)
    Q_PROPERTY(qreal chipSpacing MEMBER chipSpacing CONSTANT)
    Q_PROPERTY(qreal chipFontSize MEMBER chipFontSize CONSTANT)
    Q_PROPERTY(qreal chipClosePadding MEMBER chipClosePadding CONSTANT)
    Q_PROPERTY(qreal chipCloseRadius MEMBER chipCloseRadius CONSTANT)
    Q_PROPERTY(qreal chipCloseIconSize MEMBER chipCloseIconSize CONSTANT)
    Q_PROPERTY(qreal editorMinHeight MEMBER editorMinHeight CONSTANT)
    Q_PROPERTY(qreal editorFontSize MEMBER editorFontSize CONSTANT)
    Q_PROPERTY(qreal actionSpacing MEMBER actionSpacing CONSTANT)
    Q_PROPERTY(qreal noteFontSize MEMBER noteFontSize CONSTANT)
    Q_PROPERTY(qreal amendFontSize MEMBER amendFontSize CONSTANT)
    Q_PROPERTY(qreal amendMarginV MEMBER amendMarginV CONSTANT)
    Q_PROPERTY(qreal commitPaddingH MEMBER commitPaddingH CONSTANT)
    Q_PROPERTY(qreal commitPaddingV MEMBER commitPaddingV CONSTANT)
    Q_PROPERTY(qreal commitFontSize MEMBER commitFontSize CONSTANT)
    Q_PROPERTY(qreal pickerWidth MEMBER pickerWidth CONSTANT)
    Q_PROPERTY(qreal pickerMarginLeft MEMBER pickerMarginLeft CONSTANT)
    Q_PROPERTY(qreal pickerMarginTop MEMBER pickerMarginTop CONSTANT)
    Q_PROPERTY(qreal pickerMarginRight MEMBER pickerMarginRight CONSTANT)
    Q_PROPERTY(qreal pickerMarginBottom MEMBER pickerMarginBottom CONSTANT)
    Q_PROPERTY(qreal pickerSpacing MEMBER pickerSpacing CONSTANT)
    Q_PROPERTY(qreal pickerTitleFontSize MEMBER pickerTitleFontSize CONSTANT)
    Q_PROPERTY(qreal pickerNoteFontSize MEMBER pickerNoteFontSize CONSTANT)
    Q_PROPERTY(qreal pickerSearchFontSize MEMBER pickerSearchFontSize CONSTANT)
    Q_PROPERTY(qreal pickerListMaxHeight MEMBER pickerListMaxHeight CONSTANT)
    Q_PROPERTY(qreal pickerRowPaddingLeft MEMBER pickerRowPaddingLeft CONSTANT)
    Q_PROPERTY(qreal pickerRowPaddingV MEMBER pickerRowPaddingV CONSTANT)
    Q_PROPERTY(qreal pickerRowPaddingRight MEMBER pickerRowPaddingRight CONSTANT)
    Q_PROPERTY(qreal pickerRowSpacing MEMBER pickerRowSpacing CONSTANT)
    Q_PROPERTY(qreal pickerRowFontSize MEMBER pickerRowFontSize CONSTANT)
    Q_PROPERTY(qreal pickerEmailFontSize MEMBER pickerEmailFontSize CONSTANT)
    Q_PROPERTY(qreal pickerRadius MEMBER pickerRadius CONSTANT)
    Q_PROPERTY(qreal busySlotHeight MEMBER busySlotHeight CONSTANT)

public:
    using QObject::QObject;

    // The strip: padding, and the space between the identity block, the editor and the action block.
    const qreal areaPaddingLeft = 14;
    const qreal areaPaddingTop = 10;
    const qreal areaPaddingRight = 14;
    const qreal areaPaddingBottom = 8;
    const qreal rowSpacing = 8;
    // The identity block: the author line beside "Add co-author", the committer and signing lines.
    const qreal identitySpacing = 3;
    const qreal identityColumnSpacing = 8;
    const qreal authorFontSize = 11;
    const qreal linkFontSize = 11;
    const qreal identityFontSize = 10;
    // A co-author chip and its close button.
    const qreal chipMarginTop = 2;
    const qreal chipMarginRight = 6;
    const qreal chipMarginBottom = 2;
    const qreal chipRadius = 11;
    const qreal chipPaddingLeft = 9;
    const qreal chipPaddingV = 2;
    const qreal chipPaddingRight = 3;
    const qreal chipSpacing = 4;
    const qreal chipFontSize = 11;
    const qreal chipClosePadding = 4;
    const qreal chipCloseRadius = 9;
    const qreal chipCloseIconSize = 10;
    // The message editor.
    const qreal editorMinHeight = 64;
    const qreal editorFontSize = 12;
    // The action block: the hint and warning lines, the amend box (pulled 2 pixels into the lines around it) and
    // the commit button.
    const qreal actionSpacing = 6;
    const qreal noteFontSize = 11;
    const qreal amendFontSize = 12;
    const qreal amendMarginV = -2;
    const qreal commitPaddingH = 14;
    const qreal commitPaddingV = 6;
    const qreal commitFontSize = 12;
    // The co-author picker: its frame, texts, list and rows.
    const qreal pickerWidth = 320;
    const qreal pickerMarginLeft = 16;
    const qreal pickerMarginTop = 15;
    const qreal pickerMarginRight = 16;
    const qreal pickerMarginBottom = 12;
    const qreal pickerSpacing = 8;
    const qreal pickerTitleFontSize = 13;
    const qreal pickerNoteFontSize = 11;
    const qreal pickerSearchFontSize = 12;
    const qreal pickerListMaxHeight = 320;
    const qreal pickerRowPaddingLeft = 10;
    const qreal pickerRowPaddingV = 5;
    const qreal pickerRowPaddingRight = 6;
    const qreal pickerRowSpacing = 1;
    const qreal pickerRowFontSize = 12;
    const qreal pickerEmailFontSize = 10;
    // The flyout's corners, which the busy slot at its foot follows.
    const qreal pickerRadius = 8;
    const qreal busySlotHeight = 2;
};

} // namespace Orvo::Desktop
