/*
 * Runs the probe's basic words against the window and the repository session. Arguments are parsed
 * in the handlers where they need it, then short work is posted and longer work runs as a
 * coroutine that holds a share of the context. Such a coroutine checks that the context is still
 * attached before it touches the window or reports on the shell after a wait. Each answer is
 * written at the end of its work, so a line tells that the step before it was reached. The parsing
 * and measuring helpers have no state and can be called on their own.
 */
#include "Desktop/Diagnostics/Probe/Commands/LifecycleCommands.h"

#include "Application/Coordination/AsyncDelay.h"
#include "Application/Live/LayoutPreferences.h"
#include "Application/Live/RepositorySession.h"
#include "Application/Shell/Workbench.h"
#include "Application/Threading/ThreadPoolTask.h"
#include "Desktop/Diagnostics/Probe/ProbeCommandLoop.h"
#include "Desktop/Diagnostics/Probe/ProbeContext.h"
#include "Desktop/Services/SettingsWindowHost.h"
#include "Desktop/Views/MainWindow.h"
#include "Domain/Presentation/SavedLayout.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <malloc.h>
#include <stdexcept>

namespace Orvo::Desktop::LifecycleCommands {

namespace {

using namespace std::chrono_literals;

// These four bound the size a "size" command can set; a request outside them is moved to the
// nearest bound, not refused.
constexpr int minWidth = 880;
constexpr int maxWidth = 1920;
constexpr int minHeight = 580;
constexpr int maxHeight = 1080;
// Waited once before and once after a resize, so a "size" answer takes about 200 ms.
constexpr auto settleWait = 100ms;
constexpr auto openLimit = 30s;
// 96 dots per inch.
constexpr int screenshotDotsPerMeter = 3780;

// A name's position is the theme index that theme() returns, so the order must stay that of the
// indexes: "Light" is 1, "DarkVantablack" 5.
const std::array<QString, 6> themeNames { QStringLiteral("System"), QStringLiteral("Light"),
    QStringLiteral("DarkEspresso"), QStringLiteral("DarkGraphite"), QStringLiteral("DarkObsidian"),
    QStringLiteral("DarkVantablack") };

// None for empty text, for anything but a base-ten number and for a number that does not fit an
// int. " -12 " gives -12, "0x10" gives none.
std::optional<int> decimal(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

// Converting a double that an int cannot hold is undefined in C++, so the limits are tested before
// the cast. NaN needs its own test, because it compares false with both limits and would reach the
// cast. 7.9 gives 7 and -7.9 gives -7.
int wholeLength(double length)
{
    if (std::isnan(length))
        return 0;
    if (length >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (length <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(length);
}

// The heap of the C library stands in for a collected heap: allocated bytes, the heap's size, the bytes it holds
// from the system and its free bytes inside; there are no collections.
void reportMemory()
{
    // Blocks mapped directly from the system (hblkhd) are not part of the arena, so they are added
    // both to the bytes in use and to the bytes held. With arena 1000, hblkhd 500, uordblks 700
    // and fordblks 300 the line reads "1200 1500 1500 300 0 0 0".
    const struct mallinfo2 heap = ::mallinfo2();
    const size_t held = heap.arena + heap.hblkhd;
    ProbeContext::write(QStringLiteral("ORVO_MEMORY %1 %2 %3 %4 0 0 0")
                            .arg(QString::number(heap.uordblks + heap.hblkhd), QString::number(held),
                                QString::number(held), QString::number(heap.fordblks)));
}

// The place is multiplied by the scaling, the size is not. A window at (100, 50) of 880 by 580
// with a scaling of 1.5 gives "150 75 880 580 1.50".
void reportWindowRect(ProbeContext& context)
{
    const QQuickWindow& window = context.window().window();
    const qreal scaling = window.devicePixelRatio();
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    const QSize size = pixels(window);
    ProbeContext::write(QStringLiteral("ORVO_WINDOW_RECT %1 %2 %3 %4 %5")
                            .arg(wholeLength(origin.x() * scaling))
                            .arg(wholeLength(origin.y() * scaling))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(QString::number(scaling, 'f', 2)));
}

// The context comes by value, so the coroutine's frame keeps it alive across both waits.
QCoro::Task<> resizeAsync(std::shared_ptr<ProbeContext> context, QSize size)
{
    // The window leaves a maximised or full-screen state first, as a size set there would not be
    // its normal one; the wait gives the window system time to apply the change.
    context->window().window().showNormal();
    QCoro::Task<> settle = Application::delayAsync(settleWait, context->token());
    co_await std::move(settle);
    if (!context->isAttached())
        co_return;
    QQuickWindow& window = context->window().window();
    // A request for 800 by 600 becomes 880 by 600, and 4000 by 2000 becomes 1920 by 1080.
    window.setWidth(std::clamp(size.width(), minWidth, maxWidth));
    window.setHeight(std::clamp(size.height(), minHeight, maxHeight));
    QCoro::Task<> settleAgain = Application::delayAsync(settleWait, context->token());
    co_await std::move(settleAgain);
    // No second check for attachment is needed here, since the window is not touched again after
    // the last wait.
    ProbeContext::write(QStringLiteral("ORVO_SIZE_OK"));
}

// The format is named, so the path's suffix does not choose it. False when the file cannot be
// written.
bool savePicture(const QImage& picture, const QString& path)
{
    return picture.save(path, "PNG");
}

QCoro::Task<> screenshotAsync(std::shared_ptr<ProbeContext> context, QString path)
{
    // The settings window while it is open, else the main window.
    QQuickWindow* subject = context->window().settingsHost().openWindow();
    if (!subject)
        subject = &context->window().window();
    // The window is grabbed before the first suspension; from there on only the image is used, so
    // the window may go while the file is being written.
    QImage picture = subject->grabWindow();
    const QSize size = pixels(*subject);
    // On a scaled display the grab comes in device pixels. At a scaling of 1.5, a window of 880 by
    // 580 gives 1320 by 870 and is brought back to 880 by 580, so pictures from different displays
    // have comparable sizes.
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // 96 / 0.0254 is about 3779.5, rounded up to 3780 dots per metre.
    picture.setDotsPerMeterX(screenshotDotsPerMeter);
    picture.setDotsPerMeterY(screenshotDotsPerMeter);
    // The closure owns the image and a copy of the path, so encoding on the pool thread needs
    // nothing from the window.
    auto save = [picture = std::move(picture), path] { return savePicture(picture, path); };
    QCoro::Task<bool> saving = Application::onThreadPool<bool>(std::move(save));
    const bool saved = co_await std::move(saving);
    // A failed save ends the work with an exception, and the saved line is not written.
    if (!saved)
        throw std::runtime_error("The screenshot could not be saved as " + path.toStdString() + ".");
    ProbeContext::write(QStringLiteral("ORVO_SCREENSHOT_SAVED"));
}

QCoro::Task<> openAsync(std::shared_ptr<ProbeContext> context, QString folder)
{
    // Given up after 30 s, or when the window goes.
    const Domain::CancellationSource limit = Domain::CancellationSource::linkedTo(context->token());
    // Set before the load starts, so the limit covers all of it. The source stays in the
    // coroutine's frame until the load has ended.
    limit.cancelAfter(openLimit);
    QCoro::Task<> loading = context->shell().session()->loadAsync(folder, false, limit.token());
    co_await std::move(loading);
    if (context->isAttached())
        context->report(QStringLiteral("OPEN"));
}

// Takes the shell's getter instead of the command, so the command is looked up when the work runs
// and one body serves "refresh" and "close". The getter must return a command, as the result is
// used untested.
QCoro::Task<> runCommandAsync(
    std::shared_ptr<ProbeContext> context, ViewModels::AsyncCommand* (ViewModels::ShellViewModel::*command)(),
    QString name)
{
    QCoro::Task<> running = (context->shell().*command)()->executeAsync();
    co_await std::move(running);
    if (context->isAttached())
        context->report(name);
}

// Uses the context's own token and, unlike openAsync, sets no time limit of its own.
QCoro::Task<> restoreAsync(std::shared_ptr<ProbeContext> context)
{
    QCoro::Task<> starting = context->shell().initializeAsync(context->token());
    co_await std::move(starting);
    if (context->isAttached())
        context->report(QStringLiteral("RESTORE"));
}

} // namespace

// Tried in order: the exact word "dark", the names, then a number. "LIGHT" gives 1 and "4" gives
// 4, but "DARK" matches none of the three and throws. A number is returned as it stands, even past
// the last name.
int theme(const QString& argument)
{
    if (argument == QLatin1String("dark"))
        return static_cast<int>(Domain::ThemeChoice::DarkGraphite);
    for (size_t index = 0; index < themeNames.size(); ++index)
        if (argument.compare(themeNames.at(index), Qt::CaseInsensitive) == 0)
            return static_cast<int>(index);
    if (const std::optional<int> number = decimal(argument))
        return *number;
    throw std::invalid_argument("Not a theme: " + argument.toStdString());
}

// Keeping empty parts is what makes a doubled blank fail: "1200 800" gives 1200 by 800, while the
// same with two blanks splits into three parts and gives none. The range is not checked here;
// resizeAsync does the clamping.
std::optional<QSize> sizeOf(const QString& argument)
{
    const QStringList parts = argument.split(u' ', Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<int> width = decimal(parts.at(0));
    const std::optional<int> height = decimal(parts.at(1));
    if (!width || !height)
        return std::nullopt;
    return QSize(*width, *height);
}

// In the window's own units, without the device pixel ratio, which the callers apply or report
// themselves.
QSize pixels(const QWindow& window)
{
    return QSize(window.width(), window.height());
}

QSize pixels(const QQuickItem& item)
{
    return QSize(wholeLength(item.width()), wholeLength(item.height()));
}

void registerWith(ProbeCommandLoop& loop, ProbeContext& context)
{
    const std::shared_ptr<ProbeContext> probe = context.shared_from_this();
    // Written from the posted work, not from the handler, so the line shows that posted work is
    // being run.
    loop.add(QStringLiteral("ping"),
        [probe] { probe->post([](ProbeContext&) { ProbeContext::write(QStringLiteral("ORVO_DISPATCH_ACK")); }); });
    loop.add(QStringLiteral("memory"), [probe] { probe->post([](ProbeContext&) { reportMemory(); }); });
    loop.add(QStringLiteral("window-rect"), [probe] { probe->post(&reportWindowRect); });
    loop.add(QStringLiteral("size"), [probe](const QString& argument) {
        // A malformed size ends here: no work is queued and no line is written.
        const std::optional<QSize> size = sizeOf(argument);
        if (!size)
            return;
        probe->postAsync([size = *size](std::shared_ptr<ProbeContext> on) { return resizeAsync(std::move(on), size); });
    });
    loop.add(QStringLiteral("screenshot"), [probe](const QString& argument) {
        probe->postAsync(
            [argument](std::shared_ptr<ProbeContext> on) { return screenshotAsync(std::move(on), argument); });
    });
    loop.add(QStringLiteral("theme"), [probe](const QString& argument) {
        // Parsed before anything is posted, so a bad name throws out of the handler and the layout
        // stays as it was.
        const int index = theme(argument);
        probe->post([index](ProbeContext& on) {
            on.shell().features().workbench->layout().setThemeIndex(index);
            ProbeContext::write(QStringLiteral("ORVO_THEME_OK"));
        });
    });
    loop.add(QStringLiteral("open"), [probe](const QString& argument) {
        probe->postAsync([argument](std::shared_ptr<ProbeContext> on) { return openAsync(std::move(on), argument); });
    });
    loop.add(QStringLiteral("refresh"), [probe] {
        probe->postAsync([](std::shared_ptr<ProbeContext> on) {
            return runCommandAsync(std::move(on), &ViewModels::ShellViewModel::refreshCommand, QStringLiteral("REFRESH"));
        });
    });
    loop.add(QStringLiteral("restore"), [probe] { probe->postAsync(&restoreAsync); });
    loop.add(QStringLiteral("close"), [probe] {
        probe->postAsync([](std::shared_ptr<ProbeContext> on) {
            return runCommandAsync(
                std::move(on), &ViewModels::ShellViewModel::closeRepositoryCommand, QStringLiteral("CLOSE"));
        });
    });
    // The line follows the cancel command's execution; it does not wait for the cancelled work to
    // end.
    loop.add(QStringLiteral("cancel"), [probe] {
        probe->post([](ProbeContext& on) {
            on.shell().cancelCommand()->execute();
            ProbeContext::write(QStringLiteral("ORVO_CANCEL_OK"));
        });
    });
}

} // namespace Orvo::Desktop::LifecycleCommands
