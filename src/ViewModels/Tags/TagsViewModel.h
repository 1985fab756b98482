/*
 * Declares the object that QML binds to for choosing, creating, pushing and deleting tags.
 * Properties marked CONSTANT hand out objects that stay the same for its whole life and report
 * changes through their own signals; the others are re-read when their notify signal fires.
 * Commands are the entry points for the UI: they convert a QVariant to a row and call the public
 * actions, which can also be called directly and so check their input themselves. Texts and flags
 * about tags and remotes are computed from the tags model on each read and not stored here.
 */
#pragma once

#include "Application/Live/LoaderBase.h"
#include "Application/Live/Repository.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Blocks/ValueRows.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Tags/TagDraft.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>

namespace Orvo::Application {
// Forward declarations suffice because the header only holds references to these two; the source
// file includes the full types.
class HistoryModel;
class TagsModel;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

// The sidebar's tag button and picker (a searchable list of tags, each shown in history, pushed to the push remote
// or deleted after a question, optionally on that remote too) and the create-tag dialog for the history's selected
// commit. The tags model reads the list and writes. UI thread only.
class TagsViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tag picker is offered by the workspace.")
    Q_PROPERTY(Orvo::Application::Repository* repository READ repository CONSTANT FINAL)
    Q_PROPERTY(Orvo::Application::LoaderBase* list READ list CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::TagDraft* draft READ draft CONSTANT FINAL)
    // The subject is a TagRow.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* deleteConfirmation READ deleteBlock CONSTANT FINAL)
    Q_PROPERTY(QString tagSearch READ tagSearch WRITE setTagSearch NOTIFY tagSearchChanged FINAL)
    // The tags the search shows, in order: each row a TagRow.
    Q_PROPERTY(Orvo::ViewModels::ValueRows* visible READ visibleRows CONSTANT FINAL)
    Q_PROPERTY(bool isPickerOpen READ isPickerOpen WRITE setIsPickerOpen NOTIFY isPickerOpenChanged FINAL)
    Q_PROPERTY(bool deleteOnRemote READ deleteOnRemote WRITE setDeleteOnRemote NOTIFY deleteOnRemoteChanged FINAL)
    Q_PROPERTY(bool hasTags READ hasTags NOTIFY hasTagsChanged FINAL)
    Q_PROPERTY(bool canPushTags READ canPushTags NOTIFY canPushTagsChanged FINAL)
    Q_PROPERTY(QString tagButtonText READ tagButtonText NOTIFY tagButtonTextChanged FINAL)
    Q_PROPERTY(QString tagCountText READ tagCountText NOTIFY tagCountTextChanged FINAL)
    Q_PROPERTY(QString pushTip READ pushTip NOTIFY pushTipChanged FINAL)
    Q_PROPERTY(QString deleteOnRemoteLabel READ deleteOnRemoteLabel NOTIFY deleteOnRemoteLabelChanged FINAL)
    Q_PROPERTY(QString deleteOnRemoteHint READ deleteOnRemoteHint NOTIFY deleteOnRemoteHintChanged FINAL)
    Q_PROPERTY(bool showsDeleteOnRemoteHint READ showsDeleteOnRemoteHint NOTIFY showsDeleteOnRemoteHintChanged FINAL)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY deleteTitleChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openCreateTagCommand READ openCreateTagCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* cancelCreateTagCommand READ cancelCreateTagCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* createTagCommand READ createTagCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openTagPickerCommand READ openTagPickerCommand CONSTANT FINAL)
    // These take a TagRow.
    Q_PROPERTY(Orvo::ViewModels::Command* showCommand READ showCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* pushCommand READ pushCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* requestDeleteCommand READ requestDeleteCommand CONSTANT FINAL)

