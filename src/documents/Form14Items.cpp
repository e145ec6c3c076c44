// The insured-item copiers and single-item writers of the document window.
#include "documents/DocumentFields.h"
#include "documents/Form14.h"
#include "documents/InsuredItemCopiers.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "common/RecordWindowPatternFields.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents {

namespace {

const QString Blank = QStringLiteral(" ");

QString numbered(const char* field, int n) { return QString::fromLatin1(field) + QString::number(n); }

// A held value as text; Null keeps the blank. An import never made gives "".
Variant heldText(const Variant& held) { return held.isNull() ? Variant(Blank) : Variant(rt::CStr(held)); }
// A held value as an amount; Null keeps 0. An import never made gives 0.
Variant heldAmount(const Variant& held) { return held.isNull() ? Variant(0.0) : Variant(rt::CDbl(held)); }

// The header boxes an item's target is read from: the document's number and
// its client's name. The copy requires their fields as shown.
struct TargetBoxes {
    const QWidget* number;
    const QWidget* owner;
};

TargetBoxes targetBoxes(const Ui::Form14& ui) { return {ui.Text1, ui.Combo5}; }

// The target as the owner's box holds it now, with the number the copy has
// required the number box to name (the shown document's).
items::ItemTarget targetOf(int32_t number, const TargetBoxes& boxes) { return {number, record::boxText(boxes.owner)}; }

}  // namespace

// Inside the transaction, before anything is written: the document the number
// box names is the one shown, holding as shown what the copy takes of it. Any
// failure stores nothing and is told.
void Form14::copyItemsToShownDocument(const std::vector<const QWidget*>& boxes, const std::function<void()>& copy)
{
    try {
        auto t = vorna::state().MainDatabase.transaction();
        requireShownDocument(fieldTable().fieldsOf(boxes));
        copy();
        t.commit();
    } catch (const EngineError& failure) {
        if (!tellChangedOrGone(failure))
            tellWriteFailure(failure);
    }
}

// The copiers write only for the document shown, while it is stored as
// shown: never items of a document deleted, renumbered or given to another
// client elsewhere.
void Form14::GRAV311()
{
    const TargetBoxes target = targetBoxes(*ui);
    copyItemsToShownDocument({target.number, target.owner}, [&] {
        items::copyItems(vorna::state().MainDatabase, recordsets_->AUTOMOVEL, items::vehicleItems(),
                         values_.operation.SourceDocumentNumber, [&] { return targetOf(documentNumber(), target); });
    });
}

void Form14::GRAV711()
{
    const TargetBoxes target = targetBoxes(*ui);
    copyItemsToShownDocument({target.number, target.owner}, [&] {
        items::copyItems(vorna::state().MainDatabase, recordsets_->MULTIRISCO, items::multiRiskItems(),
                         values_.operation.SourceDocumentNumber, [&] { return targetOf(documentNumber(), target); });
    });
}

// The free-text row names its document alone.
void Form14::GRAV611()
{
    const TargetBoxes target = targetBoxes(*ui);
    copyItemsToShownDocument({target.number}, [&] {
        db::Recordset& rows = recordsets_->OUTROS;
        Variant text(Blank);
        const int32_t source = values_.operation.SourceDocumentNumber;
        if (source != 0) {
            rows.Requery();
            rows.FindFirst(QStringLiteral("PROPOSTA = ") + QString::number(source));
            if (!rows.NoMatch()) {
                const Variant stored = rows.field(QStringLiteral("TEXTO"));
                if (!stored.isNull())
                    text = Variant(rt::CStr(stored));
            }
        }
        try {
            rows.AddNew();
            rows[QStringLiteral("FILIAL")] = Variant::integer(1);
            rows[QStringLiteral("PROPOSTA")] = Variant(documentNumber());
            rows[QStringLiteral("TEXTO")] = text;
            rows.Update();
        } catch (...) {
            rows.CancelUpdate();
            throw;
        }
    });
}

// The one vehicle of the last imported quotation, for the document shown. The
// driver and inspection values the import keeps are not written: the row's
// fields for them keep the table's defaults.
void Form14::GRAV311C()
{
    const ImportedProspectValues& q = values_.ImportedProspect;
    const ImportedVehicleValues& v = q.Vehicle;
    const auto offer = [&](int n) { return q.ImportedOfferValues[size_t(n - 1)]; };
    // Every value converted before the row is begun, so a value that does not
    // convert leaves nothing pending.
    const std::pair<const char*, Variant> fields[] = {
        {"MARCA", Blank},
        {"TIPO", heldText(v.ImportedVehicle)},
        {"ANO", Blank},
        {"MODELO", heldText(v.ImportedVehicleYear)},
        {"PLACA", heldText(v.ImportedVehiclePlate)},
        {"LICENCA", heldText(v.ImportedPlateEnding)},
        {"CHASSIS", heldText(v.ImportedVehicleChassis)},
        {"CLASSE", heldText(v.ImportedBonusClass)},
        {"OBSERVACAO", Blank},
        {"PERCENTAGEM", heldText(offer(1))},
        {"RENAVAN", heldText(v.ImportedVehicleRenavam)},
        {"ISCASCO", 0.0},
        {"ISACESS", heldAmount(offer(2))},
        {"ISCARRO", heldAmount(offer(3))},
        {"ISDM", heldAmount(offer(6))},
        {"ISDP", heldAmount(offer(7))},
        {"ISAPPM", heldAmount(offer(9))},
        {"ISAPPI", heldAmount(offer(9))},
        {"FROBR", q.ImportedOfferValue13},
        {"ISEQUIP", heldAmount(offer(4))},
        {"ISDESPE", heldAmount(offer(10))},
        {"DANOSMOR", heldAmount(offer(8))},
        {"BLINDAGEM", heldAmount(offer(5))},
    };
    const TargetBoxes target = targetBoxes(*ui);
    copyItemsToShownDocument({target.number, target.owner}, [&] {
        db::Recordset& rows = recordsets_->AUTOMOVEL;
        try {
            items::beginItem(rows, items::vehicleItems(), targetOf(documentNumber(), target), 1);
            for (const auto& [name, value] : fields)
                rows.setField(QString::fromLatin1(name), value);
            rows.Update();
        } catch (...) {
            rows.CancelUpdate();
            throw;
        }
    });
}

// The one multi-risk item of the last imported quotation, for the document
// shown. No held value names the coverages, so COB1 to COB10 keep the table's
// defaults.
void Form14::GRAV711C()
{
    const ImportedProspectValues& q = values_.ImportedProspect;
    std::array<Variant, 10> sums;
    for (int n = 1; n <= 10; ++n)
        sums[size_t(n - 1)] = heldAmount(q.ImportedOfferValues[size_t(n - 1)]);
    const TargetBoxes target = targetBoxes(*ui);
    copyItemsToShownDocument({target.number, target.owner}, [&] {
        db::Recordset& rows = recordsets_->MULTIRISCO;
        try {
            items::beginItem(rows, items::multiRiskItems(), targetOf(documentNumber(), target), 1);
            rows[QStringLiteral("LOCAL")] = Variant(rt::CStr(q.ImportedRiskLocation));
            rows[QStringLiteral("OBSERVACAO")] = Variant(Blank);
            for (int n = 1; n <= 10; ++n)
                rows[numbered("IS", n)] = sums[size_t(n - 1)];
            rows.Update();
        } catch (...) {
            rows.CancelUpdate();
            throw;
        }
    });
}

}  // namespace vorna::documents
