// The two percentages and the fixed value exclude each other: two workstations'
// saves never leave a row with one workstation's rate and the other's fixed value.
#include "ProducerFixture.h"

#include <QTest>
#include <functional>

namespace vorna::test {
namespace {

class ProducerUnitsTest : public ProducerFixture {
protected:
    void SetUp() override
    {
        ProducerFixture::SetUp();
        addProducer(1, Branch, "ANA", {{"TELEFONE", "111"}});
        open();
    }
    // Producer 1 stored with both percentages and the fixed value at 0, shown.
    ProducerWindow& showZeroRates()
    {
        elsewhere("COMISSAO = 0, COMISSAONOVOS = 0, FIXO = 0");
        click(w().first);
        EXPECT_EQ(text(w().fixed), "0");
        return w();
    }
    void elsewhere(const char* assignments)
    {
        SecondWorkstation(pathOf("VORNA.MDB"))
            .exec(QStringLiteral("UPDATE PRODUTOR SET %1 WHERE CODIGO = 1").arg(assignments).toUtf8().constData());
    }
    // Typed and left with Tab, so the rate box rules run.
    static void typeAndLeave(QWidget* box, const QString& typed)
    {
        type(box, typed);
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    double stored(const char* field) { return producer(1).field(field).toDouble(); }
};

struct MixCase {
    const char* what;
    const char* elsewhere;  // the other workstation's stored change
    std::function<void(ProducerWindow&)> typed;
    ui::MaskEdBox* ProducerWindow::*ruled;  // the box the rule set to "0", equal to its show
    double renewal, newBusiness, fixed;     // stored after the refusal
};

TEST_F(ProducerUnitsTest, ARateAndAFixedValueFromTwoSavesAreRefusedNotStoredTogether)
{
    const MixCase cases[] = {
        {"a renewal rate over a fixed value stored elsewhere", "FIXO = 500",
         [](ProducerWindow& w) { typeAndLeave(w.renewalRate, "10"); }, &ProducerWindow::fixed, 0, 0, 500},
        {"a fixed value over a new-business rate stored elsewhere", "COMISSAONOVOS = 7",
         [](ProducerWindow& w) { typeAndLeave(w.fixed, "150"); }, &ProducerWindow::newRate, 0, 7, 0},
    };
    for (const MixCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProducerWindow& w = showZeroRates();
        elsewhere(c.elsewhere);
        c.typed(w);
        const QString typedRenewal = text(w.renewalRate);
        const QString typedFixed = text(w.fixed);
        dialogs.expectOk(msg::ChangedElsewhere + "1 - ANA\n" + msg::ChangedElsewhereNothingStored);
        click(w.save);
        EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttentionExclaimed);
        EXPECT_EQ(stored("COMISSAO"), c.renewal);
        EXPECT_EQ(stored("COMISSAONOVOS"), c.newBusiness);
        EXPECT_EQ(stored("FIXO"), c.fixed);
        EXPECT_TRUE(auditRows().empty());
        // What was typed, and what the rule put beside it, stays for another try.
        EXPECT_TRUE(shown());
        EXPECT_EQ(text(w.renewalRate), typedRenewal);
        EXPECT_EQ(text(w.fixed), typedFixed);
        EXPECT_EQ(text(w.*c.ruled), "0");
    }
}

TEST_F(ProducerUnitsTest, ASaveTouchingNoRateKeepsTheRatesStoredElsewhere)
{
    ProducerWindow& w = showZeroRates();
    elsewhere("FIXO = 500");
    type(w.telephone, "222");
    click(w.save);
    EXPECT_EQ(producer(1).field("TELEFONE").toString(), "222");
    EXPECT_EQ(stored("FIXO"), 500);
    EXPECT_EQ(auditRows().size(), 1u);
}

}  // namespace
}  // namespace vorna::test
