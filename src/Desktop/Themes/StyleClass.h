#pragma once

#include "Desktop/Themes/ButtonLook.h"

#include <QColor>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace Orvo::Desktop {

// The style classes of a control (`StyleClass.names: ["accent"]`), through which a view asks for one of the theme's
// looks by name, and, for a button, the look its classes and its state give now (ButtonLook), which the style's
// button draws. The look follows the button's pointer, press, check, keyboard focus and enabled states and the
// theme's variant. UI thread only.
class StyleClass final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(Orvo::Desktop::StyleClass)
    QML_UNCREATABLE("StyleClass is an attached property.")
    Q_PROPERTY(QStringList names READ names WRITE setNames NOTIFY namesChanged FINAL)
    // How many classes the control has; a binding that asks has() reads it too, so that it follows the classes.
    Q_PROPERTY(int count READ count NOTIFY namesChanged FINAL)
    Q_PROPERTY(QColor background READ background NOTIFY lookChanged FINAL)
    Q_PROPERTY(QColor foreground READ foreground NOTIFY lookChanged FINAL)
    // The colour and opacity a button's line icon takes.
    Q_PROPERTY(QColor icon READ icon NOTIFY lookChanged FINAL)
    Q_PROPERTY(qreal iconOpacity READ iconOpacity NOTIFY lookChanged FINAL)
    Q_PROPERTY(QColor border READ border NOTIFY lookChanged FINAL)
    Q_PROPERTY(qreal borderWidth READ borderWidth NOTIFY metricsChanged FINAL)
    Q_PROPERTY(qreal radius READ radius NOTIFY metricsChanged FINAL)
    Q_PROPERTY(qreal leftPadding READ leftPadding NOTIFY metricsChanged FINAL)
    Q_PROPERTY(qreal topPadding READ topPadding NOTIFY metricsChanged FINAL)
    Q_PROPERTY(qreal rightPadding READ rightPadding NOTIFY metricsChanged FINAL)
    Q_PROPERTY(qreal bottomPadding READ bottomPadding NOTIFY metricsChanged FINAL)
    Q_PROPERTY(qreal minWidth READ minWidth NOTIFY metricsChanged FINAL)
    // 0 while the classes set no size or weight of their own.
    Q_PROPERTY(qreal fontSize READ fontSize NOTIFY metricsChanged FINAL)
    Q_PROPERTY(int fontWeight READ fontWeight NOTIFY metricsChanged FINAL)
    Q_PROPERTY(qreal opacity READ opacity NOTIFY lookChanged FINAL)

public:
    explicit StyleClass(QObject* target);

    static StyleClass* qmlAttachedProperties(QObject* target);

    QStringList names() const { return names_; }
    void setNames(const QStringList& names);
    int count() const { return static_cast<int>(names_.size()); }
    // Whether the control has a class.
    Q_INVOKABLE bool has(const QString& name) const { return names_.contains(name); }

    QColor background() const { return look_.background; }
    QColor foreground() const { return look_.foreground; }
    QColor icon() const { return look_.icon; }
    qreal iconOpacity() const { return look_.iconOpacity; }
    QColor border() const { return look_.border; }
    qreal borderWidth() const { return look_.borderWidth; }
    qreal radius() const { return look_.radius; }
    qreal leftPadding() const { return look_.leftPadding; }
    qreal topPadding() const { return look_.topPadding; }
    qreal rightPadding() const { return look_.rightPadding; }
    qreal bottomPadding() const { return look_.bottomPadding; }
    qreal minWidth() const { return look_.minWidth; }
    qreal fontSize() const { return look_.fontSize; }
    int fontWeight() const { return look_.fontWeight; }
    qreal opacity() const { return look_.opacity; }

signals:
    void namesChanged();
    // The look's colours and opacity, which follow the button's state.
    void lookChanged();
    // The look's sizes, which few states change: a button's state changing (enabled, hovered) leaves the bindings
    // on them, its layout's among them, unasked.
    void metricsChanged();

private slots:
    void refresh();

private:
    // The states of a control that its look follows, and their names as Qt Quick's controls give them, in one order.
    enum FollowedState { Hovered, Down, Checked, VisualFocus, Enabled, Flat, FollowedStates };
    static constexpr std::array<const char*, FollowedStates> followedStateNames { "hovered", "down", "checked",
        "visualFocus", "enabled", "flat" };

    // The state's value; false when the control has no such property.
    bool readFlag(FollowedState state) const;
    // Follows the classes of the window the control lies in.
    void followWindow();
    bool inSettingsWindow() const;

    QPointer<QObject> target_;
    // The control's properties of the followed states, looked up once (a control's type does not change); an
    // invalid one where it has none.
    std::array<QMetaProperty, FollowedStates> states_;
    QPointer<StyleClass> window_;
    QMetaObject::Connection windowNames_;
    QStringList names_;
    ButtonLook look_;
};

} // namespace Orvo::Desktop
