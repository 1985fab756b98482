// Taking a side for a conflicted file whose git fails or dies at a set moment, played by a stand-in git: the user's
// own working file (hand edits of the conflict among them) is never lost, the live index keeps the conflict, and the
// answer says "nothing changed" only while that is so.

#include "Infrastructure/Git/Merge/MergeRepositories.h"

#include "Support/GitRunners.h"
#include "Support/RoutedWrites.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

const QByteArray handEdited = "my own line\n<<<<<<< HEAD\nmain\n=======\nside\n>>>>>>> side\n";

// main and side both change a.txt; the merge of side stopped there, and the user edited the file by hand.
TestRepository editedConflict()
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "base\n", QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "side" });
    repository.commitFile(QStringLiteral("a.txt"), "side\n", QStringLiteral("side"));
    repository.git({ "switch", "--quiet", "main" });
    repository.commitFile(QStringLiteral("a.txt"), "main\n", QStringLiteral("main"));
    repository.tryGit({ "merge", "side" });
    repository.write(QStringLiteral("a.txt"), handEdited);
    return repository;
}

struct StoppedSide {
    std::string name;
    // The git command the stand-in stops at, and how: after running it for real, or instead of it.
    QByteArray command;
    QByteArray ending;
    bool runsFirst;
    GitWriteOutcome outcome;
    QString message;
};

void PrintTo(const StoppedSide& test, std::ostream* out)
{
    *out << test.name;
}

const QByteArray killed = "kill -9 0";
const QByteArray failed = "echo 'fatal: unable to write' >&2; exit 1";

class ConflictSideStoppedFault : public testing::TestWithParam<StoppedSide> { };

TEST_P(ConflictSideStoppedFault, TheUsersFileSurvivesAndTheAnswerSaysWhatIsSo)
{
    const StoppedSide& test = GetParam();
    const TestRepository repository = editedConflict();
    const QByteArray index = liveIndex(repository);
    const StandInPrograms programs;
    const QByteArray run = test.runsFirst ? "\"$real\" \"$@\"; " : "";
    const auto git = programs.script(QStringLiteral("git"),
        "real='" + QFile::encodeName(realGit()) + "'\ncase \" $* \" in *\" " + test.command + " \"*) " + run
            + test.ending + ";; esac\nexec \"$real\" \"$@\"\n");

    const GitWriteResult result = execute(ConflictSideRequest { .common = { .expected = plannedOn(repository) },
                                              .path = GitPath::fromText(QStringLiteral("a.txt")),
                                              .side = ConflictChoice::Theirs },
        {}, processRunner(git));

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), handEdited);
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_EQ(repository.git({ "status", "--porcelain" }).text(), "UU a.txt");
    EXPECT_TRUE(locksAndPrivateIndexes(repository).isEmpty())
        << locksAndPrivateIndexes(repository).join(u' ').toStdString();
    if (test.outcome == GitWriteOutcome::Uncertain) {
        EXPECT_TRUE(result.details.startsWith("Your version of a.txt was put back.")) << result.details.toStdString();
    }
}

const QString notTaken
    = QStringLiteral("Git could not resolve the file with that side. The original index is unchanged.");
const QString interrupted
    = QStringLiteral("The operation was interrupted. Review the refreshed repository before trying again.");

INSTANTIATE_TEST_SUITE_P(Moments, ConflictSideStoppedFault,
    testing::Values(StoppedSide { "ListingFails", "ls-files", failed, false, GitWriteOutcome::Rejected,
                        QStringLiteral("Git could not list the sides of this conflict. The original index is "
                                       "unchanged.") },
        StoppedSide { "CheckoutFailsAfterWriting", "checkout", failed, true, GitWriteOutcome::Rejected, notTaken },
        StoppedSide { "CheckoutKilledAfterWriting", "checkout", killed, true, GitWriteOutcome::Rejected, notTaken },
        StoppedSide { "AddFailsAfterTheSideWasWritten", "add", failed, false, GitWriteOutcome::Uncertain, interrupted },
        StoppedSide {
            "AddKilledAfterTheSideWasWritten", "add", killed, false, GitWriteOutcome::Uncertain, interrupted },
        StoppedSide { "AddKilledAfterStaging", "add", killed, true, GitWriteOutcome::Uncertain, interrupted }),
    [](const testing::TestParamInfo<StoppedSide>& info) { return info.param.name; });

} // namespace
