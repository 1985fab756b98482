#pragma once

#include <QThreadPool>

namespace Orvo::Application {

// The threads a write and its proof run on: a git writer, the change source's settle before the proving read, and
// the proving read itself. Only work that ends by itself runs there (a git run, a settle), never a wait for an
// outside event such as a change source's wait for its next batch, and nothing else shares them, so a write never
// queues behind a thread that is blocked elsewhere: the global pool may be full of waits and long reads.
QThreadPool& writeThreads();

} // namespace Orvo::Application
