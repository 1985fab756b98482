#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the settings window (Theme.settings): its cards, muted notes and buttons, the section buttons on
// its left (a fill with an accent bar), and the headings, rows and selectors of its pages. Lengths are
// device-independent pixels, font sizes pixels.
class SettingsStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SettingsStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal cardRadius MEMBER cardRadius CONSTANT FINAL)
    Q_PROPERTY(qreal cardPadding MEMBER cardPadding CONSTANT FINAL)
    Q_PROPERTY(qreal cardBorderWidth MEMBER cardBorderWidth CONSTANT FINAL)
    Q_PROPERTY(qreal cardSpacing MEMBER cardSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal mutedOpacity MEMBER mutedOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal mutedFontSize MEMBER mutedFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal textFontSize MEMBER textFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal smallFontSize MEMBER smallFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal buttonFontSize MEMBER buttonFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal buttonPaddingH MEMBER buttonPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal buttonPaddingV MEMBER buttonPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal sectionRadius MEMBER sectionRadius CONSTANT FINAL)
    Q_PROPERTY(qreal sectionBarWidth MEMBER sectionBarWidth CONSTANT FINAL)
    Q_PROPERTY(qreal sectionBarRadius MEMBER sectionBarRadius CONSTANT FINAL)
    Q_PROPERTY(qreal sectionBarMarginV MEMBER sectionBarMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal sectionPaddingH MEMBER sectionPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal sectionPaddingV MEMBER sectionPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal windowMargin MEMBER windowMargin CONSTANT FINAL)
    Q_PROPERTY(qreal windowSpacing MEMBER windowSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarWidth MEMBER sidebarWidth CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarPadding MEMBER sidebarPadding CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarTitleFontSize MEMBER sidebarTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarTitleGap MEMBER sidebarTitleGap CONSTANT FINAL)
    Q_PROPERTY(qreal footMargin MEMBER footMargin CONSTANT FINAL)
    Q_PROPERTY(qreal footSpacing MEMBER footSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal footNameFontSize MEMBER footNameFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal footNameOpacity MEMBER footNameOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal logoSize MEMBER logoSize CONSTANT FINAL)
    Q_PROPERTY(qreal logoColumnWidth MEMBER logoColumnWidth CONSTANT FINAL)
    Q_PROPERTY(qreal gitHubMarkGrid MEMBER gitHubMarkGrid CONSTANT FINAL)
    Q_PROPERTY(qreal gitLabLogoGrid MEMBER gitLabLogoGrid CONSTANT FINAL)
    Q_PROPERTY(qreal pageMarginTop MEMBER pageMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal pageMarginRight MEMBER pageMarginRight CONSTANT FINAL)
    Q_PROPERTY(qreal pageMarginBottom MEMBER pageMarginBottom CONSTANT FINAL)
    Q_PROPERTY(qreal pageSpacing MEMBER pageSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal pageTitleFontSize MEMBER pageTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal headingSpacing MEMBER headingSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal cardTitleFontSize MEMBER cardTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal cardColumnSpacing MEMBER cardColumnSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal selectorMinWidth MEMBER selectorMinWidth CONSTANT FINAL)
    Q_PROPERTY(qreal footerLineWidth MEMBER footerLineWidth CONSTANT FINAL)
    Q_PROPERTY(qreal footerSpacing MEMBER footerSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal factSpacing MEMBER factSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal factLabelWidth MEMBER factLabelWidth CONSTANT FINAL)
    Q_PROPERTY(qreal factColumnSpacing MEMBER factColumnSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal buttonSpacing MEMBER buttonSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal siteFontSize MEMBER siteFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal siteLetterSpacing MEMBER siteLetterSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal siteOpacity MEMBER siteOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal siteMarginRight MEMBER siteMarginRight CONSTANT FINAL)
    Q_PROPERTY(qreal versionSpacing MEMBER versionSpacing CONSTANT FINAL)
    Q_PROPERTY(QString siteFontFamily MEMBER siteFontFamily CONSTANT FINAL)
    Q_PROPERTY(qreal windowWidth MEMBER windowWidth CONSTANT FINAL)
    Q_PROPERTY(qreal windowHeight MEMBER windowHeight CONSTANT FINAL)
    Q_PROPERTY(qreal windowMinWidth MEMBER windowMinWidth CONSTANT FINAL)
    Q_PROPERTY(qreal windowMinHeight MEMBER windowMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal providerTitleFontSize MEMBER providerTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal providerSpacing MEMBER providerSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal providerHeadingSpacing MEMBER providerHeadingSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal accountRowPadding MEMBER accountRowPadding CONSTANT FINAL)
    Q_PROPERTY(qreal accountRowLineWidth MEMBER accountRowLineWidth CONSTANT FINAL)
    Q_PROPERTY(qreal accountRowSpacing MEMBER accountRowSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal accountTextSpacing MEMBER accountTextSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal accountActionsMarginTop MEMBER accountActionsMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal accountListSpacing MEMBER accountListSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal dialogSpacing MEMBER dialogSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal dialogLineWidth MEMBER dialogLineWidth CONSTANT FINAL)
    Q_PROPERTY(qreal fieldSpacing MEMBER fieldSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal deviceCodeFontSize MEMBER deviceCodeFontSize CONSTANT FINAL)
    Q_PROPERTY(QString deviceCodeFontFamily MEMBER deviceCodeFontFamily CONSTANT FINAL)
    Q_PROPERTY(qreal deviceButtonSpacing MEMBER deviceButtonSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal deviceButtonPaddingH MEMBER deviceButtonPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal deviceButtonPaddingV MEMBER deviceButtonPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal deviceSectionSpacing MEMBER deviceSectionSpacing CONSTANT FINAL)

