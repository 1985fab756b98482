// The former values of a remote-tracking ref, read from its reflog file, against what git itself lists for the same
// reflog ("log -g" to the limit, then "<ref>@{<count>}"), and the rewrite check that uses them.

#include "Infrastructure/Git/Sync/UpstreamHistory.h"

#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/LoggingGit.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Infrastructure::UpstreamHistory;

const QString tracking = u"refs/remotes/origin/main"_s;

QString reflogPath(const TestRepository& repository)
{
    return QDir(repository.gitDir()).filePath(u"logs/"_s + tracking);
}

QByteArray readReflog(const TestRepository& repository)
{
    QFile file(reflogPath(repository));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void writeReflog(const TestRepository& repository, const QByteArray& bytes)
{
    QFile file(reflogPath(repository));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// What git lists for the reflog: the new values to the limit, then the value before the oldest of them.
QStringList gitsFormerValues(const TestRepository& repository)
{
    QStringList former = repository
                             .git({ u"log"_s, u"-g"_s, u"--no-show-signature"_s, u"--format=%H"_s,
                                 u"--max-count="_s + QString::number(UpstreamHistory::reflogLimit), tracking, u"--"_s })
                             .text()
                             .split(u'\n', Qt::SkipEmptyParts);
    const GitOutput before = repository.tryGit(
        { u"rev-parse"_s, u"--verify"_s, u"--quiet"_s, tracking + u"@{"_s + QString::number(former.size()) + u'}' });
    if (before.exitCode == 0)
        former.append(before.text());
    return former;
}

// A repository whose remote-tracking ref was set three times, to three commits in turn.
struct Tracked {
    TestRepository repository;
    QStringList commits;

    Tracked()
    {
        for (const QString& name : { u"one"_s, u"two"_s, u"three"_s }) {
            commits.append(repository.commitFile(name + u".txt"_s, name.toUtf8() + '\n', name));
            repository.git({ u"update-ref"_s, u"-m"_s, u"fetch"_s, tracking, commits.last() });
        }
    }
};

struct ReflogCase {
    const char* name;
    // Reshapes the reflog git wrote.
    std::function<void(const Tracked&)> reshape;
    // The file is read at all.
    bool read;
};

void PrintTo(const ReflogCase& value, std::ostream* out)
{
    *out << value.name;
}

class UpstreamReflog : public testing::TestWithParam<ReflogCase> { };

TEST_P(UpstreamReflog, ListsTheFormerValuesAsGitDoes)
{
    const ReflogCase& given = GetParam();
    const Tracked tracked;
    given.reshape(tracked);

    const std::optional<QStringList> former
        = UpstreamHistory::formerFromFile(tracked.repository.gitDir(), tracking, {});

    ASSERT_EQ(former.has_value(), given.read);
    if (given.read) {
        EXPECT_EQ(*former, gitsFormerValues(tracked.repository));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, UpstreamReflog,
    testing::Values(ReflogCase { "FromItsStart", [](const Tracked&) {}, true },
        // The oldest entry expired: the reflog begins at a value it does not record the making of.
        ReflogCase { "CutAtItsStart",
            [](const Tracked& tracked) {
                const QByteArray bytes = readReflog(tracked.repository);
                writeReflog(tracked.repository, bytes.sliced(bytes.indexOf('\n') + 1));
            },
            true },
        // More entries than the limit: the value before the oldest one read is the next entry's new value.
        ReflogCase { "LongerThanTheLimit",
            [](const Tracked& tracked) {
                QByteArray bytes;
                const QByteArray tail = " Tester <tester@example.com> 1700000000 +0000\tfetch\n";
                for (int entry = 0; entry < UpstreamHistory::reflogLimit + 5; ++entry) {
                    const QByteArray from = tracked.commits[entry % 3].toLatin1();
                    const QByteArray to = tracked.commits[(entry + 1) % 3].toLatin1();
                    bytes += from + ' ' + to + tail;
                }
                writeReflog(tracked.repository, bytes);
            },
            true },
        ReflogCase { "AnEntryWithoutANewValue",
            [](const Tracked& tracked) {
                writeReflog(tracked.repository,
                    readReflog(tracked.repository) + tracked.commits.last().toLatin1() + ' ' + QByteArray(40, '0')
                        + " Tester <tester@example.com> 1700000000 +0000\tgone\n");
            },
            false },
        ReflogCase { "AnEntryCutShort",
            [](const Tracked& tracked) {
                writeReflog(tracked.repository,
                    readReflog(tracked.repository) + tracked.commits.last().toLatin1() + ' '
                        + tracked.commits.first().toLatin1() + " Tester <tester@exam");
            },
            false },
        ReflogCase { "ALineThatIsNoEntry",
            [](const Tracked& tracked) { writeReflog(tracked.repository, readReflog(tracked.repository) + "x\n"); },
            false },
        ReflogCase {
            "NoReflog", [](const Tracked& tracked) { QFile::remove(reflogPath(tracked.repository)); }, false }),
    CaseName());

TEST(UpstreamReflogTest, RefsKeptInAReftableAreLeftToGit)
{
    const TestRepository repository({ u"--ref-format=reftable"_s });
    const QString commit = repository.commitFile(u"a.txt"_s, "a\n", u"a"_s);
    repository.git({ u"update-ref"_s, u"-m"_s, u"fetch"_s, tracking, commit });

    EXPECT_EQ(UpstreamHistory::formerFromFile(repository.gitDir(), tracking, {}), std::nullopt);
}

// A branch ahead of its upstream by one commit, the upstream later rewritten by a force push or not: the check
// answers as git's own listing of the reflog would, and only the count is asked of git.
TEST(UpstreamReflogTest, TheRewriteCheckAsksGitOnlyForTheCount)
{
    for (const bool rewritten : { false, true }) {
        const Tracked tracked;
        const TestRepository& repository = tracked.repository;
        // The branch holds "three" (once the upstream's tip) and a commit of its own.
        const QString own = repository.commitFile(u"own.txt"_s, "own\n", u"own"_s);
        QString tip = tracked.commits[2];
        if (rewritten) {
            tip = repository
                      .git({ u"commit-tree"_s, tracked.commits[1] + u"^{tree}"_s, u"-p"_s, tracked.commits[1], u"-m"_s,
                          u"rewritten"_s })
                      .text();
            repository.git({ u"update-ref"_s, u"-m"_s, u"forced-update"_s, tracking, tip });
        }
        const int ahead = repository.git({ u"rev-list"_s, u"--count"_s, own, u"^"_s + tip }).text().toInt();
        const LoggingGit logging;
        const Infrastructure::PresetGitRunner runner(
            processRunner(logging.executable()), Infrastructure::LocalGitPreset::fsmonitorOff());

        EXPECT_EQ(
            UpstreamHistory::dropped(runner, repository.root(), repository.gitDir(), own, tracking, tip, ahead, {}),
            rewritten);
        EXPECT_EQ(UpstreamHistory::dropped(runner, repository.root(), std::nullopt, own, tracking, tip, ahead, {}),
            rewritten);
        const QStringList runs = logging.takeRuns();
        EXPECT_EQ(runs.filter(u" rev-list --count --stdin"_s).size(), 2) << runs.join(u'\n').toStdString();
        EXPECT_EQ(runs.filter(u" log -g "_s).size(), 1) << runs.join(u'\n').toStdString();
        EXPECT_EQ(runs.size(), 4) << runs.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace Orvo::Tests
