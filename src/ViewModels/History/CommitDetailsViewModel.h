#pragma once

#include "Application/Live/CommitDetailsModel.h"
#include "Application/Live/DiffReader.h"
#include "Domain/Views/History/ShownCommit.h"
#include "ViewModels/Diff/DiffViewModel.h"
#include "ViewModels/History/CommitPanel.h"

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// The details pane of the history: the panel of the commit selected in the list (or a message in its place), and
// the diff of the file chosen in that panel, read through a diff reader of its own. It follows the details model:
// a new subject first shows "Select a commit to see its details." and clears the diff, then the loader's commit or
// message lands. In a file's history the followed file is chosen as soon as the commit lands. UI thread only.
class CommitDetailsViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The commit details are offered by the history.")
    Q_PROPERTY(Orvo::ViewModels::CommitPanel* panel READ panel NOTIFY panelChanged FINAL)
    Q_PROPERTY(bool hasSubject READ hasSubject NOTIFY hasSubjectChanged FINAL)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged FINAL)
    // The diff of the chosen file.
    Q_PROPERTY(Orvo::ViewModels::DiffViewModel* diff READ diff CONSTANT FINAL)

public:
    static inline const QString noSubject = QStringLiteral("Select a commit to see its details.");

    // The details model outlives the view model, which takes the reader as its child.
    CommitDetailsViewModel(
        Application::CommitDetailsModel& details, Application::DiffReader* reader, QObject* parent = nullptr);
    ~CommitDetailsViewModel() override;

    CommitPanel* panel() const noexcept { return panel_; }
    bool hasSubject() const noexcept { return hasSubject_; }
    bool isBusy() const;
    Application::DiffReader* diffReader() const noexcept { return reader_; }
    DiffViewModel* diff() const noexcept { return diff_; }
    Application::CommitDetailsModel& model() const noexcept { return details_; }

    // Shows the commit's panel, or a message panel with the heading.
    void show(const Domain::ShownCommit& shown);
    // Reads the diff of the chosen file of the shown commit, or clears it.
    void selectFile(const std::optional<CommitFileRow>& row);

signals:
    void panelChanged();
    void hasSubjectChanged();
    void isBusyChanged();

private:
    void setPanel(CommitPanel* panel);
    void showMessage(const QString& heading);
    void onSubjectChanged();

    Application::CommitDetailsModel& details_;
    Application::DiffReader* reader_;
    DiffViewModel* diff_;
    CommitPanel* panel_ = nullptr;
    QMetaObject::Connection selection_;
    bool hasSubject_ = false;
};

} // namespace Orvo::ViewModels