public:
    using QObject::QObject;

    // Cards: the card colour inside a thin line.
    const qreal cardRadius = 6;
    const qreal cardPadding = 16;
    const qreal cardBorderWidth = 1;
    const qreal cardSpacing = 12;
    // Muted notes: the text colour at reduced opacity, small and wrapped; plain and small texts.
    const qreal mutedOpacity = 0.65;
    const qreal mutedFontSize = 12;
    const qreal textFontSize = 13;
    const qreal smallFontSize = 12;
    // Buttons but the window's close button.
    const qreal buttonFontSize = 12;
    const qreal buttonPaddingH = 10;
    const qreal buttonPaddingV = 6;
    // A section button: a rounded fill with an accent bar at its left while checked.
    const qreal sectionRadius = 5;
    const qreal sectionBarWidth = 4;
    const qreal sectionBarRadius = 2;
    const qreal sectionBarMarginV = 9;
    const qreal sectionPaddingH = 14;
    const qreal sectionPaddingV = 12;
    // The window: its margin, the gap between the sections card and the page, the sections card.
    const qreal windowMargin = 10;
    const qreal windowSpacing = 24;
    const qreal sidebarWidth = 205;
    const qreal sidebarPadding = 14;
    const qreal sidebarTitleFontSize = 16;
    const qreal sidebarTitleGap = 20;
    // The sections card's foot: the name, faint, over the line under it.
    const qreal footMargin = 9;
    const qreal footSpacing = 6;
    const qreal footNameFontSize = 22;
    const qreal footNameOpacity = 0.4;
    // A provider's logo at the left of its card's heading.
    const qreal logoSize = 30;
    const qreal logoColumnWidth = 32;
    // The square each logo's outline is drawn on, in the outline's own units.
    const qreal gitHubMarkGrid = 16;
    const qreal gitLabLogoGrid = 30;
    // A page: its margins, the gap between its blocks, its heading, a card's title and columns, its selectors.
    const qreal pageMarginTop = 14;
    const qreal pageMarginRight = 18;
    const qreal pageMarginBottom = 6;
    const qreal pageSpacing = 16;
    const qreal pageTitleFontSize = 21;
    const qreal headingSpacing = 5;
    const qreal cardTitleFontSize = 15;
    const qreal cardColumnSpacing = 16;
    const qreal selectorMinWidth = 170;
    // The footer under the page: its line and the gap between the status and Done.
    const qreal footerLineWidth = 1;
    const qreal footerSpacing = 16;
    // The Git page's facts: label column, gaps.
    const qreal factSpacing = 8;
    const qreal factLabelWidth = 140;
    const qreal factColumnSpacing = 12;
    const qreal buttonSpacing = 8;
    // The About page's link to the maker's site.
    const qreal siteFontSize = 11;
    const qreal siteLetterSpacing = 1.5;
    const qreal siteOpacity = 0.4;
    const qreal siteMarginRight = 12;
    const QString siteFontFamily = QStringLiteral("Bahnschrift,Segoe UI Variable Display,Segoe UI,Inter,sans-serif");
    // The About page's product line: the name over the version, the update check's state beside it.
    const qreal versionSpacing = 6;
    // The window's first and least size.
    const qreal windowWidth = 860;
    const qreal windowHeight = 710;
    const qreal windowMinWidth = 740;
    const qreal windowMinHeight = 530;
    // A provider's card: its title, the gap between the heading's columns (logo, lines, add button), the heading's
    // lines.
    const qreal providerTitleFontSize = 15;
    const qreal providerSpacing = 12;
    const qreal providerHeadingSpacing = 5;
    // An account's row in its provider's card: the padding above it (under the line over it), the line, the gap
    // between the buttons at the right, the gap between its lines, the margin above its buttons' grid; the rows' gap.
    const qreal accountRowPadding = 12;
    const qreal accountRowLineWidth = 1;
    const qreal accountRowSpacing = 8;
    const qreal accountTextSpacing = 6;
    const qreal accountActionsMarginTop = 6;
    const qreal accountListSpacing = 8;
    // The GitLab entry and the device sign-in: the gap between their blocks, the entry's line, a label over its
    // field; the device code and the buttons under it. The credential store card's row keeps the same gap.
    const qreal dialogSpacing = 12;
    const qreal dialogLineWidth = 1;
    const qreal fieldSpacing = 6;
    const qreal deviceCodeFontSize = 28;
    const QString deviceCodeFontFamily = QStringLiteral("Consolas,monospace");
    const qreal deviceButtonSpacing = 8;
    const qreal deviceButtonPaddingH = 18;
    const qreal deviceButtonPaddingV = 8;
    // The caption, the code and the buttons, 24 apart, below the separator.
    const qreal deviceSectionSpacing = 24;
};

} // namespace Orvo::Desktop
