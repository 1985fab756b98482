/*
 * Checks CliHistoryReader against real git repositories: which commits a page holds, in what
 * order, whether more follow, and which requests or changes make a read fail. Small histories are
 * made with ordinary commits, while long or merge-heavy ones are collected as a fast-import stream
 * and loaded in one git run. Most tests build a query with plain(), change one field and compare
 * the subjects of the page that comes back. Where a test must know whether git ran, or must change
 * the repository in the middle of a read, a shell script stands in front of the real git. The last
 * test also feeds successive pages to CommitGraphLayout and checks the finished graph against a
 * separate model of its lanes.
 */
#include "Infrastructure/Git/History/CliHistoryReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/History/CommitGraphLayout.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using Orvo::Tests::processRunner;
using Orvo::Tests::realGit;
using Orvo::Tests::TestRepository;

namespace {

// Builds a history for git fast-import: far quicker than one git run per commit.
class ImportedHistory {
public:
    // A commit on main with the given parents (first parent first; none for a root) that sets the file
    // to the content when one is given. Returns its mark.
    int commit(const QByteArray& message, const QList<int>& parents = {}, const QByteArray& file = {},
        const QByteArray& content = {})
    {
        // Marks start at 1, which leaves 0 free for callers to mean "no commit yet".
        const int mark = ++marks_;
        // Each commit is dated one second after the one made before it (mark 1 gets 1700000001),
        // so dates follow creation order and do not depend on the clock.
        const QByteArray time = QByteArray::number(1700000000 + mark) + " +0000\n";
        // The data length counts the line feed added after the message: "commit 1" has 8 bytes and
        // is announced as 9. A wrong count would make fast-import read the following commands as
        // message text, or the reverse.
        stream_ += "commit refs/heads/main\nmark :" + QByteArray::number(mark) + "\nauthor Ann <ann@example.com> "
            + time + "committer Ann <ann@example.com> " + time + "data " + QByteArray::number(message.size() + 1) + '\n'
            + message + '\n';
        // fast-import takes the first parent from "from" and each further one from "merge", so the
        // order of the list becomes the parent order of the commit.
        for (qsizetype i = 0; i < parents.size(); ++i)
            stream_ += (i == 0 ? "from :" : "merge :") + QByteArray::number(parents[i]) + '\n';
        // Without a "from" line, fast-import makes the branch's current tip the parent. The
        // all-zero ID asks for no parent instead, which a root made after other commits needs; the
        // very first commit has no tip to inherit.
        if (parents.isEmpty() && marks_ > 1)
            stream_ += "from 0000000000000000000000000000000000000000\n";
        // The length covers the content alone; the line feed after it is the optional one
        // fast-import accepts after a data block. With no file given, the commit keeps the tree of
        // its first parent.
        if (!file.isEmpty())
            stream_ += "M 644 inline " + file + "\ndata " + QByteArray::number(content.size()) + '\n' + content + '\n';
        stream_ += '\n';
        return mark;
    }

