#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace Orvo::Infrastructure;

namespace {

// The last characters of a long text that its cut keeps.
constexpr qsizetype Tail = 24576;

QString ch(char16_t c)
{
    return QString(QChar(c));
}

QString omitted(qsizetype count)
{
    return QStringLiteral("\n[\u2026 ") + QString::number(count) + QStringLiteral(" characters omitted \u2026]\n");
}

bool isValidUtf16(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return false;
    }
    return true;
}

struct RedactionCase {
    const char* name;
    QString input;
    QString expected;
};

[[maybe_unused]] void PrintTo(const RedactionCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.input);
}

class GitOutputRedactionTest : public testing::TestWithParam<RedactionCase> { };

TEST_P(GitOutputRedactionTest, RedactsForDisplay)
{
    EXPECT_EQ(GitOutputRedaction::redact(GetParam().input), GetParam().expected);
}

const RedactionCase redactionCases[] = {
    // Credentials, query and fragment of URLs.
    { "UrlCredentials",
        QStringLiteral("fatal: unable to access 'https://user:pw@example.com:8443/o/r.git/?a=1#f': 403"),
        QStringLiteral("fatal: unable to access 'https://example.com:8443/o/r.git/': 403") },
    { "UrlDefaultPortDropped", QStringLiteral("To https://u:p@example.com:443/o/r.git"),
        QStringLiteral("To https://example.com/o/r.git") },
    { "UrlBeforeFullStop", QStringLiteral("See https://u:p@host/r.git."), QStringLiteral("See https://host/r.git.") },
    { "UrlInParentheses", QStringLiteral("(from https://u:p@host/r.git)"),
        QStringLiteral("(from https://host/r.git)") },
    { "UrlThatDoesNotParse", QStringLiteral("remote https://u:p@[bad/x failed"),
        QStringLiteral("remote Address hidden (invalid URL) failed") },
    { "UrlWithPasswordHoldingAtSign", QStringLiteral("at https://u:p@ss@host/x"), QStringLiteral("at https://host/x") },
    { "UrlWithRepeatedScheme",
        QStringLiteral("fatal: unable to access 'https://https://user:S3CRET@host/o/r.git/': URL rejected"),
        QStringLiteral("fatal: unable to access 'https://https//host/o/r.git/': URL rejected") },
    { "UrlWithThirdSlash", QStringLiteral("fatal: unable to access 'https:///user:S3CRET@host/o/r.git/'"),
        QStringLiteral("fatal: unable to access 'https:///host/o/r.git/'") },
    { "SshUrlWithRepeatedScheme", QStringLiteral("ssh://ssh://git:S3CRET@host/o"),
        QStringLiteral("ssh://ssh//host/o") },
    { "CompoundSchemeWithThirdSlash", QStringLiteral("git+https:///user:S3CRET@host/o"),
        QStringLiteral("git+https:///host/o") },
    { "UpperCaseRepeatedScheme", QStringLiteral("HTTPS://HTTPS://User:S3CRET@Host/o"),
        QStringLiteral("https://https//Host/o") },
    { "PercentEncodedUserInformation", QStringLiteral("https://https://user%3AS3CRET%40x@host/o"),
        QStringLiteral("https://https//host/o") },
    { "UserInformationWithSeveralSeparators", QStringLiteral("https:///us@er:S3:CR@ET@host/o"),
        QStringLiteral("https:///host/o") },
    { "SeveralUrls", QStringLiteral("a ssh://git@h:22/x b git://u:p@h/y"), QStringLiteral("a ssh://h/x b git://h/y") },
    { "UrlEndsAtUnicodeSpace", QStringLiteral("https://u:p@h/a") + ch(0x00A0) + QStringLiteral("b"),
        QStringLiteral("https://h/a") + ch(0x00A0) + QStringLiteral("b") },
    // scp-like addresses.
    { "ScpWithPassword", QStringLiteral("Cloning alice:s3cr:et@example.com:o/r.git"),
        QStringLiteral("Cloning example.com:o/r.git") },
    { "ScpWithoutPassword", QStringLiteral("git@example.com:o/r.git"), QStringLiteral("git@example.com:o/r.git") },
    { "ScpPasswordWithoutHostColon", QStringLiteral("alice:pw@example.com/o"),
        QStringLiteral("alice:pw@example.com/o") },
    // Key word lines.
    { "AuthorizationLine", QStringLiteral("> Authorization: Basic dXNlcjpwdw==\r\n> Host: example.com"),
        QStringLiteral("> [redacted]\n> Host: example.com") },
    { "PasswordAssignment", QStringLiteral("password=hunter2 and more\nnext"), QStringLiteral("[redacted]\nnext") },
    { "SecretWithSpaces", QStringLiteral("client SECRET \t= x"), QStringLiteral("client [redacted]") },
    { "AccessTokenHyphen", QStringLiteral("ACCESS-TOKEN=abc"), QStringLiteral("[redacted]") },
    { "AccessTokenUnderscore", QStringLiteral("Access_Token: abc"), QStringLiteral("[redacted]") },
    { "AccessTokenJoined", QStringLiteral("accesstoken=abc"), QStringLiteral("[redacted]") },
    { "KeyWordInsideWord", QStringLiteral("my_password=abc xpassword: b"),
        QStringLiteral("my_password=abc xpassword: b") },
    { "KeyWordWithoutSeparator", QStringLiteral("token abc"), QStringLiteral("token abc") },
    { "KeyWordAfterPunctuation", QStringLiteral("--token=abc"), QStringLiteral("--[redacted]") },
    { "KeyWordAfterLetterWithAccent", QStringLiteral("\u00E9token=abc"), QStringLiteral("\u00E9token=abc") },
    { "KeyWordAfterNonSpacingMark", QStringLiteral("e\u0301token=abc"), QStringLiteral("e\u0301token=abc") },
    { "KeyWordAfterJoiner", QStringLiteral("\u200Dtoken=abc"), QStringLiteral("\u200Dtoken=abc") },
    { "KeyWordAfterSpacingMark", QStringLiteral("\u0903token=abc"), QStringLiteral("\u0903[redacted]") },
    { "KeyWordAfterLetterNumber", QStringLiteral("\u2160token=abc"), QStringLiteral("\u2160[redacted]") },
    { "KeyWordSpaceIsUnicode", QStringLiteral("token") + ch(0x2028) + QStringLiteral("= abc"),
        QStringLiteral("[redacted]") },
    { "KelvinSignInToken", QStringLiteral("to\u212Aen=abc"), QStringLiteral("[redacted]") },
    { "LongSIsNotS", QStringLiteral("\u017Fecret=abc"), QStringLiteral("\u017Fecret=abc") },
    // A key word's secret is hidden whole, whatever it holds: nothing it holds reads as an address first.
    { "SecretHoldingScpCredentials", QStringLiteral("password:a:b@a:b@cHUNTER2"), QStringLiteral("[redacted]") },
    { "SecretAfterScpCredentials", QStringLiteral("fatal: password=a:b@h:HUNTER2 x"),
        QStringLiteral("fatal: [redacted]") },
    { "SecretHoldingAnAddressThatDoesNotParse", QStringLiteral("password://[ HUNTER2"), QStringLiteral("[redacted]") },
    { "SecretGluedToAScheme", QStringLiteral("x-token://[bad HUNTER2\nnext"), QStringLiteral("x-[redacted]\nnext") },
    { "SecretHoldingAToken", QStringLiteral("Authorization: token ghp_HUNTER2 more"), QStringLiteral("[redacted]") },
    { "CredentialsBeforeASecret", QStringLiteral("from https://u:p@h/x and u:p@h:y token=HUNTER2"),
        QStringLiteral("from https://h/x and h:y [redacted]") },
    // Hosting tokens.
    { "GitHubClassicToken", QStringLiteral("use ghp_abcDEF123_-x now"), QStringLiteral("use [redacted] now") },
    { "GitHubTokenKinds", QStringLiteral("gho_a ghu_b ghs_c ghr_d ghx_e"),
        QStringLiteral("[redacted] [redacted] [redacted] [redacted] ghx_e") },
    { "GitHubTokenUpperCase", QStringLiteral("GHP_abc"), QStringLiteral("[redacted]") },
    { "GitHubFineGrainedToken", QStringLiteral("github_pat_11ABCdef_xyz."), QStringLiteral("[redacted].") },
    { "GitLabToken", QStringLiteral("(glpat-Ab3-x_Y)"), QStringLiteral("([redacted])") },
    { "TokenGluedToWord", QStringLiteral("xghp_abc _ghp_abc 1glpat-abc"),
        QStringLiteral("xghp_abc _ghp_abc 1glpat-abc") },
    { "TokenWithKelvinSign", QStringLiteral("ghp_\u212Aabc!"), QStringLiteral("[redacted]!") },
    { "TokenPrefixWithLongS", QStringLiteral("gh\u017F_abc"), QStringLiteral("gh\u017F_abc") },
    // Progress and control characters.
    { "ProgressKeepsLastState",
        QStringLiteral("Receiving objects:  10%\rReceiving objects:  50%\rReceiving objects: 100%\ndone"),
        QStringLiteral("Receiving objects: 100%\ndone") },
    { "CarriageReturnLineFeed", QStringLiteral("a\r\nb\r\r\n\rc"), QStringLiteral("a\nb\nc") },
    { "LoneCarriageReturn", QStringLiteral("\r"), QString() },
    { "NoCarriageReturnUnchanged", QStringLiteral("a\n\nb\n"), QStringLiteral("a\n\nb\n") },
    { "ColourEscapes", QStringLiteral("\x1b[31merror\x1b[0m\tok"), QStringLiteral("[31merror[0m\tok") },
    { "ControlRanges", QStringLiteral("a") + ch(0) + ch(0x07) + ch(0x7F) + ch(0x85) + ch(0x9F) + ch(0xA0) + "b",
        QStringLiteral("a") + ch(0xA0) + "b" },
    { "Empty", QString(), QString() },
};

