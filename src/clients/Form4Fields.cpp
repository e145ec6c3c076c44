// The client's fields between row and window: what the show puts, what the
// clearing empties and what the save writes.
#include "clients/Form4.h"

#include "clients/ClientNumbers.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"

#include <array>

namespace vorna {

namespace {

using clients::chooseExactly;

// A one-letter code and the entry of its sorted list.
struct CodeEntry {
    // The code is what the row stores and the entry is the list text the user picks; both helpers
    // below match on exact text, so a list item spelled differently from its entry is neither
    // chosen nor written.
    const char* code;
    const char* entry;
};
const std::array<CodeEntry, 3> SexCodes = {{{"F", "FEMININO"}, {"J", "JURIDICA"}, {"M", "MASCULINO"}}};
const std::array<CodeEntry, 5> MaritalCodes = {
    {{"C", "CASADO"}, {"D", "DIVORCIADO"}, {"O", "OUTRO"}, {"S", "SOLTEIRO"}, {"V", "VIUVO"}}};
const std::array<CodeEntry, 4> SchoolingCodes = {
    {{"C", "COLEGIAL"}, {"G", "POS-GRADUADO"}, {"P", "PRIMARIO"}, {"S", "SUPERIOR"}}};

// The save keeps only the first 30 characters of the occupation, so a 35-character occupation is
// stored as its first 30.
constexpr int OccupationWidth = 30;

// Chooses the entry of the first code equal to the stored text; the match is case sensitive, so
// "f" chooses nothing. A blank or unknown code leaves the list as the clearing left it.
template <size_t N>
void chooseByCode(ui::PickList* list, const std::array<CodeEntry, N>& codes, const QString& stored)
{
    for (const CodeEntry& c : codes) {
        if (stored == QLatin1String(c.code)) {
            chooseExactly(list, QString::fromUtf8(c.entry));
            return;
        }
    }
}

// The reverse of chooseByCode: it maps the list's text to its code. Typed or empty text that
// matches no entry writes nothing, so the stored value stays.
template <size_t N>
void writeCode(db::Recordset& rs, const QString& field, const ui::PickList* list, const std::array<CodeEntry, N>& codes)
{
    const QString chosen = list->Text();
    for (const CodeEntry& c : codes) {
        if (chosen == QString::fromUtf8(c.entry)) {
            rs.setField(field, Variant(QString::fromLatin1(c.code)));
            return;
        }
    }
}

}  // namespace

namespace clients {

// Date fields are written only when their box is not empty and are shown through the day-first
// pattern. Text fields are written only when their box is not blank. The five relation slots are
// appended after the fixed list, and the captions are then attached by field name.
std::vector<record::Field> Form4::BoundFields()
{
    using namespace record;
    // One pattern shared by every date field below.
    const QString dayFirst = QStringLiteral("dd/mm/yyyy");
    const auto date = [&](const char* field, QWidget* box) {
        return whenNotEmpty(QLatin1String(field), box).shownThrough(dayFirst);
    };
    // The blank rule applies to every plain text box: a box the user left blank writes nothing.
    const auto text = [](const char* field, QWidget* box) { return whenNotBlank(QLatin1String(field), box); };
    // CODIGO is only shown, never written. TIPOETI maps its three option buttons to "R", "C" and a
    // single space. MALAS and VIP store one letter for ticked and another for unticked.
    std::vector<Field> f = {
        shownOnly(QStringLiteral("CODIGO"), ui->Text1),
        options(QStringLiteral("TIPOETI"), {{ui->Option3, QStringLiteral("R")},
                                            {ui->Option4, QStringLiteral("C")},
                                            {ui->Option5, QStringLiteral(" ")}}),
        Field::flag(QStringLiteral("MALAS"), ui->Check7, QStringLiteral("A"), QStringLiteral("I")),
        Field::flag(QStringLiteral("VIP"), ui->Check20, QStringLiteral("V"), QStringLiteral(" ")),
        always(QStringLiteral("NOME"), ui->Text2),
        text("INDICACAO", ui->Text3),
        text("CELULAR", ui->Text14),
        text("END-RESIDENCIA", ui->Text4),
        text("CID-RESIDENCIA", ui->Text5),
        text("TEL-RESIDENCIA", ui->Text8),
        text("END-COMERCIAL", ui->Text9),
        text("CID-COMERCIAL", ui->Text10),
        text("TEL-COMERCIAL", ui->Text13),
        date("ANIV", ui->MaskEdBox1),
        date("CADA", ui->MaskEdBox2),
        date("HABI", ui->MaskEdBox3),
        always(QStringLiteral("PRODUTOR"), ui->Text18),
        text("CONJUGE", ui->Text19),
        text("ADICIONAL", ui->Text6),
        numberWhenNotEmpty(QStringLiteral("RENDA"), ui->MaskEdBox21),
        date("ANIVCON", ui->MaskEdBox4),
        date("HABICON", ui->MaskEdBox5),
        date("CASAMENTO", ui->MaskEdBox6),
        date("EXPEDICAO", ui->MaskEdBox8),
        text("PASTA", ui->Text56),
        text("ORGAO", ui->Text30),
        text("CONTATO", ui->Text15),
        text("EMAIL", ui->Text16),
        text("EMAIL2", ui->Text47),
        text("MSN", ui->Text85),
        text("TWITTER", ui->Text86),
        text("SKYPE", ui->Text87),
        text("BAIRRO", ui->Text20),
        text("TEL-COMERCIAL2", ui->Text22),
        text("TELCOMERCIAL3", ui->Text11),
        text("TIMEF", ui->Text55),
        text("PAGINA", ui->Text46),
        text("BAIRROCOM", ui->Text21),
        text("CNH", ui->Text24),
        text("RG", ui->Text25),
        text("SAUDE", ui->Text26),
        text("TEMPORES", ui->Text27),
        text("TEMPOTRA", ui->Text28),
        date("PRIDATCNH", ui->MaskEdBox7),
        text("PAR1", ui->Text35),
        text("PAR2", ui->Text37),
        text("PAR3", ui->Text39),
        text("PAR4", ui->Text41),
        text("NOME1", ui->Text34),
        text("NOME2", ui->Text36),
        text("NOME3", ui->Text38),
        text("NOME4", ui->Text40),
        text("CPF1", ui->Text42),
        text("CPF2", ui->Text43),
        text("CPF3", ui->Text44),
        text("CPF4", ui->Text45),
        text("CPFC", ui->Text33),
        text("MAE", ui->Text31),
        text("PAI", ui->Text32),
        date("NASC1", ui->MaskEdBox9),
        date("NASC2", ui->MaskEdBox11),
        date("NASC3", ui->MaskEdBox13),
        date("NASC4", ui->MaskEdBox15),
        date("HABI1", ui->MaskEdBox10),
        date("HABI2", ui->MaskEdBox12),
        date("HABI3", ui->MaskEdBox14),
        date("HABI4", ui->MaskEdBox16),
        text("SCO1", ui->Text57),
        text("SCO2", ui->Text58),
        text("SCO3", ui->Text59),
        text("SCO4", ui->Text60),
        text("SCO5", ui->Text61),
        text("SCO6", ui->Text62),
        text("SCO7", ui->Text63),
        text("SCO8", ui->Text64),
        text("SCO9", ui->Text65),
        text("SCO10", ui->Text66),
        text("CODIND", ui->Text84),
        text("NOMIND", ui->Text83),
        flag(QStringLiteral("RESID"), ui->Check8),
        flag(QStringLiteral("VERAN"), ui->Check9),
        flag(QStringLiteral("VIAJAEX"), ui->Check10),
        flag(QStringLiteral("VIAJAES"), ui->Check11),
        flag(QStringLiteral("SEGRES"), ui->Check12),
        flag(QStringLiteral("SEGVID"), ui->Check13),
        flag(QStringLiteral("SEGSAU"), ui->Check14),
        flag(QStringLiteral("ROUBVEI"), ui->Check15),
        flag(QStringLiteral("ROUBRES"), ui->Check16),
        flag(QStringLiteral("ESPORTES"), ui->Check17),
        flag(QStringLiteral("FUMANTE"), ui->Check18),
        flag(QStringLiteral("FILHOS16"), ui->Check19),
        text("CAP1", ui->Text49),
        text("CAP2", ui->Text48),
        text("CAP3", ui->Text50),
        text("CAP4", ui->Text51),
        text("CAP5", ui->Text53),
        text("CAP6", ui->Text52),
        text("PARPEN", ui->Text67),
        date("DATCAP1", ui->MaskEdBox20),
        date("DATCAP2", ui->MaskEdBox19),
        date("DATCAP3", ui->MaskEdBox18),
        date("DATCAP4", ui->MaskEdBox17),
        date("DATCAP5", ui->MaskEdBox24),
        date("DATCAP6", ui->MaskEdBox23),
        flag(QStringLiteral("OK1"), ui->Check1),
        flag(QStringLiteral("OK2"), ui->Check2),
        flag(QStringLiteral("OK3"), ui->Check3),
        flag(QStringLiteral("OK4"), ui->Check4),
        flag(QStringLiteral("OK5"), ui->Check5),
        flag(QStringLiteral("OK6"), ui->Check6),
        // Every client of this window belongs to branch 1, and every save sets
        // the tag: the save's own values, never measured against the show.
        computed(QStringLiteral("FILIAL"), [] { return Variant(1); }),
        computed(QStringLiteral("TARJA"), [] { return Variant(QStringLiteral("N")); }),
    };
    // Each slot adds three fields under the blank rule, so the list grows by 15. The caption loop
    // below visits them too, but none of their names is in the caption table.
    for (const RelationSlot& slot : relationSlots()) {
        f.push_back(whenNotBlank(slot.code.field, slot.code.box));
        f.push_back(whenNotBlank(slot.name.field, slot.name.box));
        f.push_back(whenNotBlank(slot.complement.field, slot.complement.box));
    }
    // The boxes of the visible panels by the caption the user reads there,
    // with their panel where two panels share a caption.
    static const std::array<CodeEntry, 24> captions = {{
        {"NOME", "Nome"},
        {"CADA", "Cadastro"},
        {"PRODUTOR", "Produtor"},
        {"END-RESIDENCIA", "Endereço Principal"},
        {"BAIRRO", "Bairro Principal"},
        {"CID-RESIDENCIA", "Cidade Principal"},
        {"END-COMERCIAL", "Endereço Comercial"},
        {"BAIRROCOM", "Bairro Comercial"},
        {"CID-COMERCIAL", "Cidade Comercial"},
        {"TEL-RESIDENCIA", "Telefone Principal"},
        {"TEL-COMERCIAL", "Telefone Comercial"},
        {"TELCOMERCIAL3", "Fax"},
        {"CELULAR", "Celular"},
        {"TEL-COMERCIAL2", "Comercial2"},
        {"EMAIL", "E-Mail"},
        {"PAGINA", "http://www."},
        {"RENDA", "Renda"},
        {"TIMEF", "Time"},
        {"MAE", "Mãe"},
        {"PAI", "Pai"},
        {"RG", "R.G."},
        {"ORGAO", "Órg."},
        {"CNH", "C.N.H."},
        {"PASTA", "Pasta"},
    }};
    // Each field is compared with every caption code, and only a match gets a caption; for example
    // BAIRRO gets "Bairro Principal". Fields not in the table stay uncaptioned.
    for (Field& field : f)
        for (const CodeEntry& caption : captions)
            if (field.name() == QLatin1String(caption.code))
                field.captioned(QString::fromUtf8(caption.entry));
    return f;
}

// Each entry gives a box, the field it fills and a caption; an empty caption means the box has
// none. SaveClientFields writes these boxes itself rather than through putFields.
std::vector<RecordBindingDesign::OtherBox> Form4::OtherBoxes()
{
    return {
        {ui->Combo2, QStringLiteral("PESSOA"), QStringLiteral("F/J")},
        {ui->Combo9, QStringLiteral("TIPRES"), {}},
        {ui->Combo1, QStringLiteral("PROFISSAO"), {}},
        {ui->Combo3, QStringLiteral("EST-RESIDENCIA"), QStringLiteral("UF Principal")},
        {ui->Combo4, QStringLiteral("EST-COMERCIAL"), QStringLiteral("UF Comercial")},
        {ui->Combo5, QStringLiteral("SEXO"), {}},
        {ui->Combo6, QStringLiteral("CIVIL"), QStringLiteral("Est.Civil")},
        {ui->Combo7, QStringLiteral("ESCOLAR"), QStringLiteral("Escolaridade")},
        {ui->Text7, QStringLiteral("CEP-RESIDENCIA"), QStringLiteral("CEP Principal")},
        {ui->Text12, QStringLiteral("CEP-COMERCIAL"), QStringLiteral("CEP Comercial")},
        {ui->Text17, QStringLiteral("CPF"), QStringLiteral("CPF/CNPJ")},
    };
}

// Field names take the slot number as a suffix: slot 2 gives RELCOD2, RELNOM2 and RELCMP2 on
// Text70, Text74 and Text79. The box numbers do not follow the slot order.
std::array<Form4::RelationSlot, 5> Form4::relationSlots() const
{
    const auto slot = [](int n, QWidget* code, QWidget* name, QWidget* complement) {
        const QString number = QString::number(n);
        return RelationSlot{{QStringLiteral("RELCOD") + number, code},
                            {QStringLiteral("RELNOM") + number, name},
                            {QStringLiteral("RELCMP") + number, complement}};
    };
    return {slot(1, ui->Text71, ui->Text75, ui->Text78), slot(2, ui->Text70, ui->Text74, ui->Text79),
            slot(3, ui->Text69, ui->Text73, ui->Text80), slot(4, ui->Text68, ui->Text72, ui->Text81),
            slot(5, ui->Text76, ui->Text77, ui->Text82)};
}

// ---- show -----------------------------------------------------------------------------

// The owner of the client is set for every level; only the third level is
// refused a client of another producer's.
bool Form4::MayShowToOwner()
{
    // DocumentOwner is set on this session before the level check, so it holds this client's owner
    // even when the show is refused.
    Session& session = vorna::state().session;
    // A single space stays the owner when the row's producer is not a whole number or no producer
    // has that code.
    Variant owner(QStringLiteral(" "));
    const std::optional<QString> producer =
        db::wholeNumber(record::shownText(client_->recordset().field(QStringLiteral("PRODUTOR"))));
    if (producer) {
        // This moves the producers recordset to the found producer; ShowProducerName later
        // searches it again.
        producers_->FindFirst(QStringLiteral("CODIGO = ") + *producer);
        if (!producers_->NoMatch()) {
            const Variant password = producers_->field(QStringLiteral("SENHA"));
            // A producer with a null or empty password is given a fixed word as the owner instead.
            owner = password.isNull() || password.isEmpty() ? Variant(QStringLiteral("WENDOLK")) : password;
        }
    }
    session.DocumentOwner = owner;
    // Only the minimum level is compared, by shown text. For example, producer 12 has password
    // "ABC" and a third-level user is identified as "XYZ": the refusal box shows and the result is
    // false.
    if (session.AccessLevelWord == level::Minimum &&
        record::shownText(owner) != record::shownText(session.UserIdentification)) {
        msg::refusedByOwner();
        return false;
    }
    return true;
}

void Form4::ShowRuledFields()
{
    const db::Recordset& rs = client_->recordset();
    const auto stored = [&](const char* field) { return record::shownText(rs.field(QLatin1String(field))); };

    // The code and registration-date boxes are locked while a client is shown; ClearClientForm
    // opens them again.
    ui->Text1->setEnabled(false);
    ui->MaskEdBox2->setEnabled(false);
    // Text23 is set to "1" only when the row has a branch. Otherwise it keeps its text, and
    // ShowProducerName searches only when that text is a whole number.
    if (!record::shownText(rs.field(QStringLiteral("FILIAL"))).isEmpty())
        ui->Text23->setText(QStringLiteral("1"));
    ui->Text7->setText(postalCodeShown(stored("CEP-RESIDENCIA")));
    ui->Text12->setText(postalCodeShown(stored("CEP-COMERCIAL")));
    ui->Text17->setText(taxNumberShown(stored("CPF")));
    ui->Combo1->setText(stored("PROFISSAO"));
    // Sex, marital status and schooling go through their code tables. The person type, residence
    // type and states are chosen by their stored text as it stands.
    chooseByCode(ui->Combo5, SexCodes, stored("SEXO"));
    chooseByCode(ui->Combo6, MaritalCodes, stored("CIVIL"));
    chooseByCode(ui->Combo7, SchoolingCodes, stored("ESCOLAR"));
    chooseExactly(ui->Combo2, stored("PESSOA"));
    chooseExactly(ui->Combo9, stored("TIPRES"));
    chooseExactly(ui->Combo3, stored("EST-RESIDENCIA"));
    chooseExactly(ui->Combo4, stored("EST-COMERCIAL"));

    // Only "F" and "J" change the two captions. Any other value leaves the text of the previous
    // client, so a blank type after a "J" client still reads "Const.:" and "CNPJ:".
    const QString person = stored("PESSOA");
    if (person == QLatin1String("F")) {
        ui->Label14->setText(QStringLiteral("Nasc.:"));
        ui->Label26->setText(QStringLiteral("C.P.F.:"));
    } else if (person == QLatin1String("J")) {
        ui->Label14->setText(QStringLiteral("Const.:"));
        ui->Label26->setText(QStringLiteral("CNPJ:"));
    }
    // This runs after the producer box holds the row's value, since the search reads it.
    ShowProducerName();
}

// The client's producer in branch 1, the branch every client of this window belongs to.
void Form4::ShowProducerName()
{
    // Both boxes must hold whole numbers. If either is blank or not a number, no search runs and
    // Combo8 keeps its text.
    const std::optional<QString> code = db::wholeNumber(ui->Text18->text());
    const std::optional<QString> branch = db::wholeNumber(ui->Text23->text());
    if (!code || !branch)
        return;
    // For producer 12 in branch 1, the criterion reads "CODIGO = 12 AND FILIAL = 1".
    producers_->FindFirst(QStringLiteral("CODIGO = ") + *code + QStringLiteral(" AND FILIAL = ") + *branch);
    if (producers_->NoMatch())
        return;
    const QString name = record::shownText(producers_->field(QStringLiteral("NOME")));
    // A found producer with a blank name leaves Combo8 unchanged.
    if (!name.isEmpty())
        ui->Combo8->setText(name);
}

// ---- clear ----------------------------------------------------------------------------

// Every box but the password box, every list's choice and typed text; the
// boxes a shown client locks are open again. Captions, buttons and panels stay.
void Form4::ClearClientForm()
{
    // These reopen the boxes that ShowRuledFields locks.
    ui->Text1->setEnabled(true);
    ui->MaskEdBox2->setEnabled(true);
    // Every text box child is cleared, including the boxes in hidden panels and those outside the
    // window.
    for (ui::TextBox* box : findChildren<ui::TextBox*>()) {
        if (box != ui->Text29)
            record::clearBox(box);
    }
    for (ui::PickList* list : findChildren<ui::PickList*>()) {
        // An index of -1 removes the choice. A list-only list cannot hold typed text, so its text
        // is left to the index.
        list->setListIndex(-1);
        if (!list->ListOnly())
            list->setText(QString());
    }
}

// The required-field check belongs to the binding, which knows each field's caption and rule.
bool Form4::ValidateClientRequiredFields() { return client_->Validate(); }

// ---- save -----------------------------------------------------------------------------

// On a shown client only what the user changed since the show is written: a
// box showing what it showed (a Null flag unticked, a code no entry matches)
// leaves the stored value as it is.
void Form4::SaveClientFields(db::Recordset& rs)
{
    // The bound fields are written first by their own rules. writes(box) then decides each other
    // box by whether the user changed it since the show.
    client_->putFields(rs);
    const auto writes = [this](const QWidget* box) { return client_->writes(box); };

    const QString person = ui->Combo2->Text();
    // When no label option is ticked and the person type or an option changed, the label type
    // follows the person: "F" gives "R" and any other text gives "C". For example, a "J" client
    // with no option stores "C".
    if (!ui->Option3->Value() && !ui->Option4->Value() && !ui->Option5->Value() &&
        (writes(ui->Combo2) || writes(ui->Option3) || writes(ui->Option4) || writes(ui->Option5)))
        rs.setField(QStringLiteral("TIPOETI"),
                    Variant(person == QLatin1String("F") ? QStringLiteral("R") : QStringLiteral("C")));
    // The person type is written as the list shows it, empty included, unlike the states below.
    if (writes(ui->Combo2))
        rs.setField(QStringLiteral("PESSOA"), Variant(person));
    if (writes(ui->Combo9))
        rs.setField(QStringLiteral("TIPRES"), Variant(ui->Combo9->Text()));

    const QString occupation = ui->Combo1->Text();
    // A blank occupation leaves the stored one as it is.
    if (writes(ui->Combo1) && !rt::Trim(occupation).isEmpty())
        rs.setField(QStringLiteral("PROFISSAO"), Variant(occupation.left(OccupationWidth)));
    // An empty state text leaves the stored state as it is; the commercial state follows the same
    // rule.
    if (writes(ui->Combo3) && !ui->Combo3->Text().isEmpty())
        rs.setField(QStringLiteral("EST-RESIDENCIA"), Variant(ui->Combo3->Text()));
    if (writes(ui->Combo4) && !ui->Combo4->Text().isEmpty())
        rs.setField(QStringLiteral("EST-COMERCIAL"), Variant(ui->Combo4->Text()));
    // A text matching none of the list entries writes nothing here.
    if (writes(ui->Combo5))
        writeCode(rs, QStringLiteral("SEXO"), ui->Combo5, SexCodes);
    if (writes(ui->Combo6))
        writeCode(rs, QStringLiteral("CIVIL"), ui->Combo6, MaritalCodes);
    if (writes(ui->Combo7))
        writeCode(rs, QStringLiteral("ESCOLAR"), ui->Combo7, SchoolingCodes);

    // A code that is not eight digits would be stored padded or cut short: the
    // stored one stays instead.
    if (const auto code = postalCodeStored(ui->Text7->text()); code && writes(ui->Text7))
        rs.setField(QStringLiteral("CEP-RESIDENCIA"), Variant(*code));
    // The same eight-digit rule applies to the commercial code.
    if (const auto code = postalCodeStored(ui->Text12->text()); code && writes(ui->Text12))
        rs.setField(QStringLiteral("CEP-COMERCIAL"), Variant(*code));
    // Only the digits of the taxpayer number are stored; a blank box keeps the stored number.
    if (writes(ui->Text17) && !rt::Trim(ui->Text17->text()).isEmpty())
        rs.setField(QStringLiteral("CPF"), Variant(taxNumberDigits(ui->Text17->text())));

    // A relation slot without a code is empty, whatever its other boxes hold.
    for (const RelationSlot& slot : relationSlots()) {
        // A slot with a code was already written by putFields under the blank rule.
        if (!rt::Trim(record::boxText(slot.code.box)).isEmpty())
            continue;
        // A codeless slot whose three boxes are all untouched keeps its stored values.
        if (!writes(slot.code.box) && !writes(slot.name.box) && !writes(slot.complement.box))
            continue;
        // Erasing slot 3's code, for example, stores 0 in RELCOD3 and a single space in RELNOM3
        // and RELCMP3.
        rs.setField(slot.code.field, Variant(0));
        rs.setField(slot.name.field, Variant(QStringLiteral(" ")));
        rs.setField(slot.complement.field, Variant(QStringLiteral(" ")));
    }
}

}  // namespace clients

}  // namespace vorna
