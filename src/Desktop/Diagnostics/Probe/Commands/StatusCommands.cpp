/*
 * Runs the probe's file status words in two steps: a handler that takes an argument splits or
 * decodes it on the loop's input thread, then work posted through ProbeContext touches the view
 * models on the UI thread. Rows go into the selection, text goes into the commit message, and the
 * three write words press a button and await its command. Outcomes are told by marker lines, while
 * a missing view model throws and ends in the context's failure sink without a line. Posted work
 * starts in the order it was read, but a write that awaits lets later words run before it ends.
 */
#include "Desktop/Diagnostics/Probe/Commands/StatusCommands.h"

#include "Application/Live/Repository.h"
#include "Application/Live/RepositoryWriter.h"
#include "Desktop/Diagnostics/Probe/ProbeCommandLoop.h"
#include "Desktop/Diagnostics/Probe/ProbeContext.h"
#include "Desktop/Views/MainWindow.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Status/CommitViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/RowSelection.h"
#include "ViewModels/Status/StatusList.h"
#include "ViewModels/Status/StatusSelection.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <optional>
#include <stdexcept>

namespace Orvo::Desktop::StatusCommands {

namespace {

const QString stagedSide = QStringLiteral("staged");

// Blanks around the digits are dropped; "", "4x" or a number too big for an int give none. A sign
// is accepted, so "-1" comes back as -1: the result is a number, not yet a valid row.
std::optional<int> indexOf(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

// Looks the view model up anew at each call and turns null into an exception, so callers use the
// reference without a test of their own.
ViewModels::FileStatusViewModel& fileStatus(const ProbeContext& context)
{
    ViewModels::FileStatusViewModel* files = context.shell().workspace().fileStatus;
    if (!files)
        throw std::runtime_error("The window shows no file status.");
    return *files;
}

ViewModels::CommitViewModel& composer(const ProbeContext& context)
{
    ViewModels::CommitViewModel* commit = context.shell().workspace().commit;
    if (!commit)
        throw std::runtime_error("The window shows no commit composer.");
    return *commit;
}

void focusWindow(ProbeContext& context)
{
    QQuickWindow& window = context.window().window();
    window.requestActivate();
    window.contentItem()->forceActiveFocus();
}

// "select-many": the side's multi-selection becomes the rows at the indices, in order; the list box shows what its
// side's selection holds.
void selectMany(ProbeContext& context, const QStringList& pieces)
{
    ViewModels::FileStatusViewModel& files = fileStatus(context);
    // Any first piece other than "staged" means the unstaged side, the empty piece of an empty
    // argument included.
    const bool staged = pieces.value(0) == stagedSide;
    const ViewModels::StatusList* list = staged ? files.stagedFiles() : files.unstagedFiles();
    QList<ViewModels::StatusRow> rows;
    // Piece 0 is the side, so the indices start at 1: "staged 2 0" collects row 2, then row 0. Two
    // blanks in a row leave an empty piece, which fails as an index.
    for (qsizetype piece = 1; piece < pieces.size(); ++piece) {
        const std::optional<int> index = indexOf(pieces.at(piece));
        if (!index)
            throw std::invalid_argument("Not a row index: " + pieces.at(piece).toStdString());
        rows.append(list->at(*index));
    }
    ViewModels::RowSelection* selection = files.selection()->selectionOf(staged);
    // The selection is replaced after all pieces have been parsed, so a piece that is no number
    // leaves it as it was. With no indices it is set to an empty list.
    selection->set(rows);
    ProbeContext::write(QStringLiteral("ORVO_SELECTION_COUNT ") + QString::number(selection->count()));
}

// The message box of the commit composer when the window shows one, else the composer's message itself.
void typeMessage(ProbeContext& context, const QString& message)
{
    if (QQuickItem* editor = context.surface().tryFind(QStringLiteral("CommitMessageEditor")))
        editor->setProperty("text", message);
    else
        composer(context).setCommitMessage(message);
    ProbeContext::write(QStringLiteral("ORVO_MESSAGE_OK"));
}

// With a message typed and no repository the line is "ORVO_WRITE_STATE 1 0 0 " with nothing after
// the last blank, because an absent commit id is written as empty text.
void reportWriteState(ProbeContext& context)
{
    const ViewModels::CommitViewModel& commit = composer(context);
    Application::Repository* repository = context.shell().repository();
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    QString commitId;
    if (repository) {
        // There may have been no write yet, the last one may have no result, and a result may
        // carry no commit id, so each level is tested before the next is read.
        if (const std::optional<Application::WriteOutcome>& last = repository->writer().lastWrite();
            last && last->result && last->result->commitId)
            commitId = *last->result->commitId;
    }
    ProbeContext::write(QStringLiteral("ORVO_WRITE_STATE %1 %2 %3 %4")
                            .arg(flag(!commit.commitMessage().isEmpty()),
                                flag(repository && repository->needsReview()),
                                flag(repository && repository->isWriting()), commitId));
}

enum class WriteButton { Stage, Unstage, Commit };

// Presses the button the window shows for the write, or runs its command where the window shows none yet.
QCoro::Task<> pressAsync(std::shared_ptr<ProbeContext> context, WriteButton which)
{
    // Fetched before the button is looked for, so without a composer the work fails even if the
    // button is there.
    ViewModels::CommitViewModel& commit = composer(*context);
    QString name;
    ViewModels::Command* command = nullptr;
    switch (which) {
    case WriteButton::Stage:
        name = QStringLiteral("StageButton");
        command = commit.stageSelectedCommand();
        break;
    case WriteButton::Unstage:
        name = QStringLiteral("UnstageButton");
        command = commit.unstageSelectedCommand();
        break;
    case WriteButton::Commit:
        name = QStringLiteral("CommitButton");
        command = commit.commitCommand();
        break;
    }
    QQuickItem* button = context->surface().tryFind(name);
    // A button found in the window supplies the command from its own property; the one chosen in
    // the switch serves when there is no button.
    QCoro::Task<bool> pressing = button ? ProbeContext::pressAsync(button) : ProbeContext::runAsync(command);
    const bool ran = co_await std::move(pressing);
    // The window may have closed during the await, and the report below reads its shell.
    if (!context->isAttached())
        co_return;
    // True means that the command was run, not that the write succeeded. The report's last flag
    // tells of an error: "ORVO_WRITE 1 2 0 0" is an open repository, two staged files, none
    // unstaged and no error shown.
    if (ran)
        context->report(QStringLiteral("WRITE"));
    else
        ProbeContext::write(QStringLiteral("ORVO_WRITE_DISABLED"));
}

} // namespace

void selectRow(ProbeContext& context, bool staged, int index)
{
    ViewModels::FileStatusViewModel& files = fileStatus(context);
    const ViewModels::StatusList* list = staged ? files.stagedFiles() : files.unstagedFiles();
    // Tested before the row is read: with three rows, 0 to 2 pass, while -1 and 3 leave the
    // selection alone.
    if (!list || index < 0 || index >= list->count())
        return;
    files.selection()->setSelected(staged, list->at(index));
}

void registerWith(ProbeCommandLoop& loop, ProbeContext& context)
{
    // The context must already be held by a shared pointer, or this throws. The handlers keep
    // copies, so the context lives at least as long as the loop's table.
    const std::shared_ptr<ProbeContext> probe = context.shared_from_this();
    loop.add(QStringLiteral("status"),
        [probe] { probe->post([](ProbeContext& on) { on.report(QStringLiteral("STATUS")); }); });
    loop.add(QStringLiteral("select"), [probe](const QString& argument) {
        const QStringList pieces = argument.split(u' ', Qt::KeepEmptyParts);
        // "staged 3" gives two pieces; "staged  3" with two blanks gives three and is dropped
        // without a marker.
        if (pieces.size() != 2)
            return;
        const std::optional<int> index = indexOf(pieces.at(1));
        if (!index)
            return;
        const bool staged = pieces.at(0) == stagedSide;
        probe->post([staged, index = *index](ProbeContext& on) {
            selectRow(on, staged, index);
            focusWindow(on);
            const bool shown = fileStatus(on).selection()->selectedStatus().has_value();
            ProbeContext::write(shown ? QStringLiteral("ORVO_SELECTION_OK") : QStringLiteral("ORVO_SELECTION_FAILED"));
        });
    });
    loop.add(QStringLiteral("select-many"), [probe](const QString& argument) {
        const QStringList pieces = argument.split(u' ', Qt::KeepEmptyParts);
        // The indices are parsed in the posted work, so a bad one goes to the failure sink rather
        // than becoming an "ORVO_PROBE_ERROR" line.
        probe->post([pieces](ProbeContext& on) { selectMany(on, pieces); });
    });
    loop.add(QStringLiteral("message"), [probe](const QString& argument) {
        // Decoded before posting: text that is not base64 throws on the input thread, where the
        // loop answers "ORVO_PROBE_ERROR message", and nothing is posted.
        const QString message = ProbeContext::decode(argument);
        probe->post([message](ProbeContext& on) { typeMessage(on, message); });
    });
    loop.add(QStringLiteral("write-state"), [probe] { probe->post(&reportWriteState); });
    const auto write = [probe](WriteButton which) {
        probe->postAsync([which](std::shared_ptr<ProbeContext> on) { return pressAsync(std::move(on), which); });
    };
    loop.add(QStringLiteral("stage"), [write] { write(WriteButton::Stage); });
    loop.add(QStringLiteral("unstage"), [write] { write(WriteButton::Unstage); });
    loop.add(QStringLiteral("commit"), [write] { write(WriteButton::Commit); });
}

} // namespace Orvo::Desktop::StatusCommands