INSTANTIATE_TEST_SUITE_P(Cases, GitOutputRedactionTest, testing::ValuesIn(redactionCases), Orvo::Tests::CaseName());

TEST(GitOutputRedactionSteps, CapsAFinishedTextAroundAnOmissionNote)
{
    EXPECT_EQ(GitOutputRedaction::redact(QString(8192, u'a')), QString(8192, u'a'));
    const QString text = QString(2048, u'h') + QString(145, u'm') + QString(6000, u't');
    EXPECT_EQ(GitOutputRedaction::redact(text), QString(2048, u'h') + omitted(145) + QString(6000, u't'));
    EXPECT_EQ(omitted(145), QStringLiteral("\n[\u2026 145 characters omitted \u2026]\n"));
}

TEST(GitOutputRedactionSteps, CutsALongTextToHeadAndTailBeforeHiding)
{
    // Head: 8,000 h and a line feed; a middle line; the tail line of 24,000 t.
    const auto build = [](qsizetype middle) {
        return QString(8000, u'h') + u'\n' + QString(middle, u'm') + u'\n' + QString(24000, u't');
    };
    const QString notCut = build(766);
    ASSERT_EQ(notCut.size(), 32768);
    EXPECT_EQ(GitOutputRedaction::redact(notCut), QString(2048, u'h') + omitted(32768 - 8048) + QString(6000, u't'));

    // Cut: the head keeps its line feed, the tail starts after the middle line: 8,001 + 1 + 24,000.
    const QString cut = build(767);
    ASSERT_EQ(cut.size(), 32769);
    EXPECT_EQ(GitOutputRedaction::redact(cut), QString(2048, u'h') + omitted(32002 - 8048) + QString(6000, u't'));

    // Without line feeds the token on each side of a cut is dropped: it may be part of a secret.
    EXPECT_EQ(GitOutputRedaction::redact(QString(40000, u'x')), QStringLiteral("\n"));
    const QString words = QStringLiteral("word ").repeated(8000);
    const QString cutWords = GitOutputRedaction::redact(words);
    EXPECT_TRUE(cutWords.startsWith(QStringLiteral("word word"))) << cutWords.left(20).toStdString();
    EXPECT_TRUE(cutWords.endsWith(QStringLiteral("word "))) << cutWords.right(20).toStdString();

    // A line feed at position 8,192 still ends the head.
    const QString edge = QString(8192, u'a') + u'\n' + QStringLiteral("b ").repeated(20000);
    EXPECT_TRUE(GitOutputRedaction::redact(edge).startsWith(QString(2048, u'a') + omitted(8193 + 1 + 24575 - 8048)));
}

