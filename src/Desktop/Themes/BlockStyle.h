#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the shared blocks the dialogs and lists are built from (Theme.blocks): the body of a confirmation
// or form dialog (a stack framed by separators, a busy bar and a message line), its footer of a dismissing and a
// confirming button, and the fold button of a collapsible list. Lengths are device-independent pixels, angles
// degrees.
class BlockStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("BlockStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal bodySpacing MEMBER bodySpacing CONSTANT FINAL)
    Q_PROPERTY(qreal separatorWidth MEMBER separatorWidth CONSTANT FINAL)
    Q_PROPERTY(qreal messageFontSize MEMBER messageFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal footerSpacing MEMBER footerSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal footerButtonPaddingH MEMBER footerButtonPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal footerButtonPaddingV MEMBER footerButtonPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal foldIconSize MEMBER foldIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal foldClosedRotation MEMBER foldClosedRotation CONSTANT FINAL)

public:
    using QObject::QObject;
    // The dialog body: a stack with this spacing, its separators this thick, its message line in this size.
    const qreal bodySpacing = 12;
    const qreal separatorWidth = 1;
    const qreal messageFontSize = 12;
    // The footer: the dismissing button first, the confirming one last.
    const qreal footerSpacing = 10;
    const qreal footerButtonPaddingH = 18;
    const qreal footerButtonPaddingV = 8;
    // The fold button's chevron, turned while its list is closed.
    const qreal foldIconSize = 16;
    const qreal foldClosedRotation = -90;
};

} // namespace Orvo::Desktop
