#include "Infrastructure/Git/Processes/GitProcess.h"

#include "Infrastructure/Git/Processes/Descriptor.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/SystemErrors.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Infrastructure/Git/Processes/GitTransferProgress.h"
#include "Infrastructure/Git/Processes/ProcessGroups.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

namespace {

using Clock = std::chrono::steady_clock;

// How often the exit is checked where the kernel offers no process descriptor.
constexpr int exitCheckMilliseconds = 20;

[[noreturn]] void throwSystem(const QString& what, int error)
{
    throw Domain::SystemException(QStringLiteral("%1: %2.").arg(what, Domain::SystemErrors::text(error)));
}

struct Pipe {
    Descriptor read;
    Descriptor write;
};

void makePipe(Pipe& pipe)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throwSystem(QStringLiteral("Cannot create a pipe for git"), errno);
    pipe.read.reset(fds[0]);
    pipe.write.reset(fds[1]);
}

void setNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0)
        throwSystem(QStringLiteral("Cannot prepare a pipe for git"), errno);
}

// Spawn attributes and file actions, destroyed with the object.
class SpawnSetup {
public:
    SpawnSetup()
    {
        ::posix_spawnattr_init(&attributes);
        ::posix_spawn_file_actions_init(&actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    ~SpawnSetup()
    {
        ::posix_spawn_file_actions_destroy(&actions);
        ::posix_spawnattr_destroy(&attributes);
    }

    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
};

// A null-terminated array of C strings over byte arrays that it keeps alive.
class CStrings {
public:
    void append(QByteArray text) { texts_.push_back(std::move(text)); }
    char* const* data()
    {
        pointers_.clear();
        for (QByteArray& text : texts_)
            pointers_.push_back(text.data());
        pointers_.push_back(nullptr);
        return pointers_.data();
    }

private:
    std::vector<QByteArray> texts_;
    std::vector<char*> pointers_;
};

// Writes without letting a closed pipe raise SIGPIPE in this process: the signal is blocked
// on this thread for the write and a signal the write raised is taken back.
ssize_t writeWithoutSignal(int fd, const char* data, size_t size)
{
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    ssize_t written;
    do {
        written = ::write(fd, data, size);
    } while (written < 0 && errno == EINTR);
    const int error = errno;
    if (written < 0 && error == EPIPE && !alreadyPending) {
        const timespec immediately { 0, 0 };
        while (sigtimedwait(&pipeSignal, nullptr, &immediately) < 0 && errno == EINTR) { }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return written;
}

// Appends with a doubling capacity (never beyond the most the buffer may hold), so that
// collecting megabytes in 16 KiB chunks copies each byte only a few times.
void appendGrowing(QByteArray& buffer, const char* data, qint64 size, qint64 most)
{
    const qint64 needed = buffer.size() + size;
    if (needed > buffer.capacity())
        buffer.reserve(std::max(needed, std::min(buffer.capacity() * 2, most)));
    buffer.append(data, size);
}

} // namespace

class GitProcess::EndingStream : public GitOutputStream {
public:
    explicit EndingStream(GitProcess& process)
        : process_(process)
    {
    }

    qint64 read(char* buffer, qint64 size, const Domain::CancellationToken& token) override
    {
        return process_.readStreamChunk(buffer, size, token);
    }

private:
    GitProcess& process_;
};

std::unique_ptr<GitProcess> GitProcess::launch(const GitStartInfo& info, const std::optional<QByteArray>& input,
    const Domain::CancellationToken& token, std::chrono::milliseconds exitDrain)
{
    token.throwIfCancellationRequested();

    Pipe in;
    Pipe out;
    Pipe err;
    makePipe(in);
    makePipe(out);
    makePipe(err);
    Descriptor wakeEvent(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (wakeEvent.get() < 0)
        throwSystem(QStringLiteral("Cannot prepare the run of git"), errno);

    SpawnSetup setup;
    ::posix_spawn_file_actions_adddup2(&setup.actions, in.read.get(), STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&setup.actions, out.write.get(), STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&setup.actions, err.write.get(), STDERR_FILENO);
    const QByteArray folder = QFile::encodeName(info.workingFolder);
    if (!folder.isEmpty())
        ::posix_spawn_file_actions_addchdir_np(&setup.actions, folder.constData());
    // Descriptors that other parts of this program left inheritable stay with us.
    ::posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);

    // Leader of a new session and so of a new process group; a group that cannot be made
    // fails the start, so that no git runs that cancellation could not end.
    ::posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    ::posix_spawnattr_setsigmask(&setup.attributes, &noSignals);
    sigset_t allSignals;
    sigfillset(&allSignals);
    ::posix_spawnattr_setsigdefault(&setup.attributes, &allSignals);

    const QByteArray program = QFile::encodeName(info.program);
    CStrings arguments;
    arguments.append(program);
    for (const QString& argument : info.arguments)
        arguments.append(argument.toLocal8Bit());
    CStrings environment;
    for (const QByteArray& variable : info.environment)
        environment.append(variable);

    pid_t pid = -1;
    // A bare name is looked up on PATH, a path is taken as it is.
    const auto spawn = program.contains('/') ? ::posix_spawn : ::posix_spawnp;
    const int spawned
        = spawn(&pid, program.constData(), &setup.actions, &setup.attributes, arguments.data(), environment.data());
    if (spawned != 0) {
        if (!folder.isEmpty() && !QFileInfo(info.workingFolder).isDir()) {
            throw Domain::SystemException(
                QStringLiteral("Cannot start \"%1\": the working folder \"%2\" is not an existing folder.")
                    .arg(info.program, info.workingFolder));
        }
        throwSystem(QStringLiteral("Cannot start \"%1\"").arg(info.program), spawned);
    }

    in.read.reset();
    out.write.reset();
    err.write.reset();
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    std::unique_ptr<GitProcess> process(new GitProcess(
        pid, pidfd, in.write.release(), out.read.release(), err.read.release(), wakeEvent.release(), exitDrain));
    // From here on a failure disposes the process, which ends and reaps what was started.
    setNonBlocking(process->input_);
    setNonBlocking(process->output_);
    setNonBlocking(process->error_);
    if (input && !input->isEmpty())
        process->pendingInput_ = *input;
    else
        closeDescriptor(process->input_);
    GitProcess* raw = process.get();
    process->registration_ = token.onCancelled([raw] { raw->terminate(); });
    return process;
}

GitProcess::GitProcess(
    int pid, int pidfd, int input, int output, int error, int wake, std::chrono::milliseconds exitDrain)
    : pid_(pid)
    , pidfd_(pidfd)
    , input_(input)
    , output_(output)
    , error_(error)
    , wake_(wake)
    , exitDrain_(exitDrain)
{
}

GitProcess::~GitProcess()
{
    // A cancellation callback still running on another thread finishes first.
    registration_.dispose();
    {
        std::lock_guard lock(mutex_);
        // Whatever is left of the group goes, even when git itself has already exited.
        ::kill(-pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) { }
        reaped_ = true;
    }
    // Killed processes of the group may take a moment to go; whoever cleans up after a stopped git waits for them.
    ProcessGroups::settle(pid_);
    closeDescriptor(input_);
    closeDescriptor(output_);
    closeDescriptor(error_);
    closeDescriptor(pidfd_);
    closeDescriptor(wake_);
}

void GitProcess::closeDescriptor(int& descriptor)
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
}

bool GitProcess::hasExited()
{
    if (!exited_)
        checkExit();
    return exited_;
}

int GitProcess::exitCode() const
{
    if (!statusKnown_)
        return -1;
    if (!signalled_)
        return exitValue_;
    // Ended by a signal: by us (reported as 1) or by something else (as a shell reports it).
    return terminated_.load() ? terminatedExitCode : 128 + exitValue_;
}

void GitProcess::terminate()
{
    std::lock_guard lock(mutex_);
    if (reaped_)
        return;
    // Git is left alone only when it is seen to have exited: it waits, unreaped, for us,
    // so its id cannot have gone to another process. When the wait cannot tell (git was
    // reaped elsewhere, for instance because this program ignores SIGCHLD), the group is
    // ended anyway: processes git started may still be running in it.
    siginfo_t info {};
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0)
        return;
    terminated_ = true;
    ::kill(-pid_, SIGKILL);
    wake();
}

