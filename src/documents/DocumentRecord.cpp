/*
 * Writes the document row's header from the window's field table and reads a document's
 * instalments. WriteDocumentHeader walks DocumentFields::fields in table order, skips on an
 * alteration the boxes unchanged since the show (except for the premium and commission unit), and
 * passes each remaining field to writeField, which applies that field's Stored rule. A failed
 * write cancels the edit. readInstalmentRun collects up to twelve consecutive rows of one PROPOSTA
 * with their bookmarks, and SumReceivedCommission totals VP1 over them into the window state.
 */
#include "documents/DocumentRecord.h"

#include "common/ProgramState.h"
#include "common/RecordWindowPatternFields.h"
#include "documents/DocumentFields.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/OptionButton.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <limits>

namespace vorna::documents {

namespace {

constexpr int MaxInstalments = 12;

// Applies one field's Stored rule to the current edit of rs; newRow separates an addition from an
// alteration, which Count and NewRowOnly treat differently. Some rules leave the field untouched:
// Date with an empty box, ListCode whose text matches no entry, PaymentForm unticked.
void writeField(const DocumentField& f, db::Recordset& rs, const DocumentWindowState& state, bool newRow)
{
    QWidget* box = f.widget();
    const auto text = [box] { return record::boxText(box); };
    const auto blank = [&] { return rt::Trim(text()).isEmpty(); };
    const auto set = [&](const Variant& value) { rs.setField(f.name(), value); };
    switch (f.stored) {
    case Stored::AsField: f.write(rs); break;
    case Stored::Code: set(blank() ? Variant::null() : Variant(rt::Trim(text()))); break;
    case Stored::TextOrBlank: set(Variant(blank() ? QStringLiteral(" ") : text())); break;
    case Stored::FilledWhenEmpty:
    case Stored::FilledWhenBlank:
        // FilledWhenEmpty tests the raw text, so a box of blanks keeps them; FilledWhenBlank tests
        // the trimmed text, so "  " also gets the filler. The filler goes into the box itself and
        // is then read back as the value.
        if (f.stored == Stored::FilledWhenEmpty ? text().isEmpty() : blank())
            record::setBoxText(box, QString::fromLatin1(f.code));
        set(Variant(text()));
        break;
    case Stored::Date:
        if (!record::boxIsEmpty(box))
            set(rt::CDate(Variant(text())));
        break;
    case Stored::StartDate:
        if (!record::boxIsEmpty(box)) {
            const Variant start = rt::CDate(Variant(text()));
            set(start);
            // The production year always follows the stored start date, so the two cannot
            // disagree.
            rs.setField(QStringLiteral("ANOPRODUCAO"), Variant(rt::Year(start)));
        }
        break;
    case Stored::Count: {
        // A count outside 1 to 12 (a blank box after clearing) is never stored:
        // a new document gets 1, an alteration keeps its count.
        const double count = blank() ? 0 : rt::Val(Variant(text()));
        // For example, "3" stores 3, while "2.5", "13" or a blank store 1 on a new row and leave
        // an alteration's count as it was.
        if (count >= 1 && count <= MaxInstalments && count == int(count))
            set(Variant(int(count)));
        else if (newRow)
            set(Variant(1));
        break;
    }
    // The number read from the text is cut to int32_t, so "7.9" is stored as 7.
    case Stored::NumberOrZero: set(blank() ? Variant(0) : Variant(int32_t(rt::Val(Variant(text()))))); break;
    case Stored::AmountOrOne: set(record::boxIsEmpty(box) ? Variant(1.0) : Variant(rt::CDbl(Variant(text())))); break;
    // Only the second option is read; with it unset the value is 1 whatever the first option
    // shows.
    case Stored::Currency: set(Variant(static_cast<const ui::OptionButton*>(f.second)->Value() ? 2 : 1)); break;
    case Stored::ListCode:
        for (const CodeText& e : f.codes) {
            // The text must equal the entry exactly, blanks included, and the first matching entry
            // wins.
            if (text() == QString::fromUtf8(e.text)) {
                set(Variant(QString::fromLatin1(e.code)));
                break;
            }
        }
        break;
    case Stored::PaymentForm:
        if (static_cast<const ui::CheckBox*>(box)->Value() == ui::CheckBox::Checked)
            set(Variant(QString::fromLatin1(f.code)));
        break;
    case Stored::NewRowOnly:
        // What the window does not save (the branch, the type and status
        // lists) is fixed for a new document and left as stored on an alteration.
        if (newRow)
            set(Variant(QString::fromLatin1(f.code)));
        break;
    case Stored::CoinsurerCode: set(Variant(state.CoinsurerCodes[size_t(f.slot - 1)])); break;
    }
}

}  // namespace

// The premium, commission, producer and pass-on figures that WriteDocumentHeader writes as one
// block once any of them changed.
const QStringList PremiumAndCommissionUnit = {
    QStringLiteral("PREMIOLIQ"), QStringLiteral("ADICIONAL"),   QStringLiteral("CUSTO"),     QStringLiteral("IOF"),
    QStringLiteral("ASSCU"),     QStringLiteral("PREMIOBRUTO"), QStringLiteral("PCOMISSAO"), QStringLiteral("JUROS"),
    QStringLiteral("VCOMISSAO"), QStringLiteral("PROD1"),       QStringLiteral("PROD2"),     QStringLiteral("PROD3"),
    QStringLiteral("PROD4"),     QStringLiteral("PROD5"),       QStringLiteral("PREP1"),     QStringLiteral("PREP2"),
    QStringLiteral("PREP3"),     QStringLiteral("PREP4"),       QStringLiteral("PREP5"),     QStringLiteral("VREP1"),
    QStringLiteral("VREP2"),     QStringLiteral("VREP3"),       QStringLiteral("VREP4"),     QStringLiteral("VREP5"),
    QStringLiteral("VREPASSE"),
};

// Commissions are visible only when the OCU right holds the string "N"; a Null, a non-string or
// any other text hides them.
bool SeesCommissions(const Session& session)
{
    const Variant& hiding = session.right(Right::OCU);
    return hiding.isString() && hiding.stringValue() == u"N";
}

bool CommissionsMasked(const Session& session)
{
    return session.AccessLevelWord == level::Minimum || session.hasRight(Right::OCU);
}

// Each field's box and then its Currency second option, in table order; fields without a box add
// nothing.
std::vector<QWidget*> HeaderBoxes(const DocumentFields& window)
{
    std::vector<QWidget*> boxes;
    boxes.reserve(window.fields.size() + 1);
    for (const DocumentField& f : window.fields) {
        if (f.widget())
            boxes.push_back(f.widget());
        if (f.second)
            boxes.push_back(f.second);
    }
    return boxes;
}

bool WriteDocumentHeader(const DocumentFields& window, db::Recordset& documents, const DocumentWindowState& state,
                         const record::ShownBoxes* shown)
{
    // With commissions hidden the row is left untouched and false tells the caller nothing was
    // written.
    if (!SeesCommissions(vorna::state().session))
        return false;
    const bool newRow = documents.editMode() == db::Recordset::EditMode::Add;
    // A field kept in the window's state rather than a box is always written.
    const auto unchanged = [&](const DocumentField& f) {
        // Skipping applies only to an alteration with a record of shown boxes; a new row, or a
        // write without that record, writes every field.
        return !newRow && shown && f.widget() && !shown->changed(f.widget()) && (!f.second || !shown->changed(f.second));
    };
    const auto inUnit = [](const DocumentField& f) { return PremiumAndCommissionUnit.contains(f.name()); };
    // The recomputation may change a figure the user never touched: the unit
    // is written whole as soon as any of it changed.
    const bool unitWritten = std::any_of(window.fields.begin(), window.fields.end(),
                                         [&](const DocumentField& f) { return inUnit(f) && !unchanged(f); });
    try {
        for (const DocumentField& f : window.fields)
            if (!unchanged(f) || (unitWritten && inUnit(f)))
                writeField(f, documents, state, newRow);
        // The unit is kept together only when its fields could have been skipped one by one.
        if (unitWritten && !newRow && shown)
            documents.keepTogether(PremiumAndCommissionUnit);
        documents.Update();
    } catch (...) {
        // The edit is abandoned before the error is passed on, so the recordset is not left
        // mid-edit.
        documents.CancelUpdate();
        throw;
    }
    return true;
}

namespace {

instalments::StoredInstalment storedInstalment(const db::Recordset& rows)
{
    instalments::StoredInstalment row;
    // Every instalment column of the current row is copied into its member.
    instalments::forEachColumn([&rows](const QString& column, Variant& value) { value = rows.field(column); }, row);
    return row;
}

bool holdsValue(const Variant& v) { return !v.isNull() && !v.isEmpty(); }

}  // namespace

// Rows of one document are expected one after another from the first match: the walk stops at the
// end, at a Null or other PROPOSTA, or at twelve rows. With no match the run is empty.
DocumentInstalments readInstalmentRun(db::Recordset& rows, int32_t document)
{
    DocumentInstalments run;
    rows.FindFirst(QStringLiteral("PROPOSTA = %1").arg(document));
    if (rows.NoMatch())
        return run;
    const auto take = [&] {
        run.rows.push_back(storedInstalment(rows));
        run.bookmarks.push_back(rows.bookmark());
    };
    // The fields the walk reads are asked for on the first row, so that the
    // rows after it come in one read carrying them.
    const QString ownerField = QStringLiteral("PROPOSTA");
    rows.field(ownerField);
    take();
    // Eleven more rows at most, since the first is already taken.
    rows.ReadAhead(MaxInstalments - 1);
    while (int(run.rows.size()) < MaxInstalments) {
        rows.MoveNext();
        if (rows.EOF())
            break;
        const Variant owner = rows.field(ownerField);
        if (owner.isNull() || rt::CLng(owner) != document)
            break;
        take();
    }
    return run;
}

// For example, "2147483648" fits a qlonglong but exceeds int32_t and gives no number; text that is
// not whole digits leaves fits false.
std::optional<int32_t> DocumentNumberIn(const QString& text)
{
    // A document number is digits only; anything else, or a number no
    // document can have, names no document.
    const std::optional<QString> digits = db::wholeNumber(text);
    bool fits = false;
    const qlonglong number = digits ? digits->toLongLong(&fits) : 0;
    if (!fits || number > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(number);
}

double SumReceivedCommission(const DocumentInstalments& run, DocumentWindowState& state)
{
    // Reset first, so an empty run leaves the state's total at 0.
    state.ReceivedCommission = 0.0;
    for (const auto& row : run.rows)
        if (holdsValue(row.DP1) && holdsValue(row.VP1))
            state.ReceivedCommission += row.VP1.toDouble();
    return state.ReceivedCommission;
}

double SumReceivedCommission(const QString& documentNumber, db::Recordset& instalments, DocumentWindowState& state)
{
    const std::optional<int32_t> number = DocumentNumberIn(documentNumber);
    // An unreadable number sums an empty run, setting the received commission to 0.
    return SumReceivedCommission(number ? readInstalmentRun(instalments, *number) : DocumentInstalments{}, state);
}

}  // namespace vorna::documents
