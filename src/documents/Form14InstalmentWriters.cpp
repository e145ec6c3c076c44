// The writers of a document's twelve PARCELAS rows: a new schedule (a new
// document, or a stored one without rows), the arrays of an altered document,
// the rewrite of its stored rows and the update in place. Every box is read
// before the first row is touched, and each writer's rows go in one
// transaction: all of them are stored, or none. The amounts they spread are
// those the shown document's header holds as stored, and a stored
// document's rows are written only when they then add up to them.
#include "documents/DocumentFields.h"
#include "documents/Form14.h"
#include "documents/InstalmentPanel.h"
#include "documents/ScheduleBoxes.h"

#include "common/ProgramState.h"
#include "common/RecordWindowPatternFields.h"
#include "documents/instalments/InstalmentArrays.h"
#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/PaymentForm.h"
#include "documents/instalments/ScheduleBooks.h"
#include "documents/instalments/SeriesEdits.h"
#include "documents/instalments/StoredRows.h"
#include "documents/instalments/WriterShares.h"
#include "platform/runtime/RegionalText.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents {

namespace ins = instalments;

namespace {

constexpr int kN = ins::InstalmentValues::kInstalments;
constexpr int kP = ins::InstalmentValues::kProducers;

double numberIn(const QWidget* box) { return ins::numberOf(record::boxText(box)); }
bool holdsCharacters(const QWidget* box) { return !record::boxIsEmpty(box); }

// The date a date box holds; 13 when it holds none.
Variant dateIn(const ui::MaskEdBox* box) { return rt::CDate(Variant(box->Text())); }

std::array<QString, kP> producerCodes(const ScheduleBoxes& b)
{
    std::array<QString, kP> codes;
    for (int j = 0; j < kP; ++j)
        codes[j] = b.producerCodes[j]->text();
    return codes;
}

// The dates this step writes. Pass-on dates: only a settlement date typed
// since the document was shown, which puts the pass-on still owed, in total
// and per producer, on the first instalment within the count not yet paid.
// No received date is written. Due dates: the panel's, and the month chain
// for instalments within the count that have none.
void datesOfThisStep(const ScheduleBoxes& b, int32_t advanceLoaded, double count,
                     const std::vector<ins::StoredInstalment>& stored, const ins::SettledRows& settled,
                     ins::InstalmentValues& values)
{
    values.InstalmentDueDates = ins::dueDatesToStore(values.InstalmentDueDates, stored, count);
    values.InstalmentPassOnDates.fill(Variant(QString()));
    ins::clearReceived(values);
    if (!holdsCharacters(b.advanceSettlement) || advanceLoaded != 0)
        return;
    const Variant date = dateIn(b.advanceSettlement);
    const ins::ScheduleBooks amounts = b.books(ScheduleBoxes::BlankPassOn::NoNumber);
    std::array<double, kP> owed = amounts.Producers;
    for (int j = 0; j < kP; ++j)
        owed[j] -= values.PaidProducerPassOn[j];
    ins::settleAdvancePassOn(values, date, owed, amounts.PassOn - values.PaidPassOnSum, settled.Paid, count);
}

// A write whose rows would not add up to the window's amounts is refused
// before a row is touched; UnplacedAmount tells the completion step which.
// Without a payment form nothing is spread, and the open rows would be
// written without their amounts.
void keepTheBooks(const ScheduleBoxes& b, int32_t advanceLoaded, const ins::InstalmentValues& values,
                  const std::vector<ins::StoredInstalment>& rows, const ins::StoredRowUpdates& updates)
{
    if (rows.empty())
        return;
    const ins::ScheduleBooks window = b.books(ScheduleBoxes::BlankPassOn::NoNumber);
    const bool settling = holdsCharacters(b.advanceSettlement) && advanceLoaded == 0;
    if (auto unplaced = ins::unplacedAmount(ins::booksToKeep(window, values, settling), rows, updates)) {
        if (ins::paymentFormOf(b.paymentForm->Text()) == ins::PaymentForm::Other)
            unplaced->remedy = ins::UnplacedAmount::Remedy::ChooseTheForm;
        throw *unplaced;
    }
}

template <class T>
void setOptional(db::Recordset& rs, const char* field, const std::optional<T>& value)
{
    if (value)
        rs.setField(QLatin1String(field), Variant(*value));
}

void addRow(db::Recordset& rs, int32_t document, const ins::InstalmentRow& row)
{
    rs.AddNew();
    rs.setField(QStringLiteral("PROPOSTA"), Variant(document));
    rs.setField(QStringLiteral("NUMERO"), Variant::integer(row.Number));
    setOptional(rs, "DV1", row.DueDate);
    setOptional(rs, "DP1", row.ReceivedDate);
    setOptional(rs, "DR1", row.PassOnDate);
    rs.setField(QStringLiteral("VV1"), Variant(row.Commission));
    rs.setField(QStringLiteral("VP1"), Variant(row.ReceivedCommission));
    rs.setField(QStringLiteral("VR1"), Variant(row.PassOn));
    setOptional(rs, "VCA", row.PolicyCostShare);
    for (int j = 0; j < kP; ++j)
        setOptional(rs, QStringLiteral("P%1").arg(j + 1).toLatin1().constData(), row.ProducerCodes[j]);
    for (int j = 0; j < kP; ++j)
        setOptional(rs, QStringLiteral("R%1").arg(j + 1).toLatin1().constData(), row.ProducerPassOns[j]);
    setOptional(rs, "VALOR", row.Amount);
    rs.setField(QStringLiteral("FILIAL"), Variant::integer(ins::kWrittenBranch));
    setOptional(rs, "CA", row.Flag);
    rs.Update();
}

void editRow(db::Recordset& rs, const ins::StoredRowUpdate& row)
{
    const auto written = ins::writtenColumns(row);
    rs.Edit();
    ins::forEachColumn(
        [&rs](const QString& column, const std::optional<Variant>& value) {
            if (value)
                rs.setField(column, *value);
        },
        written);
    rs.Update();
}

// Update k over the row of bookmark k, inside the caller's transaction.
void writeStoredRows(db::Recordset& rs, const std::vector<Variant>& bookmarks, const ins::StoredRowUpdates& rows)
{
    try {
        for (std::size_t k = 0; k < bookmarks.size() && k < rows.size(); ++k) {
            rs.setBookmark(bookmarks[k]);
            editRow(rs, rows[k]);
        }
    } catch (...) {
        rs.CancelUpdate();
        throw;
    }
}

}  // namespace