    // Ends main at the given commit.
    void into(const TestRepository& repository, int tip)
    {
        // Each commit moved main as it was imported, so main stands at the last one made. The
        // reset puts it on the requested tip, and the mark resolves because it belongs to the same
        // stream.
        stream_ += "reset refs/heads/main\nfrom :" + QByteArray::number(tip) + "\n\n";
        repository.git({ QStringLiteral("fast-import"), QStringLiteral("--quiet") }, stream_);
    }

private:
    QByteArray stream_;
    int marks_ = 0;
};

// `count` commits on main, "commit 1" to "commit <count>"; made once per count.
const TestRepository& linearHistory(int count)
{
    // The repositories live until the process ends and are shared between tests, so a test must
    // only read them. One that commits or adds refs has to make its own repository.
    static QHash<int, std::shared_ptr<TestRepository>> made;
    std::shared_ptr<TestRepository>& repository = made[count];
    if (!repository) {
        repository = std::make_shared<TestRepository>();
        ImportedHistory history;
        int tip = 0;
        // The first commit sees tip 0 and becomes the root; each later one has its predecessor as
        // only parent.
        for (int i = 1; i <= count; ++i)
            tip = history.commit("commit " + QByteArray::number(i), tip ? QList<int> { tip } : QList<int> {});
        history.into(*repository, tip);
    }
    return *repository;
}

// Page indexes count from 0. A `pages` above 1 asks for that many consecutive pages joined into
// one result.
HistoryQuery plain(int pageIndex, int pages = 1)
{
    return HistoryQuery { .text = {}, .pageIndex = pageIndex, .allBranches = false, .path = {}, .pages = pages };
}

// Makes a new reader for each call, so a later page has to be found from the query and the head
// alone, with nothing kept from an earlier read. The head is looked up at the time of the call.
HistoryPage readPage(const TestRepository& repository, const HistoryQuery& query)
{
    const CliHistoryReader reader(processRunner());
    return reader.readPage(repository.root(), repository.head(), query, {});
}

QStringList subjects(const HistoryPage& page)
{
    QStringList result;
    for (const HistoryCommit& commit : page.commits)
        result.append(commit.subject);
    return result;
}

// A git that runs the real one and records each run in a file next to it; `after` runs once the
// real git has finished a log.
class RecordingGit {
public:
    // `afterLog` is pasted into the script between saving git's exit code and leaving with it, so
    // it must be empty or end with a semicolon. It can use "$real" to run git without being
    // recorded, and its own exit code does not reach the reader.
    explicit RecordingGit(const QByteArray& afterLog = {})
        : executable_(std::make_shared<GitExecutable>(folder_.filePath(QStringLiteral("git"))))
    {
        // Only a run with an argument that is exactly "log" takes the branch with `afterLog`;
        // other commands replace the script with the real git through exec. The run is noted
        // before either happens, so a git that fails is recorded too.
        Orvo::Tests::makeExecutable(executable_->path(),
            "#!/bin/sh\nreal='" + realGit().toUtf8() + "'\necho run >> '" + folder_.filePath("runs").toUtf8()
                + "'\nfor a in \"$@\"; do [ \"$a\" = log ] && { \"$real\" \"$@\"; code=$?; " + afterLog
                + " exit $code; }; done\nexec \"$real\" \"$@\"\n");
    }

    const std::shared_ptr<GitExecutable>& executable() const { return executable_; }
    // The file appears with the first run, and each object has its own folder, so an earlier
    // object's runs are not seen here.
    bool ran() const { return QFileInfo::exists(folder_.filePath(QStringLiteral("runs"))); }

private:
    // Must stay declared before executable_, whose initializer already asks this folder for a
    // path. The folder and the script in it are deleted with the object.
    QTemporaryDir folder_;
    std::shared_ptr<GitExecutable> executable_;
};

// One listing request and what it should give. `first` and `last` are subjects in listing order,
// newest first, so `first` carries the higher commit number.
struct PagingCase {
    std::string name;
    int commits;
    int pageIndex;
    int pages;
    int count;
    bool more;
    QString first;
    QString last;
};

// GoogleTest finds this through the namespace of PagingCase and prints the case name when a test
// fails, instead of the raw bytes of the struct.
[[maybe_unused]] void PrintTo(const PagingCase& test, std::ostream* out)
{
    *out << test.name;
}

class HistoryPagingTest : public testing::TestWithParam<PagingCase> { };

TEST_P(HistoryPagingTest, PlainListingIsPagedByHundreds)
{
    const PagingCase& c = GetParam();
    const HistoryPage page = readPage(linearHistory(c.commits), plain(c.pageIndex, c.pages));

    EXPECT_EQ(page.commits.size(), c.count);
    EXPECT_EQ(page.hasMore, c.more);
    // A joined read reports the number of its last page: index 1 with 2 pages gives 2.
    EXPECT_EQ(page.number, c.pageIndex + c.pages - 1);
    EXPECT_EQ(page.commits.first().subject, c.first);
    EXPECT_EQ(page.commits.last().subject, c.last);
}

// Page index 2 of 250 commits skips 200 and leaves "commit 50" to "commit 1". The 100 and 101
// cases sit on both sides of the page limit: a page that is exactly full must not announce more,
// and a single extra commit must.
INSTANTIATE_TEST_SUITE_P(Pages, HistoryPagingTest,
    testing::Values(PagingCase { "FirstOf250", 250, 0, 1, 100, true, "commit 250", "commit 151" },
        PagingCase { "ThirdOf250", 250, 2, 1, 50, false, "commit 50", "commit 1" },
        PagingCase { "TwoPagesAtOnce", 250, 1, 2, 150, false, "commit 150", "commit 1" },
        PagingCase { "FirstOf101", 101, 0, 1, 100, true, "commit 101", "commit 2" },
        PagingCase { "SecondOf101", 101, 1, 1, 1, false, "commit 1", "commit 1" },
        PagingCase { "AllOf100", 100, 0, 1, 100, false, "commit 100", "commit 1" }),
    Orvo::Tests::CaseName());

} // namespace

