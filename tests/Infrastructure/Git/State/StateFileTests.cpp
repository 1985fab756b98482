#include "Infrastructure/Git/State/StateFile.h"

#include "Domain/Errors/OrvoException.h"
#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>

using namespace Orvo::Infrastructure;
using Orvo::Tests::sha256Text;
using Orvo::Tests::writeFile;

namespace {

struct LimitCase {
    const char* name;
    QByteArray content;
    qint64 limit;
    QString text;
};

class StateFileLimits : public testing::TestWithParam<LimitCase> { };

TEST_P(StateFileLimits, KeepsWholeLinesWithinTheLimitAndHashesEverything)
{
    const LimitCase& test = GetParam();
    QTemporaryDir folder;
    writeFile(folder.filePath("state"), test.content);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    EXPECT_EQ(StateFile::read(folder.filePath("state"), hash, test.limit, {}), test.text);
    EXPECT_EQ(StateFile::fingerprint(hash), sha256Text(test.content));
}

const QByteArray longLines = QByteArray(20000, 'a') + "\n" + QByteArray(20000, 'b') + "\nend";

INSTANTIATE_TEST_SUITE_P(Cases, StateFileLimits,
    testing::Values(LimitCase { "Empty", "", 10, QString() },
        LimitCase { "WithinTheLimit", "one\ntwo\n", 8, "one\ntwo\n" },
        LimitCase { "NoLineEndWithinTheLimit", "one\ntwo", 7, "one\ntwo" },
        LimitCase { "CutAfterTheLastLineFeed", "one\ntwo\nthree\n", 10, "one\ntwo\n" },
        LimitCase { "CutWithoutALineFeed", "onetwothree\n", 5, QString() },
        LimitCase { "ZeroLimit", "one\n", 0, QString() },
        LimitCase { "CutAcrossChunks", longLines, 40002, QString(20000, u'a') + "\n" + QString(20000, u'b') + "\n" },
        LimitCase { "CutInTheSecondChunk", longLines, 30000, QString(20000, u'a') + "\n" },
        LimitCase { "InvalidBytesBecomeReplacements", "a\xff\n", 100, QStringLiteral("a\uFFFD\n") }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StateFileTest, MissingOrUnreadableFilesFail)
{
    QTemporaryDir folder;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    EXPECT_THROW(StateFile::read(folder.filePath("missing"), hash, 10, {}), Orvo::Domain::IOException);
    EXPECT_THROW(StateFile::read(folder.path(), hash, 10, {}), Orvo::Domain::IOException);
    // A pipe in place of a state file fails at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath("pipe")).constData(), 0600), 0);
    EXPECT_THROW(StateFile::read(folder.filePath("pipe"), hash, 10, {}), Orvo::Domain::IOException);
    writeFile(folder.filePath("state"), "x");
    EXPECT_THROW(StateFile::read(folder.filePath("state"), hash, -1, {}), Orvo::Domain::ArgumentOutOfRangeException);
}

TEST(StateFileTest, HonoursCancellation)
{
    QTemporaryDir folder;
    writeFile(folder.filePath("state"), "x\n");
    Orvo::Domain::CancellationSource source;
    source.cancel();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    EXPECT_THROW(
        StateFile::read(folder.filePath("state"), hash, 10, source.token()), Orvo::Domain::OperationCanceledException);
}

} // namespace
