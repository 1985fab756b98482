#pragma once

#include <QSize>
#include <QString>

#include <optional>

class QQuickItem;
class QWindow;

namespace Orvo::Desktop {

class ProbeCommandLoop;
class ProbeContext;

// The probe's first family: the UI thread answers ("ping"), the process's memory ("memory"), the window's place,
// size, picture and theme ("window-rect", "size", "screenshot", "theme"), and the repository's life: "open",
// "refresh", "restore" (the start-up probe runs skip), "close" and "cancel".
namespace LifecycleCommands {

// Adds the family's words to the loop, in this order: "ping", "memory", "window-rect", "size", "screenshot",
// "theme", "open", "refresh", "restore", "close", "cancel".
void registerWith(ProbeCommandLoop& loop, ProbeContext& context);

// The theme index a "theme" argument names: exactly "dark" is 3 (DarkGraphite); otherwise a theme's name in any
// case ("light", "DarkEspresso" ...) or a number. std::invalid_argument for anything else.
int theme(const QString& argument);
// The width and height of a "size" argument: two decimal numbers (a sign and surrounding white space allowed)
// separated by exactly one blank; none when it is not that.
std::optional<QSize> sizeOf(const QString& argument);
// The bounds of a window or an item as whole numbers, each truncated toward zero (a length beyond the integers
// gives the largest one, one that is not a number 0).
QSize pixels(const QWindow& window);
QSize pixels(const QQuickItem& item);

} // namespace LifecycleCommands

} // namespace Orvo::Desktop
