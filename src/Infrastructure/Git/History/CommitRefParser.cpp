/*
 * Splits git's decoration text into entries, classifies each by its prefix, and sorts the kept
 * refs by kind. Entries that fit no known form are dropped silently, so unexpected decorations
 * never fail a history read.
 */
#include "Infrastructure/Git/History/CommitRefParser.h"

#include "Infrastructure/Git/Parsing/DisplayText.h"

#include <algorithm>
#include <optional>

namespace Orvo::Infrastructure {

namespace {

using Domain::CommitRef;
using Domain::CommitRefKind;

// The entry without its prefix as a ref of the kind, or nothing when it is not longer than the prefix.
std::optional<CommitRef> named(QStringView entry, QStringView prefix, CommitRefKind kind)
{
    // An entry equal to its prefix is refused too, as it would give a ref with an empty name.
    if (!entry.startsWith(prefix) || entry.size() <= prefix.size())
        return std::nullopt;
    const QByteArray name = entry.sliced(prefix.size()).toUtf8();
    return CommitRef { .name = DisplayText::clip(name, CommitRefParser::nameLimit), .kind = kind };
}

std::optional<CommitRef> read(QStringView entry)
{
    static const QString head = QStringLiteral("HEAD");
    static const QString current = QStringLiteral("HEAD -> ");
    static const QString tag = QStringLiteral("tag: ");
    static const QString heads = QStringLiteral("refs/heads/");
    static const QString remotes = QStringLiteral("refs/remotes/");
    static const QString tags = QStringLiteral("refs/tags/");
    if (entry == head)
        return CommitRef { .name = head, .kind = CommitRefKind::DetachedHead };
    // For "HEAD -> refs/heads/main" the first 8 characters go here and named() removes
    // "refs/heads/", leaving "main".
    if (entry.startsWith(current) && entry.size() > current.size())
        return named(entry.sliced(current.size()), heads, CommitRefKind::CurrentBranch);
    if (entry.startsWith(tag) && entry.size() > tag.size())
        return named(entry.sliced(tag.size()), tags, CommitRefKind::Tag);
    // Whatever is left must be a local branch; named() rejects other namespaces such as
    // "refs/stash".
    if (!entry.startsWith(remotes))
        return named(entry, heads, CommitRefKind::Branch);
    if (entry.endsWith(QLatin1String("/HEAD")))
        return std::nullopt;
    return named(entry, remotes, CommitRefKind::RemoteBranch);
}

} // namespace

QList<CommitRef> CommitRefParser::parse(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    const QString text = QString::fromUtf8(bytes);
    QList<CommitRef> refs;
    for (const QStringView entry : QStringView(text).split(QStringView(u", "), Qt::SkipEmptyParts)) {
        // The limit counts kept refs before sorting, so git's order decides which survive, not
        // their kind.
        if (refs.size() >= limit)
            break;
        if (auto ref = read(entry))
            refs.append(std::move(*ref));
    }
    // The order comes from the declaration order of CommitRefKind's values.
    std::stable_sort(
        refs.begin(), refs.end(), [](const CommitRef& left, const CommitRef& right) { return left.kind < right.kind; });
    return refs;
}

} // namespace Orvo::Infrastructure
