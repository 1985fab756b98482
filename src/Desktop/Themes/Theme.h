#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace Orvo::Desktop {

// The colours every view takes by name, for the variant the application shows now. One object per process, handed
// to every QML engine as the singleton "Theme"; the theme controller changes its variant, and every binding follows.
// UI thread only.
class Theme final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int variant READ variant NOTIFY variantChanged)
    Q_PROPERTY(bool isDark READ isDark NOTIFY variantChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY variantChanged)
    Q_PROPERTY(QColor chrome READ chrome NOTIFY variantChanged)
    Q_PROPERTY(QColor divider READ divider NOTIFY variantChanged)
    Q_PROPERTY(QColor muted READ muted NOTIFY variantChanged)
    Q_PROPERTY(QColor text READ text NOTIFY variantChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY variantChanged)
    Q_PROPERTY(QColor warningText READ warningText NOTIFY variantChanged)
    Q_PROPERTY(QColor diffAdded READ diffAdded NOTIFY variantChanged)
    Q_PROPERTY(QColor diffRemoved READ diffRemoved NOTIFY variantChanged)

public:
    // The process's theme.
    static Theme& current();
    // What QML asks for: the process's theme, kept by C++.
    static Theme* create(QQmlEngine* engine, QJSEngine* script);

    int variant() const noexcept { return variant_; }
    void setVariant(int variant);
    bool isDark() const;

    QColor surface() const;
    QColor chrome() const;
    QColor divider() const;
    QColor muted() const;
    QColor text() const;
    QColor accent() const;
    QColor warningText() const;
    QColor diffAdded() const;
    QColor diffRemoved() const;

signals:
    void variantChanged();

private:
    Theme() = default;

    int variant_ = 0;
};

} // namespace Orvo::Desktop
