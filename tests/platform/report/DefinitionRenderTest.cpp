/*
 * Runs report definitions against the tables of a test folder and checks what they print. Each
 * test copies or writes a definition, runs it through a ReportControl launch or through runReport,
 * and checks the document's rows, totals and page lines. compareWithReference then holds the whole
 * text against a file kept beside the test, or rewrites that file when VORNA_UPDATE_GOLDEN is 1.
 * Other tests run every shipped definition against a database built from the program's schema and
 * check the widths of list columns that open with a code. They also run the example in
 * reports/README.md and check that mistakes in a definition come back as BadDefinition failures
 * naming their line or cause.
 */
#include "FixtureFields.h"
#include "ReportFixture.h"

#include "platform/report/ReportPager.h"
#include "support/ProgramFixture.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

using namespace vorna;
using namespace vorna::report;

namespace {

// Set VORNA_UPDATE_GOLDEN=1 to rewrite the reference files from what the
// definitions produce now; the diff then shows what changed.
bool updatingReferences() { return qEnvironmentVariableIntValue("VORNA_UPDATE_GOLDEN") == 1; }

// Reference texts live in the source tree, not in the test's folder, so an update run rewrites the
// files that are checked in.
QString referencePath(const QString& name) { return QStringLiteral(VORNA_SOURCE_DIR "/tests/platform/report/") + name; }

class DefinitionRender : public test::ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        createRegistryTables();
    }

    // Sets `file` on a ReportControl and reads the outcome from the fixture's sink. setAction is
    // the last call made, so it is the one that must record a launch. A missing or failed launch
    // becomes a test failure and a null result, which the callers' ASSERT_TRUE(doc) then stops on.
    std::shared_ptr<const ReportDocument> launch(const QString& file, const QString& selection = QString())
    {
        ReportControl control;
        control.setReportFileName(windowsStylePath(file));
        control.setSelectionFormula(selection);
        control.setAction(1);
        if (sink.launches.empty() || !sink.launches.back().succeeded) {
            ADD_FAILURE() << file.toStdString() << ": "
                          << (sink.launches.empty() ? "" : sink.launches.back().failure.toStdString());
            return nullptr;
        }
        return sink.launches.back().document;
    }

    void compareWithReference(const ReportDocument& doc, const QString& name)
    {
        const QString text = doc.text();
        QFile file(referencePath(name));
        // In update mode the current text overwrites the reference and nothing is compared, so
        // such a run passes these checks whatever it prints.
        if (updatingReferences()) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text.toUtf8());
            return;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly))
            << "no reference " << name.toStdString() << ": run with VORNA_UPDATE_GOLDEN=1";
        // Both sides are UTF-8, so accented headings compare exactly as written.
        EXPECT_EQ(text, QString::fromUtf8(file.readAll()))
            << "layout of " << name.toStdString() << " changed; diff it after regenerating the references";
    }
};

TEST_F(DefinitionRender, InsurerSheetShowsTheStoredInsurerOfTheCode)
{
    copyReport(QStringLiteral("FICCIA.RPT"));
    // The selection keeps only code 12; its amount prints with a dot between thousands and a comma
    // before the cents.
    const auto doc = launch(QStringLiteral("FICCIA.RPT"), QStringLiteral("{CIAS.CODIGO} = 12"));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->rows.size(), 1u);
    EXPECT_EQ(doc->rows[0][0], QStringLiteral("12"));
    EXPECT_EQ(doc->rows[0][1], QStringLiteral("ÔMEGA SAÚDE"));
    EXPECT_EQ(doc->rows[0][2], QStringLiteral("150.000,50"));
    compareWithReference(*doc, QStringLiteral("expected/FICCIA.txt"));
}

TEST_F(DefinitionRender, InsurerListHasEveryInsurerByName)
{
    copyReport(QStringLiteral("RELCIA.RPT"));
    const auto doc = launch(QStringLiteral("RELCIA.RPT"));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->rows.size(), 3u);
    // Names sort without letter case.
    EXPECT_EQ(doc->rows[0][1], QStringLiteral("alfa assistência"));
    EXPECT_EQ(doc->rows[1][1], QStringLiteral("BETA PLANOS D'OESTE"));
    EXPECT_EQ(doc->rows[2][1], QStringLiteral("ÔMEGA SAÚDE"));
    ASSERT_EQ(doc->totals.size(), 1u);
    // The single total pairs its label with the count of all three insurers.
    EXPECT_EQ(doc->totals[0], std::make_pair(QStringLiteral("Seguradoras:"), QStringLiteral("3")));
    compareWithReference(*doc, QStringLiteral("expected/RELCIA.txt"));
}

