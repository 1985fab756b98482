// What a probe that found no usable working copy gives as an addition to the repository list.
#include "Domain/Catalog/CatalogAddition.h"
#include "Domain/Catalog/RepositoryProbe.h"

#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Orvo::Domain::CatalogAddition;
using Orvo::Domain::CatalogAdditionOutcome;
using Orvo::Domain::RepositoryLinkStatus;

// The name serves as the test's name and as its text in messages; it takes no part in the mapping
// that is checked.
struct RefusalCase {
    const char* name;
    RepositoryLinkStatus status;
    CatalogAdditionOutcome outcome;
};

// Without this GoogleTest would print the struct as raw bytes.
void PrintTo(const RefusalCase& refusal, std::ostream* out)
{
    *out << refusal.name;
}

class CatalogRefusalTest : public testing::TestWithParam<RefusalCase> { };

// A refusal must not carry an entry, since no usable working copy was found that could be listed.
TEST_P(CatalogRefusalTest, GivesTheProbesRefusalWithoutAnEntry)
{
    const CatalogAddition addition = CatalogAddition::refusedBy(GetParam().status);
    EXPECT_EQ(addition.outcome, GetParam().outcome);
    EXPECT_EQ(addition.entry, std::nullopt);
}

// The first six rows map a status to the outcome of the same name. The rest share NotRepository:
// Unknown and Valid, and a number cast to the enum, which shows that the conversion needs a
// fallback for values it does not know. A new refusal status needs its own row here, or it may end
// in that fallback unnoticed.
INSTANTIATE_TEST_SUITE_P(EveryStatus, CatalogRefusalTest,
    testing::Values(RefusalCase { "Missing", RepositoryLinkStatus::Missing, CatalogAdditionOutcome::Missing },
        RefusalCase { "NotRepository", RepositoryLinkStatus::NotRepository, CatalogAdditionOutcome::NotRepository },
        RefusalCase { "Untrusted", RepositoryLinkStatus::Untrusted, CatalogAdditionOutcome::Untrusted },
        RefusalCase { "NeedsNewerGit", RepositoryLinkStatus::NeedsNewerGit, CatalogAdditionOutcome::NeedsNewerGit },
        RefusalCase { "Bare", RepositoryLinkStatus::Bare, CatalogAdditionOutcome::Bare },
        RefusalCase { "GitDirectory", RepositoryLinkStatus::GitDirectory, CatalogAdditionOutcome::GitDirectory },
        // Statuses that are no refusal say only that the folder is not a repository.
        RefusalCase { "Unknown", RepositoryLinkStatus::Unknown, CatalogAdditionOutcome::NotRepository },
        RefusalCase { "Valid", RepositoryLinkStatus::Valid, CatalogAdditionOutcome::NotRepository },
        RefusalCase { "OutOfRange", static_cast<RepositoryLinkStatus>(42), CatalogAdditionOutcome::NotRepository }),
    Orvo::Tests::CaseName());

} // namespace
