// The pickers of Qt Quick Dialogs in a real offscreen window and engine: each request opens one dialog modal to the
// window with the asked title, filter and suggested file, and the dialog's answer (or its cancellation) comes back.

#include "Desktop/Platform/QuickStorageProvider.h"

#include "Desktop/Platform/GitExecutablePicker.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TaskWaiting.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using Desktop::QuickStorageProvider;
using namespace Qt::StringLiterals;

// Shows a real window and builds the provider on it. A test starts a request and keeps its task,
// answers the dialog, and only then awaits the task: awaiting first would wait for a dialog that
// nobody has answered.
class QuickStorageProviderTest : public ::testing::Test {
protected:
    QuickStorageProviderTest()
    {
        window = std::make_unique<QQuickWindow>();
        window->resize(640, 480);
        window->show();
        provider = std::make_unique<QuickStorageProvider>(*window, engine);
    }

    enum class Answer { Reject, Accept };

    // Waits for the provider's dialog and answers it: accepted (after the given property was set), or rejected.
    QObject* answer(Answer how, const char* property = nullptr, const QVariant& value = {})
    {
        // An ASSERT cannot be used in a function that returns a value, so a timeout is recorded
        // here and the null check below ends the helper.
        EXPECT_TRUE(runUntil(
            [this] { return provider->openDialog() && provider->openDialog()->property("visible").toBool(); }));
        QObject* const dialog = provider->openDialog();
        if (!dialog)
            return nullptr;
        // Read before the dialog is answered, so that `seen` holds what the request asked for and
        // not the value the test sets below.
        seen.title = dialog->property("title").toString();
        seen.parentWindow = dialog->property("parentWindow").value<QWindow*>();
        seen.nameFilters = dialog->property("nameFilters").toStringList();
        seen.selectedFile = dialog->property("selectedFile").toUrl();
        seen.options = dialog->property("options").toInt();
        if (how == Answer::Accept) {
            // The property stands in for the user's choice, so it has to be in place before accept
            // is invoked.
            if (property)
                dialog->setProperty(property, value);
            QMetaObject::invokeMethod(dialog, "accept");
        } else {
            QMetaObject::invokeMethod(dialog, "reject");
        }
        return dialog;
    }

    // What the last answered dialog showed. Each call of answer() overwrites it, so a test with
    // two requests checks it before answering the second.
    struct Seen {
        QString title;
        QWindow* parentWindow = nullptr;
        QStringList nameFilters;
        QUrl selectedFile;
        int options = 0;
    } seen;
    // Members are destroyed in reverse order: the provider goes before the window and the engine
    // it was built on.
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QuickStorageProvider> provider;
    QTemporaryDir folder;
};

TEST_F(QuickStorageProviderTest, TheFolderPickerAnswersTheChosenFolderOrNothing)
{
    const QUrl chosen = QUrl::fromLocalFile(folder.path());
    QCoro::Task<QList<QUrl>> picking = provider->pickFolderAsync(u"Choose a folder"_s);
    answer(Answer::Accept, "selectedFolder", chosen);
    const Settled<QList<QUrl>> picked = awaitOnThisThread(std::move(picking));
    // The outer optional tells that the task gave a value at all; the list inside is the picker's
    // own answer.
    EXPECT_EQ(picked.value, std::optional(QList<QUrl> { chosen }));
    EXPECT_EQ(seen.title, u"Choose a folder"_s);
    EXPECT_EQ(seen.parentWindow, window.get());

    QCoro::Task<QList<QUrl>> cancelled = provider->pickFolderAsync(u"Choose a folder"_s);
    answer(Answer::Reject);
    // Cancelling still completes the task, with an empty list rather than without a value.
    EXPECT_EQ(awaitOnThisThread(std::move(cancelled)).value, std::optional(QList<QUrl> {}));
}

