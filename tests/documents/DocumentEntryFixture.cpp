#include "DocumentEntryFixture.h"

#include "common/RecordWindowPatternFields.h"
#include "platform/database/TableInfo.h"
#include "platform/runtime/Runtime.h"
#include "support/SecondWorkstation.h"

#include <sqlite3.h>

#include <QLineEdit>

namespace vorna::test {

void DocumentEntryFixture::SetUp()
{
    DocumentFixture::SetUp();
    // Codes 311 and 1 are the ones fillHeader types into Text4 and Text7 and storedHeaderFields
    // stores as RAMO and SEGURADORA.
    addRow("RAMOS", {{"CODIGO", 311}, {"NOME", "AUTOMOVEL"}});
    addRow("CIAS", {{"CODIGO", 1}, {"NOME", "CIA"}});
}

Fields DocumentEntryFixture::storedHeaderFields(const QString& policy)
{
    return {{"APOLICE", policy},      {"CODCLIENTE", 5}, {"NOMCLIENTE", "DONO"},  {"RAMO", 311},
            {"NOMRAMO", "AUTOMOVEL"}, {"SEGURADORA", 1}, {"NOMSEGURADORA", "CIA"}};
}

void DocumentEntryFixture::reopen()
{
    // The window is closed and opened again so that its recordsets reload and pick up rows added
    // since the last open().
    click(button("Command3D5"));
    open();
}

void DocumentEntryFixture::otherWorkstation(const QString& sql)
{
    // A second connection to the same VORNA.MDB under the fixture's path, which lives only for
    // this call.
    SecondWorkstation other(pathOf(QStringLiteral("VORNA.MDB")));
    other.exec(sql.toUtf8().constData());
}

QString DocumentEntryFixture::fileState(std::initializer_list<const char*> tables)
{
    QString state;
    for (const char* table : tables) {
        // Each table's block starts with its name and a colon, so the same rows moved to another
        // table still give a different state.
        state += QLatin1String(table) + QLatin1Char(':');
        for (const RowAsStored& row : rowsAsStored(table))
            state += row.text + QLatin1Char('\n');
    }
    return state;
}

std::vector<DocumentEntryFixture::RowAsStored> DocumentEntryFixture::rowsAsStored(const char* table,
                                                                                  const char* keyField)
{
    // Read from the engine, not through a recordset: converting every field of
    // every row to a Variant took most of a long test's time once its tables
    // held thousands of rows.
    sqlite3* db = mainDatabase().handle();
    std::vector<RowAsStored> rows;
    // rowid is column 0 and is kept apart from the text, so the field loop below starts at 1;
    // ORDER BY rowid makes two reads of an unchanged table give the same sequence.
    const QByteArray sql = "SELECT rowid, * FROM \"" + QByteArray(table) + "\" ORDER BY rowid";
    sqlite3_stmt* s = nullptr;
    // A bad table name fails the test here and gives an empty list.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql.constData() << ": " << sqlite3_errmsg(db);
        sqlite3_finalize(s);
        return rows;
    }
    std::vector<int> fields;
    int key = -1;
    // Matches the key column by name in any case, and keeps every column except the row stamp.
    for (int i = 1; i < sqlite3_column_count(s); ++i) {
        const QByteArray name(sqlite3_column_name(s, i));
        if (keyField && name.compare(keyField, Qt::CaseInsensitive) == 0)
            key = i;
        if (name.compare(db::RowStampColumn, Qt::CaseInsensitive) != 0)
            fields.push_back(i);
    }
    // A key field that is named but absent fails the test; key stays -1, so every row's key stays
    // 0.
    EXPECT_TRUE(!keyField || key > 0) << table << " has no field " << keyField;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(s)) == SQLITE_ROW) {
        RowAsStored& row = rows.emplace_back();
        row.rowid = sqlite3_column_int64(s, 0);
        if (key > 0)
            row.key = sqlite3_column_int64(s, key);
        for (int i : fields) {
            switch (sqlite3_column_type(s, i)) {
            // A Null becomes "~" while an empty text adds nothing, so the two stay apart: "~|"
            // against "|".
            case SQLITE_NULL: row.text += QLatin1Char('~'); break;
            case SQLITE_INTEGER: row.text += QString::number(sqlite3_column_int64(s, i)); break;
            // Every bit of a real: a write that only rounds it differently is one.
            case SQLITE_FLOAT: row.text += QString::number(sqlite3_column_double(s, i), 'g', 17); break;
            case SQLITE_TEXT:
                // The length comes from sqlite3_column_bytes, read after the text, so the whole
                // stored value is taken.
                row.text += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                              sqlite3_column_bytes(s, i));
                break;
            default:
                // Blobs, and any other type, are written as hex.
                row.text += QString::fromLatin1(
                    QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i))
                        .toHex());
            }
            // Each field ends with "|", so a row holding 311 and "AUTOMOVEL" reads
            // "311|AUTOMOVEL|".
            row.text += QLatin1Char('|');
        }
    }
    // A read cut short would compare equal to another cut alike.
    if (stepped != SQLITE_DONE)
        ADD_FAILURE() << table << " read cut short: " << sqlite3_errmsg(db);
    sqlite3_finalize(s);
    return rows;
}

