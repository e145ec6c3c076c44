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
    runSql(
        QStringLiteral("CREATE TABLE T (CODIGO LONG, NOME TEXT(60), VALOR DOUBLE);"
                       "INSERT INTO T VALUES (1, 'MARIA DA CONCEIÇÃO APARECIDA DOS SANTOS', 1500000);"
                       "INSERT INTO T VALUES (2, 'ANA', 1234567890.5);"
                       "INSERT INTO T VALUES (3, 'SINISTROS.VIDA@OMEGAPREVIDENCIA', 0.13);"));
    const auto doc =
        run(QStringLiteral("FROM T\nSORT {T.CODIGO}\n"
                           "COLUMN {T.CODIGO} \"Código do cliente\" WIDTH 6\n"
                           "COLUMN {T.NOME} \"Nome\" WIDTH 12\n"
                           "COLUMN {T.VALOR} \"Valor\" WIDTH 12 FORMAT \"#,##0.00\"\n"
                           "TOTAL SUM {T.VALOR} \"Total:\" FORMAT \"#,##0.00\"\n"));
    const QStringList page = doc->pageText(0);
    // The heading goes on under itself as the texts do.
    EXPECT_TRUE(page.contains(QStringLiteral("Código  Nome                 Valor")));
    EXPECT_TRUE(page.contains(QStringLiteral("    do")));
    EXPECT_TRUE(page.contains(QStringLiteral("client")));
    EXPECT_TRUE(page.contains(QStringLiteral("     e")));
    EXPECT_EQ(body(*doc), (QStringList{
                              QStringLiteral("     1  MARIA DA      1.500.000,00"),
                              QStringLiteral("        CONCEIÇÃO"),
                              QStringLiteral("        APARECIDA"),
                              QStringLiteral("        DOS SANTOS"),
                              // Too wide for its column: whole, ending where the
                              // column ends, reaching left over the blanks.
                              QStringLiteral("     2  ANA       1.234.567.890,50"),
                              QStringLiteral("     3  SINISTROS.VI          0,13"),
                              QStringLiteral("        DA@OMEGAPREV"),
                              QStringLiteral("        IDENCIA"),
                              QString(96, u'-'),
                              // A total too wide reaches left toward its label.
                              QStringLiteral("Total:            1.236.067.890,63"),
                          }));
}

TEST_F(WholeValuesTest, TotalTooWideForItsLabelTakesTheNextLine)
{
    runSql(
        QStringLiteral("CREATE TABLE T (CODIGO LONG, VALOR DOUBLE);"
                       "INSERT INTO T VALUES (1, 987654321.25);"));
    const auto doc =
        run(QStringLiteral("FROM T\n"
                           "COLUMN {T.CODIGO} \"C\" WIDTH 12\n"
                           "COLUMN {T.VALOR} \"Valor\" WIDTH 12 FORMAT \"#,##0.00\"\n"
                           "TOTAL SUM {T.VALOR} \"Total geral:\" FORMAT \"#,##0.00\"\n"));
    const QStringList lines = body(*doc);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.mid(lines.size() - 2),
              (QStringList{QStringLiteral("Total geral:"), QStringLiteral("            987.654.321,25")}));
}

