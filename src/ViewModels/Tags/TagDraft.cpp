/*
 * Keeps the create-tag dialog's input and turns it into a tag operation. open() clears the last
 * draft, takes over the commit, remote and signing rule and then shows the form; isValid() judges
 * the input and toOperation() packs it. Each setter ignores an equal value, and otherwise raises
 * its own signal and those of the values computed from it.
 */
#include "ViewModels/Tags/TagDraft.h"

#include "Domain/Naming/TagNames.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/TagText.h"

namespace Orvo::ViewModels {

QString TagRow::detail() const
{
    return Domain::GitObjectId::shortId(tag.commit) + QStringLiteral(" · ") + tag.subject;
}

TagDraft::TagDraft(QObject* parent)
    : NameForm(parent)
{
}

void TagDraft::setName(const QString& name)
{
    if (name_ == name)
        return;
    name_ = name;
    emit nameChanged();
    emit nameErrorChanged();
    emit isValidChanged();
}

void TagDraft::setMessage(const QString& message)
{
    if (message_ == message)
        return;
    message_ = message;
    emit messageChanged();
    emit isValidChanged();
}

void TagDraft::setSignsTags(bool signs)
{
    if (signsTags_ == signs)
        return;
    signsTags_ = signs;
    emit signsTagsChanged();
    // Turning signing on can make a draft without a message invalid, so validity is announced here
    // too.
    emit isValidChanged();
}

void TagDraft::setCommit(std::optional<Domain::HistoryCommit> commit)
{
    if (commit_ == commit)
        return;
    commit_ = std::move(commit);
    emit commitChanged();
    emit subtitleChanged();
    emit isValidChanged();
}

void TagDraft::setRemote(std::optional<QString> remote)
{
    if (remote_ == remote)
        return;
    remote_ = std::move(remote);
    emit remoteChanged();
}

void TagDraft::setPush(bool push)
{
    if (push_ == push)
        return;
    push_ = push;
    emit pushChanged();
}

QString TagDraft::nameError() const
{
    return Domain::TagNames::error(name_);
}

bool TagDraft::isValid() const
{
    // The message counts only where tags are signed: two spaces trim to nothing and fail there,
    // but pass in a repository that does not sign.
    return commit_ && Domain::TagNames::isValid(name_) && (!signsTags_ || !message_.trimmed().isEmpty());
}

QString TagDraft::subtitle() const
{
    return commit_ ? Domain::TagText::createSubtitle(commit_->id, commit_->subject) : QString();
}

QString TagDraft::messageLabel() const
{
    return signsTags_ ? QStringLiteral("Message") : QStringLiteral("Message (optional)");
}

QString TagDraft::messageHint() const
{
    return signsTags_
        ? QStringLiteral("Tags are signed in this repository, so a tag needs a message.")
        : QStringLiteral("With a message, Git keeps an annotated tag with your name and the date; without "
                         "one, a lightweight tag.");
}

QString TagDraft::pushLabel() const
{
    return remote_ ? QStringLiteral("Push the tag to ") + *remote_ : QString();
}

void TagDraft::open(Domain::HistoryCommit commit, std::optional<QString> remote, bool signsTags)
{
    close();
    // Drops the name and message of the last draft before the new values go in.
    resetFields();
    setCommit(std::move(commit));
    // Read before the move below, so that nothing relies on a moved-from value. Push starts
    // switched on exactly when there is a remote.
    const bool hasRemote = remote.has_value();
    setRemote(std::move(remote));
    setSignsTags(signsTags);
    setPush(hasRemote);
    // Comes last, so the form opens with its fields already filled.
    setIsOpen(true);
}

Domain::TagOperation TagDraft::toOperation() const
{
    // The name is trimmed, so " v1.0 " becomes "v1.0". An empty message becomes no message at all.
    // The push choice is not put in here and is read from push() and remote().
    return Domain::TagOperation { .name = name_.trimmed(),
        .commit = commit_ ? commit_->id : QString(),
        .message = message_.isEmpty() ? std::nullopt : std::optional(message_) };
}

// Goes through the setters so that bindings hear of each change. signsTags_ keeps its value until
// open() sets it.
void TagDraft::resetFields()
{
    setName(QString());
    setMessage(QString());
    setCommit(std::nullopt);
    setRemote(std::nullopt);
    setPush(false);
}

} // namespace Orvo::ViewModels
