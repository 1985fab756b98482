/*
 * Runs git in throwaway repositories, under an environment fixed for the whole test program.
 * installTestEnvironment sets variables of this process that each git started later inherits, so
 * it has to run before the first repository is made. The repository methods that need git go
 * through git() or tryGit() to runGit, which blocks until git ends; git() turns a failure into an
 * exception, while tryGit() hands the exit code back.
 */
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <stdexcept>

#include <unistd.h>

namespace Orvo::Tests {

namespace {

// Names the program-wide home to the processes a test program starts. A death test's child that runs the program
// anew finds it there and shares its parent's home rather than making one it could never remove: it ends without
// running its exit handlers.
constexpr const char* homeVariable = "ORVO_TEST_HOME";

// The folder HOME points into for the whole program: made at the first use and removed when the program exits, by
// the process that made it only. A child forked for a death test that calls exit() runs the same exit handlers and
// must leave its parent's home alone.
class ProgramHome {
public:
    ProgramHome()
        : owner_(::getpid())
    {
        const QString inherited = qEnvironmentVariable(homeVariable);
        // A name whose folder is gone is not taken over; a new home is made instead.
        if (!inherited.isEmpty() && QFileInfo(inherited).isDir()) {
            path_ = inherited;
            // getpid() never gives 0, so the destructor leaves an inherited home to the process
            // that made it.
            owner_ = 0;
            return;
        }
        QTemporaryDir made(QDir::tempPath() + QStringLiteral("/orvo-test-home-XXXXXX"));
        if (!made.isValid())
            throw std::runtime_error("cannot make the test home: " + made.errorString().toStdString());
        // Without this the folder would vanish with `made` at the end of the constructor. Removing
        // it is the destructor's task from here on.
        made.setAutoRemove(false);
        path_ = made.path();
        qputenv(homeVariable, path_.toUtf8());
    }
    ~ProgramHome()
    {
        // A forked child holds a copy of owner_ with its parent's id. If process 100 made the
        // home, its child 101 compares 100 with 101 and removes nothing.
        if (owner_ == ::getpid())
            QDir(path_).removeRecursively();
    }
    // A copy would carry the same owner_ and remove the folder while the first object still names
    // it.
    ProgramHome(const ProgramHome&) = delete;
    ProgramHome& operator=(const ProgramHome&) = delete;

