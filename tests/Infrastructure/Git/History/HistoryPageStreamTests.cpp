// Pages read one after another from one kept git log, compared row by row with the page reader's single reads and
// with one raw git log of the same options; and the kept git ended, with its whole process group, however the
// pages end.
#include "Infrastructure/Git/History/CliHistoryReader.h"
#include "Infrastructure/Git/History/HistoryPageStream.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Support/CaseNames.h"
#include "Support/GeneratedHistory.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using Orvo::Tests::GeneratedHistory;
using Orvo::Tests::processRunner;
using Orvo::Tests::realGit;
using Orvo::Tests::TestRepository;

namespace PageStream {
namespace {

const GeneratedHistory& history()
{
    static const GeneratedHistory made(1500);
    return made;
}

// Every page of the stream until the last one.
QList<HistoryPage> pagesOf(HistoryPageStream& stream)
{
    QList<HistoryPage> pages;
    do
        pages.append(stream.next({}));
    while (pages.last().hasMore);
    return pages;
}

struct StreamCase {
    std::string name;
    HistoryQuery query;
    // Whether one raw git log of the query's revisions lists the same commits.
    bool comparesWithGitLog;
};

[[maybe_unused]] void PrintTo(const StreamCase& test, std::ostream* out)
{
    *out << test.name;
}

std::vector<StreamCase> streamCases()
{
    return {
        { "CurrentBranchWithUpstream",
            HistoryQuery { .text = {}, .pageIndex = 0, .allBranches = false, .upstream = history().side, .pages = 1 },
            true },
        { "AllBranches", HistoryQuery { .text = {}, .pageIndex = 0, .allBranches = true, .pages = 1 }, true },
        { "FromTheThirdPageTwoAtOnce", HistoryQuery { .text = {}, .pageIndex = 2, .allBranches = true, .pages = 2 },
            false },
        { "Search", HistoryQuery { .text = QStringLiteral("FIX"), .pageIndex = 0, .allBranches = true, .pages = 1 },
            false },
        { "SearchFromTheSecondPage",
            HistoryQuery { .text = QStringLiteral("step"), .pageIndex = 1, .allBranches = false, .pages = 1 }, false },
        { "FileHistoryAcrossARename",
            HistoryQuery {
                .text = {}, .pageIndex = 0, .allBranches = false, .path = QStringLiteral("moved.txt"), .pages = 1 },
            false },
    };
}

class HistoryPageStreamRowsTest : public testing::TestWithParam<StreamCase> { };

TEST_P(HistoryPageStreamRowsTest, EveryPageIsThePageReadersPage)
{
    const TestRepository& repository = history().repository;
    const CliHistoryReader reader(processRunner());
    const HistoryQuery& query = GetParam().query;
    const std::shared_ptr<HistoryPageStream> stream = reader.openPages(repository.root(), repository.head(), query);

    const QList<HistoryPage> pages = pagesOf(*stream);

    ASSERT_GE(pages.size(), 2);
    int index = query.pageIndex;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        HistoryQuery single = query;
        single.pageIndex = index;
        single.pages = i == 0 ? query.pages : 1;
        ASSERT_EQ(pages[i], reader.readPage(repository.root(), repository.head(), single, {})) << "page " << index;
        index += single.pages;
    }
    QList<HistoryCommit> streamed;
    for (const HistoryPage& page : pages)
        streamed.append(page.commits);
    HistoryQuery whole = query;
    whole.pages = 1000;
    EXPECT_EQ(streamed, reader.readPage(repository.root(), repository.head(), whole, {}).commits);
}

INSTANTIATE_TEST_SUITE_P(Queries, HistoryPageStreamRowsTest, testing::ValuesIn(streamCases()), Orvo::Tests::CaseName());

// The listings whose commits git itself chooses (a search is matched by the reader, a file's history paired with
// its file entries).
std::vector<StreamCase> gitCases()
{
    std::vector<StreamCase> cases;
    for (const StreamCase& c : streamCases())
        if (c.comparesWithGitLog)
            cases.push_back(c);
    return cases;
}

class HistoryPageStreamGitTest : public testing::TestWithParam<StreamCase> { };

// The rows against git's own listing of the same revisions: order, ids, parents, author, date and subject.
TEST_P(HistoryPageStreamGitTest, EveryRowIsGitLogsRow)
{
    const TestRepository& repository = history().repository;
    const HistoryQuery& query = GetParam().query;
    const std::shared_ptr<HistoryPageStream> stream
        = CliHistoryReader(processRunner()).openPages(repository.root(), repository.head(), query);
    QStringList arguments { "log", "--topo-order", "--format=%H%x00%P%x00%aN%x00%aE%x00%aI%x00%s%x00" };
    if (query.allBranches)
        arguments << "--branches"
                  << "--remotes"
                  << "--tags";
    else
        arguments << *query.upstream;
    arguments << repository.head() << "--";
    const QList<QByteArray> fields = repository.git(arguments).standardOutput.split('\0');

    QList<HistoryCommit> rows;
    for (const HistoryPage& page : pagesOf(*stream))
        rows.append(page.commits);

    ASSERT_EQ(rows.size() * 6, fields.size() - 1);
    int merges = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const HistoryCommit& row = rows[i];
        const qsizetype at = i * 6;
        // Each record after the first starts with the line feed git puts between records.
        const QString id = QString::fromUtf8(fields[at]).trimmed();
        ASSERT_EQ(row.id, id) << "row " << i;
        EXPECT_EQ(row.parents.join(u' '), QString::fromUtf8(fields[at + 1])) << "row " << i;
        EXPECT_EQ(row.author, QString::fromUtf8(fields[at + 2])) << "row " << i;
        EXPECT_EQ(row.email, QString::fromUtf8(fields[at + 3])) << "row " << i;
        EXPECT_EQ(row.date, QString::fromUtf8(fields[at + 4])) << "row " << i;
        EXPECT_EQ(row.subject, QString::fromUtf8(fields[at + 5])) << "row " << i;
        merges += row.parents.size() > 1 ? 1 : 0;
    }
    EXPECT_GT(merges, 50);
}

