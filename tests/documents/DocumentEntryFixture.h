#pragma once
#include "DocumentFixture.h"

#include "common/RecordWindowPatternFields.h"
#include "platform/runtime/Runtime.h"

#include <vector>

namespace vorna::test {

// The document window on a database with a line and an insurer, and the steps
// a user takes on it: a header filled in, a stored document shown, the audit
// rows read back. The window's recordsets hold the rows there were when it
// opened: tests add their rows first, then open() (or reopen()).
class DocumentEntryFixture : public DocumentFixture {
protected:
    void SetUp() override;

    // A complete header of a new document: client 5, line 311, insurer 1,
    // cover from 01/02/2024 to 01/02/2025.
    void fillHeader();
    // A stored header with what fillHeader types: client 5 "DONO", line 311,
    // insurer 1; and the policy number.
    static Fields storedHeaderFields(const QString& policy);
    // "Sair" and the window opened again.
    void reopen();
    // SQL run by another workstation (rows removed behind the window's back).
    void otherWorkstation(const QString& sql);
    // The stored document shown as the window's finders show it.
    void show(int number, int branch = 1);
    // A field of a document as the database holds it now.
    Variant stored(int number, const char* field);
    // Every row of the tables, as text: what a refused routine must leave as it was.
    QString fileState(std::initializer_list<const char*> tables);
    // A row as stored: its row id, the whole number in a key field (0 for
    // none) and every field but the engine's row stamp as text, a real to its
    // last bit and a Null ("~") apart from the empty text.
    struct RowAsStored {
        qint64 rowid = 0;
        qint64 key = 0;
        QString text;
    };
    // Every row of a table in row id order, as a recordset walks it.
    std::vector<RowAsStored> rowsAsStored(const char* table, const char* keyField = nullptr);

    struct Audit {
        Variant client, document, policy, remarks, user, liqui;
        QString name;
    };
    std::vector<Audit> auditRows();

    // Typed key by key into the box, then the box left for the observations.
    void enterAndLeave(QWidget* box, const QString& text);
    void setBox(const char* name, const QString& text);
};

}  // namespace vorna::test
