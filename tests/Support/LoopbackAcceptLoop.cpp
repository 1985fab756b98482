/*
 * The constructor starts a thread that owns the server, then blocks until a promise delivers the
 * port, 0 meaning that listening failed.
 */
#include "Support/LoopbackAcceptLoop.h"

#include <QHostAddress>
#include <QList>
#include <QTcpServer>

#include <future>
#include <stdexcept>
#include <utility>

namespace Orvo::Tests {

namespace {

// Keeps each accepted connection as a bare descriptor instead of making a socket of it.
class DescriptorServer : public QTcpServer {
public:
    QList<qintptr> pending;

protected:
    void incomingConnection(qintptr descriptor) override { pending.append(descriptor); }
};

} // namespace

LoopbackAcceptLoop::LoopbackAcceptLoop(Handler handler, const char* cannotListen)
    : handler_(std::move(handler))
{
    std::promise<int> listening;
    std::future<int> port = listening.get_future();
    thread_ = std::thread([this, &listening] {
        // Made on this thread because a QTcpServer must be used on the thread it belongs to.
        DescriptorServer server;
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            listening.set_value(0);
            return;
        }
        listening.set_value(server.serverPort());
        while (!stopping_.load()) {
            // The 20 ms limit lets an idle loop notice stopping_ soon.
            if (!server.waitForNewConnection(20))
                continue;
            // Every descriptor already pending is handled before stopping_ is checked again.
            while (!server.pending.isEmpty())
                handler_(server.pending.takeFirst());
        }
    });
    port_ = port.get();
    if (port_ == 0) {
        // A throwing constructor skips the destructor, and destroying a joinable std::thread
        // terminates the program.
        thread_.join();
        throw std::runtime_error(cannotListen);
    }
}

LoopbackAcceptLoop::~LoopbackAcceptLoop()
{
    stop();
}

void LoopbackAcceptLoop::stop()
{
    stopping_.store(true);
    if (thread_.joinable())
        thread_.join();
}

} // namespace Orvo::Tests