TEST(HistoryPageReaderTest, SearchIgnoresCaseAndSkipsTheMatchesOfEarlierPages)
{
    // "commit 1", "commit 10" to "commit 19" and "commit 100" to "commit 199": 111 matches.
    const TestRepository& repository = linearHistory(250);
    HistoryQuery query = plain(0);
    query.text = QStringLiteral("COMMIT 1");

    const HistoryPage first = readPage(repository, query);
    // The second page must skip 100 matches, not 100 commits. Skipping the commits 250 to 151
    // instead would leave 62 matches, starting at "commit 150", rather than the 11 expected.
    query.pageIndex = 1;
    const HistoryPage second = readPage(repository, query);

    EXPECT_EQ(first.commits.size(), 100);
    EXPECT_TRUE(first.hasMore);
    EXPECT_EQ(first.commits.first().subject, "commit 199");
    EXPECT_EQ(subjects(second),
        QStringList({ "commit 19", "commit 18", "commit 17", "commit 16", "commit 15", "commit 14", "commit 13",
            "commit 12", "commit 11", "commit 10", "commit 1" }));
    EXPECT_FALSE(second.hasMore);
}

TEST(HistoryPageReaderTest, SearchFindsLowerCaseText)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "Add the parser");
    repository.commitFile("a.txt", "2\n", "fix the parser");
    HistoryQuery query = plain(0);
    query.text = QStringLiteral("FIX");

    EXPECT_EQ(subjects(readPage(repository, query)), QStringList({ "fix the parser" }));
}

TEST(HistoryPageReaderTest, InvalidRequestsAreRefusedBeforeGitRuns)
{
    const TestRepository repository;
    const QString head = repository.commitFile("a.txt", "1\n", "first");
    // Each entry spoils one thing in an otherwise valid request, so the sentence it expects can be
    // traced to that one fault. Names such as HEAD or origin/main are refused because head and
    // upstream have to be object IDs.
    const struct {
        const char* name;
        std::optional<QString> head;
        std::function<void(HistoryQuery&)> change;
        QString sentence;
    } cases[] = {
        { "long text", head, [](HistoryQuery& q) { q.text = QString(1025, QLatin1Char('a')); },
            "Invalid history query." },
        { "text with NUL", head, [](HistoryQuery& q) { q.text = QStringLiteral("a") + QChar(u'\0'); },
            "Invalid history query." },
        { "negative page", head, [](HistoryQuery& q) { q.pageIndex = -1; }, "Invalid history query." },
        { "no pages", head, [](HistoryQuery& q) { q.pages = 0; }, "Invalid history query." },
        { "beyond the last page", head, [](HistoryQuery& q) { q.pageIndex = 21474836; }, "Invalid history query." },
        { "bad head", QStringLiteral("HEAD"), [](HistoryQuery&) {}, "Invalid object ID." },
        { "bad upstream", head, [](HistoryQuery& q) { q.upstream = QStringLiteral("origin/main"); },
            "Invalid object ID." },
    };
    for (const auto& c : cases) {
        // A new recorder for each case keeps the check for runs independent of the cases before
        // it.
        const RecordingGit git;
        const CliHistoryReader reader(processRunner(git.executable()));
        HistoryQuery query = plain(0);
        c.change(query);
        QString failure;
        // A request that is wrongly accepted leaves `failure` empty and fails the comparison
        // below; an exception of another type escapes and fails the test.
        try {
            reader.readPage(repository.root(), c.head, query, {});
        } catch (const ArgumentException& error) {
            failure = error.message();
        } catch (const FormatException& error) {
            failure = error.message();
        }
        EXPECT_EQ(failure, c.sentence) << c.name;
        EXPECT_FALSE(git.ran()) << c.name;
    }
}

