#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTest>
#include <QWindow>

namespace Orvo::Tests {

// Types the text into the window's focused item, a key at a time, as a user does.
inline void typeKeys(QWindow* window, const QString& text)
{
    for (const QChar character : text)
        QTest::keyClick(window, character.toLatin1());
    QCoreApplication::processEvents();
}

} // namespace Orvo::Tests
