#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the main window's frame (Theme.shell): the window's sizes, the title bar, the tool bar strip,
// the workspace's sidebar column, the status bar and the welcome pane. Lengths are device-independent pixels.
class ShellStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ShellStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal windowWidth MEMBER windowWidth CONSTANT FINAL)
    Q_PROPERTY(qreal windowHeight MEMBER windowHeight CONSTANT FINAL)
    Q_PROPERTY(qreal windowMinWidth MEMBER windowMinWidth CONSTANT FINAL)
    Q_PROPERTY(qreal windowMinHeight MEMBER windowMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal titleBarHeight MEMBER titleBarHeight CONSTANT FINAL)
    Q_PROPERTY(qreal titleColumnWidth MEMBER titleColumnWidth CONSTANT FINAL)
    Q_PROPERTY(qreal titleSpacing MEMBER titleSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal titleMargin MEMBER titleMargin CONSTANT FINAL)
    Q_PROPERTY(qreal titleIconSize MEMBER titleIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal titleFontSize MEMBER titleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal stripPaddingH MEMBER stripPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal stripPaddingV MEMBER stripPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal dividerWidth MEMBER dividerWidth CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarWidth MEMBER sidebarWidth CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarMarginH MEMBER sidebarMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarMarginV MEMBER sidebarMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarSpacing MEMBER sidebarSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarCaptionMarginLeft MEMBER sidebarCaptionMarginLeft CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarCaptionMarginBottom MEMBER sidebarCaptionMarginBottom CONSTANT FINAL)
    Q_PROPERTY(qreal superprojectPaddingH MEMBER superprojectPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal superprojectPaddingV MEMBER superprojectPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal superprojectFontSize MEMBER superprojectFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal superprojectSpacing MEMBER superprojectSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal superprojectIconSize MEMBER superprojectIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal statusFontSize MEMBER statusFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal detailsMaxHeight MEMBER detailsMaxHeight CONSTANT FINAL)
    Q_PROPERTY(qreal detailsMarginH MEMBER detailsMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal detailsMarginV MEMBER detailsMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal statusMarginH MEMBER statusMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal statusMarginV MEMBER statusMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal statusButtonPaddingH MEMBER statusButtonPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal statusButtonPaddingV MEMBER statusButtonPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal toggleMarginH MEMBER toggleMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal sideTextMargin MEMBER sideTextMargin CONSTANT FINAL)
    Q_PROPERTY(qreal sideTextOpacity MEMBER sideTextOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal welcomeSpacing MEMBER welcomeSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal welcomeMaxWidth MEMBER welcomeMaxWidth CONSTANT FINAL)
    Q_PROPERTY(qreal welcomeMargin MEMBER welcomeMargin CONSTANT FINAL)
    Q_PROPERTY(qreal welcomeTitleFontSize MEMBER welcomeTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal welcomeTextFontSize MEMBER welcomeTextFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal welcomeTextLineHeight MEMBER welcomeTextLineHeight CONSTANT FINAL)
    Q_PROPERTY(qreal welcomeTextOpacity MEMBER welcomeTextOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal welcomeButtonMargin MEMBER welcomeButtonMargin CONSTANT FINAL)
    Q_PROPERTY(qreal welcomeNoteFontSize MEMBER welcomeNoteFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal welcomeNoteOpacity MEMBER welcomeNoteOpacity CONSTANT FINAL)

public:
    using QObject::QObject;

    // The window: its restore size and its least size.
    const qreal windowWidth = 1180;
    const qreal windowHeight = 760;
    const qreal windowMinWidth = 880;
    const qreal windowMinHeight = 580;
    // The title bar: its height, its side columns, the icon and name at its left, the repository's name in its middle.
    const qreal titleBarHeight = 30;
    const qreal titleColumnWidth = 150;
    const qreal titleSpacing = 8;
    const qreal titleMargin = 12;
    const qreal titleIconSize = 16;
    const qreal titleFontSize = 12;
    // The tool bar strip, with a one-pixel line below it.
    const qreal stripPaddingH = 10;
    const qreal stripPaddingV = 3;
    const qreal dividerWidth = 1;
    // The workspace's sidebar column: its width, the margins and spacing of its entries, the "WORKSPACE" caption's
    // margins, and the button back to a superproject.
    const qreal sidebarWidth = 210;
    const qreal sidebarMarginH = 12;
    const qreal sidebarMarginV = 18;
    const qreal sidebarSpacing = 4;
    const qreal sidebarCaptionMarginLeft = 8;
    const qreal sidebarCaptionMarginBottom = 10;
    const qreal superprojectPaddingH = 10;
    const qreal superprojectPaddingV = 7;
    const qreal superprojectFontSize = 12;
    const qreal superprojectSpacing = 8;
    const qreal superprojectIconSize = 14;
    // The status bar: its details log, its row, the small buttons in it and the muted texts at its right end.
    const qreal statusFontSize = 11;
    const qreal detailsMaxHeight = 140;
    const qreal detailsMarginH = 16;
    const qreal detailsMarginV = 8;
    const qreal statusMarginH = 16;
    const qreal statusMarginV = 6;
    const qreal statusButtonPaddingH = 10;
    const qreal statusButtonPaddingV = 3;
    const qreal toggleMarginH = 8;
    const qreal sideTextMargin = 16;
    const qreal sideTextOpacity = 0.5;
    // The welcome pane: a column of a title, a line of text, the open button and a small note.
    const qreal welcomeSpacing = 14;
    const qreal welcomeMaxWidth = 450;
    const qreal welcomeMargin = 25;
    const qreal welcomeTitleFontSize = 25;
    const qreal welcomeTextFontSize = 13;
    const qreal welcomeTextLineHeight = 21;
    const qreal welcomeTextOpacity = 0.6;
    const qreal welcomeButtonMargin = 8;
    const qreal welcomeNoteFontSize = 11;
    const qreal welcomeNoteOpacity = 0.45;
};

} // namespace Orvo::Desktop
