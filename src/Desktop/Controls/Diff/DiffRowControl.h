#pragma once

#include "Desktop/Controls/Diff/DiffTextWindow.h"
#include "Desktop/Controls/Diff/DiffViewItem.h"

#include <QFont>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QPainter;
class QTextLayout;

namespace Orvo::Desktop {

// One row of the diff view, painted directly: in unified layout one display line, in split layout the old and the
// new side of one split row with a 5-pixel divider between them. Each side has a gutter with the line numbers, the
// tint of the line's kind and the line's text in the code font, coloured by its syntax tokens; only the visible
// window of a long line is laid out (DiffTextWindow). A row of an older showing than the view's draws nothing. The
// list's delegate: one control per item, never recycled. UI thread only.
class DiffRowControl : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Orvo::Desktop::DiffViewItem* view READ view WRITE setView NOTIFY viewChanged FINAL)
    // The showing the row belongs to, its row (a display line, or a split row) and its layout.
    Q_PROPERTY(int showing READ showing WRITE setShowing NOTIFY rowChanged REQUIRED FINAL)
    Q_PROPERTY(int row READ row WRITE setRow NOTIFY rowChanged REQUIRED FINAL)
    Q_PROPERTY(bool split READ split WRITE setSplit NOTIFY rowChanged REQUIRED FINAL)

public:
    explicit DiffRowControl(QQuickItem* parent = nullptr);
    ~DiffRowControl() override;
    DiffRowControl(const DiffRowControl&) = delete;
    DiffRowControl& operator=(const DiffRowControl&) = delete;

    // The advance of one column of the code font at the text's size, measured once.
    static double cellWidth();
    static const QFont& textFont();
    static const QFont& numbersFont();

    DiffViewItem* view() const { return view_; }
    void setView(DiffViewItem* view);
    int showing() const noexcept { return showing_; }
    void setShowing(int showing);
    int row() const noexcept { return row_; }
    void setRow(int row);
    bool split() const noexcept { return split_; }
    void setSplit(bool split);

    void paint(QPainter* painter) override;
    // Drops the cached layouts of both sides.
    void disposeCaches();
    // The view is going away: the row no longer reads it.
    void forgetView();

signals:
    void viewChanged();
    void rowChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // What one side last laid out: the line's shown text, the numbers and the text window, keyed by the window, the
    // line and the darkness they were built for.
    struct SideText {
        int line = -1;
        QString shown;
        bool hasShown = false;
        std::unique_ptr<QTextLayout> numbers;
        std::unique_ptr<QTextLayout> text;
        int start = -1;
        int length = -1;
        bool dark = false;
        // Where the window's start was last found: the display columns of the shown text before it.
        DiffTextWindow::Walk walk;

        SideText();
        ~SideText();
        SideText(SideText&&) noexcept;
        SideText& operator=(SideText&&) noexcept;
        void dispose();
    };

    void drawSide(QPainter& painter, int line, const QRectF& rect, bool newSide, SideText& cache);

    QPointer<DiffViewItem> view_;
    int showing_ = -1;
    int row_ = -1;
    bool split_ = false;
    SideText left_;
    SideText right_;
};

} // namespace Orvo::Desktop
