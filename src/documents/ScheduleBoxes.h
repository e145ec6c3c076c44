#pragma once
#include "common/RecordWindowPatternFields.h"
#include "documents/instalments/InstalmentValues.h"
#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/ScheduleBooks.h"
#include "platform/runtime/Runtime.h"
#include "ui_Form14.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vorna::documents {

// How a routine takes the schedule's header boxes: as they stand (the
// recalculation, the endorsements' amounts); for the panel's opener, as they stand
// but for a commission figure masked from the user, read as the header holds
// it (Form14::masksReadAsStored); or, for a writer, each measured against the
// header as stored at the moment it is read (Form14::storedHeaderReader),
// which refuses a box that holds what the header does not (an amount box
// holding no number included), and reads an amount as the header holds it,
// whether the box shows it cents aside or masks it.
class BoxReader {
public:
    // The text that stands in for the box's own, or nullopt to read the box.
    using Measure = std::function<std::optional<QString>(const QWidget*)>;
    BoxReader() = default;
    explicit BoxReader(Measure measure) : measure_(std::move(measure)) {}

    QString text(const QWidget* box) const
    {
        const std::optional<QString> standIn = measured(box);
        return standIn ? *standIn : record::boxText(box);
    }
    bool holdsCharacters(const QWidget* box) const
    {
        const std::optional<QString> standIn = measured(box);
        return standIn ? !standIn->isEmpty() : !record::boxIsEmpty(box);
    }
    // The number the box holds; 13 when it holds none.
    double number(const QWidget* box) const { return instalments::numberOf(text(box)); }

private:
    std::optional<QString> measured(const QWidget* box) const { return measure_ ? measure_(box) : std::nullopt; }
    Measure measure_;
};

// The header boxes a schedule is computed from, and the number of the
// document it is written for. The completion step, the writers, the
// recalculations, the instalment panel and the endorsements read these boxes
// from here (the number box aside, which every routine of the window reads by
// name). The writers read them through storedHeaderReader, which measures
// each against the header but the count and the settlement date (the
// spreading box they read by name): those say what the finish is to do and
// are weighed against what the show loaded. The completion step requires the
// field of every one as shown.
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
    // The writers work the share sum out of the producers' shares as the
    // header holds them, as the routine that made the panel summed them.
    std::array<ui::TextBox*, kProducers> producerCodes;
    std::array<ui::MaskEdBox*, kProducers> producerShares;
    std::array<ui::MaskEdBox*, kProducers> producerPassOns;

    // Producers 4 and 5 came after the others, and a policy may leave their
    // pass-on boxes blank (instalments::isBlank): the endorsements read such
    // a box as 0; the recalculations find no number in it (13), and a writer
    // refuses it as not stored, unless the window masks it from the user,
    // when the header's value stands in for it.
    static constexpr bool passOnMayBeBlank(int producer) { return producer >= 3; }
    enum class BlankPassOn { NoNumber, ZeroWhereItMayBe };
    // The producers' pass-on amounts as `read` takes their boxes; a box
    // without a number raises 13.
    std::array<double, kProducers> passOnAmounts(BlankPassOn blank, const BoxReader& read = {}) const
    {
        std::array<double, kProducers> amounts{};
        for (int j = 0; j < kProducers; ++j) {
            const QString text = read.text(producerPassOns[j]);
            const bool zero =
                blank == BlankPassOn::ZeroWhereItMayBe && passOnMayBeBlank(j) && instalments::isBlank(text);
            amounts[j] = zero ? 0.0 : instalments::numberOf(text);
        }
        return amounts;
    }

    // The amounts a schedule spreads over its instalments, in the order of
    // ScheduleBooks: the commission, the pass-on total and each producer's.
    instalments::ScheduleBooks books(BlankPassOn blank, const BoxReader& read = {}) const
    {
        return {read.number(commission), read.number(passOnTotal), passOnAmounts(blank, read)};
    }
    // The words that name a header box to the user, as the window's labels do.
    QString captionOf(const QWidget* box) const
    {
        const std::pair<const QWidget*, const char*> captions[] = {
            {commission, "VALOR DA COMISSÃO"}, {passOnTotal, "REPASSE TOTAL"},
            {netPremium, "PRÊMIO LÍQUIDO"},    {policyCost, "CUSTO DE APÓLICE"},
            {grossPremium, "PRÊMIO BRUTO"},    {commissionRate, "PERCENTUAL DE COMISSÃO"},
            {startDate, "INÍCIO DE VIGÊNCIA"}, {line, "PLANO"},
            {type, "TIPO DO DOCUMENTO"},
        };
        for (const auto& [named, caption] : captions)
            if (box == named)
                return QString::fromUtf8(caption);
        for (int j = 0; j < kProducers; ++j) {
            if (box == producerPassOns[j])
                return QStringLiteral("REPASSE DO %1° PRODUTOR").arg(j + 1);
            if (box == producerCodes[j])
                return QStringLiteral("CÓDIGO DO %1° PRODUTOR").arg(j + 1);
            if (box == producerShares[j])
                return QStringLiteral("PERCENTUAL DO %1° PRODUTOR").arg(j + 1);
        }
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