void GitProcess::wake()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
}

void GitProcess::checkExit()
{
    siginfo_t info {};
    const int result = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
    if (result == 0 && info.si_pid == 0)
        return;
    exited_ = true;
    if (result == 0 && !statusKnown_) {
        statusKnown_ = true;
        signalled_ = info.si_code != CLD_EXITED;
        exitValue_ = info.si_status;
        if (signalled_ && !terminated_.load()) {
            ProcessGroups::noteKilledElsewhere();
            // Git was killed from elsewhere: what it started (a hook, a filter, a helper) now works for nobody and may
            // hold git's output open, so the rest of its group ends at once and the answer follows git's end rather
            // than the exit drain. Git is not reaped yet, so its group id is still its own.
            ::kill(-pid_, SIGKILL);
        }
    }
    drainDeadline_ = Clock::now() + exitDrain_;
}

GitProcess::Readiness GitProcess::waitOnce(
    bool watchOutput, bool watchError, const Domain::CancellationToken& inputToken)
{
    if (input_ >= 0 && inputToken.isCancellationRequested()) {
        terminate();
        failInput(std::make_exception_ptr(Domain::OperationCanceledException()));
    }

    pollfd fds[5];
    nfds_t count = 0;
    int outputIndex = -1;
    int errorIndex = -1;
    int inputIndex = -1;
    int exitIndex = -1;
    if (watchOutput && output_ >= 0) {
        outputIndex = static_cast<int>(count);
        fds[count++] = { output_, POLLIN, 0 };
    }
    if (watchError && error_ >= 0) {
        errorIndex = static_cast<int>(count);
        fds[count++] = { error_, POLLIN, 0 };
    }
    if (input_ >= 0) {
        inputIndex = static_cast<int>(count);
        fds[count++] = { input_, POLLOUT, 0 };
    }
    if (!exited_ && pidfd_ >= 0) {
        exitIndex = static_cast<int>(count);
        fds[count++] = { pidfd_, POLLIN, 0 };
    }
    const int wakeIndex = static_cast<int>(count);
    fds[count++] = { wake_, POLLIN, 0 };

    int timeout = -1;
    if (drainDeadline_) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*drainDeadline_ - Clock::now()).count();
        timeout = static_cast<int>(std::max<decltype(left)>(0, std::min<decltype(left)>(left, 60'000)));
    } else if (pidfd_ < 0) {
        timeout = exitCheckMilliseconds;
    }

    const int ready = ::poll(fds, count, timeout);
    if (ready < 0 && errno != EINTR)
        throwSystem(QStringLiteral("Cannot wait for git"), errno);

    Readiness readiness;
    if (ready > 0) {
        if (fds[wakeIndex].revents != 0) {
            uint64_t value = 0;
            [[maybe_unused]] const ssize_t read = ::read(wake_, &value, sizeof value);
        }
        if (inputIndex >= 0 && fds[inputIndex].revents != 0)
            writeInput();
        readiness.output = outputIndex >= 0 && fds[outputIndex].revents != 0;
        readiness.error = errorIndex >= 0 && fds[errorIndex].revents != 0;
        if (exitIndex >= 0 && fds[exitIndex].revents != 0)
            checkExit();
    }
    if (!exited_ && pidfd_ < 0)
        checkExit();
    if (drainDeadline_ && Clock::now() >= *drainDeadline_) {
        drained_ = true;
        // Nobody reads standard input any more, or another process holds it: stop writing.
        closeDescriptor(input_);
    }
    return readiness;
}

void GitProcess::writeInput()
{
    while (input_ >= 0) {
        const qint64 left = pendingInput_.size() - inputWritten_;
        if (left <= 0) {
            closeDescriptor(input_);
            pendingInput_.clear();
            return;
        }
        const ssize_t written
            = writeWithoutSignal(input_, pendingInput_.constData() + inputWritten_, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            if (errno == EPIPE) {
                // Git closed its standard input: it ended, most often on an error of its own, which its
                // exit code and error output then tell. See refusedInput().
                inputRefused_ = true;
                closeDescriptor(input_);
                pendingInput_.clear();
                return;
            }
            const int error = errno;
            terminate();
            failInput(std::make_exception_ptr(Domain::IOException(
                QStringLiteral("Cannot write the standard input of git: %1.").arg(Domain::SystemErrors::text(error)))));
            return;
        }
        inputWritten_ += written;
    }
}

void GitProcess::failInput(std::exception_ptr failure)
{
    if (!inputFailure_)
        inputFailure_ = std::move(failure);
    closeDescriptor(input_);
    pendingInput_.clear();
}

void GitProcess::waitForExit(const Domain::CancellationToken& token)
{
    auto registration = token.onCancelled([this] { wake(); });
    while (!exited_) {
        token.throwIfCancellationRequested();
        waitOnce(false, false, token);
    }
}

GitProcess::Collected GitProcess::collect(const CollectOptions& options)
{
    Collected collected;
    std::exception_ptr outputFailure;
    std::exception_ptr errorFailure;
    auto registration = options.token.onCancelled([this] { wake(); });
    std::unique_ptr<char[]> buffer(new char[readChunkSize]);
    const qint64 outputMost = options.truncateAt ? std::min(*options.truncateAt, options.hardLimit) : options.hardLimit;

    // Reads one chunk; false when the stream has ended.
    const auto readChunk = [&](int fd, qint64& count) {
        const ssize_t n = ::read(fd, buffer.get(), static_cast<size_t>(readChunkSize));
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                count = 0;
                return true;
            }
            throwSystem(QStringLiteral("Cannot read the output of git"), errno);
        }
        count = n;
        return n > 0;
    };

    for (;;) {
        if (drained_) {
            closeDescriptor(output_);
            closeDescriptor(error_);
        }
        if (output_ < 0 && error_ < 0 && input_ < 0 && exited_)
            break;
        const Readiness readiness = waitOnce(true, true, options.token);

        if (readiness.output && output_ >= 0) {
            try {
                qint64 n = 0;
                if (!readChunk(output_, n)) {
                    closeDescriptor(output_);
                } else if (n > 0) {
                    if (options.onChunk)
                        options.onChunk();
                    const qint64 buffered = collected.standardOutput.size();
                    if (options.truncateAt && buffered + n > *options.truncateAt) {
                        const qint64 keep = *options.truncateAt - buffered;
                        if (keep > 0)
                            appendGrowing(collected.standardOutput, buffer.get(), keep, outputMost);
                        collected.outputTruncated = true;
                        terminate();
                        closeDescriptor(output_);
                    } else if (buffered + n > options.hardLimit) {
                        throw GitOutputLimitException();
                    } else {
                        appendGrowing(collected.standardOutput, buffer.get(), n, outputMost);
                    }
                }
            } catch (...) {
                outputFailure = std::current_exception();
                terminate();
                closeDescriptor(output_);
            }
        }

        if (readiness.error && error_ >= 0) {
            try {
                qint64 n = 0;
                if (!readChunk(error_, n)) {
                    closeDescriptor(error_);
                } else if (n > 0) {
                    if (options.onChunk)
                        options.onChunk();
                    if (options.progress)
                        options.progress->feed(QByteArrayView(buffer.get(), n));
                    if (collected.standardError.size() + n > options.hardLimit)
                        throw GitOutputLimitException();
                    appendGrowing(collected.standardError, buffer.get(), n, options.hardLimit);
                }
            } catch (...) {
                errorFailure = std::current_exception();
                terminate();
                closeDescriptor(error_);
            }
        }
    }

    if (outputFailure)
        std::rethrow_exception(outputFailure);
    if (errorFailure)
        std::rethrow_exception(errorFailure);
    if (inputFailure_)
        std::rethrow_exception(inputFailure_);
    throwIfInputRefused();
    return collected;
}

