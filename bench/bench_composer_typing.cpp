// One keystroke at the end of a 60 KB commit message, from the key press until the window has drawn its next frame:
// in the commit composer over the commit view model of a real repository (every change of the text goes to the view
// model, which works out the co-authors and the hint again), and in a bare text area of the same style holding the
// same text (what typing costs without the composer). The keystrokes alternate between a letter and Backspace, so
// the message keeps its length. The views render in software offscreen, as the desktop tests run them. Reported:
// the wall time of one keystroke in each (the iteration time) and its CPU time (cpu_ms); the composer's share is
// the difference between the two.
#include "BenchProcess.h"
#include "BenchWindow.h"
#include "Desktop/Views/ViewRig.h"
#include "ViewModels/Shell/ShellRig.h"
#include "ViewModels/Status/CommitViewModel.h"

#include <benchmark/benchmark.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;
using Bench::awaitFrame;
using Bench::require;

namespace {

// About 60 KB of text in lines of 72 characters, without co-author lines.
QString longMessage()
{
    QString message = QStringLiteral("Rework the parser\n\n");
    const QString line = QString(71, u'w') + u'\n';
    while (message.size() < 60 * 1024)
        message += line;
    return message;
}

// A bare text area of the module's style, filling its window.
const QByteArray bareTextArea = R"(
import QtQuick
import QtQuick.Controls
Item {
    ScrollView {
        anchors.fill: parent
        TextArea { objectName: "CommitMessageEditor"; wrapMode: TextEdit.Wrap; textFormat: TextEdit.PlainText }
    }
}
)";

// The bare text area in a window of its own, shown and active.
class BareWindow {
public:
    explicit BareWindow(QSize size)
    {
        QQmlComponent component(&engine_);
        component.setData(bareTextArea, QUrl(QStringLiteral("qrc:/bench/BareTextArea.qml")));
        root_.reset(qobject_cast<QQuickItem*>(component.create()));
        require(root_ != nullptr, "the bare text area was not built");
        window_.resize(size);
        root_->setParentItem(window_.contentItem());
        root_->setSize(QSizeF(size));
        window_.show();
        window_.requestActivate();
        require(Tests::runUntil([this] { return window_.isExposed() && QGuiApplication::focusWindow() == &window_; }),
            "the bare text area's window was not shown");
        awaitFrame(window_);
    }

    QQuickWindow& window() noexcept { return window_; }
    QQuickItem* editor() const { return Tests::findItem(root_.get(), QStringLiteral("CommitMessageEditor")); }

private:
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
};

// The caret at the end of the editor, with the focus.
void focusAtEnd(QQuickWindow& window, QQuickItem& editor)
{
    window.requestActivate();
    Tests::runUntil([&window] { return QGuiApplication::focusWindow() == &window; });
    editor.forceActiveFocus();
    editor.setProperty("cursorPosition", editor.property("length"));
    awaitFrame(window);
}

// Keystrokes into the window's editor, timed from the key press to the next frame.
void typeInto(benchmark::State& state, QQuickWindow& window, QQuickItem& editor)
{
    focusAtEnd(window, editor);
    bool letter = true;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (letter)
            QTest::keyClick(&window, 'x');
        else
            QTest::keyClick(&window, Qt::Key_Backspace);
        awaitFrame(window);
        letter = !letter;
    }
}

void composerKeystroke(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        Tests::TestRepository folder;
        folder.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("Start"));
        folder.write(QStringLiteral("a.txt"), "a2\n");
        folder.git({ QStringLiteral("add"), QStringLiteral("a.txt") });
        Tests::HeadlessShell shell;
        shell.open(folder.root());
        require(shell.repository().hasRepository(), "the repository did not open");
        ViewModels::CommitViewModel& commit = *shell.current.commit;
        const QString message = longMessage();
        commit.setCommitMessage(message);
        Tests::ViewRig composer(QStringLiteral("CommitComposer"),
            { { QStringLiteral("viewModel"), QVariant::fromValue(&commit) } }, QSize(700, 500));
        QQuickItem* editor = composer.item(QStringLiteral("CommitMessageEditor"));
        require(editor != nullptr, "the composer has no editor");
        typeInto(state, composer.window(), *editor);
        const qsizetype typed = commit.commitMessage().size() - message.size();
        require(typed == 0 || typed == 1, "the keystrokes did not reach the composer's message");
    });
}

void bareKeystroke(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        BareWindow bare(QSize(700, 500));
        QQuickItem* editor = bare.editor();
        require(editor != nullptr, "the bare text area has no editor");
        editor->setProperty("text", longMessage());
        typeInto(state, bare.window(), *editor);
    });
}

} // namespace

BENCHMARK(composerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(bareKeystroke)->Unit(benchmark::kMillisecond)->Iterations(400);

int main(int argc, char** argv)
{
    return Bench::runWindowBenchmarks(argc, argv);
}
