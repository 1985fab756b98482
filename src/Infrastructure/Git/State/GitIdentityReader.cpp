/*
 * Asks git for the author or committer identity and works out, from git's environment and the
 * identity keys alone, whether a second question is needed or the answer rests on explicit
 * settings. The member forms of the checks obtain the environment from the runner's command line
 * and pass it to the static forms, which run nothing. The identity keys come from one
 * configuration listing that the caller reads first and hands to each check, so keys and
 * environment should belong to the same root.
 */
#include "Infrastructure/Git/State/GitIdentityReader.h"

#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitConfigParser.h"

#include <algorithm>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitIdentity;

GitIdentityReader::GitIdentityReader(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

std::optional<GitIdentity> GitIdentityReader::read(
    const QString& root, const QString& variable, const CancellationToken& token) const
{
    const GitResult result
        = runner_.run(root, { QStringLiteral("var"), variable }, token, { .allowedExit = AllowedExit::any });
    if (result.exitCode != 0)
        return std::nullopt;
    return fromVarLine(GitBytes::text(result.standardOutput));
}

QList<GitConfigEntry> GitIdentityReader::readIdentityKeys(const QString& root, const CancellationToken& token) const
{
    // The pattern is anchored at both ends, so a key such as user.signingkey is not listed.
    // Entries are separated by NUL, which lets a value contain line breaks.
    const GitResult result = runner_.run(root,
        { QStringLiteral("config"), QStringLiteral("--null"), QStringLiteral("--get-regexp"),
            QStringLiteral("^(user|author|committer)\\.(name|email)$") },
        token, { .allowedExit = AllowedExit::zeroOrOne });
    // Git exits with 1 when no key matches, which is an ordinary empty answer here.
    if (result.exitCode == 1)
        return {};
    return GitConfigParser::parse(result.standardOutput);
}

bool GitIdentityReader::committerIsAuthor(const QString& root, const QList<GitConfigEntry>& identityKeys) const
{
    // Only the environment of this start description is used, so the argument list stays empty.
    const GitStartInfo start = runner_.runner().commandLine().create(root, {}, runner_.with(std::nullopt), false);
    return committerIsAuthor(start.environment, identityKeys);
}

bool GitIdentityReader::authorIsExplicit(const QString& root, const QList<GitConfigEntry>& identityKeys) const
{
    const GitStartInfo start = runner_.runner().commandLine().create(root, {}, runner_.with(std::nullopt), false);
    return authorIsExplicit(start.environment, identityKeys);
}

bool GitIdentityReader::committerIsExplicit(const QString& root, const QList<GitConfigEntry>& identityKeys) const
{
    const GitStartInfo start = runner_.runner().commandLine().create(root, {}, runner_.with(std::nullopt), false);
    return committerIsExplicit(start.environment, identityKeys);
}

namespace {

// Whether the environment or the identity keys give the role ("AUTHOR" or "COMMITTER") both a name and an e-mail.
bool namedAndMailed(const QByteArrayList& environment, const QList<GitConfigEntry>& identityKeys, const char* role)
{
    const QByteArray variable = QByteArray("GIT_") + role;
    const QString key = QString::fromLatin1(role).toLower();
    // True as soon as one variable or one key is present; the order of the names doesn't matter,
    // because only presence is asked and not which value wins.
    const auto given = [&](const QByteArrayList& variables, const QStringList& keys) {
        for (const QByteArray& name : variables) {
            // The '=' belongs to the prefix, so a longer variable name that merely begins the same
            // way does not match.
            const QByteArray prefix = name + '=';
            if (std::any_of(environment.begin(), environment.end(),
                    [&](const QByteArray& entry) { return entry.startsWith(prefix); }))
                return true;
        }
        for (const QString& wanted : keys) {
            if (std::any_of(identityKeys.begin(), identityKeys.end(), [&](const GitConfigEntry& entry) {
                    // A key written without a value has no text to offer and does not count as
                    // given.
                    return entry.value && entry.key.compare(wanted, Qt::CaseInsensitive) == 0;
                }))
                return true;
        }
        return false;
    };
    // Name and e-mail may come from different sources: GIT_AUTHOR_NAME=Ann in the environment and
    // user.email in the configuration satisfy AUTHOR, while user.name alone does not.
    return given({ variable + "_NAME" }, { key + QStringLiteral(".name"), QStringLiteral("user.name") })
        && given({ variable + "_EMAIL", "EMAIL" }, { key + QStringLiteral(".email"), QStringLiteral("user.email") });
}

} // namespace

bool GitIdentityReader::committerIsExplicit(
    const QByteArrayList& environment, const QList<GitConfigEntry>& identityKeys)
{
    return namedAndMailed(environment, identityKeys, "COMMITTER");
}

bool GitIdentityReader::authorIsExplicit(const QByteArrayList& environment, const QList<GitConfigEntry>& identityKeys)
{
    return namedAndMailed(environment, identityKeys, "AUTHOR");
}

bool GitIdentityReader::committerIsAuthor(const QByteArrayList& environment, const QList<GitConfigEntry>& identityKeys)
{
    // Every value the environment gives the variable, in order (normally one).
    const auto values = [&environment](const QByteArray& name) {
        QByteArrayList found;
        const QByteArray prefix = name + '=';
        for (const QByteArray& entry : environment) {
            if (entry.startsWith(prefix))
                found.append(entry.mid(prefix.size()));
        }
        return found;
    };
    for (const char* part : { "NAME", "EMAIL", "DATE" }) {
        if (values(QByteArray("GIT_AUTHOR_") + part) != values(QByteArray("GIT_COMMITTER_") + part))
            return false;
    }
    // Collects all values in listing order, including missing ones. Author names A, B against a
    // single committer name B therefore count as different, although the last value is the same.
    const auto configured = [&identityKeys](const QString& key) {
        QList<std::optional<QString>> found;
        for (const GitConfigEntry& entry : identityKeys) {
            if (entry.key.compare(key, Qt::CaseInsensitive) == 0)
                found.append(entry.value);
        }
        return found;
    };
    for (const char* part : { "name", "email" }) {
        if (configured(QStringLiteral("author.") + QLatin1String(part))
            != configured(QStringLiteral("committer.") + QLatin1String(part)))
            return false;
    }
    return true;
}

std::optional<GitIdentity> GitIdentityReader::fromVarLine(const QString& line)
{
    const qsizetype close = line.lastIndexOf(u'>');
    if (close < 0)
        return std::nullopt;
    // With the '>' at 0 the start position would be -1, which Qt takes as the last character, so
    // the search would cover the whole line instead of nothing.
    const qsizetype open = close == 0 ? -1 : line.lastIndexOf(u'<', close - 1);
    // An open below 1 covers both a missing '<' and one at the start; a distance of 1 is the empty
    // "<>".
    if (open < 1 || close - open < 2)
        return std::nullopt;
    QString name = line.first(open);
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1).isSpace())
        --end;
    name.truncate(end);
    return GitIdentity { .name = name, .email = line.mid(open + 1, close - open - 1) };
}

} // namespace Orvo::Infrastructure