void GitProcess::throwIfInputRefused() const
{
    // A git that reports success although it did not take all of its input did not do what was asked.
    if (inputRefused_ && exitCode() == 0)
        throw Domain::IOException(
            QStringLiteral("Cannot write the standard input of git: %1.").arg(Domain::SystemErrors::text(EPIPE)));
}

std::unique_ptr<GitOutputStream> GitProcess::standardOutputUntilExit(
    qint64 errorLimit, const Domain::CancellationToken& token)
{
    errorLimit_ = errorLimit;
    streamToken_ = token;
    return std::make_unique<EndingStream>(*this);
}

void GitProcess::discardErrorOnce()
{
    char scratch[discardChunkSize];
    const ssize_t n = ::read(error_, scratch, sizeof scratch);
    if (n == 0) {
        closeDescriptor(error_);
        return;
    }
    if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return;
        const int error = errno;
        terminate();
        closeDescriptor(error_);
        if (!discardFailure_) {
            discardFailure_ = std::make_exception_ptr(Domain::IOException(
                QStringLiteral("Cannot read the output of git: %1.").arg(Domain::SystemErrors::text(error))));
        }
        return;
    }
    if (errorHead_.size() < errorHeadSize)
        errorHead_.append(scratch, std::min<qint64>(n, errorHeadSize - errorHead_.size()));
    errorDiscarded_ += n;
    if (errorDiscarded_ > errorLimit_) {
        terminate();
        closeDescriptor(error_);
        if (!discardFailure_)
            discardFailure_ = std::make_exception_ptr(GitOutputLimitException());
    }
}

