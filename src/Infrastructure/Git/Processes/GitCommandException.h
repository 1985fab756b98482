#pragma once

#include "Domain/Errors/OrvoException.h"

namespace Orvo::Infrastructure {

// Git exited with a code its caller does not accept. The standard error is git's own text,
// redacted for display (empty when git said nothing or it was not kept).
class GitCommandException : public Domain::OrvoException {
public:
    explicit GitCommandException(int exitCode, QString standardError = {})
        : OrvoException(QStringLiteral("Git failed with exit code %1.").arg(exitCode))
        , exitCode_(exitCode)
        , standardError_(std::move(standardError))
    {
    }
    int exitCode() const noexcept { return exitCode_; }
    const QString& standardError() const noexcept { return standardError_; }

private:
    int exitCode_;
    QString standardError_;
};

} // namespace Orvo::Infrastructure