    const QString& path() const { return path_; }

private:
    pid_t owner_;
    QString path_;
};

const ProgramHome& programHome()
{
    // Built by the first call and destroyed by the exit handlers. If the constructor throws, the
    // next call tries again.
    static const ProgramHome home;
    return home;
}

} // namespace

void installTestEnvironment()
{
    const QString home = programHome().path();
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    // The application's settings folder (under the data folder) is the test program's own too.
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    // Keeps the machine's system-wide git configuration out, so that only the .gitconfig written
    // below counts.
    qputenv("GIT_CONFIG_NOSYSTEM", "1");
    qputenv("GIT_AUTHOR_NAME", "Test Author");
    qputenv("GIT_AUTHOR_EMAIL", "author@example.com");
    // With names and dates fixed, the same tree, message and parents give the same commit id in
    // each run. All commits share one time, so their dates tell nothing about their order.
    qputenv("GIT_AUTHOR_DATE", "2024-01-02T03:04:05+00:00");
    qputenv("GIT_COMMITTER_NAME", "Test Committer");
    qputenv("GIT_COMMITTER_EMAIL", "committer@example.com");
    qputenv("GIT_COMMITTER_DATE", "2024-01-02T03:04:05+00:00");
    // Keeps git's messages untranslated, for tests that compare them.
    qputenv("LC_ALL", "C");
    // Git sets such variables for its hooks. Inherited from there, they would point the tests' git
    // at another repository or index than the one in its working directory.
    qunsetenv("GIT_DIR");
    qunsetenv("GIT_WORK_TREE");
    qunsetenv("GIT_INDEX_FILE");
    // Written anew at each start, so a child that shares its parent's home puts the same content
    // there again. The "file" protocol is allowed because recent git refuses it by default when it
    // clones submodules.
    QFile config(home + QStringLiteral("/.gitconfig"));
    if (config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        config.write("[init]\n\tdefaultBranch = main\n[advice]\n\tdetachedHead = false\n[protocol \"file\"]\n\tallow = "
                     "always\n");
}

TestRepository::TestRepository(const QStringList& initArguments)
    : dir_(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/orvo-repo-XXXXXX")))
{
    // Git reports paths with links resolved. If the temporary folder were reached through a link,
    // a root kept as given would not compare equal to them. It has to be set before the git call,
    // which runs in it.
    root_ = QFileInfo(dir_->path()).canonicalFilePath();
    // If init fails, git() throws; dir_ is already built by then, so its folder is still cleaned
    // up.
    git(QStringList { QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main") }
        + initArguments);
}

TestRepository::TestRepository(BareTag)
    : dir_(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/orvo-bare-XXXXXX")))
{
    // Here the root is itself the git directory, with no working tree around it.
    root_ = QFileInfo(dir_->path()).canonicalFilePath();
    git({ QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("--bare"), QStringLiteral("-b"),
        QStringLiteral("main") });
}

TestRepository::TestRepository(NamedTag, const QString& name)
    : dir_(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/orvo-repo-XXXXXX")))
{
    // The repository lies one level below the temporary folder, so its last path component is
    // exactly `name` while the random part above keeps two of the same name apart.
    root_ = QFileInfo(dir_->path()).canonicalFilePath() + QLatin1Char('/') + name;
    // The folder must exist before git starts, as it is the process's working directory.
    QDir().mkpath(root_);
    git({ QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main") });
}

TestRepository TestRepository::inFolderNamed(const QString& name)
{
    return TestRepository(NamedTag {}, name);
}

TestRepository TestRepository::bare()
{
    return TestRepository(BareTag {});
}

QString TestRepository::path(const QString& relative) const
{
    return root_ + QLatin1Char('/') + relative;
}

QString TestRepository::gitDir() const
{
    return path(QStringLiteral(".git"));
}

void TestRepository::write(const QString& relative, const QByteArray& content) const
{
    const QString full = path(relative);
    // For "a/b.txt" this makes "a" first; a folder that is already there is no error.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + full.toStdString());
}

QByteArray TestRepository::read(const QString& relative) const
{
    std::optional<QByteArray> content = readIfThere(relative);
    if (!content)
        throw std::runtime_error("cannot read " + relative.toStdString());
    return *std::move(content);
}

// An empty file gives an empty array, not nullopt, so callers can tell it from a file that cannot
// be opened.
std::optional<QByteArray> TestRepository::readIfThere(const QString& relative) const
{
    QFile file(path(relative));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The outcome of the removal is not looked at, so a path that does not exist passes silently.
void TestRepository::remove(const QString& relative) const
{
    const QString full = path(relative);
    if (QFileInfo(full).isDir())
        QDir(full).removeRecursively();
    else
        QFile::remove(full);
}

QString TestRepository::commitAll(const QString& message) const
{
    // -A stages removals as well as new and changed files; --allow-empty below then makes a commit
    // even when nothing changed.
    git({ QStringLiteral("add"), QStringLiteral("-A") });
    git({ QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("--allow-empty"), QStringLiteral("-m"),
        message });
    return head();
}

QString TestRepository::commitFile(const QString& relative, const QByteArray& content, const QString& message) const
{
    write(relative, content);
    // Only this path is staged here, but the commit takes the whole index, so anything staged
    // earlier goes in with it. "--" keeps a name that starts with a dash from being read as an
    // option. Content equal to HEAD's, with nothing else staged, makes git commit fail and git()
    // throw.
    git({ QStringLiteral("add"), QStringLiteral("--"), relative });
    git({ QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), message });
    return head();
}

// Throws before the first commit, when HEAD names no commit yet.
QString TestRepository::head() const
{
    return git({ QStringLiteral("rev-parse"), QStringLiteral("HEAD") }).text();
}

GitOutput TestRepository::git(const QStringList& arguments, const QByteArray& input) const
{
    GitOutput output = tryGit(arguments, input);
    // This covers the -1 that runGit gives for a git ended by a signal.
    if (output.exitCode != 0)
        throw std::runtime_error(
            "git " + arguments.join(QLatin1Char(' ')).toStdString() + " failed: " + output.standardError.toStdString());
    return output;
}

GitOutput TestRepository::tryGit(const QStringList& arguments, const QByteArray& input) const
{
    return runGit(root_, arguments, input);
}

GitOutput TestRepository::runGit(const QString& folder, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // In a session of its own, as Orvo starts git: the benchmarks time these runs as the raw side.
    process.setChildProcessModifier([] { ::setsid(); });
    process.setProgram(QStringLiteral("git"));
    process.setArguments(arguments);
    process.start();
    if (!process.waitForStarted())
        throw std::runtime_error("cannot start git");
    if (!input.isEmpty())
        process.write(input);
    // Closing comes after the input is queued and tells git that no more follows. A command that
    // reads its standard input, such as patch-id, would otherwise wait forever.
    process.closeWriteChannel();
    // No time limit. While it waits, QProcess sends the queued input and collects both outputs, so
    // a large output does not block git on a full pipe.
    process.waitForFinished(-1);
    GitOutput output;
    // exitCode() means nothing after a crash; -1 cannot be mistaken for a code git returned, as
    // those run from 0 to 255.
    output.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    output.standardOutput = process.readAllStandardOutput();
    output.standardError = process.readAllStandardError();
    return output;
}

QString makeExecutable(const QString& path, const QByteArray& script)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(script);
    // Closed before anyone runs it: Linux refuses to execute a file that is still open for
    // writing, and the close also flushes the buffered script.
    file.close();
    // The flags add up to mode 755.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    return path;
}

} // namespace Orvo::Tests
