#include "Desktop/Diagnostics/Probe/ProbeCommandLoop.h"

#include "Desktop/Diagnostics/Probe/ProbeInputLines.h"
#include "Desktop/Diagnostics/Probe/ProbeOutput.h"

#include <QByteArray>

#include <pthread.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace Orvo::Desktop {

namespace {

const QString quitWord = QStringLiteral("quit");

void runOn(const std::map<QString, ProbeCommandLoop::Handler>& table, const ProbeCommandLoop::LineReader& reader,
    const ProbeCommandLoop::LineWriter& writer, const std::function<void()>& onQuit)
{
    while (const std::optional<QString> line = reader()) {
        const auto [word, argument] = ProbeCommandLoop::tokenize(*line);
        if (word == quitWord) {
            if (onQuit)
                onQuit();
            return;
        }
        const auto found = table.find(word);
        if (found == table.end())
            continue;
        try {
            found->second(argument);
        } catch (...) {
            writer(QStringLiteral("ORVO_PROBE_ERROR ") + word);
        }
    }
}

} // namespace

ProbeCommandLoop::ProbeCommandLoop()
    : table_(std::make_shared<Table>())
{
}

void ProbeCommandLoop::add(const QString& word, std::function<void()> handler)
{
    add(word, Handler([handler = std::move(handler)](const QString&) { handler(); }));
}

void ProbeCommandLoop::add(const QString& word, Handler handler)
{
    if (table_->contains(word))
        throw std::logic_error("The probe command \"" + word.toStdString() + "\" is registered twice.");
    table_->emplace(word, std::move(handler));
    words_.append(word);
}

std::pair<QString, QString> ProbeCommandLoop::tokenize(const QString& line)
{
    const qsizetype blank = line.indexOf(u' ');
    if (blank < 0)
        return { line, QString() };
    return { line.left(blank), line.mid(blank + 1) };
}

void ProbeCommandLoop::run(const LineReader& reader, const LineWriter& writer, const std::function<void()>& onQuit) const
{
    runOn(*table_, reader, writer, onQuit);
}

void ProbeCommandLoop::start(std::function<void()> onQuit) const
{
    // The thread shares the table, so that it may outlive the loop's owner; it is detached, and the process ends
    // without waiting for it (it may be blocked reading the input then).
    std::thread([table = table_, onQuit = std::move(onQuit)] {
        // "Orvo probe input", cut to the 15 characters the kernel keeps of a thread's name.
        pthread_setname_np(pthread_self(), QByteArray("Orvo probe input").left(15).constData());
        ProbeInputLines lines(STDIN_FILENO);
        runOn(
            *table, [&lines] { return lines.next(); }, &ProbeOutput::writeLine, onQuit);
    }).detach();
}

} // namespace Orvo::Desktop
