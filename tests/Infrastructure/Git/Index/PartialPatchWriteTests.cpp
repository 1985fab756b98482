// Partial patches written by the router for files whose names git could read in more than one way.

#include "Infrastructure/Git/Write/GitWriteRouter.h"

#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"
#include "Domain/Presentation/Diff/HunkPatch.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Diff/FileDiffParser.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

struct NameCase {
    std::string name;
    // The file the patch is made for, and a file beside it whose name git might take instead.
    QString path;
    QString sibling;
    PatchAction action;
};

[[maybe_unused]] void PrintTo(const NameCase& test, std::ostream* out)
{
    *out << test.name;
}

QByteArray indexed(const TestRepository& repository, const QString& path)
{
    return repository.git({ "show", ":" + path }).standardOutput;
}

// The display lines of the diff the user looked at: the index side for an unstage, else the working side.
DiffPresentation shownDiff(const TestRepository& repository, const QString& path, bool staged)
{
    QStringList arguments { "diff", "--no-color", "--no-ext-diff" };
    if (staged)
        arguments << "--cached";
    arguments << "--" << path;
    const QByteArray patch = repository.git(arguments).standardOutput;
    return DiffPresentationBuilder::build(FileDiffParser::patch({}, patch, false, false), path);
}

class PatchedFileName : public testing::TestWithParam<NameCase> { };

// Both files start as "a" and hold "a", "b" where the patch could apply, so a patch that lands on the
// sibling changes it visibly.
TEST_P(PatchedFileName, ThePatchChangesOnlyItsOwnFile)
{
    const NameCase& test = GetParam();
    const TestRepository repository;
    repository.write(test.path, "a\n");
    repository.write(test.sibling, "a\n");
    repository.commitAll("first");
    repository.write(test.path, "a\nb\n");
    repository.write(test.sibling, "a\nb\n");
    const bool unstaging = test.action == PatchAction::Unstage;
    if (unstaging)
        repository.git({ "add", "--all" });

    const DiffPresentation shown = shownDiff(repository, test.path, unstaging);
    QList<int> chosen;
    for (qsizetype row = 0; row < shown.lines.size(); ++row) {
        if (shown.lines.at(row).isChange())
            chosen.append(static_cast<int>(row));
    }
    const GitPath path = GitPath::fromText(test.path);
    CliRepositoryReader reader(processRunner());
    const PatchRequest request { .common
        = { .expected = std::make_shared<const RepositorySnapshot>(reader.read(repository.root(), {})) },
        .path = path,
        .patch = HunkPatch::forRows(shown.lines, chosen, path, test.action),
        .action = test.action,
        .lines = false };

    const GitWriteResult result = GitWriteRouter(processRunner()).execute(request, {});

    ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    switch (test.action) {
    case PatchAction::Stage:
        EXPECT_EQ(indexed(repository, test.path), "a\nb\n");
        EXPECT_EQ(indexed(repository, test.sibling), "a\n");
        break;
    case PatchAction::Unstage:
        EXPECT_EQ(indexed(repository, test.path), "a\n");
        EXPECT_EQ(indexed(repository, test.sibling), "a\nb\n");
        break;
    case PatchAction::Discard:
        EXPECT_EQ(indexed(repository, test.path), "a\n");
        EXPECT_EQ(indexed(repository, test.sibling), "a\n");
        break;
    }
    EXPECT_EQ(repository.read(test.path), test.action == PatchAction::Discard ? "a\n" : "a\nb\n");
    EXPECT_EQ(repository.read(test.sibling), "a\nb\n");
}

INSTANTIATE_TEST_SUITE_P(Names, PatchedFileName,
    testing::Values(NameCase { "StageDateTail", "r 2010-01-01 10:00:00", "r", PatchAction::Stage },
        NameCase { "UnstageDateTail", "r 2010-01-01 10:00:00", "r", PatchAction::Unstage },
        NameCase { "DiscardDateTail", "r 2010-01-01 10:00:00", "r", PatchAction::Discard },
        NameCase { "StageZonedDateTail", "notes 2010-01-01 10:00:00.000000000 +0100", "notes", PatchAction::Stage },
        NameCase { "StageTrailingBlank", "x ", "x", PatchAction::Stage },
        NameCase { "StageFolderNamedLikeThePrefix", "x b/x", "x", PatchAction::Stage },
        NameCase { "StageLeadingBlank", " y", "y", PatchAction::Stage }),
    Orvo::Tests::CaseName());

} // namespace
