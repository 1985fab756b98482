/*
 * Remembers what was learnt about git programs and repositories, in memory and, once persistTo()
 * has named a path, in a JSON file that later sessions read. Programs are found by a hash of their
 * identity, repositories by their git directory. The lookups and the remember functions take
 * mutex_; a remember function compares first and has the whole file written anew only when
 * something changed. load(), saved(), save() and learnt() take no lock themselves and rely on the
 * caller holding it. What load() reads only fills gaps: facts already in memory win over those in
 * the file.
 */
#include "Infrastructure/Git/Status/KnownGitFacts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <algorithm>
#include <cstdio>

namespace Orvo::Infrastructure {

namespace {

// Raised whenever the layout below changes; a file of another format is ignored.
constexpr int fileFormat = 2;

// An absent value becomes JSON null, which keeps it apart from an empty text when the file is read
// back.
QJsonValue text(const std::optional<QString>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

std::optional<QString> text(const QJsonValue& value)
{
    // A missing key, a null and a value of another type all count as absent.
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// The stamp's numbers as decimal texts: JSON numbers would round the large ones.
QJsonArray stampArray(const IndexFingerprint::Stamp& stamp)
{
    QJsonArray numbers;
    // stampOf() reads the numbers back by position, so a change of this order or number needs the
    // same change there and a new fileFormat. The casts give the list one element type.
    for (const long long number :
        { static_cast<long long>(stamp.device), static_cast<long long>(stamp.inode), static_cast<long long>(stamp.size),
            stamp.modifiedSeconds, stamp.modifiedNanoseconds, stamp.changedSeconds, stamp.changedNanoseconds })
        numbers.append(QString::number(number));
    return numbers;
}

// All or nothing: a stamp with a number missing or unreadable is no stamp. A repository saved
// without one arrives here as an empty array and gives nothing too.
std::optional<IndexFingerprint::Stamp> stampOf(const QJsonArray& numbers)
{
    if (numbers.size() != 7)
        return std::nullopt;
    long long values[7] = {};
    for (int i = 0; i < 7; ++i) {
        bool ok = false;
        // A JSON number instead of a text turns into an empty string here, which fails the
        // conversion.
        values[i] = numbers[i].toString().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return IndexFingerprint::Stamp { static_cast<dev_t>(values[0]), static_cast<ino_t>(values[1]),
        static_cast<off_t>(values[2]), values[3], values[4], values[5], values[6] };
}

// Oldest first, so that the next session learns them in the same order.
template <typename Key, typename Entry>
QList<typename QHash<Key, Entry>::const_iterator> inLearntOrder(const QHash<Key, Entry>& entries)
{
    // Iterators rather than copies of the entries; they hold only while the hash is not changed,
    // so the lock must be kept until the caller is done with them.
    QList<typename QHash<Key, Entry>::const_iterator> order;
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        order.append(entry);
    // A QHash has no order of its own; the learnt counter supplies it.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a->learnt < b->learnt; });
    return order;
}

} // namespace

const std::shared_ptr<KnownGitFacts>& KnownGitFacts::shared()
{
    // Created on the first call; C++ makes this initialization happen once even when several
    // threads arrive together.
    static const std::shared_ptr<KnownGitFacts> facts = std::make_shared<KnownGitFacts>();
    return facts;
}

QByteArray KnownGitFacts::programKey(const QByteArray& identity)
{
    // The identity may be long and hold any bytes; its hash is always 64 hexadecimal characters,
    // which go into JSON and back unchanged.
    return QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex();
}

void KnownGitFacts::persistTo(const QString& path)
{
    QFile file(path);
    // Read before the lock is taken, so that a slow disk does not hold up lookups in other
    // threads. An empty path or a file that cannot be opened gives no bytes, and load() then
    // learns nothing.
    const QByteArray bytes = !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const std::lock_guard lock(mutex_);
    // Set even when nothing could be read, so the next changed fact creates the file. An empty
    // path turns saving off.
    path_ = path;
    load(bytes);
}

std::optional<QString> KnownGitFacts::version(const QByteArray& program) const
{
    const std::lock_guard lock(mutex_);
    const auto known = programs_.constFind(programKey(program));
    // Nothing both for an unknown program and for one of which only other facts are known.
    return known == programs_.cend() ? std::nullopt : known->version;
}

void KnownGitFacts::rememberVersion(const QByteArray& program, const QString& version)
{
    const std::lock_guard lock(mutex_);
    // A reference into the stored entry: it may be used only under the lock and before another
    // entry is added or removed.
    std::optional<QString>& known = programEntry(programKey(program)).version;
    // An unchanged answer must not cost a rewrite of the file.
    if (known == version)
        return;
    known = version;
    save();
}

// The caller shares ownership, so the result stays valid after the lock is released and after
// another thread remembers newer files.
std::shared_ptr<const KnownGitFacts::AttributeFiles> KnownGitFacts::attributeFiles(const QByteArray& program) const
{
    const std::lock_guard lock(mutex_);
    const auto known = programs_.constFind(programKey(program));
    return known == programs_.cend() ? nullptr : known->attributeFiles;
}

void KnownGitFacts::rememberAttributeFiles(
    const QByteArray& program, const std::shared_ptr<const AttributeFiles>& files)
{
    const std::lock_guard lock(mutex_);
    std::shared_ptr<const AttributeFiles>& known = programEntry(programKey(program)).attributeFiles;
    // Compared by content, since a caller may pass a new object holding the same paths. A null
    // pointer passes this check and clears what was known.
    if (known && files && known->attributesFile == files->attributesFile && known->globalPath == files->globalPath
        && known->systemPath == files->systemPath)
        return;
    known = files;
    save();
}

// Turns the settings into one key, in which their order counts. The NULs keep neighbouring fields
// apart, and a setting without a value is marked "-" where one with a value starts with "=": key
// "a" with value "-" gives "=-" after its NUL, not "-".
QByteArray KnownGitFacts::settingsKey(const QList<GitConfigEntry>& settings)
{
    QByteArray bytes;
    for (const GitConfigEntry& entry : settings) {
        bytes += entry.key.toUtf8() + '\0';
        bytes += entry.value ? '=' + entry.value->toUtf8() : QByteArray("-");
        bytes += '\0';
    }
    // Base64 because the bytes contain NULs and UTF-8, while the key is stored as a Latin-1 name
    // of a JSON object.
    return bytes.toBase64();
}

bool KnownGitFacts::knowsAuthors(const QByteArray& program) const
{
    const std::lock_guard lock(mutex_);
    const auto known = programs_.constFind(programKey(program));
    // Committers are kept in the same hash, so a remembered committer counts here as well.
    return known != programs_.cend() && !known->authors.isEmpty();
}

std::optional<Domain::GitIdentity> KnownGitFacts::author(
    const QByteArray& program, const QList<GitConfigEntry>& settings) const
{
    return identity(program, settingsKey(settings));
}

void KnownGitFacts::rememberAuthor(
    const QByteArray& program, const QList<GitConfigEntry>& settings, const Domain::GitIdentity& author)
{
    rememberIdentity(program, settingsKey(settings), author);
}

std::optional<Domain::GitIdentity> KnownGitFacts::committer(
    const QByteArray& program, const QList<GitConfigEntry>& settings) const
{
    // Same store as author(); only the key tells the two apart, so committerKey() and
    // settingsKey() must not give the same key for the same settings.
    return identity(program, committerKey(settings));
}

void KnownGitFacts::rememberCommitter(
    const QByteArray& program, const QList<GitConfigEntry>& settings, const Domain::GitIdentity& committer)
{
    rememberIdentity(program, committerKey(settings), committer);
}

std::optional<Domain::GitIdentity> KnownGitFacts::identity(const QByteArray& program, const QByteArray& key) const
{
    const std::lock_guard lock(mutex_);
    const auto known = programs_.constFind(programKey(program));
    if (known == programs_.cend())
        return std::nullopt;
    const auto identity = known->authors.constFind(key);
    // Copied while the lock is held, so the caller keeps no reference into the hash.
    return identity == known->authors.cend() ? std::nullopt : std::optional<Domain::GitIdentity>(*identity);
}

void KnownGitFacts::rememberIdentity(
    const QByteArray& program, const QByteArray& key, const Domain::GitIdentity& identity)
{
    const std::lock_guard lock(mutex_);
    QHash<QByteArray, Domain::GitIdentity>& authors = programEntry(programKey(program)).authors;
    if (const auto found = authors.constFind(key); found != authors.cend() && *found == identity)
        return;
    // Identities carry no learnt counter, so there is no oldest one to drop: at the limit all of
    // this program's identities go and are learnt again when needed. The check above comes first,
    // so that a repeated answer does not empty the hash.
    if (authors.size() >= authorLimit)
        authors.clear();
    authors.insert(key, identity);
    save();
}

std::optional<IndexFingerprint::Taken> KnownGitFacts::index(const QString& gitDirectory) const
{
    const std::lock_guard lock(mutex_);
    const auto known = repositories_.constFind(gitDirectory);
    return known == repositories_.cend() ? std::nullopt : known->index;
}

void KnownGitFacts::rememberIndex(const QString& gitDirectory, const IndexFingerprint::Taken& index)
{
    // An index without a stamp is ignored and leaves the earlier one in place; saved() would not
    // write it either.
    if (!index.stamp)
        return;
    const std::lock_guard lock(mutex_);
    Repository& known = repository(gitDirectory);
    if (known.index == index)
        return;
    known.index = index;
    save();
}

std::shared_ptr<const KnownGitFacts::IndexFacts> KnownGitFacts::indexFacts(const QString& gitDirectory) const
{
    const std::lock_guard lock(mutex_);
    const auto known = repositories_.constFind(gitDirectory);
    return known == repositories_.cend() ? nullptr : known->facts;
}

void KnownGitFacts::rememberIndexFacts(const std::shared_ptr<const IndexFacts>& facts)
{
    if (!facts)
        return;
    const std::lock_guard lock(mutex_);
    // The key comes from the facts themselves, so an entry cannot hold the facts of another
    // directory.
    Repository& known = repository(facts->gitDirectory);
    // Compares the facts, not the pointers: equal facts in a new object change nothing and save
    // nothing.
    if (known.facts && *known.facts == *facts)
        return;
    known.facts = facts;
    save();
}

// Finds or creates the entry, marks it as the newest and drops the oldest when there are more than
// limit. A call adds at most one entry, so removing one is enough.
template <typename Key, typename Entry>
Entry& KnownGitFacts::learnt(QHash<Key, Entry>& entries, const Key& key, int limit)
{
    // Must come before the removal: a new entry with its counter still unset could be taken for
    // the oldest. With a limit of 2 and counters 1 and 2, the new entry gets 3 and the one with 1
    // goes.
    entries[key].learnt = ++learnt_;
    if (entries.size() > limit) {
        entries.erase(std::min_element(
            entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.learnt < b.learnt; }));
    }
    // Looked up again because erasing may move the other entries of a QHash.
    return entries[key];
}

void KnownGitFacts::load(const QByteArray& bytes)
{
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    // Bytes that are not JSON give an empty object, whose format reads as 0, so an empty or
    // damaged file ends here as well.
    if (root.value(QStringLiteral("format")).toInt() != fileFormat)
        return;
    for (const QJsonValue& value : root.value(QStringLiteral("programs")).toArray()) {
        const QJsonObject object = value.toObject();
        const QByteArray key = object.value(QStringLiteral("key")).toString().toLatin1();
        if (key.isEmpty())
            continue;
        // The key in the file is already hashed and must not go through programKey() again.
        Program& program = programEntry(key);
        if (!program.version)
            program.version = text(object.value(QStringLiteral("version")));
        const QJsonObject authors = object.value(QStringLiteral("authors")).toObject();
        for (auto author = authors.begin(); author != authors.end(); ++author) {
            const QJsonObject identity = author.value().toObject();
            const std::optional<QString> name = text(identity.value(QStringLiteral("name")));
            const std::optional<QString> email = text(identity.value(QStringLiteral("email")));
            // An identity needs both its name and its email; half of one is skipped.
            if (name && email && !program.authors.contains(author.key().toLatin1()))
                program.authors.insert(author.key().toLatin1(), Domain::GitIdentity { *name, *email });
        }
        const QJsonObject files = object.value(QStringLiteral("attributeFiles")).toObject();
        // saved() leaves the object out when no files are known, so an empty one means unknown.
        // Inside it only "configured" may be null.
        if (!program.attributeFiles && !files.isEmpty())
            program.attributeFiles = std::make_shared<const AttributeFiles>(AttributeFiles {
                text(files.value(QStringLiteral("configured"))), files.value(QStringLiteral("global")).toString(),
                files.value(QStringLiteral("system")).toString() });
    }
    const QJsonArray repositories = root.value(QStringLiteral("repositories")).toArray();
    for (const QJsonValue& value : repositories) {
        const QJsonObject object = value.toObject();
        const QString gitDirectory = object.value(QStringLiteral("gitDirectory")).toString();
        // A repository already known in this session is skipped whole, unlike a program, whose
        // missing facts are filled in one by one: its index and facts in memory are newer than the
        // file.
        if (gitDirectory.isEmpty() || repositories_.contains(gitDirectory))
            continue;
        Repository& known = repository(gitDirectory);
        const std::optional<QString> fingerprint = text(object.value(QStringLiteral("fingerprint")));
        const std::optional<IndexFingerprint::Stamp> stamp = stampOf(object.value(QStringLiteral("stamp")).toArray());
        // The fingerprint is taken only together with its stamp.
        if (fingerprint && stamp)
            known.index = IndexFingerprint::Taken { *fingerprint, stamp };
        const QJsonObject facts = object.value(QStringLiteral("lfs")).toObject();
        const std::optional<QString> factsFingerprint = text(facts.value(QStringLiteral("fingerprint")));
        // The directory is not stored with the facts but put back from the surrounding object.
        if (factsFingerprint)
            known.facts = std::make_shared<const IndexFacts>(IndexFacts { gitDirectory, *factsFingerprint,
                facts.value(QStringLiteral("partialClone")).toBool(),
                facts.value(QStringLiteral("attributes")).toString(), facts.value(QStringLiteral("lfs")).toBool() });
    }
}

// Builds the text that load() reads, so the key names and the nesting must match there. Reads both
// hashes, so it needs the caller's lock.
QByteArray KnownGitFacts::saved() const
{
    QJsonArray programs;
    for (const auto& entry : inLearntOrder(programs_)) {
        QJsonObject object { { QStringLiteral("key"), QString::fromLatin1(entry.key()) },
            { QStringLiteral("version"), text(entry->version) } };
        if (const std::shared_ptr<const AttributeFiles>& files = entry->attributeFiles)
            object.insert(QStringLiteral("attributeFiles"),
                QJsonObject { { QStringLiteral("configured"), text(files->attributesFile) },
                    { QStringLiteral("global"), files->globalPath }, { QStringLiteral("system"), files->systemPath } });
        QJsonObject authors;
        for (auto author = entry->authors.cbegin(); author != entry->authors.cend(); ++author)
            authors.insert(QString::fromLatin1(author.key()),
                QJsonObject { { QStringLiteral("name"), author->name }, { QStringLiteral("email"), author->email } });
        if (!authors.isEmpty())
            object.insert(QStringLiteral("authors"), authors);
        programs.append(object);
    }
    QJsonArray repositories;
    for (const auto& entry : inLearntOrder(repositories_)) {
        QJsonObject object { { QStringLiteral("gitDirectory"), entry.key() } };
        // The same condition as in load(), which would drop a fingerprint without a stamp.
        if (entry->index && entry->index->stamp) {
            object.insert(QStringLiteral("fingerprint"), entry->index->fingerprint);
            object.insert(QStringLiteral("stamp"), stampArray(*entry->index->stamp));
        }
        // The outer "lfs" is the object of all index facts, the inner one a single flag within it.
        if (const std::shared_ptr<const IndexFacts>& facts = entry->facts)
            object.insert(QStringLiteral("lfs"),
                QJsonObject { { QStringLiteral("fingerprint"), facts->fingerprint },
                    { QStringLiteral("partialClone"), facts->partialClone },
                    { QStringLiteral("attributes"), facts->attributes }, { QStringLiteral("lfs"), facts->lfs } });
        repositories.append(object);
    }
    return QJsonDocument(
        QJsonObject { { QStringLiteral("format"), fileFormat }, { QStringLiteral("programs"), programs },
            { QStringLiteral("repositories"), repositories } })
        .toJson(QJsonDocument::Compact);
}

// Reports no failure: facts that could not be written stay in memory, and the next change writes
// everything again. The lock held by the callers keeps two threads from saving at once.
void KnownGitFacts::save() const
{
    if (path_.isEmpty())
        return;
    // A file of our own next to the target, renamed over it: a reader in another process sees the old
    // file or the new one. Nothing is synced: a file lost in a crash only costs the runs it saved.
    const QFileInfo target(path_);
    if (!QDir().mkpath(target.absolutePath()))
        return;
    // In the target's own folder, because a rename replaces a file in one step only within one
    // file system. The random part keeps processes that save at the same time out of each other's
    // file.
    const QString temporary = target.absoluteFilePath() + QLatin1Char('.')
        + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".new");
    QFile file(temporary);
    // It names the user's repositories and identities: for the owner's eyes only.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    const QByteArray bytes = saved();
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    // The system's rename replaces an existing target, which QFile::rename refuses to do. After a
    // short write or a failed rename the old file stays and the temporary one is removed.
    if (!written || ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path_).constData()) != 0)
        QFile::remove(temporary);
}

} // namespace Orvo::Infrastructure
