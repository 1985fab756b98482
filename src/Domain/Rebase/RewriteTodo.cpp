#include "Domain/Rebase/RewriteTodo.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"

#include <QStringView>

namespace Orvo::Domain {

namespace {

const QString amendCommand = QStringLiteral("exec git -c i18n.commitEncoding=UTF-8 commit --amend --allow-empty "
                                            "--no-verify --cleanup=verbatim -F ");

// "\" separates folders only on Windows; everywhere else it is an ordinary file-name character.
QString withForwardSlashes(QString path)
{
#if defined(Q_OS_WIN)
    path.replace(u'\\', u'/');
#endif
    return path;
}

// A line break would end the todo line early and let the rest of the path stand as a command of its own.
void refuseLineBreaks(const QString& path)
{
    for (const QChar c : path) {
        if (c == u'\n' || c == u'\r' || c == QChar(0))
            throw ArgumentException(QStringLiteral("A path in the rebase plan cannot hold a line break or a NUL "
                                                   "character."));
    }
}

// Squash becomes fixup and Reword becomes pick because the new message comes from the amend line;
// git then has no reason to open an editor for either.
QString verbOf(RewriteAction action)
{
    switch (action) {
    case RewriteAction::Drop: return QStringLiteral("drop");
    case RewriteAction::Squash:
    case RewriteAction::Fixup: return QStringLiteral("fixup");
    case RewriteAction::Pick:
    case RewriteAction::Reword: break;
    }
    return QStringLiteral("pick");
}

// The next word of a line at or after pos (words are separated by runs of spaces); moves pos past it.
QStringView nextWord(QStringView line, qsizetype& pos)
{
    // At the end of the line the result is an empty view, which callers take as a missing word.
    while (pos < line.size() && line.at(pos) == u' ')
        ++pos;
    const qsizetype start = pos;
    while (pos < line.size() && line.at(pos) != u' ')
        ++pos;
    return line.mid(start, pos - start);
}

// The rest of a line after the spaces at pos.
QStringView rest(QStringView line, qsizetype pos)
{
    while (pos < line.size() && line.at(pos) == u' ')
        ++pos;
    return line.mid(pos);
}

QString subjectOf(QStringView rest)
{
    // Only "#" followed by a space counts as the separator: "# Fix" gives "Fix", while "#12 Fix"
    // is kept whole.
    if (rest.isEmpty() || rest == u"#")
        return {};
    if (rest.startsWith(u"# "))
        return rest.mid(2).toString();
    return rest.toString();
}

// Calls visit for every line of text (without its line break) in order, until visit returns false.
template <typename Visit> void forEachLine(QStringView text, Visit visit)
{
    qsizetype start = 0;
    // The bound includes the text's end, so an empty text gives one empty line and "a" with a line
    // break gives "a" and then an empty line. Visitors have to cope with that last empty line.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        if (!visit(text.mid(start, end - start)))
            return;
        start = end + 1;
    }
}

// Calls visit for every entry of the todo text in order, until visit returns false.
template <typename Visit> void forEachEntry(const QString& todo, Visit visit)
{
    forEachLine(todo, [&visit](QStringView untrimmed) {
        const QStringView line = untrimmed.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            return true;
        qsizetype pos = 0;
        const QStringView verb = nextWord(line, pos);
        const QStringView second = nextWord(line, pos);
        const QStringView third = rest(line, pos);
        QStringView option;
        QStringView id = second;
        QStringView subject = third;
        // In "fixup -C 1a2b3c4 # Fix" the second word is the option, and the id and subject are
        // taken from what follows it. Without this the option would be tested as the id and the
        // line lost.
        if (!third.isEmpty() && second.startsWith(u'-')) {
            option = second;
            qsizetype inner = 0;
            id = nextWord(third, inner);
            subject = rest(third, inner);
        }
        // This test is what leaves out lines such as exec and break: in "exec git ..." the word
        // "git" is no commit id.
        if (id.isEmpty() || !GitObjectId::isAbbreviation(id))
            return true;
        const RewriteTodo::Entry entry { verb.toString(), option.toString(), id.toString(), subjectOf(subject) };
        return static_cast<bool>(visit(entry));
    });
}

bool isOneOf(const QString& verb, std::initializer_list<const char16_t*> verbs)
{
    for (const char16_t* candidate : verbs) {
        if (verb == QStringView(candidate))
            return true;
    }
    return false;
}

} // namespace

