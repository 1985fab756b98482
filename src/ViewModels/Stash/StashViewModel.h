#pragma once

#include "Application/Live/LoaderBase.h"
#include "Application/Live/Repository.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Blocks/ValueRows.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Stash/StashDraft.h"
#include "ViewModels/Stash/StashRow.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::Application {
class HistoryModel;
class StashesModel;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

class Navigator;

// Everything the user does with stashes: the sidebar's stash button and picker (the newest stash's title, the
// count, the list), the dialog that creates a stash, previewing a stash as a commit in the History page, applying
// one and dropping one after a question. The stashes model reads the list and writes; the history model shows a
// previewed stash. UI thread only.
class StashViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The stash view model is offered by the workspace.")
    Q_PROPERTY(Orvo::Application::Repository* repository READ repository CONSTANT FINAL)
    Q_PROPERTY(Orvo::Application::LoaderBase* list READ list CONSTANT FINAL)
    // The stashes, newest first: each row a StashRow.
    Q_PROPERTY(Orvo::ViewModels::ValueRows* rows READ rowModel CONSTANT FINAL)
    Q_PROPERTY(bool hasStashes READ hasStashes NOTIFY hasStashesChanged FINAL)
    Q_PROPERTY(bool isPickerOpen READ isPickerOpen WRITE setIsPickerOpen NOTIFY isPickerOpenChanged FINAL)
    Q_PROPERTY(QString stashButtonText READ stashButtonText NOTIFY stashButtonTextChanged FINAL)
    Q_PROPERTY(QString stashCountText READ stashCountText NOTIFY stashCountTextChanged FINAL)
    Q_PROPERTY(QString stashDefaultHint READ stashDefaultHint NOTIFY stashDefaultHintChanged FINAL)
    // The previewed stash's StashRow, or nothing.
    Q_PROPERTY(QVariant selectedStash READ selectedStashValue NOTIFY selectedStashChanged FINAL)
    Q_PROPERTY(bool isStashPreview READ isStashPreview NOTIFY isStashPreviewChanged FINAL)
    Q_PROPERTY(QString stashPreviewTitle READ stashPreviewTitle NOTIFY stashPreviewTitleChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::StashDraft* draft READ draft CONSTANT FINAL)
    // The subject is a StashRow.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* drop READ dropBlock CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openStashCommand READ openStashCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* cancelStashCommand READ cancelStashCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* createStashCommand READ createStashCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openStashPickerCommand READ openStashPickerCommand CONSTANT FINAL)
    // These take a StashRow.
    Q_PROPERTY(Orvo::ViewModels::Command* previewCommand READ previewCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* applyCommand READ applyCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* requestDropCommand READ requestDropCommand CONSTANT FINAL)

public:
    // The repository and the navigator outlive the view model.
    StashViewModel(Application::Repository& repository, Navigator& navigator, QObject* parent = nullptr);
    ~StashViewModel() override;

    Application::Repository* repository() const noexcept { return repository_; }
    Application::LoaderBase* list() const;
    const QList<StashRow>& rows() const noexcept { return rows_->rows(); }
    ValueRows* rowModel() const noexcept { return rows_; }
    bool hasStashes() const;
    bool isPickerOpen() const noexcept { return isPickerOpen_; }
    void setIsPickerOpen(bool open);
    QString stashButtonText() const;
    QString stashCountText() const;
    QString stashDefaultHint() const;
    std::optional<StashRow> selectedStash() const;
    QVariant selectedStashValue() const;
    bool isStashPreview() const { return selectedStash().has_value(); }
    QString stashPreviewTitle() const;
    StashDraft* draft() const noexcept { return draft_; }
    Confirmation<StashRow>* drop() const noexcept { return drop_; }
    ConfirmationBase* dropBlock() const noexcept { return drop_; }

    // Opens the create dialog afresh when there are changes to stash; otherwise nothing.
    void openStash();
    bool canCreateStash() const;
    QCoro::Task<> createStashAsync();
    // Shows the stash as a commit in the History page.
    QCoro::Task<> previewAsync(std::optional<StashRow> row);
    // Applies the stash (it stays in the list); once the apply took effect the File status page shows its result.
    QCoro::Task<> applyAsync(std::optional<StashRow> row);
    void requestDrop(std::optional<StashRow> row);

    RelayCommand* openStashCommand();
    RelayCommand* cancelStashCommand();
    AsyncCommand* createStashCommand();
    AsyncCommand* openStashPickerCommand();
    AsyncCommand* previewCommand();
    AsyncCommand* applyCommand();
    RelayCommand* requestDropCommand();

    // The row a command parameter holds, if any.
    static std::optional<StashRow> rowOf(const QVariant& parameter);

signals:
    void hasStashesChanged();
    void isPickerOpenChanged();
    void stashButtonTextChanged();
    void stashCountTextChanged();
    void stashDefaultHintChanged();
    void selectedStashChanged();
    void isStashPreviewChanged();
    void stashPreviewTitleChanged();

private:
    void followList();
    void announcePreview();
    bool canWriteRow(const QVariant& parameter) const;

    QPointer<Application::Repository> repository_;
    Application::StashesModel& stashes_;
    Application::HistoryModel& history_;
    Navigator& navigator_;
    bool isPickerOpen_ = false;
    StashDraft* draft_;
    Confirmation<StashRow>* drop_;
    ValueRowsOf<StashRow>* rows_;
    RelayCommand* openStashCommand_ = nullptr;
    RelayCommand* cancelStashCommand_ = nullptr;
    AsyncCommand* createStashCommand_ = nullptr;
    AsyncCommand* openStashPickerCommand_ = nullptr;
    AsyncCommand* previewCommand_ = nullptr;
    AsyncCommand* applyCommand_ = nullptr;
    RelayCommand* requestDropCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
