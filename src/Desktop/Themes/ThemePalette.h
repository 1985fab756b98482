#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// Gives a window's (or an item's) stock controls the theme's colours: `ThemePalette.follows: true` on a Window fills
// its palette from the process's theme now and again whenever the theme's colours change. Every control inside takes
// the palette from the window. UI thread only.
class ThemePalette final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(Orvo::Desktop::ThemePalette)
    QML_UNCREATABLE("ThemePalette is an attached property.")
    Q_PROPERTY(bool follows READ follows WRITE setFollows NOTIFY followsChanged FINAL)

public:
    explicit ThemePalette(QObject* target);

    static ThemePalette* qmlAttachedProperties(QObject* target);

    bool follows() const noexcept { return follows_; }
    // Once following, the palette follows for the target's life; setting false again stops nothing.
    void setFollows(bool follows);

signals:
    void followsChanged();

private:
    void apply();

    QPointer<QObject> target_;
    bool follows_ = false;
};

} // namespace Orvo::Desktop
