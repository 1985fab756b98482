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
    Q_PROPERTY(qreal areaPaddingLeft MEMBER areaPaddingLeft CONSTANT FINAL)
    Q_PROPERTY(qreal areaPaddingTop MEMBER areaPaddingTop CONSTANT FINAL)
    Q_PROPERTY(qreal areaPaddingRight MEMBER areaPaddingRight CONSTANT FINAL)
    Q_PROPERTY(qreal areaPaddingBottom MEMBER areaPaddingBottom CONSTANT FINAL)
    Q_PROPERTY(qreal rowSpacing MEMBER rowSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal identitySpacing MEMBER identitySpacing CONSTANT FINAL)
    Q_PROPERTY(qreal identityColumnSpacing MEMBER identityColumnSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal authorFontSize MEMBER authorFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal linkFontSize MEMBER linkFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal identityFontSize MEMBER identityFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal chipMarginTop MEMBER chipMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal chipMarginRight MEMBER chipMarginRight CONSTANT FINAL)
    Q_PROPERTY(qreal chipMarginBottom MEMBER chipMarginBottom CONSTANT FINAL)
    Q_PROPERTY(qreal chipRadius MEMBER chipRadius CONSTANT FINAL)
    Q_PROPERTY(qreal chipPaddingLeft MEMBER chipPaddingLeft CONSTANT FINAL)
    Q_PROPERTY(qreal chipPaddingV MEMBER chipPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal chipPaddingRight MEMBER chipPaddingRight CONSTANT FINAL)
    Q_PROPERTY(qreal chipSpacing MEMBER chipSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal chipFontSize MEMBER chipFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal chipClosePadding MEMBER chipClosePadding CONSTANT FINAL)
    Q_PROPERTY(qreal chipCloseRadius MEMBER chipCloseRadius CONSTANT FINAL)
    Q_PROPERTY(qreal chipCloseIconSize MEMBER chipCloseIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal editorMinHeight MEMBER editorMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal editorFontSize MEMBER editorFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal actionSpacing MEMBER actionSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal noteFontSize MEMBER noteFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal amendFontSize MEMBER amendFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal amendMarginV MEMBER amendMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal commitPaddingH MEMBER commitPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal commitPaddingV MEMBER commitPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal commitFontSize MEMBER commitFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal pickerWidth MEMBER pickerWidth CONSTANT FINAL)
    Q_PROPERTY(qreal pickerMarginLeft MEMBER pickerMarginLeft CONSTANT FINAL)
    Q_PROPERTY(qreal pickerMarginTop MEMBER pickerMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal pickerMarginRight MEMBER pickerMarginRight CONSTANT FINAL)
    Q_PROPERTY(qreal pickerMarginBottom MEMBER pickerMarginBottom CONSTANT FINAL)
    Q_PROPERTY(qreal pickerSpacing MEMBER pickerSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal pickerTitleFontSize MEMBER pickerTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal pickerNoteFontSize MEMBER pickerNoteFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal pickerSearchFontSize MEMBER pickerSearchFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal pickerListMaxHeight MEMBER pickerListMaxHeight CONSTANT FINAL)
    Q_PROPERTY(qreal pickerRowPaddingLeft MEMBER pickerRowPaddingLeft CONSTANT FINAL)
    Q_PROPERTY(qreal pickerRowPaddingV MEMBER pickerRowPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal pickerRowPaddingRight MEMBER pickerRowPaddingRight CONSTANT FINAL)
    Q_PROPERTY(qreal pickerRowSpacing MEMBER pickerRowSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal pickerRowFontSize MEMBER pickerRowFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal pickerEmailFontSize MEMBER pickerEmailFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal pickerRadius MEMBER pickerRadius CONSTANT FINAL)
    Q_PROPERTY(qreal busySlotHeight MEMBER busySlotHeight CONSTANT FINAL)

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
