/*
 * Words the lines of the commit composer and the commit details from the values passed in. Apart
 * from one text built once, nothing is stored, and an empty string means that the line has nothing
 * to say.
 */
#include "Domain/Presentation/Text/CommitText.h"

#include "Domain/Common/Counted.h"

namespace Orvo::Domain::CommitText {

const QString& filesLimited()
{
    // This number is a literal of its own, so it has to be kept equal by hand to the limit the
    // file list stops at.
    static const QString text = QStringLiteral("Showing up to ") + Counted::grouped(10000)
        + QStringLiteral(" changed files. This commit may contain more files.");
    return text;
}

QString message(const QString& fullMessage)
{
    // The limit counts UTF-16 units: 16,384 are returned whole, while 16,385 lose the last one and
    // gain the note, which comes on top of the limit.
    if (fullMessage.size() <= messageDisplayLimit)
        return fullMessage;
    return fullMessage.left(messageDisplayLimit) + QStringLiteral("\n… Message display limited to ")
        + Counted::grouped(messageDisplayLimit) + QStringLiteral(" characters; search uses the complete message.");
}

QString amendPushed(const QString& upstream)
{
    return QStringLiteral("This commit is already on ") + upstream
        + QStringLiteral(". After amending, Push will have to replace it there.");
}

QString author(const RepositorySnapshot* snapshot)
{
    if (!snapshot)
        return QStringLiteral("Git identity is not available.");
    if (snapshot->author)
        return QStringLiteral("Author: ") + snapshot->author->display();
    return QStringLiteral("Set Git user.name and user.email, then refresh to enable commit.");
}

QString committer(const RepositorySnapshot* snapshot)
{
    // The author line already reports a missing snapshot, so this one stays empty.
    if (!snapshot)
        return {};
    if (!snapshot->committer)
        return QStringLiteral("Committer identity is missing.");
    // A committer that is set while the author is missing also differs, so it is named.
    if (snapshot->committer != snapshot->author)
        return QStringLiteral("Committer: ") + snapshot->committer->display();
    return {};
}

QString signing(CommitSigning signing)
{
    switch (signing) {
    case CommitSigning::OpenPgp: return QStringLiteral("Commits are signed with your GPG key.");
    case CommitSigning::Ssh: return QStringLiteral("Commits are signed with your SSH key.");
    case CommitSigning::X509: return QStringLiteral("Commits are signed with your X.509 certificate.");
    // There is no default label, so a compiler can warn when a new signing kind has no case here.
    case CommitSigning::None: break;
    }
    return {};
}

QString stageAction(int selected)
{
    // Both 0 and 1 give the plain label; 3 gives "Stage 3 files".
    return selected < 2 ? QStringLiteral("Stage selected")
                        : QStringLiteral("Stage ") + Counted::of(selected, QStringLiteral("file"));
}

QString unstageAction(int selected)
{
    return selected < 2 ? QStringLiteral("Unstage selected")
                        : QStringLiteral("Unstage ") + Counted::of(selected, QStringLiteral("file"));
}

} // namespace Orvo::Domain::CommitText