RewriteScript RewriteTodo::forPlan(const QList<RewriteStep>& plan, const QString& folder)
{
    // The folder and all ids, those of dropped steps included, are checked before any text is
    // built, so a bad plan throws without giving a partial script.
    refuseLineBreaks(folder);
    for (const RewriteStep& step : plan) {
        if (!GitObjectId::isAbbreviation(step.id))
            throw FormatException(QStringLiteral("Invalid object ID."));
    }
    const QString base = withForwardSlashes(folder);

    // The next step that is not dropped, for every position.
    QList<qsizetype> nextKept(plan.size(), -1);
    // Runs from the back, storing the next kept position before the current step can become it.
    // Pick, Drop, Fixup gives 2, 2, -1.
    for (qsizetype i = plan.size() - 1, next = -1; i >= 0; --i) {
        nextKept[i] = next;
        if (plan.at(i).action != RewriteAction::Drop)
            next = i;
    }

    RewriteScript script;
    qsizetype head = -1;
    bool squashes = false;
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const RewriteStep& step = plan.at(i);
        script.todo += verbOf(step.action) + u' ' + step.id + QStringLiteral(" # ") + oneLine(step.subject) + u'\n';
        if (step.action == RewriteAction::Drop)
            continue;
        // A folded step with no head before it is taken as a head, which keeps the index valid for
        // the lookup below.
        if (!step.isFolded() || head < 0) {
            head = i;
            squashes = false;
        }
        squashes = squashes || step.action == RewriteAction::Squash;
        const qsizetype next = nextKept.at(i);
        // The group is still open, so the amend line has to wait until its last fold is written;
        // dropped steps in between do not close it.
        if (next >= 0 && plan.at(next).isFolded())
            continue;
        const RewriteStep& first = plan.at(head);
        // The whole group's message is read from its head, so the plan must carry final messages.
        // A head left as it was, with only fixups after it, needs no amend line.
        if (first.message == first.original && !squashes)
            continue;
        QString message = first.message;
        message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        script.messages.append(message);
        const QString file = base + u'/' + QString::number(script.messages.size()) + QStringLiteral(".txt");
        script.todo += amendCommand + quoted(file) + u'\n';
    }
    return script;
}

QString RewriteTodo::editor(const QString& todoPath)
{
    refuseLineBreaks(todoPath);
    QString path = withForwardSlashes(todoPath);
    // cp would read a leading "-" as an option.
    if (path.startsWith(u'-'))
        path.prepend(QStringLiteral("./"));
    return QStringLiteral("cp ") + quoted(path);
}

QString RewriteTodo::quoted(const QString& text)
{
    QString result = text;
    result.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + result + u'\'';
}

QString RewriteTodo::oneLine(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        const char16_t code = c.unicode();
        if (code <= 0x1F || (code >= 0x7F && code <= 0x9F))
            c = u' ';
    }
    return result;
}

QList<RebaseCommit> RewriteTodo::parse(const QString& todo)
{
    QList<RebaseCommit> result;
    forEachEntry(todo, [&result](const Entry& entry) {
        result.append(RebaseCommit { .action = entry.verb, .id = entry.id, .subject = entry.subject });
        return true;
    });
    return result;
}

QList<RewriteTodo::Entry> RewriteTodo::commits(const QString& todo)
{
    QList<Entry> result;
    forEachEntry(todo, [&result](const Entry& entry) {
        result.append(entry);
        return true;
    });
    return result;
}

RewriteTodo::Entry RewriteTodo::firstReplayed(const QString& todo)
{
    // Stays with null parts when every entry is a drop; a null verb matches no name, so callers
    // need no separate test for it.
    Entry first;
    forEachEntry(todo, [&first](const Entry& entry) {
        if (isOneOf(entry.verb, { u"drop", u"d" }))
            return true;
        first = entry;
        return false;
    });
    return first;
}

bool RewriteTodo::repeatsMessage(const QString& todo, const QString& fixups)
{
    const Entry next = firstReplayed(todo);
    // Of the fixup forms, only those with -C or -c bring in their own message, so a plain fixup
    // cannot repeat one.
    const bool squashes = isOneOf(next.verb, { u"squash", u"s" })
        || (isOneOf(next.verb, { u"fixup", u"f" }) && isOneOf(next.option, { u"-C", u"-c" }));
    if (!squashes)
        return false;
    bool squashLine = false;
    forEachLine(fixups, [&squashLine](QStringView line) {
        squashLine = line.startsWith(u"squash ");
        return !squashLine;
    });
    return squashLine;
}

bool RewriteTodo::foldsAgain(const QString& todo, const QString& fixups)
{
    // A view into fixups, valid here because the text outlives the call.
    QStringView lastLine;
    forEachLine(fixups, [&lastLine](QStringView untrimmed) {
        const QStringView line = untrimmed.trimmed();
        if (!line.isEmpty())
            lastLine = line;
        return true;
    });
    QStringView lastWord;
    for (qsizetype pos = 0; pos < lastLine.size();) {
        const QStringView word = nextWord(lastLine, pos);
        if (!word.isEmpty())
            lastWord = word;
    }
    const Entry next = firstReplayed(todo);
    // Must come before the comparison of ids: a missing entry has a null id, and any text starts
    // with an empty one.
    if (!isOneOf(next.verb, { u"squash", u"s", u"fixup", u"f" }))
        return false;
    return lastWord.startsWith(next.id);
}

QString RewriteTodo::lastStep(const QString& text)
{
    QString last;
    forEachLine(text, [&last](QStringView untrimmed) {
        const QStringView line = untrimmed.trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            last = line.toString();
        return true;
    });
    return last;
}