// With 100 commits to a page, page 21474835 ends at commit 2147483600, which still fits a signed
// 32-bit integer (at most 2147483647); the page after it would end at 2147483700. A page far past
// the end of the history is an empty page, not an error.
TEST(HistoryPageReaderTest, LastPossiblePageIsRead)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");

    const HistoryPage page = readPage(repository, plain(21474835));

    EXPECT_TRUE(page.commits.isEmpty());
    EXPECT_EQ(page.number, 21474835);
}

// Starting at 0, 21474836 pages end with index 21474835, the highest one accepted. The number
// reported is that of the last page asked for, although the 101 commits fill just two.
TEST(HistoryPageReaderTest, EveryPageAtOnceReadsTheWholeHistory)
{
    const HistoryPage page = readPage(linearHistory(101), plain(0, 21474836));

    EXPECT_EQ(page.commits.size(), 101);
    EXPECT_FALSE(page.hasMore);
    EXPECT_EQ(page.number, 21474835);
}

TEST(HistoryPageReaderTest, FileHistoryFollowsTheFileAcrossAMove)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "one\ntwo\nthree\nfour\n", "create a");
    repository.commitFile("other.txt", "x\n", "unrelated");
    repository.commitFile("a.txt", "one\ntwo\nthree\nfour\nfive\n", "change a");
    // The move is committed without a change to the content, so git can pair the two names as a
    // rename. The edits before and after it are separate commits.
    repository.git({ QStringLiteral("mv"), QStringLiteral("a.txt"), QStringLiteral("b.txt") });
    repository.commitAll(QStringLiteral("move a to b"));
    repository.commitFile("b.txt", "one\ntwo\nthree\nfour\nfive\nsix\n", "change b");
    HistoryQuery query = plain(0);
    query.path = QStringLiteral("b.txt");

    const HistoryPage page = readPage(repository, query);

    const auto a = GitPath(QByteArray("a.txt"));
    const auto b = GitPath(QByteArray("b.txt"));
    // An assertion that stops the test, because the checks below index into the four commits.
    ASSERT_EQ(subjects(page), QStringList({ "change b", "move a to b", "change a", "create a" }));
    // Each commit carries the name the file had in it, so the path turns from b.txt to a.txt below
    // the move. The old name is given at the move itself, and not for a plain change such as
    // "change b".
    EXPECT_EQ(page.commits[0].path, b);
    EXPECT_EQ(page.commits[0].originalPath, std::nullopt);
    EXPECT_EQ(page.commits[1].path, b);
    EXPECT_EQ(page.commits[1].originalPath, a);
    EXPECT_EQ(page.commits[2].path, a);
    EXPECT_EQ(page.commits[3].path, a);
    EXPECT_FALSE(page.hasMore);
}

