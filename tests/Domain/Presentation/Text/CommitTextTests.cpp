/*
 * Pins the short texts around making a commit: author and committer lines, signing, stage buttons,
 * the amend warning and the length limit of a shown message. The identity texts read a snapshot
 * through a pointer, so the cases separate no snapshot from one that lacks an identity. The
 * snapshots are built once and shared by the cases.
 */
#include "Domain/Presentation/Text/CommitText.h"
#include "Support/Edited.h"

#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// Objects at namespace scope in one file are initialised from top to bottom, so the identities
// must stay above the snapshots built from them.
const GitIdentity ada { .name = "Ada", .email = "ada@example.com" };
const GitIdentity bot { .name = "Build Bot", .email = "bot@example.com" };

// All other members keep the values of a default snapshot, so only the two identities can affect
// the result.
RepositorySnapshot identities(std::optional<GitIdentity> author, std::optional<GitIdentity> committer)
{
    return Orvo::Tests::edited(RepositorySnapshot(), [&](auto& s) {
        s.author = author;
        s.committer = committer;
    });
}

const RepositorySnapshot both = identities(ada, ada);
// Author and committer differ here, the one situation among these snapshots in which the committer
// line names a person or program.
const RepositorySnapshot otherCommitter = identities(ada, bot);
const RepositorySnapshot noIdentity = identities(std::nullopt, std::nullopt);

class CommitTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(CommitTexts, AreExactAndInvariant)
{
    check();
}

// A null snapshot says the identity is unavailable, while a snapshot without an author tells the
// user what to set. The committer line is empty for null or when it equals the author, but a
// missing committer is reported. Stage and unstage show a number from 2 on; 0 and 1 both say
// selected. A message of 16384 characters stays whole, and one of 16386 loses its last two and
// gains a notice on a new line.
INSTANTIATE_TEST_SUITE_P(Commit, CommitTexts,
    testing::Values(
        TextCase { "AuthorOfNone", [] { return CommitText::author(nullptr); }, "Git identity is not available." },
        TextCase { "Author", [] { return CommitText::author(&both); }, "Author: Ada <ada@example.com>" },
        TextCase { "AuthorMissing", [] { return CommitText::author(&noIdentity); },
            "Set Git user.name and user.email, then refresh to enable commit." },
        TextCase { "CommitterOfNone", [] { return CommitText::committer(nullptr); }, "" },
        TextCase {
            "CommitterMissing", [] { return CommitText::committer(&noIdentity); }, "Committer identity is missing." },
        TextCase { "CommitterDiffers", [] { return CommitText::committer(&otherCommitter); },
            "Committer: Build Bot <bot@example.com>" },
        TextCase { "CommitterSameAsAuthor", [] { return CommitText::committer(&both); }, "" },
        TextCase { "SigningGpg", [] { return CommitText::signing(CommitSigning::OpenPgp); },
            "Commits are signed with your GPG key." },
        TextCase { "SigningX509", [] { return CommitText::signing(CommitSigning::X509); },
            "Commits are signed with your X.509 certificate." },
        TextCase { "SigningNone", [] { return CommitText::signing(CommitSigning::None); }, "" },
        TextCase { "SigningOutOfRange", [] { return CommitText::signing(static_cast<CommitSigning>(9)); }, "" },
        TextCase { "StageOne", [] { return CommitText::stageAction(1); }, "Stage selected" },
        TextCase { "StageThree", [] { return CommitText::stageAction(3); }, "Stage 3 files" },
        TextCase { "UnstageNone", [] { return CommitText::unstageAction(0); }, "Unstage selected" },
        TextCase { "UnstageTwo", [] { return CommitText::unstageAction(2); }, "Unstage 2 files" },
        TextCase { "AmendPushed", [] { return CommitText::amendPushed("origin/main"); },
            "This commit is already on origin/main. After amending, Push will have to replace it there." },
        TextCase { "MessageAtLimit", [] { return CommitText::message(QString(16384, u'x')); }, QString(16384, u'x') },
        TextCase { "MessageCut", [] { return CommitText::message(QString(16384, u'x') + "yz"); },
            QString(16384, u'x')
                + "\n… Message display limited to 16,384 characters; search uses the complete message." }),
    Orvo::Tests::CaseName());

} // namespace
