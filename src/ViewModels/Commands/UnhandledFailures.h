#pragma once

#include <exception>
#include <functional>

namespace Orvo::ViewModels {

// Where a failure goes that a view model could not hand to anyone: a command's run that threw. No exception may
// cross Qt's event loop, so the command catches it and reports it here, on the UI thread. The default ends the
// process through std::terminate with the failure as the exception being handled, so the process's terminate
// handler sees it; the desktop points it at the crash log before the first window opens, and tests replace it to
// observe the failure instead. Safe from any thread.
class UnhandledFailures {
public:
    using Handler = std::function<void(std::exception_ptr)>;

    // Hands the failure to the handler. A handler that throws ends the process as the default does.
    static void report(std::exception_ptr failure) noexcept;
    // Installs the handler (empty: the default) and gives back the one it replaced (empty for the default).
    static Handler replace(Handler handler);
    // The default: std::terminate while the failure is the exception being handled.
    [[noreturn]] static void terminate(std::exception_ptr failure) noexcept;
};

} // namespace Orvo::ViewModels
