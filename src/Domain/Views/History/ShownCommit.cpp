/*
 * Supplies the states of the commit details pane: two fixed headings without details, and one
 * built from a commit that has been read. Absent details are what tell a mere heading from a
 * commit.
 */
#include "Domain/Views/History/ShownCommit.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

const ShownCommit& ShownCommit::none()
{
    // Built once on the first call and shared by reference afterwards.
    static const ShownCommit shown { .details = std::nullopt,
        .heading = QStringLiteral("Select a commit to see its details.") };
    return shown;
}

const ShownCommit& ShownCommit::loading()
{
    static const ShownCommit shown { .details = std::nullopt, .heading = QStringLiteral("Loading commit\u2026") };
    return shown;
}

ShownCommit ShownCommit::of(const CommitDetails& details)
{
    return ShownCommit { .details = details, .heading = details.commit.id };
}

QString ShownCommit::toString() const
{
    return RecordText(QStringLiteral("ShownCommit")).add("Details", details).add("Heading", heading).text();
}

} // namespace Orvo::Domain
