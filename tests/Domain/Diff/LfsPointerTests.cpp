#include "Domain/Diff/LfsPointer.h"
#include "Domain/Presentation/Text/LfsText.h"

#include "Support/CaseNames.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

const QString version = QStringLiteral("version https://git-lfs.github.com/spec/v1");
const QString oid = QString(64, u'a');

QStringList pointerLines(const QString& oidText, const QString& sizeText, const QStringList& extensions = {})
{
    return QStringList { version } + extensions
        + QStringList { QStringLiteral("oid sha256:") + oidText, QStringLiteral("size ") + sizeText };
}

struct ParseCase {
    const char* name;
    QStringList lines;
    std::optional<LfsPointer> expected;
};

class LfsPointerParseTest : public testing::TestWithParam<ParseCase> { };

TEST_P(LfsPointerParseTest, Reads)
{
    EXPECT_EQ(LfsPointer::parse(GetParam().lines), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Pointers, LfsPointerParseTest,
    testing::Values(ParseCase { "plain", pointerLines(oid, "12"), LfsPointer { .oid = oid, .size = 12 } },
        ParseCase { "two extensions", pointerLines(oid, "7", { "ext-0-foo sha256:1", "ext-1-bar sha256:2" }),
            LfsPointer { .oid = oid, .size = 7, .extended = true } },
        ParseCase { "63 digits", pointerLines(QString(63, u'a'), "1"), std::nullopt },
        ParseCase { "65 digits", pointerLines(QString(65, u'a'), "1"), std::nullopt },
        ParseCase { "upper case digits", pointerLines(QString(64, u'A'), "1"), std::nullopt },
        ParseCase { "letter in size", pointerLines(oid, "1x"), std::nullopt },
        ParseCase { "negative size", pointerLines(oid, "-1"), std::nullopt },
        ParseCase { "size beyond 64 bits", pointerLines(oid, "9223372036854775808"), std::nullopt },
        ParseCase { "other version", QStringList { "version 2", "oid sha256:" + oid, "size 1" }, std::nullopt },
        ParseCase { "extension without prefix", pointerLines(oid, "1", { "foo" }), std::nullopt },
        ParseCase { "too short", QStringList { version, "size 1" }, std::nullopt }),
    Orvo::Tests::CaseName());

QList<PatchLine> lines(std::initializer_list<std::pair<char16_t, QString>> rows)
{
    QList<PatchLine> list { PatchLine { .kind = u'h', .text = QStringLiteral("diff --git a/f b/f") } };
    for (const auto& [kind, text] : rows)
        list.append(PatchLine { .kind = kind, .text = QChar(kind) + text });
    return list;
}

} // namespace

TEST(LfsPointerTest, SidesOfAnAddedPointerFile)
{
    const QList<PatchLine> added = lines({ { u'+', version }, { u'+', "oid sha256:" + oid }, { u'+', "size 3" } });
    EXPECT_EQ(LfsPointer::sides(added),
        LfsPointerSides({ .oldPointer = std::nullopt, .newPointer = LfsPointer { .oid = oid, .size = 3 } }));
}

TEST(LfsPointerTest, SidesOfAModifiedPointerShareTheVersionLine)
{
    const QString other(64, u'b');
    const QList<PatchLine> modified = lines({ { u' ', version }, { u'-', "oid sha256:" + oid }, { u'-', "size 3" },
        { u'+', "oid sha256:" + other }, { u'+', "size 4" } });
    EXPECT_EQ(LfsPointer::sides(modified),
        LfsPointerSides({ .oldPointer = LfsPointer { .oid = oid, .size = 3 },
            .newPointer = LfsPointer { .oid = other, .size = 4 } }));
}

TEST(LfsPointerTest, NoSidesWhenOneSideIsOrdinaryText)
{
    EXPECT_EQ(LfsPointer::sides(
                  lines({ { u'-', "hello" }, { u'+', version }, { u'+', "oid sha256:" + oid }, { u'+', "size 3" } })),
        std::nullopt);
    EXPECT_EQ(LfsPointer::sides(lines({ { u'+', "hello" } })), std::nullopt);
    EXPECT_EQ(LfsPointer::sides({}), std::nullopt);
}

TEST(LfsTextTest, DescribesTheSizesAndWhetherTheContentIsHere)
{
    EXPECT_EQ(LfsText::file(std::nullopt, 2048, false),
        QStringLiteral("Git LFS file · 2 KB. Its content is not downloaded."));
    EXPECT_EQ(LfsText::file(1, 1536, true), QStringLiteral("Git LFS file · 1 byte → 1.5 KB"));
    EXPECT_EQ(LfsText::file(std::nullopt, std::nullopt, true), QStringLiteral("Git LFS file"));
}