TEST(GitOutputRedactionSteps, ACredentialSplitByTheCutIsNotShown)
{
    const QString secret = QStringLiteral("https://user:s3cr3t@host/repo.git");
    for (qsizetype shift = 0; shift < secret.size(); ++shift) {
        // One long line; the tail's cut point falls inside the credential.
        const QString text = QString(20000, u'x') + u' ' + QString(40000 - 24576 - 20001 - shift, u'y') + secret + u' '
            + QString(24576 - secret.size() - 1 + shift, u'z');
        EXPECT_FALSE(GitOutputRedaction::redact(text).contains(QStringLiteral("s3cr3t"))) << shift;
        const QString head = QString(8192 - shift - 10, u'h') + u' ' + secret + u' ' + QString(40000, u'z');
        EXPECT_FALSE(GitOutputRedaction::redact(head).contains(QStringLiteral("3cr"))) << shift;
    }
}

TEST(GitOutputRedactionSteps, AKeyWordLineLongerThanTheHeadHidesItsTail)
{
    const QString tail = QStringLiteral(" SECRETTAIL");
    const QString password = QStringLiteral("password: ") + QString(8000, u'a') + u' ' + QString(30000, u'b') + tail;
    EXPECT_EQ(GitOutputRedaction::redact(password), QStringLiteral("[redacted]\n[redacted]"));

    const struct {
        const char* name;
        QString text;
    } cases[] = {
        { "authorization",
            QStringLiteral("> Authorization: Bearer ") + QString(8000, u'a') + u' ' + QString(30000, u'b') + tail },
        { "key word in the left-out middle",
            QStringLiteral("first line\n") + QString(10000, u'm') + QStringLiteral(" token=") + QString(30000, u'v')
                + tail },
        { "key word split by the tail's cut",
            QStringLiteral("first line\n") + QString(10000, u'm') + QStringLiteral(" pass") + QStringLiteral("word: ")
                + QString(Tail - 6 - tail.size(), u'v') + tail },
        { "key word with spaces across the cut",
            QStringLiteral("first line\n") + QString(10000, u'm') + QStringLiteral(" secret") + QString(20000, u' ')
                + QStringLiteral("= ") + QString(30000, u'v') + tail },
    };
    for (const auto& c : cases) {
        ASSERT_GT(c.text.size(), 32768) << c.name;
        EXPECT_FALSE(GitOutputRedaction::redact(c.text).contains(QStringLiteral("SECRETTAIL"))) << c.name;
    }

    // The tail of a long line without a key word stays.
    const QString plain = QStringLiteral("note: ") + QString(8000, u'a') + u' ' + QString(30000, u'b') + tail;
    EXPECT_TRUE(GitOutputRedaction::redact(plain).endsWith(tail));
}

