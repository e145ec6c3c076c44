#pragma once
#include "platform/report/ReportDefinition.h"

#include <QString>
#include <QStringList>
#include <vector>

// What the shipped definitions read and show, for fixtures that set the
// program's tables to hard values without breaking what the reports select.
namespace vorna::test {

report::ReportDefinition shippedDefinition(const QString& name);

// A field the shipped definitions show or group on and never select or join
// on: a fixture may set it to anything its type holds.
struct FreeField {
    QString table;
    QString name;
    QString type;    // as declared, upper case
    int length = 0;  // n of TEXT(n); 0 for other types
    bool primary = false;
    bool grouped = false;
};
std::vector<FreeField> freeFields(const QString& database, const QStringList& definitions);

// A fixture drawn from `seed` over the program's database: the rows of every
// table a definition reads multiplied (keeping what the reports select and
// join on), texts of random lengths up to their declared ones with leading
// and trailing blanks, accented capitals, accents stored apart and format
// characters; codes up to the widest the program gives; amounts of every
// magnitude; groups of random sizes, so that their ends and totals fall on
// every line of a page.
void drawRandomFixture(const QString& database, const QStringList& definitions, unsigned seed);

}  // namespace vorna::test