RewriteTodo::Replay RewriteTodo::replayLast(const QString& todo, const QString& done)
{
    // The lines of done up to its last step, and that step.
    QList<QStringView> kept;
    qsizetype last = -1;
    forEachLine(done, [&](QStringView untrimmed) {
        const QStringView line = untrimmed.trimmed();
        // Taken before the append, so it is the index this line is about to get.
        if (!line.isEmpty() && !line.startsWith(u'#'))
            last = kept.size();
        kept.append(untrimmed);
        return true;
    });
    if (last < 0)
        return Replay { .todo = todo, .done = done, .linesDone = 0 };
    const QString step = kept.at(last).trimmed().toString();
    // Cuts the step and everything after it, including comments and the empty line after a final
    // line break.
    kept = kept.mid(0, last);
    // A step git already put back at the head of its todo (as it does with a step it could not apply) is there
    // once: it only leaves done.
    QString next;
    forEachLine(todo, [&](QStringView untrimmed) {
        const QStringView line = untrimmed.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            return true;
        next = line.toString();
        return false;
    });
    Replay replay { .todo = next == step ? todo : step + u'\n' + todo };
    for (const QStringView line : kept) {
        replay.done += line;
        replay.done += u'\n';
        // Comments and empty lines are kept in done but not counted as steps.
        const QStringView trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(u'#'))
            ++replay.linesDone;
    }
    return replay;
}

std::optional<RewriteTodo::StepMessage> RewriteTodo::stepMessage(const QString& done, const QString& todo)
{
    static const QStringList picks { QStringLiteral("pick"), QStringLiteral("p"), QStringLiteral("reword"),
        QStringLiteral("r"), QStringLiteral("edit"), QStringLiteral("e") };
    static const QStringList folds { QStringLiteral("fixup"), QStringLiteral("f"), QStringLiteral("squash"),
        QStringLiteral("s") };
    QStringList lines;
    forEachLine(done, [&](QStringView untrimmed) {
        const QStringView line = untrimmed.trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            lines.append(line.toString());
        return true;
    });
    if (lines.isEmpty())
        return std::nullopt;
    // The amend line names its file outright, so no commit is looked up and that part stays null.
    if (const std::optional<QString> file = amendMessageFile(lines.last()))
        return StepMessage { .commit = QString(), .file = file };
    // A single line is parsed, so the list holds one entry, or none for a line such as exec or
    // break.
    const QList<Entry> last = commits(lines.last());
    if (last.size() != 1 || !(picks.contains(last.first().verb) || folds.contains(last.first().verb)))
        return std::nullopt;
    StepMessage message { .commit = last.first().id, .file = std::nullopt };
    // A fold keeps the message of the commit its group starts with.
    if (folds.contains(last.first().verb)) {
        message.commit.clear();
        // Starts at the line before the fold and passes over lines that name no commit and other
        // folds, so a chain of several folds leads back to the same commit.
        for (qsizetype i = lines.size() - 2; i >= 0; --i) {
            const QList<Entry> entry = commits(lines.at(i));
            if (entry.size() != 1 || folds.contains(entry.first().verb))
                continue;
            if (picks.contains(entry.first().verb))
                message.commit = entry.first().id;
            break;
        }
        if (message.commit.isEmpty())
            return std::nullopt;
    }
    // The group's amend line comes after its folds, before the next commit of its own.
    forEachLine(todo, [&](QStringView untrimmed) {
        // The message file is looked for ahead, in the steps still to run. With "pick 1a2b3c4"
        // done and "fixup 5d6e7f8" and then an amend line left, the result holds both 1a2b3c4 and
        // the file.
        const QString line = untrimmed.trimmed().toString();
        if (const std::optional<QString> file = amendMessageFile(line)) {
            message.file = file;
            return false;
        }
        const QList<Entry> entry = commits(line);
        // Folds, drops and lines without a commit keep the search going, since forPlan can write
        // them before the group's amend line. Any other commit line starts a new group, whose file
        // must not be taken for this one.
        return entry.size() != 1 || folds.contains(entry.first().verb) || entry.first().verb == u"drop"
            || entry.first().verb == u"d";
    });
    return message;
}

std::optional<QString> RewriteTodo::amendMessageFile(const QString& line)
{
    if (!line.startsWith(amendCommand))
        return std::nullopt;
    // The quoted path: single quotes, each quote inside written as '\''.
    const QStringView quotedPath = QStringView(line).mid(amendCommand.size());
    // The length test keeps a lone quote, which both starts and ends the text, from passing as a
    // quoted path. Callers pass the line trimmed, as a trailing space would fail the end test.
    if (quotedPath.size() < 2 || !quotedPath.startsWith(u'\'') || !quotedPath.endsWith(u'\''))
        return std::nullopt;
    QString path = quotedPath.mid(1, quotedPath.size() - 2).toString();
    // Undoes quoted(): '/p/it'\''s/1.txt' becomes /p/it's/1.txt.
    path.replace(QStringLiteral("'\\''"), QStringLiteral("'"));
    return path;
}

} // namespace Orvo::Domain