// The 105 changes to a.txt alternate with 105 to b.txt. The second page has to skip the 100 newest
// changes of a.txt and leave 5; skipping 100 commits of the whole history would pass just 50 of
// them and start at "change 55".
TEST(HistoryPageReaderTest, FileHistoryPagesSkipEarlierCommitsOfTheFile)
{
    const TestRepository repository;
    ImportedHistory history;
    int tip = 0;
    for (int i = 1; i <= 105; ++i) {
        tip = history.commit("change " + QByteArray::number(i), tip ? QList<int> { tip } : QList<int> {}, "a.txt",
            QByteArray::number(i) + '\n');
        tip = history.commit("other " + QByteArray::number(i), { tip }, "b.txt", QByteArray::number(i) + '\n');
    }
    history.into(repository, tip);
    HistoryQuery query = plain(1);
    query.path = QStringLiteral("a.txt");

    EXPECT_EQ(subjects(readPage(repository, query)),
        QStringList({ "change 5", "change 4", "change 3", "change 2", "change 1" }));
}

TEST(HistoryPageReaderTest, RefsOfEachCommitAreRead)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    // The tag and the topic branch stay on the first commit while main moves on with the second,
    // so each commit ends up with refs of its own.
    repository.git({ QStringLiteral("tag"), QStringLiteral("v1") });
    repository.git({ QStringLiteral("branch"), QStringLiteral("topic") });
    repository.commitFile("a.txt", "2\n", "second");

    const HistoryPage page = readPage(repository, plain(0));

    EXPECT_EQ(page.commits[0].refs, QList<CommitRef>({ { "main", CommitRefKind::CurrentBranch } }));
    EXPECT_EQ(
        page.commits[1].refs, QList<CommitRef>({ { "topic", CommitRefKind::Branch }, { "v1", CommitRefKind::Tag } }));
}

TEST(HistoryPageReaderTest, UpstreamCommitsAreListedWithTheCurrentBranch)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    repository.git({ QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("up") });
    const QString upstream = repository.commitFile("a.txt", "2\n", "upstream only");
    // Back on main, the head is "first" and does not reach the commit on the other branch. That
    // commit can be listed only because its ID is passed as the upstream.
    repository.git({ QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main") });
    HistoryQuery query = plain(0);
    query.upstream = upstream;

    EXPECT_EQ(subjects(readPage(repository, query)), QStringList({ "upstream only", "first" }));
}

TEST(HistoryPageReaderTest, AllBranchesOfARepositoryWithoutCommitsIsEmpty)
{
    const TestRepository repository;
    const CliHistoryReader reader(processRunner());
    HistoryQuery query = plain(0);
    query.allBranches = true;

    // Without a commit there is no head to pass, hence nullopt; the reader must answer with an
    // empty page instead of failing.
    const HistoryPage page = reader.readPage(repository.root(), std::nullopt, query, {});

    EXPECT_TRUE(page.commits.isEmpty());
    EXPECT_FALSE(page.hasMore);
}

TEST(HistoryPageReaderTest, UnknownHeadIsAGitFailure)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    const CliHistoryReader reader(processRunner());

    // Forty digits have the form of an object ID, so this passes the format check that refuses
    // "HEAD", and the failure comes from git, which has no such object.
    EXPECT_THROW(reader.readPage(repository.root(), QString(40, QLatin1Char('1')), plain(0), {}), GitCommandException);
}

TEST(HistoryPageReaderTest, CommitMadeDuringTheReadFailsThePage)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    // The extra commit moves main after the log has finished but before the script exits, so the
    // reader gets a complete log for a head that is no longer current. Its output is discarded
    // because it would otherwise mix with the log the reader parses.
    const RecordingGit git("\"$real\" commit -q --allow-empty -m moved >/dev/null 2>&1;");
    const CliHistoryReader reader(processRunner(git.executable()));

    try {
        reader.readPage(repository.root(), repository.head(), plain(0), {});
        FAIL() << "the page was read";
    } catch (const RepositoryException& error) {
        EXPECT_EQ(error.kind(), RepositoryError::ChangedDuringRead);
    }
}

