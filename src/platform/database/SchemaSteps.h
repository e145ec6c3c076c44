#pragma once
#include <QString>
#include <span>

namespace vorna::db {

class Database;

// The table in which a file records every step it has had, one row a step
// (PASSO, its number). PRAGMA user_version keeps the highest of them as well.
inline constexpr const char* AppliedStepsTable = "PASSOS_APLICADOS";

// Brings a database file up to date with the numbered steps of stepsDir
// ("001-....sql", "002-....sql", ...). The file gets every step it has not had,
// in number order, also one numbered below a step it has; all of them run in
// one transaction with their record, so a run that fails leaves the file as it
// was. A file recording no steps (made before they were recorded) has had the
// steps up to its user_version, but for one that creates things of which none
// is in the file. One recording no steps at user_version 0 that holds what
// some steps create was made by another program: it is adopted, taking those
// steps as had (and getting their tables and indexes it lacks) and the record.
// A file that has had a step stepsDir lacks was written by a newer program: it
// is refused (3343) and nothing is written. A missing file is created from
// every step, built aside and moved into place whole. With
// backupFirst, an existing file about to change is first copied aside as
// "<dbFile>.bak-<user_version>", whole or not at all; a run that fails removes
// its copy again. Steps must not hold BEGIN/COMMIT of their own.
// Returns the highest step the file has had; raises EngineError on failure.
int applySchemaSteps(const QString& stepsDir, const QString& dbFile, bool backupFirst);

// Refuses an open file whose steps are not the program's own, reading only:
// 3343 when the file has had a step the program lacks (a newer program wrote
// it), 3041 when it lacks one of the program's. A file recording no steps has
// had those up to its user_version. One recording no steps at user_version 0
// that holds every one of anotherProgramsTables was filled by another program
// and is taken as it is.
void requireProgramSteps(const Database& db, std::span<const int> programSteps,
                         std::span<const char* const> anotherProgramsTables = {});

}  // namespace vorna::db
