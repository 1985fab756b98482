// A switch git refuses because files are in the way names those files under the sentence that speaks of them, so
// that the strip and the dialog that show the answer list them, not only the details.

#include "BranchRepositories.h"

#include "Support/CaseNames.h"
#include "Support/RoutedWrites.h"

#include <gtest/gtest.h>

#include <functional>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Domain::BranchAction;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;

const QString localChanges = u"Git kept the current branch: your local changes to the listed files would be "
                             u"overwritten. Commit or stash them, then switch again."_s;
const QString untracked = u"Git kept the current branch: untracked files listed below would be overwritten by the "
                          u"branch's own. Move or remove them, or stash them with \"Include untracked files\", then "
                          u"switch again."_s;

// What is in the way of the switch to "topic", and the answer.
struct ListedCase {
    std::string name;
    // main and topic both hold these files, with other contents; main's copies are then changed.
    QStringList changed;
    // Files topic adds that lie untracked in main's working tree.
    QStringList inTheWay;
    QString message;
};

[[maybe_unused]] void PrintTo(const ListedCase& test, std::ostream* out)
{
    *out << test.name;
}

// The numbered files f01.txt to f<count>.txt.
QStringList numbered(int count)
{
    QStringList files;
    for (int index = 1; index <= count; ++index)
        files.append(u"f%1.txt"_s.arg(index, 2, 10, QChar(u'0')));
    return files;
}

class BranchSwitchListedFiles : public testing::TestWithParam<ListedCase> { };

TEST_P(BranchSwitchListedFiles, TheAnswerNamesTheFilesItSpeaksOf)
{
    const ListedCase& test = GetParam();
    TestRepository repository;
    repository.write(u"base.txt"_s, "base\n");
    for (const QString& file : test.changed)
        repository.write(file, "main\n");
    repository.commitAll(u"base"_s);
    repository.git({ "switch", "--quiet", "-c", "topic" });
    for (const QString& file : test.changed)
        repository.write(file, "topic\n");
    for (const QString& file : test.inTheWay)
        repository.write(file, "topic\n");
    repository.commitAll(u"topic work"_s);
    repository.git({ "switch", "--quiet", "main" });
    for (const QString& file : test.changed)
        repository.write(file, "mine\n");
    for (const QString& file : test.inTheWay)
        repository.write(file, "mine\n");

    const GitWriteResult result = execute(branchRequest(repository, BranchAction::Switch, { .name = "topic" }));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_EQ(headRef(repository), "refs/heads/main");
}

INSTANTIATE_TEST_SUITE_P(Cases, BranchSwitchListedFiles,
    testing::Values(ListedCase { "OneChangedFile", { u"a.txt"_s }, {}, localChanges + u"\na.txt"_s },
        ListedCase {
            "NamesWithSpaces", { u"my notes.txt"_s, u"z.txt"_s }, {}, localChanges + u"\nmy notes.txt\nz.txt"_s },
        // Git lists both; the sentence is about the untracked files, and only they are named under it.
        ListedCase { "UntrackedAndChanged", { u"a.txt"_s }, { u"t.txt"_s }, untracked + u"\nt.txt"_s },
        ListedCase { "TenAreNamedTheRestCounted", numbered(12), {},
            localChanges + u'\n' + numbered(10).join(u'\n') + u"\nand 2 more (see Details)"_s }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
