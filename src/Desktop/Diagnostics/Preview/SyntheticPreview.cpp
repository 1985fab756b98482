/*
 * Switches the shell between its normal content and generated lists. toggle drives the whole
 * change: it sets the shell's preview, clears the selection, replaces both lists and writes the
 * status. Whether the preview is shown is not stored but read from the shell.
 */
#include "Desktop/Diagnostics/Preview/SyntheticPreview.h"

#include "Application/Live/StatusBarState.h"
#include "ViewModels/Shell/ShellViewModel.h"

namespace Orvo::Desktop {

namespace {

// Pads with zeros but never cuts: 7 with three digits gives "007", while 12345 stays "12345".
QString withDigits(int value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

const QString shownStatus = QStringLiteral("SYNTHETIC DATA · 10,000 files / 50,000 diff lines");

} // namespace

SyntheticPreview::SyntheticPreview(ViewModels::ShellViewModel& shell, QObject* parent)
    : QObject(parent)
    , shell_(&shell)
    , files_(new PreviewList(this))
    , diffLines_(new PreviewList(this))
{
}

QString SyntheticPreview::fileText(int index)
{
    // Each folder holds 100 files, so index 9999 lands in folder-099. The name counts from 0, the
    // row's number from 1.
    return QStringLiteral("sample/folder-") + withDigits(index / 100, 3) + QStringLiteral("/file-")
        + withDigits(index, 5) + QStringLiteral(".cs");
}

QString SyntheticPreview::diffText(int index)
{
    return QStringLiteral("+  // Synthetic diff line ") + QString::number(index + 1)
        + QStringLiteral(": virtualization fixture");
}

bool SyntheticPreview::isShown() const
{
    return shell_ && shell_->preview() == this;
}

void SyntheticPreview::setSelectedFile(std::optional<PreviewRow> row)
{
    // An equal row emits nothing, which also stops a two-way binding from looping.
    if (selectedFile_ == row)
        return;
    selectedFile_ = std::move(row);
    emit selectedFileChanged();
}

int SyntheticPreview::selectedFileIndex() const
{
    return selectedFile_ ? files_->indexOf(*selectedFile_) : -1;
}

void SyntheticPreview::setSelectedFileIndex(int index)
{
    // An index outside the list, such as a view's -1, clears the selection.
    setSelectedFile(index >= 0 && index < files_->count() ? std::optional(files_->at(index)) : std::nullopt);
}

void SyntheticPreview::toggle()
{
    if (!shell_)
        return;
    // Read before setPreview, which changes what isShown answers; every later step depends on the
    // old state.
    const bool wasShown = isShown();
    shell_->setPreview(wasShown ? nullptr : this);
    setSelectedFile(std::nullopt);
    setFiles(new PreviewList(wasShown ? 0 : fileCount,
        [](int index) { return PreviewRow { .number = index + 1, .text = fileText(index) }; }, this));
    setDiffLines(new PreviewList(wasShown ? 0 : diffLineCount,
        [](int index) { return PreviewRow { .number = index + 1, .text = diffText(index) }; }, this));
    shell_->statusBar()->setStatus(wasShown ? Application::StatusBarState::readyText() : shownStatus);
}

void SyntheticPreview::setFiles(PreviewList* list)
{
    if (files_ == list)
        return;
    // The old list is deleted only after the signal, and then deferred, so bindings can move to
    // the new list first.
    PreviewList* old = files_;
    files_ = list;
    emit filesChanged();
    old->deleteLater();
}

void SyntheticPreview::setDiffLines(PreviewList* list)
{
    if (diffLines_ == list)
        return;
    PreviewList* old = diffLines_;
    diffLines_ = list;
    emit diffLinesChanged();
    old->deleteLater();
}

} // namespace Orvo::Desktop
