#include "Desktop/Platform/BackgroundStep.h"

#include <QCoreApplication>
#include <QEvent>

namespace Orvo::Desktop {

namespace {

const QEvent::Type backgroundStepEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// One queued step: a child of the context, so that it goes with it, and gone once it ran.
class BackgroundStep final : public QObject {
public:
    BackgroundStep(QObject* context, std::function<void()> step)
        : QObject(context)
        , step_(std::move(step))
    {
    }

    bool event(QEvent* event) override
    {
        if (event->type() != backgroundStepEvent)
            return QObject::event(event);
        const std::function<void()> step = std::move(step_);
        deleteLater();
        step();
        return true;
    }

private:
    std::function<void()> step_;
};

} // namespace

void postBackgroundStep(QObject* context, std::function<void()> step)
{
    QCoreApplication::postEvent(
        new BackgroundStep(context, std::move(step)), new QEvent(backgroundStepEvent), Qt::LowEventPriority);
}

} // namespace Orvo::Desktop
