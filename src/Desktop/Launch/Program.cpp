/*
 * Selects the launch mode once and hands the process to the one runner for it, whose result
 * becomes the exit code.
 */
#include "Desktop/Launch/Program.h"

#include "Desktop/Diagnostics/Probes/Phase0Probes.h"
#include "Desktop/Launch/ModeSelector.h"
#include "Infrastructure/Accounts/Credentials/AskPassClient.h"
#include "Infrastructure/Accounts/Credentials/AskPassEntryPoint.h"

#include <QCoreApplication>
#include <QStringList>

namespace Orvo::Desktop::Program {

int main(int argc, char** argv, const UiRunner& runUi)
{
    QStringList arguments;
    // Starts at 1 to leave out the program's name, so that the first element is the first real
    // argument.
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromUtf8(argv[index]));
    const LaunchMode mode = ModeSelector::select(arguments, Infrastructure::AskPassClient::processEnvironment());
    switch (mode.kind) {
    case LaunchKind::AskPass: return Infrastructure::AskPassEntryPoint::run(argc, argv);
    case LaunchKind::Probe: {
        // No window and no settings: the keyring's library needs an application object, nothing more.
        const QCoreApplication application(argc, argv);
        // The application object outlives this call, and the probe runs under the dispatcher's
        // default limit.
        return Phase0Probes::run(arguments);
    }
    case LaunchKind::Ui: break;
    }
    // Smoke and UI probe runs come this way too, as their flags travel in the mode.
    return runUi(argc, argv, mode);
}

} // namespace Orvo::Desktop::Program
