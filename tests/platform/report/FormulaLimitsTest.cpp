// The parser's limits: whatever it accepts SQLite runs, whatever it refuses it
// refuses at once, and a formula written back reads again the same.
#include "ReportFixture.h"

#include "platform/database/TextRules.h"
#include "platform/report/Formula.h"
#include "platform/report/FormulaSql.h"
#include "platform/report/ReportEngine.h"

#include <functional>
#include <limits>

using namespace vorna;
using namespace vorna::report;

namespace {

// A fixture whose SetUp adds the selection tables after the base SetUp, so the shapes below can
// query CIAS and DOCUMENTOS. keys() turns a ReportFailure into a recorded test failure and an
// empty list, so one bad shape does not stop the loop over the others.
class FormulaAtItsLimits : public test::ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        createSelectionTables();
    }
    // Returns the key column of the rows that `selection` keeps; on a ReportFailure it records the
    // message and returns an empty list, which then fails the caller's comparison.
    QStringList keys(const QString& table, const QString& key, const QString& selection)
    {
        try {
            return selectedKeys(table, key, selection);
        } catch (const ReportFailure& f) {
            ADD_FAILURE() << f.message().toStdString();
            return {};
        }
    }
};

// True only when parseFormula returns. Any FormulaError counts as a refusal; other exceptions are
// not caught here and propagate.
bool accepted(const QString& formula)
{
    try {
        parseFormula(formula);
        return true;
    } catch (const FormulaError&) {
        return false;
    }
}

QString repeated(const QString& text, int times) { return text.repeated(times); }

// A formula of each shape nested k times; each keeps the same rows whatever k is.
struct Shape {
    const char* name;
    const char* table;
    const char* key;
    // Builds the formula nested k deep; for every k it must keep only the rows in `expected`.
    std::function<QString(int)> make;
    QStringList expected;
};

// The condition each shape reduces to, so most shapes expect the single key "12".
const QString Twelve = QStringLiteral("{CIAS.CODIGO} = 12");

// Gives k copies of `before`, then `inner`, then k copies of `after`; e.g. k = 2 with "(", "x",
// ")" gives "((x))".
QString wrapped(int k, const QString& before, const QString& inner, const QString& after)
{
    return repeated(before, k) + inner + repeated(after, k);
}

// Each shape adds k levels that leave the result unchanged. An even count of "not" or "-" cancels
// out. A group adds a term that is true for 12 or a term that is false for every row. In
// DatesOfYears, Date(year(x), 12, 5) keeps the year, so each extra level rebuilds the same date.
const Shape Shapes[] = {
    {"NotPairs", "CIAS", "CODIGO", [](int k) { return repeated(QStringLiteral("not "), 2 * k) + Twelve; }, {"12"}},
    {"Minuses", "CIAS", "CODIGO", [](int k) { return repeated(QStringLiteral("- "), 2 * k) + Twelve; }, {"12"}},
    {"AlternatingGroups",
     "CIAS",
     "CODIGO",
     [](int k) {
         // One level is "({CIAS.CODIGO} > 0 and (" … " or {CIAS.CODIGO} = -1))". This alternates
         // an "and" group with an "or" group, so depth grows by two groups per k.
         return wrapped(k, QStringLiteral("({CIAS.CODIGO} > 0 and ("), Twelve,
                        QStringLiteral(" or {CIAS.CODIGO} = -1))"));
     },
     {"12"}},
    {"NotOfGroups",
     "CIAS",
     "CODIGO",
     [](int k) { return wrapped(k, QStringLiteral("not (not "), Twelve, QStringLiteral(" or {CIAS.CODIGO} < 0)")); },
     {"12"}},
    {"IsNullOfIsNull",
     "CIAS",
     "CODIGO",
     [](int k) {
         // The IsNull calls nest k deep around the field, and one leading "not" negates the whole
         // nest. The "and Twelve" still restricts the rows to 12.
         return QStringLiteral("not ") +
                wrapped(k, QStringLiteral("IsNull("), QStringLiteral("{CIAS.CODIGO}"), QStringLiteral(")")) +
                QStringLiteral(" and ") + Twelve;
     },
     {"12"}},
    {"DatesOfYears",
     "DOCUMENTOS",
     "PROPOSTA",
     [](int k) {
         // With k = 2 this is Date(year(Date(year({DOCUMENTOS.VIGENCIAINICIAL}), 12, 5)), 12, 5),
         // the same date as k = 1. Proposal 100 must start in 2015 for the expected row.
         return wrapped(k, QStringLiteral("Date(year("), QStringLiteral("{DOCUMENTOS.VIGENCIAINICIAL}"),
                        QStringLiteral("), 12, 5)")) +
                QStringLiteral(" = Date(2015, 12, 5) and {DOCUMENTOS.PROPOSTA} = 100");
     },
     {"100"}},
    {"OrTerms",
     "CIAS",
     "CODIGO",
     [](int k) { return repeated(QStringLiteral("{CIAS.CODIGO} = -1 or "), k) + Twelve; },
     {"12"}},
    {"AndTerms",
     "CIAS",
     "CODIGO",
     [](int k) { return repeated(QStringLiteral("{CIAS.CODIGO} > 0 and "), k) + Twelve; },
     {"12"}},
    {"DeepGroupsAmongManyTerms",
     "CIAS",
     "CODIGO",
     [](int k) {
         // The nesting grows with k, while the "or" tail shrinks by two terms per k. With k = 100
         // there are 300 extra terms. std::max keeps the count at zero once k passes 250.
         const QString deep =
             wrapped(k, QStringLiteral("({CIAS.CODIGO} > 0 and ("), Twelve, QStringLiteral(" or {CIAS.CODIGO} = -1))"));
         return deep + repeated(QStringLiteral(" or {CIAS.CODIGO} = -1"), std::max(0, 500 - 2 * k));
     },
     {"12"}},
};

