#include "Infrastructure/Git/Redaction/GitOutputExpressions.h"

#include "Support/TestRepository.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Tests::TestRepository;

TEST(GitOutputExpressionsTest, AreValid)
{
    for (const QRegularExpression* expression :
        { &GitOutputExpressions::addresses(), &GitOutputExpressions::scpCredentials(),
            &GitOutputExpressions::keyWordLines(), &GitOutputExpressions::hostingTokens(),
            &GitOutputExpressions::missingRepository(), &GitOutputExpressions::clobberedTag() })
        EXPECT_TRUE(expression->isValid()) << expression->errorString().toStdString();
}

TEST(GitOutputExpressionsTest, RecognisesAMissingRepository)
{
    const struct {
        QString text;
        bool expected;
    } cases[] = {
        { QStringLiteral("remote: Repository not found.\nfatal: repository 'https://h/o/r.git/' not found"), true },
        { QStringLiteral("ERROR: Repository or object not found: o/r"), true },
        { QStringLiteral("fatal: repository '' not found"), true },
        { QStringLiteral("fatal: repository 'a\nb' not found"), true },
        { QStringLiteral("fatal: Repository 'x' not found"), false },
        { QStringLiteral("fatal: repository or object not found"), false },
        { QStringLiteral("fatal: 'origin' does not appear to be a git repository"), false },
        { QString(QChar(0xDC00)) + QStringLiteral("repository 'x' not found"), true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GitOutputExpressions::namesMissingRepository(c.text), c.expected) << c.text.toStdString();
}

TEST(GitOutputExpressionsTest, NamesClobberedTagsInOrder)
{
    const QString text = QStringLiteral(" ! [rejected]        v1.0       -> v1.0  (would clobber existing tag)\n"
                                        " ! [rejected]\u00A0r\u00E9l -> r\u00E9l (would clobber existing tag)\n"
                                        " ! [rejected]        main -> main  (non-fast-forward)\n");
    EXPECT_EQ(
        GitOutputExpressions::clobberedTags(text), QStringList({ QStringLiteral("v1.0"), QStringLiteral("r\u00E9l") }));
    EXPECT_TRUE(GitOutputExpressions::clobberedTags(QStringLiteral("[rejected] v1 -> v1")).isEmpty());
}

TEST(GitOutputExpressionsTest, NamesTheTagGitRefusedToClobberOnFetch)
{
    TestRepository remote;
    remote.commitFile(QStringLiteral("a.txt"), "a", QStringLiteral("first"));
    remote.git({ QStringLiteral("tag"), QStringLiteral("v1") });
    TestRepository local;
    local.git({ QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), remote.root() });
    local.git({ QStringLiteral("fetch"), QStringLiteral("--tags"), QStringLiteral("origin") });
    remote.commitFile(QStringLiteral("a.txt"), "b", QStringLiteral("second"));
    remote.git({ QStringLiteral("tag"), QStringLiteral("-f"), QStringLiteral("v1") });

    const auto fetch = local.tryGit({ QStringLiteral("fetch"), QStringLiteral("--tags"), QStringLiteral("origin") });
    ASSERT_NE(fetch.exitCode, 0);
    EXPECT_EQ(GitOutputExpressions::clobberedTags(QString::fromUtf8(fetch.standardError)),
        QStringList({ QStringLiteral("v1") }));
}

TEST(GitOutputExpressionsTest, ValidSubjectReplacesOnlyLoneSurrogates)
{
    const QString pair = QStringLiteral("\U0001F600");
    const QString text = pair + QChar(0xD800) + u'x' + QChar(0xDC00) + pair + QChar(0xD800);
    const QString fffd(QChar(0xFFFD));
    EXPECT_EQ(GitOutputExpressions::validSubject(text), pair + fffd + u'x' + fffd + pair + fffd);
    EXPECT_EQ(GitOutputExpressions::validSubject(pair), pair);
}
