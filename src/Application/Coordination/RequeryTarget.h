#pragma once

namespace Orvo::Application {

// What a command offers the re-query pass: it re-evaluates whether it can execute.
class RequeryTarget {
public:
    virtual ~RequeryTarget() = default;
    virtual void notifyCanExecuteChanged() = 0;
};

} // namespace Orvo::Application
