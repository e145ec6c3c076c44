// The order of the program's collation: letters first, accents as a tie-break,
// equality as letter case aside; and the files' indexes rebuilt in it.
#include "EngineFixture.h"
#include "platform/database/FileMaintenance.h"
#include "platform/database/SchemaSteps.h"
#include "platform/database/TextRules.h"
#include "support/EarlierNameOrder.h"

#include <QChar>
#include <QDir>
#include <algorithm>

namespace vorna::db::testing {
namespace {

int compare(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    return text::compareNoCase(x.constData(), int(x.size()), y.constData(), int(y.size()));
}

int compareBytes(const QByteArray& x, const QByteArray& y)
{
    return text::compareNoCase(x.constData(), int(x.size()), y.constData(), int(y.size()));
}

TEST(NameOrder, PairsInTheReadersOrder)
{
    struct Pair {
        const char* a;
        const char* b;
        int expected;
    };
    const Pair pairs[] = {
        {"ÔMEGA PREVIDÊNCIA", "ZETA", -1},
        {"ÔMEGA PREVIDÊNCIA", "NU SEGUROS", 1},
        {"ÔMEGA PREVIDÊNCIA", "PAX", -1},
        {"ÉDSON", "EDUARDO", -1},
        {"ÇARAÍ", "CASA", -1},
        {"ÁGUA", "AZUL", -1},
        {"JOSÉ A", "JOSE B", -1},
        {"árvore", "Bola", -1},
        // The same letters: the text without an accent first, then by the accent.
        {"OMEGA", "ÔMEGA", -1},
        {"JOSE", "JOSÉ", -1},
        {"ACAO", "AÇÃO", -1},
        {"ACÃO", "AÇAO", -1},
        {"É", "Ê", -1},
        {"ômega", "OMEGA", 1},
        // Equal only as before: letter case aside.
        {"ômega previdência", "ÔMEGA PREVIDÊNCIA", 0},
        {"josé", "JOSÉ", 0},
        {"Ångström", "åNGSTRÖM", 0},
        {"MARIA", "maria", 0},
        {"", "", 0},
        {"", "A", -1},
        {"A", "", 1},
        {"ANA", "ANA ", -1},
        {"ß", "ss", 1},
        {"Æ", "AE", 1},
        // An accent written apart sorts with its letter and still tells the texts apart.
        {"e\xCC\x81", "é", -1},
        {"e\xCC\x81 Z", "é A", 1},
        {"E\xCC\x81", "e\xCC\x81", 0},
        // A stray byte reads as the Latin-1 character it stands for.
        {"\xC9" "DSON", "EDUARDO", -1},
        {"\xC9" "DSON", "EDSON", 1},
    };
    for (const Pair& p : pairs) {
        const QByteArray a(p.a), b(p.b);
        EXPECT_EQ(compareBytes(a, b), p.expected) << p.a << " | " << p.b;
        EXPECT_EQ(compareBytes(b, a), -p.expected) << p.b << " | " << p.a;
    }
}

// Two texts are equal exactly when they were before: same characters as folded.
TEST(NameOrder, EqualityIsLetterCaseAsideForEveryCharacter)
{
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const char32_t folded = QChar::toCaseFolded(c);
        for (const char32_t other : {QChar::toUpper(c), QChar::toLower(c), QChar::toTitleCase(c), folded, char32_t(c + 1)}) {
            if (other > 0x10FFFF || (other >= 0xD800 && other <= 0xDFFF))
                continue;
            const bool equalBefore = folded == QChar::toCaseFolded(other);
            const QString a = QString::fromUcs4(&c, 1) + u'x';
            const QString b = QString::fromUcs4(&other, 1) + u'x';
            if ((compare(a, b) == 0) != equalBefore) {
                ADD_FAILURE() << std::hex << "U+" << uint(c) << " and U+" << uint(other);
                return;
            }
        }
    }
}

// Sorted by the comparison, every pair of texts agrees with the order found:
// no cycle that would leave an index unreadable.
TEST(NameOrder, OneConsistentOrderOverAccentedTexts)
{
    const QStringList letters{"a", "A", "á", "Á", "à", "â", "ã", "b", "c", "ç", "Ç", "e", "é", "ê", "E\u0301",
                              "o", "ô", "Õ", "z", "ß", "ø", "\u0301", " ", "1"};
    QStringList texts;
    for (const QString& x : letters)
        for (const QString& y : letters)
            texts << x + y;
    std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) { return compare(a, b) < 0; });
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (qsizetype j = i + 1; j < texts.size(); ++j)
            if (compare(texts[i], texts[j]) > 0) {
                ADD_FAILURE() << texts[i].toStdString() << " sorts before " << texts[j].toStdString();
                return;
            }
}

class IndexRebuild : public EngineTest {
protected:
    IndexRebuild() : EngineTest(test::OnDisk{}) {}  // files of an earlier version, on disk
    // The file as an earlier program left it, at the step before the rebuild.
    QString earlierFile()
    {
        const QString file = dir_.filePath(QStringLiteral("VORNA.MDB"));
        const QString failure = test::makeFileInEarlierOrder(file, RebuildStep);
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        return file;
    }
    static constexpr int RebuildStep = 21;
    static int lastStep()
    {
        const QStringList steps = QDir(QStringLiteral(VORNA_SOURCE_DIR "/schema/VORNA"))
                                      .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        return steps.last().section(u'-', 0, 0).toInt();
    }
};

