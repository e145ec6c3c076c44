// The writers of a document's twelve PARCELAS rows: a new schedule (a new
// document, or a stored one without rows), the arrays of an altered document,
// the rewrite of its stored rows and the update in place. Every box is read
// before the first row is touched, and each writer's rows go in one
// transaction: all of them are stored, or none. The header boxes are read
// through storedHeaderReader, so that no row holds, or is computed from, a
// value the shown document's header does not hold as stored: the count, the
// settlement date and the spreading box alone are read as typed, since they
// say what the finish is to do (the payment form and the premium split are
// the window's own, no field of the header). The rows are written only when
// they add up to the header's amounts (under a fixed pass-on rule, the
// commission and the producers the rule leaves alone).
#include "documents/DocumentFields.h"
#include "documents/DocumentRecord.h"
#include "documents/Form14.h"
#include "documents/InstalmentPanel.h"
#include "documents/ScheduleBoxes.h"

#include "common/ProgramState.h"
#include "common/RecordWindowPatternFields.h"
#include "documents/instalments/InstalmentArrays.h"
#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/PanelDivisors.h"
#include "documents/instalments/PaymentForm.h"
#include "documents/instalments/ScheduleBooks.h"
#include "documents/instalments/SeriesEdits.h"
#include "documents/instalments/StoredRows.h"
#include "documents/instalments/WriterShares.h"
#include "platform/runtime/RegionalText.h"
#include "platform/runtime/Runtime.h"

#include <stdexcept>

