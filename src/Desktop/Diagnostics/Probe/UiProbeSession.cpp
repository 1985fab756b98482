#include "Desktop/Diagnostics/Probe/UiProbeSession.h"

#include "Desktop/Diagnostics/Probe/Commands/DiffCommands.h"
#include "Desktop/Diagnostics/Probe/Commands/HistoryCommands.h"
#include "Desktop/Diagnostics/Probe/Commands/LayoutCommands.h"
#include "Desktop/Diagnostics/Probe/Commands/LifecycleCommands.h"
#include "Desktop/Diagnostics/Probe/Commands/MergeCommands.h"
#include "Desktop/Diagnostics/Probe/Commands/SettingsCommands.h"
#include "Desktop/Diagnostics/Probe/Commands/StatusCommands.h"
#include "Desktop/Diagnostics/Probe/Commands/SyncCommands.h"
#include "Desktop/Diagnostics/Probe/ProbeCommandLoop.h"
#include "Desktop/Diagnostics/Probe/ProbeOutput.h"
#include "Desktop/Views/MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace Orvo::Desktop {

namespace {

QString truth(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// The probe's life beside the window: the receiver of posted work, the watcher of the window's closing attempts and
// of F8, and the owner of the context and the loop. A child of the main window's object, so it goes with it.
class AttachedProbe final : public QObject {
public:
    AttachedProbe(MainWindow& window, UiProbeSession::Shutdown shutdown)
        : QObject(&window)
        , window_(window)
        , shutdown_(std::move(shutdown))
    {
    }

    ~AttachedProbe() override
    {
        if (context_)
            context_->detach();
    }

    AttachedProbe(const AttachedProbe&) = delete;
    AttachedProbe& operator=(const AttachedProbe&) = delete;

    void attach(ViewModels::ShellViewModel& shell, SyntheticPreview& preview, ProbeContext::FailureSink failures)
    {
        // Ahead of the shell host's close guard (filters run latest first), so that the guard's answer to each
        // attempt is known when the line is written.
        window_.window().installEventFilter(this);
        // F8 on its way up from the focused control, unless a control took it.
        window_.window().contentItem()->installEventFilter(this);
        context_ = std::make_shared<ProbeContext>(window_, shell, preview, *this, std::move(failures));
        // The families, in this order; each adds its words (a word registered twice fails here).
        LifecycleCommands::registerWith(loop_, *context_);
        LayoutCommands::registerWith(loop_, *context_);
        DiffCommands::registerWith(loop_, *context_);
        StatusCommands::registerWith(loop_, *context_);
        HistoryCommands::registerWith(loop_, *context_);
        SyncCommands::registerWith(loop_, *context_);
        MergeCommands::registerWith(loop_, *context_);
        SettingsCommands::registerWith(loop_, *context_);
        connect(&window_, &MainWindow::opened, this, &AttachedProbe::opened, Qt::SingleShotConnection);
        // Once the window has closed, commands do nothing, and what they await ends.
        connect(&window_, &MainWindow::closed, this, [this] { context_->detach(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_.window() && event->type() == QEvent::Close && !forwarding_)
            return closing(static_cast<QCloseEvent*>(event));
        if (event->type() == QEvent::KeyPress && watched == window_.window().contentItem()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F8) {
                ProbeOutput::writeLine(QStringLiteral("ORVO_INPUT_ACK"));
                key->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Lets the closing attempt reach the shell host's guard and the window, then tells how it went.
    bool closing(QCloseEvent* event)
    {
        forwarding_ = true;
        event->accept();
        QCoreApplication::sendEvent(&window_.window(), event);
        forwarding_ = false;
        const bool refused = !event->isAccepted();
        // "quit", or the application's own shutdown (a smoke run's end).
        const bool shutdown = shuttingDown_ || window_.isShuttingDown();
        ProbeOutput::writeLine(
            QStringLiteral("ORVO_WINDOW_CLOSING %1 %2 %3")
                .arg(shutdown ? QStringLiteral("ApplicationShutdown") : QStringLiteral("WindowClosing"),
                    truth(shutdown), truth(refused)));
        return true;
    }

    void opened()
    {
        window_.window().requestActivate();
        window_.window().contentItem()->forceActiveFocus();
        QPointer<AttachedProbe> self(this);
        loop_.start([self, context = context_] {
            context->post([self](ProbeContext&) {
                if (self)
                    self->quit();
            });
        });
    }

    void quit()
    {
        shuttingDown_ = true;
        if (shutdown_)
            shutdown_(0);
    }

    MainWindow& window_;
    UiProbeSession::Shutdown shutdown_;
    std::shared_ptr<ProbeContext> context_;
    ProbeCommandLoop loop_;
    bool forwarding_ = false;
    bool shuttingDown_ = false;
};

} // namespace

void UiProbeSession::attach(MainWindow& window, ViewModels::ShellViewModel& shell, SyntheticPreview& preview,
    Shutdown shutdown, ProbeContext::FailureSink failures)
{
    auto* probe = new AttachedProbe(window, std::move(shutdown)); // NOLINT(cppcoreguidelines-owning-memory)
    probe->attach(shell, preview, std::move(failures));
}

} // namespace Orvo::Desktop