void DocumentEntryFixture::setBox(const char* name, const QString& text)
{
    // An empty text clears the box through record::clearBox instead of setting "".
    if (text.isEmpty())
        record::clearBox(control(name));
    else
        record::setBoxText(control(name), text);
}

void DocumentEntryFixture::fillHeader()
{
    setBox("Combo5", "CLIENTE NOVO");
    setBox("Text9", "5");
    setBox("Combo3", "AUTOMOVEL");
    setBox("Text4", "311");
    setBox("MaskEdBox8", "01/02/2024");
    setBox("MaskEdBox7", "01/02/2025");
    setBox("Combo4", "CIA");
    setBox("Text7", "1");
}

void DocumentEntryFixture::show(int number, int branch)
{
    db::Recordset& documents = form().recordsets().DOCUMENTOS;
    // The window's own DOCUMENTOS recordset is positioned on the document, and ShowDocument then
    // fills the boxes from it. A missing match ends the helper at the ASSERT before anything is
    // shown.
    documents.FindFirst(QStringLiteral("PROPOSTA = %1 AND FILIAL = %2").arg(number).arg(branch));
    ASSERT_FALSE(documents.NoMatch());
    form().ShowDocument();
    // Text1 holding the number confirms that the document was shown.
    ASSERT_EQ(text(box("Text1")), QString::number(number));
}

Variant DocumentEntryFixture::stored(int number, const char* field)
{
    // A fresh lookup, not the window's recordset, so it sees writes made since open(); a document
    // that is not found gives an empty Variant.
    db::Recordset rs = findRow("DOCUMENTOS", QStringLiteral("PROPOSTA = %1").arg(number));
    return rs.NoMatch() ? Variant() : rs.field(QLatin1String(field));
}

std::vector<DocumentEntryFixture::Audit> DocumentEntryFixture::auditRows()
{
    // One Audit per LOGUI row in the order readRows returns them; NOME is turned into text with
    // rt::CStr.
    return readRows<Audit>(QStringLiteral("LOGUI"), [](const db::Recordset& rs) {
        return Audit{rs.field("CLIENTE"), rs.field("DOCUMENTO"), rs.field("APOLICE"),       rs.field("REMARKS"),
                     rs.field("USUARIO"), rs.field("LIQUI"),     rt::CStr(rs.field("NOME"))};
    });
}

void DocumentEntryFixture::enterAndLeave(QWidget* target, const QString& typed)
{
    // Emptied first, then entered with the cursor at the start as a tab leaves it.
    record::clearBox(target);
    // The box gets focus for a Tab reason, and a line edit's cursor is put at 0. Moving focus to
    // Text6 afterwards makes the box's leave handling run.
    target->setFocus(Qt::TabFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(target))
        line->setCursorPosition(0);
    typeKeys(target, typed);
    control("Text6")->setFocus(Qt::TabFocusReason);
}

}  // namespace vorna::test
