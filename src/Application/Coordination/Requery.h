#pragma once

#include "Application/Coordination/RequeryTarget.h"

#include <QObject>

#include <initializer_list>
#include <utility>
#include <vector>

namespace Orvo::Application {

// The commands whose enabled state is re-evaluated when the repository changes. Calls of invalidate() made during
// a pass (by a command or a suggested() handler) return at once and cause exactly one more pass; those made while
// fold() runs its body cause one pass when the body returns. Used on the UI thread only.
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
    // Runs the body with every invalidate() it causes folded into one pass, run after the body returned (none when
    // nothing asked for one; none either when the body throws: the next invalidate() runs it).
    template <typename Body> void fold(Body&& body)
    {
        ++folding_;
        try {
            body();
        } catch (...) {
            --folding_;
            throw;
        }
        if (--folding_ == 0 && std::exchange(pending_, false))
            invalidate();
    }

signals:
    void suggested();

private:
    std::vector<RequeryTarget*> targets_;
    bool running_ = false;
    bool again_ = false;
    int folding_ = 0;
    bool pending_ = false;
};

} // namespace Orvo::Application
