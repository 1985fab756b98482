#include "Desktop/Platform/QuickStorageProvider.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>
#include <stdexcept>

namespace Orvo::Desktop {

namespace {

QByteArray dialogSource(const char* type, const char* settings)
{
    return QByteArray("import QtQuick\nimport QtQuick.Dialogs\n") + type + " { " + settings + " }\n";
}

// Opens the dialog and waits until it was accepted or rejected (a dialog destroyed meanwhile, or one that could not
// be shown, counts as rejected).
QCoro::Task<bool> runDialog(QPointer<QObject> dialog)
{
    if (!dialog)
        co_return false;
    DialogOutcome outcome;
    QObject::connect(dialog, SIGNAL(accepted()), &outcome, SLOT(accept()));
    QObject::connect(dialog, SIGNAL(rejected()), &outcome, SLOT(reject()));
    QObject::connect(dialog, &QObject::destroyed, &outcome, &DialogOutcome::reject);
    QMetaObject::invokeMethod(dialog, "open");
    // A dialog that could not be shown (no native dialog, and Qt Quick's own failed to load) would never answer.
    if (!dialog || !dialog->property("visible").toBool())
        co_return false;
    co_await qCoro(&outcome, &DialogOutcome::finished);
    co_return outcome.accepted();
}

} // namespace

namespace {

QQuickItem* namedItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = namedItem(child, name))
            return found;
    return nullptr;
}

// The item of the popup that holds the item, or null.
QQuickItem* popupItemOf(QQuickItem* item)
{
    for (; item; item = item->parentItem())
        if (QLatin1StringView(item->metaObject()->className()) == QLatin1StringView("QQuickPopupItem"))
            return item;
    return nullptr;
}

// The dialog a list belongs to: the popup whose item holds it.
QObject* popupOf(QQuickItem* item)
{
    QQuickItem* const popupItem = popupItemOf(item);
    return popupItem ? popupItem->parent() : nullptr;
}

// The first item of the tree (depth first) that is of the class or inherits it, and passes the test.
template <typename Test> QQuickItem* itemOfClass(QQuickItem* root, const char* className, const Test& test)
{
    if (!root)
        return nullptr;
    if (root->inherits(className) && test(*root))
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = itemOfClass(child, className, test))
            return found;
    return nullptr;
}

// The object a QML attached type of that class made for the item, or null.
QObject* attachedOf(const QObject& item, const char* className)
{
    for (QObject* child : item.children())
        if (QLatin1StringView(child->metaObject()->className()) == QLatin1StringView(className))
            return child;
    return nullptr;
}

// The dialog button box's Open button: the one button in the accepting role (QPlatformDialogHelper::AcceptRole).
bool acceptsDialog(const QQuickItem& button)
{
    const QObject* const role = attachedOf(button, "QQuickDialogButtonBoxAttached");
    return role && role->property("buttonRole").toInt() == 0;
}

// The folder a typed path names: "~" is the home folder, a relative path lies in the folder shown.
QString typedFolder(const QString& text, const QString& shown)
{
    if (text.isEmpty())
        return {};
    QString path = text;
    if (path == u"~" || path.startsWith(u"~/"))
        path = QDir::homePath() + path.mid(1);
    return QDir::cleanPath(QDir(shown).absoluteFilePath(path));
}

const char* const refusalSource = R"(import QtQuick
import QtQuick.Controls
Label {
    objectName: "folderDialogRefusal"
    width: parent ? parent.width : 0
    visible: text.length > 0
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
}
)";

bool movesInList(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Space: return true;
    default: return false;
    }
}

} // namespace

FolderPickWatch::FolderPickWatch(QQuickWindow& window)
    : window_(&window)
{
    window.installEventFilter(this);
}

void FolderPickWatch::hook()
{
    if (!window_ || list_)
        return;
    list_ = namedItem(window_->contentItem(), QStringLiteral("folderDialogListView"));
    dialog_ = popupOf(list_);
    if (!list_ || !dialog_)
        return;
    QQuickItem* const popupItem = popupItemOf(list_);
    QQuickItem* const pathBar
        = itemOfClass(popupItem, "QQuickFolderBreadcrumbBar", [](const QQuickItem&) { return true; });
    pathField_ = pathBar ? pathBar->property("textField").value<QQuickItem*>() : nullptr;
    openButton_ = itemOfClass(popupItem, "QQuickAbstractButton", acceptsDialog);
    if (pathField_ && openButton_) {
        connect(pathField_, SIGNAL(textEdited()), this, SLOT(pathEdited()));
        connect(pathField_, &QQuickItem::visibleChanged, this, &FolderPickWatch::pathEdited);
        connect(pathField_, &QQuickItem::visibleChanged, this, &FolderPickWatch::openEnabledChanged);
        connect(openButton_, &QQuickItem::enabledChanged, this, &FolderPickWatch::openEnabledChanged);
    }
    const QMetaObject* dialogType = dialog_->metaObject();
    const QMetaProperty folder = dialogType->property(dialogType->indexOfProperty("currentFolder"));
    const QMetaProperty highlight = list_->metaObject()->property(list_->metaObject()->indexOfProperty("currentIndex"));
    const QMetaObject& self = staticMetaObject;
    if (folder.hasNotifySignal())
        connect(dialog_, folder.notifySignal(), this, self.method(self.indexOfSlot("moved()")));
    if (highlight.hasNotifySignal())
        connect(list_, highlight.notifySignal(), this, self.method(self.indexOfSlot("highlightChanged()")));
    unhighlight();
}

