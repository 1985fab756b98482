#include "Application/Coordination/Requery.h"

#include <vector>

namespace Orvo::Application {

namespace {

// Clears the running flag however the pass ends.
class RequeryRunning {
public:
    explicit RequeryRunning(bool& running)
        : running_(running)
    {
        running_ = true;
    }
    ~RequeryRunning() { running_ = false; }
    RequeryRunning(const RequeryRunning&) = delete;
    RequeryRunning& operator=(const RequeryRunning&) = delete;

private:
    bool& running_;
};

} // namespace

Requery::Requery(QObject* parent)
    : QObject(parent)
{
}

void Requery::add(std::initializer_list<RequeryTarget*> targets)
{
    targets_.insert(targets_.end(), targets.begin(), targets.end());
}

void Requery::remove(RequeryTarget* target)
{
    // During a pass the slot is only emptied, so the pass's index stays valid; the pass drops empty slots.
    for (RequeryTarget*& registered : targets_)
        if (registered == target)
            registered = nullptr;
    if (!running_)
        std::erase(targets_, nullptr);
}

void Requery::invalidate()
{
    if (running_) {
        again_ = true;
        return;
    }
    if (folding_ > 0) {
        pending_ = true;
        return;
    }
    pending_ = false;
    const RequeryRunning running(running_);
    do {
        again_ = false;
        // Indexed, so a command added during the pass is asked too.
        for (std::size_t index = 0; index < targets_.size(); ++index)
            if (RequeryTarget* target = targets_[index])
                target->notifyCanExecuteChanged();
        emit suggested();
    } while (again_);
    std::erase(targets_, nullptr);
}

} // namespace Orvo::Application
