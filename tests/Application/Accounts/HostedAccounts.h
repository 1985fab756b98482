#pragma once

#include "Desktop/Composition/AccountServicePort.h"
#include "Infrastructure/Accounts/AccountService.h"
#include "Infrastructure/Accounts/Providers/ProviderTestSupport.h"
#include "Infrastructure/Platform/Secrets/MemorySecretStore.h"
#include "Support/FakeProviderServer.h"
#include "Support/TaskWaiting.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Orvo::Tests {

// Holds the fake provider's answers: the server's thread waits in pass() until the test opens the gate (at the
// latest when the gate goes).
class ProviderGate {
public:
    ProviderGate() = default;
    ProviderGate(const ProviderGate&) = delete;
    ProviderGate& operator=(const ProviderGate&) = delete;
    ~ProviderGate() { open(); }

    // On the server's thread.
    void pass()
    {
        std::unique_lock guard(lock_);
        entered_ = true;
        opened_.wait(guard, [this] { return open_; });
    }

    bool entered() const
    {
        const std::lock_guard guard(lock_);
        return entered_;
    }

    void open()
    {
        {
            const std::lock_guard guard(lock_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    mutable std::mutex lock_;
    std::condition_variable opened_;
    bool entered_ = false;
    bool open_ = false;
};

// The real account service over a folder of its own, its tokens in memory, reaching GitHub (sign-in at the root,
// its REST interface under "/api/") and a GitLab instance (under "/gl") on the loopback fake provider. Every token
// belongs to alice; GitHub grants a token at the first poll. A test answers a request itself through `answer`
// (none leaves it to the defaults), from the server's thread.
struct HostedAccounts {
    using Answer = std::function<std::optional<FakeHttpResponse>(const FakeHttpRequest&)>;

    HostedAccounts()
        : server([this](const FakeHttpRequest& request) { return respond(request); })
    {
    }

    QString instance() const { return server.origin() + QStringLiteral("/gl"); }

    // The address under which alice's GitLab repositories live.
    QString gitLabRemote(const QString& path) const { return instance() + u'/' + path; }

    Domain::AccountInfo signInGitLab()
    {
        auto signedIn = awaitOnThisThread(port->signInGitLabAsync(instance(), "glpat-alice", true, {}));
        if (signedIn.failure)
            std::rethrow_exception(signedIn.failure);
        return *signedIn.value;
    }

    FakeHttpResponse respond(const FakeHttpRequest& request)
    {
        if (answer)
            if (std::optional<FakeHttpResponse> own = answer(request))
                return *own;
        if (request.target.startsWith("/gl/api/v4/user"))
            return FakeProviderServer::json(R"({"id":42,"username":"alice"})");
        if (request.target == "/login/device/code")
            return FakeProviderServer::json(R"({"device_code":"dc-1","user_code":"ABCD-1234","verification_uri":")"
                + server.origin().toUtf8() + R"(/login/device","expires_in":900,"interval":5})");
        if (request.target == "/login/oauth/access_token")
            return FakeProviderServer::json(R"({"access_token":"gho_alice0001","token_type":"bearer","scope":"repo"})");
        if (request.target == "/api/user")
            return FakeProviderServer::json(R"({"id":42,"login":"alice"})");
        return FakeProviderServer::json("[]");
    }

    Answer answer;
    FakeProviderServer server;
    std::unique_ptr<Infrastructure::ProviderClient> client = providerClientFor(server);
    Infrastructure::MemorySecretStore secrets;
    QTemporaryDir settings;
    QString accountsFile = settings.filePath(QStringLiteral("accounts.json"));
    std::shared_ptr<Infrastructure::AccountService> service
        = std::make_shared<Infrastructure::AccountService>(accountsFile, secrets, *client);
    std::shared_ptr<Desktop::AccountServicePort> port = std::make_shared<Desktop::AccountServicePort>(service);
};

} // namespace Orvo::Tests
