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

TEST(ScheduleBooks, TheBoxNamesTheAmountAndTheWayOut)
{
    // The amount as the window's amount boxes show it, in the user's regional format.
    const auto shown = [](double v) {
        return rt::Format(Variant(v), QStringLiteral("$#,##0.00;($#,##0.00)")).toStdString();
    };
    EXPECT_EQ(unplacedAmountMessage({UnplacedAmount::Of::Commission, 0, 400}).toStdString(),
              "NÃO HÁ PARCELA EM ABERTO PARA LANÇAR A COMISSÃO DE " + shown(400) +
                  "! AUMENTE O NÚMERO DE PARCELAS. NADA FOI GRAVADO.");
    EXPECT_EQ(unplacedAmountMessage({UnplacedAmount::Of::PassOn, 0, 200}).toStdString(),
              "NÃO HÁ PARCELA EM ABERTO PARA LANÇAR O REPASSE DE " + shown(200) +
                  "! AUMENTE O NÚMERO DE PARCELAS. NADA FOI GRAVADO.");
    EXPECT_EQ(unplacedAmountMessage({UnplacedAmount::Of::Producer, 2, -150}).toStdString(),
              "NÃO HÁ PARCELA EM ABERTO PARA LANÇAR O REPASSE DE " + shown(-150) +
                  " DO PRODUTOR 2! AUMENTE O NÚMERO DE PARCELAS. NADA FOI GRAVADO.");
}

}  // namespace
