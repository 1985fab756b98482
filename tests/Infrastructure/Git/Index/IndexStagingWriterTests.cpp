// Outcomes of whole-file staging and of taking a hunk out of the working file that only real git, real filters and
// a stopped git produce.

#include "Infrastructure/Git/Index/IndexStagingWriter.h"

#include "Domain/Presentation/Diff/HunkPatch.h"
#include "Support/CaseNames.h"
#include "Support/RealWriteStateReader.h"
#include "Support/RoutedWrites.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <future>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

struct LfsCase {
    const char* name;
    QStringList paths;
    GitWriteOutcome outcome;
    QString message;
};

[[maybe_unused]] void PrintTo(const LfsCase& test, std::ostream* out)
{
    *out << test.name;
}

class StagingUnderAnLfsFilterGitLacks : public testing::TestWithParam<LfsCase> { };

// The staging writer itself: a repository with LFS paths and no LFS for git refuses every write before it reaches a
// writer, yet a stale snapshot can still bring one here.
TEST_P(StagingUnderAnLfsFilterGitLacks, ExaminesEverythingButDeletions)
{
    const LfsCase& test = GetParam();
    TestRepository repository;
    repository.write(QStringLiteral(".gitattributes"), "*.bin filter=lfs\n");
    repository.write(QStringLiteral("a.bin"), "committed before\n");
    repository.commitAll(QStringLiteral("first"));
    repository.remove(QStringLiteral("a.bin"));
    repository.write(QStringLiteral("b.bin"), "added since\n");
    const RepositorySnapshot state = *plannedOn(repository);
    ASSERT_FALSE(state.lfsInstalled);
    QList<GitPath> paths;
    for (const QString& path : test.paths)
        paths << GitPath::fromText(path);
    const QByteArray index = liveIndex(repository);
    const IndexStagingWriter writer(
        WriteCommandRunner(PresetGitRunner(processRunner(), LocalGitPreset::fsmonitorOff())),
        IndexPublisher(ExpectedStateCheck(realWriteStateReader())));
    GitWriteResult result;
    {
        const std::unique_ptr<IndexTransaction> transaction = IndexTransaction::tryBegin(repository.gitDir());
        ASSERT_TRUE(transaction);
        transaction->copy({});
        result = writer.stage(paths, true, state, *transaction, {});
    }

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    if (test.outcome == GitWriteOutcome::Succeeded) {
        EXPECT_EQ(repository.git({ "diff", "--cached", "--name-status" }).text(), QStringLiteral("D\ta.bin"));
    } else {
        EXPECT_EQ(liveIndex(repository), index);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, StagingUnderAnLfsFilterGitLacks,
    testing::Values(LfsCase { "DeletionOnly", { "a.bin" }, GitWriteOutcome::Succeeded,
                        "Selected whole files staged. Review the staged result before committing." },
        LfsCase { "DeletionWithAnAddedFile", { "a.bin", "b.bin" }, GitWriteOutcome::Rejected,
            "Git LFS is not set up for Git, so Git would stage these files themselves instead of their pointers. "
            "Install Git LFS if it is missing, run git lfs install, then stage them again." }),
    CaseName());

// A repository whose f.txt goes through a required filter of ours, with "b" in place of the committed "a" in the
// working file. Once armed, the filter runs the given script lines before passing bytes through; a script line that
// exits or execs another program takes the filter's place.
struct FilteredFile {
    TestRepository repository;

    FilteredFile(const QByteArray& clean, const QByteArray& smudge)
    {
        const QString folder = QDir(repository.gitDir()).filePath(QStringLiteral("filter"));
        QDir().mkpath(folder);
        const QByteArray lead
            = "#!/bin/sh\nhere='" + QFile::encodeName(folder) + "'\nif [ -e \"$here/armed\" ]; then\n";
        const QString cleanScript
            = makeExecutable(folder + QStringLiteral("/clean"), lead + clean + "\nfi\nexec cat\n");
        const QString smudgeScript
            = makeExecutable(folder + QStringLiteral("/smudge"), lead + smudge + "\nfi\nexec cat\n");
        repository.git({ "config", "filter.ours.clean", "'" + cleanScript + "'" });
        repository.git({ "config", "filter.ours.smudge", "'" + smudgeScript + "'" });
        repository.git({ "config", "filter.ours.required", "true" });
        repository.write(QStringLiteral(".gitattributes"), "f.txt filter=ours\n");
        repository.write(QStringLiteral("f.txt"), "a\n");
        repository.commitAll(QStringLiteral("first"));
        repository.write(QStringLiteral("f.txt"), "b\n");
    }

    // The folder of the filter's scripts; they name it "$here".
    QString here(const QString& name) const
    {
        return QDir(repository.gitDir()).filePath(QStringLiteral("filter/") + name);
    }
    bool arm() const
    {
        QFile armed(here(QStringLiteral("armed")));
        return armed.open(QIODevice::WriteOnly);
    }

    // The request that takes the shown hunk out of the working file.
    GitWriteRequest discardHunk() const
    {
        const DiffPresentation shown = workingDiff(repository, QStringLiteral("f.txt"));
        return PatchRequest { .common = { .expected = plannedOn(repository) },
            .path = GitPath::fromText(QStringLiteral("f.txt")),
            .patch = HunkPatch::forRows(shown.lines, rowsOf(shown, { "-a", "+b" }),
                GitPath::fromText(QStringLiteral("f.txt")), PatchAction::Discard),
            .action = PatchAction::Discard,
            .lines = false };
    }
};

struct DiscardCase {
    const char* name;
    QByteArray clean;
    QByteArray smudge;
    GitWriteOutcome outcome;
    QString message;
    // The working file afterwards; nothing when it is gone.
    std::optional<QByteArray> file;
    bool gitDetails;
};

[[maybe_unused]] void PrintTo(const DiscardCase& test, std::ostream* out)
{
    *out << test.name;
}

class DiscardingAHunk : public testing::TestWithParam<DiscardCase> { };

TEST_P(DiscardingAHunk, IsRejectedOnlyWhenTheFileIsReadBackUnchanged)
{
    const DiscardCase& test = GetParam();
    const FilteredFile filtered(test.clean, test.smudge);
    const GitWriteRequest request = filtered.discardHunk();
    ASSERT_TRUE(filtered.arm());

    const GitWriteResult result = execute(request);

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_EQ(!result.details.isEmpty(), test.gitDetails) << result.details.toStdString();
    const QString file = filtered.repository.path(QStringLiteral("f.txt"));
    EXPECT_EQ(QFile::exists(file) ? std::optional<QByteArray>(bytesOf(file)) : std::nullopt, test.file);
}

const QString unverified
    = QStringLiteral("The operation could not be verified. Review the refreshed repository before trying again.");

INSTANTIATE_TEST_SUITE_P(Filters, DiscardingAHunk,
    testing::Values(DiscardCase { "NothingInTheWay", "true", "true", GitWriteOutcome::Succeeded,
                        "Hunk discarded; the rest of the file and what is staged are kept.", QByteArray("a\n"), false },
        // Git fails reading the file, before it writes anything.
        DiscardCase { "CleanFilterFails", "exit 1", "true", GitWriteOutcome::Rejected,
            "Git could not take that hunk out of the working file; the file changed since its diff was shown. "
            "Refresh and try again.",
            QByteArray("b\n"), true },
        // Git replaced the old file by an empty new one and fails writing its content: the file's own bytes are put
        // back, so nothing of it is lost and the discard is refused.
        DiscardCase { "SmudgeFilterFails", "true", "exit 1", GitWriteOutcome::Rejected,
            "Git could not take that hunk out of the working file; the file changed since its diff was shown. "
            "Refresh and try again.",
            QByteArray("b\n"), true },
        // Git succeeds, but the file it wrote is not the one the hunk leads back to.
        DiscardCase { "SmudgeFilterRewrites", "true", "exec sed 's/^a$/rewritten/'", GitWriteOutcome::Uncertain,
            unverified, QByteArray("rewritten\n"), false }),
    CaseName());

TEST(PatchWriterTest, ADiscardStoppedWhileGitWritesIsInterrupted)
{
    const FilteredFile filtered("true", "touch \"$here/writing\"\nsleep 30");
    const QString writing = filtered.here(QStringLiteral("writing"));
    const GitWriteRequest request = filtered.discardHunk();
    ASSERT_TRUE(filtered.arm());
    CancellationSource source;

    auto running = std::async(std::launch::async, [&] { return execute(request, source.token()); });
    while (!QFile::exists(writing) && running.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) { }
    source.cancel();
    const GitWriteResult result = running.get();

    EXPECT_EQ(result,
        (GitWriteResult { .outcome = GitWriteOutcome::Uncertain,
            .message = "The operation was interrupted. Review the refreshed repository before trying again." }))
        << result.toString().toStdString();
    EXPECT_TRUE(QFile::exists(writing));
}

} // namespace