TEST(HistoryPageReaderTest, ShallowCloneEndsAtItsBoundaryCommit)
{
    const TestRepository source;
    source.commitFile("a.txt", "1\n", "first");
    source.commitFile("a.txt", "2\n", "second");
    source.commitFile("a.txt", "3\n", "third");
    QTemporaryDir folder;
    const QString clone = folder.filePath(QStringLiteral("clone"));
    ASSERT_EQ(TestRepository::runGit(folder.path(),
                  { QStringLiteral("clone"), QStringLiteral("-q"), QStringLiteral("--depth"), QStringLiteral("1"),
                      QStringLiteral("file://") + source.root(), clone })
                  .exitCode,
        0);
    const QString head = TestRepository::runGit(clone, { QStringLiteral("rev-parse"), QStringLiteral("HEAD") }).text();
    const CliHistoryReader reader(processRunner());

    const HistoryPage page = reader.readPage(clone, head, plain(0), {});

    ASSERT_EQ(subjects(page), QStringList({ "third" }));
    // "third" has a parent in the source, but the clone does not hold it. If it were still
    // reported, the layout would keep a lane open for a commit that never arrives, and the lane
    // count below would not be 0.
    EXPECT_TRUE(page.commits.first().parents.isEmpty());
    CommitGraphLayout layout;
    layout.add(page.commits);
    EXPECT_EQ(layout.lanes(), 0);
}

namespace {

// Checks a laid-out listing against an independent model of the lanes: every line from above
// carries a commit still to come, a node or parent line never lands on a lane that carries another
// commit, and every waiting lane goes on until its commit arrives.
void expectLanesNeverShared(const QList<HistoryCommit>& commits, const CommitGraph& graph)
{
    // Maps each lane to the ID of the commit it leads to. After a merge whose parents A and B go
    // to lanes 0 and 1 it holds 0 to A and 1 to B. Several lanes may wait for the same commit,
    // which is how branches meet at their fork point.
    QHash<int, QString> waiting;
    for (const HistoryCommit& commit : commits) {
        const GraphRow* row = graph.row(commit.id);
        ASSERT_NE(row, nullptr) << commit.subject.toStdString();
        const std::string where = commit.subject.toStdString();
        EXPECT_EQ(row->color, row->lane) << where;

        QSet<int> fromAbove;
        for (const GraphEdge& edge : row->incoming) {
            fromAbove.insert(edge.fromLane);
            EXPECT_EQ(edge.color, edge.fromLane) << where;
            // A line ends at the node exactly when its lane was waiting for this commit; any other
            // line must run straight through. A line already in the node's own lane counts as
            // ending there too.
            const bool bends = edge.toLane == row->lane;
            EXPECT_EQ(waiting.value(edge.fromLane) == commit.id, bends) << where << " lane " << edge.fromLane;
            if (!bends) {
                EXPECT_EQ(edge.toLane, edge.fromLane) << where;
            }
        }
        // The lanes drawn from above must be the waiting ones exactly: a missing lane is a broken
        // line, an extra one a line from nowhere.
        EXPECT_EQ(fromAbove, QSet<int>(waiting.keyBegin(), waiting.keyEnd())) << where;
        if (!waiting.contains(row->lane)) {
            EXPECT_FALSE(fromAbove.contains(row->lane)) << where;
        } else {
            EXPECT_EQ(waiting.value(row->lane), commit.id) << where << ": node placed on an occupied lane";
        }
        // The commit has arrived, so each lane that waited for it is released, not just the one
        // the node sits on.
        for (auto it = waiting.begin(); it != waiting.end();)
            it = it.value() == commit.id ? waiting.erase(it) : std::next(it);

        QList<GraphEdge> parentEdges;
        QSet<int> passing;
        for (const GraphEdge& edge : row->outgoing) {
            EXPECT_EQ(edge.color, edge.toLane) << where;
            // Outgoing lines that start in the node's lane lead to its parents; the others belong
            // to lanes passing by.
            if (edge.fromLane == row->lane)
                parentEdges.append(edge);
            else
                passing.insert(edge.fromLane);
        }
        QSet<int> waitingLanes(waiting.keyBegin(), waiting.keyEnd());
        waitingLanes.remove(row->lane);
        EXPECT_EQ(passing, waitingLanes) << where;
        // Must hold before the loop below, which pairs the edges with the parents by position,
        // first parent first.
        ASSERT_EQ(parentEdges.size(), commit.parents.size()) << where;
        waiting.remove(row->lane);
        for (qsizetype p = 0; p < commit.parents.size(); ++p) {
            const int lane = parentEdges[p].toLane;
            // A parent line may join a lane in use only if that lane already waits for the same
            // parent; the two lines then share it.
            if (waiting.contains(lane)) {
                EXPECT_EQ(waiting.value(lane), commit.parents[p]) << where << ": parent line onto an occupied lane";
            }
            waiting.insert(lane, commit.parents[p]);
        }
    }
    // Holds only when the listing runs down to its roots, so callers must pass the complete
    // history, not a single page.
    EXPECT_TRUE(waiting.isEmpty());
}

} // namespace

