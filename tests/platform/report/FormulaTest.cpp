/*
 * Runs the report formula language end to end over the selection tables. FormulaSelection compares
 * the keys each selection keeps, checks that unreadable or ill-typed formulas fail as BadFormula
 * with a telling message, and checks that typed text reaches SQL only as a value.
 * FormulaAssignment reads the "NAME = value" assignments a launch passes. NamedFormulas writes
 * definitions whose FORMULA defaults are replaced, per run, by assignments in a numbered map.
 * Expected keys depend on the clock the fixture sets, and one test moves today forward during the
 * test.
 */
#include "ReportFixture.h"

#include "platform/report/Formula.h"
#include "platform/runtime/Clock.h"

#include <sqlite3.h>

using namespace vorna;
using namespace vorna::report;

namespace {

class FormulaSelection : public test::ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        createSelectionTables();
    }

    // Writes KEYS.RPT listing `table`'s CODIGO and runs it with `selection`. It returns the kind
    // of the failure and keeps its text in lastMessage. If the run succeeds it records a test
    // failure and returns Output, so an expected BadFormula also fails.
    ReportFailure::Kind failureOf(const QString& table, const QString& selection)
    {
        writeFile(QStringLiteral("KEYS.RPT"), QStringLiteral("FROM %1\nCOLUMN {%1.CODIGO} \"Chave\"\n").arg(table));
        try {
            runReport({pathOf(QStringLiteral("KEYS.RPT")), selection, {}}, QString());
        } catch (const ReportFailure& f) {
            lastMessage = f.message();
            return f.kind();
        }
        ADD_FAILURE() << "no failure for " << selection.toStdString();
        return ReportFailure::Kind::Output;
    }

    // Set only when failureOf catches a failure; otherwise it keeps the previous message.
    QString lastMessage;
};

// `joins` is JOIN text added to the key query (empty for none); `expected` lists the kept keys in
// the order selectedKeys returns them.
struct SelectionCase {
    const char* table;
    const char* key;
    const char* joins;
    const char* formula;
    QStringList expected;
};

