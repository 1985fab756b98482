#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace Orvo::Desktop {

// The UI probe's command loop: one table from command word to handler, filled before the loop starts and only
// read afterwards, and the loop that reads one line at a time from standard input on a thread of its own, splits
// it into word and argument and calls the word's handler there. Handlers check their argument on that thread and
// post their work to the UI thread; the loop never waits for that work.
class ProbeCommandLoop {
public:
    using Handler = std::function<void(const QString& argument)>;
    // The next line; none at the end of the input.
    using LineReader = std::function<std::optional<QString>()>;
    using LineWriter = std::function<void(const QString& line)>;

    ProbeCommandLoop();

    // Registers a word whose handler takes no argument (the line's argument is ignored), or one that takes it.
    // Words are compared exactly ("PING" is not "ping"). std::logic_error when the word is registered already.
    void add(const QString& word, std::function<void()> handler);
    void add(const QString& word, Handler handler);
    // The registered words, in the order they were registered.
    const QStringList& words() const noexcept { return words_; }

    // The word (everything before the line's first blank) and the argument (everything after that blank, verbatim);
    // a line without a blank is a word with the empty argument. Nothing is trimmed.
    static std::pair<QString, QString> tokenize(const QString& line);

    // Starts the input thread "Orvo probe input" over standard input and returns at once. The thread does not keep
    // the process alive; onQuit is called on it when "quit" is read.
    void start(std::function<void()> onQuit) const;
    // The loop: until the input ends or "quit" (any argument) is read, calls each line's handler; a handler that
    // fails writes "ORVO_PROBE_ERROR " and the word through the writer, and the loop goes on. A word not in the
    // table, the empty word included, is ignored.
    void run(const LineReader& reader, const LineWriter& writer, const std::function<void()>& onQuit) const;

private:
    using Table = std::map<QString, Handler>;

    std::shared_ptr<Table> table_;
    QStringList words_;
};

} // namespace Orvo::Desktop
