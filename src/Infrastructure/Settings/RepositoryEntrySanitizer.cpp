/*
 * Builds a new list in one pass, in input order: an entry must pass the path check and then the
 * duplicate check before it is copied and its name, remote address and branch are tidied.
 */
#include "Infrastructure/Settings/RepositoryEntrySanitizer.h"

#include "Domain/Naming/PlainNames.h"
#include "Domain/Paths/GitObjectId.h"

#include <QSet>

namespace Orvo::Infrastructure::RepositoryEntrySanitizer {

namespace {

std::optional<QString> bounded(const std::optional<QString>& text, qsizetype longest)
{
    // The length counts surrounding spaces, and text that passes is returned untrimmed.
    if (!text || text->trimmed().isEmpty() || text->size() > longest)
        return std::nullopt;
    return text;
}

} // namespace

QList<Domain::RepositoryEntry> sanitize(const QList<Domain::RepositoryEntry>& entries)
{
    QList<Domain::RepositoryEntry> clean;
    clean.reserve(std::min(entries.size(), maximumEntries));
    QSet<QString> keys;
    keys.reserve(clean.capacity());
    for (const Domain::RepositoryEntry& entry : entries) {
        // Counts kept entries, not those read, so dropped ones take no place: 600 entries with 150
        // dropped give 450.
        if (clean.size() == maximumEntries)
            break;
        if (!Domain::PlainNames::isValid(entry.path, longestPath))
            continue;
        const QString key = Domain::LocalPaths::key(entry.path);
        // The first entry wins whole; nothing is merged from a later one, even a branch the first
        // lacks.
        if (keys.contains(key))
            continue;
        keys.insert(key);
        Domain::RepositoryEntry kept = entry;
        const QString name = entry.name.trimmed();
        kept.name = name.isEmpty() ? Domain::RepositoryEntry::displayName(entry.path) : name;
        kept.remoteUrl = bounded(entry.remoteUrl, longestRemoteUrl);
        kept.branch = bounded(entry.branch, longestBranch);
        clean.append(std::move(kept));
    }
    return clean;
}

} // namespace Orvo::Infrastructure::RepositoryEntrySanitizer
