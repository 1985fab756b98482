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

    // Appends the commands (not owned); they must outlive this object.
    void add(std::initializer_list<RequeryTarget*> targets);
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