// For each shape, a binary search finds the deepest formula the parser accepts, and that formula
// is then run as a real selection.
TEST_F(FormulaAtItsLimits, EveryFormulaTheParserAcceptsAtItsLimitsRunsOnAReport)
{
    for (const Shape& shape : Shapes) {
        SCOPED_TRACE(shape.name);
        // The largest k accepted: the shapes grow with k, so the answer is one boundary.
        int most = 0, refused = 600;
        ASSERT_FALSE(accepted(shape.make(refused))) << "no limit met";
        // The gap halves each round, so 0..600 takes about ten parses. If the limit were k = 137,
        // the bounds would close to most = 137 and refused = 138.
        while (refused - most > 1) {
            const int k = (most + refused) / 2;
            (accepted(shape.make(k)) ? most : refused) = k;
        }
        // A limit below 5 would refuse ordinary formulas, so the test stops this shape here.
        ASSERT_GE(most, 5) << "the limit stops formulas of a reasonable size";
        // The deepest accepted formula must also compile to SQL that SQLite runs and must keep the
        // shape's expected rows.
        EXPECT_EQ(keys(QString::fromLatin1(shape.table), QString::fromLatin1(shape.key), shape.make(most)),
                  shape.expected);
    }
}

TEST(FormulaText, WritesAParsedFormulaSoThatItReadsAgainTheSame)
{
    const QString chain = repeated(QStringLiteral("{CIAS.CODIGO} = 1 or "), 60) + Twelve;
    const QString formulas[] = {
        chain,
        repeated(QStringLiteral("{CIAS.CODIGO} > 0 and "), 60) + Twelve,
        QStringLiteral(
            "{A.B} = 1 or {A.B} = 2 and {A.C} = 'x' or not ({A.B} = 3 or {A.B} = 4) or ({A.B} = 5 or {A.B} = 6)"),
        QStringLiteral("{A.D} in Date(2016, 1, 1) to CurrentDate and -{A.B} <= -2 and IsNull({@F})"),
    };
    for (const QString& text : formulas) {
        SCOPED_TRACE(text.toStdString());
        // Round trip: text is parsed, written back, then parsed again. The second write must equal
        // the first, and sqlNesting must match, so writing back adds or drops no groups.
        const Formula once = parseFormula(text);
        const QString written = formulaText(once);
        const Formula again = parseFormula(written);
        EXPECT_EQ(formulaText(again), written);
        EXPECT_EQ(again->sqlNesting, once->sqlNesting);
    }
    // Sixty "or" links plus Twelve give 61 operands, all held by one node rather than by a chain
    // of nested nodes.
    EXPECT_EQ(parseFormula(chain)->args.size(), 61u) << "a run of one operator is one node";
}

