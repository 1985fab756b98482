// The discard, restore, undo and ignore writers stopped at random moments: the cancellation kills git's whole
// process group with SIGKILL, before, inside or after each git run. After every stop the repository reads back
// whole, no lock file is left, every file the user did not choose is as it was, and a chosen file is either as it
// was or as the write leaves it; the result claims the write done only when every chosen file is done, and claims
// nothing changed only when every chosen file is as it was.

#include "FileWriteRepositories.h"

#include "Infrastructure/Git/Merge/MergeRepositories.h"
#include "Support/CaseNames.h"
#include "Support/FaultLoop.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// Runs four kinds of write through execute over and over while a fault loop cancels them, then
// sorts what the working tree holds afterwards. A FaultWrite bundles the functions that set up the
// user's edits, build the request and count the chosen files into a Tally, so one test body serves
// all the writes. Before a run the repository is reset, then edited, and only then is the request
// built, because it carries the state expected at that moment. After the run the Tally is held
// against the claimed outcome and turned into the effect reported to the loop.
constexpr int trackedFiles = 48;
constexpr int newFiles = 40;

QString trackedPath(int file)
{
    return QStringLiteral("src/f%1.txt").arg(file);
}

QString newPath(int file)
{
    return QStringLiteral("new/u%1.txt").arg(file);
}

// Every line starts with the word, so texts for two words differ on each line and a half-written
// file equals neither. The size gives a kill time to land inside the write: bigText("base") is
// 208,890 bytes.
QByteArray bigText(const QByteArray& word)
{
    QByteArray text;
    for (int line = 0; line < 20000; ++line)
        text += word + ' ' + QByteArray::number(line) + '\n';
    return text;
}

// src/ with tracked files, big.txt of 20,000 lines at "base", a commit tagged "change" that rewrites every line of
// big.txt, and the user's own ignored file.
TestRepository faultFiles()
{
    TestRepository repository;
    // Keeps user.mine ignored, and is also the exact starting text that ignoreCase compares
    // against.
    repository.write(QStringLiteral(".gitignore"), "*.mine\n");
    for (int file = 0; file < trackedFiles; ++file)
        repository.write(trackedPath(file), "base " + QByteArray::number(file) + "\n");
    repository.write(QStringLiteral("big.txt"), bigText("base"));
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "tag", "base" });
    repository.commitFile(QStringLiteral("big.txt"), bigText("change"), QStringLiteral("change"));
    repository.git({ "tag", "change" });
    return repository;
}

// Back at "change" with nothing else, and the user's ignored file.
void backToChange(const TestRepository& repository)
{
    // Stale locks go first, because git reset refuses to run while index.lock exists.
    for (const QString& name : locksAndPrivateIndexes(repository))
        QFile::remove(QDir(repository.gitDir()).filePath(name));
    repository.git({ "reset", "--quiet", "--hard", "change" });
    // Must follow the reset: clean spares a path that has an index entry, as planned.txt may have.
    // The x also removes ignored files, which takes user.mine with it, so that file is written
    // anew below.
    repository.git({ "clean", "-fdxq" });
    repository.write(QStringLiteral("user.mine"), "mine\n");
}

std::string faultOutcome(GitWriteOutcome outcome)
{
    switch (outcome) {
    case GitWriteOutcome::Succeeded: return "succeeded";
    case GitWriteOutcome::Cancelled: return "cancelled";
    case GitWriteOutcome::Rejected: return "rejected";
    case GitWriteOutcome::Uncertain: return "uncertain";
    default: return "other";
    }
}

// How many chosen files are as they were, how many as the write leaves them, and how many neither (a file git
// was killed while writing, or an intent-to-add file whose entry is dropped and which is not yet deleted).
struct Tally {
    int before = 0;
    int done = 0;
    int neither = 0;

