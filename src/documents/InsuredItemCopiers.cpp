/*
 * Builds the vehicle and multi-risk item rules once each, on first use, and copies a source
 * document's item rows under one of them. copyItems opens a transaction, requeries, and reads
 * every matching source row into memory through readItem and taken. It then writes each row with
 * beginItem followed by the copied fields, and commits only after every row has updated. On any
 * failure it cancels the pending row and rethrows, so the commit is never reached.
 */
#include "documents/InsuredItemCopiers.h"

#include "platform/runtime/EngineError.h"
#include "platform/runtime/RegionalText.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents::items {

namespace {

// The date texts a vehicle row carries where its source holds none.
const QString NoDate = QStringLiteral("11/11/1111");
// A single space, the fallback for text and as-stored fields whose source value is Null.
const QString Blank = QStringLiteral(" ");

// Each name serves as both target and source, so the field keeps its own name in the new row.
void addCopied(std::vector<CopiedField>& fields, Take take, const Variant& fallback, const QStringList& names)
{
    for (const QString& name : names)
        fields.push_back({name, name, take, fallback});
}

// name1 .. name4 for each of the names.
QStringList numberedOneToFour(const QStringList& names)
{
    QStringList numbered;
    // The order is name by name: {"COND","SEX"} gives COND1, COND2, COND3, COND4, then SEX1 to
    // SEX4.
    for (const QString& name : names)
        for (int block = 1; block <= 4; ++block)
            numbered << name + QString::number(block);
    return numbered;
}

QStringList numberedOneToTen(const QString& name)
{
    QStringList numbered;
    // "COB" gives COB1 through COB10.
    for (int n = 1; n <= 10; ++n)
        numbered << name + QString::number(n);
    return numbered;
}

ItemTable makeVehicleItems()
{
    ItemTable table;
    const Variant one = Variant::integer(1);
    table.fixed = {{"FILIAL", one}, {"INDICE", one}};
    // These flags start as "S" in every new vehicle row; the next list starts as "N".
    for (const char* flag : {"ASSISTENCIA", "RESERVA", "FAROL", "VM"})
        table.fixed.emplace_back(QString::fromLatin1(flag), Variant("S"));
    for (const char* flag : {"EXCLUIDO", "DESPEXT", "FRREDUZ", "ASSJURI", "RETORNO", "VALORNOVO", "TRAVA"})
        table.fixed.emplace_back(QString::fromLatin1(flag), Variant("N"));
    table.numberFields = {"PROPOSTA", "LEITOR", "ENDOSSO"};
    table.ownerField = "PROPRIETARIO";

    auto& copied = table.copied;
    addCopied(copied, Take::Text, Blank,
              {"MARCA", "TIPO", "ANO", "MODELO", "PLACA", "CHASSIS", "RENAVAN", "CLASSE", "OBSERVACAO", "PERCENTAGEM"});
    // LICENCA is read from PLACA and keeps only its last character, so a plate ending in 7 gives
    // "7".
    copied.push_back({"LICENCA", "PLACA", Take::LastCharacter, Blank});
    addCopied(copied, Take::Amount, 0.0,
              {"ISCASCO", "ISCARRO", "ISACESS", "ISDM", "ISDP", "ISAPPM", "ISEQUIP", "ISDESPE", "FROBR"});
    // ISAPPI has no source field of its own and copies the source's ISAPPM amount.
    copied.push_back({"ISAPPI", "ISAPPM", Take::Amount, 0.0});
    addCopied(copied, Take::AsStored, Blank,
              {"CONDUTOR", "SEXO", "CIVIL",   "RESIDE", "CNH",   "CIDADE", "GARRES", "GARTRA",   "KILO",
               "CAP",      "COR",  "USO",     "COMB",   "ANTI",  "CODIGO", "ALIEN",  "VISTORIA", "CPF",
               "TELEFONE", "RG",   "RELACAO", "QTDVEI", "THABP", "FREQP",  "CASA",   "ABRIGO",   "FIPE"});
    // This adds 24 fields, COND1 to FREQ4, each copied as stored.
    addCopied(copied, Take::AsStored, Blank, numberedOneToFour({"COND", "SEX", "CIV", "REL", "THAB", "FREQ"}));
    addCopied(copied, Take::AsStored, NoDate, {"EMITIDA", "DTVISTORIA", "DTANIV"});
    addCopied(copied, Take::AsStored, NoDate, numberedOneToFour({"DTANCOND"}));
    return table;
}

ItemTable makeMultiRiskItems()
{
    ItemTable table;
    const Variant one = Variant::integer(1);
    table.fixed = {{"FILIAL", one}, {"EXCLUIDO", Variant("N")}, {"ASS24", Variant("N")}, {"INDICE", one}};
    table.numberFields = {"PROPOSTA", "LEITOR"};
    table.ownerField = "PROPRIETARIO";
    addCopied(table.copied, Take::Text, Blank, {"OBSERVACAO", "LOCAL"});
    addCopied(table.copied, Take::Text, Blank, numberedOneToTen("COB"));
    addCopied(table.copied, Take::Amount, 0.0, numberedOneToTen("IS"));
    return table;
}

Variant taken(const Variant& value, const CopiedField& field)
{
    // The Null test comes before any conversion, so CStr and CDbl are never given a Null.
    if (value.isNull())
        return field.fallback;
    switch (field.take) {
    case Take::Text: return Variant(rt::CStr(value));
    case Take::Amount: return Variant(rt::CDbl(value));
    case Take::LastCharacter: return Variant(rt::Right(rt::CStr(value), 1));
    // AsStored leaves the switch and returns the value unchanged.
    case Take::AsStored: break;
    }
    return value;
}

// The current source row's values, one per copied field, each starting from
// its fallback so that a Null never carries an earlier row's value.
std::vector<Variant> readItem(const db::Recordset& rows, const ItemTable& table)
{
    std::vector<Variant> values;
    values.reserve(table.copied.size());
    for (const CopiedField& field : table.copied)
        values.push_back(taken(rows.field(field.source), field));
    return values;
}

std::vector<Variant> fallbacks(const ItemTable& table)
{
    std::vector<Variant> values;
    values.reserve(table.copied.size());
    for (const CopiedField& field : table.copied)
        values.push_back(field.fallback);
    return values;
}

}  // namespace

