// A stand-in for the application's executable in tests and benchmarks: started with ORVO_ASKPASS it runs the
// askpass launch mode exactly as the application's entry point does. Started as
// `askpass_helper --raw <socket path> <operation id> <prompt>` it connects to the socket itself, without the
// client's checks, sends one request and prints the answer: 0 answered, 2 an empty answer, 3 no answer at all.
#include "Infrastructure/Accounts/Credentials/AskPassEntryPoint.h"
#include "Infrastructure/Accounts/Credentials/CredentialRequest.h"
#include "Infrastructure/Accounts/Credentials/PipeFrames.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

int rawExchange(const char* path, const char* operationId, const char* prompt)
{
    using namespace Orvo::Infrastructure;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    // The socket file may exist a moment before the server listens.
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 5000; ++attempt) {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            const bool notYet = errno == ECONNREFUSED || errno == ENOENT;
            ::close(fd);
            fd = -1;
            if (!notYet)
                break;
            ::usleep(1000);
        }
    }
    if (fd < 0)
        return 4;
    try {
        const CredentialRequest request { .operationId = QString::fromUtf8(operationId),
            .prompt = QString::fromUtf8(prompt) };
        PipeFrames::write(fd, request.toJson(), {});
        const QByteArray answer = PipeFrames::read(fd, {});
        if (answer.isEmpty())
            return 2;
        [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, answer.constData(), answer.size());
        return 0;
    } catch (...) {
        return 3;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (Orvo::Infrastructure::AskPassEntryPoint::selected())
        return Orvo::Infrastructure::AskPassEntryPoint::run(argc, argv);
    if (argc == 5 && std::string_view(argv[1]) == "--raw")
        return rawExchange(argv[2], argv[3], argv[4]);
    return 64;
}