// A number written back (in a message, in a column's source text) reads again
// as the same number, however small or large: the reader takes no exponent.
TEST(FormulaText, NumbersWrittenBackReadAsTheSameNumber)
{
    // A compiler with no tables and no named formulas is enough to evaluate a constant; valueOf
    // reads the number it yields.
    const ReportSchema noTables;
    const std::map<QString, Formula> noNames;
    const FormulaCompiler compiler(noTables, noNames, QString::fromLatin1(db::text::CollationName));
    auto valueOf = [&](const QString& text) { return compiler.constant(parseFormula(text)).numberValue(); };

    // The values run from the smallest subnormal to the largest double, plus values that do not
    // print exactly in few digits, such as 0.1 and 0.30000000000000004.
    const double values[] = {0.00001,
                             1e20,
                             -7.25,
                             123456789012345678.0,
                             0.1,
                             0,
                             3,
                             0.30000000000000004,
                             -1e-7,
                             1e-300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min()};
    for (const double v : values) {
        SCOPED_TRACE(v);
        // The node is built by hand, so the number is exactly `v` and not something the parser
        // read.
        auto number = std::make_shared<FormulaNode>();
        number->number = v;
        const QString written = formulaText(number);
        try {
            // Exact equality: the written text must hold enough digits to give back the very same
            // double.
            EXPECT_EQ(valueOf(written), v) << written.toStdString();
        } catch (const FormulaError& e) {
            // Only 40 characters are shown, because without an exponent the largest double writes
            // out about 309 digits.
            ADD_FAILURE() << written.left(40).toStdString() << ": " << e.message().toStdString();
        }
    }
    // Typed numbers, including ".5" and "-12.50", must keep their value when written back, and the
    // written text must itself be stable under a further round trip.
    for (const char* typed : {"0.00001", "100000000000000000000", "-0.1", "123456789012345678", ".5", "-12.50"}) {
        SCOPED_TRACE(typed);
        const Formula once = parseFormula(QString::fromLatin1(typed));
        const QString written = formulaText(once);
        EXPECT_EQ(valueOf(written), valueOf(QString::fromLatin1(typed))) << written.toStdString();
        EXPECT_EQ(formulaText(parseFormula(written)), written);
    }
    // Digits beyond a double's range would stand for infinity or zero.
    for (const QString& beyond : {u'1' + QString(400, u'0'), QStringLiteral("0.") + QString(400, u'0') + u'1'}) {
        // One followed by 400 zeros overflows a double, and 0.(400 zeros)1 underflows it. Both
        // must be refused with the "fora do alcance" message rather than read as infinity or zero.
        try {
            parseFormula(beyond);
            ADD_FAILURE() << "read " << beyond.left(20).toStdString();
        } catch (const FormulaError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("fora do alcance"))) << e.message().toStdString();
        }
    }
}

TEST(FormulaRefusal, AHugeNestedTextIsRefusedWithoutReadingItAll)
{
    // 1 << 20 = 1,048,576 characters. Each text below repeats its piece so it comes to about that
    // size; e.g. "IsNull(" has 7 characters, repeated 149,796 times.
    const qsizetype megabyte = 1 << 20;
    const QString texts[] = {
        QString(megabyte, u'('),
        repeated(QStringLiteral("not "), int(megabyte / 4)),
        QString(megabyte, u'-'),
        repeated(QStringLiteral("IsNull("), int(megabyte / 7)),
        repeated(QStringLiteral("1 = 1 or "), int(megabyte / 9)),
    };
    // The test checks only that each text ends in a FormulaError; every text nests deeply or ends
    // in the middle of an expression.
    for (const QString& text : texts)
        EXPECT_THROW(parseFormula(text), FormulaError) << text.left(20).toStdString();
}

// Named formulas are expanded where they are used: their nesting counts
// through the names, whatever the length of a chain of them.
class NamedFormulaChains : public test::ReportFixture {
protected:
    // Same order as above: base SetUp first, then the selection tables the chain's formula reads.
    void SetUp() override
    {
        ReportFixture::SetUp();
        createSelectionTables();
    }

    // N1 .. Nlinks, each naming the next through `link` ("%1" the next name),
    // the last selecting insurer 12; the selection names N1.
    void writeChain(int links, const QString& link)
    {
        QString text = QStringLiteral("FROM CIAS\nSELECT {@N1}\nCOLUMN {CIAS.CODIGO} \"Código\"\n");
        // With links = 3 and link "%1", this writes N1 = {@N2} and N2 = {@N3}; the next line ends
        // the chain with N3 = {CIAS.CODIGO} = 12.
        for (int i = 1; i < links; ++i)
            text += QStringLiteral("FORMULA N%1 = ").arg(i) + link.arg(QStringLiteral("{@N%1}").arg(i + 1)) + u'\n';
        text += QStringLiteral("FORMULA N%1 = {CIAS.CODIGO} = 12\n").arg(links);
        writeFile(QStringLiteral("CADEIA.RPT"), text);
    }

