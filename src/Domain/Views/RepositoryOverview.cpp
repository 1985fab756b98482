/*
 * Assembles the texts of the repository details from a snapshot and the details read for it. of()
 * is the entry point: it formats the contributors, then hands the history and contents to the
 * static helpers, each of which also works on its own. The branch line comes from
 * RepositoryHeader, so both places word it alike. The two value methods repackage the finished
 * lists as variants for the properties.
 */
#include "Domain/Views/RepositoryOverview.h"

#include "Domain/Catalog/RepositoryEntry.h"
#include "Domain/Common/Counted.h"
#include "Domain/Presentation/Text/RelativeTime.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/RepositoryHeader.h"

#include <QVariant>

namespace Orvo::Domain {

RepositoryOverview RepositoryOverview::of(const RepositorySnapshot& snapshot, const RepositoryDetails& details)
{
    // Contributors keep their incoming order; only the number of commits is turned into text, by
    // the same count() that words the history line.
    QList<Person> people;
    people.reserve(details.people.size());
    for (const Contributor& contributor : details.people)
        people.append(Person { .identity = contributor.identity, .commits = count(contributor.commits) });
    return RepositoryOverview {
        .name = RepositoryEntry::displayName(snapshot.root),
        .path = snapshot.root,
        .branch = RepositoryHeader::from(&snapshot).branchText,
        .commits = commitsOf(snapshot.branch, details.history),
        .dates = datesOf(&details.history),
        .people = std::move(people),
        .factColumns = columnsOf(snapshot, details.contents),
    };
}

QString RepositoryOverview::commitsOf(const std::optional<QString>& branch, const BranchHistory& history)
{
    // Tested before the branch and the total, so a branch without commits reads "No commits yet"
    // even when allCommits is not 0.
    if (history.commits == 0)
        return QStringLiteral("No commits yet");
    // Without a branch the count is worded as running up to the current commit: 12 commits out of
    // 40 give "12 commits up to this commit · 40 on all branches".
    return count(history.commits) + (branch ? QStringLiteral(" on ") + *branch : QStringLiteral(" up to this commit"))
        + QStringLiteral(" · ") + Counted::grouped(history.allCommits) + QStringLiteral(" on all branches");
}

QString RepositoryOverview::datesOf(const BranchHistory* history)
{
    // Both dates are followed below, so a missing history or either missing date gives an empty
    // text rather than half a sentence.
    if (!history || !history->first || !history->latest)
        return QString();
    return QStringLiteral("First commit ") + RelativeTime::localDay(*history->first) + QStringLiteral(" · latest ")
        + RelativeTime::localDay(*history->latest);
}

QList<QList<RepositoryOverview::Fact>> RepositoryOverview::columnsOf(
    const RepositorySnapshot& snapshot, const RepositoryContents& contents)
{
    // The setup note is added only when there are LFS files, so a repository without them reads
    // "Not used" whether or not LFS is installed.
    QString lfs = QStringLiteral("Not used");
    if (contents.lfsFiles != 0) {
        lfs = Counted::of(contents.lfsFiles, QStringLiteral("file"));
        if (!snapshot.lfsInstalled)
            lfs += QStringLiteral(" · Git LFS is not set up here");
    }
    // The outer list holds the columns and each inner list its facts from top to bottom, so the
    // order here is the order of the result. The worktree count leaves out the current one: 0
    // reads "Only this one" and 2 reads "2 more".
    return {
        {
            Fact { .label = QStringLiteral("Branches"),
                .value = Counted::grouped(contents.localBranches) + QStringLiteral(" local · ")
                    + Counted::grouped(contents.remoteBranches) + QStringLiteral(" remote") },
            Fact { .label = QStringLiteral("Tags"), .value = Counted::grouped(contents.tags) },
            Fact { .label = QStringLiteral("Stashes"), .value = Counted::grouped(contents.stashes) },
            Fact { .label = QStringLiteral("Submodules"), .value = Counted::grouped(contents.submodules) },
        },
        {
            Fact { .label = QStringLiteral("Git LFS"), .value = lfs },
            Fact { .label = QStringLiteral("Size on disk"),
                .value = Counted::size(contents.gitSize) + QStringLiteral(" in the Git folder") },
            Fact { .label = QStringLiteral("History"),
                .value = contents.isShallow ? QStringLiteral("Shallow clone: older commits are not here")
                                            : QStringLiteral("Complete") },
            Fact { .label = QStringLiteral("Worktrees"),
                .value = contents.worktrees == 0 ? QStringLiteral("Only this one")
                                                 : QString::number(contents.worktrees) + QStringLiteral(" more") },
        },
    };
}

QString RepositoryOverview::count(qint64 commits)
{
    // Only exactly 1 takes the singular, so 0 gives "0 commits".
    return Counted::grouped(commits) + (commits == 1 ? QStringLiteral(" commit") : QStringLiteral(" commits"));
}

QVariantList RepositoryOverview::peopleValue() const
{
    // Builds a new list on each read of the people property, with every row wrapped as a variant
    // because the property's type is a list of variants.
    QVariantList values;
    values.reserve(people.size());
    for (const Person& person : people)
        values.append(QVariant::fromValue(person));
    return values;
}

QVariantList RepositoryOverview::factColumnsValue() const
{
    QVariantList values;
    values.reserve(factColumns.size());
    // Each inner list is wrapped in a DetailColumn, so a reader of the property gets one typed
    // value per column instead of a bare nested list.
    for (const QList<Fact>& facts : factColumns)
        values.append(QVariant::fromValue(DetailColumn { facts }));
    return values;
}

} // namespace Orvo::Domain