QStringList Form14::scheduleFields() { return fieldTable().fieldsOf(ScheduleBoxes(*ui).all()); }

// A box may hold what was typed since the show, or what a header save that
// stored nothing recomputed: rows spread from it would add up to an amount
// no header holds. Cents aside, as the books count. A blank box measures as
// 0, as a Null field does, so that a box emptied since the show is refused
// here with the window kept, not cleared by the writer's reading of it.
void Form14::requireAmountsAsStored(const std::vector<const QWidget*>& spread)
{
    const DocumentFields& table = fieldTable();
    requireShownDocument(table.fieldsOf(spread));
    const db::Recordset& header = recordsets_->DOCUMENTOS;
    for (const QWidget* box : spread) {
        const Variant stored = header.field(table.fieldsOf({box}).value(0));
        const double held = stored.isNull() || stored.isEmpty() ? 0.0 : rt::CDbl(stored);
        const double shown = rt::Trim(record::boxText(box)).isEmpty() ? 0.0 : numberIn(box);
        if (!ins::sameAmount(shown, held))
            throw ins::AmountNotStored{ScheduleBoxes(*ui).captionOf(box)};
    }
}

std::optional<int32_t> Form14::shownNumber() const { return DocumentNumberIn(ui->Text1->text()); }

int32_t Form14::documentNumber() const
{
    const std::optional<int32_t> number = shownNumber();
    if (!number)
        regional::raise(err::TypeMismatch);
    return *number;
}

Variant Form14::auditDocumentNumber() const
{
    const std::optional<int32_t> number = shownNumber();
    return number ? Variant(*number) : Variant::null();
}

void Form14::InsertDocumentInstalments() { writeNewSchedule(true); }

void Form14::WriteNewInstalments() { writeNewSchedule(false); }

