// Stash pushes, applies and drops whose git is killed with SIGKILL at random moments (the cancellation ends git's
// whole process group): after every one the repository reads back whole, no lock file is left, nothing the user
// had is lost (a change is in the working tree or in the stash, a stash keeps its entry until it is dropped), and
// the result says only what a fresh read proves.

#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Merge/MergeRepositories.h"
#include "StashEntries.h"
#include "Support/FaultLoop.h"
#include "Support/RoutedWrites.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

constexpr int trackedFiles = 80;
constexpr int untrackedFiles = 10;

QString tracked(int file)
{
    return QStringLiteral("src/f%1.txt").arg(file);
}

QString untracked(int file)
{
    return QStringLiteral("new/n%1.txt").arg(file);
}

QByteArray changed(int file)
{
    return "changed " + QByteArray::number(file) + "\n";
}

QByteArray added(int file)
{
    return "new " + QByteArray::number(file) + "\n";
}

// What the user has that no stash write may touch: an ignored file of their own.
constexpr QByteArrayView userFile = "mine\n";

// base: src/f0 … f79 and a .gitignore for "*.keep".
TestRepository stashRepository()
{
    TestRepository repository;
    repository.write(QStringLiteral(".gitignore"), "*.keep\n");
    for (int file = 0; file < trackedFiles; ++file)
        repository.write(tracked(file), "base " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("base"));
    return repository;
}

void writeChanges(const TestRepository& repository)
{
    for (int file = 0; file < trackedFiles; ++file)
        repository.write(tracked(file), changed(file));
    for (int file = 0; file < untrackedFiles; ++file)
        repository.write(untracked(file), added(file));
}

void resetTree(const TestRepository& repository, const QString& base)
{
    repository.git({ "reset", "--quiet", "--hard", base });
    repository.git({ "clean", "-fdq" });
    repository.write(QStringLiteral("user.keep"), userFile.toByteArray());
}

bool clean(const TestRepository& repository)
{
    return repository.git({ "status", "--porcelain", "--untracked-files=all" }).text().isEmpty();
}

bool holds(const TestRepository& repository, const QString& relative, const QByteArray& content)
{
    QFile file(repository.path(relative));
    return file.open(QIODevice::ReadOnly) && file.readAll() == content;
}

// Every change of writeChanges() is in the working tree.
bool changesInTheTree(const TestRepository& repository)
{
    for (int file = 0; file < trackedFiles; ++file) {
        if (!holds(repository, tracked(file), changed(file)))
            return false;
    }
    for (int file = 0; file < untrackedFiles; ++file) {
        if (!holds(repository, untracked(file), added(file)))
            return false;
    }
    return true;
}

// The stash entry holds the same changes as the entry made from writeChanges() at the start, untracked files too.
bool sameChanges(const TestRepository& repository, const QString& stash, const QString& kept)
{
    return repository.tryGit({ "diff", "--quiet", kept, stash }).exitCode == 0
        && repository.tryGit({ "diff", "--quiet", kept + QStringLiteral("^3"), stash + QStringLiteral("^3") }).exitCode
        == 0;
}

enum class Faulted { Push, Apply, Drop };

struct FaultCase {
    std::string name;
    Faulted kind;
    unsigned seed;
};

void PrintTo(const FaultCase& test, std::ostream* out)
{
    *out << test.name;
}

class StashFault : public testing::TestWithParam<FaultCase> { };