qint64 GitProcess::readStreamChunk(char* buffer, qint64 size, const Domain::CancellationToken& token)
{
    if (size < 0 || (size > 0 && !buffer))
        throw Domain::ArgumentOutOfRangeException();
    token.throwIfCancellationRequested();
    if (size == 0)
        return 0;
    // git flushes its output often (once per commit for log), so most reads find data
    // waiting: read first and wait only when the pipe is empty. Every few reads the wait
    // runs anyway, so that standard error keeps draining and the exit is noticed.
    if (output_ >= 0 && !drained_ && ++readsWithoutWait_ < readsBetweenWaits) {
        const ssize_t n = ::read(output_, buffer, static_cast<size_t>(std::min<qint64>(size, SSIZE_MAX)));
        if (n > 0)
            return n;
    }
    readsWithoutWait_ = 0;
    auto registration = token.onCancelled([this] { wake(); });
    for (;;) {
        token.throwIfCancellationRequested();
        if (output_ < 0 || drained_)
            return 0;
        const Readiness readiness = waitOnce(true, true, streamToken_);
        if (readiness.error && error_ >= 0)
            discardErrorOnce();
        if (readiness.output && output_ >= 0) {
            const ssize_t n = ::read(output_, buffer, static_cast<size_t>(std::min<qint64>(size, SSIZE_MAX)));
            if (n > 0)
                return n;
            if (n == 0) {
                closeDescriptor(output_);
                return 0;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                const int error = errno;
                terminate();
                throwSystem(QStringLiteral("Cannot read the output of git"), error);
            }
        }
    }
}

void GitProcess::finishStream(const Domain::CancellationToken& token)
{
    // Nobody reads standard output any more; git must not wait on a full pipe.
    closeDescriptor(output_);
    bool cancelled = false;
    {
        auto registration = token.onCancelled([this] { wake(); });
        for (;;) {
            if (token.isCancellationRequested()) {
                cancelled = true;
                break;
            }
            if (drained_ || (exited_ && error_ < 0 && input_ < 0))
                break;
            const Readiness readiness = waitOnce(false, true, token);
            if (readiness.error && error_ >= 0)
                discardErrorOnce();
        }
    }
    if (cancelled)
        throw Domain::OperationCanceledException();
    if (discardFailure_)
        std::rethrow_exception(discardFailure_);
    if (inputFailure_)
        std::rethrow_exception(inputFailure_);
    throwIfInputRefused();
}

} // namespace Orvo::Infrastructure
