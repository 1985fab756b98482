/*
 * Turns a commit's data into the lines of its details panel. Each function works from its
 * arguments alone and can be called in any order. Where several conditions could hold, the first
 * test decides: a shallow boundary comes before the parent count, and a notice about the files
 * before their number.
 */
#include "Domain/Views/History/CommitDetailsText.h"

#include "Domain/Common/Counted.h"

namespace Orvo::Domain::CommitDetailsText {

QString identity(const HistoryCommit& commit)
{
    return commit.author + QStringLiteral(" <") + commit.email + QStringLiteral("> · ") + commit.date;
}

QString signature(const CommitSignature& signature)
{
    // Built ahead of the switch because five results share it. The other results leave the signer
    // out, since for them no valid signature by that signer was established.
    const QString signedBy = QStringLiteral("Signed by ") + signature.signer;
    switch (signature.check) {
    case SignatureCheck::Good: return signedBy + QLatin1Char('.');
    case SignatureCheck::Untrusted: return signedBy + QStringLiteral(", whose key this computer does not trust.");
    case SignatureCheck::Expired: return signedBy + QStringLiteral("; the signature has expired.");
    case SignatureCheck::ExpiredKey: return signedBy + QStringLiteral(" with a key that has expired.");
    case SignatureCheck::Revoked: return signedBy + QStringLiteral(" with a key that was revoked.");
    case SignatureCheck::Bad:
        return QStringLiteral("Git reports a bad signature: the commit does not match what was signed.");
    case SignatureCheck::CannotCheck:
        return QStringLiteral("Signed, but this computer cannot check the signature: it does not have the key.");
    case SignatureCheck::CheckerMissing:
        return QStringLiteral("Signed, but Git could not start the program that checks signatures. Check "
                              "gpg.program, or gpg.ssh.program for an SSH key.");
    case SignatureCheck::NoAllowedSigners:
        return QStringLiteral("Signed with an SSH key, but Git has no list of allowed signers to check it against "
                              "(gpg.ssh.allowedSignersFile).");
    case SignatureCheck::NotFinished:
        // The 30 seconds is fixed text, and nothing here ties it to the limit the check runs
        // under.
        return QStringLiteral("Orvo stopped waiting for Git to check the signature after 30 seconds. Check "
                              "gpg.program, or gpg.ssh.program for an SSH key.");
    // An unsigned commit shares the empty result below with values outside the enumeration. With
    // no default label, a compiler can warn when a new enumerator has no sentence.
    case SignatureCheck::None: break;
    }
    return {};
}

QString coAuthors(const QList<GitIdentity>& coAuthors)
{
    if (coAuthors.isEmpty())
        return {};
    QStringList names;
    // Names keep the order of the list, and the e-mail addresses are left out, so two co-authors
    // of the same name look alike.
    for (const GitIdentity& coAuthor : coAuthors)
        names.append(coAuthor.name);
    return QStringLiteral("with ") + names.join(QStringLiteral(", "));
}

QString comparison(const CommitDetails& details)
{
    // This must come before the parent tests: the commit does have a parent, only not in this
    // clone, so it must not be called a root commit or be said to be compared with that parent.
    if (details.isShallowBoundary)
        return QStringLiteral("Oldest commit of this shallow clone · its parent is not here, so it is compared with "
                              "an empty tree");
    const QStringList& parents = details.parents();
    if (parents.isEmpty())
        return QStringLiteral("Root commit · compared with an empty tree");
    if (parents.size() == 1)
        return QStringLiteral("Compared with parent ") + parents.front();
    // Two or more parents end here, and only the first is named, because the diff is taken against
    // that one.
    return QStringLiteral("Merge commit · diff against first parent ") + parents.front();
}

QString files(const CommitDetails& details)
{
    // The notice replaces the count even when files were read, so the length of a list that was
    // cut short is not passed off as the commit's total.
    if (!details.fileNotice.isEmpty())
        return details.fileNotice;
    if (details.files.isEmpty())
        return QStringLiteral("This commit has no file changes against this parent.");
    return Counted::of(details.files.size(), QStringLiteral("changed file"));
}

QString fileDescription(const FileDiffMetadata& file)
{
    // Both paths are escaped for display on their own; the arrow is added afterwards and stays as
    // written.
    if (file.originalPath)
        return file.originalPath->displayEscaped() + QStringLiteral(" → ") + file.path.displayEscaped();
    return file.path.displayEscaped();
}

} // namespace Orvo::Domain::CommitDetailsText
