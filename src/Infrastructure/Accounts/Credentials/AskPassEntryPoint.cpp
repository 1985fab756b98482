#include "Infrastructure/Accounts/Credentials/AskPassEntryPoint.h"

#include "Infrastructure/Accounts/Credentials/AskPassClient.h"

#include <QStringList>

#include <csignal>
#include <unistd.h>

namespace Orvo::Infrastructure::AskPassEntryPoint {

bool selected()
{
    return AskPassClient::isAskPassLaunch(AskPassClient::processEnvironment());
}

int run(int argc, char** argv)
{
    // A reader that went away must not end the process by a signal before the exit code is set.
    std::signal(SIGPIPE, SIG_IGN);
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromUtf8(argv[index]));
    try {
        return AskPassClient::runFromEnvironment(AskPassClient::processEnvironment(), arguments, STDOUT_FILENO);
    } catch (...) {
        return 1;
    }
}

} // namespace Orvo::Infrastructure::AskPassEntryPoint
