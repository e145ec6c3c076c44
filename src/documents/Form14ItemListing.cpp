// The insured objects of the shown document listed in the hidden frame
// "Objeto Segurado".
#include "documents/Form14.h"

#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <optional>

namespace vorna::documents {

namespace {

const QString Policy = QStringLiteral("APOLICE");
const QString Endorsement = QStringLiteral("ENDOSSO");
const QString NothingFound = QStringLiteral(" ");

enum class Listing { VehiclePolicy, VehicleEndorsement, MultiRiskPolicy, None };

QString vehicleListLine(const db::Recordset& rows)
{
    // A field joined to the line: a Null adds nothing, a number its general form.
    const auto part = [&rows](const char* name) { return record::shownText(rows.field(QString::fromLatin1(name))); };
    return part("MARCA") + QStringLiteral(" ") + part("TIPO") + QStringLiteral("   -   MODELO: ") + part("MODELO") +
           QStringLiteral("  -  PLACA: ") + part("PLACA") + QStringLiteral("  -  FRANQUIA: R$ ") + part("FROBR") +
           QStringLiteral("  -  FIPE: ") + rt::Trim(part("FIPE")) + QStringLiteral("  -  CLASSE BONUS: ") +
           part("CLASSE");
}

// The criteria of a document's rows; none without a number, which then finds
// nothing.
std::optional<QString> documentCriteria(const std::optional<int32_t>& number)
{
    if (!number)
        return std::nullopt;
    return QStringLiteral("PROPOSTA = %1").arg(*number);
}

// A find the engine refuses finds nothing, so the listing always ends.
bool found(db::Recordset& rows, const std::optional<QString>& criteria, bool first)
{
    if (!criteria)
        return false;
    try {
        if (first)
            rows.FindFirst(*criteria);
        else
            rows.FindNext(*criteria);
        return !rows.NoMatch();
    } catch (const EngineError&) {
        return false;
    }
}

}  // namespace

void Form14::ListInsuredObjects()
{
    ui->Frame1->setVisible(false);

    // A line of business that is no number (a blank one too) is taken for the
    // vehicle policy.
    std::optional<double> line;
    try {
        line = rt::CDbl(Variant(rt::Trim(ui->Text4->text())));
    } catch (const EngineError&) {
    }
    const QString type = ui->Combo2->Text();
    const auto lineIs = [&](std::initializer_list<double> codes) {
        return std::find(codes.begin(), codes.end(), *line) != codes.end();
    };
    Listing listing = Listing::None;
    if (!line || (lineIs({311, 312, 313}) && type == Policy))
        listing = Listing::VehiclePolicy;
    else if (lineIs({311, 312, 313}) && type == Endorsement && !rt::Trim(ui->Text15->text()).isEmpty())
        listing = Listing::VehicleEndorsement;
    else if (lineIs({711, 761, 762}) && type == Policy)
        listing = Listing::MultiRiskPolicy;

    if (listing == Listing::VehiclePolicy || listing == Listing::VehicleEndorsement) {
        ui->Frame1->setVisible(true);
        db::Recordset& rows = recordsets_->AUTOMOVEL;
        const auto criteria =
            documentCriteria(listing == Listing::VehiclePolicy ? shownNumber() : DocumentNumberIn(ui->Text15->text()));
        if (!found(rows, criteria, true)) {
            ui->List1->AddItem(NothingFound);
            return;
        }
        do {
            try {
                ui->List1->AddItem(vehicleListLine(rows));
            } catch (const EngineError&) {
                // A row that cannot be read adds no line; the listing goes on.
            }
        } while (found(rows, criteria, false));
    } else if (listing == Listing::MultiRiskPolicy) {
        db::Recordset& rows = recordsets_->MULTIRISCO;
        const bool any = found(rows, documentCriteria(shownNumber()), true);
        ui->Frame1->setVisible(true);
        if (!any) {
            ui->List1->AddItem(NothingFound);
            return;
        }
        try {
            // A Null location does not convert: no line.
            ui->List1->AddItem(rt::CStr(rows.field(QStringLiteral("LOCAL"))));
        } catch (const EngineError&) {
        }
    }
}

}  // namespace vorna::documents
