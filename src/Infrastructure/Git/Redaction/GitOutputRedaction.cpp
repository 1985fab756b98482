#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"

#include "Domain/Presentation/Text/DetailsText.h"
#include "Infrastructure/Git/Redaction/AddressRedactor.h"
#include "Infrastructure/Git/Redaction/GitOutputExpressions.h"

#include <QStringList>

#include <algorithm>

namespace Orvo::Infrastructure::GitOutputRedaction {

namespace {

// A longer text is cut to a head and a tail before the hiding expressions scan it.
constexpr qsizetype LongOutput = 32768;
// The head ends after the last line feed at positions 0 to HeadWindow.
constexpr qsizetype HeadWindow = 8192;
// Head length when that window holds no line feed.
constexpr qsizetype HeadWithoutLineFeed = 8192;
constexpr qsizetype Tail = 24576;
// A finished text up to this length is shown whole.
constexpr qsizetype DetailsCap = 8192;
constexpr qsizetype ShownHead = 2048;
constexpr qsizetype ShownTail = 6000;

QString redacted()
{
    return QStringLiteral("[redacted]");
}

// Whether a key word line (password, authorization ...) begins before the cut at `cut` in the line the cut
// falls into: its secret then runs on past the cut, where the hiding expressions no longer see its key word.
bool cutsASecret(const QString& text, qsizetype cut)
{
    const qsizetype lineStart = text.lastIndexOf(u'\n', cut - 1) + 1;
    // A key word that began before the cut ends at the first ":" or "=" from the cut on, if not before it.
    qsizetype end = cut;
    for (qsizetype at = cut; at < text.size(); ++at) {
        if (text.at(at) == u':' || text.at(at) == u'=') {
            end = at + 1;
            break;
        }
    }
    const QRegularExpressionMatch match = GitOutputExpressions::secretKeyWords().match(
        GitOutputExpressions::validSubject(text.mid(lineStart, end - lineStart)));
    return match.hasMatch() && match.capturedStart() < cut - lineStart;
}

QString cutLong(const QString& text)
{
    if (text.size() <= LongOutput)
        return text;
    const qsizetype lastLineFeed = text.lastIndexOf(u'\n', HeadWindow);
    QStringView head = QStringView(text).left(lastLineFeed >= 0 ? lastLineFeed + 1 : HeadWithoutLineFeed);
    QStringView tail = QStringView(text).right(Tail);
    const qsizetype firstLineFeed = tail.indexOf(u'\n');
    if (firstLineFeed >= 0)
        tail = tail.mid(firstLineFeed + 1);
    // A cut inside a line can split a credential so that the hiding expressions no
    // longer recognise its pieces: drop the token on each side of such a cut.
    if (lastLineFeed < 0) {
        qsizetype end = head.size();
        while (end > 0 && !head.at(end - 1).isSpace())
            --end;
        head = head.left(end);
    }
    // A tail without a line feed lies inside the text's last line. When a key word line began before the cut,
    // all of the tail is its secret.
    if (firstLineFeed < 0 && cutsASecret(text, text.size() - Tail))
        return head.toString() + u'\n' + redacted();
    if (firstLineFeed < 0) {
        qsizetype start = 0;
        while (start < tail.size() && !tail.at(start).isSpace())
            ++start;
        tail = tail.mid(start);
    }
    QString result;
    result.reserve(head.size() + 1 + tail.size());
    result.append(head).append(u'\n').append(tail);
    return result;
}

QString replaceAddresses(const QString& text)
{
    auto matches = GitOutputExpressions::addresses().globalMatch(text);
    if (!matches.hasNext())
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype done = 0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result.append(QStringView(text).mid(done, match.capturedStart() - done));
        result.append(AddressRedactor::redact(match.captured()));
        done = match.capturedEnd();
    }
    result.append(QStringView(text).mid(done));
    return result;
}

bool isDroppedControl(char16_t c)
{
    return (c <= 0x1F && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c <= 0x9F);
}

QString dropControlCharacters(const QString& text)
{
    const auto first = std::find_if(text.begin(), text.end(), [](QChar c) { return isDroppedControl(c.unicode()); });
    if (first == text.end())
        return text;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!isDroppedControl(c.unicode()))
            result.append(c);
    }
    return result;
}

QString capLength(const QString& text)
{
    if (text.size() <= DetailsCap)
        return text;
    const qsizetype omitted = text.size() - ShownHead - ShownTail;
    // A cut may fall inside a surrogate pair; the halves left over become U+FFFD.
    return GitOutputExpressions::validSubject(
        text.left(ShownHead) + u'\n' + Domain::DetailsText::omitted(omitted) + u'\n' + text.right(ShownTail));
}

} // namespace

QString collapseProgress(const QString& text)
{
    if (!text.contains(u'\r'))
        return text;
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1) == u'\r')
            --end;
        line.truncate(end);
        const qsizetype lastReturn = line.lastIndexOf(u'\r');
        if (lastReturn >= 0)
            line.remove(0, lastReturn + 1);
    }
    return lines.join(u'\n');
}

QString hide(const QString& text)
{
    // Key word lines first, on the text as it came: the other steps rewrite addresses and take out user
    // information, which can swallow a key word ("password:a:b@a:b@c..." reads as scp-like credentials) and
    // leave its secret behind.
    QString result = GitOutputExpressions::validSubject(text);
    result.replace(GitOutputExpressions::keyWordLines(), redacted());
    result = replaceAddresses(result);
    result.replace(GitOutputExpressions::scpCredentials(), QString());
    result.replace(GitOutputExpressions::hostingTokens(), redacted());
    return result;
}

QString redact(const QString& text)
{
    return capLength(dropControlCharacters(hide(cutLong(collapseProgress(text)))));
}

} // namespace Orvo::Infrastructure::GitOutputRedaction
