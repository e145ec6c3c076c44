#pragma once
#include "platform/database/Database.h"
#include "platform/database/Recordset.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The insured-item copier the vehicle and multi-risk tables share: every item
// row of a source document carried over to a target document, field by field
// under one table's rules. The document window's GRAV311 and GRAV711 run it
// over its boxes; any other caller gives the target itself.
namespace vorna::documents::items {

// How a field of the new row is taken from the source row. A Null source
// value always gives the field's fallback.
enum class Take {
    Text,           // converted to text
    Amount,         // converted to a double
    AsStored,       // the value as the source holds it
    LastCharacter,  // the last character of the value's text
};

struct CopiedField {
    QString target;  // the field written
    QString source;  // the field read from the source row
    Take take;
    Variant fallback;
};

// What every new item row of a table carries besides its item number.
struct ItemTable {
    std::vector<std::pair<QString, Variant>> fixed;  // branch, INDICE and the flags
    QStringList numberFields;                        // take the target's number
    QString ownerField;                              // takes the owner's name
    std::vector<CopiedField> copied;                 // read from the source row
};

const ItemTable& vehicleItems();    // AUTOMOVEL
const ItemTable& multiRiskItems();  // MULTIRISCO

// The document the items go to: its number and the owner's name.
struct ItemTarget {
    int32_t number = 0;
    QString owner;
};

// The most items one document can number.
inline constexpr int kMaxItems = 32767;

// Begins a new row and sets what every item of the table carries: the fixed
// values, the target's number and owner, and the item number.
void beginItem(db::Recordset& rows, const ItemTable& table, const ItemTarget& target, int16_t item);

// Adds to `rows` a copy of every row of document `source`, numbered 1, 2, 3 in
// table order whatever the source numbered them; without a source (0) or
// without source rows, one item 1 with every copied field at its fallback.
// The source rows are those stored when the copy begins, other
// workstations' included, so a copy onto the source itself copies each of
// them once. `target` is asked again for each
// row written. All the rows are stored in one transaction or none: any
// failure (a value that does not convert, a store the database refuses, more
// than kMaxItems rows) stores nothing, leaves no row pending and reaches the
// caller, which tells it.
void copyItems(const db::Database& database, db::Recordset& rows, const ItemTable& table, int32_t source,
               const std::function<ItemTarget()>& target);

}  // namespace vorna::documents::items
