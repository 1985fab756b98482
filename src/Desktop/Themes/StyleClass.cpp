/*
 * Works out the look of a control from its class names, its state, its window's classes and the
 * theme's shown variant. The constructor connects whatever can change these to refresh(), which
 * builds a new ButtonLook, compares it with the stored one and announces just the part that
 * differs. A window carries a StyleClass of its own, which its items listen to.
 */
#include "Desktop/Themes/StyleClass.h"

#include "Desktop/Themes/Theme.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqml.h>

namespace Orvo::Desktop {

StyleClass::StyleClass(QObject* target)
    : QObject(target)
    , target_(target)
{
    // The notify signals are known only at run time as QMetaMethod, and that form of connect needs
    // the receiver as one too. refresh() must therefore stay a slot, or the lookup finds nothing.
    const QMetaMethod refreshing = metaObject()->method(metaObject()->indexOfSlot("refresh()"));
    const QMetaObject* type = target->metaObject();
    for (size_t state = 0; state < followedStateNames.size(); ++state) {
        const int index = type->indexOfProperty(followedStateNames.at(state));
        if (index < 0)
            continue;
        states_.at(state) = type->property(index);
        if (states_.at(state).hasNotifySignal())
            connect(target, states_.at(state).notifySignal(), this, refreshing);
    }
    connect(&Theme::current(), &Theme::colorsChanged, this, &StyleClass::refresh);
    connect(target, &QObject::objectNameChanged, this, &StyleClass::refresh);
    if (auto* item = qobject_cast<QQuickItem*>(target)) {
        // The window is followed first, because refresh() reads window_ through
        // inSettingsWindow().
        connect(item, &QQuickItem::windowChanged, this, [this] {
            followWindow();
            refresh();
        });
        followWindow();
    }
    refresh();
}

void StyleClass::followWindow()
{
    // Drops the former window's connection, so that an item moved elsewhere no longer refreshes on
    // its classes.
    disconnect(windowNames_);
    auto* item = qobject_cast<QQuickItem*>(target_.data());
    QQuickWindow* window = item != nullptr ? item->window() : nullptr;
    // The window's own classes: made here when the window has none yet, so that classes it is given later are heard.
    window_ = window != nullptr ? qobject_cast<StyleClass*>(qmlAttachedPropertiesObject<StyleClass>(window, true))
                                : nullptr;
    if (window_ != nullptr)
        windowNames_ = connect(window_, &StyleClass::namesChanged, this, &StyleClass::refresh);
}

bool StyleClass::inSettingsWindow() const
{
    // The name is part of the test, which is why the constructor also listens to
    // objectNameChanged.
    return window_ != nullptr && window_->has(QStringLiteral("settings"))
        && target_->objectName() != QLatin1String("CloseButton");
}

StyleClass* StyleClass::qmlAttachedProperties(QObject* target)
{
    return new StyleClass(target); // NOLINT(cppcoreguidelines-owning-memory): the target owns it
}

void StyleClass::setNames(const QStringList& names)
{
    if (names == names_)
        return;
    names_ = names;
    emit namesChanged();
    refresh();
}

bool StyleClass::readFlag(FollowedState state) const
{
    const QMetaProperty& property = states_.at(state);
    return target_ != nullptr && property.isValid() && property.read(target_).toBool();
}

void StyleClass::refresh()
{
    // A missing property reads as false, except enabled: a target without one counts as enabled.
    const ButtonLook::State state {
        .hovered = readFlag(Hovered),
        .pressed = readFlag(Down),
        .checked = readFlag(Checked),
        .visualFocus = readFlag(VisualFocus),
        .enabled = target_ == nullptr || !states_.at(Enabled).isValid() || readFlag(Enabled),
        .flat = readFlag(Flat),
        .inSettingsWindow = inSettingsWindow(),
    };
    const Theme& theme = Theme::current();
    const ButtonLook look = ButtonLook::of(names_, state, Theme::colorsOf(theme.actualVariant()));
    if (look == look_)
        return;
    // Hovering that alters just the background emits lookChanged alone, so bindings on sizes stay
    // untouched.
    const bool colours = look.colours() != look_.colours();
    const bool metrics = look.metrics() != look_.metrics();
    Q_ASSERT(colours || metrics);
    look_ = look;
    if (colours)
        emit lookChanged();
    if (metrics)
        emit metricsChanged();
}

} // namespace Orvo::Desktop
