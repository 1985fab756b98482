/*
 * Turns the repository's tag list into searchable rows and turns the user's actions on them into
 * calls of the tags model. A new list or a new search text runs through filter(), which rebuilds
 * the visible rows; a new list also refreshes the texts and closes a delete question whose tag is
 * gone. Creating goes through the draft and deleting through the confirmation, while a push goes
 * straight to the tags model. Commands are built on first request. Four of them are registered
 * with the repository's requery and have to leave it again before they are destroyed.
 */
#include "ViewModels/Tags/TagsViewModel.h"

#include "Application/Live/HistoryModel.h"
#include "Application/Live/TagsModel.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Presentation/Text/TagText.h"
#include "Domain/Tags/TagList.h"

#include <algorithm>

namespace Orvo::ViewModels {

// The delete callback captures this, not the flag, so deleteOnRemote_ counts as it stands when the
// callback runs, not as it stood when the question was opened.
TagsViewModel::TagsViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , tags_(repository.tags())
    , history_(repository.history())
    , draft_(new TagDraft(this))
    , delete_(new Confirmation<TagRow>(
          repository, [this](TagRow row) { return tags_.deleteAsync(row.tag.name, deleteOnRemote_); },
          [](const TagRow& row) { return Domain::TagText::deleteQuestion(row.tag.name, row.tag.commit); },
          Domain::Failures::tagNotDeleted(), {}, this))
    , visible_(new ValueRowsOf<TagRow>([](const TagRow& row) { return row.tag.name; }, this))
{
    // The title is computed from the confirmation's subject, so it changes whenever the subject
    // does.
    connect(delete_, &ConfirmationBase::subjectChanged, this, &TagsViewModel::deleteTitleChanged);
    connect(tags_.tagsLoader(), &Application::LoaderBase::valueChanged, this, &TagsViewModel::followList);
    // The create command's condition reads the draft, which the repository's requery knows nothing
    // about, so changes of the draft have to ask for a new evaluation here.
    const auto requery = [this] { createTagCommand()->notifyCanExecuteChanged(); };
    for (auto changed : { &Form::isOpenChanged, &Form::noticeChanged })
        connect(draft_, changed, this, requery);
    connect(draft_, &TagDraft::isValidChanged, this, requery);
    // What the tags model reads from each snapshot, raised when it changed.
    connect(&tags_, &Application::TagsModel::hasTagsChanged, this, &TagsViewModel::hasTagsChanged);
    // Five properties are computed from the push remote, so one change of it has to raise all five
    // signals; a signal left out would leave its binding on the old remote.
    connect(&tags_, &Application::TagsModel::pushRemoteChanged, this, [this] {
        emit canPushTagsChanged();
        emit pushTipChanged();
        emit deleteOnRemoteLabelChanged();
        emit deleteOnRemoteHintChanged();
        emit showsDeleteOnRemoteHintChanged();
    });
    // Whether a tag can be created depends on the selected commit, so a new selection re-evaluates
    // the command.
    connect(&history_, &Application::HistoryModel::selectedChanged, this,
        [this] { openCreateTagCommand()->notifyCanExecuteChanged(); });
    // Calling the accessors builds these four commands now, which is why the destructor finds none
    // of their pointers null. The other three have no condition and need no requery.
    repository.requery().add({ openCreateTagCommand(), createTagCommand(), pushCommand(), requestDeleteCommand() });
    // valueChanged reports only later changes, so the rows are filled once from the value the list
    // already holds.
    filter();
}

TagsViewModel::~TagsViewModel()
{
    // The commands are children of this object and are deleted after this body, in the QObject
    // destructor, so they must leave the requery here. The QPointer is null if the repository went
    // first, and then nothing is left to unregister from. The casts give the braced list a single
    // element type, which the loop needs because the commands are of two classes.
    if (repository_)
        for (Application::RequeryTarget* command : { static_cast<Application::RequeryTarget*>(openCreateTagCommand_),
                 static_cast<Application::RequeryTarget*>(createTagCommand_),
                 static_cast<Application::RequeryTarget*>(pushCommand_),
                 static_cast<Application::RequeryTarget*>(requestDeleteCommand_) })
            repository_->requery().remove(command);
}

Application::LoaderBase* TagsViewModel::list() const
{
    return tags_.tagsLoader();
}

void TagsViewModel::setTagSearch(const QString& text)
{
    if (tagSearch_ == text)
        return;
    // Text and rows are both updated before the signal, so a listener that reads either one sees
    // the new state.
    tagSearch_ = text;
    filter();
    emit tagSearchChanged();
}

void TagsViewModel::filter()
{
    QList<TagRow> rows;
    for (const Domain::TagInfo& tag : Domain::TagList::filter(tags_.tags().value(), tagSearch_))
        rows.append(TagRow { .tag = tag });
    visible_->setRows(rows);
}

void TagsViewModel::setIsPickerOpen(bool open)
{
    if (isPickerOpen_ == open)
        return;
    isPickerOpen_ = open;
    emit isPickerOpenChanged();
}

void TagsViewModel::setDeleteOnRemote(bool on)
{
    if (deleteOnRemote_ == on)
        return;
    deleteOnRemote_ = on;
    emit deleteOnRemoteChanged();
    // The hint shows only while the option is off, so each flip of the option can change it too.
    emit showsDeleteOnRemoteHintChanged();
}

bool TagsViewModel::hasTags() const
{
    return tags_.hasTags();
}

bool TagsViewModel::canPushTags() const
{
    return tags_.pushRemote().has_value();
}

QString TagsViewModel::tagButtonText() const
{
    return Domain::TagList::buttonText(tags_.tags().value());
}

QString TagsViewModel::tagCountText() const
{
    return Domain::TagList::countText(tags_.tags().value());
}

QString TagsViewModel::pushTip() const
{
    // canPushTags() guards the dereference: without a push remote the text is empty. With a remote
    // "origin" it reads "Push the tag to origin".
    return canPushTags() ? QStringLiteral("Push the tag to ") + *tags_.pushRemote() : QString();
}

QString TagsViewModel::deleteOnRemoteLabel() const
{
    return canPushTags() ? QStringLiteral("Also delete it on ") + *tags_.pushRemote() : QString();
}

QString TagsViewModel::deleteOnRemoteHint() const
{
    return canPushTags() ? Domain::TagText::deleteOnHint(*tags_.pushRemote()) : QString();
}

bool TagsViewModel::showsDeleteOnRemoteHint() const
{
    return canPushTags() && !deleteOnRemote_;
}

QString TagsViewModel::deleteTitle() const
{
    return delete_->subject() ? Domain::TagText::deleteTitle(delete_->subject()->tag.name) : QString();
}

// Does nothing without a selected commit. The draft gets the commit, the push remote (which may be
// absent) and whether the snapshot signs tags; without a repository or a snapshot that last value
// is false.
void TagsViewModel::openCreateTag()
{
    const std::optional<Domain::HistoryCommit>& selected = history_.selected();
    if (!selected)
        return;
    const Application::Repository::Snapshot snapshot = repository_ ? repository_->snapshot() : nullptr;
    draft_->open(*selected, tags_.pushRemote(), snapshot && snapshot->signsTags);
}

QCoro::Task<> TagsViewModel::createTagAsync()
{
    if (!draft_->isOpen())
        co_return;
    // Operation and remote are read from the draft now, so the write uses the values as they were
    // at submission even if the draft changes while it runs. The remote is passed only when the
    // draft's push option is on; otherwise just the tag is created.
    Form::Write write = [&tags = tags_, operation = draft_->toOperation(),
                            remote = draft_->push() ? draft_->remote() : std::nullopt] {
        return tags.createAsync(operation, remote);
    };
    Form::WriteTask submitting = draft_->submitAsync(std::move(write), Domain::Failures::tagNotCreated());
    co_await std::move(submitting);
}

QCoro::Task<> TagsViewModel::showAsync(std::optional<TagRow> row)
{
    if (!row)
        co_return;
    // The picker closes even when no callback is set to show the commit.
    setIsPickerOpen(false);
    if (!findCommit_)
        co_return;
    QCoro::Task<> finding = findCommit_(row->tag.commit);
    co_await std::move(finding);
}

QCoro::Task<> TagsViewModel::pushAsync(std::optional<TagRow> row)
{
    if (!row)
        co_return;
    setIsPickerOpen(false);
    QCoro::Task<std::optional<Domain::GitWriteResult>> pushing = tags_.pushAsync(row->tag.name);
    co_await std::move(pushing);
}

void TagsViewModel::requestDelete(std::optional<TagRow> row)
{
    if (!row)
        return;
    setIsPickerOpen(false);
    // The option starts off for every question, so a choice made for an earlier tag cannot carry
    // over to this one. It is reset before the request, so the question opens with the option
    // already off.
    setDeleteOnRemote(false);
    delete_->request(std::move(*row));
}

void TagsViewModel::followList()
{
    filter();
    emit tagButtonTextChanged();
    emit tagCountTextChanged();
    if (const std::optional<TagRow>& subject = delete_->subject()) {
        const QList<Domain::TagInfo>& tags = tags_.tags().value();
        // The comparison is by name only. With a question open on "v1.0", a new list holding just
        // "v0.9" closes it, and so does an empty list; a "v1.0" that now points at another commit
        // keeps it open.
        if (std::none_of(tags.cbegin(), tags.cend(),
                [&subject](const Domain::TagInfo& tag) { return tag.name == subject->tag.name; }))
            delete_->close();
    }
}

// A missing parameter or one of another type becomes nullopt, which disables the push and delete
// commands and makes the three row actions return without effect.
std::optional<TagRow> TagsViewModel::rowOf(const QVariant& parameter)
{
    if (!parameter.canConvert<TagRow>())
        return std::nullopt;
    return parameter.value<TagRow>();
}

RelayCommand* TagsViewModel::openCreateTagCommand()
{
    if (!openCreateTagCommand_)
        openCreateTagCommand_
            = new RelayCommand([this] { openCreateTag(); }, [this] { return history_.canActOnSelected(); }, this);
    return openCreateTagCommand_;
}

RelayCommand* TagsViewModel::cancelCreateTagCommand()
{
    if (!cancelCreateTagCommand_)
        cancelCreateTagCommand_ = new RelayCommand([this] { draft_->close(); }, {}, this);
    return cancelCreateTagCommand_;
}

AsyncCommand* TagsViewModel::createTagCommand()
{
    // The condition needs an open and valid draft as well as a repository that can be written to.
    // Overlap is refused, so a second trigger during a running creation does not start another.
    if (!createTagCommand_)
        createTagCommand_ = new AsyncCommand([this] { return createTagAsync(); },
            [this] { return draft_->isOpen() && repository_ && repository_->canWrite() && draft_->isValid(); },
            AsyncCommand::Overlap::Refused, this);
    return createTagCommand_;
}

AsyncCommand* TagsViewModel::openTagPickerCommand()
{
    if (!openTagPickerCommand_)
        openTagPickerCommand_ = new AsyncCommand(
            [this] {
                // Clearing the search first makes the picker open on the whole list, not on the
                // last search's result.
                setTagSearch(QString());
                return tags_.tags().currentLoadAsync();
            },
            {}, AsyncCommand::Overlap::Allowed, this);
    return openTagPickerCommand_;
}

AsyncCommand* TagsViewModel::showCommand()
{
    if (!showCommand_)
        showCommand_ = new AsyncCommand([this](const QVariant& parameter) { return showAsync(rowOf(parameter)); }, {},
            AsyncCommand::Overlap::Allowed, this);
    return showCommand_;
}

AsyncCommand* TagsViewModel::pushCommand()
{
    if (!pushCommand_)
        pushCommand_ = new AsyncCommand([this](const QVariant& parameter) { return pushAsync(rowOf(parameter)); },
            [this](const QVariant& parameter) {
                // The push remote is checked here as well, while requestDeleteCommand leaves it
                // out, because a tag can be deleted locally without any remote.
                return rowOf(parameter) && repository_ && repository_->canWrite() && canPushTags();
            },
            AsyncCommand::Overlap::Refused, this);
    return pushCommand_;
}

RelayCommand* TagsViewModel::requestDeleteCommand()
{
    if (!requestDeleteCommand_)
        requestDeleteCommand_ = new RelayCommand([this](const QVariant& parameter) { requestDelete(rowOf(parameter)); },
            [this](const QVariant& parameter) { return rowOf(parameter) && repository_ && repository_->canWrite(); },
            this);
    return requestDeleteCommand_;
}

} // namespace Orvo::ViewModels