const ItemTable& vehicleItems()
{
    // A function-local static is built on the first call only, and that initialisation is
    // thread-safe.
    static const ItemTable table = makeVehicleItems();
    return table;
}

const ItemTable& multiRiskItems()
{
    static const ItemTable table = makeMultiRiskItems();
    return table;
}

void beginItem(db::Recordset& rows, const ItemTable& table, const ItemTarget& target, int16_t item)
{
    // The row stays pending after this; the caller's Update stores it and CancelUpdate drops it.
    rows.AddNew();
    for (const auto& [name, value] : table.fixed)
        rows.setField(name, value);
    for (const QString& name : table.numberFields)
        rows.setField(name, Variant(target.number));
    rows.setField(table.ownerField, Variant(target.owner));
    rows.setField(QStringLiteral("ITEM"), Variant::integer(item));
}

void copyItems(const db::Database& database, db::Recordset& rows, const ItemTable& table, int32_t source,
               const std::function<ItemTarget()>& target)
{
    // The source rows as they stand, read and copied under one write lock: an
    // item another workstation added since the window opened is copied too,
    // and none changes in between.
    auto transaction = database.transaction();
    // Requery makes the later search see the rows stored now, not those loaded when the window
    // opened.
    rows.Requery();
    // Every source row is read before the first is written: the rows written
    // match the criteria too and must not be met again.
    std::vector<std::vector<Variant>> items;
    // A source of 0 skips the search and leads straight to the single fallback item.
    if (source != 0) {
        const QString criteria = QStringLiteral("PROPOSTA = ") + QString::number(source);
        for (rows.FindFirst(criteria); !rows.NoMatch(); rows.FindNext(criteria)) {
            // The check runs before the push, so the 32768th match raises Overflow; this keeps
            // every item number within int16_t.
            if (items.size() == size_t(kMaxItems))
                regional::raise(err::Overflow);
            items.push_back(readItem(rows, table));
        }
    }
    // With no rows read, one item is written with every copied field at its fallback.
    if (items.empty())
        items.push_back(fallbacks(table));

    try {
        int16_t item = 0;
        for (const std::vector<Variant>& values : items) {
            // target() is called again for each row, and ++item numbers the rows 1, 2, 3 in the
            // order they were read.
            beginItem(rows, table, target(), ++item);
            // values[i] lines up with table.copied[i], because readItem and fallbacks both follow
            // the order of copied.
            for (size_t i = 0; i < values.size(); ++i)
                rows.setField(table.copied[i].target, values[i]);
            rows.Update();
        }
    } catch (...) {
        // This discards the row begun by AddNew but not yet stored, then passes the error on
        // without committing.
        rows.CancelUpdate();
        throw;
    }
    transaction.commit();
}

}  // namespace vorna::documents::items
