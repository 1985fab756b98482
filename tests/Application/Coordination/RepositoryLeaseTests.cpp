/*
 * Checks that a RepositoryLease hands out each generation once when several threads advance it
 * together, and that only the newest generation is current.
 */
#include "Application/Coordination/RepositoryLease.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace Orvo::Tests {
namespace {

using Application::RepositoryLease;

TEST(RepositoryLeaseTest, ThreadsAdvancingTheGenerationAtOnceEachGetADifferentNewValue)
{
    RepositoryLease lease(QStringLiteral("/work/repo"));
    EXPECT_EQ(lease.generation(), 0);
    EXPECT_TRUE(lease.isCurrent(0));

    constexpr int threads = 4;
    constexpr int advances = 5000;
    // Sized before the threads start, so each one appends to a list of its own and the references
    // they hold stay valid.
    std::vector<std::vector<qint64>> given(threads);
    std::vector<std::thread> advancing;
    for (int thread = 0; thread < threads; ++thread)
        advancing.emplace_back([&lease, &mine = given[thread]] {
            for (int advance = 0; advance < advances; ++advance)
                mine.push_back(lease.advance());
        });
    for (auto& thread : advancing)
        thread.join();

    std::set<qint64> values;
    for (const auto& mine : given)
        values.insert(mine.begin(), mine.end());
    // 4 threads with 5000 advances each make 20000 values. A set of that size reaching from 1 to
    // 20000 has neither a duplicate nor a gap.
    EXPECT_EQ(values.size(), std::size_t { threads * advances });
    EXPECT_EQ(*values.begin(), 1);
    EXPECT_EQ(*values.rbegin(), threads * advances);
    EXPECT_EQ(lease.generation(), threads * advances);
    EXPECT_FALSE(lease.isCurrent(0));
    EXPECT_TRUE(lease.isCurrent(threads * advances));
    EXPECT_EQ(lease.path(), QStringLiteral("/work/repo"));
}

} // namespace
} // namespace Orvo::Tests