// Every selection the windows and routines pass, with the dates of 5 March 2016,
// and the language's other forms.
TEST_F(FormulaSelection, KeepsExactlyTheRowsTheFormulaDescribes)
{
    // This join lets an instalment selection test its document's VIGENTE.
    const char* parcelasJoin = "JOIN DOCUMENTOS ON {PARCELAS.PROPOSTA} = {DOCUMENTOS.PROPOSTA}";
    // Each case states the rows a formula must keep over the shared tables. For example, "month =
    // 2 and day = 29" keeps only client 125, born on a leap day. An IsNull test keeps the claims
    // with no closing date. "in 10 to 40" includes both ends.
    const SelectionCase cases[] = {
        {"CIAS", "CODIGO", "", "{CIAS.CODIGO} = 12", {"12"}},
        {"CIAS", "CODIGO", "", "", {"12", "3", "40"}},
        {"PROCEDE", "CODIGO", "", "{PROCEDE.CODIGO} = 7", {"7"}},
        {"DOCUMENTOS", "PROPOSTA", "", "{DOCUMENTOS.PROPOSTA} = 100", {"100"}},
        {"SINISTRO", "PROCESSO", "", "{SINISTRO.PROCESSO} = 5", {"5"}},
        {"CLIENTES", "CODIGO", "", "{CLIENTES.CODIGO} = 123", {"123"}},
        {"LOGUI", "INDICE", "", "{LOGUI.CLIENTE} = 123", {"1", "2"}},
        {"LOGUI", "INDICE", "", "{LOGUI.APOLICE} = '1234'", {"1", "3"}},
        // Texts compare without letter case, as the database does.
        {"LOGUI", "INDICE", "", "{LOGUI.LIQUI} = 'N'", {"1", "3"}},
        {"DOCUMENTOS",
         "PROPOSTA",
         "",
         "{DOCUMENTOS.CODCLIENTE} = 123 and {DOCUMENTOS.TIPO} = 'A' and {DOCUMENTOS.VIGENTE} = 'V' and "
         "{DOCUMENTOS.FILIAL} = 1",
         {"100"}},
        {"DOCUMENTOS",
         "PROPOSTA",
         "",
         "{DOCUMENTOS.RAMO} = 313 and {DOCUMENTOS.TIPO} = 'A' and {DOCUMENTOS.VIGENTE} = 'V'",
         {"100", "103"}},
        {"SINISTRO", "PROCESSO", "", "IsNull({SINISTRO.DATA_ENCERRAMENTO})", {"5", "7"}},
        // S2: renewals due today.
        {"DOCUMENTOS",
         "PROPOSTA",
         "",
         "month({DOCUMENTOS.VIGENCIAFINAL}) = 3 and year({DOCUMENTOS.VIGENCIAFINAL}) = 2016 and "
         "day({DOCUMENTOS.VIGENCIAFINAL}) = 5 and {DOCUMENTOS.TIPO} = 'A' and {DOCUMENTOS.VIGENTE} = 'V'",
         {"100"}},
        // S4, S5, S6, S7: licences, birthdays, anniversaries.
        {"CLIENTES",
         "CODIGO",
         "",
         "month({CLIENTES.HABI}) = 3 and year({CLIENTES.HABI}) = 2016 and day({CLIENTES.HABI}) = 5",
         {"123"}},
        {"NAOCLIENTES", "CODIGO", "", "month({NAOCLIENTES.ANIV}) = 3 and day({NAOCLIENTES.ANIV}) = 5", {"1"}},
        {"CLIENTES", "CODIGO", "", "month({CLIENTES.ANIV}) = 3 and day({CLIENTES.ANIV}) = 5", {"123"}},
        {"CLIENTES", "CODIGO", "", "month({CLIENTES.ANIV}) = 2 and day({CLIENTES.ANIV}) = 29", {"125"}},
        {"CLIENTES", "CODIGO", "", "month({CLIENTES.CASAMENTO}) = 3 and day({CLIENTES.CASAMENTO}) = 5", {"123", "125"}},
        // S10 and S11: instalments due today of documents in force, not yet paid.
        {"PARCELAS",
         "ID",
         parcelasJoin,
         "month({PARCELAS.DV1}) = 3 and year({PARCELAS.DV1}) = 2016 and day({PARCELAS.DV1}) = 5 and "
         "{DOCUMENTOS.VIGENTE} = 'V' and IsNull({PARCELAS.DP1})",
         {"1", "2"}},
        {"PARCELAS",
         "ID",
         parcelasJoin,
         "month({PARCELAS.DV1}) = 3 and year({PARCELAS.DV1}) = 2016 and day({PARCELAS.DV1}) = 5 and "
         "{DOCUMENTOS.VIGENTE} = 'V' and IsNull({PARCELAS.DP1}) and {PARCELAS.NUMERO} = 1",
         {"1"}},
        // S12 for k = 3 (month 0 becomes December of the year before) and k = 9.
        {"DOCUMENTOS",
         "PROPOSTA",
         "",
         "month({DOCUMENTOS.VIGENCIAINICIAL}) = 12 and year({DOCUMENTOS.VIGENCIAINICIAL}) = 2015 and "
         "day({DOCUMENTOS.VIGENCIAINICIAL}) = 5 and {DOCUMENTOS.TIPO} = 'A' and {DOCUMENTOS.VIGENTE} = 'V'",
         {"100", "104"}},
        {"DOCUMENTOS",
         "PROPOSTA",
         "",
         "month({DOCUMENTOS.VIGENCIAINICIAL}) = 6 and year({DOCUMENTOS.VIGENCIAINICIAL}) = 2015 and "
         "day({DOCUMENTOS.VIGENCIAINICIAL}) = 5 and {DOCUMENTOS.TIPO} = 'A' and {DOCUMENTOS.VIGENTE} = 'V'",
         {"103"}},
        // S12 for k = 6: September of the year before holds only a cancelled policy.
        {"DOCUMENTOS",
         "PROPOSTA",
         "",
         "month({DOCUMENTOS.VIGENCIAINICIAL}) = 9 and year({DOCUMENTOS.VIGENCIAINICIAL}) = 2015 and "
         "day({DOCUMENTOS.VIGENCIAINICIAL}) = 5 and {DOCUMENTOS.TIPO} = 'A' and {DOCUMENTOS.VIGENTE} = 'V'",
         {}},
        // The proposal document with its number never set.
        {"DOCUMENTOS", "PROPOSTA", "", "{DOCUMENTOS.PROPOSTA} = 0", {}},
        // Today's date (the clock stands at 5 March 2016, 14:30): a stored date
        // of today is today, whatever the hour.
        {"DOCUMENTOS", "PROPOSTA", "", "{DOCUMENTOS.VIGENCIAFINAL} = CurrentDate", {"100", "101", "102"}},
        {"DOCUMENTOS",
         "PROPOSTA",
         "",
         "{DOCUMENTOS.VIGENTE} = 'V' and {DOCUMENTOS.VIGENCIAFINAL} > currentdate",
         {"103", "104"}},
        {"PROCEDE",
         "CODIGO",
         "",
         "{PROCEDE.DATAPAGTO} in Date(2016, 2, 1) to CurrentDate and day(CurrentDate) = 5",
         {"7", "8", "9"}},
        // A day that no month has selects nothing, without a failure.
        {"DOCUMENTOS",
         "PROPOSTA",
         "",
         "month({DOCUMENTOS.VIGENCIAINICIAL}) = 2 and day({DOCUMENTOS.VIGENCIAINICIAL}) = 31",
         {}},
        // The rest of the language.
        {"CIAS", "CODIGO", "", "not ({CIAS.CODIGO} = 12)", {"3", "40"}},
        {"CIAS", "CODIGO", "", "NOT {CIAS.CODIGO} = 12 AND {cias.codigo} <> 40", {"3"}},
        {"CIAS", "CODIGO", "", "{CIAS.CODIGO} = 3 or ({CIAS.CODIGO} > 20 and {CIAS.CODIGO} <= 40)", {"3", "40"}},
        {"CIAS", "CODIGO", "", "{CIAS.CODIGO} in 10 to 40", {"12", "40"}},
        {"CIAS", "CODIGO", "", "{CIAS.NOME} in 'A' to 'C'", {"3", "40"}},
        {"CIAS", "CODIGO", "", "{CIAS.NOME} = \"beta planos d'oeste\"", {"40"}},
        {"CIAS", "CODIGO", "", "{CIAS.NOME} = 'ômega saúde'", {"12"}},
        {"CIAS", "CODIGO", "", "{CIAS.META} >= 98000.5 or IsNull({CIAS.META})", {"12", "3"}},
        {"CIAS", "CODIGO", "", "{CIAS.CODIGO} = -3 or {CIAS.CODIGO} < -1", {}},
        {"PROCEDE",
         "CODIGO",
         "",
         "{PROCEDE.DATAPAGTO} >= Date(2016, 2, 1) and {PROCEDE.DATAPAGTO} <= Date(2016,2,29)",
         {"7", "8"}},
        {"PROCEDE", "CODIGO", "", "{PROCEDE.DATAPAGTO} in Date(2016, 1, 31) to Date(2016, 2, 1)", {"7", "10"}},
        {"PROCEDE", "CODIGO", "", "year({PROCEDE.DATAPAGTO}) = 2016 and 1 = 2", {}},
        {"PROCEDE", "CODIGO", "", "1 = 1 or {PROCEDE.CODIGO} = 7", {"7", "8", "9", "10"}},
    };
    // A failure in one case is recorded and the loop goes on to the next case.
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.formula);
        try {
            EXPECT_EQ(selectedKeys(QString::fromLatin1(c.table), QString::fromLatin1(c.key),
                                   QString::fromUtf8(c.formula), QString::fromLatin1(c.joins)),
                      c.expected);
        } catch (const ReportFailure& f) {
            ADD_FAILURE() << f.message().toStdString();
        }
    }
}

