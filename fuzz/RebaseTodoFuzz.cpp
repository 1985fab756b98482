// A rebase todo text, optionally followed by a NUL and git's "current-fixups" text.
#include "FuzzInput.h"

#include "Domain/Rebase/RewriteTodo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo::Domain;
    const QByteArray input = Orvo::Fuzz::bytes(data, size);
    const qsizetype split = input.indexOf('\0');
    const QString todo = QString::fromUtf8(split < 0 ? input : input.left(split));
    const QString fixups = split < 0 ? QString() : QString::fromUtf8(input.mid(split + 1));

    RewriteTodo::parse(todo);
    const QList<RewriteTodo::Entry> entries = RewriteTodo::commits(todo);
    RewriteTodo::firstReplayed(todo);
    RewriteTodo::repeatsMessage(todo, fixups);
    RewriteTodo::foldsAgain(todo, fixups);
    for (const RewriteTodo::Entry& entry : entries) {
        if (entry.verb.isEmpty())
            Orvo::Fuzz::fail("a commit entry without a verb", todo);
    }
    const QString line = RewriteTodo::oneLine(todo);
    for (const QChar c : line) {
        // Line breaks and tabs count as control characters here, a space (0x20) does not.
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            Orvo::Fuzz::fail("oneLine kept a control character", todo);
    }
    RewriteTodo::quoted(todo);
    return 0;
}
