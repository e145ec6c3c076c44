// The instalment recalculation chain: the stored rows reloaded, or the panel
// opened and filled from the line of business for a document without rows,
// then what is still open spread over the open instalments. The arithmetic is
// in documents/instalments/; here the boxes are read and the results placed.
#include "documents/DocumentRecord.h"
#include "documents/EntryAmounts.h"
#include "documents/Form14.h"
#include "documents/InstalmentPanel.h"
#include "documents/ScheduleBoxes.h"
#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/PanelDivisors.h"
#include "documents/instalments/PaymentForm.h"
#include "documents/instalments/Recalculation.h"
#include "documents/instalments/ScheduleSeries.h"
#include "documents/instalments/SeriesEdits.h"
#include "documents/instalments/SettledSums.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "platform/runtime/EngineError.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents {

using namespace instalments;

namespace {

constexpr int kRows = InstalmentValues::kInstalments;

// The percentages `rows` would show, taken out of them: each box that would
// show one takes "0" instead, one left empty stays so (and is kept as 0).
MaskedPanelPercentages keptOutOfSight(PanelRows& rows, int32_t document)
{
    MaskedPanelPercentages kept{document};
    const auto keep = [](std::optional<QString>& text, double& figure) {
        if (!text || isBlank(*text))
            return;
        figure = numberOf(*text);
        text = QStringLiteral("0");
    };
    for (int k = 0; k < kRows; ++k) {
        keep(rows[k].commissionPercent, kept.commission[k]);
        keep(rows[k].passOnPercent, kept.passOn[k]);
    }
    return kept;
}

}  // namespace

void Form14::applyPanelRows(const PanelRows& rows)
{
    for (int k = 1; k <= kRows; ++k) {
        const PanelRow& row = rows[k - 1];
        ui::MaskEdBox* due = panel::dueBox(this, k);
        ui::MaskEdBox* value = panel::valueBox(this, k);
        ui::MaskEdBox* commission = panel::commissionBox(this, k);
        ui::MaskEdBox* passOn = panel::passOnBox(this, k);
        if (row.stripDueDateMask)
            due->setMask(QString());
        if (row.dueDate)
            due->setText(*row.dueDate);
        if (row.value)
            value->setText(*row.value);
        if (row.commissionPercent)
            commission->setText(*row.commissionPercent);
        if (row.passOnPercent)
            passOn->setText(*row.passOnPercent);
        if (row.disableCommission || row.disableRow)
            commission->setEnabled(false);
        if (row.disablePassOn || row.disableRow)
            passOn->setEnabled(false);
        if (row.disableRow) {
            due->setEnabled(false);
            value->setEnabled(false);
        }
    }
}

RecalculationInputs Form14::recalculationInputs(const BoxReader& read)
{
    const ScheduleBoxes boxes(*ui);
    RecalculationInputs in;
    in.paymentForm = read.text(boxes.paymentForm);
    in.count = instalmentCount(read.text(boxes.count));
    in.splitPremium = boxes.premiumSplit->Value() == ui::CheckBox::Checked;
    if (in.splitPremium)
        in.grossPremium = read.number(boxes.grossPremium);
    // Read only under the four payment forms, the only ones that spread them.
    if (paymentFormOf(in.paymentForm) != PaymentForm::Other)
        in.toSpread = boxes.books(ScheduleBoxes::BlankPassOn::NoNumber, read);
    return in;
}

// Every box is read before the reload, so a count outside 1 to 12 or an
// amount that does not read leaves the window as it was.
void Form14::RecalculateInstalments()
{
    const RecalculationInputs in = recalculationInputs(BoxReader());
    const int32_t document = documentNumber();

    LoadInstalmentGrid();
    applyPanelRows(recalculateInstalments(in, values_.Instalments));
    values_.Instalments.SeriesDocumentNumber = document;
}

// Series another document left are forgotten before this one's rows are taken
// in. A number box without a whole number is refused before anything changes,
// so a panel is never opened for a document that has no number.
void Form14::LoadInstalmentGrid()
{
    const int32_t document = documentNumber();
    loadedInstalments_ = {document, readDocumentInstalments(document)};
    const std::vector<StoredInstalment>& stored = loadedInstalments_.run.rows;
    if (values_.Instalments.SeriesDocumentNumber != document)
        forgetSeries(values_.Instalments);
    for (int k = 1; k <= kRows; ++k)
        panel::valueBox(this, k)->setMask(QString());
    applyPanelRows(loadStoredInstalments(stored, values_.Instalments));
    if (stored.empty())
        OpenInstalmentPanel();
}

