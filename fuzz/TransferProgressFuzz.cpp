// Standard error of a git transfer, fed to the progress watcher. The first byte seeds the clock: each line end moves
// it on by a step from a short table, so some lines come sooner than 100 ms after the last report and some later.
// The same bytes are fed whole and in pieces (cut where the second byte says); both must give the same reports.
// Each report is one of git's progress lines (possibly behind "remote: "), redacted, and reports are 100 ms apart
// or more.
#include "FuzzInput.h"

#include "Infrastructure/Git/Processes/GitTransferProgress.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <chrono>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Report {
    QString line;
    Clock::time_point at;
    bool operator==(const Report&) const = default;
};

class Sink final : public Orvo::Infrastructure::IGitProgressSink {
public:
    explicit Sink(const Clock::time_point& now)
        : now_(now)
    {
    }
    void report(const QString& line) override { reports.append(Report { line, now_ }); }
    QList<Report> reports;

private:
    const Clock::time_point& now_;
};

constexpr std::array<std::chrono::milliseconds, 8> steps = { 0ms, 1ms, 40ms, 99ms, 100ms, 101ms, 250ms, 3s };

QList<Report> fed(QByteArrayView stderrBytes, std::uint8_t clockSeed, std::size_t piece)
{
    Clock::time_point now {};
    unsigned step = clockSeed;
    Sink sink(now);
    Orvo::Infrastructure::GitTransferProgress progress(sink, [&] {
        now += steps[step++ % steps.size()];
        return now;
    });
    for (qsizetype at = 0; at < stderrBytes.size(); at += qsizetype(piece))
        progress.feed(stderrBytes.sliced(at, std::min(qsizetype(piece), stderrBytes.size() - at)));
    return sink.reports;
}

const QStringList prefixes = { QStringLiteral("Enumerating objects:"), QStringLiteral("Counting objects:"),
    QStringLiteral("Compressing objects:"), QStringLiteral("Receiving objects:"), QStringLiteral("Resolving deltas:"),
    QStringLiteral("Writing objects:") };

bool isProgress(QStringView line)
{
    if (line.startsWith(QLatin1String("remote: ")))
        line = line.sliced(8);
    for (const QString& prefix : prefixes) {
        if (line.startsWith(prefix))
            return true;
    }
    return false;
}

// git's progress lines in standard error, as they may be shown: lines end at a line feed or a carriage return,
// keep their printable ASCII characters up to the length limit, and are redacted.
QStringList shownProgress(QByteArrayView stderrBytes)
{
    QStringList shown;
    for (const QByteArrayView line : QByteArray(stderrBytes.toByteArray()).replace('\r', '\n').split('\n')) {
        QString text;
        for (const char byte : line) {
            if (byte >= 0x20 && byte <= 0x7E
                && text.size() < Orvo::Infrastructure::GitTransferProgress::maximumLineLength)
                text += QLatin1Char(byte);
        }
        if (isProgress(text))
            shown.append(Orvo::Infrastructure::GitOutputRedaction::redact(text));
    }
    return shown;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    if (size < 2)
        return 0;
    const QByteArrayView stderrBytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const QList<Report> whole = fed(stderrBytes, data[0], std::max<std::size_t>(stderrBytes.size(), 1));
    const QList<Report> pieces = fed(stderrBytes, data[0], data[1] % 16 + 1);
    if (whole != pieces)
        Fuzz::fail("the reports depend on how standard error was cut");
    const QStringList shown = whole.isEmpty() ? QStringList() : shownProgress(stderrBytes);
    for (qsizetype n = 0; n < whole.size(); ++n) {
        if (!shown.contains(whole.at(n).line))
            Fuzz::fail("a line that is not git's progress was reported", whole.at(n).line);
        if (n > 0 && whole.at(n).at - whole.at(n - 1).at < 100ms)
            Fuzz::fail("two reports less than 100 ms apart", whole.at(n).line);
    }
    return 0;
}