TEST(GitOutputRedactionSteps, HideAppliesOnlyTheHidingExpressions)
{
    const QString text = QStringLiteral("a\rb \x1b https://u:p@h/x u:p@h:y token=t");
    EXPECT_EQ(GitOutputRedaction::hide(text), QStringLiteral("a\rb \x1b https://h/x h:y [redacted]"));
    EXPECT_EQ(GitOutputRedaction::collapseProgress(QStringLiteral("1\r2\r3")), QStringLiteral("3"));
    EXPECT_EQ(GitOutputRedaction::collapseProgress(QStringLiteral("\n\n")), QStringLiteral("\n\n"));
}

TEST(GitOutputRedactionSteps, HiddenSecretsDoNotSurviveAnyStep)
{
    // Every line carries a credential; the long text is cut, hidden and capped.
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("remote: https://user:pa55@host/r%1 token=pa55 ghp_pa55\n").arg(i);
    const QString redacted = GitOutputRedaction::redact(text);
    EXPECT_FALSE(redacted.contains(QStringLiteral("pa55")));
    EXPECT_LE(redacted.size(), 2048 + 6000 + omitted(text.size()).size());
}

TEST(GitOutputRedactionSteps, NeverFailsOnHostileText)
{
    const QString loneHigh = ch(0xD800);
    const QString loneLow = ch(0xDC00);
    // Lone surrogates become U+FFFD, so the expressions still see the whole text.
    EXPECT_EQ(GitOutputRedaction::redact(QStringLiteral("token=abc") + loneHigh), QStringLiteral("[redacted]"));
    EXPECT_EQ(GitOutputRedaction::redact(loneLow + QStringLiteral("https://u:p@h/x")),
        ch(0xFFFD) + QStringLiteral("https://h/x"));
    EXPECT_EQ(GitOutputRedaction::redact(QStringLiteral("\U0001F600 ok")), QStringLiteral("\U0001F600 ok"));
    EXPECT_EQ(GitOutputRedaction::redact(QString(5, QChar(0))), QString());

    // A surrogate pair cut by the cap leaves no lone half.
    const QString pairs = QString(1, u'a') + QStringLiteral("\U0001F600").repeated(5000);
    const QString capped = GitOutputRedaction::redact(pairs);
    EXPECT_TRUE(isValidUtf16(capped));
    EXPECT_EQ(capped.size(), 2048 + omitted(10001 - 8048).size() + 6000);

    // Megabytes of random code units, and of characters that keep the expressions busy.
    QRandomGenerator random(42);
    QString noise(8 * 1024 * 1024, Qt::Uninitialized);
    for (QChar& c : noise)
        c = QChar(char16_t(random.bounded(0x10000)));
    const QString busy[] = {
        noise,
        QString(8 * 1024 * 1024, u'a'),
        QStringLiteral("a:").repeated(100000) + u'@',
        QStringLiteral("a://").repeated(100000),
        QStringLiteral("token ").repeated(100000),
        QStringLiteral("ghp_").repeated(100000),
        QString(100000, u':') + u'@',
        QString(100000, u'.'),
        QString(100000, QChar(0)),
    };
    for (const QString& text : busy) {
        QString redacted;
        EXPECT_NO_THROW(redacted = GitOutputRedaction::redact(text));
        EXPECT_TRUE(isValidUtf16(redacted));
        EXPECT_LE(redacted.size(), 2048 + omitted(text.size()).size() + 6000);
        for (const QChar c : redacted)
            ASSERT_FALSE(c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r');
    }
}

} // namespace