TEST_F(IndexRebuild, TheSchemaStepsBuildEveryIndexInTheCollationAnewUnderItsName)
{
    const QString file = earlierFile();
    QStringList indexes;
    {
        Database db = Database::open(file);
        indexes = test::indexesInTheCollation(db.handle(), text::EarlierCollationName);
        EXPECT_EQ(test::indexesInTheCollation(db.handle()), QStringList());
    }
    ASSERT_FALSE(indexes.isEmpty());
    // The program compares nothing under the earlier name.
    EXPECT_TRUE(checkFile(file).join(u'\n').contains(QStringLiteral("no such collation sequence: ") +
                                                       text::EarlierCollationName));

    EXPECT_EQ(applySchemaSteps(QStringLiteral(VORNA_SOURCE_DIR "/schema/VORNA"), file, false), lastStep());
    EXPECT_EQ(checkFile(file), QStringList());

    Database db = Database::open(file);
    EXPECT_EQ(test::indexesInTheCollation(db.handle()), indexes);
    EXPECT_EQ(test::indexesInTheCollation(db.handle(), text::EarlierCollationName), QStringList());
    const QByteArray collate = QByteArray(" COLLATE ") + text::CollationName;
    const QStringList byIndex =
        test::columnOf(db.handle(), "SELECT NOME FROM VIDASAU INDEXED BY VIDASAU_NOME ORDER BY NOME" + collate);
    EXPECT_EQ(byIndex.mid(byIndex.indexOf(QStringLiteral("NU")), 4),
              (QStringList{"NU", "OMEGA", "ÔMEGA PREVIDÊNCIA", "PAX"}));
    EXPECT_EQ(test::columnOf(db.handle(), "SELECT count(*) FROM DOCUMENTOS INDEXED BY DOCUMENTOS_APOLICE_TRIMMED"
                                          " WHERE trim(APOLICE, ' ') = 'ômega previdência'" +
                                              collate),
              QStringList{"1"});
}

// What a unique index refused in the earlier order it still refuses built anew
// in the reader's order, and what it took it still takes; a find by an indexed
// name finds the same rows.
TEST_F(IndexRebuild, AUniqueIndexRefusesWhatItRefused)
{
    const QString file = makeFile(QStringLiteral("U.MDB"), "CREATE TABLE T (ID INTEGER PRIMARY KEY, N TEXT(50));");
    const QStringList tries{"ômega previdência", "OMEGA PREVIDENCIA", "Zeta", "ZETA ", "çaraí", "CARAI",
                            "éPSILON", "EPSILON", "ÉPSILON B", "NOVO"};
    struct Outcome {
        QStringList refused;
        QStringList found;
    };
    auto tryEach = [&](sqlite3* db, const char* collation) {
        Outcome o;
        for (const QString& name : tries) {
            const QByteArray text = name.toUtf8();
            sqlite3_stmt* s = nullptr;
            sqlite3_exec(db, "SAVEPOINT attempt", nullptr, nullptr, nullptr);
            EXPECT_EQ(sqlite3_prepare_v2(db, "INSERT INTO T (N) VALUES (?1)", -1, &s, nullptr), SQLITE_OK)
                << sqlite3_errmsg(db);
            sqlite3_bind_text(s, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            if ((sqlite3_step(s) & 0xff) == SQLITE_CONSTRAINT)
                o.refused << name;
            sqlite3_finalize(s);
            sqlite3_exec(db, "ROLLBACK TO attempt; RELEASE attempt", nullptr, nullptr, nullptr);
            const QByteArray find = QByteArray("SELECT ID FROM T INDEXED BY T_N WHERE N = ?1 COLLATE ") + collation;
            // Unprepared, it would find nothing in either order, and both would agree.
            EXPECT_EQ(sqlite3_prepare_v2(db, find.constData(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            sqlite3_bind_text(s, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            int stepped = SQLITE_ROW;
            while ((stepped = sqlite3_step(s)) == SQLITE_ROW)
                o.found << name + u'=' + QString::number(sqlite3_column_int(s, 0));
            EXPECT_EQ(stepped, SQLITE_DONE) << sqlite3_errmsg(db);
            sqlite3_finalize(s);
        }
        return o;
    };

    Outcome earlier;
    {
        Other old(file);
        sqlite3_create_collation_v2(old.db, text::EarlierCollationName, SQLITE_UTF8, nullptr, test::earlierNameOrder,
                                    nullptr);
        old.exec((QByteArray("CREATE UNIQUE INDEX T_N ON T (N COLLATE ") + text::EarlierCollationName + ')').constData());
        for (const QString& name : test::namesSortedApart())
            old.exec(("INSERT INTO T (N) VALUES ('" + name + "')").toUtf8().constData());
        earlier = tryEach(old.db, text::EarlierCollationName);
    }
    ASSERT_EQ(earlier.refused, (QStringList{"ômega previdência", "Zeta", "çaraí", "éPSILON"}));
    // Two finds that found nothing would agree as well.
    ASSERT_EQ(earlier.found, (QStringList{"ômega previdência=2", "Zeta=1", "çaraí=10", "éPSILON=5"}));

    Database db = Database::open(file);
    const QByteArray rebuild =
        QByteArray("DROP INDEX T_N; CREATE UNIQUE INDEX T_N ON T (N COLLATE ") + text::CollationName + ')';
    ASSERT_EQ(sqlite3_exec(db.handle(), rebuild.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    const Outcome now = tryEach(db.handle(), text::CollationName);
    EXPECT_EQ(now.refused, earlier.refused);
    EXPECT_EQ(now.found, earlier.found);
    EXPECT_EQ(checkFile(file), QStringList());
}

}  // namespace
}  // namespace vorna::db::testing
