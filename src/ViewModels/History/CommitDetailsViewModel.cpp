/*
 * Turns the details model's loaded commit into a panel and the panel's chosen file into a diff
 * read. Each new commit or message gets a new panel, and setPanel() moves the selection connection
 * to it, so only the current panel can start or clear a diff. A changed subject first empties both
 * panel and diff; the loader's value or message then fills the panel.
 */
#include "ViewModels/History/CommitDetailsViewModel.h"

#include "Application/Live/LoaderBase.h"

namespace Orvo::ViewModels {

CommitDetailsViewModel::CommitDetailsViewModel(
    Application::CommitDetailsModel& details, Application::DiffReader* reader, QObject* parent)
    : QObject(parent)
    , details_(details)
    , reader_(reader)
    , diff_(new DiffViewModel(*reader, this))
{
    // Takes ownership of the reader passed in.
    reader_->setParent(this);
    // Comes before the connections, so panel_ is set whenever one of their handlers runs.
    setPanel(new CommitPanel(noSubject, this));
    hasSubject_ = details.subject().has_value();
    Application::Loader<Domain::ShownCommit>& shown = details.shown();
    connect(&shown, &Application::LoaderBase::valueChanged, this, [this] { show(details_.shown().value()); });
    connect(&shown, &Application::LoaderBase::messageChanged, this, [this] {
        const QString& message = details_.shown().message();
        // An empty message leaves the current panel standing.
        if (!message.isEmpty())
            showMessage(message);
    });
    connect(&shown, &Application::LoaderBase::isBusyChanged, this, &CommitDetailsViewModel::isBusyChanged);
    connect(
        &details, &Application::CommitDetailsModel::subjectChanged, this, &CommitDetailsViewModel::onSubjectChanged);
    // A Cancel of the details read stops the diff read too; the shown rows stay.
    connect(&details, &Application::CommitDetailsModel::interrupted, diff_, &DiffViewModel::cancel);
}

CommitDetailsViewModel::~CommitDetailsViewModel() = default;

bool CommitDetailsViewModel::isBusy() const
{
    return details_.shown().isBusy();
}

void CommitDetailsViewModel::showMessage(const QString& heading)
{
    // The same message again keeps its panel.
    if (panel_ && !panel_->details() && panel_->heading() == heading)
        return;
    setPanel(new CommitPanel(heading, this));
}

void CommitDetailsViewModel::onSubjectChanged()
{
    showMessage(noSubject);
    // Replacing the panel does not touch the reader, so the old subject's diff is cleared here.
    reader_->clear();
    const bool present = details_.subject().has_value();
    // Moving from one commit to another keeps the flag true and sends no signal.
    if (present == hasSubject_)
        return;
    hasSubject_ = present;
    emit hasSubjectChanged();
}

void CommitDetailsViewModel::show(const Domain::ShownCommit& shown)
{
    if (!shown.details) {
        showMessage(shown.heading);
        return;
    }
    auto* panel = new CommitPanel(*shown.details, this);
    // The panel must be connected before a file is selected below, or selectFile() would miss the
    // choice and no diff would start.
    setPanel(panel);
    const std::optional<Domain::HistoryCommit>& subject = details_.subject();
    if (!subject || !subject->path)
        return;
    for (const CommitFileRow& row : panel->files()->rows())
        if (row.file.path.isSame(*subject->path)) {
            panel->setSelectedFile(row);
            return;
        }
}

void CommitDetailsViewModel::selectFile(const std::optional<CommitFileRow>& row)
{
    const std::optional<Domain::CommitDetails>& details = panel_->details();
    if (row && details)
        if (std::optional<Application::CommitDetailsModel::DiffRead> read = details_.diffOf(*details, row->file)) {
            Domain::DiffSource source { .path = row->pathText(), .version = details->commit.id };
            reader_->startAsync(std::move(source), std::move(*read));
            return;
        }
    // Reached without a row, without details, or when the model offers no diff for the file.
    reader_->clear();
}

void CommitDetailsViewModel::setPanel(CommitPanel* panel)
{
    CommitPanel* const old = panel_;
    // From here the old panel can no longer steer the diff.
    disconnect(selection_);
    panel_ = panel;
    selection_ = connect(panel, &CommitPanel::selectionChanged, this,
        [this](const std::optional<CommitFileRow>& row) { selectFile(row); });
    emit panelChanged();
    // Deleted later, after panelChanged has let views move on and any signal the old panel is
    // still sending has returned.
    if (old)
        old->deleteLater();
}

} // namespace Orvo::ViewModels
