#pragma once
#include <QString>
#include <QVariant>
#include <map>
#include <string>
#include <vector>

struct sqlite3;

namespace vorna::test {

// A row as SQL holds it: each field's value as stored, by name.
struct StoredRow {
    std::map<std::string, QVariant> values;  // a null QVariant: Null

    // A value as the run compares it: Null and an empty text alike, numbers by value.
    QString text(const std::string& field) const;
    // Every field, "NAME=value|", for a message.
    QString whole() const;
    bool operator==(const StoredRow& other) const;
};

// Another program on the same database file, through SQL alone: it reads
// whole rows with their row ids, changes a field, deletes rows and adds them
// again, with or without the row id they had, under no window's recordset.
class OtherProgram {
public:
    explicit OtherProgram(const QString& databaseFile);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Every row of the table by row id.
    std::map<qint64, StoredRow> rows(const char* table);
    long count(const char* table);
    void remove(const char* table, qint64 rowid);
    // Adds the row; rowid 0: the table gives the next free one. The new row id.
    qint64 insert(const char* table, const StoredRow& row, qint64 rowid = 0);
    // Sets one field of the row (a null QVariant: Null), as another program's save would.
    void update(const char* table, qint64 rowid, const std::string& field, const QVariant& value);
    // Gives the row another key; a key that is the row id moves the row. The
    // row id it then has.
    qint64 recode(const char* table, qint64 rowid, const char* keyField, qint64 key);

private:
    void exec(const QString& sql, const std::vector<QVariant>& values = {});

    sqlite3* db_ = nullptr;
};

}  // namespace vorna::test