QUrl FolderPickWatch::answer(const QUrl& dialogAnswer) const
{
    if (typed_.isValid())
        return typed_;
    if (!dialog_ || !list_)
        return dialogAnswer;
    const QUrl shown = dialog_->property("currentFolder").toUrl();
    if (picked_ && list_->property("currentIndex").toInt() >= 0)
        return dialogAnswer;
    // A sub-folder of the folder shown that the user did not pick is the dialog's own highlight (or its placeholder
    // when none is highlighted): the folder shown is the one chosen. An answer elsewhere was set on purpose.
    const QString parent = QFileInfo(dialogAnswer.toLocalFile()).absolutePath();
    if (!dialogAnswer.isLocalFile() || dialogAnswer == shown || QDir(parent) == QDir(shown.toLocalFile()))
        return shown;
    return dialogAnswer;
}

bool FolderPickWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || !list_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    // Open pressed while the path field shows answers the typed path (Qt's dialog would hide the field and answer the
    // folder shown).
    case QEvent::MouseButtonPress:
        if (showsPathField() && openButton_->isEnabled()
            && openButton_->contains(openButton_->mapFromScene(static_cast<QMouseEvent*>(event)->scenePosition()))) {
            openTypedPath();
            return true;
        }
        break;
    // The release that ends a click on a row (a press may be taken by the dialog's popup layer first).
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const QPointF at = list_->mapFromScene(static_cast<QMouseEvent*>(event)->scenePosition());
        if (list_->contains(at))
            picked_ = true;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the path field opens the typed folder (Qt's dialog would only move to it).
        if (showsPathField() && pathField_->hasActiveFocus() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            openTypedPath();
            return true;
        }
        if (list_->hasActiveFocus() && movesInList(key))
            picked_ = true;
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void FolderPickWatch::moved()
{
    picked_ = false;
    unhighlight();
}

void FolderPickWatch::highlightChanged()
{
    // The dialog's own highlight of a folder's first row, not the user's.
    if (!picked_)
        unhighlight();
}

void FolderPickWatch::pathEdited()
{
    if (refusal_)
        refusal_->setProperty("text", QString());
}

void FolderPickWatch::openEnabledChanged()
{
    // Qt's dialog disables Open while its path field shows; here Open answers the typed path.
    if (showsPathField() && openButton_ && !openButton_->isEnabled())
        openButton_->setEnabled(true);
}

bool FolderPickWatch::showsPathField() const
{
    return pathField_ && openButton_ && pathField_->isVisible();
}

QString FolderPickWatch::refusal() const
{
    return refusal_ ? refusal_->property("text").toString() : QString();
}

void FolderPickWatch::openTypedPath()
{
    const QString text = pathField_->property("text").toString();
    const QString path = typedFolder(text, dialog_->property("currentFolder").toUrl().toLocalFile());
    const QFileInfo found(path);
    if (path.isEmpty()) {
        refuse(QStringLiteral("Type the path of a folder."));
    } else if (found.isDir()) {
        typed_ = QUrl::fromLocalFile(path);
        QMetaObject::invokeMethod(dialog_, "accept");
    } else if (found.exists()) {
        refuse(path + QStringLiteral(" is a file, not a folder."));
    } else {
        refuse(QStringLiteral("No folder is at ") + path + u'.');
    }
}

void FolderPickWatch::refuse(const QString& reason)
{
    if (!refusal_) {
        // Under the path bar, in the column of the dialog's header.
        QQuickItem* const column = pathField_->parentItem() ? pathField_->parentItem()->parentItem() : nullptr;
        QQmlEngine* const engine = qmlEngine(dialog_);
        if (!column || !engine)
            return;
        QQmlComponent component(engine);
        component.setData(refusalSource, QUrl());
        std::unique_ptr<QObject> made(
            component.createWithInitialProperties({ { QStringLiteral("parent"), QVariant::fromValue(column) } }));
        auto* const label = qobject_cast<QQuickItem*>(made.get());
        if (!label)
            return;
        label->setParent(column);
        refusal_ = label;
        static_cast<void>(made.release());
    }
    refusal_->setProperty("text", reason);
}

void FolderPickWatch::unhighlight()
{
    if (list_ && list_->property("currentIndex").toInt() != -1)
        list_->setProperty("currentIndex", -1);
}

void DialogOutcome::accept()
{
    accepted_ = true;
    emit finished();
}

void DialogOutcome::reject()
{
    accepted_ = false;
    emit finished();
}

QuickStorageProvider::QuickStorageProvider(QQuickWindow& window, QQmlEngine& engine)
    : window_(&window)
    , engine_(&engine)
{
}

QObject* QuickStorageProvider::makeDialog(const QByteArray& source, const QVariantMap& properties)
{
    if (!engine_ || !window_)
        throw std::logic_error("The window is gone.");
    QQmlComponent component(engine_);
    component.setData(source, QUrl());
    QVariantMap initial = properties;
    initial.insert(QStringLiteral("parentWindow"), QVariant::fromValue(static_cast<QWindow*>(window_.data())));
    QObject* const dialog = component.createWithInitialProperties(initial);
    if (!dialog)
        throw std::runtime_error(("The picker could not be created: " + component.errorString()).toStdString());
    dialog->setParent(window_);
    open_ = dialog;
    return dialog;
}

QCoro::Task<QList<QUrl>> QuickStorageProvider::pickFolderAsync(QString title)
{
    const QUrl start = lastFolder_.isValid() ? lastFolder_ : QUrl::fromLocalFile(QDir::homePath());
    const QPointer<QObject> dialog = makeDialog(dialogSource("FolderDialog", ""),
        { { QStringLiteral("title"), title }, { QStringLiteral("currentFolder"), start } });
    const auto watch = std::make_unique<FolderPickWatch>(*window_);
    if (dialog)
        QObject::connect(dialog, SIGNAL(visibleChanged()), watch.get(), SLOT(hook()));
    QCoro::Task<bool> running = runDialog(dialog);
    const bool accepted = co_await std::move(running);
    QList<QUrl> chosen;
    if (dialog) {
        if (accepted) {
            const QUrl folder = watch->answer(dialog->property("selectedFolder").toUrl());
            chosen.append(folder);
            lastFolder_ = folder;
        }
        dialog->deleteLater();
    }
    open_ = nullptr;
    co_return chosen;
}

QCoro::Task<std::optional<QUrl>> QuickStorageProvider::pickSaveFileAsync(
    QString title, QString suggestedName, bool promptOverwrite)
{
    const QString home = QDir::homePath();
    const QPointer<QObject> dialog
        = makeDialog(dialogSource("FileDialog",
                         promptOverwrite ? "fileMode: FileDialog.SaveFile"
                                         : "fileMode: FileDialog.SaveFile; options: FileDialog.DontConfirmOverwrite"),
            {
                { QStringLiteral("title"), title },
                { QStringLiteral("currentFolder"), QUrl::fromLocalFile(home) },
                { QStringLiteral("selectedFile"), QUrl::fromLocalFile(QDir(home).filePath(suggestedName)) },
            });
    QCoro::Task<bool> running = runDialog(dialog);
    const bool accepted = co_await std::move(running);
    std::optional<QUrl> chosen;
    if (dialog) {
        if (accepted)
            chosen = dialog->property("selectedFile").toUrl();
        dialog->deleteLater();
    }
    open_ = nullptr;
    co_return chosen;
}

QCoro::Task<QList<QUrl>> QuickStorageProvider::pickOpenFileAsync(
    QString title, QString filterName, QStringList patterns)
{
    const QString filter = filterName + QStringLiteral(" (") + patterns.join(u' ') + u')';
    const QPointer<QObject> dialog = makeDialog(dialogSource("FileDialog", "fileMode: FileDialog.OpenFile"),
        {
            { QStringLiteral("title"), title },
            { QStringLiteral("nameFilters"), QStringList { filter } },
        });
    QCoro::Task<bool> running = runDialog(dialog);
    const bool accepted = co_await std::move(running);
    QList<QUrl> chosen;
    if (dialog) {
        if (accepted)
            chosen = dialog->property("selectedFiles").value<QList<QUrl>>();
        dialog->deleteLater();
    }
    open_ = nullptr;
    co_return chosen;
}

} // namespace Orvo::Desktop
