#pragma once
#include "common/RecordWindowPatternFields.h"
#include "documents/instalments/InstalmentValues.h"
#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/ScheduleBooks.h"
#include "platform/runtime/Runtime.h"
#include "ui_Form14.h"

#include <array>
#include <vector>

namespace vorna::documents {

// The header boxes a schedule is computed from, and the number of the
// document it is written for. The completion step, the writers, the
// recalculations, the instalment panel and the endorsements read these boxes
// from here (the number box aside, which every routine of the window reads by
// name), and the completion step requires the field of every one as shown.
// The header boxes no schedule is made of (interest, IOF, discount,
// assistances and the like, which the premium recalculation adds up and the
// endorsements copy) are read by name, and the panel's own boxes of each
// instalment through InstalmentPanel.h.
struct ScheduleBoxes {
    static constexpr int kProducers = instalments::InstalmentValues::kProducers;

    explicit ScheduleBoxes(const Ui::Form14& u)
        : document(u.Text1), count(u.Text20), startDate(u.MaskEdBox8), advanceSettlement(u.MaskEdBox59),
          rewrite(u.Check5), line(u.Text4), type(u.Combo2), netPremium(u.MaskEdBox1), policyCost(u.MaskEdBox3),
          grossPremium(u.MaskEdBox5), commissionRate(u.MaskEdBox6), commission(u.MaskEdBox11),
          passOnTotal(u.MaskEdBox18), paymentForm(u.Combo7),
          premiumSplit(u.Check8), producerCodes{u.Text18, u.Text25, u.Text26, u.Text32, u.Text33},
          producerShares{u.MaskEdBox12, u.MaskEdBox13, u.MaskEdBox14, u.MaskEdBox75, u.MaskEdBox77},
          producerPassOns{u.MaskEdBox15, u.MaskEdBox16, u.MaskEdBox17, u.MaskEdBox76, u.MaskEdBox82}
    {
    }

    ui::TextBox* document;
    ui::TextBox* count;
    ui::MaskEdBox* startDate;          // where the due dates begin
    ui::MaskEdBox* advanceSettlement;  // a pass-on settled in advance
    ui::CheckBox* rewrite;             // whether stored rows are rewritten at all
    ui::TextBox* line;                 // the line of business and
    ui::PickList* type;                // the document type, which pick a fixed pass-on rule
    ui::MaskEdBox* netPremium;
    ui::MaskEdBox* policyCost;
    ui::MaskEdBox* grossPremium;
    ui::MaskEdBox* commissionRate;
    ui::MaskEdBox* commission;
    ui::MaskEdBox* passOnTotal;
    ui::PickList* paymentForm;   // the payment form and
    ui::CheckBox* premiumSplit;  // the premium split: the window's own, no field
    // The share sum was taken from the producers' shares when the panel opened.
    std::array<ui::TextBox*, kProducers> producerCodes;
    std::array<ui::MaskEdBox*, kProducers> producerShares;
    std::array<ui::MaskEdBox*, kProducers> producerPassOns;

    // Producers 4 and 5 came after the others, and a policy may leave their
    // pass-on boxes blank: where the endorsements read such a blank box it
    // reads 0, where every other routine takes a blank box for no number.
    static constexpr bool passOnMayBeBlank(int producer) { return producer >= 3; }
    enum class BlankPassOn { NoNumber, ZeroWhereItMayBe };
    // The producers' pass-on amounts as their boxes hold them; a box without
    // a number raises 13.
    std::array<double, kProducers> passOnAmounts(BlankPassOn blank) const
    {
        std::array<double, kProducers> amounts{};
        for (int j = 0; j < kProducers; ++j) {
            const QString text = record::boxText(producerPassOns[j]);
            const bool zero = blank == BlankPassOn::ZeroWhereItMayBe && passOnMayBeBlank(j) && rt::Trim(text).isEmpty();
            amounts[j] = zero ? 0.0 : instalments::numberOf(text);
        }
        return amounts;
    }

    // The amounts a schedule spreads over its instalments, in the order of
    // ScheduleBooks: the commission, the pass-on total and each producer's.
    // The writers read them through books(), and what they write is measured
    // box by box against the header as stored.
    std::vector<const QWidget*> amountsToSpread() const
    {
        std::vector<const QWidget*> boxes{commission, passOnTotal};
        boxes.insert(boxes.end(), producerPassOns.begin(), producerPassOns.end());
        return boxes;
    }
    instalments::ScheduleBooks books(BlankPassOn blank) const
    {
        return {instalments::numberOf(record::boxText(commission)),
                instalments::numberOf(record::boxText(passOnTotal)), passOnAmounts(blank)};
    }
    // The words that name an amount box to the user, as the window's labels do.
    QString captionOf(const QWidget* box) const
    {
        if (box == commission)
            return QStringLiteral("VALOR DA COMISSÃO");
        if (box == passOnTotal)
            return QStringLiteral("REPASSE TOTAL");
        if (box == netPremium)
            return QStringLiteral("PRÊMIO LÍQUIDO");
        for (int j = 0; j < kProducers; ++j)
            if (box == producerPassOns[j])
                return QStringLiteral("REPASSE DO %1° PRODUTOR").arg(j + 1);
        return box->objectName();
    }

    std::vector<const QWidget*> all() const
    {
        std::vector<const QWidget*> boxes{document,       count,      startDate,   advanceSettlement, rewrite,
                                          line,           type,       netPremium,  policyCost,        grossPremium,
                                          commissionRate, commission, passOnTotal, paymentForm,       premiumSplit};
        boxes.insert(boxes.end(), producerCodes.begin(), producerCodes.end());
        boxes.insert(boxes.end(), producerShares.begin(), producerShares.end());
        boxes.insert(boxes.end(), producerPassOns.begin(), producerPassOns.end());
        return boxes;
    }
};

}  // namespace vorna::documents
