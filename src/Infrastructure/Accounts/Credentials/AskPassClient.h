#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Orvo::Infrastructure::AskPassClient {

// A variable of the environment by name: its value, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<QString>(const QString&)>;

// The lookup over this process's own environment.
EnvironmentLookup processEnvironment();

// Whether git started this executable as its askpass program: the variable ORVO_ASKPASS is present, whatever its
// value.
bool isAskPassLaunch(const EnvironmentLookup& environment);

// The askpass launch mode: checks the context (ORVO_ASKPASS exactly "1", a pipe name "orvo-" plus ASCII letters,
// digits and "-" of 5 to 80 characters, exactly one argument, an operation id of 32 hexadecimal digits), then
// runs one exchange of at most 5 seconds. Returns 0 when an answer was written to the output descriptor, 2 for an
// invalid context and every refused or failed exchange. An answer frame of a length out of range fails with
// InvalidDataException, which the launch mode turns into a failure of its own.
int runFromEnvironment(const EnvironmentLookup& environment, const QStringList& arguments, int output);

// One exchange: connects to the pipe's socket (waiting for it to appear or to accept while the token allows),
// checks that the server runs as this user, sends the request, reads the answer, and writes it byte for byte with
// one line feed to the output. Returns 0 when it wrote an answer, and 2 for an empty answer, an I/O failure, a
// denied access, a server of another user or a cancellation. The answer is zeroed before returning.
int run(const QString& pipeName, const QString& operationId, const QString& prompt, int output,
    const Domain::CancellationToken& token);

} // namespace Orvo::Infrastructure::AskPassClient
