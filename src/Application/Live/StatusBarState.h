#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::Application {

// The texts of the status bar and the notification banners of the main window. One object for the whole
// application, touched on the UI thread only; it outlives every open repository (the session clears the texts that
// belong to a repository). The empty text means there is nothing to show; no text is ever none.
//
// A setter does nothing when the text is equal (ordinally). Otherwise it stores the text and raises the changed
// signals: the member's, then its banner flag for the error, the notice and the warning; for the write and
// synchronisation details, operationDetails and hasOperationDetails first and the member's own last. Details show
// what the last write or transfer said: a fetch that ends after a commit shows the fetch's log, not the commit's.
// Not final: Qt 6.4's QML registration of a default-constructible type derives from it.
class StatusBarState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The status bar's state belongs to the workbench.")
    // The status line: progress and results.
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged FINAL)
    // The error banner: refusals and failed or unverified writes.
    Q_PROPERTY(QString errorMessage READ errorMessage WRITE setErrorMessage NOTIFY errorMessageChanged FINAL)
    // The notice banner: best-effort steps that failed.
    Q_PROPERTY(QString notice READ notice WRITE setNotice NOTIFY noticeChanged FINAL)
    // The warning banner: the warning lines of the repository header.
    Q_PROPERTY(QString repositoryWarning READ repositoryWarning WRITE setRepositoryWarning NOTIFY
            repositoryWarningChanged FINAL)
    // Details of the last local write.
    Q_PROPERTY(QString writeDetails READ writeDetails WRITE setWriteDetails NOTIFY writeDetailsChanged FINAL)
    // Details of the last synchronisation.
    Q_PROPERTY(QString syncDetails READ syncDetails WRITE setSyncDetails NOTIFY syncDetailsChanged FINAL)
    // The progress or result line of the synchronisation panel.
    Q_PROPERTY(QString syncOperationText READ syncOperationText WRITE setSyncOperationText NOTIFY
            syncOperationTextChanged FINAL)
    Q_PROPERTY(bool hasError READ hasError NOTIFY hasErrorChanged FINAL)
    Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY hasNoticeChanged FINAL)
    Q_PROPERTY(bool hasWarning READ hasWarning NOTIFY hasWarningChanged FINAL)
    // The details of the write or synchronisation that ended last, while they are not empty; else the other's.
    Q_PROPERTY(QString operationDetails READ operationDetails NOTIFY operationDetailsChanged FINAL)
    Q_PROPERTY(bool hasOperationDetails READ hasOperationDetails NOTIFY hasOperationDetailsChanged FINAL)

public:
    explicit StatusBarState(QObject* parent = nullptr);

    // The status line of an application with no repository open, and the one a fresh state shows.
    static QString readyText();

    const QString& status() const noexcept { return status_; }
    const QString& errorMessage() const noexcept { return errorMessage_; }
    const QString& notice() const noexcept { return notice_; }
    const QString& repositoryWarning() const noexcept { return repositoryWarning_; }
    const QString& writeDetails() const noexcept { return writeDetails_; }
    const QString& syncDetails() const noexcept { return syncDetails_; }
    const QString& syncOperationText() const noexcept { return syncOperationText_; }

    bool hasError() const noexcept { return !errorMessage_.isEmpty(); }
    bool hasNotice() const noexcept { return !notice_.isEmpty(); }
    bool hasWarning() const noexcept { return !repositoryWarning_.isEmpty(); }
    const QString& operationDetails() const noexcept
    {
        if (syncDetailsLast_ && !syncDetails_.isEmpty())
            return syncDetails_;
        return writeDetails_.isEmpty() ? syncDetails_ : writeDetails_;
    }
    bool hasOperationDetails() const noexcept { return !operationDetails().isEmpty(); }

    void setStatus(const QString& text);
    void setErrorMessage(const QString& text);
    void setNotice(const QString& text);
    void setRepositoryWarning(const QString& text);
    void setWriteDetails(const QString& text);
    void setSyncDetails(const QString& text);
    void setSyncOperationText(const QString& text);

signals:
    void statusChanged();
    void errorMessageChanged();
    void noticeChanged();
    void repositoryWarningChanged();
    void writeDetailsChanged();
    void syncDetailsChanged();
    void syncOperationTextChanged();
    void hasErrorChanged();
    void hasNoticeChanged();
    void hasWarningChanged();
    void operationDetailsChanged();
    void hasOperationDetailsChanged();

private:
    QString status_;
    QString errorMessage_;
    QString notice_;
    QString repositoryWarning_;
    QString writeDetails_;
    QString syncDetails_;
    QString syncOperationText_;
    // Whether the synchronisation details were the last of the two details to be given a text.
    bool syncDetailsLast_ = false;
};

} // namespace Orvo::Application
