#pragma once

#include "Desktop/Diagnostics/Probe/ProbeSurface.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace Orvo::Domain {
struct DiffDocument;
} // namespace Orvo::Domain

namespace Orvo::ViewModels {
class Command;
class ShellViewModel;
} // namespace Orvo::ViewModels

namespace Orvo::Desktop {

class MainWindow;
class SyntheticPreview;

// What every probe command works on: the main window, its shell view model, the synthetic preview and the surface
// over the window, the shared report line, pressing a button as a click would, and decoding base64 arguments.
// Commands post their work to the UI thread through it; everything but post, postAsync and decode runs there.
// Held by a std::shared_ptr, so that work already posted may outlive the window; such work then does nothing.
class ProbeContext final : public std::enable_shared_from_this<ProbeContext> {
public:
    // Where a failure of posted work goes: the crash log.
    using FailureSink = std::function<void(std::exception_ptr)>;
    using Work = std::function<void(ProbeContext&)>;
    using AsyncWork = std::function<QCoro::Task<>(std::shared_ptr<ProbeContext>)>;

    // Posted work runs as events of the receiver (an object on the UI thread that lives as long as the window).
    ProbeContext(MainWindow& window, ViewModels::ShellViewModel& shell, SyntheticPreview& preview, QObject& receiver,
        FailureSink failures);
    ProbeContext(const ProbeContext&) = delete;
    ProbeContext& operator=(const ProbeContext&) = delete;

    MainWindow& window() const noexcept { return window_; }
    ViewModels::ShellViewModel& shell() const noexcept { return shell_; }
    SyntheticPreview& preview() const noexcept { return preview_; }
    const ProbeSurface& surface() const noexcept { return surface_; }

    // Any thread: posts the work to the UI thread behind the work posted there already (the default priority). A
    // failure of it goes to the failure sink and writes no marker. Nothing runs once the context is detached.
    void post(Work work);
    // The same for work that awaits; the UI thread runs other work meanwhile. Work that goes on after an await
    // checks isAttached() before it touches the window again.
    void postAsync(AsyncWork work);
    // Whether the window the context was made for is still there.
    bool isAttached() const;
    // Cancelled once the context is detached: what a command awaits ends with the window.
    Domain::CancellationToken token() const { return lifetime_.token(); }
    // The window has closed or goes: later and pending work does nothing, and awaited work is cancelled. UI thread.
    void detach();

    // Writes "ORVO_" + name + has-repository, staged count, unstaged count and error-shown, one blank between each,
    // flags as "1" or "0", read now.
    void report(const QString& name) const;
    // One marker line on standard output.
    static void write(const QString& line);

    // Presses the button (an item with a "command" property) or runs the command as a click would: false, without
    // calling afterStart, when there is no command or it cannot run; otherwise runs it, calls afterStart once it has
    // started, awaits the whole run of an asynchronous command and yields true. A disabled or hidden button is pressed
    // all the same: only its command counts.
    static QCoro::Task<bool> pressAsync(QObject* button, std::function<void()> afterStart = {});
    static QCoro::Task<bool> runAsync(ViewModels::Command* command, std::function<void()> afterStart = {});

    // Whether a displayed line of the diff document (its text with the leading "+", "-" or blank) contains the text,
    // compared exactly; false for a document without lines. For the diff and history families.
    static bool shows(const Domain::DiffDocument& document, const QString& text);

    // The text whose UTF-8 bytes the argument encodes in standard base64 (blanks, tabs and line breaks inside it
    // ignored; invalid UTF-8 becomes the replacement character); std::invalid_argument when it is not base64.
    static QString decode(const QString& argument);

private:
    void guarded(const Work& work);

    MainWindow& window_;
    ViewModels::ShellViewModel& shell_;
    SyntheticPreview& preview_;
    ProbeSurface surface_;
    FailureSink failures_;
    mutable std::mutex posting_;
    QObject* receiver_;
    Domain::CancellationSource lifetime_;
};

} // namespace Orvo::Desktop
