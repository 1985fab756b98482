// Branch switches, detached checkouts, deletions and renames whose git is killed with SIGKILL at random moments
// (the cancellation ends git's whole process group): after every one the repository reads back whole, no lock file
// is left, nothing the user had is lost, HEAD and the working files are either where the write found them or wholly
// where it leads, and the result says what a fresh read proves. A state in between is reported for review.

#include "BranchRepositories.h"
#include "Support/FaultLoop.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

constexpr int faultFiles = 300;

// main: a.txt, src/f0 … f299 and a .gitignore for "*.keep"; "topic" changes every src file and adds 50 more.
TestRepository wideBranchRepository()
{
    TestRepository repository;
    repository.write(QStringLiteral(".gitignore"), "*.keep\n");
    repository.write(QStringLiteral("a.txt"), "a\n");
    for (int file = 0; file < faultFiles; ++file)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "main " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "topic" });
    for (int file = 0; file < faultFiles; ++file)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "topic " + QByteArray::number(file) + "\n");
    for (int file = 0; file < 50; ++file)
        repository.write(QStringLiteral("new/n%1.txt").arg(file), "new " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("topic work"));
    repository.git({ "switch", "--quiet", "main" });
    return repository;
}

enum class Faulted { Switch, Checkout, Delete, Rename };

struct FaultCase {
    std::string name;
    Faulted kind;
    unsigned seed;
};

void PrintTo(const FaultCase& test, std::ostream* out)
{
    *out << test.name;
}

// What the user has that no branch write may touch: an ignored file, and a change to a file both branches share,
// which a switch carries along.
constexpr QByteArrayView userFile = "mine\n";
constexpr QByteArrayView userChange = "my change\n";
const QString userStatus = QStringLiteral("M a.txt");

// main checked out and unchanged but for the user's own; topic at its tip with a configuration key.
void prepare(const TestRepository& repository, const QString& topicTip)
{
    if (!tipOf(repository, "trunk").isEmpty() && tipOf(repository, "main").isEmpty())
        repository.git({ "branch", "-m", "trunk", "main" });
    repository.git({ "symbolic-ref", "HEAD", "refs/heads/main" });
    repository.git({ "reset", "--quiet", "--hard", "main" });
    repository.git({ "clean", "-fdq" });
    repository.git({ "branch", "-f", "topic", topicTip });
    repository.tryGit({ "config", "--remove-section", "branch.trunk" });
    repository.git({ "config", "branch.main.description", "the main line" });
    repository.git({ "config", "branch.topic.description", "the topic" });
    repository.write(QStringLiteral("user.keep"), userFile.toByteArray());
    repository.write(QStringLiteral("a.txt"), userChange.toByteArray());
}

GitWriteRequest requestFor(const TestRepository& repository, Faulted kind, const QString& topicTip)
{
    switch (kind) {
    case Faulted::Switch: return branchRequest(repository, BranchAction::Switch, { .name = "topic" });
    case Faulted::Checkout: return branchRequest(repository, BranchAction::Checkout, { .name = topicTip });
    case Faulted::Delete:
        return branchRequest(repository, BranchAction::Delete, { .name = "topic", .forceAt = topicTip });
    case Faulted::Rename: return renameRequest(repository, "main", "trunk");
    }
    return renameRequest(repository, "main", "trunk");
}

QString status(const TestRepository& repository)
{
    return repository.git({ "status", "--porcelain" }).text();
}