// A commission figure masked from the user is no figure: the panel is worked
// out from the header's, which the finish spreads and divides by. Masked, the
// rate reads as its divisor already, and its box keeps what the window showed.
void Form14::OpenInstalmentPanel()
{
    const ScheduleBoxes boxes(*ui);
    const BoxReader read = masksReadAsStored();
    ui->Frame3D16->setVisible(true);
    values_.MaskedPercentages.reset();
    // The percentages masked from the user are the opening's own, which the
    // finish spreads: their boxes take no typing, so that none typed is lost.
    // They are set all together, so the first tells for all: each lookup
    // searches the whole window.
    const bool masked = CommissionsMasked(vorna::state().session);
    if (panel::commissionBox(this, 1)->isReadOnly() != masked) {
        for (int k = 1; k <= kRows; ++k) {
            panel::commissionBox(this, k)->setReadOnly(masked);
            panel::passOnBox(this, k)->setReadOnly(masked);
        }
    }
    const auto& shares = boxes.producerShares;
    values_.ProducerShareSum = openingShareSum(read.text(shares[0]), read.text(shares[1]), read.text(shares[2]));
    if (const std::optional<QString> percent = nonZeroCommissionPercent(read.text(boxes.commissionRate)))
        boxes.commissionRate->setText(*percent);

    FillInstalmentGridFromRamo();

    const int32_t count = wholeOf(boxes.count->text());
    if (count >= 1 && count <= 11)
        for (int k = count + 1; k <= kRows; ++k)
            panel::dueBox(this, k)->setEnabled(false);
    values_.SaveMode = {DocumentSaveMode::PanelOpened, shownNumber()};
    // The masks taken off stay off until the window is loaded again.
    for (int k = std::max(2, count + 1); k <= kRows; ++k) {
        panel::dueBox(this, k)->setMask(QString());
        panel::dueBox(this, k)->setText(QString());
        panel::valueBox(this, k)->setText(QString());
    }
    ui->MaskEdBox20->setFocus(Qt::OtherFocusReason);
}

void Form14::FillInstalmentGridFromRamo()
{
    const ScheduleBoxes boxes(*ui);
    if (boxes.line->text().isEmpty())
        return;
    if (!entry::findCodeRow(recordsets_->RAMOS, boxes.line->text())) {
        msg::notFound(NoSuchLine);
        boxes.line->setFocus(Qt::OtherFocusReason);
        return;
    }

    const BoxReader read = masksReadAsStored();
    ScheduleInputs in = percentageInputs(read, values_.ProducerShareSum);
    in.startDate = Variant(read.text(boxes.startDate));
    in.grossPremium = numberOf(read.text(boxes.grossPremium));
    if (paymentFormOf(in.paymentForm) != PaymentForm::Other)
        in.toSpread = boxes.books(ScheduleBoxes::BlankPassOn::NoNumber, read);
    PanelRows rows = fillScheduleFromLine(in, values_.Instalments);
    // Worked out from the figures masked from the user, the percentages would
    // tell them: they stay out of sight for this opening's finish.
    if (CommissionsMasked(vorna::state().session))
        values_.MaskedPercentages = keptOutOfSight(rows, documentNumber());
    applyPanelRows(rows);
}

ScheduleInputs Form14::percentageInputs(const BoxReader& read, const Variant& producerShareSum)
{
    const ScheduleBoxes boxes(*ui);
    const db::Recordset& lines = recordsets_->RAMOS;
    ScheduleInputs in;
    in.paymentForm = read.text(boxes.paymentForm);
    in.count = instalmentCount(read.text(boxes.count));
    in.commissionPercent = read.text(boxes.commissionRate);
    in.producerShareSum = producerShareSum;
    for (int k = 0; k < kRows; ++k)
        in.lineCommissions[k] = lines.field(QStringLiteral("COM%1").arg(k + 1));
    return in;
}

// The opener's and the filler's own reading of the boxes, through `read`
// instead, and the line found without a box, nor the place in RAMOS, nor a
// value of the window changed.
std::optional<MaskedPanelPercentages> Form14::percentagesOfAnOpeningNow(const BoxReader& read)
{
    const ScheduleBoxes boxes(*ui);
    db::Recordset& lines = recordsets_->RAMOS;
    const std::optional<Variant> place =
        lines.BOF() || lines.EOF() ? std::nullopt : std::optional<Variant>(lines.bookmark());
    if (!entry::findCodeRow(lines, read.text(boxes.line)))
        return std::nullopt;  // a miss leaves the recordset where it was
    ScheduleInputs in;
    try {
        const auto& shares = boxes.producerShares;
        in = percentageInputs(read, openingShareSum(read.text(shares[0]), read.text(shares[1]), read.text(shares[2])));
    } catch (...) {
        if (place)
            lines.setBookmark(*place);
        throw;
    }
    if (place)
        lines.setBookmark(*place);
    if (const std::optional<QString> percent = nonZeroCommissionPercent(in.commissionPercent))
        in.commissionPercent = *percent;
    PanelRows rows = linePercentages(in);
    return keptOutOfSight(rows, documentNumber());
}

}  // namespace vorna::documents