    // The first column of the rows of a run that should go through.
    QStringList rows()
    {
        ReportControl control;
        control.setReportFileName(windowsStylePath(QStringLiteral("CADEIA.RPT")));
        QStringList keys;
        // A failed run returns the list {"failed"}, so the caller's comparison shows the failure
        // instead of reading an absent document.
        if (!control.run())
            return {QStringLiteral("failed")};
        // Reads the rows of the latest launch the sink recorded.
        for (const QStringList& row : sink.launches.back().document->rows)
            keys << row.first();
        return keys;
    }
    // The text of the one box of a run that should be refused.
    QString refusal()
    {
        ReportControl control;
        control.setReportFileName(windowsStylePath(QStringLiteral("CADEIA.RPT")));
        // Clears earlier boxes and answers OK to the one expected box. If no box appeared, an
        // empty text is returned so the callers' contains() checks fail.
        dialogs.clear();
        dialogs.expectOk();
        EXPECT_FALSE(control.run());
        EXPECT_EQ(dialogs.boxes.size(), 1u);
        return dialogs.boxes.empty() ? QString() : dialogs.box(0).text;
    }
};

TEST_F(NamedFormulaChains, AChainPastTheNestingLimitIsRefusedInTheBoxAtAnyLength)
{
    const QString plain = QStringLiteral("%1");
    const QString negated = QStringLiteral("not %1");
    // "%1 or %1 …" holds %1 a hundred times, and arg() fills every one. With 4 links, N1 expands
    // into 100 × 100 × 100 = 1,000,000 uses of N4.
    const QString repeatedOr = QStringLiteral("%1") + QStringLiteral(" or %1").repeated(99);
    const struct {
        const char* shape;
        int links;
        const QString& link;
        const char* refusal;  // nullptr: runs
    } cases[] = {
        {"short chain", 11, plain, nullptr},
        {"short chain of not", 11, negated, nullptr},  // ten "not"
        {"chain", 20000, plain, "aninhamento profundo demais (contando as fórmulas que {@N1} usa)"},
        {"chain of not", 20000, negated, "aninhamento profundo demais"},
        // A short chain whose every link names the next a hundred times.
        {"names repeated", 4, repeatedOr, "fórmula grande demais"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        writeChain(c.links, c.link);
        // Cases without a refusal text must run and keep only insurer 12.
        if (!c.refusal) {
            EXPECT_EQ(rows(), QStringList{QStringLiteral("12")});
            continue;
        }
        const QString box = refusal();
        EXPECT_TRUE(box.contains(QStringLiteral("Erro na linha 2 da definição"))) << box.toStdString();
        EXPECT_TRUE(box.contains(QString::fromUtf8(c.refusal))) << box.toStdString();
    }
}

TEST_F(NamedFormulaChains, AFormulaThatNamesItselfThroughOthersIsRefused)
{
    // N1 names N2 and N2 names N1, so expanding either never ends; the refusal names N1.
    writeFile(QStringLiteral("CADEIA.RPT"), QStringLiteral("FROM CIAS\nSELECT {@N1}\nCOLUMN {CIAS.CODIGO} \"C\"\n"
                                                           "FORMULA N1 = {@N2}\nFORMULA N2 = not {@N1}\n"));
    const QString box = refusal();
    EXPECT_TRUE(box.contains(QStringLiteral("a fórmula N1 usa a si mesma"))) << box.toStdString();
}

// Declaring a formula costs the same however many came before it.
TEST_F(NamedFormulaChains, ADefinitionDeclaresThirtyThousandFormulas)
{
    // The selection keeps rows whose code equals F12, that is 12. Only the result is checked, not
    // the time the declarations take.
    QString text = QStringLiteral("FROM CIAS\nSELECT {CIAS.CODIGO} = {@F12}\nCOLUMN {CIAS.CODIGO} \"C\"\n");
    for (int i = 1; i <= 30000; ++i)
        text += QStringLiteral("FORMULA F%1 = %1\n").arg(i);
    writeFile(QStringLiteral("CADEIA.RPT"), text);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("12")});
}

}  // namespace
