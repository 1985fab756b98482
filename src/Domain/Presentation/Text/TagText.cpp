/*
 * Words the tag dialogs and the results of creating or deleting a tag, in one namespace for each.
 * Sentences with a tag name or a commit are composed on each call, and ids are shortened through
 * GitObjectId. The fixed outcomes are function-local statics returned by reference.
 */
#include "Domain/Presentation/Text/TagText.h"

#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/CommitOutcomeText.h"

namespace Orvo::Domain::TagText {

QString createSubtitle(const QString& commitId, const QString& subject)
{
    // Ten characters of the id are shown here, against seven in the other sentences of this file.
    // An id starting 0123456789ab with the subject "Fix typo" gives "Create a tag at 0123456789 ·
    // Fix typo."
    return QStringLiteral("Create a tag at ") + GitObjectId::shortId(commitId, 10) + QStringLiteral(" · ") + subject
        + QLatin1Char('.');
}

QString deleteTitle(const QString& name)
{
    return QStringLiteral("Delete tag ") + name + QLatin1Char('?');
}

// The commit is named beside the tag so that the user can see what it marks before agreeing.
// Deleting a tag removes a name, not the commit.
QString deleteQuestion(const QString& name, const QString& commitId)
{
    return QStringLiteral("Tag ") + name + QStringLiteral(" goes; commit ") + GitObjectId::shortId(commitId, 7)
        + QStringLiteral(" stays in the history.");
}

// Git fetches tags that point into the history it downloads, so a tag deleted only here can return
// while the remote still has it.
QString deleteOnHint(const QString& remote)
{
    return QStringLiteral("A tag left on ") + remote + QStringLiteral(" comes back with the next fetch.");
}

} // namespace Orvo::Domain::TagText

namespace Orvo::Domain::TagOutcomeText {

QString nameTaken(const QString& name)
{
    return QStringLiteral("A tag named ") + name + QStringLiteral(" already exists. Choose another name.");
}

QString created(const QString& name, const QString& commitId)
{
    return QStringLiteral("Tag ") + name + QStringLiteral(" created at ") + GitObjectId::shortId(commitId, 7)
        + QLatin1Char('.');
}

// Hands the signing state on and adds only the noun and the closing sentence, so the explanation
// itself is worded in CommitOutcomeText.
QString notSigned(CommitSigning signing)
{
    return CommitOutcomeText::notSigned(QStringLiteral("tag"), signing, QStringLiteral("No tag was created."));
}

QString gone(const QString& name)
{
    return QStringLiteral("Tag ") + name + QStringLiteral(" no longer exists. Refresh the tag list.");
}

// Once the tag is gone its name no longer leads to the commit, so the id is what lets the user
// find it and tag it again.
QString deleted(const QString& name, const QString& commitId)
{
    return QStringLiteral("Tag ") + name + QStringLiteral(" deleted. It marked ") + GitObjectId::shortId(commitId, 7)
        + QLatin1Char('.');
}

// Expands to a whole function definition, which is why the uses below end without a semicolon. The
// text is built on the first call and shared by later ones.
#define ORVO_TAG_TEXT(name, literal)                                                                                   \
    const QString& name()                                                                                              \
    {                                                                                                                  \
        static const QString text = QStringLiteral(literal);                                                           \
        return text;                                                                                                   \
    }

// Names common cases rather than all of git's rules for reference names; git also refuses '~', '^'
// and ':', for example.
ORVO_TAG_TEXT(invalidName,
    "Enter a valid tag name: no spaces, no '..', not starting with '-' and not ending with '/' or '.lock'.")
ORVO_TAG_TEXT(commitGone, "This commit is no longer available. Refresh the history and choose it again.")
ORVO_TAG_TEXT(needsMessage, "Tags are signed in this repository, so a tag needs a message.")
ORVO_TAG_TEXT(notCreated, "Git could not create the tag. Review the details below.")
ORVO_TAG_TEXT(createInterrupted, "Creating the tag was interrupted before anything changed.")
ORVO_TAG_TEXT(notVerified, "The tag could not be verified. Refresh the history before continuing.")
ORVO_TAG_TEXT(notDeleted, "Git could not delete the tag. Review the details below.")
ORVO_TAG_TEXT(deleteInterrupted, "Deleting the tag was interrupted before anything changed.")
ORVO_TAG_TEXT(deletionNotVerified, "The tag deletion could not be verified. Refresh the tag list before continuing.")

#undef ORVO_TAG_TEXT

} // namespace Orvo::Domain::TagOutcomeText