TEST_F(DefinitionRender, ProducerListGroupsByBranchWithCounts)
{
    copyReport(QStringLiteral("RELCDPRO.RPT"));
    const auto doc = launch(QStringLiteral("RELCDPRO.RPT"));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->rows.size(), 3u);
    EXPECT_EQ(doc->rows[0][1], QStringLiteral("PEDRO ÁLVARES"));
    EXPECT_EQ(doc->rows[1][1], QStringLiteral("JOÃO DA SILVA"));
    EXPECT_EQ(doc->rows[2][1], QStringLiteral("MARIA SOUZA"));
    // Column 6 of the second row shows a number with its two decimals.
    EXPECT_EQ(doc->rows[1][6], QStringLiteral("10,50"));
    const QStringList page = doc->pageText(0);
    EXPECT_TRUE(page.contains(QStringLiteral("Filial: 1")));
    EXPECT_TRUE(page.contains(QStringLiteral("Filial: 2")));
    // filter matches substrings, so each count must turn up on exactly one line of the page.
    EXPECT_EQ(page.filter(QStringLiteral("Produtores: 2")).size(), 1);
    EXPECT_EQ(page.filter(QStringLiteral("Produtores: 1")).size(), 1);
    EXPECT_EQ(page.filter(QStringLiteral("Produtores: 3")).size(), 1);
    compareWithReference(*doc, QStringLiteral("expected/RELCDPRO.txt"));
}

TEST_F(DefinitionRender, LongListRepeatsItsHeadingsAndNumbersItsPages)
{
    // Adds 150 insurers with codes 1001 to 1150 to the three already there, so the list fills
    // three pages and the count reads 153.
    QString rows;
    for (int i = 1; i <= 150; ++i)
        rows += QStringLiteral("INSERT INTO CIAS (CODIGO, NOME) VALUES (%1, 'SEGURADORA %1');\n").arg(1000 + i);
    runSql(rows);
    copyReport(QStringLiteral("RELCIA.RPT"));
    const auto doc = launch(QStringLiteral("RELCIA.RPT"));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->pages.size(), 3u);
    size_t rowsOnPages = 0;
    for (int p = 0; p < 3; ++p) {
        const QStringList page = doc->pageText(p);
        // Every page has exactly linesPerPage lines, the last page included, so the page number
        // always lands on the last line.
        EXPECT_EQ(page.size(), doc->linesPerPage);
        EXPECT_TRUE(page[0].startsWith(QStringLiteral("CORRETORA MODELO LTDA")));
        EXPECT_TRUE(page[0].endsWith(QStringLiteral("Impresso em 05/03/2016 14:30")));
        // The column headings appear once on every page.
        EXPECT_EQ(page.filter(QStringLiteral("Código  Nome")).size(), 1);
        EXPECT_TRUE(page.last().endsWith(QStringLiteral("Página %1 de 3").arg(p + 1)));
        // None of the three names already in the table contains 'SEGURADORA ', so the sum is 150
        // only if each inserted row prints on exactly one page.
        rowsOnPages += size_t(page.filter(QStringLiteral("SEGURADORA ")).size());
    }
    EXPECT_EQ(rowsOnPages, 150u);
    EXPECT_TRUE(doc->pageText(2).contains(QStringLiteral("Seguradoras: 153")));
}

TEST_F(DefinitionRender, EmptySelectionStillGivesAPage)
{
    copyReport(QStringLiteral("RELCIA.RPT"));
    const auto doc = launch(QStringLiteral("RELCIA.RPT"), QStringLiteral("{CIAS.CODIGO} = 999"));
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->rows.empty());
    ASSERT_EQ(doc->pages.size(), 1u);
    EXPECT_TRUE(doc->pageText(0).contains(QStringLiteral("Nenhum registro selecionado.")));
    EXPECT_TRUE(doc->pageText(0).contains(QStringLiteral("Seguradoras: 0")));
}

