#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <thread>

namespace Orvo::Tests {

// The accepting side of a loopback test server: listens on 127.0.0.1 at a free port and, on a thread of its own,
// hands each accepted connection over as a bare descriptor (for a TLS socket to take), one after another, until
// stop(). Throws std::runtime_error with the failure sentence given when it cannot listen.
class LoopbackAcceptLoop {
public:
    using Handler = std::function<void(qintptr descriptor)>;

    LoopbackAcceptLoop(Handler handler, const char* cannotListen);
    LoopbackAcceptLoop(const LoopbackAcceptLoop&) = delete;
    LoopbackAcceptLoop& operator=(const LoopbackAcceptLoop&) = delete;
    ~LoopbackAcceptLoop();

    int port() const { return port_; }
    // Ends the loop once the connection being served is done and waits for it; a second call does nothing.
    void stop();

private:
    Handler handler_;
    int port_ = 0;
    std::atomic<bool> stopping_ { false };
    std::thread thread_;
};

} // namespace Orvo::Tests
