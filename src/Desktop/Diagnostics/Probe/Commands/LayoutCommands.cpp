/*
 * Answers three layout words on the probe by posting work to the context and writing one line of
 * blank-separated fields, apart from "preview", which only toggles. Both reports lay out the
 * window's item tree first and measure afterwards, because a size read while a polish is pending
 * would be the old one. The state report then gathers values from the shell, the saved layout, the
 * theme and the window, and the control report turns an item's place into device pixels and adds
 * the pane that holds it. The layout pass and the pane measurement can also be called from outside
 * this unit. Nothing is kept between commands.
 */
#include "Desktop/Diagnostics/Probe/Commands/LayoutCommands.h"

#include "Application/Live/LayoutPreferences.h"
#include "Application/Shell/Workbench.h"
#include "Desktop/Controls/RatioGrid.h"
#include "Desktop/Diagnostics/Preview/SyntheticPreview.h"
#include "Desktop/Diagnostics/Probe/ProbeCommandLoop.h"
#include "Desktop/Diagnostics/Probe/ProbeContext.h"
#include "Desktop/Themes/AppThemes.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Views/MainWindow.h"
#include "Domain/Presentation/WorkspaceSections.h"
#include "ViewModels/History/CommitDetailsViewModel.h"
#include "ViewModels/History/CommitPanel.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/StatusSelection.h"

#include <QMetaEnum>
#include <QQuickItem>
#include <QQuickWindow>

#include <array>
#include <stdexcept>