// A code wider than the first column has no blanks to its left to reach
// over: it keeps two blanks from what stands right of it, taking the row's
// second line when a text stands there.
TEST_F(WholeValuesTest, CodeWiderThanTheFirstColumnKeepsItsGutter)
{
    runSql(QStringLiteral("CREATE TABLE T (CODIGO LONG, QTD LONG, NOME TEXT(60));"));
    struct Case {
        const char* columns;
        int code;
        int count;
        const char* name;
        QStringList body;
    };
    const char* codeAndName = "COLUMN {T.CODIGO} \"Código\" WIDTH %1\nCOLUMN {T.NOME} \"Nome\" WIDTH 12\n";
    const Case cases[] = {
        {codeAndName, 6, 0, "ANA", {QStringLiteral("     6  ANA")}},
        {codeAndName, 123456, 0, "ANA", {QStringLiteral("123456  ANA")}},
        {codeAndName, 1234567, 0, "ANA", {QStringLiteral("        ANA"), QStringLiteral("1234567")}},
        {codeAndName,
         1234567,
         0,
         "MARIA DA CONCEIÇÃO",
         {QStringLiteral("        MARIA DA"), QStringLiteral("1234567"), QStringLiteral("        CONCEIÇÃO")}},
        // Nothing within its gutter: it stays on the first line.
        {"COLUMN {T.CODIGO} \"Código\" WIDTH %1\nCOLUMN {T.QTD} \"Qtd\" WIDTH 8\n"
         "COLUMN {T.NOME} \"Nome\" WIDTH 12\n",
         1234567,
         7,
         "ANA",
         {QStringLiteral("1234567        7  ANA")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.name);
        runSql(QStringLiteral("DELETE FROM T; INSERT INTO T VALUES (%1, %2, '%3');")
                   .arg(c.code)
                   .arg(c.count)
                   .arg(QString::fromUtf8(c.name)));
        EXPECT_EQ(body(*run(QStringLiteral("FROM T\n") + QString::fromUtf8(c.columns).arg(6))), c.body);
    }
    // The program's widest code in a column that holds it.
    runSql(QStringLiteral("DELETE FROM T; INSERT INTO T VALUES (9999999, 0, 'ANA');"));
    EXPECT_EQ(body(*run(QStringLiteral("FROM T\n") + QString::fromUtf8(codeAndName).arg(7))),
              QStringList{QStringLiteral("9999999  ANA")});
}

// A text stored with leading blanks starts on its row's first line, however
// long its first word; a word longer than its column is cut at the column's end.
TEST(WrapText, NoLineOfAValueIsLeftEmpty)
{
    struct Case {
        QString text;
        int width;
        QStringList lines;
    };
    const Case cases[] = {
        {QStringLiteral("   MPKMMNSMSKK"), 10, {QStringLiteral("   MPKMMNS"), QStringLiteral("MSKK")}},
        {QStringLiteral("     ABCDEFG"), 5, {QStringLiteral("ABCDE"), QStringLiteral("FG")}},
        {QStringLiteral("          ABC"), 5, {QStringLiteral("ABC")}},
        {QStringLiteral("   AB CDEFGHIJ"),
         6,
         {QStringLiteral("   AB"), QStringLiteral("CDEFGH"), QStringLiteral("IJ")}},
        {QStringLiteral("ABCDEFGHIJKL"), 5, {QStringLiteral("ABCDE"), QStringLiteral("FGHIJ"), QStringLiteral("KL")}},
        {QStringLiteral("MARIA DA CONCEIÇÃO"), 12, {QStringLiteral("MARIA DA"), QStringLiteral("CONCEIÇÃO")}},
        {QStringLiteral("A  B"), 1, {QStringLiteral("A"), QStringLiteral("B")}},
        {QStringLiteral("  ANA"), 12, {QStringLiteral("  ANA")}},
        {QString(), 5, {QString()}},
        {QStringLiteral("        "), 3, {QString()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapText(c.text, c.width), c.lines) << "'" << c.text.toStdString() << "' in " << c.width;
}

// A list row whose text starts with blanks and a word longer than its column.
TEST_F(WholeValuesTest, LeadingBlanksBeforeALongWordStayOnTheRowsFirstLine)
{
    runSql(
        QStringLiteral("CREATE TABLE T (CODIGO LONG, NOME TEXT(60), VALOR DOUBLE);"
                       "INSERT INTO T VALUES (5, '   MPKMMNSMSKKQ', 10);"));
    const auto doc =
        run(QStringLiteral("FROM T\nCOLUMN {T.CODIGO} \"Código\" WIDTH 7\nCOLUMN {T.NOME} \"Nome\" WIDTH 12\n"
                           "COLUMN {T.VALOR} \"Valor\" WIDTH 8\n"));
    EXPECT_EQ(body(*doc),
              (QStringList{QStringLiteral("      5     MPKMMNSMS        10"), QStringLiteral("         KKQ")}));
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
    const auto doc =
        run(QStringLiteral("FROM T\nGROUP {T.GRUPO} \"Grupo: \"\nSORT {T.CODIGO}\n"
                           "COLUMN {T.CODIGO} \"Código\" WIDTH 6\n"
                           "COLUMN {T.NOME} \"Nome\" WIDTH 16\n"
                           "COLUMN {T.VALOR} \"Valor\" WIDTH 12 FORMAT \"#,##0.00\"\n"
                           "TOTAL COUNT \"Linhas:\"\n"));
    const int pages = doc->pageCount();
    ASSERT_GT(pages, 5);
    static const QRegularExpression rowStart(QStringLiteral("^ +(\\d+)  \\S"));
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

namespace {

class ContinuedPagesTest : public WholeValuesTest {
protected:
    static int capacity(const ReportDocument& doc) { return doc.linesPerPage - int(doc.header.size()) - 2; }
    // The body lines of a page, blank lines at its end left out.
    static QStringList bodyOf(const ReportDocument& doc, int page)
    {
        QStringList lines = doc.pageText(page).mid(qsizetype(doc.header.size()));
        lines = lines.mid(0, lines.size() - 2);
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
};

// A group whose last row fills the page's last line: the next page, opening
// with the group's total, says whose total it is.
TEST_F(ContinuedPagesTest, PageOpeningWithAGroupsTotalCarriesItsHeading)
{
    runSql(QStringLiteral("CREATE TABLE T (CODIGO LONG, GRUPO LONG);"));
    const QString definition = QStringLiteral(
        "FROM T\nGROUP {T.GRUPO} \"Grupo: \"\nSORT {T.CODIGO}\n"
        "COLUMN {T.CODIGO} \"Código\" WIDTH 6\nTOTAL COUNT \"Linhas:\"\n");
    const auto probe = run(definition);
    const int rows = capacity(*probe) - 1;  // the heading and the rows fill the first page
    QString sql;
    for (int i = 1; i <= rows; ++i)
        sql += QStringLiteral("INSERT INTO T VALUES (%1, 1);").arg(i);
    sql += QStringLiteral("INSERT INTO T VALUES (%1, 2);").arg(rows + 1);
    runSql(sql);
    const auto doc = run(definition);
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(bodyOf(*doc, 0).last(), QStringLiteral("%1").arg(rows, 6));
    EXPECT_EQ(bodyOf(*doc, 1).mid(0, 3), (QStringList{QStringLiteral("Grupo: 1 (continuação)"),
                                                      QStringLiteral("  Linhas: %1").arg(rows), QString()}));
    EXPECT_EQ(bodyOf(*doc, 1)[3], QStringLiteral("Grupo: 2"));
}

// A number wider than its column that cannot reach left over blanks on its
// row's first line takes the row's second line, the text it would cross going
// on below it; never a line after the row's last.
TEST_F(ContinuedPagesTest, WideNumbersStayOnTheirRowsFirstLines)
{
    runSql(
        QStringLiteral("CREATE TABLE T (CODIGO LONG, NOME TEXT(60), VALOR DOUBLE);"
                       "INSERT INTO T VALUES (2, 'MARIA DA CONCEIÇÃO APARECIDA DOS SANTOS', -9999999999.99);"
                       "INSERT INTO T VALUES (3, 'JOSÉ', 7);"));
    const auto doc =
        run(QStringLiteral("FROM T\nSORT {T.CODIGO}\n"
                           "COLUMN {T.CODIGO} \"Código\" WIDTH 6\n"
                           "COLUMN {T.NOME} \"Nome\" WIDTH 12\n"
                           "COLUMN {T.VALOR} \"Valor\" WIDTH 12 FORMAT \"#,##0.00\"\n"));
    EXPECT_EQ(body(*doc), (QStringList{
                              QStringLiteral("     2  MARIA DA"),
                              QString(17, u' ') + QStringLiteral("-9.999.999.999,99"),
                              QStringLiteral("        CONCEIÇÃO"),
                              QStringLiteral("        APARECIDA"),
                              QStringLiteral("        DOS SANTOS"),
                              QStringLiteral("     3  JOSÉ                  7,00"),
                          }));
}

// A row longer than a page starts a page of its own, so its numbers print on
// the page where the row begins.
TEST_F(ContinuedPagesTest, RowLongerThanAPageStartsOnANewPage)
{
    QString memo;
    for (int i = 0; i < 200; ++i)
        memo += QStringLiteral("PALAVRA%1 ").arg(i);
    runSql(QStringLiteral("CREATE TABLE T (CODIGO LONG, TEXTO LONGTEXT, VALOR DOUBLE);"
                          "INSERT INTO T VALUES (1, 'CURTO', 1);"
                          "INSERT INTO T VALUES (2, '%1', 9999999999.99);")
               .arg(memo));
    const auto doc =
        run(QStringLiteral("FROM T\nSORT {T.CODIGO}\n"
                           "COLUMN {T.CODIGO} \"Código\" WIDTH 6\n"
                           "COLUMN {T.TEXTO} \"Texto\" WIDTH 12\n"
                           "COLUMN {T.VALOR} \"Valor\" WIDTH 12 FORMAT \"#,##0.00\"\n"));
    ASSERT_GE(doc->pageCount(), 4);
    EXPECT_EQ(bodyOf(*doc, 0), (QStringList{QStringLiteral("     1  CURTO                 1,00")}));
    const QStringList second = bodyOf(*doc, 1);
    EXPECT_EQ(second.size(), capacity(*doc));
    EXPECT_TRUE(second.first().startsWith(QStringLiteral("     2  PALAVRA0")));
    EXPECT_TRUE(second.join(u'\n').contains(QStringLiteral("9.999.999.999,99")));
}

// A record sheet running onto another page repeats its key line there.
TEST_F(ContinuedPagesTest, SheetGoingOnNamesItsRecord)
{
    QString memo;
    for (int i = 0; i < 90; ++i)
        memo += QStringLiteral("Parágrafo %1.\n").arg(i);
    runSql(QStringLiteral("CREATE TABLE T (CODIGO LONG, NOME TEXT(40), NORMAS LONGTEXT);"
                          "INSERT INTO T VALUES (7, 'ÔMEGA', '%1');")
               .arg(memo));
    const auto doc =
        run(QStringLiteral("LAYOUT SHEET\nFROM T\nFIELD {T.CODIGO} \"Código:\"\n"
                           "FIELD {T.NOME} \"Nome:\"\nFIELD {T.NORMAS} \"Normas:\"\n"));
    ASSERT_EQ(doc->pageCount(), 2);
    EXPECT_EQ(bodyOf(*doc, 1).first(), QStringLiteral("Código: 7 (continuação)"));
}

// Labels wider than a third of the line go on under themselves within the
// labels' column, two blanks clear of the values.
TEST_F(ContinuedPagesTest, SheetLabelsWiderThanTheirColumnWrap)
{
    runSql(
        QStringLiteral("CREATE TABLE T (CODIGO LONG, OBS TEXT(60));"
                       "INSERT INTO T VALUES (7, 'VALOR DO CAMPO');"));
    const auto doc =
        run(QStringLiteral("LAYOUT SHEET\nFROM T\nFIELD {T.CODIGO} \"Código:\"\n"
                           "FIELD {T.OBS} \"Observações do atendimento registradas pelo corretor:\"\n"));
    const QStringList lines = bodyOf(*doc, 0);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Código:                         7"),
                                  QStringLiteral("Observações do atendimento      VALOR DO CAMPO"),
                                  QStringLiteral("registradas pelo corretor:")}));
}

// A name stored with its accents apart from its letters, or with invisible
// format characters, prints as its composed, clean form and moves no column.
TEST_F(ContinuedPagesTest, StoredFormOfATextMovesNoColumn)
{
    runSql(QStringLiteral("CREATE TABLE T (CODIGO LONG, NOME TEXT(40), VALOR DOUBLE);"));
    const QString composed = QStringLiteral("JOÃO DA CONCEIÇÃO ÁVILA");
    QString stored = composed.normalized(QString::NormalizationForm_D);
    stored.insert(2, QChar(0x200B));
    stored.insert(9, QChar(0x00AD));
    stored.prepend(QChar(0xFEFF));
    stored.append(QChar(0x200E));
    stored.insert(5, QChar(0x200F));
    ASSERT_GT(stored.size(), composed.size() + 5);
    runSql(QStringLiteral("INSERT INTO T VALUES (1, '%1', 10); INSERT INTO T VALUES (2, '%2', 10);")
               .arg(composed, stored));
    const auto doc =
        run(QStringLiteral("FROM T\nSORT {T.CODIGO}\nCOLUMN {T.CODIGO} \"Código\" WIDTH 6\n"
                           "COLUMN {T.NOME} \"Nome\" WIDTH 20\nCOLUMN {T.VALOR} \"Valor\" WIDTH 8\n"));
    const QStringList lines = body(*doc);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].mid(6), lines[2].mid(6));
    EXPECT_EQ(lines[1], lines[3]);
    EXPECT_EQ(doc->rows[1][1], composed);
}

// Titles, subtitles and the company name longer than their line go on under
// themselves, never past the printable edge nor cut.
TEST_F(ContinuedPagesTest, LongHeadingsWrap)
{
    runSql(QStringLiteral("CREATE TABLE T (CODIGO LONG); INSERT INTO T VALUES (1);"));
    const QString title =
        QStringLiteral("RELAÇÃO DE DOCUMENTOS VIGENTES COM PARCELAS VENCIDAS E NÃO PAGAS POR SEGURADORA E RAMO");
    const QString subtitle = QString(QStringLiteral("SUBTÍTULO COMPRIDO ")).repeated(6).trimmed();
    writeFile(
        QStringLiteral("T.RPT"),
        QStringLiteral("TITLE \"%1\"\nSUBTITLE \"%2\"\nFROM T\nCOLUMN {T.CODIGO} \"Código\"\n").arg(title, subtitle));
    const QString company = QStringLiteral("CORRETORA DE SEGUROS ÔMEGA & ASSOCIADOS LTDA. - ME");
    ASSERT_EQ(company.size(), 50);
    const auto doc = runReport({pathOf(QStringLiteral("T.RPT")), QString(), {}}, company);
    QStringList titles, subtitles;
    for (const ReportLine& l : doc->header) {
        if (l.style == ReportLine::Style::Title)
            titles << l.cells.front().text;
        else if (l.style == ReportLine::Style::Heading && l.cells.size() == 1 && l.cells.front().width == doc->columns)
            subtitles << l.cells.front().text;
    }
    EXPECT_EQ(titles.join(u' '), title);
    EXPECT_GT(titles.size(), 1);
    for (const QString& t : titles)
        EXPECT_LE(t.size() * TitleScale, doc->columns);
    EXPECT_EQ(subtitles.join(u' '), subtitle);
    EXPECT_EQ(doc->pageText(0).first(), company + QString(18, u' ') + QStringLiteral("Impresso em 05/03/2016 14:30"));
}

}  // namespace
