/*
 * Pins the sentences shown for a commit's details: author line, signature result, co-authors, the
 * parent it is compared with, and its changed files. Two small builders create the commit and
 * signature values, and the rows change one aspect at a time through their arguments. The rows
 * then go through the shared text fixture, which compares the exact string.
 */
#include "Domain/Presentation/Text/CommitText.h"
#include "Domain/Views/History/CommitDetailsText.h"
#include "Support/Edited.h"

#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// Forty characters match the length of a full SHA-1 id, and the different letters show which
// parent ended up in a text.
const QString parentA = QString(40, u'a');
const QString parentB = QString(40, u'b');

// Builds a commit with fixed identity and date, varying just what the comparison and file texts
// depend on. With files = 3 the paths are f0.txt, f1.txt and f2.txt; the default of 0 leaves the
// list empty.
CommitDetails details(QStringList parents, int files = 0, bool shallow = false, QString notice = {})
{
    CommitDetails result;
    result.commit.id = QString(40, u'c');
    result.commit.author = "Ada";
    result.commit.email = "ada@example.com";
    result.commit.date = "2024-03-07T14:05:00+01:00";
    result.commit.parents = std::move(parents);
    for (int i = 0; i < files; ++i)
        result.files.append(FileDiffMetadata { .path = GitPath::fromText(QString("f%1.txt").arg(i)) });
    result.isShallowBoundary = shallow;
    result.fileNotice = std::move(notice);
    return result;
}

// The trailing underscore is needed because signed is a C++ keyword. The signer is filled in for
// all check results, so the rows for Bad, NotFinished and None also show that their texts leave it
// out.
QString signed_(SignatureCheck check)
{
    return CommitDetailsText::signature(CommitSignature { .check = check, .signer = "Ada <ada@example.com>" });
}

class CommitDetailsTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(CommitDetailsTexts, AreExactAndInvariant)
{
    check();
}

// The expected strings contain characters such as the middle dot and the arrow directly, so this
// source has to be saved and compiled as UTF-8. SignatureOutOfRange casts 11 to show that an
// unknown check result gives an empty text, like None. ComparisonShallow and ComparisonRoot both
// have no parents; the shallow flag alone decides between them, so it has to be tested before the
// commit is called a root. FilesLimited holds 2 files, yet the notice replaces the count, since a
// count of a cut-off list would mislead.
INSTANTIATE_TEST_SUITE_P(CommitDetails, CommitDetailsTexts,
    testing::Values(TextCase { "Identity", [] { return CommitDetailsText::identity(details({}).commit); },
                        "Ada <ada@example.com> · 2024-03-07T14:05:00+01:00" },
        TextCase { "SignatureGood", [] { return signed_(SignatureCheck::Good); }, "Signed by Ada <ada@example.com>." },
        TextCase { "SignatureUntrusted", [] { return signed_(SignatureCheck::Untrusted); },
            "Signed by Ada <ada@example.com>, whose key this computer does not trust." },
        TextCase { "SignatureRevoked", [] { return signed_(SignatureCheck::Revoked); },
            "Signed by Ada <ada@example.com> with a key that was revoked." },
        TextCase { "SignatureBad", [] { return signed_(SignatureCheck::Bad); },
            "Git reports a bad signature: the commit does not match what was signed." },
        TextCase { "SignatureNotFinished", [] { return signed_(SignatureCheck::NotFinished); },
            "Orvo stopped waiting for Git to check the signature after 30 seconds. Check gpg.program, or "
            "gpg.ssh.program for an SSH key." },
        TextCase { "SignatureNone", [] { return signed_(SignatureCheck::None); }, "" },
        TextCase { "SignatureOutOfRange", [] { return signed_(static_cast<SignatureCheck>(11)); }, "" },
        TextCase { "CoAuthorsNone", [] { return CommitDetailsText::coAuthors({}); }, "" },
        TextCase { "CoAuthorsTwo",
            [] {
                // Emails are given but do not appear in the expected text, which joins the names
                // with a comma.
                return CommitDetailsText::coAuthors({ GitIdentity { .name = "Ada", .email = "ada@example.com" },
                    GitIdentity { .name = "Grace", .email = "grace@example.com" } });
            },
            "with Ada, Grace" },
        TextCase { "ComparisonShallow", [] { return CommitDetailsText::comparison(details({}, 0, true)); },
            "Oldest commit of this shallow clone · its parent is not here, so it is compared with an empty tree" },
        TextCase { "ComparisonRoot", [] { return CommitDetailsText::comparison(details({})); },
            "Root commit · compared with an empty tree" },
        TextCase { "ComparisonParent", [] { return CommitDetailsText::comparison(details({ parentA })); },
            "Compared with parent " + parentA },
        TextCase { "ComparisonMerge",
            [] {
                // Parent order matters: parentA comes first and is the one named, while parentB is
                // not mentioned.
                return CommitDetailsText::comparison(details({ parentA, parentB }));
            },
            "Merge commit · diff against first parent " + parentA },
        TextCase { "FilesNone", [] { return CommitDetailsText::files(details({ parentA })); },
            "This commit has no file changes against this parent." },
        TextCase { "FilesOne", [] { return CommitDetailsText::files(details({ parentA }, 1)); }, "1 changed file" },
        TextCase { "FilesThree", [] { return CommitDetailsText::files(details({ parentA }, 3)); }, "3 changed files" },
        TextCase { "FilesLimited",
            [] { return CommitDetailsText::files(details({ parentA }, 2, false, CommitText::filesLimited())); },
            "Showing up to 10,000 changed files. This commit may contain more files." },
        TextCase { "FileRenamed",
            [] {
                // Both paths are set, which turns the description into "old → new"; without an
                // original path, as in FilePlain, the path stands alone.
                return CommitDetailsText::fileDescription(FileDiffMetadata {
                    .path = GitPath::fromText("new.txt"), .originalPath = GitPath::fromText("old.txt") });
            },
            "old.txt → new.txt" },
        TextCase { "FilePlain",
            [] { return CommitDetailsText::fileDescription(FileDiffMetadata { .path = GitPath::fromText("a.txt") }); },
            "a.txt" }),
    Orvo::Tests::CaseName());

} // namespace
