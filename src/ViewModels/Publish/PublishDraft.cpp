/*
 * Keeps the form's fields beside the repository context and branch catalog they are judged
 * against. Setters ignore equal values, store the new one and signal; titles, errors, summary and
 * validity are worked out on each read, mostly by passing input() to the domain functions. The
 * target list depends on the catalog, the chosen remote and the current branch, so open,
 * updateContext and setExistingRemote all lead to updateTargets. Those callers read the chosen
 * target's name before a rebuild and select it again afterwards.
 */
#include "ViewModels/Publish/PublishDraft.h"

#include "Domain/Naming/PublishNames.h"
#include "Domain/Views/Sync/PublishDialogText.h"

namespace Orvo::ViewModels {

PublishDraft::PublishDraft(QObject* parent)
    : Form(parent)
    , context_(Domain::PublishContext::empty())
    , catalog_(Domain::BranchCatalog::empty())
    , targets_(new PublishTargetList(this))
{
    // The summary and the input read the chosen target, so a new choice there counts as a field
    // change here.
    connect(targets_, &PublishTargetList::selectedChanged, this, &PublishDraft::fieldsChanged);
    // Called during construction, so this class's version runs even when a derived object is being
    // built.
    resetFields();
}

// Points into context_, so it must not be kept across setContext; null when the context has no
// snapshot.
const Domain::RepositorySnapshot* PublishDraft::snapshot() const
{
    return context_.snapshot ? &*context_.snapshot : nullptr;
}

std::optional<QString> PublishDraft::targetName() const
{
    const Domain::PublishTarget* target = targets_->selected();
    return target ? std::optional(target->name) : std::nullopt;
}

// Leaves the chosen remote and the targets alone; open and updateContext bring those in line
// afterwards.
void PublishDraft::setContext(Domain::PublishContext context)
{
    if (context_ == context)
        return;
    context_ = std::move(context);
    emit fieldsChanged();
}

void PublishDraft::setMode(int mode)
{
    // Numbers outside 0 to 2 are dropped before the cast, so 3 or -1 leaves the mode as it was.
    if (mode < 0 || mode > 2 || mode == static_cast<int>(mode_))
        return;
    mode_ = static_cast<Domain::PublishKind>(mode);
    emit modeChanged();
    emit fieldsChanged();
}

QString PublishDraft::title() const
{
    return isBranchMode() ? QStringLiteral("Publish branch") : QStringLiteral("Publish repository");
}

QString PublishDraft::subtitle() const
{
    return Domain::PublishDialogText::subtitle(mode(), context_);
}

void PublishDraft::setName(const QString& name)
{
    if (name == name_)
        return;
    // The old name is needed below to tell whether the remote name was still following. If both
    // are "demo", typing "demo2" changes both; a remote called "origin" stays. Following resumes
    // if the two names become equal again.
    const QString old = name_;
    name_ = name;
    emit nameChanged();
    emit fieldsChanged();
    // A remote named after the repository follows the name until the user names the remote otherwise.
    if (Domain::PublishInput::namesRemoteAfterRepository(snapshot()) && remoteName_ == old)
        setRemoteName(name);
}

void PublishDraft::setIsPrivate(bool isPrivate)
{
    if (isPrivate == isPrivate_)
        return;
    isPrivate_ = isPrivate;
    emit isPrivateChanged();
}

void PublishDraft::setRemoteUrl(const QString& address)
{
    if (address == remoteUrl_)
        return;
    remoteUrl_ = address;
    emit remoteUrlChanged();
    emit fieldsChanged();
}

void PublishDraft::setRemoteName(const QString& name)
{
    if (name == remoteName_)
        return;
    remoteName_ = name;
    emit remoteNameChanged();
    emit fieldsChanged();
}

QStringList PublishDraft::remoteNames() const
{
    QStringList names;
    for (const Domain::RepositoryRemote& remote : context_.remotes())
        names.append(remote.name);
    return names;
}

void PublishDraft::setExistingRemote(std::optional<Domain::RepositoryRemote> remote)
{
    if (existingRemote_ == remote)
        return;
    existingRemote_ = std::move(remote);
    // Done before the signals, so listeners already find the targets of the new remote.
    updateTargets(catalog_);
    emit existingRemoteChanged();
    emit fieldsChanged();
}

int PublishDraft::existingRemoteIndex() const
{
    return existingRemote_ ? static_cast<int>(context_.remotes().indexOf(*existingRemote_)) : -1;
}

void PublishDraft::setExistingRemoteIndex(int index)
{
    const QList<Domain::RepositoryRemote> remotes = context_.remotes();
    setExistingRemote(index >= 0 && index < remotes.size() ? std::optional(remotes.at(index)) : std::nullopt);
}

void PublishDraft::setPushAfter(bool push)
{
    if (push == pushAfter_)
        return;
    pushAfter_ = push;
    emit pushAfterChanged();
    emit fieldsChanged();
}

bool PublishDraft::showRemoteName() const
{
    switch (mode_) {
    case Domain::PublishKind::AddRemote: return true;
    // A repository without remotes hides the box, yet remoteName_ is still passed on by input().
    case Domain::PublishKind::CreateRepository: return context_.hasRemotes();
    default: return false;
    }
}

QString PublishDraft::nameError() const
{
    return Domain::PublishNames::error(name_);
}

QString PublishDraft::remoteError() const
{
    return Domain::PublishInput::remoteError(input(), context_.remotes());
}

QString PublishDraft::summary() const
{
    return Domain::PublishDialogText::summary(input(), context_, targets_->summary());
}

bool PublishDraft::isValid() const
{
    return Domain::PublishInput::isValid(input(), snapshot());
}

// Fills in every field whatever the mode, with the existing remote and the target given by name
// only.
Domain::PublishInput PublishDraft::input() const
{
    return Domain::PublishInput { .kind = mode_,
        .repositoryName = name_,
        .remoteName = remoteName_,
        .remoteUrl = remoteUrl_,
        .existingRemote = existingRemote_ ? std::optional(existingRemote_->name) : std::nullopt,
        .targetBranch = targetName(),
        .push = pushAfter_,
        .isPrivate = isPrivate_ };
}

void PublishDraft::resetFields()
{
    const Domain::PublishInput defaults = Domain::PublishInput::defaults(snapshot(), context_.repositoryName);
    setName(defaults.repositoryName);
    setIsPrivate(defaults.isPrivate);
    setRemoteUrl(defaults.remoteUrl);
    // Must follow setName, which may have carried the new repository name over to the remote name;
    // this puts the default back.
    setRemoteName(defaults.remoteName);
    setPushAfter(defaults.push);
    setExistingRemote(snapshot() ? context_.preferredRemote() : std::nullopt);
    setMode(static_cast<int>(defaults.kind));
}

void PublishDraft::open(const Domain::PublishContext& context, const Domain::BranchCatalog& catalog)
{
    const std::optional<QString> chosen = targetName();
    // Stored first because setExistingRemote, called by resetFields, rebuilds the targets from
    // catalog_.
    catalog_ = catalog;
    setContext(context);
    close();
    resetFields();
    // Still needed after resetFields: setExistingRemote returns early for an unchanged remote,
    // though the catalog or branch may be new.
    updateTargets(catalog);
    targets_->select(chosen);
    setIsOpen(true);
}

// Unlike open, this leaves the name, address, mode and other typed fields untouched.
void PublishDraft::updateContext(const Domain::PublishContext& context)
{
    std::optional<Domain::RepositoryRemote> kept;
    if (existingRemote_ && context.snapshot) {
        const QList<Domain::RepositoryRemote> remotes = context.remotes();
        for (const Domain::RepositoryRemote& remote : remotes) {
            if (remote.name == existingRemote_->name) {
                // Takes the new record rather than the old one, so other details of a remote with
                // the same name are brought up to date.
                kept = remote;
                break;
            }
        }
        // A chosen remote that has gone gives way to the first one left: with "origin" removed and
        // "upstream" remaining, "upstream" is chosen. If none was chosen before, none is chosen
        // now.
        if (!kept && !remotes.isEmpty())
            kept = remotes.first();
    }
    const std::optional<QString> chosen = targetName();
    setContext(context);
    setExistingRemote(kept);
    // Covers a changed branch with an unchanged remote, where setExistingRemote does nothing.
    updateTargets(catalog_);
    targets_->select(chosen);
}

void PublishDraft::updateTargets(const Domain::BranchCatalog& catalog)
{
    catalog_ = catalog;
    const Domain::RepositorySnapshot* current = snapshot();
    targets_->update(catalog, existingRemote_ ? std::optional(existingRemote_->name) : std::nullopt,
        current ? current->branch : std::nullopt);
}

} // namespace Orvo::ViewModels
