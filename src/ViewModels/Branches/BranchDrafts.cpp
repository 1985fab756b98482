/*
 * Holds the input of three dialogs that name a branch and checks it against the local names of a
 * branch catalog. Opening a draft closes it, clears what it held, fills in the new values and only
 * then marks it open. Errors and validity are not stored but worked out at each read, so whatever
 * can change their result has to raise their signals. Two drafts keep a catalog that update()
 * replaces, while the third asks its owner for the catalog each time.
 */
#include "ViewModels/Branches/BranchDrafts.h"

#include "Domain/Naming/BranchNames.h"
#include "Domain/Views/BranchText.h"

namespace Orvo::ViewModels {

StartPointOption::StartPointOption(Domain::StartPoint startPoint, QObject* parent)
    : QObject(parent)
    , startPoint_(std::move(startPoint))
{
}

BranchDraft::BranchDraft(QObject* parent)
    : NameForm(parent)
    , catalog_(Domain::BranchCatalog::empty())
{
}

void BranchDraft::setName(const QString& name)
{
    if (name_ == name)
        return;
    name_ = name;
    emit nameChanged();
    announceName();
}

// Both results also depend on catalog_, so update() calls this even though the name stayed the
// same.
void BranchDraft::announceName()
{
    emit nameErrorChanged();
    emit isValidChanged();
}

QStringList BranchDraft::startPointTexts() const
{
    QStringList texts;
    texts.reserve(startPoints_.size());
    for (const StartPointOption* option : startPoints_)
        texts.append(option->display());
    return texts;
}

QList<QObject*> BranchDraft::startPointObjects() const
{
    return QList<QObject*>(startPoints_.cbegin(), startPoints_.cend());
}

void BranchDraft::setSelectedStartPoint(StartPointOption* option)
{
    if (selected_ == option)
        return;
    selected_ = option;
    emit selectedStartPointChanged();
    emit subtitleChanged();
}

int BranchDraft::selectedIndex() const
{
    // Gives -1 when nothing is selected, and also when the selected option is not in the list, as
    // can happen while update() is swapping the options.
    return selected_ ? static_cast<int>(startPoints_.indexOf(selected_)) : -1;
}

void BranchDraft::setSelectedIndex(int index)
{
    // An index outside the list, such as the -1 of a box without a selection, leaves the choice as
    // it was.
    if (index >= 0 && index < startPoints_.size())
        setSelectedStartPoint(startPoints_.at(index));
}

void BranchDraft::setSwitchAfterCreate(bool value)
{
    if (switchAfterCreate_ == value)
        return;
    switchAfterCreate_ = value;
    emit switchAfterCreateChanged();
}

QString BranchDraft::nameError() const
{
    return Domain::BranchNames::error(name_, catalog_.localNames());
}

bool BranchDraft::isValid() const
{
    return Domain::BranchNames::isValid(name_, catalog_.localNames());
}

QString BranchDraft::subtitle() const
{
    // A start point without a ref gets the same subtitle as no selection at all.
    if (!selected_ || !selected_->startPoint().ref)
        return Domain::BranchText::createSubtitle(nullptr);
    const Domain::BranchInfo start { .name = selected_->display(),
        .ref = *selected_->startPoint().ref,
        .head = {},
        .isRemote = false,
        .remote = {},
        .upstream = {},
        .nameOnRemote = {} };
    return Domain::BranchText::createSubtitle(&start);
}

void BranchDraft::open(
    const Domain::BranchCatalog& catalog, const std::optional<QString>& currentName, StartPointOption* requested)
{
    close();
    resetFields();
    // Must follow resetFields(), which clears requested_. As the selection is empty by now too,
    // update() takes the requested start point as the one to choose.
    requested_ = requested;
    update(catalog, currentName);
    setIsOpen(true);
}

void BranchDraft::update(const Domain::BranchCatalog& catalog, const std::optional<QString>& currentName)
{
    catalog_ = catalog;
    // The choice is carried over by ref because the options are rebuilt below. What the user
    // selected comes before what was requested. With neither, or with a start point that has no
    // ref, this stays empty and matches the first option without a ref.
    std::optional<QString> kept;
    if (selected_)
        kept = selected_->startPoint().ref;
    else if (requested_)
        kept = requested_->startPoint().ref;
    const std::optional<Domain::StartPoint> asked = requested_ ? std::optional(requested_->startPoint()) : std::nullopt;
    QList<StartPointOption*> options;
    bool requestedUsed = false;
    for (Domain::StartPoint& point : Domain::StartPoint::forCatalog(catalog, currentName, asked)) {
        // The requested option is put back as the same object, so pointers to it stay good across
        // updates. It is used for the first equal point only; a second equal point gets an option
        // of its own, which keeps each object in the list once.
        if (requested_ && !requestedUsed && point == requested_->startPoint()) {
            options.append(requested_);
            requestedUsed = true;
        } else {
            options.append(new StartPointOption(std::move(point), this));
        }
    }
    // The first option is the fallback when the kept ref is no longer offered; without options the
    // selection becomes null.
    StartPointOption* chosen = options.isEmpty() ? nullptr : options.front();
    for (StartPointOption* option : options)
        if (option->startPoint().ref == kept) {
            chosen = option;
            break;
        }
    // Old options are released only after the list and the selection have moved to the new ones,
    // so no signal handler meets a deleted option through this draft. deleteLater() puts the
    // deletion off until control is back in the event loop. The requested option came from the
    // caller and is never deleted here.
    const QList<StartPointOption*> previous = startPoints_;
    setStartPoints(std::move(options));
    setSelectedStartPoint(chosen);
    for (StartPointOption* option : previous)
        if (option != requested_ && !startPoints_.contains(option))
            option->deleteLater();
    announceName();
}

void BranchDraft::setStartPoints(QList<StartPointOption*> options)
{
    if (startPoints_ == options)
        return;
    startPoints_ = std::move(options);
    emit startPointsChanged();
}

Domain::BranchOperation BranchDraft::toOperation() const
{
    // The name is trimmed here, as the field keeps it just as typed. An empty start point is
    // passed on when nothing is selected or the selected one has no ref.
    return Domain::BranchOperation { .name = name_.trimmed(),
        .startPoint = selected_ ? selected_->startPoint().ref : std::nullopt,
        .switchTo = switchAfterCreate_,
        .track = {},
        .forceAt = {} };
}

void BranchDraft::resetFields()
{
    setName(QString());
    setSwitchAfterCreate(true);
    // The selection is dropped before the options are released, so selected_ does not outlive its
    // object. requested_ is cleared last because the loop still needs it to spare the caller's
    // option.
    setSelectedStartPoint(nullptr);
    const QList<StartPointOption*> previous = startPoints_;
    setStartPoints({});
    for (StartPointOption* option : previous)
        if (option != requested_)
            option->deleteLater();
    requested_ = nullptr;
}

BranchRenameDraft::BranchRenameDraft(QObject* parent)
    : NameForm(parent)
    , catalog_(Domain::BranchCatalog::empty())
{
}

void BranchRenameDraft::setName(const QString& name)
{
    if (name_ == name)
        return;
    name_ = name;
    emit nameChanged();
    emit nameErrorChanged();
    emit isValidChanged();
}

bool BranchRenameDraft::isUnchanged() const
{
    // Compares the trimmed name: for a branch "main", typing " main " still counts as unchanged.
    return branch_ && name_.trimmed() == branch_->name();
}

QString BranchRenameDraft::nameError() const
{
    // An unchanged name shows no error, yet isValid() refuses it, so a freshly opened dialog
    // neither complains nor can be confirmed.
    if (!branch_ || isUnchanged())
        return QString();
    return Domain::BranchNames::error(name_, catalog_.localNames(), branch_->name());
}

bool BranchRenameDraft::isValid() const
{
    if (!branch_ || isUnchanged())
        return false;
    return Domain::BranchNames::isValidRename(name_, branch_->name(), catalog_.localNames());
}

QString BranchRenameDraft::subtitle() const
{
    return branch_ ? Domain::BranchText::renameSubtitle(branch_->name()) : QString();
}

void BranchRenameDraft::open(const BranchRow& row, const Domain::BranchCatalog& catalog)
{
    close();
    resetFields();
    // The branch and catalog are set before the name, so handlers of the signals setName() raises
    // already compare with the new branch.
    branch_ = row;
    catalog_ = catalog;
    setName(row.name());
    emit branchChanged();
    emit subtitleChanged();
    emit nameErrorChanged();
    emit isValidChanged();
    setIsOpen(true);
}

void BranchRenameDraft::update(const Domain::BranchCatalog& catalog)
{
    catalog_ = catalog;
    emit nameErrorChanged();
    emit isValidChanged();
}

void BranchRenameDraft::resetFields()
{
    setName(QString());
    if (branch_) {
        branch_.reset();
        emit branchChanged();
        emit subtitleChanged();
    }
}

BranchNameDraft::BranchNameDraft(CatalogSource catalog, QObject* parent)
    : Form(parent)
    , catalog_(std::move(catalog))
{
}

void BranchNameDraft::setName(const QString& name)
{
    if (name_ == name)
        return;
    name_ = name;
    emit nameChanged();
    emit nameErrorChanged();
    emit isValidChanged();
}

QString BranchNameDraft::nameError() const
{
    // The source is called at every check, so it must hold a callable; an empty std::function
    // would throw.
    return Domain::BranchNames::error(name_, catalog_().localNames());
}

bool BranchNameDraft::isValid() const
{
    return Domain::BranchNames::isValid(name_, catalog_().localNames());
}

void BranchNameDraft::open(const QString& name)
{
    close();
    // Clearing first gets past the early return in setName(): if "fix" is still held and "fix" is
    // proposed again, the second call alone would raise nothing.
    setName(QString());
    setName(name);
    setIsOpen(true);
}

// This draft keeps no catalog and cannot notice a change, so the owner has to call this when its
// own catalog changes.
void BranchNameDraft::revalidate()
{
    emit nameErrorChanged();
    emit isValidChanged();
}

void BranchNameDraft::resetFields()
{
    setName(QString());
}

} // namespace Orvo::ViewModels
