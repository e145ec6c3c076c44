#pragma once
#include <QString>

struct sqlite3;

namespace vorna::db {

// Copies a whole database file over another through SQLite's backup interface,
// which reads a consistent image even while other workstations use the source.
// The copy is built beside the target and then put in its place in one rename,
// so a copy that fails half-way leaves the target as it was. The source must
// exist (3024 otherwise); a source that is no database raises 3049.
void copyDatabaseFile(const QString& source, const QString& target);
// The same from a connection already open on the source (one that may hold
// the file's only lock). A copy cut short by a failure leaves nothing; one cut
// short by the process ending leaves only its temporary file, which the next
// copy to the same target removes.
void copyOpenDatabase(sqlite3* from, const QString& target);

// Gives a file another name in one step, replacing a file of that name (which
// QFile::rename refuses to do); false when the system refuses.
bool renameFile(const QString& from, const QString& to);

}  // namespace vorna::db
