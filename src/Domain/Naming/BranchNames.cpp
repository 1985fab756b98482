/*
 * Checks typed branch names against git's rules and the existing branches, and proposes free names
 * from commit subjects or ids. The checks share error(), which returns a sentence to show. The
 * proposals end in uniqueName(), except that suggest() alone does not look at taken names.
 * Comparisons between names ignore case, apart from finding the branch being renamed.
 */
#include "Domain/Naming/BranchNames.h"

#include "Domain/Naming/RefNames.h"

#include <QChar>
#include <QSet>

namespace Orvo::Domain::BranchNames {

namespace {

constexpr qsizetype maximumWords = 6;

bool sameIgnoringCase(QStringView left, QStringView right)
{
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

bool isAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

} // namespace

QString error(QStringView name, const QStringList& existing, const std::optional<QString>& renamed)
{
    const QStringView trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QString();
    QString refError = RefNames::error(trimmed, u"branch");
    if (!refError.isEmpty())
        return refError;
    // A full pass for equal names comes first, so that a duplicate is reported before any nesting
    // with another branch.
    for (const QString& other : existing) {
        if (sameIgnoringCase(other, trimmed))
            return QStringLiteral("A branch with this name already exists.");
    }
    for (const QString& other : existing) {
        // Renaming topic to topic/one is allowed, because the old name does not stay beside the
        // new one.
        if (renamed && other == *renamed)
            continue;
        if (nests(other, trimmed))
            return QLatin1String("A branch cannot be named ") + trimmed.toString() + QLatin1String(" while ") + other
                + QLatin1String(" exists.");
    }
    return QString();
}

bool isValid(QStringView name, const QStringList& existing)
{
    // error() gives the empty text for a blank name too, so blankness needs its own test.
    return !name.trimmed().isEmpty() && error(name, existing).isEmpty();
}

bool isValidRename(QStringView newName, const QString& oldName, const QStringList& existing)
{
    return !newName.trimmed().isEmpty() && error(newName, existing, oldName).isEmpty();
}

bool nests(QStringView name, QStringView other)
{
    const auto prefixOf = [](QStringView shorter, QStringView longer) {
        // The size test must come first, as it keeps the index in range. The slash test makes fix
        // and fix/menu nest, but not fix and fixes.
        return longer.size() > shorter.size() && longer[shorter.size()] == u'/'
            && longer.startsWith(shorter, Qt::CaseInsensitive);
    };
    return prefixOf(name, other) || prefixOf(other, name);
}

QString uniqueName(const QString& base, const QStringList& taken)
{
    QSet<QString> folded;
    for (const QString& name : taken)
        folded.insert(name.toCaseFolded());
    if (!folded.contains(base.toCaseFolded()))
        return base;
    // Ends because taken is finite. With Fix and fix-2 taken, the base fix gives fix-3.
    for (qsizetype number = 2;; ++number) {
        QString candidate = base + u'-' + QString::number(number);
        if (!folded.contains(candidate.toCaseFolded()))
            return candidate;
    }
}

QString suggest(QStringView subject, const QString& shortId)
{
    // Splits an accented letter into its base letter and a combining mark. The mark is skipped
    // below without ending the word, so "Fix: Café menu" becomes fix-cafe-menu.
    const QString decomposed = subject.toString().normalized(QString::NormalizationForm_D);
    QStringList words;
    QString word;
    for (const QChar original : decomposed) {
        if (original.category() == QChar::Mark_NonSpacing)
            continue;
        QChar c = original;
        // The letter d with stroke has no decomposition, so both of its cases are mapped by hand.
        if (c.unicode() == 0x0110 || c.unicode() == 0x0111)
            c = u'd';
        else
            c = c.toLower();
        if (isAsciiLetterOrDigit(c.unicode())) {
            word.append(c);
            continue;
        }
        if (!word.isEmpty()) {
            words.append(word);
            word.clear();
            // The finished word was cleared above, so the step after the loop cannot add a
            // seventh.
            if (words.size() == maximumWords)
                break;
        }
    }
    // A subject that ends in a letter or digit has no separator to close its last word.
    if (!word.isEmpty() && words.size() < maximumWords)
        words.append(word);
    if (words.isEmpty())
        return QLatin1String("from-") + shortId;
    return words.join(u'-');
}

QString suggestFor(QStringView subject, const QString& commitId, const QStringList& taken)
{
    return uniqueName(suggest(subject, commitId.left(7)), taken);
}

QString suggestKept(const QString& commitId, const QStringList& taken)
{
    return uniqueName(QLatin1String("kept-from-") + commitId.left(7), taken);
}

} // namespace Orvo::Domain::BranchNames