public:
    using FindCommit = std::function<QCoro::Task<>(QString)>;

    // The repository outlives the view model.
    explicit TagsViewModel(Application::Repository& repository, QObject* parent = nullptr);
    ~TagsViewModel() override;

    // Returns null once the repository has been destroyed, since the member is a QPointer.
    Application::Repository* repository() const noexcept { return repository_; }
    Application::LoaderBase* list() const;
    TagDraft* draft() const noexcept { return draft_; }
    // Gives the typed confirmation, whose subject is a TagRow, to C++ callers; deleteBlock()
    // returns the same object as the base type that the QML property names.
    Confirmation<TagRow>* deleteConfirmation() const noexcept { return delete_; }
    ConfirmationBase* deleteBlock() const noexcept { return delete_; }
    const QString& tagSearch() const noexcept { return tagSearch_; }
    void setTagSearch(const QString& text);
    // Refers to the rows held by the row model, so the content changes with the next filter();
    // visibleRows() is the same model for QML.
    const QList<TagRow>& visible() const noexcept { return visible_->rows(); }
    ValueRows* visibleRows() const noexcept { return visible_; }
    bool isPickerOpen() const noexcept { return isPickerOpen_; }
    void setIsPickerOpen(bool open);
    bool deleteOnRemote() const noexcept { return deleteOnRemote_; }
    void setDeleteOnRemote(bool on);
    bool hasTags() const;
    bool canPushTags() const;
    QString tagButtonText() const;
    QString tagCountText() const;
    QString pushTip() const;
    QString deleteOnRemoteLabel() const;
    QString deleteOnRemoteHint() const;
    bool showsDeleteOnRemoteHint() const;
    QString deleteTitle() const;

    // Shows a commit in the history list; until set nothing is shown.
    void setFindCommit(FindCommit find) { findCommit_ = std::move(find); }

    // The actions behind the commands. They check that a commit, a draft or a row is there, but
    // whether the repository can be written to is tested only in the commands' conditions.
    void openCreateTag();
    QCoro::Task<> createTagAsync();
    QCoro::Task<> showAsync(std::optional<TagRow> row);
    QCoro::Task<> pushAsync(std::optional<TagRow> row);
    void requestDelete(std::optional<TagRow> row);

    // The accessors are not const because the first call creates the command; later calls return
    // the same pointer, as the CONSTANT properties promise.
    RelayCommand* openCreateTagCommand();
    RelayCommand* cancelCreateTagCommand();
    AsyncCommand* createTagCommand();
    AsyncCommand* openTagPickerCommand();
    AsyncCommand* showCommand();
    AsyncCommand* pushCommand();
    RelayCommand* requestDeleteCommand();

    // Shared by the conditions and the bodies of the row commands, so both agree on what counts as
    // a row.
    static std::optional<TagRow> rowOf(const QVariant& parameter);

signals:
    void tagSearchChanged();
    void isPickerOpenChanged();
    void deleteOnRemoteChanged();
    void hasTagsChanged();
    // This signal and the four for the push tip and the delete-on-remote label, hint and hint
    // visibility are raised together when the push remote changes.
    void canPushTagsChanged();
    void tagButtonTextChanged();
    void tagCountTextChanged();
    void pushTipChanged();
    void deleteOnRemoteLabelChanged();
    void deleteOnRemoteHintChanged();
    void showsDeleteOnRemoteHintChanged();
    void deleteTitleChanged();

private:
    // Runs on each change of the loaded list: rows first, then the texts, then the check whether
    // the tag in question still exists.
    void followList();
    // Must run after every change of the list or of tagSearch_, because the visible rows are a
    // stored result and not computed on reading.
    void filter();

    // Becomes null by itself when the repository is destroyed, and is therefore tested before each
    // use.
    QPointer<Application::Repository> repository_;
    // Both references are taken from the repository at construction. Unlike repository_ they
    // cannot become null, so they depend on the repository outliving this object.
    Application::TagsModel& tags_;
    Application::HistoryModel& history_;
    // Created with this object as parent, like the confirmation, the row model and the commands,
    // so Qt deletes them and no destructor code is needed for that.
    TagDraft* draft_;
    Confirmation<TagRow>* delete_;
    QString tagSearch_;
    ValueRowsOf<TagRow>* visible_;
    bool isPickerOpen_ = false;
    // Set back to false by requestDelete() and read when the deletion runs.
    bool deleteOnRemote_ = false;
    // An empty function until setFindCommit() is called; showAsync() tests it before calling.
    FindCommit findCommit_;
    // The command pointers stay null until their accessor is first called, so code should go
    // through the accessor and not read the member.
    RelayCommand* openCreateTagCommand_ = nullptr;
    RelayCommand* cancelCreateTagCommand_ = nullptr;
    AsyncCommand* createTagCommand_ = nullptr;
    AsyncCommand* openTagPickerCommand_ = nullptr;
    AsyncCommand* showCommand_ = nullptr;
    AsyncCommand* pushCommand_ = nullptr;
    RelayCommand* requestDeleteCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
