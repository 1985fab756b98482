#include "Infrastructure/Git/Processes/GitTransferProgress.h"
#include "Support/CaseNames.h"
#include "Support/RecordingProgressSink.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Orvo::Infrastructure;
using namespace std::chrono_literals;
using Orvo::Tests::RecordingProgressSink;

namespace {

struct ProgressCase {
    const char* name;
    QList<QByteArray> chunks;
    QStringList reported;
};

[[maybe_unused]] void PrintTo(const ProgressCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.chunks);
}

class GitTransferProgressLines : public testing::TestWithParam<ProgressCase> { };

TEST_P(GitTransferProgressLines, ReportsOnlyGitsProgressLines)
{
    RecordingProgressSink sink;
    // Far apart in time, so that the rate limit plays no part here.
    auto now = std::chrono::steady_clock::time_point {};
    GitTransferProgress progress(sink, [&] { return now += 1s; });
    for (const QByteArray& chunk : GetParam().chunks)
        progress.feed(chunk);
    EXPECT_EQ(sink.lines, GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(Cases, GitTransferProgressLines,
    testing::Values(ProgressCase { "RemoteCounting", { "remote: Counting objects:  50% (1/2)\r" },
                        { "remote: Counting objects:  50% (1/2)" } },
        ProgressCase { "AllSixPrefixes",
            { "Enumerating objects: 3\nCounting objects: 3\nCompressing objects: 3\n"
              "Receiving objects: 3\nResolving deltas: 3\nWriting objects: 3\n" },
            { "Enumerating objects: 3", "Counting objects: 3", "Compressing objects: 3", "Receiving objects: 3",
                "Resolving deltas: 3", "Writing objects: 3" } },
        ProgressCase { "OtherBeginnings",
            { "remote: hello\nUpdating files: 50%\r remote: Counting objects: 1\nREMOTE: Counting objects: 1\n"
              "remote:Counting objects: 1\ncounting objects: 1\n" },
            {} },
        ProgressCase { "UnendedLine", { "Receiving objects: 10%" }, {} },
        ProgressCase { "SplitAcrossChunks", { "Receiving obj", "ects: 1", "0%\r\n" }, { "Receiving objects: 10%" } },
        ProgressCase { "MeterUpdates", { "Receiving objects: 1%\rReceiving objects: 2%\r" },
            { "Receiving objects: 1%", "Receiving objects: 2%" } },
        ProgressCase { "UnprintableBytesDropped", { QByteArray("Resolving deltas:\x1b[K\t\xc3\xa9 1\n") },
            { "Resolving deltas:[K 1" } },
        ProgressCase { "LongLinesCut", { "Writing objects: " + QByteArray(600, 'x') + "\n" },
            { "Writing objects: " + QString(512 - 17, 'x') } }),
    Orvo::Tests::CaseName());

TEST(GitTransferProgressTest, LinesWithinTheIntervalAreDroppedNotDelayed)
{
    RecordingProgressSink sink;
    auto now = std::chrono::steady_clock::time_point {};
    GitTransferProgress progress(sink, [&] { return now; });
    progress.feed("Receiving objects: 1%\r");
    now += 10ms;
    progress.feed("Receiving objects: 2%\r");
    now += 10ms;
    progress.feed("remote: hello\n"); // not progress: does not move the last report
    now += 85ms;
    progress.feed("Receiving objects: 3%\r");
    now += 10ms;
    progress.feed("Receiving objects: 4%\r");
    EXPECT_EQ(sink.lines, QStringList({ "Receiving objects: 1%", "Receiving objects: 3%" }));
}

TEST(GitTransferProgressTest, TheSteadyClockReportsTheFirstLine)
{
    RecordingProgressSink sink;
    GitTransferProgress progress(sink);
    progress.feed("Counting objects: 1\nCounting objects: 2\n");
    EXPECT_EQ(sink.lines, QStringList { "Counting objects: 1" });
}

} // namespace