TEST_F(FormulaSelection, FormulaThatCannotBeReadOrDoesNotFitIsAFailureNamingTheProblem)
{
    // Each formula is paired with a piece of the message it must produce, so the user learns what
    // is wrong and not only that something is.
    const std::pair<const char*, const char*> cases[] = {
        {"{CIAS.CODIGO} = ", "esperado um valor"},           // a code box left blank
        {"{CIAS.NOME} = 'O'BRIEN'", "aspas de fechamento"},  // an apostrophe typed in a box
        {"{CIAS.NOME} = 'aberto", "aspas de fechamento"},
        {"{CIAS.CODIGO} = 1 and", "esperado um valor"},
        {"{CIAS.CODIGO} = 1 2", "sobra texto"},
        {"({CIAS.CODIGO} = 1", "esperado \")\""},
        {"{CIAS.CODIGO = 1", "chave de fechamento"},
        {"{CIAS} = 1", "campo mal escrito"},
        {"{CIAS.NOME} = 5", "não é possível comparar um texto com um número"},
        {"{CIAS.CODIGO}", "precisa ser uma condição"},
        {"{CIAS.NADA} = 1", "não tem o campo NADA"},
        {"{OUTRA.CODIGO} = 1", "OUTRA não faz parte"},
        {"{CIAS.CODIGO} = Date(2016, 2, 30)", "não é uma data válida"},
        {"day({CIAS.CODIGO}) = 1", "day() pede uma data"},
        {"{@NINGUEM} = 1", "não existe"},
        {"Soma({CIAS.CODIGO}) = 1", "palavra desconhecida"},
        {"{CIAS.CODIGO} = 1; DROP TABLE CIAS", "caractere inesperado"},
    };
    for (const auto& [formula, why] : cases) {
        SCOPED_TRACE(formula);
        // Every case must be a BadFormula failure, not a database or output failure.
        EXPECT_EQ(failureOf(QStringLiteral("CIAS"), QString::fromUtf8(formula)), ReportFailure::Kind::BadFormula);
        EXPECT_TRUE(lastMessage.contains(QString::fromUtf8(why))) << lastMessage.toStdString();
    }
    // All three insurers are still there, so the refused "; DROP TABLE CIAS" changed nothing.
    EXPECT_EQ(selectedKeys(QStringLiteral("CIAS"), QStringLiteral("CODIGO"), QString()).size(), 3);
}

