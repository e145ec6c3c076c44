// The quotation import: leaving Text27 with a prospect's number fills a new
// document from the prospect and from the offer its quotation chose, and keeps
// what the client creation and the item writers need. It stores nothing.
#include "documents/EntryAmounts.h"
#include "documents/Form14.h"
#include "documents/QuotationImport.h"

#include "platform/controls/ControlEvents.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents {

namespace {

const QString DateMask = QStringLiteral("##/##/####");
const QString DayFirst = QStringLiteral("DD/MM/YYYY");

// A Null field leaves what it would go into as it was.
void keep(Variant& kept, const Variant& field)
{
    if (!field.isNull())
        kept = field;
}
void keepText(Variant& kept, const Variant& field)
{
    if (!field.isNull())
        kept = Variant(rt::CStr(field));
}
void putText(QLineEdit* box, const Variant& field)
{
    if (!field.isNull())
        box->setText(rt::CStr(field));
}
void putText(ui::PickList* list, const Variant& field)
{
    if (!field.isNull())
        list->setText(rt::CStr(field));
}

// The 25 client values in the order they are read.
void keepClientValues(const db::Recordset& prospect, ImportedClientValues& c)
{
    const auto f = [&prospect](const char* name) { return prospect.field(QLatin1String(name)); };
    const std::pair<Variant*, const char*> fields[] = {
        {&c.SearchCpf, "CPF"},
        {&c.NOME, "NOME"},
        {&c.PRODUTOR, "PRODUTOR"},
        {&c.INDICACAO, "INDICACAO"},
        {&c.PROFISSAO, "PROFISSAO"},
        {&c.PESSOA, "PESSOA"},
        {&c.ANIV, "ANIV"},
        {&c.SEXO, "SEXO"},
        {&c.CIVIL, "CIVIL"},
        {&c.CPF, "CPF"},
        {&c.RG, "RG"},
        {&c.EXPEDICAO, "EXPEDICAO"},
        {&c.EMAIL, "EMAIL"},
        {&c.TEL_RESIDENCIA, "TEL-RESIDENCIA"},
        {&c.TEL_COMERCIAL, "TEL-COMERCIAL"},
        {&c.TEL_COMERCIAL2, "TEL-COMERCIAL2"},
        {&c.CELULAR2, "CELULAR2"},
        {&c.CELULAR1, "CELULAR1"},
        {&c.END_RESIDENCIA, "END-RESIDENCIA"},
        {&c.CID_RESIDENCIA, "CID-RESIDENCIA"},
        {&c.CEP_RESIDENCIA, "CEP-RESIDENCIA"},
        {&c.EST_RESIDENCIA, "EST-RESIDENCIA"},
        {&c.BAIRRO, "BAIRRO"},
        {&c.CNH1, "CNH1"},
        {&c.PRIMHAB, "PRIMHAB"},
    };
    for (const auto& [kept, name] : fields)
        keep(*kept, f(name));
}

// The vehicle, the multi-risk item's text, the drivers and the inspection dates.
void keepItemValues(const db::Recordset& prospect, ImportedProspectValues& kept)
{
    const auto f = [&prospect](const QString& name) { return prospect.field(name); };
    ImportedVehicleValues& v = kept.Vehicle;
    keep(v.ImportedVehicle, f(QStringLiteral("VEICULO")));
    if (const Variant year = f(QStringLiteral("A1ANO")); !year.isNull())
        v.ImportedVehicleYear = Variant(rt::Right(rt::CStr(year), 4));
    keep(v.ImportedVehiclePlate, f(QStringLiteral("A1PLACA")));
    keep(v.ImportedVehicleChassis, f(QStringLiteral("A1CHASSIS")));
    keep(v.ImportedVehicleRenavam, f(QStringLiteral("A1RENAVAM")));
    if (!f(QStringLiteral("A1PLACA")).isNull())
        v.ImportedPlateEnding = Variant(rt::Right(rt::CStr(v.ImportedVehiclePlate), 1));
    keep(v.ImportedBonusClass, f(QStringLiteral("A1BONUS")));
    keepText(kept.ImportedRiskLocation, f(QStringLiteral("ITEM3")));
    const std::pair<const char*, Variant ImportedDriver::*> driverFields[] = {
        {"NOM", &ImportedDriver::Name},
        {"SEX", &ImportedDriver::Sex},
        {"CIV", &ImportedDriver::CivilStatus},
        {"REL", &ImportedDriver::Relationship},
    };
    for (const auto& [prefix, member] : driverFields)
        for (int k = 0; k < 4; ++k)
            keepText(v.ImportedDrivers[size_t(k)].*member, f(QLatin1String(prefix) + QString::number(k + 1)));
    for (int k = 0; k < 4; ++k)
        if (const Variant date = f(QStringLiteral("VISTORIA%1").arg(k + 1)); !date.isNull())
            v.ImportedInspectionDates[size_t(k)] = Variant(rt::Format(date, DayFirst));
}

}  // namespace

