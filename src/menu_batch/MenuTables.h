#pragma once
#include "platform/database/Recordset.h"

#include <functional>

namespace vorna::menu_batch {

// What the main menu lends its batch routines: the main database, its three
// recordsets (each left wherever a run ends) and the emptying of the label table.
// A recordset walks the rows there when it opened, and the main menu's have
// been open since the login: a batch routine requeries the ones it walks as it
// starts, so it reaches the rows entered since, here or at another workstation.
// A requery costs one keyed read; the rows are read as the walk goes.
struct MenuTables {
    db::Database database;
    db::Recordset& labels;     // TMPETI
    db::Recordset& clients;    // CLIENTES
    db::Recordset& documents;  // DOCUMENTOS
    std::function<void()> clearLabelTable;
};

// "CODIGO = 12": a find by a code read from a row, written as a whole number.
QString codeCriteria(const QString& field, const Variant& code);

}  // namespace vorna::menu_batch
