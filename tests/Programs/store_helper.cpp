// A second process for the settings file tests.
// `store_helper update <path> <count> <tag>` appends "<tag>-<i>" to the array "items" of the document at path,
// one locked update per item. `store_helper save-loop <path>` saves the numbered documents 1, 2, 3 ... over
// the file without end, printing "ready" once the first one is in place; the test kills it at some moment.
#include "Support/JsonObjectCodec.h"

#include <QJsonArray>

#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace Orvo;

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string_view mode = argv[1];
    const QString path = QString::fromLocal8Bit(argv[2]);
    Infrastructure::JsonFileStore<QJsonObject> store(path, Tests::jsonObjectCodec(), 1 << 20);
    try {
        if (mode == "update" && argc == 5) {
            const int count = std::atoi(argv[3]);
            const QString tag = QString::fromLocal8Bit(argv[4]);
            for (int i = 0; i < count; ++i) {
                store.update(
                    [&](std::optional<QJsonObject> current) {
                        QJsonObject document = current.value_or(QJsonObject());
                        QJsonArray items = document.value(QStringLiteral("items")).toArray();
                        items.append(tag + u'-' + QString::number(i));
                        document.insert(QStringLiteral("items"), items);
                        return document;
                    },
                    {});
            }
            return 0;
        }
        if (mode == "save-loop") {
            for (int n = 1;; ++n) {
                store.save(Tests::numberedDocument(n), {});
                if (n == 1) {
                    std::puts("ready");
                    std::fflush(stdout);
                }
            }
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 2;
}