TEST_F(FormulaSelection, TypedTextReachesTheQueryOnlyAsAValue)
{
    // The doubled apostrophe keeps everything up to the final quote as one text value. No name
    // equals it, so no row is kept and no statement in it runs.
    EXPECT_TRUE(selectedKeys(QStringLiteral("CIAS"), QStringLiteral("CODIGO"),
                             QStringLiteral("{CIAS.NOME} = 'x'' OR 1=1; DROP TABLE CIAS; --'"))
                    .isEmpty());
    // '' reads as one apostrophe, and the comparison ignores case, so this matches "beta planos
    // d'oeste", insurer 40.
    EXPECT_EQ(selectedKeys(QStringLiteral("CIAS"), QStringLiteral("CODIGO"),
                           QStringLiteral("{CIAS.NOME} = 'BETA PLANOS D''OESTE'")),
              QStringList{QStringLiteral("40")});
    // Checks that the table still has three rows after the attempt above.
    EXPECT_EQ(selectedKeys(QStringLiteral("CIAS"), QStringLiteral("CODIGO"), QString()).size(), 3);
}

TEST(FormulaAssignment, ReadsTheAssignmentsTheLaunchesWrite)
{
    // `value` is the assigned formula as formulaText writes it back; double-quoted text comes back
    // in single quotes, as the last case shows.
    struct Case {
        const char* text;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"D1 = 5", "D1", "5"},
        {"A2 = 2016", "A2", "2016"},
        {"APOL = '321'", "APOL", "'321'"},
        {"APOL = ' 1234 '", "APOL", "' 1234 '"},
        {"TITULO = 'RENOVACAO NO DIA'", "TITULO", "'RENOVACAO NO DIA'"},
        {"TITULO = 'SEGUROS COMERCIALIZADOS A TRÊS MESES'", "TITULO", "'SEGUROS COMERCIALIZADOS A TRÊS MESES'"},
        {"GRU = 123", "GRU", "123"},
        {"MES=3", "MES", "3"},
        {"MES = 12", "MES", "12"},
        {"M1 = 2", "M1", "2"},
        {"D2 = 29", "D2", "29"},
        {"APOL = '1234'", "APOL", "'1234'"},
        {"TITULO = 'SINISTROS PENDENTES'", "TITULO", "'SINISTROS PENDENTES'"},
        {"TITULO = 'PARCELAS VENCENDO NO DIA'", "TITULO", "'PARCELAS VENCENDO NO DIA'"},
        {"TITULO = 'PRIMEIRA PARCELA VENCENDO NO DIA'", "TITULO", "'PRIMEIRA PARCELA VENCENDO NO DIA'"},
        {"TITULO = 'SEGUROS COMERCIALIZADOS A SEIS MESES'", "TITULO", "'SEGUROS COMERCIALIZADOS A SEIS MESES'"},
        {"TITULO = 'SEGUROS COMERCIALIZADOS A NOVE MESES'", "TITULO", "'SEGUROS COMERCIALIZADOS A NOVE MESES'"},
        {"TITULO = 'LISTAGEM DOS DOCUMENTOS VIGENTES VENCIDOS'", "TITULO",
         "'LISTAGEM DOS DOCUMENTOS VIGENTES VENCIDOS'"},
        {"DESDE = CurrentDate", "DESDE", "CurrentDate"},
        {"TITULO = \"ASPAS DUPLAS\"", "TITULO", "'ASPAS DUPLAS'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FormulaAssignment a = parseAssignment(QString::fromUtf8(c.text));
        EXPECT_EQ(a.name, QString::fromUtf8(c.name));
        EXPECT_EQ(formulaText(a.value), QString::fromUtf8(c.value));
    }
    // Each input is refused: a missing value, a missing name, an unclosed quote, a name with a
    // space, a missing "=".
    for (const char* bad : {"GRU = ", "= 5", "APOL = '12", "D 1 = 5", "D1 5"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parseAssignment(QString::fromUtf8(bad)), FormulaError);
    }
}

