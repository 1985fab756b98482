#pragma once

#include "Desktop/Themes/AppThemes.h"

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace Orvo::Desktop {

class DesktopScheme;

// The colours every view takes by name, for the variant the application shows now. One object per process, handed
// to every QML engine as the singleton "Theme"; the theme controller sets the requested variant, and every binding
// follows. The requested Default shows Light or Dark as the desktop prefers. A window gives its stock controls the same
// colours through ThemePalette. UI thread only.
class Theme final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The variant asked for.
    Q_PROPERTY(Orvo::Desktop::AppThemes::Variant variant READ variant NOTIFY variantChanged)
    // The variant shown: the one asked for, or for Default, Light or Dark as the desktop prefers.
    Q_PROPERTY(Orvo::Desktop::AppThemes::Variant actualVariant READ actualVariant NOTIFY colorsChanged)
    // Whether the variant shown is dark (picks the dark or light syntax colours).
    Q_PROPERTY(bool isDark READ isDark NOTIFY colorsChanged)
    // The window background.
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
    // The title bar, tool bar strip, sidebar and the diff view's header.
    Q_PROPERTY(QColor chrome READ chrome NOTIFY colorsChanged)
    // Divider lines, borders and the splitter line.
    Q_PROPERTY(QColor divider READ divider NOTIFY colorsChanged)
    // Secondary text, counts and chevrons.
    Q_PROPERTY(QColor muted READ muted NOTIFY colorsChanged)
    // Text, icons at rest and tool-button glyphs.
    Q_PROPERTY(QColor text READ text NOTIFY colorsChanged)
    // Navigation icons, accented glyphs and the focused splitter.
    Q_PROPERTY(QColor accent READ accent NOTIFY colorsChanged)
    // The sidebar's entries of an operation in progress.
    Q_PROPERTY(QColor warningText READ warningText NOTIFY colorsChanged)
    // The diff view's side headers and change badges, and the merge check mark.
    Q_PROPERTY(QColor diffAdded READ diffAdded NOTIFY colorsChanged)
    Q_PROPERTY(QColor diffRemoved READ diffRemoved NOTIFY colorsChanged)

public:
    // The colours of one shown variant.
    struct Colors {
        QColor surface;
        QColor chrome;
        QColor divider;
        QColor muted;
        QColor text;
        QColor accent;
        QColor warningText;
        QColor diffAdded;
        QColor diffRemoved;
        // Where the user types or picks (text fields, lists), and text on the accent.
        QColor field;
        QColor onAccent;
    };

    // The process's theme, following the desktop through the session bus.
    static Theme& current();
    // What QML asks for: the process's theme, kept by C++.
    static Theme* create(QQmlEngine* engine, QJSEngine* script);

    // A theme whose Default follows the given desktop scheme, which must outlive it.
    explicit Theme(DesktopScheme& desktop, QObject* parent = nullptr);

    // The colours of a shown variant (Default shows as Light).
    static const Colors& colorsOf(AppThemes::Variant shown);

    AppThemes::Variant variant() const noexcept { return variant_; }
    void setVariant(AppThemes::Variant variant);
    AppThemes::Variant actualVariant() const;
    bool isDark() const;

    QColor surface() const { return colors().surface; }
    QColor chrome() const { return colors().chrome; }
    QColor divider() const { return colors().divider; }
    QColor muted() const { return colors().muted; }
    QColor text() const { return colors().text; }
    QColor accent() const { return colors().accent; }
    QColor warningText() const { return colors().warningText; }
    QColor diffAdded() const { return colors().diffAdded; }
    QColor diffRemoved() const { return colors().diffRemoved; }
    // The shown colours as the stock controls' palette (window, base, button, highlight ...).
    QPalette palette() const;

signals:
    void variantChanged();
    // The shown variant, and with it every colour, changed.
    void colorsChanged();

private:
    const Colors& colors() const { return colorsOf(actualVariant()); }

    DesktopScheme& desktop_;
    AppThemes::Variant variant_ = AppThemes::Default;
};

} // namespace Orvo::Desktop