INSTANTIATE_TEST_SUITE_P(Queries, HistoryPageStreamGitTest, testing::ValuesIn(gitCases()), Orvo::Tests::CaseName());

// Whether the process runs: neither gone nor a zombie left to reap.
bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close >= 0 && text.size() > close + 2 && text[close + 2] != 'Z';
}

// Waits until the process no longer runs; false when it still runs after ten seconds.
bool ends(qint64 pid)
{
    for (int i = 0; i < 1000 && running(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !running(pid);
}

bool groupGone(qint64 group)
{
    return ::kill(static_cast<pid_t>(-group), 0) == -1 && errno == ESRCH;
}

HistoryQuery allBranches()
{
    return HistoryQuery { .text = {}, .pageIndex = 0, .allBranches = true, .pages = 1 };
}

} // namespace

// Between pages git waits on its full pipe; it holds no lock, so a commit goes through meanwhile, and the next page
// continues the listing of the head that was read, as the page reader lists it.
TEST(HistoryPageStreamTest, AKeptGitHoldsNoLockAndGoesOnWithTheHeadItWasGiven)
{
    const GeneratedHistory made(1500);
    const TestRepository& repository = made.repository;
    const CliHistoryReader reader(processRunner());
    HistoryQuery second = allBranches();
    second.pageIndex = 1;
    const HistoryPage expected = reader.readPage(repository.root(), repository.head(), second, {});
    const std::shared_ptr<HistoryPageStream> stream
        = reader.openPages(repository.root(), repository.head(), allBranches());
    ASSERT_TRUE(stream->next({}).hasMore);
    ASSERT_TRUE(running(stream->processId()));

    repository.commitFile("new.txt", "new\n", "Made while the history is listed");

    EXPECT_EQ(stream->next({}), expected);
    EXPECT_TRUE(stream->isRunning());
}

// A commit made between the start of git and the first page's head check fails that page, as a page read does.
TEST(HistoryPageStreamTest, AHeadMovedDuringTheFirstReadFailsIt)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "a\n", "First");
    const QTemporaryDir folder;
    const QString git = folder.filePath(QStringLiteral("git"));
    Orvo::Tests::makeExecutable(git,
        "#!/bin/sh\nreal='" + realGit().toUtf8()
            + "'\nfor a in \"$@\"; do [ \"$a\" = log ] && { \"$real\" \"$@\"; "
              "code=$?; \"$real\" -c user.name=A -c user.email=a@example.com commit -q --allow-empty -m moved; exit "
              "$code; }; done\nexec \"$real\" \"$@\"\n");
    const std::shared_ptr<HistoryPageStream> stream
        = CliHistoryReader(processRunner(git)).openPages(repository.root(), repository.head(), allBranches());

    EXPECT_THROW(stream->next({}), RepositoryException);
    EXPECT_FALSE(stream->isRunning());
}

