/*
 * Checks the attendant window's target box, the MaskEdBox whose value is stored in XMETA.
 * Comma-decimal text, with or without thousand dots, is stored as a number, and an empty box is
 * stored as null. Text that is not a number fails the save with the type-mismatch box and leaves
 * both the table and the typed text as they were. Each test binds the fixture to the attendants
 * register, drives the window by typing and clicking, and reads rows back through storedNames and
 * storedField.
 */
#include "RegisterFixture.h"

#include "common/MessageTexts.h"
#include "platform/runtime/EngineError.h"

namespace vorna::test {
namespace {

// Sets reg to the attendants register before any test calls open(), because window() and every
// control lookup go through reg.
class AttendantTarget : public RegisterFixture {
protected:
    void SetUp() override
    {
        RegisterFixture::SetUp();
        reg = &attendants();
    }
};

TEST_F(AttendantTarget, IsStoredAsANumberOrLeftEmptyAndShownBack)
{
    open();
    struct Case {
        const char* name;
        const char* target;
        std::optional<double> stored;
    };
    // Traced cases: "1500,5" gives 1500.5 because the comma is the decimal mark, "1.234,56" gives
    // 1234.56 because the dot groups thousands, and "" gives null.
    const Case cases[] = {{"ANA", "1500,5", 1500.5}, {"BIA", "", std::nullopt}, {"CAIO", "1.234,56", 1234.56}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type(nameBox(), c.name);
        type(targetBox(), c.target);
        dialogs.expectOk();
        click("Command3D1");
        EXPECT_EQ(targetBox()->Text(), "");
        // The test counts on keys being numbered 1, 2, 3 in adding order from an empty table, so
        // the latest key equals the row count: 1 after ANA, 3 after CAIO.
        const long key = long(storedNames().size());
        const Variant stored = storedField(key, "XMETA");
        if (c.stored)
            EXPECT_DOUBLE_EQ(stored.toDouble(), *c.stored);
        else
            EXPECT_TRUE(stored.isNull());
    }

    // Shown back as the stored number's text, displayed as an amount while
    // the box does not have the focus.
    click("Command3D8");
    // Command3D8 shows the first row, ANA, again. Text() gives the stored number's text, while the
    // QLineEdit's own text holds the formatted amount.
    EXPECT_EQ(targetBox()->Text(), "1500,5");
    EXPECT_TRUE(targetBox()->QLineEdit::text().contains("1.500,50")) << targetBox()->QLineEdit::text().toStdString();
    click("Command3D6");
    EXPECT_EQ(nameBox()->text(), "BIA");
    EXPECT_EQ(targetBox()->Text(), "");
}

TEST_F(AttendantTarget, ThatIsNotANumberIsAWriteFailureAndStoresNothing)
{
    // The expected box joins, through msg::withNumber, the not-accepted text naming XMETA and the
    // type-mismatch error number.
    const QString failure = msg::withNumber(msg::ValueNotAccepted + QStringLiteral("XMETA: "), err::TypeMismatch);
    // The failure is checked once with no stored row and once with ZECA already stored.
    for (bool emptyTable : {true, false}) {
        SCOPED_TRACE(emptyTable ? "empty table" : "a row stored");
        ui::destroyAllWindows();
        if (!emptyTable)
            store("ZECA", 10);
        const std::vector<QString> before = storedNames();
        open();
        type(nameBox(), "ANA");
        type(targetBox(), "mil reais");
        dialogs.clear();
        dialogs.expectOk();
        click("Command3D1");
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        expectLastBox(failure, QString());
        EXPECT_EQ(storedNames(), before);
        // What was typed stays to correct.
        EXPECT_EQ(showing(), std::make_pair(QString(), QStringLiteral("ANA")));
        EXPECT_EQ(targetBox()->Text(), "mil reais");
        EXPECT_FALSE(shown());
    }

    // Nothing pending is left behind: the next addition stores only itself.
    type(nameBox(), "BIA");
    type(targetBox(), "7");
    // ZECA took key 1 in the second pass, so BIA must get key 2; an ANA left pending from the
    // failed save would show up as an extra name.
    dialogs.expectOk(QStringLiteral("Atendente Cadastrado com Codigo: 2"));
    click("Command3D1");
    EXPECT_EQ(storedNames(), (std::vector<QString>{"ZECA", "BIA"}));
    EXPECT_DOUBLE_EQ(storedField(2, "XMETA").toDouble(), 7.0);
}

}  // namespace
}  // namespace vorna::test