// Every definition shipped in reports/ against the tables the program's own
// schema creates, with its formulas' defaults.
TEST_F(DefinitionRender, DefinitionsFitTheProgramsTables)
{
    QDir(folder()).mkdir(QStringLiteral("programa"));
    const QString db = pathOf(QStringLiteral("programa/VORNA.MDB"));
    ASSERT_TRUE(test::buildDatabaseFromSchema(QStringLiteral("VORNA"), db));
    const QDir reports(QStringLiteral(VORNA_SOURCE_DIR "/reports"));
    const QStringList names = reports.entryList({QStringLiteral("*.RPT")}, QDir::Files);
    // These four must be among the shipped names, so the loop below cannot pass by finding no
    // files.
    for (const char* name : {"FICCIA.RPT", "RELCIA.RPT", "RELCDPRO.RPT", "RELLOG.RPT"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString file = QStringLiteral("programa/") + name;
        ASSERT_TRUE(QFile::copy(reports.filePath(name), pathOf(file)));
        try {
            // The run must find every table, field and formula the definition names, and it is
            // expected to give no rows. A ReportFailure is turned into a failure of this test so
            // the loop goes on with the next name.
            const auto doc = runReport({pathOf(file), QString(), {}}, QString());
            EXPECT_TRUE(doc->rows.empty());
        } catch (const ReportFailure& f) {
            ADD_FAILURE() << f.message().toStdString();
        }
    }
}

// A number too wide for its column reaches left, and a list's first column
// has nothing to its left: one that shows a number holds the widest code the
// program gives (clients, documents, events and participants pass 999.999 at
// a large brokerage), so codes keep their two blanks from the next column.
TEST_F(DefinitionRender, FirstColumnsHoldTheWidestCode)
{
    // Seven nines, one digit more than the six of 999.999.
    constexpr int WidestCode = 9'999'999;
    QDir(folder()).mkdir(QStringLiteral("programa"));
    const QString db = pathOf(QStringLiteral("programa/VORNA.MDB"));
    ASSERT_TRUE(test::buildDatabaseFromSchema(QStringLiteral("VORNA"), db));
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.toUtf8().constData(), &h), SQLITE_OK);
    // Returns the declared type of a column, upper-cased, and both names compare without regard to
    // case. An unknown table or field gives an empty type, which the filter below skips.
    auto declaredType = [&](const QString& table, const QString& field) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h, "SELECT upper(type) FROM pragma_table_info(?1) WHERE upper(name) = upper(?2)", -1, &s,
                           nullptr);
        const QByteArray t = table.toUtf8(), f = field.toUtf8();
        sqlite3_bind_text(s, 1, t.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, f.constData(), -1, SQLITE_TRANSIENT);
        QString type;
        if (sqlite3_step(s) == SQLITE_ROW)
            type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return type;
    };
    int numbers = 0;
    for (const QString& name : shippedDefinitions()) {
        const ReportDefinition def = test::shippedDefinition(name);
        // Only lists whose first column is a plain field are checked; a sheet or a computed first
        // column has no declared type to go by.
        if (def.layout != Layout::List)
            continue;
        const ColumnSpec& first = def.columns.front();
        if (first.value->kind != FormulaNode::Kind::Field)
            continue;
        const QString type = declaredType(first.value->text, first.value->field);
        if (!QStringList{QStringLiteral("LONG"), QStringLiteral("INTEGER"), QStringLiteral("DOUBLE")}.contains(type))
            continue;
        ++numbers;
        // The widest code, formatted with the column's own format, must fit inside the column's
        // width.
        EXPECT_LE(shownValue(Variant(WidestCode), first.format).size(), first.width)
            << name.toStdString() << " line " << first.line;
    }
    sqlite3_close(h);
    // Guards the filters: if they let ten or fewer definitions through, the check above proved
    // little.
    EXPECT_GT(numbers, 10) << "the shipped lists that open with a code";
}

// Strips every whitespace character, line breaks included, so wrapped and cut text compare by
// their letters alone.
QString withoutBlanks(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// What the pages print in each column, top to bottom, without blanks: a value
// that goes on under itself is whole in it, a value cut at the column's edge
// is not. Columns are told apart by where they end, which is also where a
// value too wide for its column ends.
QStringList shownByColumnEnd(const ReportDocument& doc)
{
    // Keyed by where a cell ends, and map order puts the columns left to right. Each cell gives
    // what fits both in its width and on the page. A cell at x 90 with width 10 on a 96-column
    // page gives 6 characters, and max(0, …) turns a cell that starts past the page edge into
    // nothing.
    std::map<int, QString> columns;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const ReportLine& line : doc.page(p).lines)
            for (const ReportCell& c : line.cells)
                columns[c.x + c.width] += withoutBlanks(c.text.left(std::max(0, std::min(c.width, doc.columns - c.x))));
    QStringList out;
    for (const auto& [end, text] : columns)
        out << text;
    return out;
}