// Named formulas of a period report: their defaults select one period, the
// launch's assignments another.
class NamedFormulas : public test::ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        createSelectionTables();
        // With the defaults the definition selects 1 to 31 March 2016. APOL = '' makes "{@APOL} =
        // ''" true, so no policy filter applies. The subtitle prints the date parts as numbers.
        writeFile(QStringLiteral("PERIODO.RPT"), QStringLiteral(R"(TITLE "{@TITULO}"
SUBTITLE "De {@D1}/{@M1}/{@A1} a {@D2}/{@M2}/{@A2}"
FROM PROCEDE
FORMULA D1 = 1
FORMULA M1 = 3
FORMULA A1 = 2016
FORMULA D2 = 31
FORMULA M2 = 3
FORMULA A2 = 2016
FORMULA APOL = ''
FORMULA TITULO = 'PAGAMENTOS POR PERÍODO'
SELECT {PROCEDE.DATAPAGTO} >= Date({@A1}, {@M1}, {@D1}) and {PROCEDE.DATAPAGTO} <= Date({@A2}, {@M2}, {@D2}) and ({@APOL} = '' or {PROCEDE.APOLICE} = {@APOL})
SORT {PROCEDE.DATAPAGTO}
COLUMN {PROCEDE.CODIGO} "Código"
COLUMN {PROCEDE.APOLICE} "Apólice"
COLUMN {PROCEDE.DATAPAGTO} "Pagamento" WIDTH 10
)"));
    }

    // Runs PERIODO.RPT with no extra selection and with the assignments keyed by number, as a
    // launch passes them.
    std::shared_ptr<ReportDocument> run(std::map<int, QString> formulas)
    {
        return runReport({pathOf(QStringLiteral("PERIODO.RPT")), QString(), std::move(formulas)}, QString());
    }

    // Reads the first column, the code, of each row.
    static QStringList keys(const ReportDocument& doc)
    {
        QStringList out;
        for (const QStringList& row : doc.rows)
            out << row.first();
        return out;
    }
};