void Form14::connectQuotationImport() { ui::on(ui->Text27).LostFocus(this, &Form14::Text27_LostFocus); }

// Only a whole number, blanks around it allowed, names a prospect. Any error
// ends the import silently, keeping what it had filled so far.
void Form14::Text27_LostFocus()
{
    try {
        const std::optional<QString> number = db::wholeNumber(ui->Text27->text());
        if (!number)
            return;
        db::Recordset& prospect = recordsets_->NAOCLIENTES;
        prospect.FindFirst(QStringLiteral("CODIGO = ") + *number);
        if (prospect.NoMatch())
            return;
        values_.ImportedProspect = {};
        importProspect(prospect);
        importChosenOffer(*number);
    } catch (const std::exception&) {
    }
}

void Form14::importProspect(const db::Recordset& prospect)
{
    const auto f = [&prospect](const char* name) { return prospect.field(QLatin1String(name)); };
    putText(ui->Text9, f("CODCVORNA"));
    ui->Text10->setText(QStringLiteral("1"));
    putText(ui->Combo5, f("NOME"));
    if (const auto line = quotation::lineOfProspect(f("VEICULO"), f("OCUPAC"))) {
        ui->Text4->setText(line->code);
        ui->Combo3->setText(line->name);
    }
    putText(ui->Text13, f("A1APOL"));
    putText(ui->Combo6, f("A1CIA"));
    putText(ui->Text18, f("PRODUTOR"));
    keepClientValues(prospect, values_.ImportedProspect);
    keepItemValues(prospect, values_.ImportedProspect);

    // "VIGENTE" and "APOLICE" in the sorted lists; the status colours the list.
    ui->Combo1->setListIndex(4);
    ui->Combo2->setListIndex(0);

    // The end of cover from the prospect; start and request today.
    ui::MaskEdBox* const dates[] = {ui->MaskEdBox7, ui->MaskEdBox8, ui->MaskEdBox9};
    for (ui::MaskEdBox* box : dates)
        box->setMask(QString());
    if (const Variant end = f("CADA"); !end.isNull())
        ui->MaskEdBox7->setText(rt::Format(end, DayFirst));
    const QString today = rt::Format(rt::Date(), DayFirst);
    ui->MaskEdBox8->setText(today);
    ui->MaskEdBox9->setText(today);
    for (ui::MaskEdBox* box : dates)
        box->setMask(DateMask);
}

// The instalment count, then the chosen offer's gross premium split over the
// premium boxes and its values kept. Each step that finds nothing to go on
// with ends the import there.
void Form14::importChosenOffer(const QString& number)
{
    const QString criteria = QStringLiteral("COTACAO = ") + number;
    db::Recordset& choice = recordsets_->COTEXTO;
    choice.FindFirst(criteria);
    if (choice.NoMatch())
        return;
    Variant chosen(QStringLiteral("0"));
    Variant count(QStringLiteral("0"));
    keep(chosen, choice.field(QStringLiteral("VENCE")));
    keep(count, choice.field(QStringLiteral("PARCOT")));
    const QString countText = rt::Trim(rt::CStr(count));
    if (countText.isEmpty() || countText == u"0") {
        ui->Text20->setText(QStringLiteral("1"));
        return;
    }
    ui->Text20->setText(QString::number(rt::CInt(count)));
    const QString chosenText = rt::CStr(chosen);
    if (rt::Trim(chosenText).isEmpty() || rt::Trim(chosenText) == u"0")
        return;

    double gross = 0.0;
    db::Recordset& quotation = recordsets_->COTACAO;
    quotation.FindFirst(criteria);
    if (!quotation.NoMatch()) {
        if (const int offer = quotation::offerNumber(chosenText)) {
            const double instalments = rt::CDbl(count);
            if (const QString field = quotation::priceField(offer, instalments); !field.isEmpty()) {
                const Variant price = quotation.field(field);
                if (!price.isNull())
                    gross = rt::CDbl(price) * instalments;
            }
            ImportedProspectValues& kept = values_.ImportedProspect;
            for (int n = 1; n <= 10; ++n)
                kept.ImportedOfferValues[size_t(n - 1)] = quotation.field(quotation::offerValueField(n, offer));
            kept.ImportedOfferValue13 = rt::CDbl(quotation.field(quotation::offerValueField(13, offer)));
        }
    }
    const quotation::PremiumSplit split = quotation::splitGrossPremium(gross);
    entry::setAmount(ui->MaskEdBox1, split.net);
    ui->MaskEdBox2->setText(QStringLiteral("0"));
    ui->MaskEdBox3->setText(QStringLiteral("0"));
    entry::setAmount(ui->MaskEdBox4, split.iof);
    entry::setAmount(ui->MaskEdBox5, gross);
}

}  // namespace vorna::documents
