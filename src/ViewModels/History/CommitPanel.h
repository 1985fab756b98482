#pragma once

#include "Domain/History/CommitDetails.h"
#include "ViewModels/Files/CommitFileRow.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// The changed files of one shown commit, as the file list binds them: one row per file, never edited.
class CommitFileList final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The changed files are offered by the commit details pane.")
    Q_PROPERTY(int count READ count CONSTANT FINAL)

public:
    enum Role {
        RowRole = Qt::UserRole + 1,
        PathTextRole,
        StatusRole,
        DescriptionRole,
    };
    Q_ENUM(Role)

    explicit CommitFileList(QList<CommitFileRow> rows, QObject* parent = nullptr);

    const QList<CommitFileRow>& rows() const noexcept { return rows_; }
    int count() const noexcept { return static_cast<int>(rows_.size()); }
    // -1 when the row is not in the list.
    int indexOf(const CommitFileRow& row) const { return static_cast<int>(rows_.indexOf(row)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<CommitFileRow> rows_;
};

// What the details pane shows for one commit, or one message heading in place of a commit: replaced whole, never
// edited, but for the chosen file. UI thread only.
class CommitPanel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A commit panel is offered by the commit details pane.")
    Q_PROPERTY(QString heading READ heading CONSTANT FINAL)
    Q_PROPERTY(QString identity READ identity CONSTANT FINAL)
    Q_PROPERTY(QString signature READ signature CONSTANT FINAL)
    Q_PROPERTY(QString coAuthorText READ coAuthorText CONSTANT FINAL)
    Q_PROPERTY(QString body READ body CONSTANT FINAL)
    Q_PROPERTY(QString comparison READ comparison CONSTANT FINAL)
    Q_PROPERTY(QString fileNotice READ fileNotice CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::CommitFileList* files READ files CONSTANT FINAL)
    // A CommitFileRow, or nothing.
    Q_PROPERTY(QVariant selectedFile READ selectedFileValue WRITE setSelectedFileValue NOTIFY selectedFileChanged FINAL)
    // The chosen row's place in files, -1 without one; what a list's current index binds to.
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedFileChanged FINAL)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY hasSelectionChanged FINAL)

public:
    // A message panel: the heading alone.
    explicit CommitPanel(QString heading, QObject* parent = nullptr);
    // The panel of a commit's details.
    explicit CommitPanel(Domain::CommitDetails details, QObject* parent = nullptr);

    const std::optional<Domain::CommitDetails>& details() const noexcept { return details_; }
    const QString& heading() const noexcept { return heading_; }
    const QString& identity() const noexcept { return identity_; }
    const QString& signature() const noexcept { return signature_; }
    const QString& coAuthorText() const noexcept { return coAuthorText_; }
    const QString& body() const noexcept { return body_; }
    const QString& comparison() const noexcept { return comparison_; }
    const QString& fileNotice() const noexcept { return fileNotice_; }
    CommitFileList* files() const noexcept { return files_; }

    const std::optional<CommitFileRow>& selectedFile() const noexcept { return selectedFile_; }
    // An equal row does nothing; otherwise stores it and raises selectionChanged before the changed signals.
    void setSelectedFile(std::optional<CommitFileRow> row);
    bool hasSelection() const noexcept { return selectedFile_.has_value(); }
    int selectedIndex() const;
    // Outside the list clears the selection.
    void setSelectedIndex(int index);

signals:
    void selectionChanged(const std::optional<Orvo::ViewModels::CommitFileRow>& row);
    void selectedFileChanged();
    void hasSelectionChanged();

private:
    QVariant selectedFileValue() const;
    void setSelectedFileValue(const QVariant& value);

    std::optional<Domain::CommitDetails> details_;
    QString heading_;
    QString identity_;
    QString signature_;
    QString coAuthorText_;
    QString body_;
    QString comparison_;
    QString fileNotice_;
    CommitFileList* files_;
    std::optional<CommitFileRow> selectedFile_;
};

} // namespace Orvo::ViewModels