struct EndingCase {
    std::string name;
    // Ends the stream after its first page (or drops it).
    std::function<void(std::shared_ptr<HistoryPageStream>&)> end;
};

[[maybe_unused]] void PrintTo(const EndingCase& test, std::ostream* out)
{
    *out << test.name;
}

class KeptGitEndingTest : public testing::TestWithParam<EndingCase> { };

TEST_P(KeptGitEndingTest, EndsGitAndItsGroup)
{
    const GeneratedHistory made(1500);
    const TestRepository& repository = made.repository;
    std::shared_ptr<HistoryPageStream> stream
        = CliHistoryReader(processRunner()).openPages(repository.root(), repository.head(), allBranches());
    ASSERT_TRUE(stream->next({}).hasMore);
    const qint64 pid = stream->processId();
    ASSERT_TRUE(running(pid));

    GetParam().end(stream);

    EXPECT_TRUE(ends(pid));
    if (stream) {
        EXPECT_THROW(stream->next({}), OperationCanceledException);
    }
    stream.reset();
    EXPECT_TRUE(groupGone(pid));
}

INSTANTIATE_TEST_SUITE_P(Endings, KeptGitEndingTest,
    testing::Values(EndingCase { "End", [](std::shared_ptr<HistoryPageStream>& stream) { stream->end(); } },
        EndingCase { "Destroyed", [](std::shared_ptr<HistoryPageStream>& stream) { stream.reset(); } },
        EndingCase { "CancelledRead",
            [](std::shared_ptr<HistoryPageStream>& stream) {
                const CancellationSource cancelled;
                cancelled.cancel();
                EXPECT_THROW(stream->next(cancelled.token()), OperationCanceledException);
            } }),
    Orvo::Tests::CaseName());

// A git that is slow to answer: ending the stream from another thread wakes the read that waits on it, and the
// whole group (the script and the sleep it started) ends.
TEST(HistoryPageStreamTest, EndingWhileAReadWaitsEndsTheWholeGroup)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "a\n", "First");
    const QTemporaryDir folder;
    const QString git = folder.filePath(QStringLiteral("git"));
    Orvo::Tests::makeExecutable(git,
        "#!/bin/sh\nfor a in \"$@\"; do [ \"$a\" = log ] && { echo $$ > '" + folder.filePath("pid").toUtf8()
            + "'; sleep 600; }; done\nexec '" + realGit().toUtf8() + "' \"$@\"\n");
    const std::shared_ptr<HistoryPageStream> stream
        = CliHistoryReader(processRunner(git)).openPages(repository.root(), repository.head(), allBranches());

    std::thread ender([&stream, &folder] {
        while (!QFile::exists(folder.filePath(QStringLiteral("pid"))))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stream->end();
    });
    EXPECT_THROW(stream->next({}), OperationCanceledException);
    ender.join();

    QFile pidFile(folder.filePath(QStringLiteral("pid")));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const qint64 pid = pidFile.readAll().trimmed().toLongLong();
    EXPECT_FALSE(stream->isRunning());
    EXPECT_TRUE(groupGone(pid));
}

// The whole history reached page by page ends with a page that says no more, and git is then gone.
TEST(HistoryPageStreamTest, TheLastPageLeavesNothingRunning)
{
    const TestRepository& repository = history().repository;
    const std::shared_ptr<HistoryPageStream> stream
        = CliHistoryReader(processRunner()).openPages(repository.root(), repository.head(), allBranches());

    const QList<HistoryPage> pages = pagesOf(*stream);

    EXPECT_FALSE(pages.last().hasMore);
    EXPECT_FALSE(stream->isRunning());
}

} // namespace PageStream