void Form14::writeNewSchedule(bool fixedRules)
{
    ins::InstalmentValues& values = values_.Instalments;
    const ScheduleBoxes b(*ui);
    const int32_t document = documentNumber();
    ins::WriterShareInputs in;
    // A fixed rule spreads fractions of the net premium too, unless the
    // pass-on is settled in advance, which puts the amounts whole on the first.
    std::vector<const QWidget*> spread = b.amountsToSpread();
    if (fixedRules) {
        in.FixedRule = ins::fixedPassOnRule(numberIn(b.line), b.type->Text());
        if (in.FixedRule != 0 && !holdsCharacters(b.advanceSettlement))
            spread.push_back(b.netPremium);
    }
    auto t = vorna::state().MainDatabase.transaction();
    requireAmountsAsStored(spread);
    const ins::ScheduleBooks amounts = b.books(ScheduleBoxes::BlankPassOn::NoNumber);
    in.CommissionValue = amounts.Commission;
    in.PassOnTotal = amounts.PassOn;
    in.ProducerPassOns = amounts.Producers;
    in.CommissionPercentage = numberIn(b.commissionRate);
    in.ProducerShareSum = rt::CDbl(values_.ProducerShareSum.isEmpty() ? Variant(0) : values_.ProducerShareSum);
    for (int k = 1; k <= kN; ++k) {
        in.CommissionPercentages[k - 1] = numberIn(panel::commissionBox(this, k));
        in.PassOnPercentages[k - 1] = numberIn(panel::passOnBox(this, k));
    }
    in.PaymentForm = b.paymentForm->Text();
    in.InstalmentCount = numberIn(b.count);
    if (holdsCharacters(b.startDate))
        in.StartDate = Variant(b.startDate->Text());
    if (holdsCharacters(b.advanceSettlement))
        in.AdvanceSettlementDate = dateIn(b.advanceSettlement);
    if (in.FixedRule != 0)
        in.NetPremium = numberIn(b.netPremium);
    ins::NewRowInputs rowInputs;
    if (holdsCharacters(b.policyCost))
        rowInputs.PolicyCost = numberIn(b.policyCost);
    rowInputs.ProducerCodes = producerCodes(b);
    for (int k = 1; k <= kN; ++k)
        if (holdsCharacters(panel::valueBox(this, k)))
            rowInputs.Amounts[k - 1] = numberIn(panel::valueBox(this, k));

    ins::InstalmentValues computed = values;
    ins::computeWriterShares(in, computed);
    // A fixed rule's pass-on is fractions of the net premium, never the window's.
    // Under any payment form, an empty one included, the rows are the
    // percentages' spread, and the percentages may be another panel's.
    if (in.FixedRule == 0) {
        const ins::ScheduleBooks window{in.CommissionValue, in.PassOnTotal, in.ProducerPassOns};
        if (const auto unplaced = ins::unspreadAmount(window, computed, in.InstalmentCount))
            throw *unplaced;
    }
    values = std::move(computed);
    values.SeriesDocumentNumber = document;
    const ins::InstalmentRows rows = ins::newScheduleRows(values, rowInputs);
    db::Recordset& rs = recordsets_->PARCELAS;
    try {
        for (const ins::InstalmentRow& row : rows)
            addRow(rs, document, row);
        t.commit();
    } catch (...) {
        rs.CancelUpdate();
        throw;
    }
}

void Form14::PrepareInstalmentArrays()
{
    ins::InstalmentValues& values = values_.Instalments;
    const ScheduleBoxes b(*ui);
    ins::InstalmentArrayInputs in;
    in.StartDate = dateIn(b.startDate);
    in.PaymentForm = b.paymentForm->Text();
    const ins::PaymentForm form = ins::paymentFormOf(in.PaymentForm);
    in.Count = ins::wholeOf(b.count->text());
    in.DocumentNumber = documentNumber();
    if (ins::paysInAdvance(form) || ins::paysSpread(form)) {
        const ins::ScheduleBooks amounts = b.books(ScheduleBoxes::BlankPassOn::NoNumber);
        in.CommissionValue = amounts.Commission;
        in.PassOnTotal = amounts.PassOn;
        in.ProducerPassOns = amounts.Producers;
    }
    if (values.SameCountFlag != 1)
        in.GrossPremium = numberIn(b.grossPremium);

    const ins::PanelRows rows = ins::prepareInstalmentArrays(in, values);
    for (int k = 1; k <= kN; ++k) {
        const ins::PanelRow& row = rows[k - 1];
        ui::MaskEdBox* due = panel::dueBox(this, k);
        if (row.stripDueDateMask)
            due->setMask(QString());
        if (row.dueDate)
            due->setText(*row.dueDate);
        if (row.value)
            panel::valueBox(this, k)->setText(*row.value);
    }
}

