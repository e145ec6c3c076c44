#include "documents/instalments/ScheduleBooks.h"

#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace vorna;
using namespace vorna::documents::instalments;

namespace {

// Four stored rows of 300 commission and 150 pass-on, all of it producer 1's.
std::vector<StoredInstalment> fourRows()
{
    std::vector<StoredInstalment> rows(12);
    for (int k = 0; k < 12; ++k) {
        rows[k].VV1 = Variant(k < 4 ? 300.0 : 0.0);
        rows[k].VR1 = Variant(k < 4 ? 150.0 : 0.0);
        rows[k].R[0] = Variant(k < 4 ? 150.0 : 0.0);
    }
    return rows;
}

TEST(ScheduleBooks, AWriteThatLeavesAnAmountWithoutAnInstalmentIsNamed)
{
    const ScheduleBooks raised{1600, 800, {800, 0, 0, 0, 0}};
    StoredRowUpdates keepAll{};  // every row settled: nothing rewritten
    std::optional<UnplacedAmount> unplaced = unplacedAmount(raised, fourRows(), keepAll);
    ASSERT_TRUE(unplaced);
    EXPECT_EQ(unplaced->of, UnplacedAmount::Of::Commission);
    EXPECT_DOUBLE_EQ(unplaced->amount, 400);

    const ScheduleBooks passOnRaised{1200, 800, {800, 0, 0, 0, 0}};
    unplaced = unplacedAmount(passOnRaised, fourRows(), keepAll);
    ASSERT_TRUE(unplaced);
    EXPECT_EQ(unplaced->of, UnplacedAmount::Of::PassOn);
    EXPECT_DOUBLE_EQ(unplaced->amount, 200);

    // The total placed, one producer's share moved to another: that producer is named.
    StoredRowUpdates moved{};
    moved[3].PassOn = 150.0;
    moved[3].ProducerPassOns = {50.0, 100.0, 0.0, 0.0, 0.0};
    unplaced = unplacedAmount({1200, 600, {500, 250, 0, 0, 0}}, fourRows(), moved);
    ASSERT_TRUE(unplaced);
    EXPECT_EQ(unplaced->of, UnplacedAmount::Of::Producer);
    EXPECT_EQ(unplaced->producer, 2);
    EXPECT_DOUBLE_EQ(unplaced->amount, 150);

    // What adds up, less than half a cent aside, is no amount.
    StoredRowUpdates placed{};
    placed[3].Commission = 700.004;
    placed[3].PassOn = 350.0;
    placed[3].ProducerPassOns[0] = 350.0;
    EXPECT_FALSE(unplacedAmount(raised, fourRows(), placed));
}

TEST(ScheduleBooks, ASettlementInAdvanceNeverPaysBack)
{
    InstalmentValues paid;
    paid.PaidPassOnSum = 300;
    paid.PaidProducerPassOn = {300, 0, 0, 0, 0};
    const ScheduleBooks window{1200, 300, {200, 100, 0, 0, 0}};
    EXPECT_EQ(booksToKeep(window, paid, false).PassOn, 300);
    const ScheduleBooks settled = booksToKeep(window, paid, true);
    EXPECT_EQ(settled.Producers[0], 300);  // paid above its 200: kept
    EXPECT_EQ(settled.Producers[1], 100);
    EXPECT_EQ(settled.PassOn, 400);
    EXPECT_EQ(settled.Commission, 1200);
    // A pass-on total no producer's amount accounts for still counts.
    EXPECT_EQ(booksToKeep({0, 500, {}}, InstalmentValues{}, true).PassOn, 500);
}

// A new schedule's series against the window's amounts, within the count.
TEST(ScheduleBooks, ANewScheduleMustSpreadTheWholeAmounts)
{
    // Spread for ten instalments: 100 of commission, 50 of pass-on, producer
    // 2's 20 of it.
    InstalmentValues spreadForTen;
    for (int k = 0; k < 12; ++k) {
        const double on = k < 10 ? 1.0 : 0.0;
        spreadForTen.InstalmentCommissions[k] = Variant(100 * on);
        spreadForTen.InstalmentPassOns[k] = Variant(50 * on);
        spreadForTen.InstalmentProducerPassOns[0][k] = Variant(30 * on);
        spreadForTen.InstalmentProducerPassOns[1][k] = Variant(20 * on);
    }
    const ScheduleBooks window{1000, 500, {300, 200, 0, 0, 0}};
    struct Case {
        const char* what;
        ScheduleBooks window;
        double count;
        std::optional<UnplacedAmount::Of> of;
        int producer;
        double amount, total;
        bool fixedPassOn = false;
    } cases[] = {
        {"the count it was spread for", window, 10, {}, 0, 0, 0},
        {"a count that is no count of 1 to 11 takes all twelve", window, 12, {}, 0, 0, 0},
        {"count 0 alike", window, 0, {}, 0, 0, 0},
        {"count lowered to 7", window, 7, UnplacedAmount::Of::Commission, 0, 300, 1000},
        {"a commission the spread overshoots",
         {900, 500, {300, 200}},
         10,
         UnplacedAmount::Of::Commission,
         0,
         -100,
         900},
        {"the pass-on raised", {1000, 600, {300, 200}}, 10, UnplacedAmount::Of::PassOn, 0, 100, 600},
        {"a producer's share raised", {1000, 500, {300, 250}}, 10, UnplacedAmount::Of::Producer, 2, 50, 250},
        {"less than half a cent", {1000.004, 500, {300, 200}}, 10, {}, 0, 0, 0},
        // A fixed pass-on rule's total and producer 1 are fractions of the
        // net premium: only they may differ from the header's.
        {"a fixed rule's pass-on and producer 1", {1000, 777, {555, 200}}, 10, {}, 0, 0, 0, true},
        {"a fixed rule's commission", {900, 777, {555, 200}}, 10, UnplacedAmount::Of::Commission, 0, -100, 900, true},
        {"a fixed rule's commission below the count", window, 7, UnplacedAmount::Of::Commission, 0, 300, 1000, true},
        {"a fixed rule's producer 2", {1000, 777, {555, 250}}, 10, UnplacedAmount::Of::Producer, 2, 50, 250, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<UnplacedAmount> unplaced = unspreadAmount(c.window, spreadForTen, c.count, c.fixedPassOn);
        ASSERT_EQ(unplaced.has_value(), c.of.has_value());
        if (!unplaced)
            continue;
        EXPECT_EQ(unplaced->of, *c.of);
        EXPECT_EQ(unplaced->producer, c.producer);
        EXPECT_NEAR(unplaced->amount, c.amount, 1e-9);
        EXPECT_DOUBLE_EQ(unplaced->total, c.total);
        EXPECT_EQ(unplaced->remedy, UnplacedAmount::Remedy::Recalculate);
    }
}

// The box names the amount, and what to do about it; to a user the window
// masks commission figures from, what and what to do, with no amount and no
// percentage of the panel's to correct: they are out of that user's reach.
TEST(ScheduleBooks, TheBoxNamesTheAmountAndTheWayOut)
{
    // The amount as the window's amount boxes show it, in the user's regional format.
    const auto shown = [](double v) {
        return rt::Format(Variant(v), QStringLiteral("$#,##0.00;($#,##0.00)")).toStdString();
    };
    const std::string raise = "! AUMENTE O NÚMERO DE PARCELAS. NADA FOI GRAVADO.";
    const std::string recalculate = "! RECALCULE AS PARCELAS OU CORRIJA SEUS PERCENTUAIS. NADA FOI GRAVADO.";
    const std::string recalculateOnly = "! RECALCULE AS PARCELAS. NADA FOI GRAVADO.";
    const std::string chooseTheForm = "! ESCOLHA A FORMA DE PAGAMENTO DA COMISSÃO. NADA FOI GRAVADO.";
    const std::string askWhoSees =
        "! OS PERCENTUAIS DO RAMO NÃO FECHAM ESTE DOCUMENTO: PEÇA A UM USUÁRIO QUE VEJA AS COMISSÕES QUE LANCE AS "
        "PARCELAS. NADA FOI GRAVADO.";
    using Of = UnplacedAmount::Of;
    using Remedy = UnplacedAmount::Remedy;
    const struct {
        const char* what;
        UnplacedAmount unplaced;
        std::string seen, masked;
    } cases[] = {
        {"a stored schedule's commission",
         {Of::Commission, 0, 400},
         "NÃO HÁ PARCELA EM ABERTO PARA LANÇAR A COMISSÃO DE " + shown(400) + raise,
         "NÃO HÁ PARCELA EM ABERTO PARA LANÇAR A COMISSÃO" + raise},
        {"a stored schedule's pass-on",
         {Of::PassOn, 0, 200},
         "NÃO HÁ PARCELA EM ABERTO PARA LANÇAR O REPASSE DE " + shown(200) + raise,
         "NÃO HÁ PARCELA EM ABERTO PARA LANÇAR O REPASSE" + raise},
        {"a stored schedule's producer",
         {Of::Producer, 2, -150},
         "NÃO HÁ PARCELA EM ABERTO PARA LANÇAR O REPASSE DE " + shown(-150) + " DO PRODUTOR 2" + raise,
         "NÃO HÁ PARCELA EM ABERTO PARA LANÇAR O REPASSE DO PRODUTOR 2" + raise},
        // A new schedule's: the header's amount, what is missing or left over.
        {"a new schedule's commission missing",
         {Of::Commission, 0, 300, Remedy::Recalculate, 1000},
         "AS PARCELAS NÃO FECHAM A COMISSÃO DE " + shown(1000) + ": FALTAM " + shown(300) + recalculate,
         "AS PARCELAS NÃO FECHAM A COMISSÃO: FALTA VALOR" + recalculateOnly},
        {"a new schedule's producer left over",
         {Of::Producer, 2, -50, Remedy::Recalculate, 250},
         "AS PARCELAS NÃO FECHAM O REPASSE DE " + shown(250) + " DO PRODUTOR 2: SOBRAM " + shown(50) + recalculate,
         "AS PARCELAS NÃO FECHAM O REPASSE DO PRODUTOR 2: SOBRA VALOR" + recalculateOnly},
        // Percentages a recalculation would keep again: only a user who sees
        // commissions, who can correct them, places the amount.
        {"a new schedule's commission a recalculation would miss again",
         {Of::Commission, 0, 166.67, Remedy::AskWhoSeesCommissions, 1000},
         "AS PARCELAS NÃO FECHAM A COMISSÃO DE " + shown(1000) + ": FALTAM " + shown(166.67) + recalculate,
         "AS PARCELAS NÃO FECHAM A COMISSÃO: FALTA VALOR" + askWhoSees},
        // A stored schedule's under no payment form: nothing was spread.
        {"a stored schedule under no payment form",
         {Of::PassOn, 0, 480, Remedy::ChooseTheForm, 480},
         "AS PARCELAS NÃO FECHAM O REPASSE DE " + shown(480) + ": FALTAM " + shown(480) + chooseTheForm,
         "AS PARCELAS NÃO FECHAM O REPASSE: FALTA VALOR" + chooseTheForm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(unplacedAmountMessage(c.unplaced, true).toStdString(), c.seen);
        EXPECT_EQ(unplacedAmountMessage(c.unplaced, false).toStdString(), c.masked);
    }
}

}  // namespace
