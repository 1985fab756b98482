#include "Domain/Sync/RemoteTipCheck.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

const QString before = QString(40, u'1');
const QString pushed = QString(40, u'2');
const QString foreign = QString(40, u'3');

struct JudgeCase {
    const char* name;
    std::optional<QString> before;
    std::optional<QString> expected;
    std::optional<QString> observed;
    std::optional<int> exitCode;
    bool abnormal;
    int verdict;
};

[[maybe_unused]] void PrintTo(const JudgeCase& test, std::ostream* out)
{
    *out << test.name << ": before " << testing::PrintToString(test.before) << ", expected "
         << testing::PrintToString(test.expected) << ", observed " << testing::PrintToString(test.observed)
         << ", exit code " << testing::PrintToString(test.exitCode) << (test.abnormal ? ", abnormal" : "");
}

class RemoteTipCheckJudge : public testing::TestWithParam<JudgeCase> { };

TEST_P(RemoteTipCheckJudge, TellsWhatHappenedOnTheRemote)
{
    const JudgeCase& c = GetParam();
    EXPECT_EQ((RemoteTipCheck { .before = c.before, .expected = c.expected }).judge(c.observed, c.exitCode, c.abnormal),
        c.verdict);
}

INSTANTIATE_TEST_SUITE_P(Table, RemoteTipCheckJudge,
    testing::Values(JudgeCase { "ArrivedThoughAbnormal", before, pushed, pushed, 1, true, RemoteTipCheck::arrived },
        JudgeCase { "DeletionArrived", before, std::nullopt, std::nullopt, 0, false, RemoteTipCheck::arrived },
        JudgeCase { "NewBranchArrived", std::nullopt, pushed, pushed, std::nullopt, false, RemoteTipCheck::arrived },
        JudgeCase { "ForeignTip", before, pushed, foreign, 0, false, RemoteTipCheck::unexpected },
        JudgeCase { "ForeignTipForDeletion", before, std::nullopt, foreign, 0, false, RemoteTipCheck::unexpected },
        JudgeCase { "AbnormalLeftBefore", before, pushed, before, 0, true, RemoteTipCheck::interrupted },
        JudgeCase { "NoExitCodeLeftBefore", before, pushed, before, std::nullopt, false, RemoteTipCheck::interrupted },
        JudgeCase { "NewBranchNeverArrived", std::nullopt, pushed, std::nullopt, std::nullopt, false,
            RemoteTipCheck::interrupted },
        JudgeCase { "CleanExitLeftBefore", before, pushed, before, 0, false, RemoteTipCheck::unexpected },
        JudgeCase { "FailedWith128", before, pushed, before, 128, false, RemoteTipCheck::failed },
        JudgeCase { "FailedWithMinusOne", before, pushed, before, -1, false, RemoteTipCheck::failed }),
    Orvo::Tests::CaseName());

} // namespace