// Always worked out again: series computed earlier, even for this document
// and its rows as they stand, may be of amounts the window no longer holds.
void Form14::seriesForShownDocument(int32_t document, const std::vector<ins::StoredInstalment>& rows)
{
    ins::recalculateFromStoredRows(recalculationInputs(), document, rows, values_.Instalments);
}

// The rows are read and written in one transaction, which keeps other
// workstations from changing them in between.
void Form14::RewriteStoredInstalments()
{
    const ScheduleBoxes b(*ui);
    if (!vorna::state().session.hasRight(Right::ACD) || b.rewrite->Value() == ui::CheckBox::Unchecked)
        return;
    ins::InstalmentValues& values = values_.Instalments;
    const int32_t document = documentNumber();
    const int32_t count = ins::wholeOf(b.count->text());
    auto t = vorna::state().MainDatabase.transaction();
    requireAmountsAsStored(b.amountsToSpread());
    const DocumentInstalments stored = readDocumentInstalments(document);
    seriesForShownDocument(document, stored.rows);
    const ins::SettledRows settled = ins::settledRowsOf(stored.rows);
    datesOfThisStep(b, values_.AdvancePassOnFlag, count, stored.rows, settled, values);
    for (int k = 2; k <= kN; ++k)
        if (count < k)
            panel::valueBox(this, k)->setText(QStringLiteral("0"));
    ins::StoredRowInputs in;
    in.ProducerCodes = producerCodes(b);
    for (int k = 1; k <= kN; ++k)
        if (holdsCharacters(panel::valueBox(this, k)))
            in.Amounts[k - 1] = numberIn(panel::valueBox(this, k));
    const ins::StoredRowUpdates rows = ins::rewrittenRows(values, in, count, settled);
    keepTheBooks(b, values_.AdvancePassOnFlag, values, stored.rows, rows);
    writeStoredRows(recordsets_->PARCELAS, stored.bookmarks, rows);
    t.commit();
}

// Which rows are settled is read from the rows themselves, as they stand.
void Form14::UpdateInstalmentsSameCount()
{
    const ScheduleBoxes b(*ui);
    if (!vorna::state().session.hasRight(Right::ACD) || b.rewrite->Value() == ui::CheckBox::Unchecked)
        return;
    ins::InstalmentValues& values = values_.Instalments;
    const int32_t document = documentNumber();
    auto t = vorna::state().MainDatabase.transaction();
    requireAmountsAsStored(b.amountsToSpread());
    const DocumentInstalments stored = readDocumentInstalments(document);
    seriesForShownDocument(document, stored.rows);
    if (values.ReceivedInstalmentCount == 0 && values.PaidPassOnCount == 0) {
        PrepareInstalmentArrays();
        if (values.SameCountFlag == 1) {
            for (int k = 0; k < kN; ++k)
                values.InstalmentDueDates[k] = Variant(values.CapturedDueDates[k]);
            values.SameCountFlag = 0;
        }
        RewriteStoredInstalments();
        t.commit();
        return;
    }
    const double count = numberIn(b.count);
    const ins::SettledRows settled = ins::settledRowsOf(stored.rows);
    datesOfThisStep(b, values_.AdvancePassOnFlag, count, stored.rows, settled, values);
    ins::StoredRowInputs in;
    in.ProducerCodes = producerCodes(b);
    for (int k = 1; k <= kN; ++k)
        if (!record::boxText(panel::valueBox(this, k)).isEmpty())
            in.Amounts[k - 1] = numberIn(panel::valueBox(this, k));
    const ins::StoredRowUpdates rows = ins::updatedInPlace(values, in, count, settled);
    keepTheBooks(b, values_.AdvancePassOnFlag, values, stored.rows, rows);
    writeStoredRows(recordsets_->PARCELAS, stored.bookmarks, rows);
    t.commit();
}

}  // namespace vorna::documents
