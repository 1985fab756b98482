#pragma once

#include "Domain/Writes/GitWriteRequest.h"
#include "Infrastructure/Git/Processes/IGitProgressSink.h"

#include <QString>

namespace Orvo::Infrastructure {

// Git's transfer progress lines, passed on to a write request's progress.
class WriteProgressLines final : public IGitProgressSink {
public:
    explicit WriteProgressLines(Domain::IWriteProgress* progress)
        : progress_(progress)
    {
    }
    void report(const QString& line) override { progress_->report(line); }

private:
    Domain::IWriteProgress* progress_;
};

// Reports one of the request's own steps on its progress, when it shows progress.
inline void reportStep(const Domain::WriteRequestBase& common, const QString& text)
{
    if (common.progress)
        common.progress->report(text);
}
inline void reportStep(const Domain::SyncRequest& request, const QString& text)
{
    reportStep(request.common, text);
}

} // namespace Orvo::Infrastructure
