// Reports list names in the reader's order: an accented initial with its letter.
#include "ReportFixture.h"

#include "support/ProgramFixture.h"

using namespace vorna;
using namespace vorna::report;

namespace {

class NameOrder : public test::ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        ASSERT_TRUE(test::buildDatabaseFromSchema(QStringLiteral("VORNA"), pathOf(QStringLiteral("VORNA.MDB"))));
        // Insurers and insured persons whose initials differ only by accent, case or cedilla; the
        // insured all share SITUACAO and APOLICE.
        runSql(QStringLiteral(R"(
INSERT INTO CIAS (CODIGO, NOME) VALUES (1, 'ZETA SEGUROS'), (2, 'ÔMEGA PREVIDÊNCIA'), (3, 'NU SAÚDE'),
  (4, 'PAX VIDA'), (5, 'omega planos'), (6, 'ÉDEN'), (7, 'EDUCA'), (8, 'ÇARAÍ'), (9, 'CASA');
INSERT INTO VIDASAU (CODIGO, NOME, SITUACAO, APOLICE) VALUES (1, 'ZÉLIA', 'ATIVO', '77'),
  (2, 'ÔNIX DA SILVA', 'ATIVO', '77'), (3, 'NUNO', 'ATIVO', '77'), (4, 'PAULO', 'ATIVO', '77'),
  (5, 'ÉRICO', 'ATIVO', '77'), (6, 'EDNA', 'ATIVO', '77');
)"));
    }

    // Prints the report through ReportControl and returns the given column of each row of the last
    // launch the sink recorded, with an empty string where a row lacks that column.
    QStringList names(const QString& file, int column, const QString& selection = QString())
    {
        copyReport(file);
        ReportControl control;
        control.setReportFileName(windowsStylePath(file));
        control.setSelectionFormula(selection);
        control.setAction(1);
        QStringList out;
        // No launch or a failed one adds a failure naming the report and returns an empty list, so
        // the caller's comparison fails too.
        if (sink.launches.empty() || !sink.launches.back().succeeded) {
            ADD_FAILURE() << file.toStdString() << ": "
                          << (sink.launches.empty() ? "" : sink.launches.back().failure.toStdString());
            return out;
        }
        for (const QStringList& row : sink.launches.back().document->rows)
            out << row.value(column);
        return out;
    }
};

TEST_F(NameOrder, InsurersAndInsuredPersonsListAnAccentedInitialWithItsLetter)
{
    // ÇARAÍ precedes CASA because Ç weighs as C and R comes before S; omega planos precedes ÔMEGA
    // PREVIDÊNCIA because case and accent give way to PLANOS against PREVIDÊNCIA.
    EXPECT_EQ(names(QStringLiteral("RELCIA.RPT"), 1),
              (QStringList{"ÇARAÍ", "CASA", "ÉDEN", "EDUCA", "NU SAÚDE", "omega planos", "ÔMEGA PREVIDÊNCIA",
                           "PAX VIDA", "ZETA SEGUROS"}));
    EXPECT_EQ(names(QStringLiteral("RELSEG.RPT"), 1),
              (QStringList{"EDNA", "ÉRICO", "NUNO", "ÔNIX DA SILVA", "PAULO", "ZÉLIA"}));
}

// A selection compares texts in the same order, on fields and on constants alike.
TEST_F(NameOrder, SelectionsCompareInTheSameOrder)
{
    // Both O names fall between 'O' and 'P' whatever their case or accent.
    EXPECT_EQ(names(QStringLiteral("RELCIA.RPT"), 1, QStringLiteral("{CIAS.NOME} >= 'O' and {CIAS.NOME} < 'P'")),
              (QStringList{"omega planos", "ÔMEGA PREVIDÊNCIA"}));
    EXPECT_EQ(names(QStringLiteral("RELCIA.RPT"), 0, QStringLiteral("'ÔMEGA' < 'P' and {CIAS.CODIGO} = 2")),
              QStringList{"2"});
    // Equality ignores case, so lower and upper ô match, but not the accent: plain OMEGA differs
    // from ÔMEGA and the row is dropped.
    EXPECT_EQ(names(QStringLiteral("RELCIA.RPT"), 0, QStringLiteral("'ômega' = 'ÔMEGA' and {CIAS.CODIGO} = 2")),
              QStringList{"2"});
    EXPECT_EQ(names(QStringLiteral("RELCIA.RPT"), 0, QStringLiteral("'OMEGA' = 'ÔMEGA' and {CIAS.CODIGO} = 2")),
              QStringList());
}

}  // namespace