    // Checks the claim against the counts and returns a label for the run. The expectations do not
    // stop the test, so a false claim is recorded as a failure and still gets its label. Uncertain
    // is allowed with any mix of counts, since it claims nothing about the files.
    std::string judge(const GitWriteResult& result) const
    {
        const int chosen = before + done + neither;
        switch (result.outcome) {
        case GitWriteOutcome::Succeeded: EXPECT_EQ(done, chosen) << result.toString().toStdString(); break;
        case GitWriteOutcome::Cancelled:
        case GitWriteOutcome::Rejected: EXPECT_EQ(before, chosen) << result.toString().toStdString(); break;
        case GitWriteOutcome::Uncertain:
            if (done == 0 && neither == 0)
                return "uncertain, nothing changed";
            // With 60 before, 28 done and 1 neither, this gives "uncertain, 28 done, some
            // between".
            return "uncertain, " + std::to_string(done) + " done" + (neither ? ", some between" : "");
        default: ADD_FAILURE() << result.toString().toStdString();
        }
        return faultOutcome(result.outcome);
    }
};

// The functions are handed the repository instead of capturing one, because the cases are built
// when the suite is instantiated, before the test creates its repository.
struct FaultWrite {
    std::string name;
    unsigned seed;
    // Brings the repository to the write's start, after backToChange.
    std::function<void(const TestRepository&)> prepare;
    // Must run after prepare, since the expected state is read from the repository here.
    std::function<GitWriteRequest(const TestRepository&)> request;
    // Has to count each chosen file exactly once; the sum of the three counters is taken as the
    // number of chosen files.
    std::function<Tally(const TestRepository&)> tally;
};

void PrintTo(const FaultWrite& write, std::ostream* out)
{
    *out << write.name;
}

// Before wins if both flags are set, so a file can never be counted twice.
int sortOf(bool before, bool done)
{
    return before ? 0 : done ? 1 : 2;
}

void count(Tally& tally, bool before, bool done)
{
    switch (sortOf(before, done)) {
    case 0: ++tally.before; break;
    case 1: ++tally.done; break;
    default: ++tally.neither;
    }
}

// Chooses 89 files of three kinds: 48 tracked ones that go back to their "base" line, 40 untracked
// ones that are deleted, and planned.txt, which loses both its file and its index entry.
FaultWrite discardCase()
{
    return FaultWrite { "Discard", 20261217,
        [](const TestRepository& repository) {
            for (int file = 0; file < trackedFiles; ++file)
                repository.write(trackedPath(file), "edit " + QByteArray::number(file) + "\n");
            for (int file = 0; file < newFiles; ++file)
                repository.write(newPath(file), "new " + QByteArray::number(file) + "\n");
            repository.write(QStringLiteral("planned.txt"), "intent\n");
            // Leaves an index entry without staged content, a state that neither the tracked nor
            // the untracked files cover.
            repository.git({ "add", "--intent-to-add", "planned.txt" });
        },
        [](const TestRepository& repository) -> GitWriteRequest {
            QStringList paths { QStringLiteral("planned.txt") };
            for (int file = 0; file < trackedFiles; ++file)
                paths.append(trackedPath(file));
            for (int file = 0; file < newFiles; ++file)
                paths.append(newPath(file));
            return discardOf(repository, paths);
        },
        [](const TestRepository& repository) {
            Tally tally;
            for (int file = 0; file < trackedFiles; ++file) {
                const QByteArray now = bytesOf(repository.path(trackedPath(file)));
                count(tally, now == "edit " + QByteArray::number(file) + "\n",
                    now == "base " + QByteArray::number(file) + "\n");
            }
            for (int file = 0; file < newFiles; ++file) {
                const bool there = QFile::exists(repository.path(newPath(file)));
                // A new file that exists with other bytes, for instance cut short, is neither as
                // it was nor deleted.
                count(tally,
                    there && bytesOf(repository.path(newPath(file))) == "new " + QByteArray::number(file) + "\n",
                    !there);
            }
            const bool planned = QFile::exists(repository.path(QStringLiteral("planned.txt")));
            // ls-files prints the path only while the index has an entry, which the file on disk
            // cannot tell.
            const bool entry = !repository.git({ "ls-files", "--", "planned.txt" }).text().isEmpty();
            count(tally, planned && entry && bytesOf(repository.path(QStringLiteral("planned.txt"))) == "intent\n",
                !planned && !entry);
            return tally;
        } };
}