// Every shipped definition over one small database of the hard cases, its
// pages compared with the text checked in under golden/: no value is cut, a
// million keeps its cents in rows and totals, and a group running over a page
// carries its heading on the next.
TEST_F(DefinitionRender, ShippedDefinitionsPrintEveryValueWhole)
{
    buildProgramDatabase();
    std::map<QString, QString> printed;
    for (const QString& name : shippedDefinitions()) {
        SCOPED_TRACE(name.toStdString());
        try {
            const auto doc = runShipped(name);
            const QStringList shown = shownByColumnEnd(*doc);
            // Every value of every row, with blanks removed, must appear inside the text of one
            // column.
            for (const QStringList& row : doc->rows)
                for (const QString& value : row)
                    EXPECT_TRUE(
                        std::any_of(shown.begin(), shown.end(),
                                    [&](const QString& column) { return column.contains(withoutBlanks(value)); }))
                        << "'" << value.toStdString() << "' is not whole";
            // Kept for the checks after the loop, which look at several definitions' output
            // together.
            printed[name] = doc->text();
            // FOO.RPT is compared with golden/FOO.txt.
            compareWithReference(*doc, QStringLiteral("golden/") +
                                           QString(name).replace(QStringLiteral(".RPT"), QStringLiteral(".txt")));
        } catch (const ReportFailure& f) {
            ADD_FAILURE() << f.message().toStdString();
        }
    }

    // operator[] gives an empty text for a definition that failed, so the checks below fail rather
    // than pass on nothing.
    const QString paid = printed[QStringLiteral("RELPAG.RPT")];
    EXPECT_TRUE(paid.contains(QStringLiteral("De 01/03/2023 a 31/03/2023")));
    EXPECT_TRUE(paid.contains(QStringLiteral("1.500.000,00")));
    EXPECT_TRUE(paid.contains(QStringLiteral("Total pago:")));
    EXPECT_TRUE(paid.contains(QStringLiteral("1.501.150,13")));
    // A twenty-digit number must print whole.
    EXPECT_TRUE(paid.contains(QStringLiteral("01234567890123456789")));
    EXPECT_TRUE(printed[QStringLiteral("RELCDPRO.RPT")].contains(QStringLiteral("1.000.000,00")));
    const QString insured = printed[QStringLiteral("RELSEG.RPT")];
    EXPECT_TRUE(insured.contains(QStringLiteral("Código")));
    EXPECT_TRUE(insured.contains(QStringLiteral("(11) 98765-4321")));
    // text() separates pages with form feeds, so the second part is page two, where the group that
    // runs on must repeat its heading.
    const QStringList insuredPages = insured.split(u'\f');
    ASSERT_GE(insuredPages.size(), 2);
    EXPECT_TRUE(insuredPages[1].contains(QStringLiteral("Apólice: 5001 (continuação)")));
    EXPECT_TRUE(
        printed[QStringLiteral("RELCIA.RPT")].contains(QStringLiteral("sinistros.vida@omegaprevidencia.com.br")));
}

