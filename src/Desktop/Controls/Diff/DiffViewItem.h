#pragma once

#include "Desktop/Controls/Diff/DiffViewport.h"
#include "Domain/Diff/DiffBlocks.h"
#include "Domain/Presentation/Diff/DiffDocument.h"
#include "Domain/Presentation/Diff/DiffPresentation.h"
#include "Domain/Presentation/Diff/HunkOffer.h"
#include "Domain/Presentation/SavedLayout.h"
#include "ViewModels/Commands/Command.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Orvo::Desktop {

class DiffRowControl;
class DiffRowItems;

// The diff view's state and behaviour, under its markup (DiffView.qml): one file's DiffPresentation shown as a
// virtualised list of 22-pixel rows, unified or split, keeping the reader's place (the top line, how far into it,
// and the selected line) across layout switches and re-reads of the same file, choosing lines, and offering the
// host's hunk actions on floating buttons and in a context menu. The markup hands it the list ("rows", a ListView
// whose delegate is a DiffRowControl), the list's scroll offset and height, and the width of a row; the rows read
// the document, the layout, the split ratio and the horizontal offset from here. UI thread only.
class DiffViewItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // A Domain::DiffPresentation, or a Domain::DiffDocument whose presentation is shown (and handed whole to the
    // commands); anything else shows the empty presentation.
    Q_PROPERTY(QVariant document READ document WRITE setDocument NOTIFY documentChanged FINAL)
    // A Domain::DiffLayout value: 0 unified, 1 split.
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY modeChanged FINAL)
    // The old side's share of a split row, from 0 to 1 (anything else counts as 0.5).
    Q_PROPERTY(double splitRatio READ splitRatio WRITE setSplitRatio NOTIFY splitRatioChanged FINAL)
    // The ratio the rows and the side headers use: splitRatio when it is a number from 0 to 1, else 0.5.
    Q_PROPERTY(double usableSplitRatio READ usableSplitRatio NOTIFY splitRatioChanged FINAL)
    // How far every row's text is scrolled to the right, in pixels.
    Q_PROPERTY(
        double horizontalOffset READ horizontalOffset WRITE setHorizontalOffset NOTIFY horizontalOffsetChanged FINAL)
    // A Domain::HunkOffer: the hunk actions the host offers; anything else offers none.
    Q_PROPERTY(QVariant offer READ offer WRITE setOffer NOTIFY offerChanged FINAL)
    // Run with a Domain::HunkChoice to take (stage or unstage) a hunk or lines, or to discard them.
    Q_PROPERTY(
        Orvo::ViewModels::Command* hunkCommand READ hunkCommand WRITE setHunkCommand NOTIFY hunkCommandChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* discardHunkCommand READ discardHunkCommand WRITE setDiscardHunkCommand NOTIFY
            discardHunkCommandChanged FINAL)
    Q_PROPERTY(bool isSplit READ isSplit NOTIFY modeChanged FINAL)
    // The display line at the top of the list.
    Q_PROPERTY(int topSource READ topSource NOTIFY topSourceChanged FINAL)

    // --- What the markup hands in: the list, how far its rows are scrolled past its top (from the list's origin),
    // its height and the width of a row.
    Q_PROPERTY(QQuickItem* rows READ rows WRITE setRows NOTIFY rowsChanged FINAL)
    Q_PROPERTY(double verticalOffset READ verticalOffset WRITE setVerticalOffset NOTIFY verticalOffsetChanged FINAL)
    Q_PROPERTY(double listHeight READ listHeight WRITE setListHeight NOTIFY listHeightChanged FINAL)
    Q_PROPERTY(double rowWidth READ rowWidth WRITE setRowWidth NOTIFY rowWidthChanged FINAL)

    // --- What the markup shows.
    // The items of the current showing.
    Q_PROPERTY(Orvo::Desktop::DiffRowItems* rowItems READ rowItems NOTIFY rowItemsChanged FINAL)
    Q_PROPERTY(QString changeLabel READ changeLabel NOTIFY documentChanged FINAL)
    Q_PROPERTY(QString addedText READ addedText NOTIFY documentChanged FINAL)
    Q_PROPERTY(QString removedText READ removedText NOTIFY documentChanged FINAL)
    Q_PROPERTY(QString syntaxNotice READ syntaxNotice NOTIFY documentChanged FINAL)
    Q_PROPERTY(bool isNewFile READ isNewFile NOTIFY documentChanged FINAL)
    Q_PROPERTY(bool isDeletedFile READ isDeletedFile NOTIFY documentChanged FINAL)
    // The horizontal bar's page and largest offset.
    Q_PROPERTY(double horizontalViewport READ horizontalViewport NOTIFY horizontalRangeChanged FINAL)
    Q_PROPERTY(double horizontalMaximum READ horizontalMaximum NOTIFY horizontalRangeChanged FINAL)
    // The selected row (-1: none) and every selected row, ascending.
    Q_PROPERTY(int currentRow READ currentRow NOTIFY selectionChanged FINAL)
    Q_PROPERTY(QList<int> selectedRows READ selectedRows NOTIFY selectionChanged FINAL)
    // The floating hunk buttons: shown at hunkTop (rows-area pixels) with these labels and icon.
    Q_PROPERTY(bool hunkShown READ hunkShown NOTIFY hunkChanged FINAL)
    Q_PROPERTY(bool discardShown READ discardShown NOTIFY hunkChanged FINAL)
    Q_PROPERTY(double hunkTop READ hunkTop NOTIFY hunkChanged FINAL)
    Q_PROPERTY(QString takeLabel READ takeLabel NOTIFY hunkChanged FINAL)
    Q_PROPERTY(QString discardLabel READ discardLabel NOTIFY hunkChanged FINAL)
    Q_PROPERTY(QString hunkIcon READ hunkIcon NOTIFY hunkChanged FINAL)
    // Whether the host's commands take what the buttons offer now.
    Q_PROPERTY(bool hunkEnabled READ hunkEnabled NOTIFY hunkChanged FINAL)
    Q_PROPERTY(bool discardEnabled READ discardEnabled NOTIFY hunkChanged FINAL)

