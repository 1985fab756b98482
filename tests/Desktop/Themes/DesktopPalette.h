#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace Orvo::Tests {

// Sets the application palette's window colour for the test's length: what the desktop prefers when no portal says.
class DesktopPalette {
public:
    explicit DesktopPalette(const QColor& window)
    {
        QPalette palette = saved_;
        palette.setColor(QPalette::Window, window);
        QGuiApplication::setPalette(palette);
    }
    ~DesktopPalette() { QGuiApplication::setPalette(saved_); }
    DesktopPalette(const DesktopPalette&) = delete;
    DesktopPalette& operator=(const DesktopPalette&) = delete;

    // A desktop that prefers light windows, and one that prefers dark ones.
    static QColor light() { return QColor(0xF0, 0xF0, 0xF0); }
    static QColor dark() { return QColor(0x20, 0x20, 0x20); }

private:
    QPalette saved_ = QGuiApplication::palette();
};

} // namespace Orvo::Tests
