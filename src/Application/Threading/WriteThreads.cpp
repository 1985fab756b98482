#include "Application/Threading/WriteThreads.h"

namespace Orvo::Application {

QThreadPool& writeThreads()
{
    // A write runs one git writer at a time per repository, with its settle and proving read after it; a few
    // threads serve the repositories a session may still be closing beside the one it shows.
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(4);
        made->setObjectName(QStringLiteral("Orvo write threads"));
        return made;
    }();
    return *pool;
}

} // namespace Orvo::Application
