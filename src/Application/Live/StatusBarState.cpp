/*
 * Holds the status bar texts and raises signals only for real changes. Each setter goes through
 * storeBarText, and the two details setters also record which of them last got a text, from which
 * operationDetails chooses.
 */
#include "Application/Live/StatusBarState.h"

namespace Orvo::Application {

namespace {

// Stores the text when it differs (QString compares code unit by code unit); says whether it did.
bool storeBarText(QString& member, const QString& text)
{
    // A null and an empty QString compare equal, so clearing a text that was never set raises
    // nothing.
    if (member == text)
        return false;
    member = text;
    return true;
}

} // namespace

StatusBarState::StatusBarState(QObject* parent)
    : QObject(parent)
    , status_(readyText())
{
}

QString StatusBarState::readyText()
{
    return QStringLiteral("Ready · Open a local repository to begin");
}

void StatusBarState::setStatus(const QString& text)
{
    if (storeBarText(status_, text))
        emit statusChanged();
}

void StatusBarState::setErrorMessage(const QString& text)
{
    if (!storeBarText(errorMessage_, text))
        return;
    emit errorMessageChanged();
    // Raised with each new text, even when one message replaces another and the flag stays true.
    emit hasErrorChanged();
}

void StatusBarState::setNotice(const QString& text)
{
    if (!storeBarText(notice_, text))
        return;
    emit noticeChanged();
    emit hasNoticeChanged();
}

void StatusBarState::setRepositoryWarning(const QString& text)
{
    if (!storeBarText(repositoryWarning_, text))
        return;
    emit repositoryWarningChanged();
    emit hasWarningChanged();
}

void StatusBarState::setWriteDetails(const QString& text)
{
    if (!storeBarText(writeDetails_, text))
        return;
    // Set before the signals, whose handlers read operationDetails. An empty text does not move
    // the flag: after a fetch with "B", clearing the write's details still shows "B".
    if (!text.isEmpty())
        syncDetailsLast_ = false;
    emit operationDetailsChanged();
    emit hasOperationDetailsChanged();
    emit writeDetailsChanged();
}

void StatusBarState::setSyncDetails(const QString& text)
{
    if (!storeBarText(syncDetails_, text))
        return;
    if (!text.isEmpty())
        syncDetailsLast_ = true;
    emit operationDetailsChanged();
    emit hasOperationDetailsChanged();
    emit syncDetailsChanged();
}

void StatusBarState::setSyncOperationText(const QString& text)
{
    if (storeBarText(syncOperationText_, text))
        emit syncOperationTextChanged();
}

} // namespace Orvo::Application
