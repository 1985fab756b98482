#include "Infrastructure/Git/Diagnostics/GitFailureText.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;

TEST(GitFailureTextTest, ReturnsTheSentenceOfTheFirstMatchingRow)
{
    const GitFailureTable table = {
        { { QStringLiteral("alpha") }, QStringLiteral("First.") },
        { { QStringLiteral("beta"), QStringLiteral("gamma") }, QStringLiteral("Second.") },
        { { QStringLiteral("would be overwritten"), QStringLiteral("stash them") }, QStringLiteral("Third.") },
        { { QStringLiteral("delta") }, QStringLiteral("Fourth.") },
        { { QStringLiteral("index.lock") }, QStringLiteral("Fifth.") },
    };
    const QString fallback = QStringLiteral("Fallback.");
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        { QStringLiteral("fatal: Unable to create 'x/index.lock': exists\nerror: would be overwritten"),
            QStringLiteral("Third.") },
        { QStringLiteral("please commit or STASH THEM"), QStringLiteral("Third.") },
        { QStringLiteral("GAMMA ray"), QStringLiteral("Second.") },
        { QStringLiteral("fatal: index.lock"), QStringLiteral("Fifth.") },
        { QStringLiteral("nothing known"), fallback },
        { QString(), fallback },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GitFailureText::classify(c.text, table, fallback), c.expected) << c.text.toStdString();
    EXPECT_EQ(GitFailureText::classify(QStringLiteral("alpha"), {}, fallback), fallback);
}
