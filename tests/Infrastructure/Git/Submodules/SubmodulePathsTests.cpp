/*
 * Checks which submodules a repository declares, which index entries are gitlinks and which
 * submodules an update would have to check out. SubmodulePaths answers the first two questions
 * from .gitmodules and the index; SubmodulesToUpdate combines them with status rows and
 * configuration. SuperProject supplies a private copy of a prepared repository, and its toUpdate
 * collects those inputs anew on each call. A test therefore changes the project first and asks
 * afterwards.
 */
#include "Infrastructure/Git/Submodules/SubmodulePaths.h"
#include "Infrastructure/Git/Submodules/SubmodulesToUpdate.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/GitConfigParser.h"
#include "Infrastructure/Git/Status/StatusParser.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using Orvo::Tests::TestRepository;
using Submodule = SubmodulePaths::Submodule;
using Orvo::Tests::plainRunner;

namespace {

const QString libA = QStringLiteral("lib/a");
const QString libB = QStringLiteral("lib/b");

// A repository with populated submodules at lib/a and lib/b, cloned from a local source repository.
// It is made once; every test works on its own copy.
class SuperProject {
public:
    SuperProject()
    {
        // The target lies inside the temporary folder and does not exist yet; the copy creates it.
        // Copying the whole tree takes .git/modules along, so both submodules are populated from
        // the start without being cloned again.
        root_ = folder_.filePath(QStringLiteral("repository"));
        std::filesystem::copy(std::filesystem::path(QFile::encodeName(original().root()).toStdString()),
            std::filesystem::path(QFile::encodeName(root_).toStdString()),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
    }

    const QString& root() const { return root_; }
    QString gitDir() const { return root_ + QStringLiteral("/.git"); }
    QString path(const QString& relative) const { return root_ + u'/' + relative; }
    Orvo::Tests::GitOutput git(const QStringList& arguments) const
    {
        Orvo::Tests::GitOutput output = TestRepository::runGit(root_, arguments);
        // A failed command marks the test as failed but does not stop it, and the message carries
        // git's own error text.
        EXPECT_EQ(output.exitCode, 0) << QString::fromUtf8(output.standardError).toStdString();
        return output;
    }

    // Back to the state of a fresh clone: no url in the configuration, no module folder, no files.
    void forget(const QString& path) const
    {
        // deinit empties the submodule's folder and drops its section from the configuration, but
        // keeps the clone under .git/modules. That clone is deleted separately; its folder can be
        // found by path because a submodule added without a name is named after its path.
        git({ QStringLiteral("submodule"), QStringLiteral("deinit"), QStringLiteral("--force"),
            QStringLiteral("--quiet"), path });
        EXPECT_TRUE(QDir(gitDir() + QStringLiteral("/modules/") + path).removeRecursively());
    }

    // Commits inside the submodule, so that it no longer has the recorded commit.
    void move(const QString& path) const
    {
        // The commit may be empty because a new commit id is enough to differ from the recorded
        // one. It runs in the submodule's own folder, so the outer repository's index keeps the
        // old id.
        TestRepository::runGit(this->path(path),
            { QStringLiteral("commit"), QStringLiteral("--allow-empty"), QStringLiteral("-qm"),
                QStringLiteral("moved") });
    }

    QStringList toUpdate() const
    {
        // A moved submodule shows up as a row here. A forgotten one has just an empty folder,
        // which git status does not report, so it must be found through the other inputs.
        const QByteArray status
            = git({ QStringLiteral("status"), QStringLiteral("--porcelain=v2"), QStringLiteral("-z") }).standardOutput;
        const GitConfiguration configuration(GitConfigParser::parse(
            git({ QStringLiteral("config"), QStringLiteral("--list"), QStringLiteral("--null") }).standardOutput));
        return SubmodulesToUpdate::read(
            plainRunner(), root_, gitDir(), StatusParser::parse(status).files, configuration, CancellationToken());
    }

private:
    struct Original {
        // Kept as long as the repository, because the recorded url points at this folder and a
        // later "submodule update --init" clones from it again.
        TestRepository source;
        TestRepository repository;

        Original()
        {
            source.commitFile(QStringLiteral("s.txt"), "s", QStringLiteral("source"));
            repository.commitFile(QStringLiteral("a.txt"), "a", QStringLiteral("first"));
            for (const QString& path : { libA, libB }) {
                // Git by default refuses to clone a submodule from a local path, so the file
                // protocol is allowed for this one command.
                repository.git(
                    { QStringLiteral("-c"), QStringLiteral("protocol.file.allow=always"), QStringLiteral("submodule"),
                        QStringLiteral("add"), QStringLiteral("--quiet"), source.root(), path });
            }
            repository.commitAll(QStringLiteral("submodules"));
        }
    };

    static const TestRepository& original()
    {
        // Built at the first call and kept until the program ends, so the slow cloning happens
        // once. Callers get a const reference and must work on a copy, or one test's changes would
        // reach the next.
        static const Original made;
        return made.repository;
    }

    // Deletes the copy, which root_ points into, when the project goes out of scope.
    QTemporaryDir folder_;
    QString root_;
};

TEST(SubmodulePaths, WithoutGitmodulesNothingIsListedAndGitDoesNotRun)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a", QStringLiteral("first"));
    // Any git run would fail to start.
    const PresetGitRunner missing = plainRunner(QStringLiteral("/nonexistent/git"));
    EXPECT_TRUE(SubmodulePaths::listed(missing, repository.root(), CancellationToken()).isEmpty());
    EXPECT_TRUE(SubmodulesToUpdate::read(
        missing, repository.root(), repository.gitDir(), {}, GitConfiguration(), CancellationToken())
                    .isEmpty());
}

TEST(SubmodulePaths, ListsTheDeclaredSubmodulesInFileOrder)
{
    TestRepository repository;
    // The sections are not in alphabetical order and their keys come in different orders, so the
    // result must follow the file and not depend on where path stands. A section without a path is
    // left out, and a missing update key gives nullopt, unlike the explicit "none".
    repository.write(QStringLiteral(".gitmodules"),
        "[submodule \"Second\"]\n\tpath = lib/second\n\turl = ../x\n\tupdate = none\n"
        "[submodule \"first\"]\n\turl = ../y\n\tpath = first dir\n"
        "[submodule \"no-path\"]\n\turl = ../z\n\tupdate = rebase\n");
    EXPECT_EQ(SubmodulePaths::listed(plainRunner(), repository.root(), CancellationToken()),
        (QList<Submodule> { { QStringLiteral("Second"), QStringLiteral("lib/second"), QStringLiteral("none") },
            { QStringLiteral("first"), QStringLiteral("first dir"), std::nullopt } }));

    // The section header lacks its closing bracket, so git cannot read the file. The result is an
    // empty list, not an exception.
    repository.write(QStringLiteral(".gitmodules"), "[submodule \"broken\"\n\tpath = x\n");
    EXPECT_TRUE(SubmodulePaths::listed(plainRunner(), repository.root(), CancellationToken()).isEmpty());
}

TEST(SubmodulePaths, FindsTheGitlinksOfTheIndex)
{
    SuperProject project;
    QFile file(project.path(QStringLiteral("lib/c.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    project.git({ QStringLiteral("add"), QStringLiteral("lib/c.txt") });
    const PresetGitRunner plain = plainRunner();
    const CancellationToken none;
    // lib/b is asked for first but lib/a is returned first, so the result follows the order of the
    // index. Ordinary files and the path that does not exist are dropped without an error.
    EXPECT_EQ(
        SubmodulePaths::gitlinks(plain, project.root(),
            { libB, QStringLiteral("a.txt"), QStringLiteral("lib/c.txt"), libA, QStringLiteral("missing") }, none),
        (QStringList { libA, libB }));
    // No paths means no gitlinks, although the index holds two.
    EXPECT_TRUE(SubmodulePaths::gitlinks(plain, project.root(), {}, none).isEmpty());
    EXPECT_EQ(SubmodulePaths::gitlinksOf(plain, project.root(), { QStringLiteral("lib/*") }, false, none),
        (QStringList { libA, libB }));
    EXPECT_TRUE(SubmodulePaths::gitlinksOf(plain, project.root(), { QStringLiteral("lib/*") }, true, none).isEmpty());
    // A failing listing yields nothing.
    QTemporaryDir notARepository;
    EXPECT_TRUE(SubmodulePaths::gitlinksOf(plain, notARepository.path(), { libA }, true, none).isEmpty());
}

struct UpdateCase {
    const char* name;
    // Applied to a project with submodules at lib/a and lib/b, both populated.
    std::function<void(const SuperProject&)> change;
    // Compared as a list, so lib/a has to come before lib/b when both are expected.
    QStringList expected;
};

[[maybe_unused]] void PrintTo(const UpdateCase& test, std::ostream* out)
{
    *out << test.name;
}

class SubmoduleUpdates : public testing::TestWithParam<UpdateCase> { };

TEST_P(SubmoduleUpdates, ListWhatAnUpdateWouldCheckOut)
{
    // Each case gets a fresh copy, so a change to configuration or folders cannot leak into the
    // next case.
    SuperProject project;
    GetParam().change(project);
    EXPECT_EQ(project.toUpdate(), GetParam().expected);
}

void setGitmodules(const SuperProject& project, const QString& key, const QString& value)
{
    // Changes the file in the working tree without staging it, so the value must be read from
    // there.
    project.git({ QStringLiteral("config"), QStringLiteral("--file"), QStringLiteral(".gitmodules"), key, value });
}

void setConfig(const SuperProject& project, const QString& key, const QString& value)
{
    // Writes to the repository's own configuration, which takes precedence over .gitmodules when
    // both set the same key.
    project.git({ QStringLiteral("config"), key, value });
}

INSTANTIATE_TEST_SUITE_P(Cases, SubmoduleUpdates,
    testing::Values(UpdateCase { "PopulatedAndUnchanged", [](const SuperProject&) {}, {} },
        UpdateCase { "Moved", [](const SuperProject& project) { project.move(libB); }, { libB } },
        UpdateCase { "NeverInitialised", [](const SuperProject& project) { project.forget(libA); }, { libA } },
        UpdateCase { "Deinitialised",
            [](const SuperProject& project) {
                // Unlike forget, this leaves the clone in .git/modules/lib/a. That alone changes
                // the answer from lib/a to nothing: the submodule counts as switched off on
                // purpose, not as new.
                project.git({ QStringLiteral("submodule"), QStringLiteral("deinit"), QStringLiteral("--quiet"), libA });
            },
            {} },
        UpdateCase { "UpdateNoneInGitmodules",
            [](const SuperProject& project) {
                project.forget(libA);
                setGitmodules(project, QStringLiteral("submodule.lib/a.update"), QStringLiteral("none"));
            },
            {} },
        UpdateCase { "UpdateNoneOverriddenByConfiguration",
            [](const SuperProject& project) {
                project.forget(libA);
                setGitmodules(project, QStringLiteral("submodule.lib/a.update"), QStringLiteral("none"));
                // The same setup as the case before plus this line: "checkout" in the
                // configuration beats "none" in .gitmodules, so lib/a is listed again.
                setConfig(project, QStringLiteral("submodule.lib/a.update"), QStringLiteral("checkout"));
            },
            { libA } },
        UpdateCase { "UpdateRebaseInConfiguration",
            [](const SuperProject& project) {
                project.forget(libA);
                setConfig(project, QStringLiteral("submodule.lib/a.update"), QStringLiteral("rebase"));
            },
            {} },
        UpdateCase { "ActivePathspecMatchesOnlyOne",
            [](const SuperProject& project) {
                project.forget(libA);
                project.forget(libB);
                // Both submodules are forgotten, but submodule.active is a pathspec that covers
                // lib/a alone, so lib/b is not active and is left out.
                setConfig(project, QStringLiteral("submodule.active"), libA);
            },
            { libA } },
        UpdateCase { "OwnActiveKeyFalseWins",
            [](const SuperProject& project) {
                project.forget(libA);
                project.forget(libB);
                setConfig(project, QStringLiteral("submodule.active"), QStringLiteral("lib/*"));
                setConfig(project, QStringLiteral("submodule.lib/a.active"), QStringLiteral("false"));
            },
            { libB } },
        UpdateCase { "OwnActiveKeyTrueWithoutMatch",
            [](const SuperProject& project) {
                project.forget(libA);
                project.forget(libB);
                setConfig(project, QStringLiteral("submodule.active"), QStringLiteral("other"));
                // The reverse: the pattern "other" matches neither, but lib/b's own key makes it
                // active. "yes" is one of git's spellings of true, so comparing with "true" alone
                // would miss it.
                setConfig(project, QStringLiteral("submodule.lib/b.active"), QStringLiteral("yes"));
            },
            { libB } },
        UpdateCase { "BothNeedIt",
            [](const SuperProject& project) {
                // The two are listed for different reasons, lib/b for its missing clone and lib/a
                // for its moved commit. lib/b is changed first, yet lib/a must come first in the
                // result.
                project.forget(libB);
                project.move(libA);
            },
            { libA, libB } }),
    Orvo::Tests::CaseName());

TEST(SubmoduleUpdates, NewSubmoduleIsListedUntilPopulatedThenOnlyWhenMoved)
{
    SuperProject project;
    project.forget(libA);
    EXPECT_EQ(project.toUpdate(), QStringList { libA });
    // --init registers the url again and the update clones from the source repository, which needs
    // the file protocol allowed once more. Afterwards lib/a has the recorded commit, so nothing is
    // left to update until it moves.
    project.git({ QStringLiteral("-c"), QStringLiteral("protocol.file.allow=always"), QStringLiteral("submodule"),
        QStringLiteral("update"), QStringLiteral("--init"), QStringLiteral("--quiet") });
    EXPECT_TRUE(project.toUpdate().isEmpty());
    project.move(libA);
    EXPECT_EQ(project.toUpdate(), QStringList { libA });
}

} // namespace
