/*
 * Recomputes the gross premium, the brokerage commission and each producer's pass-on from the
 * schedule boxes, then totals the pass-ons. Empty boxes are zeroed first so every amountOf reads a
 * number, and empty producer codes and shares become "0".
 */
#include "documents/EntryAmounts.h"
#include "documents/Form14.h"
#include "documents/ScheduleBoxes.h"

#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents {

using entry::amountOf;
using entry::setAmount;
using entry::zeroIfEmpty;

void Form14::RecalculatePremiumAndCommission()
{
    const ScheduleBoxes boxes(*ui);
    for (ui::MaskEdBox* box : {boxes.netPremium, ui->MaskEdBox2, boxes.policyCost, ui->MaskEdBox4, boxes.grossPremium,
                               boxes.commissionRate, ui->MaskEdBox10, ui->MaskEdBox19, boxes.producerShares[0]})
        zeroIfEmpty(box);

    const double net = amountOf(boxes.netPremium);
    const double interest = amountOf(ui->MaskEdBox2);
    const double cost = amountOf(boxes.policyCost);
    const double iof = amountOf(ui->MaskEdBox4);
    const double assistances = amountOf(ui->MaskEdBox19);
    // With net 1000, interest 50, cost 30, IOF 80 and no assistances, the gross premium is 1160.
    setAmount(boxes.grossPremium, iof + net + interest + cost + assistances);

    const double percent = amountOf(boxes.commissionRate);
    const bool onInterest = ui->Check4->Value() == ui::CheckBox::Checked;
    // At 10% this gives 105 with Check4 checked (on 1050) and 100 without it.
    setAmount(boxes.commission, percent * (onInterest ? net + interest : net) / 100);

    // Shares have to be zeroed before codes, since once a code box holds "0" its trim check no
    // longer finds it empty.
    for (const int n : {2, 1, 0, 3, 4})
        if (rt::Trim(boxes.producerCodes[n]->text()).isEmpty())
            boxes.producerShares[n]->setText(QStringLiteral("0"));
    for (const int n : {2, 1, 0, 3, 4})
        if (rt::Trim(boxes.producerCodes[n]->text()).isEmpty())
            boxes.producerCodes[n]->setText(QStringLiteral("0"));

    db::Recordset& producers = recordsets_->PRODUTOR;
    for (int n = 0; n < ScheduleBoxes::kProducers; ++n) {
        ui::MaskEdBox* share = boxes.producerShares[n];
        // The first producer of that code in any branch; a code that is no
        // whole number names none.
        const std::optional<QString> code = db::wholeNumber(boxes.producerCodes[n]->text());
        if (!code)
            continue;
        // A code box that was set to "0" above searches for CODIGO = 0.
        producers.FindFirst(QStringLiteral("CODIGO = ") + *code);
        if (producers.NoMatch())
            continue;
        const Variant option = producers.field(QStringLiteral("JUROS"));
        double base = 0.0;
        // A null JUROS counts as "C"; any other value leaves the base at 0, so the pass-on becomes
        // 0.
        if (option.isNull() || rt::CStr(option) == u"C")
            base = percent * (net + interest) / 100;
        else if (rt::CStr(option) == u"S")
            base = percent * net / 100;
        const Variant fixed = producers.field(QStringLiteral("FIXO"));
        // A producer with a fixed amount has its share zeroed and keeps the pass-on already in its
        // box; otherwise a base of 105 at a 20% share gives 21.
        if (fixed.isNull() || fixed.isEmpty() || rt::CDbl(fixed) == 0.0)
            setAmount(boxes.producerPassOns[n], base * amountOf(share) / 100);
        else
            share->setText(QStringLiteral("0"));
    }

    double passedOn = 0.0;
    for (ui::MaskEdBox* passOn : boxes.producerPassOns) {
        zeroIfEmpty(passOn);
        passedOn += amountOf(passOn);
    }
    setAmount(boxes.passOnTotal, passedOn);
}

}  // namespace vorna::documents
