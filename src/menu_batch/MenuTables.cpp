#include "menu_batch/MenuTables.h"

namespace vorna::menu_batch {

void reopen(db::Recordset& recordset, const db::Database& database)
{
    recordset = database.openRecordset(recordset.tableName());
}

void MenuTables::reopen()
{
    menu_batch::reopen(labels, database);
    menu_batch::reopen(clients, database);
    menu_batch::reopen(documents, database);
}

QString codeCriteria(const QString& field, const Variant& code)
{
    return field + QStringLiteral(" = ") + QString::number(code.toLong());
}

}  // namespace vorna::menu_batch