namespace Orvo::Desktop::LayoutCommands {

namespace {

// The names stand in the order of the enumeration's values, so a new section needs its name at the
// same position. A value outside the table is written as its number: 1 gives "History", 8 gives
// "8".
QString sectionName(Domain::WorkspaceSection section)
{
    static const std::array<QString, 8> names { QStringLiteral("FileStatus"), QStringLiteral("History"),
        QStringLiteral("Search"), QStringLiteral("Merge"), QStringLiteral("Rebase"), QStringLiteral("Repositories"),
        QStringLiteral("Conflicts"), QStringLiteral("Pick") };
    const auto index = static_cast<size_t>(section);
    return index < names.size() ? names.at(index) : QString::number(static_cast<int>(section));
}

// Capitalised words, unlike the "1" and "0" that the merge state line uses for its flags.
QString truth(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// The shortest text that reads back as the same number.
QString shortest(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Two decimals at all times, so 1.5 is written as "1.50".
QString fixed(double value)
{
    return QString::number(value, 'f', 2);
}

// Children come before their parent, so that a parent that sizes itself by its children finds
// their sizes already settled.
void polishTree(QQuickItem& item)
{
    for (QQuickItem* child : item.childItems())
        polishTree(*child);
    item.ensurePolished();
}

// The line has ten fields, and each falls back to a word where its source is missing, so that a
// reader can split it by position.
void reportState(ProbeContext& context)
{
    QQuickWindow& window = context.window().window();
    layOut(*window.contentItem());
    const ViewModels::ShellViewModel& shell = context.shell();
    const Application::LayoutPreferences& layout = shell.features().workbench->layout();
    const QQuickItem* focused = window.activeFocusItem();
    // An item without an object name counts as no focus, since an empty field would shift the ones
    // after it.
    const QString focus = focused && !focused->objectName().isEmpty() ? focused->objectName() : QStringLiteral("none");
    const ViewModels::FileStatusViewModel* files = shell.workspace().fileStatus;
    const bool statusShown = files && files->selection()->selectedStatus().has_value();
    const char* variant = QMetaEnum::fromType<AppThemes::Variant>().valueToKey(Theme::current().actualVariant());
    const ViewModels::HistoryViewModel* history = shell.history();
    // History, its details and the panel are each tested, as one of them may be null; the flag is
    // then "False".
    const ViewModels::CommitPanel* panel = history && history->details() ? history->details()->panel() : nullptr;
    const bool historyFileSelected = panel && panel->selectedFile().has_value();
    // The first call fills %1 to %9 in one pass; the second fills %10, by then the lowest
    // placeholder left.
    ProbeContext::write(QStringLiteral("ORVO_DESKTOP %1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                            .arg(sectionName(shell.navigator()->section()), QString::number(layout.themeIndex()),
                                fixed(window.devicePixelRatio()), QString::fromLatin1(variant), focus,
                                shortest(layout.diffFilesRatio()), shortest(layout.historyPanelRatio()),
                                shortest(layout.stagePanelRatio()), truth(statusShown))
                            .arg(truth(historyFileSelected)));
}

// The centre is given in device pixels from the window's top left corner, while the control's and
// panes' lengths stay in the window's own units. With a scaling of 1.5, a centre 100.5 units from
// the left is written as 151 (150.75 rounded).
void reportControl(ProbeContext& context, const QString& name)
{
    QQuickWindow& window = context.window().window();
    layOut(*window.contentItem());
    const QQuickItem& control = *context.surface().find(name);
    const qreal scaling = window.devicePixelRatio();
    // Both points are mapped to the screen, so the window's own place drops out in the
    // subtraction.
    const QPointF centre = control.mapToGlobal(QPointF(control.width() / 2, control.height() / 2));
    const QPointF origin = window.mapToGlobal(QPointF(0, 0));
    // This can throw for an incomplete grid; as it runs before the write, no partial line appears.
    // A control outside a RatioGrid ends its line with "-1 0.00 0.00".
    const Pane pane = paneOf(control);
    ProbeContext::write(QStringLiteral("ORVO_CONTROL %1 %2 %3 %4 %5 %6 %7 %8")
                            .arg(name, QString::number(qRound((centre.x() - origin.x()) * scaling)),
                                QString::number(qRound((centre.y() - origin.y()) * scaling)), fixed(control.width()),
                                fixed(control.height()), shortest(pane.ratio), fixed(pane.first), fixed(pane.second)));
}

} // namespace

void layOut(QQuickItem& root)
{
    // Twice: a layout that took its children's sizes in the first pass may have changed theirs.
    polishTree(root);
    polishTree(root);
}

// The ratio is the one the grid holds, not one worked out from the lengths, so a caller can
// compare the two.
Pane paneOf(const QQuickItem& control)
{
    // Only the direct parent counts: a control nested deeper in a pane gets the default. An item
    // without a parent does too, as the cast of null is null.
    const auto* grid = qobject_cast<const RatioGrid*>(control.parentItem());
    if (!grid)
        return {};
    const QList<QQuickItem*> children = grid->childItems();
    // The third child is read below, so the count has to be checked first.
    if (children.size() < 3)
        throw std::runtime_error("The two-pane grid has fewer than three children.");
    const bool vertical = grid->orientation() == Qt::Vertical;
    const auto length = [vertical](const QQuickItem* item) { return vertical ? item->height() : item->width(); };
    // The child between the two panes is left out: a vertical grid with children 200, 6 and 300
    // high gives 200 and 300.
    return Pane { .ratio = grid->ratio(), .first = length(children.at(0)), .second = length(children.at(2)) };
}

// The context must already be owned by a shared_ptr, or shared_from_this throws. Each handler
// holds a share of it, so it lives at least as long as the handlers do.
void registerWith(ProbeCommandLoop& loop, ProbeContext& context)
{
    const std::shared_ptr<ProbeContext> probe = context.shared_from_this();
    loop.add(QStringLiteral("desktop-state"), [probe] { probe->post(&reportState); });
    // The name is copied into the posted work, which therefore does not depend on the handler's
    // argument outlasting the call.
    loop.add(QStringLiteral("desktop-control"),
        [probe](const QString& name) { probe->post([name](ProbeContext& on) { reportControl(on, name); }); });
    loop.add(QStringLiteral("preview"), [probe] { probe->post([](ProbeContext& on) { on.preview().toggle(); }); });
}

} // namespace Orvo::Desktop::LayoutCommands
