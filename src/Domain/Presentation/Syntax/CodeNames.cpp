/*
 * Colours the names of one line in a single left-to-right pass. Each word is classified from the
 * word before it, the nearest characters around it and the open angle brackets counted by
 * passed(). In "new List<Foo>", List is a type because of "new", and Foo because the bracket is
 * open.
 */
#include "Domain/Presentation/Syntax/CodeNames.h"

namespace Orvo::Domain {

namespace {

bool isNameCharacter(QChar character)
{
    return character.isLetter() || character.isDigit() || character == u'_';
}

bool introducesType(QStringView word)
{
    static const QStringView words[]
        = { u"new", u"enum", u"class", u"struct", u"record", u"extends", u"interface", u"implements" };
    for (const QStringView candidate : words) {
        if (word == candidate)
            return true;
    }
    return false;
}

bool startsImport(QStringView word)
{
    return word == u"using" || word == u"namespace" || word == u"package" || word == u"import";
}

} // namespace

void CodeNames::reset()
{
    // previous_ is a view into the line's text, so it must be cleared before that text goes away.
    previous_ = {};
    genericDepth_ = 0;
    afterImport_ = false;
    inImport_ = false;
}

void CodeNames::passed(QStringView line, qsizetype position)
{
    const QChar character = line.at(position);
    // Only a bracket right after a name counts: "List<" opens one, "a < b" does not.
    if (character == u'<' && position > 0 && isNameCharacter(line.at(position - 1)))
        ++genericDepth_;
    else if (character == u'>' && genericDepth_ > 0)
        --genericDepth_;
}

std::optional<SyntaxKind> CodeNames::word(QStringView line, qsizetype start, qsizetype end, bool keyword)
{
    // Classify first: it still needs the preceding word in previous_.
    const std::optional<SyntaxKind> kind = classify(line, start, end, keyword);
    previous_ = line.mid(start, end - start);
    return kind;
}

std::optional<SyntaxKind> CodeNames::classify(QStringView line, qsizetype start, qsizetype end, bool keyword)
{
    if (keyword) {
        afterImport_ = startsImport(line.mid(start, end - start));
        return SyntaxKind::Keyword;
    }
    // Once set, inImport_ lasts until reset(), so every later name in "using A.B" stays
    // uncoloured.
    inImport_ = inImport_ || afterImport_;
    afterImport_ = false;
    if (inImport_)
        return std::nullopt;
    if (introducesType(previous_))
        return SyntaxKind::Type;

    // The characters around the word past blanks; the null character at either end of the line, which matches
    // none of the characters asked about below.
    qsizetype at = start - 1;
    while (at >= 0 && line.at(at).isSpace())
        --at;
    const QChar before = at >= 0 ? line.at(at) : QChar();
    at = end;
    while (at < line.size() && line.at(at).isSpace())
        ++at;
    const QChar after = at < line.size() ? line.at(at) : QChar();

    // Tested before the dot, so Run in "a.Run()" is a method, not a member.
    if (after == u'(')
        return SyntaxKind::Method;
    if (before == u'.')
        return SyntaxKind::Member;
    if (!line.at(start).isUpper())
        return std::nullopt;
    if (genericDepth_ > 0 || before == u':' || before == u'[' || after == u'.' || after == u'<' || after == u'>'
        || after.isLetter() || after == u'_')
        return SyntaxKind::Type;
    // Only a directly attached question mark counts: "Foo?" is a type, but Foo in "Foo ? a : b" is
    // a member.
    if (end < line.size() && line.at(end) == u'?')
        return SyntaxKind::Type;
    return SyntaxKind::Member;
}

} // namespace Orvo::Domain
