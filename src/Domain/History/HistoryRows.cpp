/*
 * Packs a listing's commits into byte records and rebuilds them as commits on request. A view is a
 * shared store and a row count; reading takes the record from the store and decodes it, looking
 * its author up by number in the shared table. Appending either extends the store in place or
 * first copies the view's rows into a new one. Ids and rows are compared as packed bytes, so
 * searching and comparing build no commits. The encoder and decoder must handle the fields in the
 * same order, because records carry no field names.
 */
#include "Domain/History/HistoryRows.h"

#include "Domain/History/PackedRecords.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace Orvo::Domain {

// Every author (name and e-mail) once, numbered in the order first seen. Shared by the stores of one listing, which
// only ever add to it, so a number stays valid in each.
struct HistoryRowPeople {
    std::vector<std::pair<QString, QString>> list;
    QHash<std::pair<QString, QString>, std::size_t> numbers;

    // Returns the person's existing number or adds them at the end. The number is the index in the
    // list, so the first author gets 0 and the next new one 1; entries must not be removed or
    // reordered while records refer to them.
    std::size_t numberOf(const QString& author, const QString& email)
    {
        std::pair<QString, QString> person { author, email };
        const auto found = numbers.constFind(person);
        if (found != numbers.cend())
            return found.value();
        list.push_back(person);
        numbers.insert(std::move(person), list.size() - 1);
        return list.size() - 1;
    }
};

namespace {

using PackedBytes::Buffer;

enum PathFlags : std::uint8_t {
    HasPath = 1,
    HasOriginalPath = 2,
};

std::span<const std::uint8_t> bytesOfArray(const QByteArray& bytes)
{
    return { reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()) };
}

// A row: its author's number, then id, parents, date, subject, paths and references.
void encodeRow(Buffer& bytes, const HistoryCommit& commit, HistoryRowPeople& people)
{
    PackedBytes::putNumber(bytes, people.numberOf(commit.author, commit.email));
    PackedBytes::putId(bytes, commit.id);
    PackedBytes::putNumber(bytes, static_cast<std::size_t>(commit.parents.size()));
    for (const QString& parent : commit.parents)
        PackedBytes::putId(bytes, parent);
    PackedBytes::putText(bytes, commit.date);
    PackedBytes::putText(bytes, commit.subject);
    // One byte tells which optional paths follow: 0 for neither, 1 or 2 for one of them, 3 for
    // both. The decoder needs it to tell a missing path from the next field.
    bytes.append(static_cast<std::uint8_t>((commit.path ? HasPath : 0) | (commit.originalPath ? HasOriginalPath : 0)));
    if (commit.path)
        PackedBytes::putBytes(bytes, bytesOfArray(commit.path->bytes()));
    if (commit.originalPath)
        PackedBytes::putBytes(bytes, bytesOfArray(commit.originalPath->bytes()));
    PackedBytes::putNumber(bytes, static_cast<std::size_t>(commit.refs.size()));
    for (const CommitRef& ref : commit.refs) {
        PackedBytes::putNumber(bytes, static_cast<std::size_t>(static_cast<int>(ref.kind)));
        PackedBytes::putText(bytes, ref.name);
    }
}