// The example of reports/README.md is what the authors of the period reports
// start from: it must run on the program's tables and select the period the
// launch's formulas name.
TEST_F(DefinitionRender, ReadmeExampleRunsOnTheProgramsTables)
{
    QFile readme(QStringLiteral(VORNA_SOURCE_DIR "/reports/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // Finds the first fenced block after the Example heading; open + 4 skips the opening fence
    // line, three backticks and a newline.
    const qsizetype heading = text.indexOf(QStringLiteral("## Example"));
    ASSERT_GE(heading, 0);
    const qsizetype open = text.indexOf(QStringLiteral("```\n"), heading);
    ASSERT_GE(open, 0);
    const qsizetype close = text.indexOf(QStringLiteral("```"), open + 4);
    ASSERT_GT(close, open);

    QDir(folder()).mkdir(QStringLiteral("programa"));
    ASSERT_TRUE(test::buildDatabaseFromSchema(QStringLiteral("VORNA"), pathOf(QStringLiteral("programa/VORNA.MDB"))));
    // The payments of 1, 10 and 29 February fall in the period, and the one of 1 March does not.
    // Row 8's card matches no participant and row 10 has neither card nor amount, yet both are
    // still listed.
    runSql(QStringLiteral(R"(
INSERT INTO VIDASAU (CODIGO, NOME, NOMTIT, CARTAO) VALUES (1, 'ANA', 'ANA', '321');
INSERT INTO PROCEDE (CODIGO, NOME, CARTAO, APOLICE, DTPAGTO, VLRPAGTO) VALUES
  (7, 'ANA', '321', '1234', '2016-02-01 00:00:00', 100.5),
  (8, 'BIA', '999', '1234', '2016-02-29 00:00:00', 20),
  (9, 'ANA', '321', '1234', '2016-03-01 00:00:00', 5),
  (10, 'CAIO', NULL, '77', '2016-02-10 00:00:00', NULL);
)"),
           QStringLiteral("programa/VORNA.MDB"));
    writeFile(QStringLiteral("programa/RELPAG.RPT"), text.mid(open + 4, close - open - 4));
    // Sets the formula values by position: day, month and year of the start, then of the end. The
    // period runs from 1/2/2016 to 29/2/2016, a leap-year February.
    const std::map<int, QString> february{{0, QStringLiteral("D1 = 1")},    {1, QStringLiteral("M1 = 2")},
                                          {2, QStringLiteral("A1 = 2016")}, {3, QStringLiteral("D2 = 29")},
                                          {4, QStringLiteral("M2 = 2")},    {5, QStringLiteral("A2 = 2016")}};
    try {
        const auto doc = runReport({pathOf(QStringLiteral("programa/RELPAG.RPT")), QString(), february}, QString());
        ASSERT_EQ(doc->rows.size(), 3u);
        EXPECT_EQ(doc->rows[0], (QStringList{QStringLiteral("7"), QStringLiteral("ANA"), QStringLiteral("ANA"),
                                             QStringLiteral("01/02/2016"), QStringLiteral("100,50")}));
        EXPECT_EQ(doc->rows[1][0], QStringLiteral("8"));
        EXPECT_TRUE(doc->rows[1][2].isEmpty());
        EXPECT_EQ(doc->rows[2][0], QStringLiteral("10"));
        EXPECT_TRUE(doc->pageText(0).join(u'\n').contains(QStringLiteral("De 01/02/2016 a 29/02/2016")));
        // 100,50 + 20 gives 120,50; row 10's Null amount adds nothing.
        EXPECT_TRUE(doc->pageText(0).join(u'\n').contains(QStringLiteral("120,50")));
    } catch (const ReportFailure& f) {
        ADD_FAILURE() << f.message().toStdString();
    }
}

TEST_F(DefinitionRender, DefinitionMistakesAreReportedWithTheirLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"FROM CIAS\nCOLUNA {CIAS.NOME}\n", "linha 2"},
        {"COLUMN {CIAS.NOME} \"Nome\"\n", "FROM"},
        {"FROM CIAS\n", "nenhum campo"},
        {"FROM CIAS\nLAYOUT SHEET\nCOLUMN {CIAS.NOME} \"Nome\"\n", "COLUMN é para LAYOUT LIST"},
        {"FROM CIAS\nCOLUMN {CIAS.NOME} \"Nome\" WIDTH 60\nCOLUMN {CIAS.ENDE} \"End.\" WIDTH 60\n", "a página tem 96"},
        {"FROM CIAS\nFORMULA A = 1\nFORMULA a = 2\nCOLUMN {CIAS.NOME} \"Nome\"\n", "linha 3"},
        {"FROM CIAS\nJOIN PRODUTOR\nCOLUMN {CIAS.NOME} \"Nome\"\n", "JOIN pede"},
        {"FROM CIAS\nCOLUMN {CIAS.NOME} \"Nome\" FORMAT\n", "FORMAT pede"},
        {"FROM CIAS\nCOLUMN {CIAS.NOMES} \"Nome\"\n", "linha 2"},
        {"FROM CIAS\nSELECT {CIAS.NOME}\nCOLUMN {CIAS.NOME} \"Nome\"\n", "linha 2"},
        {"FROM CIAS\nTOTAL SUM {CIAS.NOME}\nCOLUMN {CIAS.NOME} \"Nome\"\n", "linha 2"},
        {"TITLE \"{@NADA}\"\nFROM CIAS\nCOLUMN {CIAS.NOME} \"Nome\"\n", "NADA não existe"},
        {"DATABASE ../VORNA.MDB\nFROM CIAS\nCOLUMN {CIAS.NOME} \"Nome\"\n", "linha 1"},
    };
    for (const auto& [text, says] : cases) {
        SCOPED_TRACE(text);
        writeFile(QStringLiteral("DEF.RPT"), QString::fromUtf8(text));
        try {
            runReport({pathOf(QStringLiteral("DEF.RPT")), QString(), {}}, QString());
            // Reaching this line means the definition ran, which no case may do.
            ADD_FAILURE() << "ran";
        } catch (const ReportFailure& f) {
            EXPECT_EQ(f.kind(), ReportFailure::Kind::BadDefinition);
            EXPECT_TRUE(f.message().contains(QString::fromUtf8(says))) << f.message().toStdString();
        }
    }
}

}  // namespace
