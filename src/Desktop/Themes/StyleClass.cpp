#include "Desktop/Themes/StyleClass.h"

#include "Desktop/Themes/Theme.h"

#include <QMetaMethod>
#include <QMetaProperty>

namespace Orvo::Desktop {

namespace {

// The states of a control that its look follows, by the names Qt Quick's controls give them.
constexpr const char* followedStates[] = { "hovered", "down", "checked", "visualFocus", "enabled", "flat" };

} // namespace

StyleClass::StyleClass(QObject* target)
    : QObject(target)
    , target_(target)
{
    const QMetaMethod refreshing = metaObject()->method(metaObject()->indexOfSlot("refresh()"));
    const QMetaObject* type = target->metaObject();
    for (const char* state : followedStates) {
        const int index = type->indexOfProperty(state);
        if (index >= 0 && type->property(index).hasNotifySignal())
            connect(target, type->property(index).notifySignal(), this, refreshing);
    }
    connect(&Theme::current(), &Theme::colorsChanged, this, &StyleClass::refresh);
    refresh();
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

bool StyleClass::readFlag(const char* name) const
{
    return target_ != nullptr && target_->property(name).toBool();
}

void StyleClass::refresh()
{
    const ButtonLook::State state {
        .hovered = readFlag("hovered"),
        .pressed = readFlag("down"),
        .checked = readFlag("checked"),
        .visualFocus = readFlag("visualFocus"),
        .enabled = target_ == nullptr || !target_->property("enabled").isValid() || readFlag("enabled"),
        .flat = readFlag("flat"),
    };
    const Theme& theme = Theme::current();
    const ButtonLook look = ButtonLook::of(names_, state, Theme::colorsOf(theme.actualVariant()));
    if (look == look_)
        return;
    look_ = look;
    emit lookChanged();
}

} // namespace Orvo::Desktop
