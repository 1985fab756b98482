#pragma once

#include <exception>

namespace Orvo::Infrastructure {

// Decides which failures of a git run, or of parsing its output, are ordinary failures to report
// with a sentence, and which travel on unchanged.
class GitFailures {
public:
    GitFailures() = delete;

    // True for I/O, access-denied, invalid-argument (decoding and out-of-range included),
    // not-supported, format and operating-system errors of any kind, and for exactly
    // RepositoryException, GitCommandException and GitOutputLimitException. False for everything
    // else, cancellations, time-outs and invalid operations in particular.
    static bool isExpected(const std::exception& error);
};

} // namespace Orvo::Infrastructure
