/*
 * Forwards the requests for titles, hints and button labels to PickText, passing the stored
 * operation. The struct holds that operation and no text, so wording changes belong in PickText,
 * and two values compare equal when their operations do.
 */
#include "Domain/Presentation/Text/PickWords.h"

#include "Domain/Presentation/Text/PickText.h"

namespace Orvo::Domain {

QString PickWords::title() const
{
    return PickText::inProgress(operation);
}

QString PickWords::finishAction() const
{
    return PickText::finishAction(operation);
}

QString PickWords::finishHint() const
{
    return PickText::finishHint(operation);
}

QString PickWords::abortAction() const
{
    return PickText::abortAction(operation);
}

QString PickWords::abortTitle() const
{
    return PickText::abortTitle(operation);
}

QString PickWords::abortQuestion() const
{
    return PickText::abortQuestion(operation);
}

QString PickWords::keepAction() const
{
    return PickText::keepAction(operation);
}

QString PickWords::confirmAbortAction() const
{
    return PickText::confirmAbortAction(operation);
}

} // namespace Orvo::Domain
