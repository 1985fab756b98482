/*
 * Answers questions about a configuration listing by scanning its entries in order. The
 * constructor fills two parallel lists: the raw one, where a value may be absent, and the
 * normalized one, where it is always present. Most lookups use the normalized list and may
 * dereference a value unchecked, while flag() needs the raw list because an absent value means
 * true there. No method changes either list after construction, so the two stay in step.
 */
#include "Infrastructure/Git/Parsing/GitConfiguration.h"

#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <algorithm>

namespace Orvo::Infrastructure {

namespace {

// Accepts the space and the range from tab to carriage return (0x09 to 0x0D), which also holds
// line feed, vertical tab and form feed.
bool isNumberSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// A whole 32-bit number with optional white space around it and an optional leading sign.
std::optional<qint64> wholeNumber(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isNumberSpace(text[begin]))
        ++begin;
    while (end > begin && isNumberSpace(text[end - 1]))
        --end;
    // The limit stays at the default for int, so " -1 " is read as -1 but 2147483648 gives no
    // value, and neither does text with a unit such as "1k".
    const std::optional<int> value = GitBytes::decimal<int>(text.sliced(begin, end - begin), { .sign = true }).value;
    if (!value)
        return std::nullopt;
    return *value;
}

} // namespace

GitConfiguration::GitConfiguration(QList<GitConfigEntry> entries)
    : rawEntries_(std::move(entries))
{
    normalizedEntries_.reserve(rawEntries_.size());
    for (const GitConfigEntry& entry : std::as_const(rawEntries_))
        normalizedEntries_.append({ entry.key, entry.value.value_or(QString()) });
}

// Built once, on first use, and shared by reference. transportOptions() compares exactly, so the
// names have to be in lower case like the keys of the listing.
const QStringList& GitConfiguration::transportOptionNames()
{
    static const QStringList names {
        QStringLiteral("receivepack"),
        QStringLiteral("tagopt"),
        QStringLiteral("prune"),
        QStringLiteral("proxy"),
        QStringLiteral("proxyauthmethod"),
        QStringLiteral("lfsurl"),
        QStringLiteral("lfspushurl"),
    };
    return names;
}

std::optional<QString> GitConfiguration::value(const QString& key) const
{
    // Walks backwards, so the first match is the last setting. The value of a normalized entry is
    // always present, so nullopt can only mean that the key does not occur.
    for (auto entry = normalizedEntries_.crbegin(); entry != normalizedEntries_.crend(); ++entry) {
        if (entry->key == key)
            return entry->value;
    }
    return std::nullopt;
}

QStringList GitConfiguration::values(const QString& key) const
{
    QStringList result;
    for (const GitConfigEntry& entry : normalizedEntries_) {
        if (entry.key == key)
            result.append(*entry.value);
    }
    return result;
}

bool GitConfiguration::flag(const QString& key) const
{
    // Points into rawEntries_, which this const method leaves alone; each later match replaces the
    // earlier one, so the last setting decides.
    const GitConfigEntry* last = nullptr;
    for (const GitConfigEntry& entry : rawEntries_) {
        if (entry.key == key)
            last = &entry;
    }
    if (!last)
        return false;
    // Has to come before the text is read: a key without "=" is true and has no value to
    // dereference.
    if (!last->value)
        return true;
    const QString text = last->value->toLower();
    if (text == u"true" || text == u"yes" || text == u"on")
        return true;
    const std::optional<qint64> number = wholeNumber(text);
    return number && *number != 0;
}

bool GitConfiguration::lfsInstalled() const
{
    const std::optional<QString> process = value(QStringLiteral("filter.lfs.process"));
    return process && !process->isEmpty();
}

Domain::CommitSigning GitConfiguration::signing() const
{
    // The format matters only once signing is switched on. An absent "gpg.format" is passed on as
    // nullopt, leaving the choice of kind to CommitSignings::key.
    if (!flag(QStringLiteral("commit.gpgsign")))
        return Domain::CommitSigning::None;
    return Domain::CommitSignings::key(value(QStringLiteral("gpg.format")));
}

QStringList GitConfiguration::remoteNames() const
{
    static const QString prefix = QStringLiteral("remote.");
    static const QString suffix = QStringLiteral(".url");
    QStringList names;
    for (const GitConfigEntry& entry : normalizedEntries_) {
        const QString& key = entry.key;
        // The length test keeps prefix and suffix from sharing a dot. "remote.url" has 10
        // characters and matches both, but 7 + 4 is 11, so it is skipped; otherwise mid() would
        // get length -1 and return "url" as a remote. Names may hold dots: "remote.a.b.url" gives
        // "a.b".
        if (key.size() >= prefix.size() + suffix.size() && key.startsWith(prefix) && key.endsWith(suffix))
            names.append(key.mid(prefix.size(), key.size() - prefix.size() - suffix.size()));
    }
    // std::unique drops only neighbouring duplicates, so the names must be sorted first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

QList<GitTransportOption> GitConfiguration::transportOptions(const QString& remote) const
{
    // The closing dot keeps remote "origin" from also matching the keys of "origin2".
    const QString prefix = QStringLiteral("remote.") + remote + u'.';
    const QStringList& names = transportOptionNames();
    QList<GitTransportOption> options;
    for (const GitConfigEntry& entry : normalizedEntries_) {
        if (!entry.key.startsWith(prefix))
            continue;
        const QString name = entry.key.sliced(prefix.size());
        // A setting that occurs several times is added each time, in listing order; choosing
        // between them is left to the caller.
        if (names.contains(name))
            options.append({ name, *entry.value });
    }
    return options;
}

} // namespace Orvo::Infrastructure