public:
    explicit DiffViewItem(QQuickItem* parent = nullptr);
    ~DiffViewItem() override;
    DiffViewItem(const DiffViewItem&) = delete;
    DiffViewItem& operator=(const DiffViewItem&) = delete;

    // The advance of one column of the rows' monospaced text.
    static double cellWidth();

    QVariant document() const { return documentValue_; }
    void setDocument(const QVariant& document);
    // What is shown.
    const Domain::DiffPresentation& presentation() const noexcept { return viewport_.document(); }
    void setPresentation(const Domain::DiffPresentation& presentation);
    int mode() const noexcept { return isSplit_ ? 1 : 0; }
    void setMode(int mode);
    double splitRatio() const noexcept { return splitRatio_; }
    // The ratio the rows use: splitRatio when it is a number from 0 to 1, else 0.5.
    double usableSplitRatio() const noexcept;
    void setSplitRatio(double ratio);
    double horizontalOffset() const noexcept { return horizontalOffset_; }
    void setHorizontalOffset(double offset);
    QVariant offer() const { return offerValue_; }
    void setOffer(const QVariant& offer);
    ViewModels::Command* hunkCommand() const { return hunkCommand_; }
    void setHunkCommand(ViewModels::Command* command);
    ViewModels::Command* discardHunkCommand() const { return discardHunkCommand_; }
    void setDiscardHunkCommand(ViewModels::Command* command);
    bool isSplit() const noexcept { return isSplit_; }
    int topSource() const;
    const DiffViewport& viewport() const noexcept { return viewport_; }

    QQuickItem* rows() const { return rows_; }
    void setRows(QQuickItem* rows);
    double verticalOffset() const noexcept { return verticalOffset_; }
    void setVerticalOffset(double offset);
    double listHeight() const noexcept { return listHeight_; }
    void setListHeight(double height);
    double rowWidth() const noexcept { return rowWidth_; }
    void setRowWidth(double width);

    DiffRowItems* rowItems() const noexcept { return rowItems_; }
    // The current showing, which rows compare with theirs.
    int identity() const noexcept { return identity_; }
    QString changeLabel() const { return presentation().changeLabel; }
    QString addedText() const { return presentation().addedText; }
    QString removedText() const { return presentation().removedText; }
    QString syntaxNotice() const { return presentation().syntaxNotice; }
    bool isNewFile() const { return presentation().isNewFile; }
    bool isDeletedFile() const { return presentation().isDeletedFile; }
    double horizontalViewport() const noexcept { return range_.viewportSize; }
    double horizontalMaximum() const noexcept { return range_.maximum; }
    int currentRow() const noexcept { return currentRow_; }
    QList<int> selectedRows() const { return selected_; }
    bool isRowSelected(int row) const;
    bool hunkShown() const noexcept { return take_.has_value(); }
    bool discardShown() const { return take_.has_value() && take_->canDiscard(); }
    double hunkTop() const noexcept { return hunkTop_; }
    QString takeLabel() const { return take_ ? take_->take : QString(); }
    QString discardLabel() const { return take_ ? take_->discard : QString(); }
    QString hunkIcon() const { return currentOffer().icon(); }
    bool hunkEnabled() const;
    bool discardEnabled() const;

    // The changed display lines among the selected rows.
    QList<int> chosen() const;
    // The change block under the pointer, if any.
    std::optional<Domain::DiffBlocks::Block> pointed() const;

    // The text of a row's line (its old line in split layout, else its new one), for its accessible name.
    Q_INVOKABLE QString lineText(int row) const;
    // The pointer moved to y in the list's coordinates, or left the rows area.
    Q_INVOKABLE void pointerMoved(double y);
    Q_INVOKABLE void pointerExited();
    // A press on a row with the button and modifiers of the event.
    Q_INVOKABLE void rowPressed(int row, int button, int modifiers);
    // A navigation key on the list: true when it moved the selection.
    Q_INVOKABLE bool navigate(int key, int modifiers);
    // The context menu's entries ({ header, discards, separatorBefore, enabled }), empty when nothing is offered.
    Q_INVOKABLE QVariantList menuEntries() const;
    // Runs a menu entry the last menuEntries() listed.
    Q_INVOKABLE void runMenuEntry(int index);
    // The floating buttons: take or discard what they offer.
    Q_INVOKABLE void takeHunk();
    Q_INVOKABLE void discardHunk();
    // The command's parameter for lines of the current document.
    QVariant choiceFor(const QList<int>& lines) const;

    void addRow(DiffRowControl* row);
    void removeRow(DiffRowControl* row);

