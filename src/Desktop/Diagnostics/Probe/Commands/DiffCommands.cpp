/*
 * Runs the "diff-ui" and "diff-contains" commands on the main window's diff view. A "diff-ui"
 * request goes through a fixed sequence: wait for the working tree's diff, lay out, find the view,
 * apply the action, let posted work run, lay out again and write the report. Since the window may
 * go away during a wait, the sequence checks the context after each one and ends without a report
 * when it is detached. Bad values and missing parts surface as exceptions.
 */
#include "Desktop/Diagnostics/Probe/Commands/DiffCommands.h"

#include "Application/Live/LayoutPreferences.h"
#include "Application/Shell/Workbench.h"
#include "Desktop/Controls/Diff/DiffViewItem.h"
#include "Desktop/Diagnostics/Probe/Commands/LayoutCommands.h"
#include "Desktop/Diagnostics/Probe/ProbeCommandLoop.h"
#include "Desktop/Diagnostics/Probe/ProbeContext.h"
#include "Desktop/Diagnostics/Probe/ProbeSurface.h"
#include "Desktop/Views/MainWindow.h"
#include "ViewModels/Diff/DiffViewModel.h"
#include "ViewModels/Diff/WorkingDiffViewModel.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <QCoroTimer>
#include <QLocale>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <stdexcept>

