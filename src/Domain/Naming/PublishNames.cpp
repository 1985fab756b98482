/*
 * Checks a repository name against fixed rules and makes a valid one from free text. error() picks
 * the sentence for the first broken rule, isValid() builds on it, and suggest() replaces, trims
 * and cuts until the rules hold. Checking and suggesting share the character test and the ".git"
 * test, so a change to either test affects both.
 */
#include "Domain/Naming/PublishNames.h"

#include "Domain/Common/Counted.h"

namespace Orvo::Domain::PublishNames {

namespace {

bool allowed(QChar c)
{
    // ASCII only, so an accented letter is refused by error() and becomes "-" in suggest().
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.' || u == u'_'
        || u == u'-';
}

bool endsWithGit(QStringView text)
{
    return text.size() >= 4 && text.endsWith(u".git", Qt::CaseInsensitive);
}

QString trimEnd(QString text)
{
    while (!text.isEmpty() && (text.back() == u'.' || text.back() == u'-'))
        text.chop(1);
    return text;
}

QString trimBoth(QString text)
{
    text = trimEnd(std::move(text));
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u'.' || text[start] == u'-'))
        ++start;
    return text.mid(start);
}

} // namespace

QString allowedSentence()
{
    return QLatin1String("Use letters, digits, '.', '_' or '-' (up to ") + Counted::grouped(maximumLength)
        + QLatin1String(" characters).");
}

QString error(QStringView name)
{
    const QStringView trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QString();
    if (trimmed.size() > maximumLength)
        return allowedSentence();
    for (const QChar c : trimmed) {
        if (!allowed(c))
            return allowedSentence();
    }
    if (trimmed.startsWith(u'.') || trimmed.startsWith(u'-') || trimmed.endsWith(u'.') || endsWithGit(trimmed))
        return QStringLiteral("The name cannot start with '.' or '-', or end with '.' or '.git'.");
    return QString();
}

bool isValid(QStringView name)
{
    // error() is empty for a blank name too, so blankness needs its own test.
    return !name.trimmed().isEmpty() && error(name).isEmpty();
}

QString suggest(QStringView text)
{
    QString name = text.trimmed().toString();
    for (QChar& c : name) {
        if (!allowed(c))
            c = u'-';
    }
    // "My Project!" has become "My-Project-" by now and leaves here as "My-Project".
    name = trimBoth(std::move(name));
    // One pass only halves a run: "a----b" becomes "a--b" and then "a-b".
    while (name.contains(QLatin1String("--")))
        name.replace(QLatin1String("--"), QLatin1String("-"));
    // Cutting to the limit can expose another ".git" ending, and dropping one can expose the next:
    // repeat until the name is stable so that the result is always valid.
    for (;;) {
        // Each repeated round shortens the name, so the loop ends: "x.git.git" becomes "x.git" and
        // then "x".
        if (endsWithGit(name)) {
            name = trimEnd(name.left(name.size() - 4));
            continue;
        }
        if (name.size() > maximumLength) {
            name = trimEnd(name.left(maximumLength));
            continue;
        }
        break;
    }
    return name.isEmpty() ? QStringLiteral("repository") : name;
}

} // namespace Orvo::Domain::PublishNames
