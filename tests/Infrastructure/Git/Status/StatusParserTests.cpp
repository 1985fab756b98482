#include "Domain/Errors/OrvoException.h"
#include "Domain/Status/StatusDelta.h"
#include "Infrastructure/Git/Parsing/GitRecordStream.h"
#include "Infrastructure/Git/Processes/GitOutputStream.h"
#include "Infrastructure/Git/Status/StatusParser.h"
#include "Support/CaseNames.h"
#include "Support/OutputStreams.h"
#include "Support/StatusRows.h"
#include "Support/TestRepository.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace Orvo::Domain {
[[maybe_unused]] static void PrintTo(const FileStatus& row, std::ostream* out)
{
    *out << row.toString().toStdString();
}
[[maybe_unused]] static void PrintTo(const GitPath& path, std::ostream* out)
{
    *out << path.toString().toStdString();
}
} // namespace Orvo::Domain

namespace StatusParserTests {

using namespace Orvo::Domain;
using Orvo::Tests::pathOf;

using Orvo::Infrastructure::GitRecordStream;
using Orvo::Infrastructure::StatusParser;
using Orvo::Infrastructure::StatusRecords;
using Orvo::Tests::ChunkedStream;
using Orvo::Tests::TestRepository;

namespace {

const QString zeroId = QStringLiteral("0000000000000000000000000000000000000000");
const QByteArray someId = "1111111111111111111111111111111111111111";

// The working-tree status read of the repository reader, with literal pathspecs.
QByteArray statusOf(const TestRepository& repository)
{
    return repository
        .git({ QStringLiteral("--literal-pathspecs"), QStringLiteral("-c"), QStringLiteral("core.fsmonitor=false"),
            QStringLiteral("-c"), QStringLiteral("status.showUntrackedFiles=all"), QStringLiteral("status"),
            QStringLiteral("--porcelain=v2"), QStringLiteral("-z"), QStringLiteral("--ignore-submodules=none"),
            QStringLiteral("--branch"), QStringLiteral("--no-ahead-behind") })
        .standardOutput;
}

QByteArray records(std::initializer_list<QByteArray> items)
{
    QByteArray out;
    for (const QByteArray& item : items)
        out += item + '\0';
    return out;
}

QByteArray ordinary(const char* xy, const char* sub, const char* worktreeMode, const char* name)
{
    return QByteArray("1 ") + xy + ' ' + sub + " 100644 100644 " + worktreeMode + ' ' + someId + ' ' + someId + ' '
        + name;
}

QString formatError(const QByteArray& output)
{
    try {
        StatusParser::parse(output);
    } catch (const FormatException& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

StatusRecords parseStreamed(const QByteArray& output)
{
    ChunkedStream stream(output, 7);
    GitRecordStream records(stream);
    return StatusParser::parse(records, CancellationToken::none());
}

QString streamedFormatError(const QByteArray& output)
{
    try {
        parseStreamed(output);
    } catch (const FormatException& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

} // namespace

TEST(StatusParserTest, RealRepositoryRowsExactly)
{
    TestRepository repository;
    repository.write(QStringLiteral("a.txt"), "a\n");
    repository.write(QStringLiteral("B.txt"), "b\n");
    repository.write(QStringLiteral("mm.txt"), "one\n");
    repository.write(QStringLiteral("old.txt"), "moved content\n");
    repository.write(QStringLiteral("with space.txt"), "s\n");
    const QString head = repository.commitAll(QStringLiteral("base"));

    repository.write(QStringLiteral("mm.txt"), "two\n");
    repository.git({ QStringLiteral("add"), QStringLiteral("mm.txt") });
    repository.write(QStringLiteral("mm.txt"), "three\n");
    repository.git({ QStringLiteral("mv"), QStringLiteral("old.txt"), QStringLiteral("renamed.txt") });
    repository.write(QStringLiteral("new/x.txt"), "x\n");
    repository.write(QStringLiteral("with space.txt"), "changed\n");
    repository.write(QStringLiteral("a.txt"), "a2\n");
    repository.write(QStringLiteral("B.txt"), "b2\n");

    const StatusRecords status = StatusParser::parse(statusOf(repository));
    EXPECT_TRUE(status.hasHeader);
    EXPECT_EQ(status.branch, QStringLiteral("main"));
    EXPECT_EQ(status.head, head);
    EXPECT_FALSE(status.upstream);

    const QList<FileStatus> expected {
        FileStatus { .path = pathOf("B.txt"), .index = u'.', .worktree = u'M' },
        FileStatus { .path = pathOf("a.txt"), .index = u'.', .worktree = u'M' },
        FileStatus { .path = pathOf("mm.txt"), .index = u'M', .worktree = u'M' },
        FileStatus {
            .path = pathOf("renamed.txt"), .index = u'R', .worktree = u'.', .originalPath = pathOf("old.txt") },
        FileStatus { .path = pathOf("with space.txt"), .index = u'.', .worktree = u'M' },
        FileStatus { .path = pathOf("new/x.txt"), .index = u'?', .worktree = u'?' },
    };
    EXPECT_EQ(status.files, expected);

    const FileStatus& renamed = status.files[3];
    EXPECT_EQ(renamed.paths(), (QList<GitPath> { pathOf("renamed.txt"), pathOf("old.txt") }));
    EXPECT_EQ(renamed.stagePaths(), QList<GitPath> { pathOf("renamed.txt") });

    const QList<FileStatus> unstaged = StatusDelta::ordered(status.files, false);
    ASSERT_EQ(unstaged.size(), 5);
    EXPECT_EQ(unstaged[0].path, pathOf("B.txt"));
    EXPECT_EQ(unstaged[1].path, pathOf("a.txt"));
    EXPECT_EQ(StatusDelta::ordered(status.files, true), (QList<FileStatus> { expected[2], expected[3] }));
}

TEST(StatusParserTest, RealUnbornDetachedAndConflictedRepositories)
{
    TestRepository repository;
    const StatusRecords unborn = StatusParser::parse(statusOf(repository));
    EXPECT_TRUE(unborn.hasHeader);
    EXPECT_EQ(unborn.branch, QStringLiteral("main"));
    EXPECT_FALSE(unborn.head);
    EXPECT_TRUE(unborn.files.isEmpty());

    repository.commitFile(QStringLiteral("f.txt"), "base\n", QStringLiteral("base"));
    repository.git({ QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("topic") });
    repository.commitFile(QStringLiteral("f.txt"), "topic\n", QStringLiteral("topic"));
    repository.git({ QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main") });
    const QString mainHead = repository.commitFile(QStringLiteral("f.txt"), "main\n", QStringLiteral("main"));
    EXPECT_NE(repository.tryGit({ QStringLiteral("merge"), QStringLiteral("topic") }).exitCode, 0);

    const StatusRecords conflicted = StatusParser::parse(statusOf(repository));
    ASSERT_EQ(conflicted.files.size(), 1);
    const FileStatus& conflict = conflicted.files[0];
    EXPECT_EQ(conflict, (FileStatus { .path = pathOf("f.txt"), .index = u'U', .worktree = u'U', .isConflict = true }));
    EXPECT_FALSE(conflict.isStaged());
    EXPECT_TRUE(conflict.isUnstaged());

    repository.git({ QStringLiteral("merge"), QStringLiteral("--abort") });
    repository.git({ QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("--detach") });
    const StatusRecords detached = StatusParser::parse(statusOf(repository));
    EXPECT_TRUE(detached.hasHeader);
    EXPECT_FALSE(detached.branch);
    EXPECT_EQ(detached.head, mainHead);
    EXPECT_EQ(detached.header(), (StatusRecords::BranchHeader { std::nullopt, mainHead, std::nullopt }));
}

TEST(StatusParserTest, RealPathBytesThatAreNotUtf8StayBytes)
{
    TestRepository repository;
    const QByteArray name = "caf\xE9\tx.txt";
    const QByteArray full = QFile::encodeName(repository.root()) + '/' + name;
    // The temporary folder cannot remove a name that is not UTF-8: remove it here.
    struct Unlink {
        QByteArray name;
        ~Unlink() { ::unlink(name.constData()); }
    } cleanup { full };
    const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "x\n", 2), 2);
    ::close(fd);

    const StatusRecords status = StatusParser::parse(statusOf(repository));
    ASSERT_EQ(status.files.size(), 1);
    const FileStatus& row = status.files[0];
    EXPECT_EQ(row.path.bytes(), name);
    EXPECT_FALSE(row.path.isDisplayable());
    EXPECT_EQ(row.path.displayEscaped(), QStringLiteral("caf") + QChar(0xFFFD) + QStringLiteral("\\tx.txt"));
    EXPECT_TRUE(row.isUntracked());
    EXPECT_FALSE(row.hasHistory());
}

TEST(StatusParserTest, RealSubmoduleStates)
{
    TestRepository inner;
    inner.commitFile(QStringLiteral("in.txt"), "1\n", QStringLiteral("inner"));
    TestRepository repository;
    repository.commitFile(QStringLiteral("top.txt"), "t\n", QStringLiteral("top"));
    repository.git({ QStringLiteral("submodule"), QStringLiteral("add"), QStringLiteral("-q"), inner.root(),
        QStringLiteral("sub") });
    repository.commitAll(QStringLiteral("add submodule"));

    const QString sub = repository.path(QStringLiteral("sub"));
    const auto rowOf = [&] {
        const StatusRecords status = StatusParser::parse(statusOf(repository));
        EXPECT_EQ(status.files.size(), 1);
        return status.files.value(0);
    };

    QFile::remove(sub + QStringLiteral("/in.txt"));
    FileStatus row = rowOf();
    EXPECT_TRUE(row.isSubmodule);
    EXPECT_TRUE(row.submoduleHasOwnChanges);
    EXPECT_FALSE(row.isSubmoduleMoved);
    EXPECT_TRUE(row.workingTreeHasNoFile); // a gitlink's working-tree mode is 160000
    TestRepository::runGit(
        sub, { QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("--"), QStringLiteral("in.txt") });

    QFile untracked(sub + QStringLiteral("/extra.txt"));
    ASSERT_TRUE(untracked.open(QIODevice::WriteOnly));
    untracked.close();
    row = rowOf();
    EXPECT_TRUE(row.submoduleHasOwnChanges);
    EXPECT_FALSE(row.isSubmoduleMoved);
    QFile::remove(sub + QStringLiteral("/extra.txt"));

    TestRepository::runGit(sub,
        { QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("--allow-empty"), QStringLiteral("-m"),
            QStringLiteral("moved") });
    row = rowOf();
    EXPECT_TRUE(row.isSubmoduleMoved);
    EXPECT_FALSE(row.submoduleHasOwnChanges);
    EXPECT_EQ(row.worktree, u'M');
    EXPECT_EQ(row.index, u'.');
}

TEST(StatusParserTest, SyntheticRecords)
{
    const QByteArray output = records({
        "# branch.oid " + someId,
        "# branch.head feature/x",
        "# branch.upstream origin/feature/x",
        "# branch.ab +1 -2",
        "# stash 3",
        ordinary(".M", "N...", "100644", "dir/with  two spaces.txt"),
        ordinary(".D", "N...", "000000", "gone.txt"),
        ordinary(".M", "S.M.", "160000", "subA"),
        ordinary(".M", "SC..", "160000", "subB"),
        ordinary(".M", "S..U", "160000", "subC"),
        "2 R. N... 100644 100644 100644 " + someId + ' ' + someId + " R100 new name.txt",
        "old name.txt",
        "u UU N... 100644 100644 100644 100644 " + someId + ' ' + someId + ' ' + someId + " both.txt",
        "? un tracked",
        "! ignored.log",
    });
    const StatusRecords status = StatusParser::parse(output);
    EXPECT_EQ(status.head, QString::fromLatin1(someId));
    EXPECT_EQ(status.branch, QStringLiteral("feature/x"));
    EXPECT_EQ(status.upstream, QStringLiteral("origin/feature/x"));
    EXPECT_TRUE(status.hasHeader);

    const QList<FileStatus> expected {
        FileStatus { .path = pathOf("dir/with  two spaces.txt"), .index = u'.', .worktree = u'M' },
        FileStatus { .path = pathOf("gone.txt"), .index = u'.', .worktree = u'D', .workingTreeHasNoFile = true },
        FileStatus { .path = pathOf("subA"),
            .index = u'.',
            .worktree = u'M',
            .isConflict = false,
            .isSubmodule = true,
            .isSubmoduleMoved = false,
            .submoduleHasOwnChanges = true,
            .workingTreeHasNoFile = true },
        FileStatus { .path = pathOf("subB"),
            .index = u'.',
            .worktree = u'M',
            .isConflict = false,
            .isSubmodule = true,
            .isSubmoduleMoved = true,
            .submoduleHasOwnChanges = false,
            .workingTreeHasNoFile = true },
        FileStatus { .path = pathOf("subC"),
            .index = u'.',
            .worktree = u'M',
            .isConflict = false,
            .isSubmodule = true,
            .isSubmoduleMoved = false,
            .submoduleHasOwnChanges = true,
            .workingTreeHasNoFile = true },
        FileStatus {
            .path = pathOf("new name.txt"), .index = u'R', .worktree = u'.', .originalPath = pathOf("old name.txt") },
        FileStatus { .path = pathOf("both.txt"), .index = u'U', .worktree = u'U', .isConflict = true },
        FileStatus { .path = pathOf("un tracked"), .index = u'?', .worktree = u'?' },
        FileStatus { .path = pathOf("ignored.log"), .index = u'!', .worktree = u'!' },
    };
    EXPECT_EQ(status.files, expected);
    EXPECT_FALSE(expected[1].canBlame());
    EXPECT_EQ(parseStreamed(output), status);
}

TEST(StatusParserTest, HeaderValues)
{
    struct Case {
        const char* what;
        QByteArray output;
        bool hasHeader;
        std::optional<QString> branch, head;
    };
    const Case cases[] = {
        { "unborn", records({ "# branch.oid (initial)", "# branch.head main" }), true, QStringLiteral("main"),
            std::nullopt },
        { "detached", records({ "# branch.oid " + someId, "# branch.head (detached)" }), true, std::nullopt,
            QString::fromLatin1(someId) },
        { "only head line", records({ "# branch.head main" }), false, QStringLiteral("main"), std::nullopt },
        { "later line wins", records({ "# branch.oid (initial)", "# branch.head a", "# branch.head b" }), true,
            QStringLiteral("b"), std::nullopt },
        { "prefix without its space", records({ "# branch.headx", "# branch.oid" }), false, std::nullopt,
            std::nullopt },
        { "invalid UTF-8 replaced", records({ "# branch.oid (initial)", "# branch.head b\xFF" }), true,
            QStringLiteral("b") + QChar(0xFFFD), std::nullopt },
        { "empty output", QByteArray(), false, std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        const StatusRecords status = StatusParser::parse(c.output);
        EXPECT_EQ(status.hasHeader, c.hasHeader) << c.what;
        EXPECT_EQ(status.branch, c.branch) << c.what;
        EXPECT_EQ(status.head, c.head) << c.what;
        EXPECT_TRUE(status.files.isEmpty()) << c.what;
    }
}

TEST(StatusParserTest, HeaderNeedsBranchMetadata)
{
    const StatusRecords pathLimited = StatusParser::parse(records({ ordinary(".M", "N...", "100644", "a") }));
    EXPECT_FALSE(pathLimited.hasHeader);
    EXPECT_EQ(pathLimited.files.size(), 1);
    try {
        pathLimited.header();
        ADD_FAILURE() << "header() of output without header";
    } catch (const FormatException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Missing branch metadata."));
    }
}

TEST(StatusParserTest, BadInputGivesItsFormatError)
{
    const QByteArray rename = "2 R. N... 100644 100644 100644 " + someId + ' ' + someId + " R100 new";
    struct Case {
        const char* what;
        QByteArray output;
        const char* error;
    };
    const Case cases[] = {
        { "no final NUL", records({ "? a" }) + ordinary(".M", "N...", "100644", "b"), "Missing NUL terminator." },
        { "rename is the last record", records({ rename }), "Missing rename source." },
        { "rename source without NUL", records({ rename }) + "old", "Missing NUL terminator." },
        { "too short", records({ "? a", "?" }), "Invalid status record." },
        { "empty record", records({ "" }), "Invalid status record." },
        { "too few fields", records({ "1 .M N... 100644 100644 100644 " + someId + ' ' + someId }),
            "Incomplete status record." },
        { "unmerged with too few fields", records({ "u UU N... 100644 100644 100644 100644 a b c" }),
            "Incomplete status record." },
        { "unknown kind", records({ "x what" }), "Unknown status record." },
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatError(c.output), QString::fromLatin1(c.error)) << c.what;
}

struct EmptyPathCase {
    const char* name;
    QByteArray output;
};

[[maybe_unused]] void PrintTo(const EmptyPathCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.output);
}

class StatusRowsWithoutAPath : public testing::TestWithParam<EmptyPathCase> { };

// A damaged index makes git print rows without a path; such a row would name the whole working
// tree to any command that later addresses it.
TEST_P(StatusRowsWithoutAPath, AreFormatErrors)
{
    const QByteArray output = records({ "# branch.oid (initial)", "# branch.head main", GetParam().output });
    EXPECT_EQ(formatError(output), QStringLiteral("Invalid status record."));
    EXPECT_EQ(streamedFormatError(output), QStringLiteral("Invalid status record."));
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusRowsWithoutAPath,
    testing::Values(EmptyPathCase { "Ordinary", ordinary(".M", "N...", "100644", "") },
        EmptyPathCase { "Deleted", ordinary("D.", "N...", "000000", "") },
        EmptyPathCase { "RenameTarget",
            "2 R. N... 100644 100644 100644 " + someId + ' ' + someId + " R100 " + QByteArray(1, '\0') + "old" },
        EmptyPathCase { "RenameSource",
            "2 R. N... 100644 100644 100644 " + someId + ' ' + someId + " R100 new" + QByteArray(1, '\0') },
        EmptyPathCase {
            "Unmerged", "u UU N... 100644 100644 100644 100644 " + someId + ' ' + someId + ' ' + someId + ' ' },
        EmptyPathCase { "Untracked", "? " }, EmptyPathCase { "Ignored", "! " }),
    Orvo::Tests::CaseName());

} // namespace StatusParserTests