signals:
    void documentChanged();
    void modeChanged();
    void splitRatioChanged();
    void horizontalOffsetChanged();
    void offerChanged();
    void hunkCommandChanged();
    void discardHunkCommandChanged();
    void topSourceChanged();
    void rowsChanged();
    void verticalOffsetChanged();
    void listHeightChanged();
    void rowWidthChanged();
    void rowItemsChanged();
    void horizontalRangeChanged();
    void selectionChanged();
    void hunkChanged();
    // A right-click on a row found entries for the context menu: the markup opens it at the pointer.
    void menuRequested();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    struct PendingScroll {
        bool focus = false;
        double offset = 0;
        int selected = -1;
    };

    const Domain::HunkOffer& currentOffer() const;
    void show(const Domain::DiffPresentation& presentation, std::optional<Domain::DiffDocument> whole);
    void remember(const DiffViewport& viewport);
    void showRows(bool keepPlace);
    void applyPending();
    void placeHunk();
    void updateHorizontalRange();
    void repaintRows();
    void selectOnly(int row);
    void setSelection(QList<int> rows, int current);
    void followCommand(ViewModels::Command* command, QMetaObject::Connection& connection);
    void scrollIntoView(int row);
    // Scrolls the list so that `offset` pixels of its rows lie above its top.
    void scrollRowsTo(double offset);

    QVariant documentValue_;
    // The document handed to the commands: the whole DiffDocument when one was given.
    Domain::DiffDocument choiceDocument_;
    DiffViewport viewport_;
    bool isSplit_ = false;
    double splitRatio_ = 0.5;
    double horizontalOffset_ = 0;
    QVariant offerValue_;
    std::optional<Domain::HunkOffer> offer_;
    QPointer<ViewModels::Command> hunkCommand_;
    QPointer<ViewModels::Command> discardHunkCommand_;
    QMetaObject::Connection hunkCommandFollowed_;
    QMetaObject::Connection discardCommandFollowed_;
    QPointer<QQuickItem> rows_;
    double verticalOffset_ = 0;
    double listHeight_ = 0;
    double rowWidth_ = 0;

    DiffRowItems* rowItems_ = nullptr;
    int identity_ = 0;
    std::optional<DiffAnchor> anchor_;
    // The display line of the selected row as last chosen by the user.
    int rememberedSelection_ = -1;
    bool complete_ = false;
    bool attached_ = false;
    bool showing_ = false;
    std::optional<PendingScroll> pending_;
    bool pointerInside_ = false;
    double pointerY_ = 0;
    int currentRow_ = -1;
    QList<int> selected_;
    std::optional<Domain::HunkTake> take_;
    double hunkTop_ = 0;
    mutable QList<Domain::HunkMenuItem> menu_;
    DiffViewport::Range range_;
    QList<DiffRowControl*> liveRows_;
};

} // namespace Orvo::Desktop
