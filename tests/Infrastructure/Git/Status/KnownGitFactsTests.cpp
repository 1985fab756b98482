/*
 * Runs the same repository read as a chain of sessions that share only a facts file, and checks
 * which git commands a later session leaves out. Each read builds a fresh KnownGitFacts on that
 * file, while a logging git records the runs; the tests take those runs between sessions to see
 * which one asked what. The environment tests change one variable between two reads and expect
 * either no repeated questions or all of them again. The tests at the end leave git out and use
 * KnownGitFacts directly, for damaged files, file permissions and the number of entries kept.
 */
#include "Infrastructure/Git/Status/KnownGitFacts.h"

#include "Infrastructure/Git/State/IndexFingerprint.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Support/GitRunners.h"
#include "Support/LoggingGit.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Orvo::Infrastructure;
using Orvo::Domain::RepositorySnapshot;
using Orvo::Tests::LoggingGit;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

// Only the end of a run is compared, so whatever stands before the subcommand in the logged line
// does not matter. With no runs at all the answer is false.
bool anyRunEndsWith(const QStringList& runs, const QString& ending)
{
    return std::any_of(runs.begin(), runs.end(), [&](const QString& run) { return run.endsWith(ending); });
}

// A file's times count for its bytes only once a clock tick has passed since the last change.
void letTheIndexSettle()
{
    // 50 ms is well above the usual kernel tick of 1 to 10 ms, so the index written just before
    // counts as settled when the next session looks at it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// A test calls the reader once for each session it plays. The repository, the facts file and the
// log live as long as the test, so they are all that one session can pass on to the next.
class KnownGitFactsTest : public ::testing::Test {
protected:
    // A reader of a new session: facts taken from the file alone.
    RepositorySnapshot readInNewSession() const
    {
        // A new object for each call keeps facts from travelling in memory: what a later read
        // knows, it must have loaded from the file.
        auto facts = std::make_shared<KnownGitFacts>();
        facts->persistTo(file_);
        // The runner goes through the logging git, so each command of this read can be seen
        // afterwards with takeRuns.
        return RepositorySnapshotReader(processRunner(git_.executable()), facts).read(repository_.root(), {});
    }

    QTemporaryDir folder_;
    // Built from folder_, which must therefore be declared first. The "facts" subfolder is not
    // created here, so the store has to make it before its first write.
    QString file_ = folder_.filePath(QStringLiteral("facts/git-facts.json"));
    TestRepository repository_;
    LoggingGit git_;
};

// The second session asks git for nothing the first one learnt, and reads the same snapshot.
TEST_F(KnownGitFactsTest, ANewSessionSkipsTheRunsAnEarlierOneAnswered)
{
    repository_.commitFile(QStringLiteral("a.txt"), "1\n", QStringLiteral("first"));
    letTheIndexSettle();
    const RepositorySnapshot first = readInNewSession();
    const QStringList firstRuns = git_.takeRuns();
    // These two checks keep the later ones from passing for nothing: had the first session never
    // asked, the second one's silence would prove nothing.
    ASSERT_TRUE(anyRunEndsWith(firstRuns, QStringLiteral("--version")));
    ASSERT_TRUE(anyRunEndsWith(firstRuns, QStringLiteral("var GIT_ATTR_GLOBAL")));

    const RepositorySnapshot second = readInNewSession();
    const QStringList secondRuns = git_.takeRuns();
    // Skipping runs must not change the result, so the whole snapshot is compared and not just the
    // facts that were kept.
    EXPECT_EQ(second, first);
    for (const QString& skipped :
        { QStringLiteral("--version"), QStringLiteral("var GIT_ATTR_SYSTEM"), QStringLiteral("var GIT_ATTR_GLOBAL"),
            QStringLiteral(":(glob)**/.gitattributes"), QStringLiteral("var GIT_AUTHOR_IDENT") })
        EXPECT_FALSE(anyRunEndsWith(secondRuns, skipped)) << skipped.toStdString();
    // The list above covers named commands only; the shorter total also shows that they were not
    // replaced by as many others.
    EXPECT_LT(secondRuns.size(), firstRuns.size());
}

// An index changed between sessions is hashed and scanned again: the LFS files it gained are found.
TEST_F(KnownGitFactsTest, AnIndexChangedBetweenSessionsIsReadAgain)
{
    repository_.commitFile(QStringLiteral("a.txt"), "1\n", QStringLiteral("first"));
    letTheIndexSettle();
    const RepositorySnapshot before = readInNewSession();
    // The starting point has to be without LFS files, or finding them later could be an old answer
    // repeated.
    ASSERT_FALSE(before.hasLfsFiles);

    repository_.write(QStringLiteral(".gitattributes"), "*.bin filter=lfs\n");
    repository_.write(QStringLiteral("b.bin"), "b");
    // Staging is enough to rewrite the index; no commit is needed for the stored fingerprint to go
    // stale.
    repository_.git({ QStringLiteral("add"), QStringLiteral(".gitattributes"), QStringLiteral("b.bin") });
    const RepositorySnapshot after = readInNewSession();
    EXPECT_TRUE(after.hasLfsFiles);
    // The expected fingerprint is read straight from the git directory, without any stored facts,
    // so a remembered value cannot match by accident.
    EXPECT_EQ(after.indexFingerprint, IndexFingerprint::read(repository_.gitDir(), {}));
    EXPECT_NE(after.indexFingerprint, before.indexFingerprint);
}

// An author learnt for other identity settings is asked of git again.
TEST_F(KnownGitFactsTest, AnAuthorWhoseSettingsChangedIsAskedAgain)
{
    Orvo::Tests::ScopedEnvironment environment;
    // Git prefers these variables to user.name and user.email, so with them set the configured
    // identity would not show.
    environment.unset("GIT_AUTHOR_NAME");
    environment.unset("GIT_AUTHOR_EMAIL");
    repository_.git({ QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("First") });
    repository_.git({ QStringLiteral("config"), QStringLiteral("user.email"), QStringLiteral("first@example.com") });
    const Orvo::Domain::GitIdentity first { "First", "first@example.com" };
    EXPECT_EQ(readInNewSession().author, first);
    // Drops the first session's runs, which rightly include the question for the author, so the
    // next check sees the second session alone.
    git_.takeRuns();
    EXPECT_EQ(readInNewSession().author, first);
    EXPECT_FALSE(anyRunEndsWith(git_.takeRuns(), QStringLiteral("var GIT_AUTHOR_IDENT")));

    // Only the address changes and the name stays, so a store that watched the name alone would
    // wrongly give the old author here.
    repository_.git({ QStringLiteral("config"), QStringLiteral("user.email"), QStringLiteral("second@example.com") });
    EXPECT_EQ(readInNewSession().author, Orvo::Domain::GitIdentity({ "First", "second@example.com" }));
    EXPECT_TRUE(anyRunEndsWith(git_.takeRuns(), QStringLiteral("var GIT_AUTHOR_IDENT")));
}

// A variable whose change between two sessions keeps what the first learnt, or asks git again.
struct EnvironmentChange {
    const char* name;
    // Both values may hold the placeholder @GLOBAL@, which the test replaces with the path of a
    // configuration file it has written.
    QByteArray first;
    QByteArray second;
    // True when the second session must ask none of the learnt questions again, false when it must
    // ask all of those checked.
    bool kept;
};

// Found by GoogleTest through the argument's namespace; it makes a failing case readable, as in:
// SHLVL from "1" to "2" keeps the facts.
void PrintTo(const EnvironmentChange& change, std::ostream* out)
{
    *out << change.name << " from \"" << change.first.toStdString() << "\" to \"" << change.second.toStdString() << "\""
         << (change.kept ? " keeps the facts" : " asks again");
}

class KnownGitFactsEnvironmentTest : public KnownGitFactsTest,
                                     public ::testing::WithParamInterface<EnvironmentChange> { };

// The facts are kept under the variables git reads only: a shell's or a launcher's own variables
// change nothing, a variable that moves git's configuration, identity or language makes the next
// session ask again, and the answers are git's own in both.
TEST_P(KnownGitFactsEnvironmentTest, KeepsTheFactsOnlyWhileTheVariablesGitReadsStay)
{
    const EnvironmentChange& change = GetParam();
    QTemporaryDir home;
    // Lies outside the repository, so git reads it only when GIT_CONFIG_GLOBAL points there.
    const QString global = home.filePath(QStringLiteral("other.gitconfig"));
    QFile file(global);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[user]\n\tname = Other\n\temail = other@example.com\n");
    file.close();
    // The text is taken by value because replace changes it in place, and the parameter is const.
    // "@GLOBAL@" becomes the full path, while "/dev/null" has no placeholder and passes unchanged.
    const auto value = [&](QByteArray text) { return text.replace("@GLOBAL@", QFile::encodeName(global)); };

    Orvo::Tests::ScopedEnvironment environment;
    // The commit is made before the variable is set, so the variable can affect the reads only and
    // not the repository's content.
    repository_.commitFile(QStringLiteral("a.txt"), "1\n", QStringLiteral("first"));
    letTheIndexSettle();
    environment.set(change.name, value(change.first));
    const RepositorySnapshot first = readInNewSession();
    ASSERT_TRUE(anyRunEndsWith(git_.takeRuns(), QStringLiteral("var GIT_ATTR_GLOBAL")));

    environment.set(change.name, value(change.second));
    const RepositorySnapshot second = readInNewSession();
    const QStringList secondRuns = git_.takeRuns();
    // The comparison with !change.kept tests both directions at once: for SHLVL no run may appear,
    // for LANG each of the three must.
    for (const QString& learnt :
        { QStringLiteral("--version"), QStringLiteral("var GIT_ATTR_SYSTEM"), QStringLiteral("var GIT_ATTR_GLOBAL") })
        EXPECT_EQ(anyRunEndsWith(secondRuns, learnt), !change.kept) << learnt.toStdString();
    // When the facts are dropped the snapshots may differ for good reason, for example through
    // another configuration file, so they are compared only when kept.
    if (change.kept) {
        EXPECT_EQ(second, first);
    }

    // A third session in the second one's environment asks git for nothing learnt.
    const RepositorySnapshot third = readInNewSession();
    // Shows that the second session stored its answers under the new environment too; asking again
    // each time would pass the checks above but fail here.
    EXPECT_FALSE(anyRunEndsWith(git_.takeRuns(), QStringLiteral("var GIT_ATTR_GLOBAL")));
    EXPECT_EQ(third, second);
}

// GIT_TRACE2_EVENT is among the kept ones although its name starts with GIT_: it only directs
// trace output, so the prefix alone cannot decide. EMAIL and LANG are the opposite case, variables
// without the prefix that git does heed.
INSTANTIATE_TEST_SUITE_P(Variables, KnownGitFactsEnvironmentTest,
    ::testing::Values(EnvironmentChange { "SHLVL", "1", "2", true },
        EnvironmentChange { "DESKTOP_STARTUP_ID", "first", "second", true },
        EnvironmentChange { "GIT_TRACE2_EVENT", "/dev/null", "", true },
        EnvironmentChange { "GIT_CONFIG_GLOBAL", "/dev/null", "@GLOBAL@", false },
        EnvironmentChange { "XDG_CONFIG_HOME", "/nonexistent/one", "/nonexistent/two", false },
        EnvironmentChange { "EMAIL", "one@example.com", "two@example.com", false },
        EnvironmentChange { "LANG", "C", "C.UTF-8", false }));

// The author git gave under one GIT_CONFIG_GLOBAL is not taken for another file's.
TEST_F(KnownGitFactsTest, AnotherGlobalConfigurationFileAsksForTheAuthorAgain)
{
    QTemporaryDir home;
    Orvo::Tests::ScopedEnvironment environment;
    environment.unset("GIT_AUTHOR_NAME");
    environment.unset("GIT_AUTHOR_EMAIL");
    environment.unset("EMAIL");
    // Writes two configuration files, "one" and "two", each with a user of the same name, so the
    // author read tells which file git used.
    for (const char* who : { "one", "two" }) {
        QFile file(home.filePath(QLatin1String(who)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[user]\n\tname = ") + who + "\n\temail = " + who + "@example.com\n");
    }
    environment.set("GIT_CONFIG_GLOBAL", QFile::encodeName(home.filePath(QStringLiteral("one"))));
    EXPECT_EQ(readInNewSession().author, Orvo::Domain::GitIdentity({ "one", "one@example.com" }));
    // A shell's own variable changes in between, and the author of file "one" must still come
    // back.
    environment.set("SHLVL", "7");
    EXPECT_EQ(readInNewSession().author, Orvo::Domain::GitIdentity({ "one", "one@example.com" }));
    git_.takeRuns();

    environment.set("GIT_CONFIG_GLOBAL", QFile::encodeName(home.filePath(QStringLiteral("two"))));
    EXPECT_EQ(readInNewSession().author, Orvo::Domain::GitIdentity({ "two", "two@example.com" }));
    // Asking for the version shows that the whole set of answers belongs to the environment, not
    // just the author.
    EXPECT_TRUE(anyRunEndsWith(git_.takeRuns(), QStringLiteral("--version")));
}

// A file that cannot be taken as this format's starts empty, and the next fact learnt replaces it.
TEST(KnownGitFactsFileTest, UnreadableFilesStartEmptyAndAreReplaced)
{
    // The key is plain bytes to the store; the test needs it only to be the same when remembering
    // and when looking up.
    const QByteArray program = "program identity";
    // Six numbers, while the stamps built below take seven, so a repository entry carrying this
    // one must not be accepted.
    const QByteArray stamp = R"(["1","2","3","4","5","6"])";
    // The contents go from an empty file, through text that is not JSON and JSON of another shape,
    // to a document whose entries have wrong types or a short stamp.
    for (const QByteArray& content :
        { QByteArray(), QByteArray("not json"), QByteArray("[1,2]"), QByteArray(R"({"format":1,"programs":{}})"),
            QByteArray(
                R"({"format":2,"programs":[{"key":"x","version":7},3],"repositories":[{"gitDirectory":"/r/.git",)"
                R"("fingerprint":"F","stamp":)")
                + stamp + "}]}" }) {
        SCOPED_TRACE(content.toStdString());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("git-facts.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the buffered bytes; the store could otherwise load an empty file in
        // every case.
        file.close();

        KnownGitFacts facts;
        facts.persistTo(path);
        EXPECT_FALSE(facts.version(program));
        EXPECT_FALSE(facts.index(QStringLiteral("/r/.git")));
        // Nothing is flushed by hand and facts is still alive when the next store reads the file,
        // so remembering has to write at once and not on destruction.
        facts.rememberVersion(program, QStringLiteral("2.47.3"));
        facts.rememberIndex(
            QStringLiteral("/r/.git"), { QStringLiteral("F"), IndexFingerprint::Stamp { 1, 2, 3, 4, 5, 6, 7 } });

        const QFileDevice::Permissions others
            = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
        // Neither the group nor others may read or write the file, even though it already existed
        // with whatever permissions the plain QFile gave it.
        EXPECT_FALSE(QFile::permissions(path) & others);
        KnownGitFacts next;
        next.persistTo(path);
        EXPECT_EQ(next.version(program), QStringLiteral("2.47.3"));
        EXPECT_EQ(next.index(QStringLiteral("/r/.git")),
            IndexFingerprint::Taken({ QStringLiteral("F"), IndexFingerprint::Stamp { 1, 2, 3, 4, 5, 6, 7 } }));
        EXPECT_FALSE(next.version("another program"));
    }
}

// Only the most recently learnt git directories and programs are kept, and an unsettled fingerprint never is.
TEST(KnownGitFactsFileTest, KeepsTheNewestRepositoriesAndOnlySettledFingerprints)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("git-facts.json"));
    // A fingerprint together with a stamp is a settled one; the same pair with no stamp is used
    // further down as the unsettled one.
    const IndexFingerprint::Taken taken { QStringLiteral("F"), IndexFingerprint::Stamp { 1, 2, 3, 4, 5, 6, 7 } };
    const auto directory = [](int number) { return QStringLiteral("/r%1/.git").arg(number); };
    KnownGitFacts facts;
    facts.persistTo(path);
    // The loop runs up to and including the limit, so it learns one directory too many: 0 is
    // pushed out, while 1 and the last one stay.
    for (int number = 0; number <= KnownGitFacts::repositoryLimit; ++number)
        facts.rememberIndex(directory(number), taken);
    EXPECT_FALSE(facts.index(directory(0)));
    EXPECT_TRUE(facts.index(directory(1)));
    EXPECT_TRUE(facts.index(directory(KnownGitFacts::repositoryLimit)));

    // The next session still knows which came first.
    KnownGitFacts next;
    next.persistTo(path);
    // The loaded file holds directories 1 to repositoryLimit. One more pushes out 1 and leaves 2,
    // which works only if the file keeps the order of learning.
    next.rememberIndex(directory(KnownGitFacts::repositoryLimit + 1), taken);
    EXPECT_FALSE(next.index(directory(1)));
    EXPECT_TRUE(next.index(directory(2)));

    next.rememberIndex(QStringLiteral("/unsettled/.git"), { QStringLiteral("F"), std::nullopt });
    EXPECT_FALSE(next.index(QStringLiteral("/unsettled/.git")));

    // Each environment is a program of its own: only the newest are kept.
    for (int number = 0; number <= KnownGitFacts::programLimit; ++number)
        next.rememberVersion(QByteArray::number(number), QStringLiteral("2.47.3"));
    // The keys 0 to programLimit are again one more than fits, so the oldest, "0", is gone and "1"
    // is still there.
    EXPECT_FALSE(next.version("0"));
    EXPECT_TRUE(next.version("1"));
}

} // namespace