// The edit is uncommitted and differs from both commits. Finding the "change" text afterwards
// therefore counts as neither, because the write should lead from "edit" straight to "base".
FaultWrite restoreCase()
{
    return FaultWrite { "Restore", 20261218,
        [](const TestRepository& repository) { repository.write(QStringLiteral("big.txt"), bigText("edit")); },
        [](const TestRepository& repository) -> GitWriteRequest {
            return RestoreFileRequest { .common = { .expected = plannedOn(repository) },
                .commit = repository.git({ "rev-parse", "base" }).text(),
                .path = GitPath::fromText(QStringLiteral("big.txt")) };
        },
        [](const TestRepository& repository) {
            Tally tally;
            const QByteArray now = bytesOf(repository.path(QStringLiteral("big.txt")));
            count(tally, now == bigText("edit"), now == bigText("base"));
            return tally;
        } };
}

// Needs no edits: HEAD is at "change", so undoing that commit's work on big.txt leads back to the
// text of its parent, "base".
FaultWrite undoCase()
{
    return FaultWrite { "Undo", 20261219, [](const TestRepository&) {},
        [](const TestRepository& repository) -> GitWriteRequest {
            return RevertFileRequest { .common = { .expected = plannedOn(repository) },
                .commit = repository.git({ "rev-parse", "change" }).text(),
                .path = GitPath::fromText(QStringLiteral("big.txt")) };
        },
        [](const TestRepository& repository) {
            Tally tally;
            const QByteArray now = bytesOf(repository.path(QStringLiteral("big.txt")));
            count(tally, now == bigText("change"), now == bigText("base"));
            return tally;
        } };
}

// The one chosen file here is .gitignore; run.log only gives the pattern something to match.
FaultWrite ignoreCase()
{
    return FaultWrite { "Ignore", 20261220,
        [](const TestRepository& repository) { repository.write(QStringLiteral("run.log"), "log\n"); },
        [](const TestRepository& repository) -> GitWriteRequest {
            return IgnoreRequest { .common = { .expected = plannedOn(repository) },
                .path = GitPath::fromText(QStringLiteral("run.log")),
                .pattern = QStringLiteral("*.log") };
        },
        [](const TestRepository& repository) {
            Tally tally;
            const QByteArray now = repository.read(QStringLiteral(".gitignore"));
            count(tally, now == "*.mine\n", now == "*.mine\n*.log\n");
            return tally;
        } };
}

class FileWriteFault : public testing::TestWithParam<FaultWrite> { };

TEST_P(FileWriteFault, LeavesTheRepositoryWholeAndClaimsOnlyWhatAReadProves)
{
    const FaultWrite& write = GetParam();
    const TestRepository repository = faultFiles();

    // The loop keeps a pointer to the repository, and the lambdas below capture locals by
    // reference, so all of them must outlive run().
    FaultLoop loop { .name = write.name, .seed = write.seed, .repository = &repository, .kills = 12 };
    // Empty until prepare fills it; the request lambda dereferences it, so prepare has to come
    // first in each round.
    std::optional<GitWriteRequest> request;
    loop.prepare = [&](int) {
        backToChange(repository);
        write.prepare(repository);
        request = write.request(repository);
    };
    loop.request = [&](const CancellationToken& token) { return execute(*request, token); };
    loop.check = [&](const GitWriteResult& result) {
        const Tally tally = write.tally(repository);
        const std::string state = tally.judge(result);
        // An ignored file outside the request has to survive every stop.
        EXPECT_EQ(repository.read(QStringLiteral("user.mine")), "mine\n");
        const int chosen = tally.before + tally.done + tally.neither;
        // For the discard, 89 done is Done, 89 before is Unchanged, and 60 before with 29 done is
        // Between.
        return FaultFinding { tally.done == chosen ? WriteEffect::Done
                : tally.before == chosen           ? WriteEffect::Unchanged
                                                   : WriteEffect::Between,
            state };
    };
    loop.run();
}

INSTANTIATE_TEST_SUITE_P(
    Writers, FileWriteFault, testing::Values(discardCase(), restoreCase(), undoCase(), ignoreCase()), CaseName());

} // namespace
