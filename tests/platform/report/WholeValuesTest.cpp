// A list never prints part of a value: texts go on under themselves within
// their column, numbers too wide for theirs take a line of their own, and the
// pages, counted without their texts, hold exactly the lines laid out.
#include "ReportFixture.h"

#include <QRegularExpression>

using namespace vorna;
using namespace vorna::report;

namespace {

class WholeValuesTest : public test::ReportFixture {
protected:
    std::shared_ptr<ReportDocument> run(const QString& definition)
    {
        writeFile(QStringLiteral("T.RPT"), definition);
        return runReport({pathOf(QStringLiteral("T.RPT")), QString(), {}}, QStringLiteral("CORRETORA"));
    }

    // The body of the first page: what lies between the second rule and the foot.
    static QStringList body(const ReportDocument& doc)
    {
        QStringList lines = doc.pageText(0);
        const qsizetype start = lines.indexOf(QString(doc.columns, u'-'), 4) + 1;
        lines = lines.mid(start, lines.size() - start - 2);
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
};

TEST_F(WholeValuesTest, WideValuesGoOnUnderTheirColumn)
{
    runSql(QStringLiteral(
        "CREATE TABLE T (CODIGO LONG, NOME TEXT(60), VALOR DOUBLE);"
        "INSERT INTO T VALUES (1, 'MARIA DA CONCEIÇÃO APARECIDA DOS SANTOS', 1500000);"
        "INSERT INTO T VALUES (2, 'ANA', 1234567890.5);"
        "INSERT INTO T VALUES (3, 'SINISTROS.VIDA@OMEGAPREVIDENCIA', 0.13);"));
    const auto doc = run(QStringLiteral("FROM T\nSORT {T.CODIGO}\n"
                                        "COLUMN {T.CODIGO} \"Código do cliente\" WIDTH 6\n"
                                        "COLUMN {T.NOME} \"Nome\" WIDTH 12\n"
                                        "COLUMN {T.VALOR} \"Valor\" WIDTH 12 FORMAT \"#,##0.00\"\n"
                                        "TOTAL SUM {T.VALOR} \"Total:\" FORMAT \"#,##0.00\"\n"));
    const QStringList page = doc->pageText(0);
    // The heading goes on under itself as the texts do.
    EXPECT_TRUE(page.contains(QStringLiteral("Código Nome                Valor")));
    EXPECT_TRUE(page.contains(QStringLiteral("    do")));
    EXPECT_TRUE(page.contains(QStringLiteral("client")));
    EXPECT_TRUE(page.contains(QStringLiteral("     e")));
    EXPECT_EQ(body(*doc), (QStringList{
                              QStringLiteral("     1 MARIA DA     1.500.000,00"),
                              QStringLiteral("       CONCEIÇÃO"),
                              QStringLiteral("       APARECIDA"),
                              QStringLiteral("       DOS SANTOS"),
                              QStringLiteral("     2 ANA"),
                              // Too wide for its column: whole, ending where the column ends.
                              QStringLiteral("                1.234.567.890,50"),
                              QStringLiteral("     3 SINISTROS.VI         0,13"),
                              QStringLiteral("       DA@OMEGAPREV"),
                              QStringLiteral("       IDENCIA"),
                              QString(96, u'-'),
                              // A total too wide reaches left toward its label.
                              QStringLiteral("Total:          1.236.067.890,63"),
                          }));
}

TEST_F(WholeValuesTest, TotalTooWideForItsLabelTakesTheNextLine)
{
    runSql(QStringLiteral("CREATE TABLE T (CODIGO LONG, VALOR DOUBLE);"
                          "INSERT INTO T VALUES (1, 987654321.25);"));
    const auto doc = run(QStringLiteral("FROM T\n"
                                        "COLUMN {T.CODIGO} \"C\" WIDTH 12\n"
                                        "COLUMN {T.VALOR} \"Valor\" WIDTH 12 FORMAT \"#,##0.00\"\n"
                                        "TOTAL SUM {T.VALOR} \"Total geral:\" FORMAT \"#,##0.00\"\n"));
    const QStringList lines = body(*doc);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.mid(lines.size() - 2),
              (QStringList{QStringLiteral("Total geral:"), QStringLiteral("           987.654.321,25")}));
}

// Rows of one, two or more lines and numbers too wide, over many pages: every
// row on exactly one page, no page over its lines, the group heading carried
// onto the pages that go on with it, and the count the foot shows.
TEST_F(WholeValuesTest, PagesCountTheLinesRowsTake)
{
    QString sql = QStringLiteral("CREATE TABLE T (CODIGO LONG, GRUPO LONG, NOME TEXT(60), VALOR DOUBLE);");
    for (int i = 1; i <= 400; ++i) {
        const QString name = i % 3 == 0   ? QStringLiteral("NOME MUITO COMPRIDO DE NÚMERO %1 QUE VAI ADIANTE").arg(i)
                             : i % 3 == 1 ? QStringLiteral("N%1").arg(i)
                                          : QStringLiteral("NOME DE %1 EM DUAS").arg(i);
        sql += QStringLiteral("INSERT INTO T VALUES (%1, %2, '%3', %4);")
                   .arg(i)
                   .arg(i <= 300 ? 1 : 2)
                   .arg(name)
                   .arg(i % 7 == 0 ? 123456789012.0 : i * 1.5);
    }
    runSql(sql);
    const auto doc = run(QStringLiteral("FROM T\nGROUP {T.GRUPO} \"Grupo: \"\nSORT {T.CODIGO}\n"
                                        "COLUMN {T.CODIGO} \"Código\" WIDTH 6\n"
                                        "COLUMN {T.NOME} \"Nome\" WIDTH 16\n"
                                        "COLUMN {T.VALOR} \"Valor\" WIDTH 12 FORMAT \"#,##0.00\"\n"
                                        "TOTAL COUNT \"Linhas:\"\n"));
    const int pages = doc->pageCount();
    ASSERT_GT(pages, 5);
    static const QRegularExpression rowStart(QStringLiteral("^ +(\\d+) \\S"));
    std::vector<int> seen;
    int continued = 0;
    for (int p = 0; p < pages; ++p) {
        const QStringList page = doc->pageText(p);
        ASSERT_EQ(page.size(), doc->linesPerPage);
        EXPECT_TRUE(page.last().endsWith(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages)));
        continued += int(page.filter(QStringLiteral("(continuação)")).size());
        for (const QString& line : page) {
            const auto m = rowStart.match(line);
            if (m.hasMatch())
                seen.push_back(m.captured(1).toInt());
        }
    }
    ASSERT_EQ(seen.size(), 400u);
    for (int i = 0; i < 400; ++i)
        EXPECT_EQ(seen[size_t(i)], i + 1);
    EXPECT_GT(continued, 0);
    EXPECT_TRUE(doc->pageText(pages - 1).contains(QStringLiteral("Linhas: 400")));
}

}  // namespace