// Whether the write took effect, whole; fails the test for a state that is neither as found nor whole.
bool checkState(const TestRepository& repository, Faulted kind, const QString& mainTip, const QString& topicTip,
    const GitWriteResult& result)
{
    const QString ref = headRef(repository);
    switch (kind) {
    case Faulted::Switch:
    case Faulted::Checkout: {
        const QString target = kind == Faulted::Switch ? QStringLiteral("refs/heads/topic") : QString();
        const bool moved = ref == target && repository.head() == topicTip;
        const bool stayed = ref == "refs/heads/main" && repository.head() == mainTip;
        EXPECT_TRUE(moved || stayed) << ref.toStdString();
        // Working files and index wholly of the commit HEAD is on, the user's change carried; otherwise only a
        // result for review may say so.
        if (status(repository) != userStatus) {
            EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << status(repository).toStdString();
        }
        return moved;
    }
    case Faulted::Delete: {
        const QString tip = tipOf(repository, "topic");
        EXPECT_TRUE(tip.isEmpty() || tip == topicTip);
        if (tip.isEmpty()) {
            // The result names the tip, so that it can be found again.
            EXPECT_TRUE(result.message.contains(topicTip.left(8)) || result.outcome == GitWriteOutcome::Uncertain)
                << result.toString().toStdString();
            EXPECT_EQ(sectionKeys(repository, "topic"), QString());
        }
        EXPECT_EQ(ref, "refs/heads/main");
        EXPECT_EQ(status(repository), userStatus);
        return tip.isEmpty();
    }
    case Faulted::Rename: {
        const QString trunk = tipOf(repository, "trunk");
        const QString main = tipOf(repository, "main");
        // The branch is under exactly one of its names, at its tip.
        EXPECT_TRUE((trunk == mainTip && main.isEmpty()) || (main == mainTip && trunk.isEmpty()))
            << trunk.toStdString() << " " << main.toStdString();
        if (result.outcome == GitWriteOutcome::Succeeded) {
            EXPECT_EQ(ref, "refs/heads/trunk");
            EXPECT_EQ(repository.git({ "config", "branch.trunk.description" }).text(), "the main line");
        }
        if (result.outcome == GitWriteOutcome::Cancelled || result.outcome == GitWriteOutcome::Rejected) {
            EXPECT_EQ(ref, "refs/heads/main");
        }
        EXPECT_EQ(status(repository), userStatus);
        return !trunk.isEmpty();
    }
    }
    return false;
}

class BranchFault : public testing::TestWithParam<FaultCase> { };

TEST_P(BranchFault, GitKilledAtRandomMomentsLeavesTheRepositoryWholeAndTheResultProved)
{
    const FaultCase& test = GetParam();
    const TestRepository repository = wideBranchRepository();
    const QString mainTip = repository.head();
    const QString topicTip = tipOf(repository, "topic");

    FaultLoop loop { .name = test.name, .seed = test.seed, .repository = &repository, .kills = 12 };
    std::optional<GitWriteRequest> request;
    loop.prepare = [&](int) {
        prepare(repository, topicTip);
        request = requestFor(repository, test.kind, topicTip);
    };
    loop.request = [&](const CancellationToken& token) { return execute(*request, token); };
    loop.check = [&](const GitWriteResult& result) {
        const bool changed = checkState(repository, test.kind, mainTip, topicTip, result);
        EXPECT_EQ(repository.read(QStringLiteral("user.keep")), userFile);
        EXPECT_EQ(repository.read(QStringLiteral("a.txt")), userChange);
        const bool filesAsFound = status(repository) == userStatus;
        std::string state;
        switch (result.outcome) {
        case GitWriteOutcome::Succeeded:
            EXPECT_TRUE(changed) << result.toString().toStdString();
            state = "done";
            break;
        case GitWriteOutcome::Cancelled:
        case GitWriteOutcome::Rejected:
            // Said only when a read proved that nothing changed.
            EXPECT_FALSE(changed) << result.toString().toStdString();
            EXPECT_TRUE(filesAsFound);
            state = "unchanged: " + result.message.toStdString();
            break;
        case GitWriteOutcome::Uncertain:
            state = std::string("needs review: ") + (changed ? "changed" : "head unchanged")
                + (filesAsFound ? "" : ", working files half-way");
            break;
        default: break;
        }
        return FaultFinding { !filesAsFound ? WriteEffect::Between
                : changed                   ? WriteEffect::Done
                                            : WriteEffect::Unchanged,
            state };
    };
    loop.run();
}

INSTANTIATE_TEST_SUITE_P(Kinds, BranchFault,
    testing::Values(FaultCase { "Switch", Faulted::Switch, 20261231 },
        FaultCase { "Checkout", Faulted::Checkout, 20261232 }, FaultCase { "Delete", Faulted::Delete, 20261233 },
        FaultCase { "Rename", Faulted::Rename, 20261234 }),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

} // namespace