TEST_F(NamedFormulas, DefaultsApplyUntilALaunchAssignsThem)
{
    // Under the defaults only payment 9 falls in March 2016, and the title comes from the TITULO
    // default.
    const auto byDefault = run({});
    EXPECT_EQ(keys(*byDefault), QStringList{QStringLiteral("9")});
    EXPECT_EQ(byDefault->title, QStringLiteral("PAGAMENTOS POR PERÍODO"));

    // February 1 to 29, 2016 keeps payments 7 and 8. The date column prints as dd/MM/yyyy, while
    // the subtitle prints the bare numbers, "1/2/2016".
    const auto february = run({{0, QStringLiteral("D1 = 1")},
                               {1, QStringLiteral("M1 = 2")},
                               {2, QStringLiteral("A1 = 2016")},
                               {3, QStringLiteral("D2 = 29")},
                               {4, QStringLiteral("M2 = 2")},
                               {5, QStringLiteral("A2 = 2016")}});
    EXPECT_EQ(keys(*february), (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
    EXPECT_EQ(february->rows[1][2], QStringLiteral("29/02/2016"));
    EXPECT_EQ(february->pageText(0).filter(QStringLiteral("De 1/2/2016 a 29/2/2016")).size(), 1);

    // D1 and D2 keep their defaults, 1 and 31, so this selects 1 January to 31 March. APOL '321'
    // narrows the rows to 8 and 9, and an empty assignment at 8 is passed without causing a
    // failure.
    const auto card = run({{1, QStringLiteral("M1 = 1")},
                           {4, QStringLiteral("M2 = 3")},
                           {6, QStringLiteral("APOL = '321'")},
                           {7, QStringLiteral("TITULO = 'RENOVACAO NO DIA'")},
                           {8, QString()}});
    EXPECT_EQ(keys(*card), (QStringList{QStringLiteral("8"), QStringLiteral("9")}));
    EXPECT_EQ(card->title, QStringLiteral("RENOVACAO NO DIA"));
}

TEST_F(NamedFormulas, AssignmentTheDefinitionDoesNotDeclareOrCannotReadIsAFailure)
{
    // An undeclared name is UnknownFormula, and an unreadable or ill-typed value is BadFormula.
    // With M1 = 2, D1 = 30 gives Date(2016, 2, 30), found only when the definition builds the
    // date.
    const std::pair<QString, ReportFailure::Kind> cases[] = {
        {QStringLiteral("GRU = 123"), ReportFailure::Kind::UnknownFormula},
        {QStringLiteral("APOL = 'O'BRIEN'"), ReportFailure::Kind::BadFormula},
        {QStringLiteral("D1 = "), ReportFailure::Kind::BadFormula},
        // A day that does not exist, made of valid pieces: found where the
        // definition builds the date.
        {QStringLiteral("D1 = 30"), ReportFailure::Kind::BadDefinition},
        // A number where the definition compares a text.
        {QStringLiteral("APOL = 321"), ReportFailure::Kind::BadFormula},
    };
    for (const auto& [assignment, kind] : cases) {
        SCOPED_TRACE(assignment.toStdString());
        std::map<int, QString> formulas{{6, assignment}};
        // Day assignments go to slot 0 together with M1 = 2, so D1 = 30 names 30 February.
        if (assignment.startsWith(u'D'))
            formulas = {{0, assignment}, {1, QStringLiteral("M1 = 2")}};
        try {
            run(formulas);
            ADD_FAILURE() << "ran";
        } catch (const ReportFailure& f) {
            EXPECT_EQ(f.kind(), kind) << f.message().toStdString();
        }
    }
}

// Definitions of the agenda reports: the month and the title come from the
// launch, the end of a term is measured against the day of the run.
TEST_F(NamedFormulas, AgendaDefinitionsTakeTheMonthTitleAndTodayFromTheRun)
{
    // The default MES = 0 matches no month, so a run without an assignment keeps nothing.
    writeFile(QStringLiteral("RELNCLI3.RPT"),
              QStringLiteral("TITLE \"RENOVAÇÕES DO MÊS {@MES}\"\nFROM NAOCLIENTES\n"
                             "FORMULA MES = 0\nSELECT month({NAOCLIENTES.ANIV}) = {@MES}\n"
                             "COLUMN {NAOCLIENTES.CODIGO} \"Código\"\n"));
    // Keeps documents in force whose term ended before the run's day.
    writeFile(QStringLiteral("RENVENCI.RPT"),
              QStringLiteral("TITLE \"{@TITULO}\"\nFROM DOCUMENTOS\nFORMULA TITULO = 'VENCIDOS'\n"
                             "SELECT {DOCUMENTOS.VIGENTE} = 'V' and {DOCUMENTOS.VIGENCIAFINAL} < CurrentDate\n"
                             "SORT {DOCUMENTOS.PROPOSTA}\nCOLUMN {DOCUMENTOS.PROPOSTA} \"Proposta\"\n"));
    auto keysOf = [this](const char* file, std::map<int, QString> formulas) {
        return keys(*runReport({pathOf(QString::fromLatin1(file)), QString(), std::move(formulas)}, QString()));
    };
    try {
        EXPECT_EQ(keysOf("RELNCLI3.RPT", {{0, QStringLiteral("MES = 3")}}), QStringList{QStringLiteral("1")});
        EXPECT_EQ(keysOf("RELNCLI3.RPT", {{0, QStringLiteral("MES = 5")}}), QStringList{QStringLiteral("3")});
        EXPECT_TRUE(keysOf("RELNCLI3.RPT", {}).isEmpty());

        // At 5 March no document in force has ended yet. After today moves to 7 March, 100, 102
        // and 104 have ended.
        EXPECT_TRUE(keysOf("RENVENCI.RPT", {}).isEmpty());
        rt::Clock::setToday(QDate(2016, 3, 7));
        EXPECT_EQ(keysOf("RENVENCI.RPT", {}),
                  (QStringList{QStringLiteral("100"), QStringLiteral("102"), QStringLiteral("104")}));
        // The launch's TITULO replaces the default title 'VENCIDOS'.
        const auto titled = runReport({pathOf(QStringLiteral("RENVENCI.RPT")),
                                       QString(),
                                       {{0, QStringLiteral("TITULO = 'LISTAGEM DOS DOCUMENTOS VIGENTES VENCIDOS'")}}},
                                      QString());
        EXPECT_EQ(titled->title, QStringLiteral("LISTAGEM DOS DOCUMENTOS VIGENTES VENCIDOS"));
    } catch (const ReportFailure& f) {
        ADD_FAILURE() << f.message().toStdString();
    }
}

}  // namespace
