#pragma once

#include <QObject>

#include <functional>

namespace Orvo::Desktop {

// Queues a step on the context object's thread below every input and ordinary event (Qt's low event priority), so
// that what is already queued (a window's first layout and frame, the user's input) runs first. The step does not
// run when the context object is destroyed before its turn.
void postBackgroundStep(QObject* context, std::function<void()> step);

} // namespace Orvo::Desktop
