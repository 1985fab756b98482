/*
 * Checks that the message spells the error kind's name and that this kind keeps its number, 9.
 */
#include "Domain/Errors/RepositoryException.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(RepositoryExceptionTest, MessageIsTheKindName)
{
    const RepositoryException error(RepositoryError::ChangedDuringRead);
    EXPECT_EQ(error.message(), QStringLiteral("ChangedDuringRead"));
    EXPECT_EQ(static_cast<int>(error.kind()), 9);
}