GitPath storedPathOf(const std::uint8_t*& at)
{
    const std::span<const std::uint8_t> bytes = PackedBytes::takeBytes(at);
    return GitPath(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

HistoryCommit decodeRow(std::span<const std::uint8_t> record, const HistoryRowPeople& people)
{
    const std::uint8_t* at = record.data();
    // The author number leads the record, so it must be taken before the id: each take moves the
    // position on to the next field.
    const auto& [author, email] = people.list[PackedBytes::takeNumber(at)];
    HistoryCommit commit { .id = PackedBytes::takeId(at), .author = author, .email = email };
    const std::size_t parents = PackedBytes::takeNumber(at);
    commit.parents.reserve(static_cast<qsizetype>(parents));
    for (std::size_t i = 0; i < parents; ++i)
        commit.parents.append(PackedBytes::takeId(at));
    commit.date = PackedBytes::takeText(at);
    commit.subject = PackedBytes::takeText(at);
    const std::uint8_t flags = *at++;
    if ((flags & HasPath) != 0)
        commit.path = storedPathOf(at);
    if ((flags & HasOriginalPath) != 0)
        commit.originalPath = storedPathOf(at);
    const std::size_t refs = PackedBytes::takeNumber(at);
    commit.refs.reserve(static_cast<qsizetype>(refs));
    for (std::size_t i = 0; i < refs; ++i) {
        // The kind was written before the name, but the name is initialised first below, so the
        // kind is read in a statement of its own.
        const auto kind = static_cast<CommitRefKind>(PackedBytes::takeNumber(at));
        commit.refs.append(CommitRef { .name = PackedBytes::takeText(at), .kind = kind });
    }
    return commit;
}

// A record's author number, and the bytes after it.
std::pair<std::size_t, std::span<const std::uint8_t>> splitAuthor(std::span<const std::uint8_t> record)
{
    const std::uint8_t* at = record.data();
    const std::size_t person = PackedBytes::takeNumber(at);
    // The distance moved is the length of the number: 1 byte for authors 0 to 127, 2 bytes from
    // 128 on.
    return { person, record.subspan(static_cast<std::size_t>(at - record.data())) };
}

bool sameBytes(std::span<const std::uint8_t> one, std::span<const std::uint8_t> other)
{
    return one.size() == other.size() && (one.empty() || std::memcmp(one.data(), other.data(), one.size()) == 0);
}

// The bytes of a record's id.
std::span<const std::uint8_t> idBytesOf(std::span<const std::uint8_t> record)
{
    const std::uint8_t* at = splitAuthor(record).second.data();
    return PackedBytes::skipId(at);
}

} // namespace

struct HistoryRows::Store {
    PackedRecords rows;
    std::shared_ptr<HistoryRowPeople> people;

    Store()
        : people(std::make_shared<HistoryRowPeople>())
    {
    }
    // The first `count` rows of another store.
    Store(const Store& other, qsizetype count)
        : rows(other.rows, count)
        , people(other.people)
    {
    }

    void append(const QList<HistoryCommit>& commits)
    {
        Buffer bytes;
        for (const HistoryCommit& commit : commits) {
            // One buffer serves all rows; the store copies each record, so clearing it leaves
            // earlier rows intact.
            bytes.clear();
            encodeRow(bytes, commit, *people);
            rows.append({ bytes.constData(), static_cast<std::size_t>(bytes.size()) });
        }
    }
};

HistoryRows::HistoryRows(const QList<HistoryCommit>& commits)
    : store_(commits.isEmpty() ? nullptr : std::make_shared<Store>())
    , size_(commits.size())
{
    if (store_)
        store_->append(commits);
}

HistoryRows HistoryRows::appended(const QList<HistoryCommit>& commits) const
{
    if (commits.isEmpty())
        return *this;
    HistoryRows rows;
    // Only a view that reaches the store's end may add to it. For a view of 100 rows in a store of
    // 200, new rows would land behind row 199 instead of following the view, so its 100 rows are
    // copied first. Older views keep their own count and do not see the added rows.
    if (store_ && store_->rows.size() == size_)
        rows.store_ = store_;
    else
        rows.store_ = store_ ? std::make_shared<Store>(*store_, size_) : std::make_shared<Store>();
    rows.store_->append(commits);
    rows.size_ = size_ + commits.size();
    return rows;
}

HistoryCommit HistoryRows::at(qsizetype index) const
{
    return decodeRow(store_->rows.at(index), *store_->people);
}

QString HistoryRows::idAt(qsizetype index) const
{
    const std::uint8_t* at = splitAuthor(store_->rows.at(index)).second.data();
    return PackedBytes::takeId(at);
}

qsizetype HistoryRows::indexOf(QStringView id) const
{
    Buffer wanted;
    // The wanted id is packed the way rows hold theirs. An id in capitals is packed as text, so it
    // does not match the same id in lowercase.
    PackedBytes::putId(wanted, id);
    const std::span<const std::uint8_t> bytes(wanted.constData(), static_cast<std::size_t>(wanted.size()));
    for (qsizetype i = 0; i < size_; ++i) {
        if (sameBytes(idBytesOf(store_->rows.at(i)), bytes))
            return i;
    }
    return -1;
}

bool HistoryRows::sameIds(const HistoryRows& other, qsizetype count) const
{
    if (count > size_ || count > other.size_)
        return false;
    // Stored rows are not changed after they are added, so one store means the same leading rows.
    // Two views without a store also end here.
    if (store_ == other.store_)
        return true;
    for (qsizetype i = 0; i < count; ++i) {
        if (!sameBytes(idBytesOf(store_->rows.at(i)), idBytesOf(other.store_->rows.at(i))))
            return false;
    }
    return true;
}

bool HistoryRows::sameRows(const HistoryRows& other, qsizetype count) const
{
    if (count > size_ || count > other.size_)
        return false;
    if (store_ == other.store_)
        return true;
    for (qsizetype i = 0; i < count; ++i) {
        const std::span<const std::uint8_t> one = store_->rows.at(i);
        const std::span<const std::uint8_t> two = other.store_->rows.at(i);
        // With a shared author table equal authors have equal numbers, so whole records can be
        // compared. With separate tables one person may be 0 here and 5 there, so the numbers are
        // split off and the names and e-mails compared instead.
        if (store_->people == other.store_->people) {
            if (!sameBytes(one, two))
                return false;
            continue;
        }
        const auto [person, rest] = splitAuthor(one);
        const auto [otherPerson, otherRest] = splitAuthor(two);
        if (!sameBytes(rest, otherRest) || store_->people->list[person] != other.store_->people->list[otherPerson])
            return false;
    }
    return true;
}

} // namespace Orvo::Domain
