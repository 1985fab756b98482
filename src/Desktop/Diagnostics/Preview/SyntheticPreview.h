#pragma once

#include "Desktop/Diagnostics/Preview/PreviewList.h"

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {
class ShellViewModel;
} // namespace Orvo::ViewModels

namespace Orvo::Desktop {

// A long file list (10,000 rows) and a long diff (50,000 lines) shown in the workspace without a repository, so
// that probe runs can prove that list virtualisation, scrolling and selection stay fast. Shown while it is the
// shell's preview; the window then shows it as its "PreviewView". Made only in probe runs. UI thread only.
class SyntheticPreview final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The synthetic preview is made by the composition root.")
    Q_PROPERTY(Orvo::Desktop::PreviewList* files READ files NOTIFY filesChanged FINAL)
    Q_PROPERTY(Orvo::Desktop::PreviewList* diffLines READ diffLines NOTIFY diffLinesChanged FINAL)
    // The index of the selected file row, -1 for none (what the files list binds to).
    Q_PROPERTY(int selectedFileIndex READ selectedFileIndex WRITE setSelectedFileIndex NOTIFY selectedFileChanged FINAL)

public:
    static constexpr int fileCount = 10'000;
    static constexpr int diffLineCount = 50'000;

    explicit SyntheticPreview(ViewModels::ShellViewModel& shell, QObject* parent = nullptr);

    PreviewList* files() const noexcept { return files_; }
    PreviewList* diffLines() const noexcept { return diffLines_; }
    const std::optional<PreviewRow>& selectedFile() const noexcept { return selectedFile_; }
    // Compared by value.
    void setSelectedFile(std::optional<PreviewRow> row);
    int selectedFileIndex() const;
    void setSelectedFileIndex(int index);
    // Whether the shell shows this preview now.
    bool isShown() const;

    // Shows the preview when it is hidden, hides it when it is shown: the shell's preview, fresh lists (full or
    // empty), no file selected, and the status line.
    void toggle();

    // "sample/folder-001/file-00123.cs" for 123, and the diff line "+  // Synthetic diff line 124: ..." for 123.
    static QString fileText(int index);
    static QString diffText(int index);

signals:
    void filesChanged();
    void diffLinesChanged();
    void selectedFileChanged();

private:
    void setFiles(PreviewList* list);
    void setDiffLines(PreviewList* list);

    QPointer<ViewModels::ShellViewModel> shell_;
    PreviewList* files_;
    PreviewList* diffLines_;
    std::optional<PreviewRow> selectedFile_;
};

} // namespace Orvo::Desktop