TEST_P(StashFault, GitKilledAtRandomMomentsLosesNothingAndTheResultIsProved)
{
    const FaultCase& test = GetParam();
    const TestRepository repository = stashRepository();
    const QString base = repository.head();
    // The entry an apply applies: every change, the untracked files too.
    writeChanges(repository);
    repository.git({ "stash", "push", "--quiet", "--include-untracked", "-m", "kept" });
    const QString kept = stashIds(repository).front();
    // The three entries a drop starts from, made once.
    QStringList dropped;
    if (test.kind == Faulted::Drop) {
        for (const char* name : { "first", "middle", "last" }) {
            repository.write(tracked(0), QByteArray(name) + "\n");
            dropped.append(repository.git({ "stash", "create", name }).text());
        }
    }
    QStringList entries;
    std::optional<StashRequest> request;

    FaultLoop loop { .name = test.name, .seed = test.seed, .repository = &repository, .kills = 12 };
    loop.prepare = [&](int) {
        resetTree(repository, base);
        // A drop drops the middle one of three entries; the others must stay, in their order.
        entries.clear();
        if (test.kind == Faulted::Drop) {
            repository.git({ "stash", "clear" });
            for (const QString& made : dropped)
                repository.git({ "stash", "store", "-m", QStringLiteral("On main: dropped"), made });
            entries = stashIds(repository);
        }
        if (test.kind == Faulted::Push) {
            repository.git({ "stash", "clear" });
            writeChanges(repository);
        }
        request = StashRequest { .common = { .expected = plannedOn(repository) } };
        switch (test.kind) {
        case Faulted::Push:
            request->stash = { .message = QStringLiteral("pushed"), .includeUntracked = true };
            request->action = StashAction::Push;
            break;
        case Faulted::Apply:
            request->stash = { .id = kept };
            request->action = StashAction::Apply;
            break;
        case Faulted::Drop:
            request->stash = { .id = entries[1] };
            request->action = StashAction::Drop;
            break;
        }
    };
    loop.request = [&](const CancellationToken& token) { return execute(*request, token); };
    loop.check = [&](const GitWriteResult& result) {
        const QStringList after = stashIds(repository);
        EXPECT_EQ(repository.read(QStringLiteral("user.keep")), userFile);
        WriteEffect effect = WriteEffect::Between;
        switch (test.kind) {
        case Faulted::Push: {
            // At most the one new entry; every change is in the tree or in it.
            EXPECT_LE(after.size(), 1);
            EXPECT_TRUE(after.isEmpty() ? changesInTheTree(repository) : sameChanges(repository, after.front(), kept));
            if (result.outcome == GitWriteOutcome::Succeeded) {
                EXPECT_EQ(after.size(), 1);
                EXPECT_TRUE(clean(repository));
            } else if (result.outcome == GitWriteOutcome::Cancelled) {
                EXPECT_TRUE(after.isEmpty());
                EXPECT_TRUE(changesInTheTree(repository));
            } else {
                EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
                EXPECT_EQ(after.size(), 1);
            }
            if (after.size() == 1 && clean(repository))
                effect = WriteEffect::Done;
            else if (after.isEmpty() && changesInTheTree(repository))
                effect = WriteEffect::Unchanged;
            break;
        }
        case Faulted::Apply:
            EXPECT_EQ(after, QStringList { kept });
            if (result.outcome == GitWriteOutcome::Succeeded) {
                EXPECT_TRUE(changesInTheTree(repository));
                EXPECT_EQ(repository.git({ "diff", "--cached", "--name-only", "--diff-filter=M" }).text(), QString());
            } else if (result.outcome == GitWriteOutcome::Cancelled) {
                EXPECT_TRUE(clean(repository));
            } else {
                EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
            }
            if (after == QStringList { kept } && changesInTheTree(repository)
                && repository.git({ "diff", "--cached", "--name-only", "--diff-filter=M" }).text().isEmpty())
                effect = WriteEffect::Done;
            else if (after == QStringList { kept } && clean(repository))
                effect = WriteEffect::Unchanged;
            break;
        case Faulted::Drop:
            if (result.outcome == GitWriteOutcome::Succeeded) {
                EXPECT_EQ(after, (QStringList { entries[0], entries[2] }));
            } else if (result.outcome == GitWriteOutcome::Cancelled) {
                EXPECT_EQ(after, entries);
            } else {
                EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
                EXPECT_TRUE(after == entries || after == (QStringList { entries[0], entries[2] }));
            }
            if (after == (QStringList { entries[0], entries[2] }))
                effect = WriteEffect::Done;
            else if (after == entries)
                effect = WriteEffect::Unchanged;
            break;
        }
        const std::string state = result.message.toStdString();
        // Nor git's temporary index of the untracked files.
        EXPECT_EQ(QDir(repository.gitDir()).entryList({ QStringLiteral("index.stash.*") }, QDir::Files | QDir::Hidden),
            QStringList())
            << state;
        return FaultFinding { effect, state };
    };
    loop.run();
}

INSTANTIATE_TEST_SUITE_P(Kinds, StashFault,
    testing::Values(FaultCase { "Push", Faulted::Push, 20261217 }, FaultCase { "Apply", Faulted::Apply, 20261218 },
        FaultCase { "Drop", Faulted::Drop, 20261219 }),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

} // namespace
