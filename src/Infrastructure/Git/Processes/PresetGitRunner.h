#pragma once

#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"

#include <memory>

namespace Orvo::Infrastructure {

// The exit codes a preset run accepts besides 0.
enum class AllowedExit {
    zeroOnly,
    // "git diff --quiet" and similar answer "yes" with 1.
    zeroOrOne,
    // The caller looks at the exit code itself.
    any,
};

// How one preset run goes, a read's or a writer's; built with designated initialisers at the call.
struct PresetRunOptions {
    AllowedExit allowedExit = AllowedExit::zeroOnly;
    // Written to git's standard input, which is then closed; without it, closed at start.
    std::optional<QByteArray> standardInput {};
    // Standard output is cut at this size and git ended; not a failure.
    std::optional<qint64> truncateAt {};
    // Laid over the preset's environment.
    std::optional<GitEnvironment> extraEnvironment {};
    // GIT_INDEX_FILE: git works on this index file, whatever the extra environment says.
    std::optional<QString> indexFile {};
    // GIT_REFLOG_ACTION: starts the reflog subject of what git writes, whatever the extra environment says.
    std::optional<QString> reflogAction {};
    // Paths are literal ("--literal-pathspecs") unless this is set: for pathspecs that carry their own magic
    // (such as ":(glob)"), and for runs that must leave git's pathspec rules to the programs git starts.
    bool pathspecMagic = false;
};

// What repository work calls (reads directly, writers through WriteCommandRunner): a runner
// paired with one of the shared presets, so that every command gets the preset's leading
// arguments and no-network environment, and exit codes the caller did not allow become
// GitCommandException.
class PresetGitRunner {
public:
    // The options of a streamed run.
    struct StreamOptions {
        // Written to git's standard input, which is then closed; without it, closed at start.
        std::optional<QByteArray> standardInput = std::nullopt;
        // As in PresetRunOptions: set for pathspecs that carry their own magic (such as ":(literal,icase)").
        bool pathspecMagic = false;
        // Laid over the preset's environment.
        std::optional<GitEnvironment> extraEnvironment = std::nullopt;
    };

    PresetGitRunner(std::shared_ptr<const GitProcessRunner> runner, const LocalGitPreset& preset);

    // Exit code 0 is always accepted, and so is any exit code of a truncated run (the runner
    // ended git itself); other exit codes the options do not allow fail with GitCommandException.
    // The environment is the preset's, the extra entries laid over it, then the index file and
    // the reflog action.
    GitResult run(const QString& folder, const QStringList& arguments, const Domain::CancellationToken& token,
        const PresetRunOptions& options = {}) const;

    // A preset run started and not yet read (see GitProcessRunner::Started): independent runs are started
    // together and read one after another. finish() applies the options' exit codes as run() does.
    class Started {
    public:
        GitResult finish();

        // The started run read as stream() reads it: a non-zero exit code fails with GitCommandException after
        // the reader finished.
        template <typename T>
        T stream(const std::function<T(GitOutputStream&, const Domain::CancellationToken&)>& reader)
        {
            return run_.readStream<T>([&reader](GitOutputStream& output, const Domain::CancellationToken& token) {
                return std::pair<T, bool>(reader(output, token), true);
            });
        }

    private:
        friend class PresetGitRunner;
        Started(GitProcessRunner::Started run, AllowedExit allowedExit, QString subcommand);

        GitProcessRunner::Started run_;
        AllowedExit allowedExit_;
        QString subcommand_;
    };

    // Starts git with the options of run() and returns at once; nothing runs past the returned run's life.
    Started start(const QString& folder, const QStringList& arguments, const Domain::CancellationToken& token,
        const PresetRunOptions& options = {}) const;

    // The environment to pass to git: the preset's own, with the extra entries laid over a copy.
    GitEnvironment with(const std::optional<GitEnvironment>& extra) const;

    // Streamed run whose reader always counts as having read to the end: a non-zero exit code
    // fails with GitCommandException after the reader finished. Without input as an overload of its own rather
    // than a defaulted argument: g++ -O2 cannot follow an empty optional copied in from a default argument and
    // reports its bytes as maybe uninitialised.
    template <typename T>
    T stream(const QString& folder, const QStringList& arguments,
        const std::function<T(GitOutputStream&, const Domain::CancellationToken&)>& reader,
        const Domain::CancellationToken& token) const
    {
        return stream<T>(folder, arguments, reader, token, StreamOptions {});
    }

    template <typename T>
    T stream(const QString& folder, const QStringList& arguments,
        const std::function<T(GitOutputStream&, const Domain::CancellationToken&)>& reader,
        const Domain::CancellationToken& token, const std::optional<QByteArray>& input) const
    {
        return stream<T>(folder, arguments, reader, token, StreamOptions { .standardInput = input });
    }

    // The same streamed run with the options spelled out.
    template <typename T>
    T stream(const QString& folder, const QStringList& arguments,
        const std::function<T(GitOutputStream&, const Domain::CancellationToken&)>& reader,
        const Domain::CancellationToken& token, const StreamOptions& options) const
    {
        return runner_->readStream<T>(
            folder, preset_->arguments(arguments),
            [&reader](GitOutputStream& output, const Domain::CancellationToken& readerToken) {
                return std::pair<T, bool>(reader(output, readerToken), true);
            },
            token, with(options.extraEnvironment), options.standardInput, !options.pathspecMagic);
    }

    // Streamed run whose reader may stop early (flag false): git is then ended and its exit
    // code not looked at.
    template <typename T>
    T readStream(const QString& folder, const QStringList& arguments,
        const std::function<std::pair<T, bool>(GitOutputStream&, const Domain::CancellationToken&)>& reader,
        const Domain::CancellationToken& token, const std::optional<QByteArray>& input = {}) const
    {
        return runner_->readStream<T>(
            folder, preset_->arguments(arguments), reader, token, preset_->environment(), input);
    }

    const GitProcessRunner& runner() const { return *runner_; }
    const LocalGitPreset& preset() const { return *preset_; }

private:
    std::shared_ptr<const GitProcessRunner> runner_;
    const LocalGitPreset* preset_;
};

} // namespace Orvo::Infrastructure
