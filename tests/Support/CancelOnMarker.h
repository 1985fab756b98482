#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QFileInfo>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

namespace Orvo::Tests {

// Cancels the source once the marker file appears (a hook or stand-in program writes it when it is where the test
// wants the write stopped), or gives up when it goes out of scope.
class CancelOnMarker {
public:
    CancelOnMarker(const QString& marker, const Domain::CancellationSource& source)
        : thread_([this, marker, &source] {
            while (!done_) {
                if (QFileInfo::exists(marker)) {
                    source.cancel();
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        })
    {
    }
    CancelOnMarker(const CancelOnMarker&) = delete;
    CancelOnMarker& operator=(const CancelOnMarker&) = delete;
    ~CancelOnMarker()
    {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_ = false;
    std::thread thread_;
};

} // namespace Orvo::Tests