TEST(HistoryPageReaderTest, MergeHeavyHistoryLaysOutPageByPageWithoutSharingALane)
{
    // Topic branches forked from older points of main and merged in another order, some merged into
    // each other first, as a project that takes contributions by merging lays out its history.
    const TestRepository repository;
    ImportedHistory history;
    int main = history.commit("root");
    QList<int> mainline { main };
    QList<int> open;
    for (int round = 0; round < 40; ++round) {
        const QByteArray topic = "t" + QByteArray::number(round);
        // Forks 0, 1 or 2 entries behind the newest mainline commit. In round 2 the mainline holds
        // root, "main 0", "main 1" and a merge, so index 4 - 1 - 2 = 1 picks "main 0".
        int tip = mainline[std::max<qsizetype>(0, mainline.size() - 1 - round % 3)];
        for (int i = 0; i <= round % 3; ++i)
            tip = history.commit(topic + " work " + QByteArray::number(i), { tip });
        // The open topic is merged here but stays in the list, so main merges it again later and
        // its tip gets two children.
        if (round % 5 == 4 && !open.isEmpty())
            tip = history.commit("Merge an open topic into " + topic, { tip, open.first() });
        main = history.commit("main " + QByteArray::number(round), { main });
        mainline.append(main);
        open.append(tip);
        // Odd rounds merge one topic, the second oldest when more than two are open, so topics do
        // not close in the order they began. Of the 40 topics, 20 are still open after the loop.
        if (round % 2 == 1) {
            main = history.commit("Merge a topic", { main, open.takeAt(open.size() > 2 ? 1 : 0) });
            mainline.append(main);
        }
    }
    // Joining the remaining topics makes each commit reachable from the final tip; otherwise the
    // listing would leave them out.
    for (const int tip : open)
        main = history.commit("Merge a late topic", { main, tip });
    history.into(repository, main);

    const CliHistoryReader reader(processRunner());
    CommitGraphLayout layout;
    QList<HistoryCommit> commits;
    CommitGraph graph = CommitGraph::empty();
    int merges = 0;
    for (int index = 0;; ++index) {
        const HistoryPage page = reader.readPage(repository.root(), repository.head(), plain(index), {});
        // The layout carries its open lanes from one page to the next, and the graph returned last
        // is checked for the commits of all pages.
        graph = layout.add(page.commits);
        commits.append(page.commits);
        if (!page.hasMore)
            break;
    }
    for (const HistoryCommit& c : commits)
        merges += c.parents.size() > 1 ? 1 : 0;

    // The loops make 168 commits, 48 of them merges, so the history spans two pages and lanes have
    // to continue across the page border. These limits keep the lane check from passing on a
    // history too simple to test it.
    ASSERT_GT(commits.size(), 100);
    EXPECT_GT(merges, 20);
    EXPECT_GT(graph.width(), 3);
    expectLanesNeverShared(commits, graph);
}
