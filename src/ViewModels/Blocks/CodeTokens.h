#pragma once

#include "Domain/Presentation/Syntax/SyntaxToken.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The syntax tokens of one line of source text, as a list row hands them to the item that draws the line coloured.
// The view passes them on whole; it reads nothing of them.
struct CodeTokens {
    Q_GADGET
    // A value type of the QML module: a line's tokens pass through a "codeTokens" property.
    QML_VALUE_TYPE(codeTokens)

public:
    Domain::SyntaxTokens tokens;

    bool operator==(const CodeTokens& other) const = default;
};

} // namespace Orvo::ViewModels
