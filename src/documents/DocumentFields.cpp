/*
 * Describes how the document window's controls show one document row and how its fields are
 * stored. fieldTable lists each field with its control, a Shown kind that putField follows, and a
 * Stored kind that this file only records. nullShowOf settles, for each Shown kind, whether a Null
 * shows differently from the empty text. A show runs ClearDocumentControls, which resets every
 * control except the text boxes the coming row fills. It then runs PutDocumentFields, which
 * colours the controls by status, puts every field in table order and records derived values in
 * DocumentWindowState. fieldsOf, nullShownApart and shownFallbacks answer questions about the same
 * table.
 */
#include "documents/DocumentFields.h"

#include "common/RecordWindowPatternFields.h"
#include "documents/StatusColours.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PickList.h"
#include "platform/controls/TextBox.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>

namespace vorna::documents {

// Code and text pairs for the reason list. A show matches the stored code exactly and gives the
// list the text as written here, trailing blanks included.
const std::array<CodeText, 13> ReasonTexts = {{
    {"F", "Falta de Pagamento      "},
    {"P", "Sinistro PT             "},
    {"R", "Sinistro Roubo          "},
    {"A", "Alteração para outra Cia"},
    {"D", "Descontentamento        "},
    {"N", "Preço Não Compensatório "},
    {"V", "Venda do Bem            "},
    {"T", "Transf.de Corretagem    "},
    {"S", "Restrições Técnicas     "},
    {"O", "A Pedido do Segurado    "},
    {"M", "Outros Motivos          "},
    {"X", "REABILITADA             "},
    {"C", "Alterações de Perfil    "},
}};

// The same pairing for the endorsement-type list, with single-digit codes.
const std::array<CodeText, 9> EndorsementTypes = {{
    {"1", "CANCELAMENTO"},
    {"2", "COBRANÇA"},
    {"3", "CONTA MENSAL"},
    {"4", "FATURA"},
    {"5", "RESTITUIÇÃO"},
    {"6", "SEM MOVIMENTO"},
    {"7", "SUBSTITUIÇÃO"},
    {"8", "EXCLUSÃO ITEM"},
    {"9", "INCLUSÃO ITEM"},
}};

// Each entry's position is the pick-list index the show selects for its code, so the order here
// follows the order of the status list.
const std::array<StatusEntry, 5> Statuses = {{
    {"E", "CANCELADO", 192, 0, 0},
    {"I", "IMPRODUTIVO", 0, 0, 0},
    {"N", "NÃO RENOVADO", 0, 128, 0},
    {"R", "RENOVADO", 255, 0, 255},
    {"V", "VIGENTE", 0, 0, 255},
}};

namespace {

using record::Field;
using record::Written;

// The date boxes' mask. emptyDateBox and the date show both put it back after taking it off.
const QString DateMask = QStringLiteral("##/##/####");
const QColor ClearedText(0, 0, 255);

void emptyDateBox(ui::MaskEdBox* box)
{
    // A box already empty under this mask is left alone. Otherwise its text is cleared while no
    // mask applies, and the mask is restored.
    if (box->IsEmptied(DateMask))
        return;
    box->setMask(QString());
    box->setText(QString());
    box->setMask(DateMask);
}

// ---- the table's entries, one kind each -------------------------------------------

DocumentField text(const char* f, QWidget* box) { return {record::always(f, box), Shown::AsField, Stored::AsField}; }
DocumentField shownOnly(const char* f, QWidget* box)
{
    return {record::shownOnly(f, box), Shown::AsField, Stored::AsField};
}
DocumentField whenNotBlank(const char* f, QWidget* box)
{
    return {record::whenNotBlank(f, box), Shown::AsField, Stored::AsField};
}
DocumentField code(const char* f, QWidget* box) { return {record::always(f, box), Shown::AsField, Stored::Code}; }
DocumentField textOrBlank(const char* f, QWidget* box)
{
    return {record::always(f, box), Shown::AsField, Stored::TextOrBlank};
}
// The record::Field never writes. How such a field is stored is given only by its Stored kind.
DocumentField shownAs(Shown shown, Stored stored, const char* f, QWidget* box)
{
    return {Field::box(f, box, Written::Never), shown, stored};
}
// Shows the stored number converted to a double, and writes only when the box holds something.
DocumentField amount(const char* f, QWidget* box)
{
    return {record::numberWhenNotEmpty(f, box), Shown::Amount, Stored::AsField};
}
// Marks a commission field. PutDocumentFields overwrites it with "0" after the show when
// commissions are hidden.
DocumentField hidden(DocumentField f)
{
    f.commission = true;
    return f;
}
// The record::Field never writes. The value is shown through the dd/mm/yyyy format, and the Stored
// kind defaults to Date.
DocumentField date(const char* f, QWidget* box, Stored stored = Stored::Date)
{
    return {Field::box(f, box, Written::Never).shownThrough(QStringLiteral("dd/mm/yyyy")), Shown::Date, stored};
}
DocumentField flag(const char* f, QCheckBox* box, Shown shown = Shown::AsField)
{
    return {record::flag(f, box), shown, Stored::AsField};
}
// The rule's letter, filler or constant.
DocumentField with(DocumentField f, const char* letter)
{
    f.code = letter;
    return f;
}
// The span only refers to the codes, so they must outlive the field; in this table they are
// constant arrays.
DocumentField listText(const char* f, QWidget* box, std::span<const CodeText> codes)
{
    DocumentField field = shownAs(Shown::ListText, Stored::ListCode, f, box);
    field.codes = codes;
    return field;
}
// The first control shows code "1" and the second shows code "2".
DocumentField currency(const char* f, QWidget* first, QWidget* second)
{
    DocumentField field = shownAs(Shown::Currency, Stored::Currency, f, first);
    field.second = second;
    return field;
}
// There is no control. The show stores the code in state.CoinsurerCodes at slot minus one, so slot
// 1 goes to index 0.
DocumentField coinsurer(const char* f, int slot)
{
    DocumentField field = shownAs(Shown::CoinsurerCode, Stored::CoinsurerCode, f, nullptr);
    field.slot = slot;
    return field;
}

// Entries are put in this order, so a later entry on the same control wins. Text15 carries both CD
// and ORIGINAL, but the ORIGINAL entry shows nothing. The four CARNET entries share one field, and
// each ticks its own check only when the stored letter matches its own letter.
std::vector<DocumentField> fieldTable(Ui::Form14& u)
{
    return {
        // Codes and flags.
        currency("MOEDA", u.Option1, u.Option2),
        with(shownAs(Shown::Type, Stored::NewRowOnly, "TIPO", u.Combo2), "A"),
        listText("MOTIVO", u.Combo12, ReasonTexts),
        listText("TRANSMITIDO", u.Combo11, EndorsementTypes),
        flag("MULTIPLA", u.Check1),
        with(shownAs(Shown::PaymentForm, Stored::PaymentForm, "CARNET", u.Check3), "S"),
        with(shownAs(Shown::PaymentForm, Stored::PaymentForm, "CARNET", u.Check6), "N"),
        with(shownAs(Shown::PaymentForm, Stored::PaymentForm, "CARNET", u.Check7), "C"),
        with(shownAs(Shown::PaymentForm, Stored::PaymentForm, "CARNET", u.Check9), "D"),
        flag("JUROS", u.Check4),
        flag("RATEIO", u.Check5, Shown::Spreading),
        with(shownAs(Shown::Status, Stored::NewRowOnly, "VIGENTE", u.Combo1), "V"),
        textOrBlank("ATPOS", u.Combo13),
        // Key and header texts.
        with(shownAs(Shown::AsField, Stored::NewRowOnly, "FILIAL", u.Text23), "1"),
        shownOnly("FILIAL", u.Text10),
        shownOnly("PROPOSTA", u.Text1),
        with({record::always("APOLICE", u.Text2), Shown::PolicyNumber, Stored::FilledWhenEmpty}, " "),
        with({record::always("ENDOSSO", u.Text3), Shown::AsField, Stored::FilledWhenEmpty}, " "),
        text("CODIDRENOV", u.Text29),
        text("BANCO", u.Text21),
        text("AGENCIA", u.Text19),
        text("CONTA", u.Text17),
        textOrBlank("NUMPROP", u.Text14),
        code("CODCLIENTE", u.Text9),
        with({record::always("CHAME", u.Text8), Shown::AsField, Stored::FilledWhenBlank}, "0"),
        {record::always("NOMCLIENTE", u.Combo5), Shown::ClientName, Stored::AsField},
        shownAs(Shown::ClientBranch, Stored::AsField, "FILCLIENTE", nullptr),
        code("RAMO", u.Text4),
        {record::always("NOMRAMO", u.Combo3), Shown::PlanName, Stored::AsField},
        code("SEGURADORA", u.Text7),
        shownOnly("ORIGINAL", u.Text30),
        whenNotBlank("PENDE", u.Text34),
        whenNotBlank("INTERNO", u.Text35),
        text("NOMSEGURADORA", u.Combo4),
        textOrBlank("APORENOVA", u.Text13),
        textOrBlank("CIARENOVA", u.Text11),
        textOrBlank("NOMCIARENOVA", u.Combo6),
        // Premium, payment and commission.
        amount("PREMIOLIQ", u.MaskEdBox1),
        amount("ADICIONAL", u.MaskEdBox2),
        amount("CUSTO", u.MaskEdBox3),
        amount("IOF", u.MaskEdBox4),
        amount("ASSCU", u.MaskEdBox19),
        amount("PREMIOBRUTO", u.MaskEdBox5),
        // The carrier of the document this one was made from: its number twice.
        textOrBlank("CD", u.Text15),
        shownAs(Shown::Never, Stored::NumberOrZero, "ORIGINAL", u.Text15),
        whenNotBlank("CARTAO", u.Text31),
        {record::always("PARCELAS", u.Text20), Shown::InstalmentCount, Stored::Count},
        {record::numberWhenNotEmpty("COTACAO", u.MaskEdBox78), Shown::Amount, Stored::AmountOrOne},
        hidden(amount("PCOMISSAO", u.MaskEdBox6)),
        hidden(amount("PDESCONTO", u.MaskEdBox10)),
        hidden(amount("VCOMISSAO", u.MaskEdBox11)),
        // Producers: codes, shares, values, then the total pass-on.
        code("PROD1", u.Text18),
        code("PROD2", u.Text25),
        code("PROD3", u.Text26),
        code("PROD4", u.Text32),
        code("PROD5", u.Text33),
        hidden(amount("PREP1", u.MaskEdBox12)),
        hidden(amount("PREP2", u.MaskEdBox13)),
        hidden(amount("PREP3", u.MaskEdBox14)),
        hidden(amount("PREP4", u.MaskEdBox75)),
        hidden(amount("PREP5", u.MaskEdBox77)),
        hidden(amount("VREP1", u.MaskEdBox15)),
        hidden(amount("VREP2", u.MaskEdBox16)),
        hidden(amount("VREP3", u.MaskEdBox17)),
        hidden(amount("VREP4", u.MaskEdBox76)),
        hidden(amount("VREP5", u.MaskEdBox82)),
        hidden(amount("VREPASSE", u.MaskEdBox18)),
        {record::always("NOVAOBS", u.Text6), Shown::Observations, Stored::AsField},
        // Dates.
        date("VIGENCIAFINAL", u.MaskEdBox7),
        date("VIGENCIAINICIAL", u.MaskEdBox8, Stored::StartDate),
        date("SOLICITACAO", u.MaskEdBox9),
        date("EMISSAO", u.MaskEdBox56),
        date("PRODUCAO", u.MaskEdBox58),
        date("BAIXAANTE", u.MaskEdBox59),
        date("DTTRANSMITIDO", u.MaskEdBox60),
        date("DTEXCLUSAO", u.MaskEdBox61),
        // Co-insurers.
        coinsurer("CCO1", 1),
        coinsurer("CCO2", 2),
        coinsurer("CCO3", 3),
        text("NCO1", u.Combo15),
        text("NCO2", u.Combo16),
        text("NCO3", u.Combo17),
        amount("PCO1", u.MaskEdBox81),
        amount("PCO2", u.MaskEdBox57),
        amount("PCO3", u.MaskEdBox80),
    };
}

// The controls whose text colour follows the row's status. PutDocumentFields sets it and
// ClearDocumentControls resets it.
std::vector<QWidget*> statusColouredControls(Ui::Form14& u)
{
    return {u.Text1,       u.Text2,       u.Text3,       u.Text4,       u.Text6,       u.Text7,       u.Text8,
            u.Text9,       u.Text10,      u.Text11,      u.Text13,      u.Text14,      u.Text17,      u.Text18,
            u.Text19,      u.Text20,      u.Text21,      u.Text23,      u.Text24,      u.Text25,      u.Text26,
            u.Text29,      u.Text32,      u.Text33,      u.Combo1,      u.Combo2,      u.Combo3,      u.Combo4,
            u.Combo5,      u.Combo6,      u.Combo7,      u.Combo8,      u.Combo9,      u.Combo10,     u.Combo11,
            u.Combo12,     u.Combo13,     u.Combo14,     u.Combo18,     u.Combo19,     u.MaskEdBox1,  u.MaskEdBox2,
            u.MaskEdBox3,  u.MaskEdBox4,  u.MaskEdBox5,  u.MaskEdBox6,  u.MaskEdBox7,  u.MaskEdBox8,  u.MaskEdBox9,
            u.MaskEdBox10, u.MaskEdBox11, u.MaskEdBox12, u.MaskEdBox13, u.MaskEdBox14, u.MaskEdBox15, u.MaskEdBox16,
            u.MaskEdBox17, u.MaskEdBox18, u.MaskEdBox19, u.MaskEdBox56, u.MaskEdBox58, u.MaskEdBox59, u.MaskEdBox60,
            u.MaskEdBox61, u.MaskEdBox75, u.MaskEdBox76, u.MaskEdBox77, u.MaskEdBox78, u.MaskEdBox82};
}

// ---- the show ---------------------------------------------------------------------

bool holdsDigits(const QString& text)
{
    // Applied to a date box's text: a box showing only its mask characters gives false, and any
    // typed digit gives true.
    for (QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

// Tells a real value apart from Null and Empty. For either of those, the number and date shows put
// nothing.
bool stored(const Variant& v) { return !v.isNull() && !v.isEmpty(); }

// How the show puts a Null beside the empty text. Every write from the show
// is measured by it, so each kind is weighed here: a kind the switch leaves
// out fails the build.
struct NullShow {
    bool apart = false;              // a Null shows otherwise than the empty text
    const char* fallback = nullptr;  // the field shown while this one is Null
};

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
NullShow nullShowOf(Shown kind)
{
    switch (kind) {
    // Null and the empty text show alike: the plain put and the codes make
    // one empty text of both. stored() tells them apart, but the kinds it
    // guards read number and date fields, which hold no empty text.
    case Shown::AsField:
    case Shown::Never:
    case Shown::Amount:
    case Shown::Date:
    case Shown::PolicyNumber:
    case Shown::ClientName:
    case Shown::PlanName:
    case Shown::InstalmentCount:
    case Shown::ClientBranch:
    case Shown::CoinsurerCode:
    case Shown::Currency:
    case Shown::Type:
    case Shown::ListText:
    case Shown::PaymentForm:
    case Shown::Status: return {};
    // Null: ticked and open; the empty text: unticked and fixed.
    case Shown::Spreading: return {true, nullptr};
    // Rows stored before the new observations keep theirs in the old field.
    case Shown::Observations: return {true, "OBSERVACOES"};
    }
    // Reached only for a value outside the enumerators, which then shows the same as the empty
    // text.
    return {};
}
#pragma GCC diagnostic pop

// The value the show puts for the field: its own, or the field it falls back
// on while Null.
Variant shownValue(const DocumentField& f, const db::Recordset& rs)
{
    Variant value = f.read(rs);
    // Example: when NOVAOBS is Null the show puts OBSERVACOES instead. A NOVAOBS holding the empty
    // text is not Null and is shown as it is.
    if (const char* other = nullShowOf(f.shown).fallback; other && value.isNull())
        value = rs.field(QLatin1String(other));
    return value;
}

// Whether the show of a stored value replaces the whole text of the field's
// box, a text box or the observations, whatever the box held before.
bool replacesText(const DocumentField& f)
{
    // Option, flag and computed fields never count, and neither do boxes that are not line or
    // plain-text edits, so the clear always resets them.
    if (f.kind() != record::Field::Kind::Box)
        return false;
    if (!qobject_cast<const QLineEdit*>(f.widget()) && !qobject_cast<const QPlainTextEdit*>(f.widget()))
        return false;
    switch (f.shown) {
    case Shown::AsField:
    case Shown::Amount:
    case Shown::Date:
    case Shown::PolicyNumber:
    case Shown::InstalmentCount:
    case Shown::Observations: return true;
    default: return false;
    }
}

void putField(const DocumentFields& window, const DocumentField& f, const db::Recordset& rs, DocumentWindowState& state)
{
    Ui::Form14& ui = window.ui;
    QWidget* box = f.widget();
    const Variant value = shownValue(f, rs);
    // code is the empty text for both Null and Empty, so the code-matching kinds below find no
    // match for either.
    const QString code = stored(value) ? rt::CStr(value) : QString();
    switch (f.shown) {
    case Shown::AsField: f.put(value); break;
    case Shown::Never: break;
    case Shown::Amount:
        // Converting through a double makes the box show the number's text rather than the stored
        // text.
        if (stored(value))
            record::setBoxText(box, rt::CStr(Variant(rt::CDbl(value))));
        break;
    case Shown::Date:
        if (stored(value)) {
            auto* dateBox = static_cast<ui::MaskEdBox*>(box);
            // A date fits the date mask as it is: taking the mask off first
            // would end the same.
            if (value.isDate() && dateBox->Mask() == DateMask) {
                f.put(value);
                break;
            }
            // Any other value, such as a date held as text, is put with the mask off, and the mask
            // is restored afterwards.
            dateBox->setMask(QString());
            f.put(value);
            dateBox->setMask(DateMask);
        }
        break;
    case Shown::PolicyNumber:
        f.put(value);
        // Records the text as the box holds it after the put, so a Null number records whatever
        // the clear left in the box.
        state.ShownPolicyNumber = Variant(record::boxText(box));
        break;
    case Shown::ClientName:
        f.put(value);
        // The client name is locked once shown. The clear enables it again before the next show.
        box->setEnabled(false);
        break;
    case Shown::PlanName:
        f.put(value);
        // Locks the type, the plan name and the plan code. The clear enables Combo2, Combo3 and
        // Text4 again.
        for (QWidget* locked : std::initializer_list<QWidget*>{ui.Combo2, ui.Combo3, ui.Text4})
            locked->setEnabled(false);
        break;
    case Shown::InstalmentCount: {
        f.put(value);
        const QString count = rt::Trim(record::boxText(box));
        // Example: a box showing " 12 " gives 12, and a blank box gives 0.
        state.LoadedInstalmentCount = count.isEmpty() ? 0 : int32_t(rt::Val(Variant(count)));
        break;
    }
    // A Null branch leaves the state's earlier value unchanged.
    case Shown::ClientBranch:
        if (stored(value))
            state.ClientBranch = value.toLong();
        break;
    // Slot 1 goes to index 0. A Null or Empty code stores 0.
    case Shown::CoinsurerCode: state.CoinsurerCodes[size_t(f.slot - 1)] = stored(value) ? value.toLong() : 0; break;
    case Shown::Currency:
        // Any other code changes neither option, leaving both unset as the clear left them.
        if (code == u"1" || code == u"2") {
            static_cast<ui::OptionButton*>(box)->setValue(code == u"1");
            static_cast<ui::OptionButton*>(f.second)->setValue(code == u"2");
        }
        break;
    case Shown::Type:
        // "A" selects index 0 and "E" index 1. Any other code keeps the -1 the clear set.
        if (code == u"A" || code == u"E")
            static_cast<ui::PickList*>(box)->setListIndex(code == u"A" ? 0 : 1);
        break;
    case Shown::ListText:
        // A code found in no entry leaves the list with the empty text the clear gave it.
        for (const CodeText& e : f.codes) {
            if (code == QLatin1String(e.code)) {
                static_cast<ui::PickList*>(box)->setText(QString::fromUtf8(e.text));
                break;
            }
        }
        break;
    case Shown::PaymentForm:
        // Example: CARNET "D" ticks only Check9. The other three checks stay unticked from the
        // clear.
        if (code == QLatin1String(f.code))
            static_cast<ui::CheckBox*>(box)->setValue(ui::CheckBox::Checked);
        break;
    case Shown::Spreading: {
        // Spreading left Null stays open to choice; once stored it is fixed.
        auto* spread = static_cast<ui::CheckBox*>(box);
        // A Null value gives ticked and enabled. "S" gives ticked and disabled. Any other value,
        // the empty text included, gives unticked and disabled.
        spread->setValue(value.isNull() || code == u"S" ? ui::CheckBox::Checked : ui::CheckBox::Unchecked);
        spread->setEnabled(value.isNull());
        break;
    }
    case Shown::Status:
        // An unknown status leaves the list at index -1, as the clear set it.
        for (size_t i = 0; i < Statuses.size(); ++i) {
            if (code == QLatin1String(Statuses[i].code)) {
                auto* list = static_cast<ui::PickList*>(box);
                list->setListIndex(int(i));
                ColourStatusList(*list);
                break;
            }
        }
        break;
    case Shown::Observations: f.put(value); break;
    }
}

}  // namespace

// fields and statusColoured hold the form's control pointers, so this object must not outlive
// those controls.
DocumentFields::DocumentFields(Ui::Form14& ui)
    : ui(ui), fields(fieldTable(ui)), statusColoured(statusColouredControls(ui))
{
}

QStringList DocumentFields::fieldsOf(const std::vector<const QWidget*>& boxes) const
{
    // A field matches through its control or through its second control, which is the currency's
    // second option. A name shared by several entries, such as FILIAL or CARNET, is listed once.
    const auto among = [&boxes](const QWidget* box) {
        return box && std::find(boxes.begin(), boxes.end(), box) != boxes.end();
    };
    QStringList names;
    for (const DocumentField& f : fields)
        if ((among(f.widget()) || among(f.second)) && !names.contains(f.name()))
            names << f.name();
    return names;
}

// The names of fields whose Null shows differently from the empty text, as nullShowOf rules, each
// listed once.
QStringList DocumentFields::nullShownApart() const
{
    QStringList names;
    for (const DocumentField& f : fields)
        if (nullShowOf(f.shown).apart && !names.contains(f.name()))
            names << f.name();
    return names;
}

// Each entry whose kind falls back pairs its field with the field shown while it is Null; in this
// table that is NOVAOBS with OBSERVACOES.
std::vector<db::ShownFallback> DocumentFields::shownFallbacks() const
{
    std::vector<db::ShownFallback> fallbacks;
    for (const DocumentField& f : fields)
        if (const char* other = nullShowOf(f.shown).fallback)
            fallbacks.push_back({f.name(), QLatin1String(other)});
    return fallbacks;
}

void PutDocumentFields(const DocumentFields& window, const db::Recordset& documents, DocumentWindowState& state,
                       CommissionView commissions)
{
    // The status colour is applied before any field is put.
    ColourFieldsByStatus(window.statusColoured, documents);
    for (const DocumentField& f : window.fields) {
        putField(window, f, documents, state);
        // The commission boxes are first shown from the row, then overwritten with "0" when
        // commissions are hidden.
        if (f.commission && commissions == CommissionView::Hidden)
            record::setBoxText(f.widget(), QStringLiteral("0"));
    }

    Ui::Form14& ui = window.ui;
    // Read from the BAIXAANTE date box after the show: any digit in its text sets the flag to 1.
    state.AdvancePassOnFlag = holdsDigits(ui.MaskEdBox59->Text()) ? 1 : 0;
    // Text5 gets the number of days from today to the end date, negative once that date has
    // passed. Example: an end date ten days ahead writes 10. Without a valid date, Text5 keeps the
    // empty text the clear gave it.
    if (!ui.MaskEdBox7->ClipText().isEmpty() && rt::IsDate(Variant(ui.MaskEdBox7->Text())))
        ui.Text5->setText(
            QString::number(rt::DateDiff(QStringLiteral("d"), rt::Date(), rt::CDate(Variant(ui.MaskEdBox7->Text())))));
}

// Every control is reached through the window's own pointers: the clear runs
// before each show.
void ClearDocumentControls(const DocumentFields& window, const db::Recordset* toShow)
{
    Ui::Form14& u = window.ui;
    // The text boxes the row about to be shown fills: emptying them first would
    // only be undone at once.
    std::vector<const QWidget*> filled;
    // With no row to show, every listed box is emptied.
    if (toShow)
        for (const DocumentField& f : window.fields)
            if (replacesText(f) && stored(shownValue(f, *toShow)))
                filled.push_back(f.widget());
    const auto empties = [&](const QWidget* box) {
        return std::find(filled.begin(), filled.end(), box) == filled.end();
    };

    // Undoes the locks that the client-name and plan-name shows set.
    for (QWidget* c : std::initializer_list<QWidget*>{u.Combo2, u.Combo3, u.Combo5, u.Text4})
        c->setEnabled(true);

    for (ui::TextBox* box : {u.Text1,  u.Text2,  u.Text3,  u.Text4,  u.Text5,  u.Text7,  u.Text8,  u.Text9,  u.Text10,
                             u.Text11, u.Text12, u.Text13, u.Text14, u.Text15, u.Text17, u.Text18, u.Text19, u.Text20,
                             u.Text21, u.Text25, u.Text26, u.Text29, u.Text31, u.Text32, u.Text33, u.Text34, u.Text35})
        if (empties(box))
            box->setText(QString());
    // An empty observations box with nothing to undo is left alone: emptying
    // it again rebuilds its document.
    QTextDocument* observations = u.Text6->document();
    if (empties(u.Text6) &&
        (!observations->isEmpty() || observations->isUndoAvailable() || observations->isRedoAvailable()))
        u.Text6->setPlainText(QString());
    u.List1->Clear();

    // Amount boxes go back to "0" rather than to the empty text.
    for (ui::MaskEdBox* box : {u.MaskEdBox1, u.MaskEdBox2, u.MaskEdBox3, u.MaskEdBox4, u.MaskEdBox5, u.MaskEdBox6})
        if (empties(box))
            box->setText(QStringLiteral("0"));
    u.MaskEdBox59->setEnabled(true);
    // Date boxes go back to their empty mask. MaskEdBox59 is enabled just before this.
    for (ui::MaskEdBox* box : {u.MaskEdBox7, u.MaskEdBox8, u.MaskEdBox9, u.MaskEdBox56, u.MaskEdBox58, u.MaskEdBox59,
                               u.MaskEdBox60, u.MaskEdBox61})
        if (empties(box))
            emptyDateBox(box);
    for (ui::MaskEdBox* box : {u.MaskEdBox10, u.MaskEdBox11, u.MaskEdBox12, u.MaskEdBox13, u.MaskEdBox14, u.MaskEdBox15,
                               u.MaskEdBox16, u.MaskEdBox17, u.MaskEdBox18, u.MaskEdBox19, u.MaskEdBox81, u.MaskEdBox57,
                               u.MaskEdBox80, u.MaskEdBox75, u.MaskEdBox76, u.MaskEdBox82, u.MaskEdBox77})
        if (empties(box))
            box->setText(QStringLiteral("0"));
    for (ui::MaskEdBox* box : {u.MaskEdBox78, u.MaskEdBox83})
        if (empties(box))
            box->setText(QString());

    // Option buttons and checks are always reset, whatever the row holds, because replacesText
    // never selects them. The show then ticks what the row asks for.
    u.Option1->setValue(false);
    u.Option2->setValue(false);
    for (ui::CheckBox* box : {u.Check1, u.Check9, u.Check3, u.Check4, u.Check6, u.Check7})
        box->setValue(ui::CheckBox::Unchecked);
    u.Check5->setEnabled(true);
    // Spreading starts ticked and open, the same as a row whose spreading is Null.
    u.Check5->setValue(ui::CheckBox::Checked);

    for (ui::PickList* list :
         {u.Combo3, u.Combo4, u.Combo5, u.Combo6, u.Combo7, u.Combo8, u.Combo9, u.Combo10, u.Combo11, u.Combo12,
          u.Combo13, u.Combo14, u.Combo15, u.Combo16, u.Combo17, u.Combo18, u.Combo19})
        list->setText(QString());
    u.List1->Clear();
    // An index of -1 leaves each list with nothing selected, so a code the show does not match
    // leaves no choice.
    for (ui::PickList* list : {u.Combo1, u.Combo2, u.Combo3, u.Combo4, u.Combo5, u.Combo6, u.Combo7, u.Combo8, u.Combo9,
                               u.Combo10, u.Combo11, u.Combo12, u.Combo13, u.Combo14, u.Combo18, u.Combo19})
        list->setListIndex(-1);

    for (ui::MaskEdBox* box :
         {u.MaskEdBox20, u.MaskEdBox21, u.MaskEdBox22, u.MaskEdBox23, u.MaskEdBox24, u.MaskEdBox25,
          u.MaskEdBox26, u.MaskEdBox27, u.MaskEdBox28, u.MaskEdBox29, u.MaskEdBox30, u.MaskEdBox31,
          u.MaskEdBox62, u.MaskEdBox63, u.MaskEdBox64, u.MaskEdBox65, u.MaskEdBox66, u.MaskEdBox67,
          u.MaskEdBox68, u.MaskEdBox69, u.MaskEdBox70, u.MaskEdBox71, u.MaskEdBox72, u.MaskEdBox73})
        box->setEnabled(true);

    // Undoes the status colours, or gives the row's at once.
    const QColor colour =
        (toShow ? StatusColour(toShow->field(QStringLiteral("VIGENTE"))) : std::nullopt).value_or(ClearedText);
    // With no row, or with a status StatusColour gives no colour for, every status-coloured
    // control gets ClearedText.
    for (QWidget* c : window.statusColoured)
        setTextColour(*c, colour);
}

QString ClaimCriteria(const QString& policyNumber)
{
    // Matches the trimmed APOLICE column against the policy number, turned into a LIKE literal and
    // quoted.
    return QStringLiteral("TRIM(APOLICE) LIKE ") + db::quoted(db::likeLiteral(policyNumber));
}

}  // namespace vorna::documents