// Qt Quick's own folder dialog, driven by real clicks: it starts in the home folder, then in the folder picked last;
// moving into a folder highlights none of its sub-folders and Open answers the folder shown; a row clicked after the
// move is answered instead.
TEST_F(QuickStorageProviderTest, TheFolderPickerStartsAtHomeOrTheLastPickAndAnswersOnlyWhatTheUserChose)
{
    const QDir home = QDir::home();
    // mkpath also succeeds when the folder is already there, so folders left by an earlier run do
    // no harm.
    ASSERT_TRUE(home.mkpath(u"picker-projects/alpha"_s));
    ASSERT_TRUE(home.mkpath(u"picker-projects/beta"_s));
    const auto item = [this](const QString& name) { return findItem(window->contentItem(), name); };
    // Rows are named by index from 0, and the walk ends at the first index without an item. Each
    // call searches afresh, because moving to another folder can replace the row items.
    const auto rowOf = [&](const QString& folderName) -> QQuickItem* {
        for (int index = 0; QQuickItem* row = item(u"folderDialogDelegate"_s + QString::number(index)); ++index)
            if (row->property("fileName").toString() == folderName)
                return row;
        return nullptr;
    };
    const auto list = [&] { return item(u"folderDialogListView"_s); };

    QCoro::Task<QList<QUrl>> first = provider->pickFolderAsync(u"Choose a folder"_s);
    // The dialog can exist before its rows do, so the wait is for the row that is used next.
    ASSERT_TRUE(runUntil([&] { return provider->openDialog() && rowOf(u"picker-projects"_s); }));
    EXPECT_EQ(provider->openDialog()->property("currentFolder").toUrl(), QUrl::fromLocalFile(home.path()));
    ASSERT_TRUE(doubleClick(rowOf(u"picker-projects"_s), u"the picker-projects row"_s));
    ASSERT_TRUE(runUntil([&] { return rowOf(u"alpha"_s) != nullptr; }));
    settleWindow(*window);
    // An index of -1 means no current row. The window settles first, so that a highlight set late
    // would be caught.
    EXPECT_EQ(list()->property("currentIndex").toInt(), -1);
    // Nothing was clicked since the move into picker-projects, so accepting has to answer that
    // folder itself and not alpha, its first row.
    QMetaObject::invokeMethod(provider->openDialog(), "accept");
    const QUrl projects = QUrl::fromLocalFile(home.filePath(u"picker-projects"_s));
    EXPECT_EQ(awaitOnThisThread(std::move(first)).value, std::optional(QList<QUrl> { projects }));

    QCoro::Task<QList<QUrl>> second = provider->pickFolderAsync(u"Choose a folder"_s);
    ASSERT_TRUE(runUntil([&] { return provider->openDialog() && rowOf(u"beta"_s); }));
    // The second dialog opens inside the folder picked last, not in its parent; that is why the
    // beta row can be awaited right away.
    EXPECT_EQ(provider->openDialog()->property("currentFolder").toUrl(), projects);
    settleWindow(*window);
    ASSERT_TRUE(click(rowOf(u"beta"_s), u"the beta row"_s));
    QMetaObject::invokeMethod(provider->openDialog(), "accept");
    EXPECT_EQ(awaitOnThisThread(std::move(second)).value,
        std::optional(QList<QUrl> { QUrl::fromLocalFile(home.filePath(u"picker-projects/beta"_s)) }));
}

TEST_F(QuickStorageProviderTest, TheSavePickerSuggestsTheNameAndAsksBeforeOverwriting)
{
    // Taken as suggested: the name in the home folder.
    const QUrl chosen = QUrl::fromLocalFile(QDir::home().filePath(u"a (0123456).txt"_s));
    QCoro::Task<std::optional<QUrl>> picking
        = provider->pickSaveFileAsync(u"Save this version"_s, u"a (0123456).txt"_s, true);
    // No property is set, so the answer can only come from the suggestion the request made.
    answer(Answer::Accept);
    const Settled<std::optional<QUrl>> picked = awaitOnThisThread(std::move(picking));
    ASSERT_TRUE(picked.value.has_value());
    // A missing file turns into an empty address here, so it fails the comparison instead of
    // reading an empty optional.
    EXPECT_EQ(picked.value->value_or(QUrl()).toString(), chosen.toString());
    EXPECT_EQ(seen.title, u"Save this version"_s);
    EXPECT_EQ(seen.selectedFile.fileName(), u"a (0123456).txt"_s);
    // QFileDialogOptions::DontConfirmOverwrite is off.
    EXPECT_EQ(seen.options & 0x4, 0);

    QCoro::Task<std::optional<QUrl>> cancelled = provider->pickSaveFileAsync(u"Save this version"_s, u"a.txt"_s, true);
    answer(Answer::Reject);
    const Settled<std::optional<QUrl>> none = awaitOnThisThread(std::move(cancelled));
    ASSERT_TRUE(none.value.has_value());
    // Here a cancelled dialog is a finished task whose inner optional is empty, unlike the folder
    // picker's empty list.
    EXPECT_FALSE(none.value->has_value());
}

TEST_F(QuickStorageProviderTest, TheGitPickerShowsOneFilterForGit)
{
    QCoro::Task<std::optional<QString>> picking = Desktop::GitExecutablePicker::pickAsync(*provider);
    answer(Answer::Reject);
    const Settled<std::optional<QString>> picked = awaitOnThisThread(std::move(picking));
    ASSERT_TRUE(picked.value.has_value());
    EXPECT_FALSE(picked.value->has_value());
    EXPECT_EQ(seen.title, u"Choose git"_s);
    // The whole list is compared, so a second filter beside the one for git would fail the test.
    EXPECT_EQ(seen.nameFilters, QStringList { u"Git (git)"_s });
}

} // namespace
} // namespace Orvo::Tests
