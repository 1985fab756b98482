#pragma once

#include "Application/Live/BlameModel.h"
#include "Application/Live/Repository.h"
#include "Domain/Presentation/Blame/BlameRows.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>

namespace Orvo::ViewModels {

// The blamed lines as the line list binds them: the blame model's rows, replaced whole when a read lands, except that
// a longer list keeps the rows shown in place and adds the rest after them.
class BlameRowList final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The blamed lines are offered by the blame view.")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        NumberRole = Qt::UserRole + 1,
        TextRole,
        LabelRole,
        StartsBlockRole,
        AgeRole,
        TokensRole,
    };
    Q_ENUM(Role)

    explicit BlameRowList(QObject* parent);

    const Application::BlameModel::Rows& rows() const noexcept { return rows_; }
    int count() const noexcept { return static_cast<int>(rows_.size()); }
    // Shares the rows; an equal list changes nothing; a longer one inserts its rows after the shown.
    void setRows(const Application::BlameModel::Rows& rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    Application::BlameModel::Rows rows_;
};

// The blame overlay: who last changed each line of one file, in the working tree (from a file status row) or at a
// commit (from a commit's file). From the chosen line it shows that line's commit in the history, or blames the
// file as it was before that commit. Reading, the options and following changes are the blame model's. UI thread
// only.
class BlameViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The blame view is offered by the shell.")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged FINAL)
    Q_PROPERTY(QString path READ path NOTIFY pathChanged FINAL)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::BlameRowList* rows READ rowList CONSTANT FINAL)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged FINAL)
    // The chosen line's place in rows, -1 without one; what the list's current index binds to.
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedRowChanged FINAL)
    Q_PROPERTY(bool hasSelectedRow READ hasSelectedRow NOTIFY selectedRowChanged FINAL)
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged FINAL)
    Q_PROPERTY(bool ignoreWhitespace READ ignoreWhitespace WRITE setIgnoreWhitespace NOTIFY optionsChanged FINAL)
    Q_PROPERTY(bool detectMoves READ detectMoves WRITE setDetectMoves NOTIFY optionsChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* blameStatusCommand READ blameStatusCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* blameCommitFileCommand READ blameCommitFileCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* closeCommand READ closeCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* showCommitCommand READ showCommitCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* blameBeforeCommand READ blameBeforeCommand CONSTANT FINAL)

public:
    using FindCommit = std::function<QCoro::Task<>(QString)>;

    // The repository outlives the view model.
    explicit BlameViewModel(Application::Repository& repository, QObject* parent = nullptr);
    ~BlameViewModel() override;

    // Shows a commit in the history list; by default does nothing.
    void setFindCommit(FindCommit find) { findCommit_ = std::move(find); }

    bool isOpen() const noexcept { return isOpen_; }
    // Closing also makes the blame model forget the file, so no later refresh reads it.
    void setIsOpen(bool open);
    const QString& path() const noexcept { return path_; }
    const QString& version() const noexcept { return version_; }
    const Application::BlameModel::Rows& rows() const;
    BlameRowList* rowList() const noexcept { return rowList_; }
    bool isBusy() const;
    QString message() const;
    const std::optional<Domain::BlameRow>& selectedRow() const noexcept { return selectedRow_; }
    void setSelectedRow(std::optional<Domain::BlameRow> row);
    bool hasSelectedRow() const noexcept { return selectedRow_.has_value(); }
    int selectedIndex() const;
    // Outside the rows clears the selection.
    void setSelectedIndex(int index);
    QString summary() const;
    bool ignoreWhitespace() const;
    void setIgnoreWhitespace(bool ignore);
    bool detectMoves() const;
    void setDetectMoves(bool detect);

    // Opens the blame of the display path at the revision; none is the working tree.
    QCoro::Task<> openAsync(QString path, std::optional<QString> revision);
    bool canShowCommit() const;
    QCoro::Task<> showCommitAsync();
    bool canBlameBefore() const;
    QCoro::Task<> blameBeforeAsync();

    AsyncCommand* blameStatusCommand();
    AsyncCommand* blameCommitFileCommand();
    RelayCommand* closeCommand();
    AsyncCommand* showCommitCommand();
    AsyncCommand* blameBeforeCommand();

signals:
    void isOpenChanged();
    void pathChanged();
    void versionChanged();
    void rowsChanged();
    void isBusyChanged();
    void messageChanged();
    void selectedRowChanged();
    void summaryChanged();
    void optionsChanged();

private:
    void setOptions(Domain::BlameOptions options);
    void requeryLineCommands();
    // A chosen line whose row the new rows shade otherwise (the whole file after its first rows) stays chosen: the
    // row of the same number, text and commit takes its place.
    void keepSelectedLine();

    QPointer<Application::Repository> repository_;
    Application::BlameModel& model_;
    BlameRowList* rowList_;
    FindCommit findCommit_;
    bool isOpen_ = false;
    QString path_;
    QString version_;
    std::optional<Domain::BlameRow> selectedRow_;
    AsyncCommand* blameStatusCommand_ = nullptr;
    AsyncCommand* blameCommitFileCommand_ = nullptr;
    RelayCommand* closeCommand_ = nullptr;
    AsyncCommand* showCommitCommand_ = nullptr;
    AsyncCommand* blameBeforeCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
