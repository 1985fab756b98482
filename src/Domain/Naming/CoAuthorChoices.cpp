/*
 * Orders the people offered as co-authors by how often they occur, and searches such a list for
 * typed text. Both functions keep the input order among equals.
 */
#include "Domain/Naming/CoAuthorChoices.h"

#include <QHash>
#include <QString>

#include <algorithm>

namespace Orvo::Domain::CoAuthorChoices {

QList<GitIdentity> rank(const QList<GitIdentity>& identities, const std::optional<GitIdentity>& own)
{
    struct Group {
        GitIdentity first;
        qsizetype size = 0;
    };
    QList<Group> groups;
    // Maps the case-folded email to an index into groups, which stays valid while the list grows.
    // The first identity seen for an email stands for its group.
    QHash<QString, qsizetype> groupOf;
    for (const GitIdentity& identity : identities) {
        // An identity whose text form cannot be parsed back is neither counted nor offered.
        if (!GitIdentity::parse(identity.display()))
            continue;
        const QString key = identity.email.toCaseFolded();
        const auto found = groupOf.constFind(key);
        if (found != groupOf.cend()) {
            ++groups[*found].size;
            continue;
        }
        groupOf.insert(key, groups.size());
        groups.append(Group { identity, 1 });
    }
    // Removal shifts the indexes held in groupOf, so it has to wait until counting is over.
    if (own)
        groups.removeIf([&](const Group& group) { return group.first.isSamePerson(*own); });
    std::stable_sort(
        groups.begin(), groups.end(), [](const Group& left, const Group& right) { return left.size > right.size; });
    QList<GitIdentity> ranked;
    ranked.reserve(groups.size());
    for (const Group& group : std::as_const(groups))
        ranked.append(group.first);
    return ranked;
}

QList<GitIdentity> find(const QList<GitIdentity>& identities, QStringView typed)
{
    QList<GitIdentity> matches;
    if (const auto parsed = GitIdentity::parse(typed)) {
        for (const GitIdentity& identity : identities) {
            if (identity.isSamePerson(*parsed))
                matches.append(identity);
        }
        // A complete identity that is not in the list is offered as typed, so a new person can be
        // chosen.
        if (matches.isEmpty())
            matches.append(*parsed);
        return matches;
    }
    const QStringView search = typed.trimmed();
    for (const GitIdentity& identity : identities) {
        if (identity.name.contains(search, Qt::CaseInsensitive) || identity.email.contains(search, Qt::CaseInsensitive))
            matches.append(identity);
    }
    return matches;
}

} // namespace Orvo::Domain::CoAuthorChoices
