// Selections built from typed text keep exactly the rows whose value was typed.
#include "ReportFixture.h"

#include "platform/report/Formula.h"
#include "platform/report/FormulaText.h"

using namespace vorna;
using namespace vorna::report;

namespace {

class TypedSelection : public test::ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        createSelectionTables();
    }
    QStringList keys(const QString& selection)
    {
        return selectedKeys(QStringLiteral("CIAS"), QStringLiteral("CODIGO"), selection);
    }
};

TEST_F(TypedSelection, NumberBoxesSelectTheirCodeOrNothing)
{
    // Each pair is the typed text and the codes expected: blanks around a number are dropped, so "
    // 40 " selects 40, while empty text, a sign, a letter or a trailing formula such as "12 or 1 =
    // 1" selects no row at all.
    const std::pair<const char*, QStringList> cases[] = {
        {"12", {"12"}}, {" 40 ", {"40"}}, {"", {}}, {"12 or 1 = 1", {}}, {"1a", {}}, {"-3", {}},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(keys(numberSelection(QStringLiteral("{CIAS.CODIGO}"), QString::fromUtf8(typed))), expected) << typed;
}

TEST_F(TypedSelection, TextBoxesSelectTheTextAsTyped)
{
    // The apostrophe is matched as part of the typed name, so the one row holding that name, code
    // 40, is kept.
    EXPECT_EQ(keys(textSelection(QStringLiteral("{CIAS.NOME}"), QStringLiteral("BETA PLANOS D'OESTE"))),
              QStringList{"40"});
    // Quotes that would close the text and add a comparison stay part of the typed value, which no
    // name equals.
    EXPECT_EQ(keys(textSelection(QStringLiteral("{CIAS.NOME}"), QStringLiteral("x' or '1' = '1"))), QStringList{});
}

TEST(TypedAssignment, ANamedFormulaTakesTheTypedTextWhole)
{
    // A date, text with quotes and a null string each come back unchanged as one Text value, none
    // of it read as formula.
    for (const QString& typed : {QStringLiteral("04/03/2024"), QStringLiteral("x' or '1' = '1"), QString()}) {
        const FormulaAssignment a = parseAssignment(textSelection(QStringLiteral("DTCANCEL"), typed));
        EXPECT_EQ(a.name, QStringLiteral("DTCANCEL"));
        ASSERT_TRUE(a.value);
        EXPECT_EQ(a.value->kind, FormulaNode::Kind::Text);
        EXPECT_EQ(a.value->text, typed);
    }
}

}  // namespace

namespace {

// Formulas nested or joined beyond any the program writes are refused as
// unreadable, before they can exhaust the stack.
TEST(FormulaLimits, RefusesNestingAndJoinsBeyondReason)
{
    const auto nested = [](int depth) {
        // nested(2) gives "(({@A} = 1))": depth pairs of parentheses around one comparison.
        return QString(depth, u'(') + QStringLiteral("{@A} = 1") + QString(depth, u')');
    };
    const auto joined = [](int joins) {
        QString f = QStringLiteral("{@A} = 1");
        // joined(2) gives three comparisons linked by two "and"s.
        for (int i = 0; i < joins; ++i)
            f += QStringLiteral(" and {@A} = 1");
        return f;
    };
    EXPECT_NO_THROW(parseFormula(nested(20)));
    EXPECT_NO_THROW(parseFormula(joined(200)));
    EXPECT_NO_THROW(parseFormula(QString(20, u'-') + QStringLiteral("1 = 1")));
    // The limits lie between the accepted and refused sizes: 20 and 60 nesting levels, 200 and 600
    // joins, and 20 and 60 leading minus signs; sixty "not " prefixes are refused too.
    EXPECT_THROW(parseFormula(nested(60)), FormulaError);
    EXPECT_THROW(parseFormula(joined(600)), FormulaError);
    EXPECT_THROW(parseFormula(QString(60, u'-') + QStringLiteral("1 = 1")), FormulaError);
    EXPECT_THROW(parseFormula(QStringLiteral("not ").repeated(60) + QStringLiteral("{@A} = 1")), FormulaError);
}

}  // namespace
