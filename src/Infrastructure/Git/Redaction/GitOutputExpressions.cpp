/*
 * Assembles the regular expressions that find credentials and certain refusals in git's output.
 * Small helpers return pieces of pattern text, which the accessors join and compile on their first
 * call into a function-local static, handing out a reference to it from then on. The two functions
 * at the end pass their text through validSubject before matching; a caller that uses an
 * expression directly has to do that itself.
 */
#include "Infrastructure/Git/Redaction/GitOutputExpressions.h"

namespace Orvo::Infrastructure::GitOutputExpressions {

namespace {

// Contents of a character class: Unicode white space.
QString space()
{
    // Returned without brackets, so that it can also stand inside a larger or negated class, as in
    // addresses().
    return QStringLiteral("\\t\\n\\x{0B}\\f\\r\\x{85}\\p{Z}");
}

QString whiteSpace()
{
    return u'[' + space() + u']';
}

QString notWhiteSpace()
{
    return QStringLiteral("[^") + space() + u']';
}

// A word boundary in front of a word character: none of these right before it.
QString wordStart()
{
    // The lookbehind consumes nothing, so a match starts at the key word itself: "mytoken=" is
    // passed over because of the "y", "my-token=" matches from the "t".
    return QStringLiteral("(?<![\\p{L}\\p{Mn}\\p{Nd}\\p{Pc}\\x{200C}\\x{200D}])");
}

// An ASCII word matched without regard to case; k also matches the Kelvin sign.
QString caseless(QStringView word)
{
    QString pattern;
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')) {
            // The two cases of an ASCII letter differ only in bit 0x20, so "gh" becomes
            // "[gG][hH]".
            const char16_t lower = u | 0x20;
            pattern += u'[';
            pattern += QChar(lower);
            pattern += QChar(char16_t(lower & ~0x20));
            if (lower == u'k')
                pattern += QStringLiteral("\\x{212A}");
            pattern += u']';
        } else {
            pattern += QRegularExpression::escape(QString(c));
        }
    }
    return pattern;
}

QRegularExpression compiled(const QString& pattern)
{
    QRegularExpression expression(pattern);
    expression.optimize();
    Q_ASSERT(expression.isValid());
    return expression;
}

// A key word that starts a secret, up to its ":" or "=".
QString keyWordStart()
{
    // "access_token" needs its own alternative: "_" counts as a word character, so "token" alone
    // would not match behind it.
    return wordStart() + QStringLiteral("(?:") + caseless(u"authorization") + u'|' + caseless(u"password") + u'|'
        + caseless(u"access") + QStringLiteral("[_-]?") + caseless(u"token") + u'|' + caseless(u"token") + u'|'
        + caseless(u"secret") + QStringLiteral(")") + whiteSpace() + QStringLiteral("*[:=]");
}

} // namespace

const QRegularExpression& addresses()
{
    static const QRegularExpression expression = compiled(QStringLiteral("[a-zA-Z][a-zA-Z0-9+.-]*://[^") + space()
        + QStringLiteral("<>'\"]*[^") + space() + QStringLiteral("<>'\".,;:!?)]"));
    return expression;
}

const QRegularExpression& scpCredentials()
{
    // The host is only looked ahead at, so removing the match turns "bob:pw@host:repo" into
    // "host:repo".
    static const QRegularExpression expression = compiled(QStringLiteral("[^") + space()
        + QStringLiteral("'\"<>@/:]+:[^") + space() + QStringLiteral("'\"<>@/]+@(?=[A-Za-z0-9.-]+:)"));
    return expression;
}

const QRegularExpression& keyWordLines()
{
    static const QRegularExpression expression = compiled(keyWordStart() + QStringLiteral("[^\\r\\n]*"));
    return expression;
}

const QRegularExpression& hostingTokens()
{
    static const QRegularExpression expression = [] {
        // GitHub's classic prefixes (personal access, OAuth, user-to-server, server-to-server,
        // refresh), its fine-grained personal access prefix and GitLab's personal access prefix.
        const QString tokenPrefixes = caseless(u"gh") + QStringLiteral("[pPoOuUsSrR]_|") + caseless(u"github_pat_")
            + u'|' + caseless(u"glpat-");
        return compiled(
            wordStart() + QStringLiteral("(?:") + tokenPrefixes + QStringLiteral(")[A-Za-z0-9_\\x{212A}-]+"));
    }();
    return expression;
}

const QRegularExpression& secretKeyWords()
{
    // Built from the same start as keyWordLines(), so that both agree on where a secret begins.
    static const QRegularExpression expression = compiled(keyWordStart());
    return expression;
}

const QRegularExpression& missingRepository()
{
    static const QRegularExpression expression
        = compiled(QStringLiteral("repository '[^']*' not found|Repository or object not found"));
    return expression;
}

const QRegularExpression& clobberedTag()
{
    // From "[rejected] v1 -> v1 (would clobber existing tag)" the group takes the "v1" before the
    // arrow.
    static const QRegularExpression expression
        = compiled(QStringLiteral("\\[rejected\\]") + whiteSpace() + QStringLiteral("+(?<tag>") + notWhiteSpace()
            + QStringLiteral("+)") + whiteSpace() + QStringLiteral("+->") + whiteSpace() + u'+' + notWhiteSpace() + u'+'
            + whiteSpace() + QStringLiteral("+\\(would clobber existing tag\\)"));
    return expression;
}

QString validSubject(const QString& text)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    // Most texts are valid: find the first lone surrogate before copying anything.
    for (; i < size; ++i) {
        const QChar c = text.at(i);
        // A proper pair is stepped over as a whole, else its low half would be taken for a lone
        // surrogate.
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            break;
    }
    if (i == size)
        return text;
    QString result = text;
    // data() detaches the copy, so the caller's text stays as it was; the loop resumes at the
    // first lone surrogate.
    QChar* data = result.data();
    for (; i < size; ++i) {
        if (data[i].isHighSurrogate() && i + 1 < size && data[i + 1].isLowSurrogate())
            ++i;
        else if (data[i].isSurrogate())
            data[i] = QChar::ReplacementCharacter;
    }
    return result;
}

bool namesMissingRepository(const QString& text)
{
    return missingRepository().match(validSubject(text)).hasMatch();
}

QStringList clobberedTags(const QString& text)
{
    // A tag refused on two lines is listed twice; without a match the list is empty.
    QStringList tags;
    auto matches = clobberedTag().globalMatch(validSubject(text));
    while (matches.hasNext())
        tags.append(matches.next().captured(u"tag"));
    return tags;
}

} // namespace Orvo::Infrastructure::GitOutputExpressions
