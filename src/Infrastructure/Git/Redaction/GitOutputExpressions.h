#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace Orvo::Infrastructure::GitOutputExpressions {

// The expressions that read git output, each compiled once for the process and safe to
// use from any thread. They are written for PCRE2 with explicit character classes, so
// they behave the same whatever PCRE2's own Unicode and case options would do:
//  - white space is tab, line feed, vertical tab, form feed, carriage return, U+0085 and
//    the separators Zs, Zl, Zp;
//  - a word boundary before a key word is "no word character right before it", word
//    characters being letters, non-spacing marks, decimal digits, connector punctuation,
//    U+200C and U+200D;
//  - case-insensitive parts match an ASCII letter and its partner only, plus the Kelvin
//    sign for k (PCRE2's own caseless mode would also let s match the long s).
// Match only texts that are valid UTF-16 (see validSubject): on a lone surrogate PCRE2
// reports no match at all.

// A URL: scheme, "://", then everything up to white space, angle brackets or quotes,
// without trailing sentence punctuation.
const QRegularExpression& addresses();
// "user:password@" right before the host of an scp-like address.
const QRegularExpression& scpCredentials();
// A key word (authorization, password, access token, token, secret), its ":" or "=" and everything after it up
// to the line's end: the secret, whatever it holds.
const QRegularExpression& keyWordLines();
// The tokens of the hosting services, recognised by their prefixes.
const QRegularExpression& hostingTokens();
// The start of a key word line alone: the key word and its ":" or "=". Everything after it up to the line's
// end is the secret.
const QRegularExpression& secretKeyWords();
// Git's wordings for a remote that has no such repository.
const QRegularExpression& missingRepository();
// A tag refused because it would replace an existing one; the group "tag" holds its name.
const QRegularExpression& clobberedTag();

// The text with every lone surrogate replaced by U+FFFD (same length), so that every
// expression can match it.
QString validSubject(const QString& text);

// True when the text names a missing remote repository anywhere.
bool namesMissingRepository(const QString& text);
// The tag names of every clobbered-tag line, in order of appearance.
QStringList clobberedTags(const QString& text);

} // namespace Orvo::Infrastructure::GitOutputExpressions
