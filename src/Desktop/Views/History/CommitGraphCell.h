#pragma once

#include "Domain/History/CommitGraph.h"
#include "ViewModels/History/HistoryList.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace Orvo::Desktop {

// One row of the commit graph: the lane lines entering the row (top to middle), those leaving it (middle to
// bottom), the commit's dot at its lane's centre and half the row height, and a ring around the dot when the commit
// is the one HEAD points to. It draws the rows the page's graph holds and computes no layout. Its implicit width
// follows the graph's lane count, whether or not the graph has a row for the commit, so every cell of a page (and
// a cell without a commit, as the column's caption uses) has the same width.
// It draws through the scene graph: its node paints the row straight into the window's frame, a straight line as a
// plain fill and each curve, dot and ring as a stamp painted once (with the same pens) and shared by every row and
// cell, so that a row scrolled into sight costs no stroking, no image of its own and no texture.
class CommitGraphCell : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The row's full commit id.
    Q_PROPERTY(QString commitId READ commitId WRITE setCommitId NOTIFY commitIdChanged FINAL)
    // The commit list whose graph the row belongs to.
    Q_PROPERTY(Orvo::ViewModels::HistoryList* graph READ graph WRITE setGraph NOTIFY graphChanged FINAL)
    // The id of the commit HEAD points to; empty for none.
    Q_PROPERTY(QString head READ head WRITE setHead NOTIFY headChanged FINAL)

public:
    explicit CommitGraphCell(QQuickItem* parent = nullptr);

    const QString& commitId() const noexcept { return commitId_; }
    void setCommitId(const QString& id);
    ViewModels::HistoryList* graph() const { return graph_; }
    void setGraph(ViewModels::HistoryList* graph);
    const QString& head() const noexcept { return head_; }
    void setHead(const QString& head);

    // The width of a cell for that many lanes: 14 per lane, at least one, and 5 on each side.
    static double widthFor(int lanes);
    // The centre of the lane.
    static double x(int lane);
    // Strokes one edge: a straight line when both ends share a lane, else an S-curve that leaves and arrives
    // vertically, in the lane colour of the index (modulo 8).
    static void draw(QPainter& painter, double x1, double y1, double x2, double y2, int color);
    // The lane colour of the index (modulo 8, also for negative indexes).
    static QColor laneColor(int color);
    // Paints a row `height` high at the painter's origin: its edges in order (incoming from the top to the middle,
    // outgoing from the middle to the bottom), then the dot, then the head ring when `head` holds. Straight edges
    // are filled, as a 2-pixel line on a lane's whole pixels is; curves, dots and rings are stamped from images
    // painted once for all rows, so the pixels are those that stroking each row would give.
    static void paintRow(QPainter& painter, const Domain::GraphRow& row, double height, bool head);

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

signals:
    void commitIdChanged();
    void graphChanged();
    void headChanged();

private:
    void measure();

    QString commitId_;
    QPointer<ViewModels::HistoryList> graph_;
    QMetaObject::Connection graphMoved_;
    QString head_;
};

} // namespace Orvo::Desktop