namespace Orvo::Desktop::DiffCommands {

namespace {

// The list view's mode that scrolls an item just into view.
constexpr int containMode = 4;

// Parsing in the C locale keeps the result independent of the machine's settings. A missing value
// arrives as an empty string and fails here as well.
int integerOf(const QString& text)
{
    bool ok = false;
    const int value = QLocale::c().toInt(text.trimmed(), &ok);
    if (!ok)
        throw std::invalid_argument("The probe expected a whole number, not \"" + text.toStdString() + "\".");
    return value;
}

double decimalOf(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        throw std::invalid_argument("The probe expected a number, not \"" + text.toStdString() + "\".");
    return value;
}

Application::LayoutPreferences& layoutOf(const ProbeContext& context)
{
    return context.shell().features().workbench->layout();
}

// The row containers the list has made: its content item's rows.
int realisedRows(const QQuickItem& rows)
{
    // Counts only direct children named "DiffRow", so other items in the list's content don't
    // distort the figure. It shows how few rows a virtualised list has made compared with the
    // lines it holds.
    const QVariant content = rows.property("contentItem");
    auto* item = content.value<QQuickItem*>();
    if (item == nullptr)
        return 0;
    int count = 0;
    for (const QQuickItem* child : item->childItems())
        if (child->objectName() == QStringLiteral("DiffRow"))
            ++count;
    return count;
}

// Lets everything posted so far run, drawing and the list's own layout included, before it goes on.
QCoro::Task<> afterPostedWork()
{
    // A zero timer fires on a later pass of the event loop, not inside this call. The timer lives
    // in the coroutine's frame and so outlasts the suspension.
    QTimer turn;
    turn.setSingleShot(true);
    turn.start(0);
    co_await turn;
}

void writeReport(const ProbeContext& context, const DiffViewItem& view, const QQuickItem& rows)
{
    const Domain::DiffPresentation& shown = view.presentation();
    // The view's current row is translated to its source index; -1 stands for no current row.
    const int selected = view.currentRow() >= 0 ? view.viewport().toSource(view.currentRow()) : -1;
    QPointF point;
    double scaling = context.window().window().devicePixelRatio();
    if (const QQuickWindow* window = rows.window()) {
        scaling = window->devicePixelRatio();
        // The reported point lies three quarters across and halfway down the rows: for a list of
        // 800 by 600 that is (600, 300) before mapping to the screen.
        point = rows.mapToGlobal(QPointF(rows.width() * 0.75, rows.height() * 0.5));
    } else {
        point = context.window().window().mapToGlobal(QPointF(0, 0));
    }
    // Qt's coordinates are device-independent, so the scaling turns them into physical pixels: 400
    // at a ratio of 1.5 is written as 600. The field order is what a reader of the line relies on.
    ProbeContext::write(
        QStringLiteral("ORVO_DIFF_UI %1 %2 %3 %4 %5 %6 %7 %8 %9")
            .arg(QString::number(view.mode()), QString::number(shown.lines.size()),
                QString::number(shown.splitRows.size()), QString::number(selected), QString::number(view.topSource()),
                QString::number(realisedRows(rows)), QString::number(view.splitRatio(), 'f', 3),
                QString::number(qRound(point.x() * scaling)), QString::number(qRound(point.y() * scaling))));
}

QCoro::Task<> runReport(std::shared_ptr<ProbeContext> context, QString argument)
{
    QCoro::Task<> reporting = reportAsync(std::move(context), std::move(argument));
    co_await std::move(reporting);
}

} // namespace

DiffViewItem* visibleDiffView(const ProbeContext& context)
{
    return context.surface().visibleDiffView();
}

QCoro::Task<> reportAsync(std::shared_ptr<ProbeContext> context, QString argument)
{
    // "mode 1" gives the action "mode" and the value "1". An empty or unknown action changes
    // nothing, so the command then only reports.
    const QStringList pieces = argument.split(QLatin1Char(' '));
    const QString action = pieces.value(0);
    const QString value = pieces.value(1);
    // The diff loads under way: the working tree's. The commit details' diff joins with its pane.
    if (ViewModels::WorkingDiffViewModel* working = context->shell().workspace().workingDiff) {
        QCoro::Task<> loading = working->diff()->reader().currentReadAsync();
        co_await std::move(loading);
        if (!context->isAttached())
            co_return;
    }
    LayoutCommands::layOut(*context->window().window().contentItem());
    DiffViewItem* view = visibleDiffView(*context);
    if (view == nullptr)
        throw std::runtime_error("The probe found no diff view.");
    QQuickItem* rows = ProbeSurface::find(view, QStringLiteral("Rows"));
    QCoro::Task<> applying = applyAsync(context, view, rows, action, value);
    co_await std::move(applying);
    if (!context->isAttached())
        co_return;
    // An action may leave work queued in the event loop. Without this turn and the second layout,
    // the report could describe the view as it was before the action.
    QCoro::Task<> settling = afterPostedWork();
    co_await std::move(settling);
    if (!context->isAttached())
        co_return;
    LayoutCommands::layOut(*context->window().window().contentItem());
    writeReport(*context, *view, *rows);
}

QCoro::Task<> applyAsync(
    std::shared_ptr<ProbeContext> context, DiffViewItem* view, QQuickItem* rows, QString action, QString value)
{
    if (action == QStringLiteral("mode")) {
        const int index = integerOf(value);
        // The selector chooses as a person's choice does: the view's mode follows its activation.
        QQuickItem* selector = ProbeSurface::find(view, QStringLiteral("DiffModeSelector"));
        QMetaObject::invokeMethod(selector, "activated", Q_ARG(int, index));
    } else if (action == QStringLiteral("go")) {
        const int row = integerOf(value);
        // The press selects the row as a plain left click does, then the list scrolls to it and
        // takes the focus. The number is a row of the view, while the report gives its source
        // index, so the two can differ.
        view->rowPressed(row, Qt::LeftButton, Qt::NoModifier);
        QMetaObject::invokeMethod(rows, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, containMode));
        rows->forceActiveFocus(Qt::OtherFocusReason);
    } else if (action == QStringLiteral("ratio")) {
        const double ratio = decimalOf(value);
        ProbeSurface::find(view, QStringLiteral("SideHeaders"))->setProperty("ratio", ratio);
    } else if (action == QStringLiteral("load")) {
        QCoro::Task<> loading = layoutOf(*context).loadLayoutAsync(Domain::CancellationToken::none());
        co_await std::move(loading);
    } else if (action == QStringLiteral("save")) {
        QCoro::Task<> saving = layoutOf(*context).pendingSaveAsync();
        co_await std::move(saving);
    }
}

void registerWith(ProbeCommandLoop& loop, ProbeContext& context)
{
    // The handlers hold a shared pointer, so the context lives at least as long as they do.
    const std::shared_ptr<ProbeContext> probe = context.shared_from_this();
    loop.add(QStringLiteral("diff-ui"), [probe](const QString& argument) {
        // The lambda isn't a coroutine itself: it copies the argument into runReport's parameters,
        // so the task doesn't depend on the lambda's captures after a suspension.
        probe->postAsync([argument](std::shared_ptr<ProbeContext> on) { return runReport(std::move(on), argument); });
    });
    loop.add(QStringLiteral("diff-contains"), [probe](const QString& text) {
        probe->post([text](ProbeContext& on) {
            const ViewModels::WorkingDiffViewModel* working = on.shell().workspace().workingDiff;
            // While the diff is busy the answer is 0, even if the document still held contains the
            // text. A 0 therefore doesn't prove that the text is absent.
            const bool found
                = working && !working->diff()->isBusy() && ProbeContext::shows(working->diff()->document(), text);
            ProbeContext::write(QStringLiteral("ORVO_DIFF_CONTAINS ") + (found ? u'1' : u'0'));
        });
    });
}

} // namespace Orvo::Desktop::DiffCommands