namespace vorna::documents {

namespace ins = instalments;

namespace {

constexpr int kN = ins::InstalmentValues::kInstalments;
constexpr int kP = ins::InstalmentValues::kProducers;

double numberIn(const QWidget* box) { return ins::numberOf(record::boxText(box)); }

// The panel's values, each where its box holds characters.
ins::InstalmentValues::Series<std::optional<double>> panelValues(QWidget* window)
{
    ins::InstalmentValues::Series<std::optional<double>> values;
    for (int k = 1; k <= kN; ++k)
        if (!record::boxIsEmpty(panel::valueBox(window, k)))
            values[k - 1] = numberIn(panel::valueBox(window, k));
    return values;
}

// The date a date box holds; 13 when it holds none.
Variant dateIn(const BoxReader& read, const ui::MaskEdBox* box) { return rt::CDate(Variant(read.text(box))); }

std::array<QString, kP> producerCodes(const ScheduleBoxes& b, const BoxReader& read)
{
    std::array<QString, kP> codes;
    for (int j = 0; j < kP; ++j)
        codes[j] = read.text(b.producerCodes[j]);
    return codes;
}

// The divisor of the pass-on fraction, from the producers' shares as the
// routine that made the panel took it: the header save of a new document sums
// the five, the panel's opener the first three as whole numbers.
double producerShareSum(const ScheduleBoxes& b, const BoxReader& read, bool savedWithTheHeader)
{
    std::array<QString, kP> shares;
    for (int j = 0; j < kP; ++j)
        shares[j] = read.text(b.producerShares[j]);
    return savedWithTheHeader ? ins::savedShareSum(shares)
                              : rt::CDbl(ins::openingShareSum(shares[0], shares[1], shares[2]));
}

// The field the window shows in the box; none for the window's own boxes.
const DocumentField* fieldShownIn(const DocumentFields& table, const QWidget* box)
{
    const auto shows = std::find_if(table.fields.begin(), table.fields.end(), [box](const DocumentField& f) {
        return f.shown != Shown::Never && (f.widget() == box || f.second == box);
    });
    return shows == table.fields.end() ? nullptr : &*shows;
}

// Whether the box shows `value` as the show puts it: amounts cents aside (a
// Null as 0; a box holding no number, blank or not, shows none, since the
// show leaves every amount box a number); dates as dates; the rest as the
// show's text, a Null as none.
bool showsStored(const DocumentField& f, const QWidget* box, const Variant& value)
{
    const bool held = !value.isNull() && !value.isEmpty();
    const QString text = record::boxText(box);
    switch (f.shown) {
    case Shown::Amount:
        return ins::readsAsNumber(text) && ins::sameAmount(ins::numberOf(text), ins::storedAmount(value));
    case Shown::Date: {
        const bool typed = !record::boxIsEmpty(box);
        if (!typed || !held)
            return typed == held;
        return rt::IsDate(Variant(text)) && rt::DateDiff(QStringLiteral("d"), rt::CDate(Variant(text)), value) == 0;
    }
    case Shown::Type: {
        const QString code = held ? rt::CStr(value) : QString();
        const int entry = code == u"A" ? 0 : code == u"E" ? 1 : -1;
        return entry < 0 ? text.isEmpty() : text == static_cast<const ui::PickList*>(box)->List(entry);
    }
    case Shown::AsField: return text == (held ? rt::CStr(value) : QString());
    default: throw std::logic_error("no schedule is made of the box " + box->objectName().toStdString());
    }
}

// The dates this step writes. Pass-on dates: only a settlement date typed
// since the document was shown, which puts the pass-on still owed, in total
// and per producer, on the first instalment within the count not yet paid.
// No received date is written. Due dates: the panel's, and the month chain
// for instalments within the count that have none.
void datesOfThisStep(const ScheduleBoxes& b, const BoxReader& read, int32_t advanceLoaded, double count,
                     const std::vector<ins::StoredInstalment>& stored, const ins::SettledRows& settled,
                     ins::InstalmentValues& values)
{
    values.InstalmentDueDates = ins::dueDatesToStore(values.InstalmentDueDates, stored, count);
    values.InstalmentPassOnDates.fill(Variant(QString()));
    ins::clearReceived(values);
    if (!read.holdsCharacters(b.advanceSettlement) || advanceLoaded != 0)
        return;
    const Variant date = dateIn(read, b.advanceSettlement);
    const ins::ScheduleBooks amounts = b.books(ScheduleBoxes::BlankPassOn::NoNumber, read);
    std::array<double, kP> owed = amounts.Producers;
    for (int j = 0; j < kP; ++j)
        owed[j] -= values.PaidProducerPassOn[j];
    ins::settleAdvancePassOn(values, date, owed, amounts.PassOn - values.PaidPassOnSum, settled.Paid, count);
}

// A write whose rows would not add up to the header's amounts is refused
// before a row is touched; UnplacedAmount tells the completion step which.
// Without a payment form nothing is spread, and the open rows would be
// written without their amounts.
void keepTheBooks(const ScheduleBoxes& b, const BoxReader& read, int32_t advanceLoaded,
                  const ins::InstalmentValues& values, const std::vector<ins::StoredInstalment>& rows,
                  const ins::StoredRowUpdates& updates)
{
    if (rows.empty())
        return;
    const ins::ScheduleBooks header = b.books(ScheduleBoxes::BlankPassOn::NoNumber, read);
    const bool settling = read.holdsCharacters(b.advanceSettlement) && advanceLoaded == 0;
    if (auto unplaced = ins::unplacedAmount(ins::booksToKeep(header, values, settling), rows, updates)) {
        if (ins::paymentFormOf(read.text(b.paymentForm)) == ins::PaymentForm::Other)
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

BoxReader Form14::storedHeaderReader()
{
    return BoxReader([this](const QWidget* box) { return measuredAgainstStored(box); });
}

// A box may hold what was typed since the show, what a header save that
// stored nothing recomputed, or what a handler put (the policy cost the
// start date zeroes): rows made of it would hold what no header does. An
// amount box emptied since the show, or holding no number, is refused here
// with the window kept, not cleared by the writer's reading of it. The
// commission figures the show masks with "0" were never the user's to see,
// nor to change: the header's own stand in for them.
std::optional<QString> Form14::measuredAgainstStored(const QWidget* box)
{
    // What the finish is asked to do is typed since the show and weighed
    // against what the show loaded, not against the header: a changed count
    // picks the rewrite, a settlement date not loaded settles the pass-on, and
    // the spreading box says whether stored rows are rewritten at all.
    const ScheduleBoxes b(*ui);
    if (box == b.count || box == b.advanceSettlement || box == b.rewrite)
        return std::nullopt;
    const DocumentField* shows = fieldShownIn(fieldTable(), box);
    if (!shows)
        return std::nullopt;  // the window's own: the payment form, the premium split
    requireShownDocument({shows->name()});
    const Variant stored = shows->read(recordsets_->DOCUMENTOS);
    const bool masked = shows->commission && CommissionsMasked(vorna::state().session);
    if (!masked && !showsStored(*shows, box, stored))
        throw ins::AmountNotStored{b.captionOf(box)};
    if (shows->shown != Shown::Amount)
        return std::nullopt;
    // An amount is shown cents aside, or masked: the rows carry the header's own.
    return amountAsStored(box, stored, masked);
}

// A rate of 0 is divided by the divisor the panel's opener stands in for it:
// the one it put in the box, or, masked from the user, the one it read.
QString Form14::amountAsStored(const QWidget* box, const Variant& stored, bool masked)
{
    const QString header = ins::numberText(ins::storedAmount(stored));
    if (box != ScheduleBoxes(*ui).commissionRate)
        return header;
    const std::optional<QString> divisor = ins::nonZeroCommissionPercent(header);
    return divisor && (masked || *divisor == record::boxText(box)) ? *divisor : header;
}

BoxReader Form14::masksReadAsStored()
{
    return BoxReader([this](const QWidget* box) -> std::optional<QString> {
        if (!CommissionsMasked(vorna::state().session))
            return std::nullopt;
        const DocumentField* shows = fieldShownIn(fieldTable(), box);
        if (!shows || !shows->commission)
            return std::nullopt;
        requireShownDocument({shows->name()});
        return amountAsStored(box, shows->read(recordsets_->DOCUMENTOS), true);
    });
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

namespace {

bool sameSpread(const std::optional<MaskedPanelPercentages>& now, const MaskedPanelPercentages& kept)
{
    return now && now->commission == kept.commission && now->passOn == kept.passOn;
}

}  // namespace

void Form14::InsertDocumentInstalments() { writeNewSchedule(true); }

void Form14::WriteNewInstalments() { writeNewSchedule(false); }

void Form14::writeNewSchedule(bool fixedRules)
{
    ins::InstalmentValues& values = values_.Instalments;
    const ScheduleBoxes b(*ui);
    const int32_t document = documentNumber();
    auto t = vorna::state().MainDatabase.transaction();
    const BoxReader read = storedHeaderReader();
    ins::WriterShareInputs in;
    if (fixedRules)
        in.FixedRule = ins::fixedPassOnRule(read.number(b.line), read.text(b.type));
    in.ToSpread = b.books(ScheduleBoxes::BlankPassOn::NoNumber, read);
    in.CommissionPercentage = read.number(b.commissionRate);
    in.ProducerShareSum = producerShareSum(b, read, fixedRules);
    // A user the panel's percentages are masked from neither saw nor typed
    // them: the boxes hold masks. Those the opening of this panel kept are
    // spread; with no opening of it for this document since the show, those
    // an opening would keep now, of the header's line as it stands.
    const bool masked = CommissionsMasked(vorna::state().session);
    std::optional<MaskedPanelPercentages> kept;
    bool keptByAnOpening = false;
    if (masked) {
        kept = values_.MaskedPercentages;
        keptByAnOpening = kept && kept->document == document;
        if (!keptByAnOpening)
            kept = percentagesOfAnOpeningNow(read);
        if (!kept)
            throw ins::LineNotFound{};
        in.CommissionPercentages = kept->commission;
        in.PassOnPercentages = kept->passOn;
    } else {
        for (int k = 1; k <= kN; ++k) {
            in.CommissionPercentages[k - 1] = numberIn(panel::commissionBox(this, k));
            in.PassOnPercentages[k - 1] = numberIn(panel::passOnBox(this, k));
        }
    }
    in.PaymentForm = read.text(b.paymentForm);
    in.InstalmentCount = read.number(b.count);
    if (read.holdsCharacters(b.startDate))
        in.StartDate = Variant(read.text(b.startDate));
    const bool advance = read.holdsCharacters(b.advanceSettlement);
    if (advance)
        in.AdvanceSettlementDate = dateIn(read, b.advanceSettlement);
    if (ins::spreadsFixedPassOn(in))
        in.NetPremium = read.number(b.netPremium);
    ins::NewRowInputs rowInputs;
    if (read.holdsCharacters(b.policyCost))
        rowInputs.PolicyCost = read.number(b.policyCost);
    rowInputs.ProducerCodes = producerCodes(b, read);
    rowInputs.Amounts = panelValues(this);

    ins::InstalmentValues computed = values;
    ins::computeWriterShares(in, computed);
    // Under any payment form, an empty one included, the rows are the
    // percentages' spread, and the percentages may be another panel's.
    if (auto unplaced = ins::unspreadAmount(in.ToSpread, computed, in.InstalmentCount, ins::spreadsFixedPassOn(in))) {
        // The masked user can neither see nor correct the percentages: a
        // recalculation helps only where it would keep others than these.
        if (masked) {
            if (ins::paymentFormOf(in.PaymentForm) == ins::PaymentForm::Other)
                unplaced->remedy = ins::UnplacedAmount::Remedy::ChooseTheForm;
            else if (!keptByAnOpening || sameSpread(percentagesOfAnOpeningNow(read), *kept))
                unplaced->remedy = ins::UnplacedAmount::Remedy::AskWhoSeesCommissions;
        }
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

void Form14::PrepareInstalmentArrays() { prepareInstalmentArrays(storedHeaderReader()); }

void Form14::prepareInstalmentArrays(const BoxReader& read)
{
    ins::InstalmentValues& values = values_.Instalments;
    const ScheduleBoxes b(*ui);
    ins::InstalmentArrayInputs in;
    in.StartDate = dateIn(read, b.startDate);
    in.PaymentForm = read.text(b.paymentForm);
    const ins::PaymentForm form = ins::paymentFormOf(in.PaymentForm);
    in.Count = ins::wholeOf(read.text(b.count));
    in.DocumentNumber = documentNumber();
    if (ins::paysInAdvance(form) || ins::paysSpread(form))
        in.ToSpread = b.books(ScheduleBoxes::BlankPassOn::NoNumber, read);
    if (values.SameCountFlag != 1)
        in.GrossPremium = read.number(b.grossPremium);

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
// and its rows as they stand, may be of boxes as typed, not of the header.
void Form14::seriesForShownDocument(int32_t document, const std::vector<ins::StoredInstalment>& rows,
                                    const BoxReader& read)
{
    ins::recalculateFromStoredRows(recalculationInputs(read), document, rows, values_.Instalments);
}

// The rows are read and written in one transaction, which keeps other
// workstations from changing them in between.
void Form14::RewriteStoredInstalments()
{
    if (!vorna::state().session.hasRight(Right::ACD))
        return;
    const int32_t document = documentNumber();
    auto t = vorna::state().MainDatabase.transaction();
    if (ScheduleBoxes(*ui).rewrite->Value() == ui::CheckBox::Unchecked)
        return;
    const BoxReader read = storedHeaderReader();
    rewriteStoredRows(read, readDocumentInstalments(document));
    t.commit();
}

// The series worked out again over the rows as read, which are then written
// over, inside the caller's transaction.
void Form14::rewriteStoredRows(const BoxReader& read, const DocumentInstalments& stored)
{
    const ScheduleBoxes b(*ui);
    ins::InstalmentValues& values = values_.Instalments;
    seriesForShownDocument(documentNumber(), stored.rows, read);
    const int32_t count = ins::wholeOf(read.text(b.count));
    const ins::SettledRows settled = ins::settledRowsOf(stored.rows);
    datesOfThisStep(b, read, values_.AdvancePassOnFlag, count, stored.rows, settled, values);
    ins::StoredRowInputs in;
    in.ProducerCodes = producerCodes(b, read);
    // A refusal from here on puts the panel's values back.
    for (int k = 2; k <= kN; ++k)
        if (count < k)
            panel::valueBox(this, k)->setText(QStringLiteral("0"));
    in.Amounts = panelValues(this);
    const ins::StoredRowUpdates rows = ins::rewrittenRows(values, in, count, settled);
    keepTheBooks(b, read, values_.AdvancePassOnFlag, values, stored.rows, rows);
    writeStoredRows(recordsets_->PARCELAS, stored.bookmarks, rows);
}

// Which rows are settled is read from the rows themselves, as they stand.
void Form14::UpdateInstalmentsSameCount()
{
    const ScheduleBoxes b(*ui);
    if (!vorna::state().session.hasRight(Right::ACD))
        return;
    ins::InstalmentValues& values = values_.Instalments;
    const int32_t document = documentNumber();
    auto t = vorna::state().MainDatabase.transaction();
    if (b.rewrite->Value() == ui::CheckBox::Unchecked)
        return;
    const BoxReader read = storedHeaderReader();
    const DocumentInstalments stored = readDocumentInstalments(document);
    seriesForShownDocument(document, stored.rows, read);
    if (values.ReceivedInstalmentCount == 0 && values.PaidPassOnCount == 0) {
        prepareInstalmentArrays(read);
        if (values.SameCountFlag == 1) {
            for (int k = 0; k < kN; ++k)
                values.InstalmentDueDates[k] = Variant(values.CapturedDueDates[k]);
            values.SameCountFlag = 0;
        }
        rewriteStoredRows(read, stored);
        t.commit();
        return;
    }
    const double count = read.number(b.count);
    const ins::SettledRows settled = ins::settledRowsOf(stored.rows);
    datesOfThisStep(b, read, values_.AdvancePassOnFlag, count, stored.rows, settled, values);
    ins::StoredRowInputs in;
    in.ProducerCodes = producerCodes(b, read);
    in.Amounts = panelValues(this);
    const ins::StoredRowUpdates rows = ins::updatedInPlace(values, in, count, settled);
    keepTheBooks(b, read, values_.AdvancePassOnFlag, values, stored.rows, rows);
    writeStoredRows(recordsets_->PARCELAS, stored.bookmarks, rows);
    t.commit();
}

}  // namespace vorna::documents
