#include "Domain/Sync/RemoteTipCheck.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

const QString before = QString(40, u'1');
const QString pushed = QString(40, u'2');
const QString foreign = QString(40, u'3');

struct JudgeCase {
    std::optional<QString> before;
    std::optional<QString> expected;
    std::optional<QString> observed;
    std::optional<int> exitCode;
    bool abnormal;
    int verdict;
};

class RemoteTipCheckJudge : public testing::TestWithParam<JudgeCase> { };

TEST_P(RemoteTipCheckJudge, TellsWhatHappenedOnTheRemote)
{
    const JudgeCase& c = GetParam();
    EXPECT_EQ((RemoteTipCheck { .before = c.before, .expected = c.expected }).judge(c.observed, c.exitCode, c.abnormal),
        c.verdict);
}

INSTANTIATE_TEST_SUITE_P(Table, RemoteTipCheckJudge,
    testing::Values(JudgeCase { before, pushed, pushed, 1, true, RemoteTipCheck::arrived },
        JudgeCase { before, std::nullopt, std::nullopt, 0, false, RemoteTipCheck::arrived },
        JudgeCase { std::nullopt, pushed, pushed, std::nullopt, false, RemoteTipCheck::arrived },
        JudgeCase { before, pushed, foreign, 0, false, RemoteTipCheck::unexpected },
        JudgeCase { before, std::nullopt, foreign, 0, false, RemoteTipCheck::unexpected },
        JudgeCase { before, pushed, before, 0, true, RemoteTipCheck::interrupted },
        JudgeCase { before, pushed, before, std::nullopt, false, RemoteTipCheck::interrupted },
        JudgeCase { std::nullopt, pushed, std::nullopt, std::nullopt, false, RemoteTipCheck::interrupted },
        JudgeCase { before, pushed, before, 0, false, RemoteTipCheck::unexpected },
        JudgeCase { before, pushed, before, 128, false, RemoteTipCheck::failed },
        JudgeCase { before, pushed, before, -1, false, RemoteTipCheck::failed }));

} // namespace
