#pragma once

#include "Domain/Diff/FileDiff.h"

#include <QList>
#include <QString>

namespace Orvo::Infrastructure {

// The growing line list of one diff parse with its limits: at most 50,000 content lines, at most 8,192
// characters per line, and the first 200 lines when a limited diff is shown as a preview.
class PatchLines {
public:
    static constexpr int maxContentLines = 50000;
    static constexpr int maxLineCharacters = 8192;
    static constexpr int previewLines = 200;

    // limited: the input was already cut by the caller.
    explicit PatchLines(bool limited = false)
        : limited_(limited)
    {
    }

    const QList<Domain::PatchLine>& lines() const noexcept { return lines_; }
    // Content lines added so far (header lines do not count).
    int count() const noexcept { return count_; }
    bool limited() const noexcept { return limited_; }
    // Whether the content line cap has been reached.
    bool isFull() const noexcept { return count_ >= maxContentLines; }
    void setLimited() noexcept { limited_ = true; }

    // Room for the rows of a text of that many lines, as many as the cap lets through.
    void reserveFor(qsizetype lineCount);
    // A text longer than the line limit becomes its first 8,192 characters and "…", and the diff is
    // then limited.
    QString clip(QString text);
    // Appends a line; content lines count towards the cap.
    void add(Domain::PatchLine line);
    // Marks the last line as having no line feed; false when there is no line yet.
    bool removeTerminatorOfLast();

    // The result: a limited diff is its first rows with the limited text when a preview was asked, else
    // no rows with the large text and a preview offer; a diff within the limits is all rows with the
    // message.
    Domain::FileDiff toDiff(const QList<Domain::FileDiffMetadata>& metadata, bool preview, const QString& limitedText,
        const QString& largeText, const QString& message) const;

private:
    QList<Domain::PatchLine> lines_;
    int count_ = 0;
    bool limited_ = false;
};

} // namespace Orvo::Infrastructure
