#pragma once

#include "Application/Coordination/RequeryTarget.h"

#include <QObject>

#include <initializer_list>
#include <vector>

namespace Orvo::Application {

// The commands whose enabled state is re-evaluated when the repository changes. Calls of invalidate() made during
// a pass (by a command or a suggested() handler) return at once and cause exactly one more pass. Used on the UI
// thread only.
class Requery : public QObject {
    Q_OBJECT

public:
    explicit Requery(QObject* parent = nullptr);

    // Appends the commands (not owned); each must outlive this object or be removed before it goes.
    void add(std::initializer_list<RequeryTarget*> targets);
    // Forgets the command, also during a pass (it is not asked again); a command that was never added is ignored.
    void remove(RequeryTarget* target);
    // Re-evaluates every command in order, then raises suggested.
    void invalidate();

signals:
    void suggested();

private:
    std::vector<RequeryTarget*> targets_;
    bool running_ = false;
    bool again_ = false;
};

} // namespace Orvo::Application
