// Two workstations on one participant: the save keeps the other's changes to
// other boxes and refuses over its changes to the same ones.
#include "ParticipantFixture.h"

#include "platform/runtime/Runtime.h"
#include "support/SecondWorkstation.h"

namespace vorna {
namespace {

using namespace test;

class ParticipantConcurrencyTest : public ParticipantFixture {
protected:
    // Stores the holder JOAO with address RUA A and district CENTRO and shows it, so each test
    // starts from a window loaded before the other workstation writes.
    int showStored()
    {
        const int code = addHolder("JOAO", {{"ENDERECO", "RUA A"}, {"BAIRRO", "CENTRO"}});
        open();
        showByCode(code);
        EXPECT_TRUE(shown());
        return code;
    }
    void otherWorkstation(const QString& sql)
    {
        // The second workstation opens the same database file and runs the statement on its own,
        // standing for another user.
        SecondWorkstation other(pathOf("VORNA.MDB"));
        other.exec(sql.toUtf8().constData());
    }
};

// The other workstation changes the address while this one types only the district into Text20;
// the save keeps both and writes one audit row.
TEST_F(ParticipantConcurrencyTest, ChangesToDifferentBoxesByTwoWorkstationsBothStay)
{
    const int code = showStored();
    otherWorkstation(QStringLiteral("UPDATE VIDASAU SET ENDERECO = 'RUA B' WHERE CODIGO = %1").arg(code));
    type(box("Text20"), "DERBY");
    click(button("Command3D1"));
    EXPECT_EQ(rt::CStr(stored(code, "ENDERECO")), "RUA B");
    EXPECT_EQ(rt::CStr(stored(code, "BAIRRO")), "DERBY");
    EXPECT_EQ(auditRows().size(), 1u);
}

TEST_F(ParticipantConcurrencyTest, AChangeToABoxAnotherWorkstationChangedIsRefusedWithTheTypedValuesKept)
{
    const int code = showStored();
    otherWorkstation(QStringLiteral("UPDATE VIDASAU SET BAIRRO = 'BOA VISTA' WHERE CODIGO = %1").arg(code));
    type(box("Text20"), "DERBY");
    type(box("Text4"), "RUA C");
    // The full expected box text is the changed-elsewhere notice, the participant's code and name,
    // then the nothing-stored line; it is queued before the click that raises it.
    dialogs.expectOk(msg::ChangedElsewhere + QString::number(code) + " - JOAO\n" + msg::ChangedElsewhereNothingStored);
    click(button("Command3D1"));
    // The save is refused as a whole: neither the district nor the address RUA C is written, no
    // audit row is added, and the typed values stay in their boxes.
    EXPECT_EQ(rt::CStr(stored(code, "BAIRRO")), "BOA VISTA");
    EXPECT_EQ(rt::CStr(stored(code, "ENDERECO")), "RUA A");
    EXPECT_TRUE(auditRows().empty());
    EXPECT_EQ(text(box("Text20")), "DERBY");
    EXPECT_EQ(text(box("Text4")), "RUA C");
}

TEST_F(ParticipantConcurrencyTest, AParticipantStoredElsewhereAfterTheWindowOpenedIsFoundByItsCode)
{
    open();
    // The participant is stored only after open(), and showing it by code must still find it.
    const int code = addHolder("MARIA");
    showByCode(code);
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(box("Text2")), "MARIA");
}

// The holder look-up fills the holder's code, name and card together, and the
// policy look-up the policy's stipulant: neither is stored half from each
// workstation, and a save touching neither keeps the other's change.
TEST_F(ParticipantConcurrencyTest, AHolderOrPolicyIsNeverStoredHalfFromEachWorkstation)
{
    // Two holders share the name ANA but differ in code and card, so a holder look-up by code
    // brings in a card other than the stored one.
    const int first = addHolder("ANA", {{"CARTAO", "C-1"}});
    const int namesake = addHolder("ANA", {{"CARTAO", "C-2"}});
    // Gives the policy look-up a document carrying policy 123-456 and its stipulant.
    addDocument(10, "123-456", "ALVORADA LTDA");
    const int code = addDependant("JOAO", first, {{"APOLICE", "123-456"}, {"ESTIPULANTE", "ALVORADA LTDA"}});
    struct Case {
        const char* what;
        const char* elsewhere;  // the other workstation's change to part of it
        const char* box;        // left after typing, so its look-up fills the rest
        QString typed;
        std::vector<std::pair<const char*, QString>> kept;
    };
    const Case cases[] = {
        {"the holder",
         "NOMTIT = 'ANA MARIA'",
         "Text44",
         QString::number(namesake),
         {{"CODTIT", QString::number(first)}, {"NOMTIT", "ANA MARIA"}, {"CARTIT", "C-1"}}},
        {"the policy",
         "ESTIPULANTE = 'ESTRELA SA'",
         "Text42",
         "123-4",
         {{"APOLICE", "123-456"}, {"ESTIPULANTE", "ESTRELA SA"}}},
    };
    open();
    const QString told =
        msg::ChangedElsewhere + QString::number(code) + " - JOAO\n" + msg::ChangedElsewhereNothingStored;
    const auto showAgain = [&](const Case& c) {
        // Resets the dependant to the first holder and the first policy, shows it, and only then
        // applies the other workstation's change, so every pass starts from the same stored row
        // with the window one step behind.
        otherWorkstation(QStringLiteral("UPDATE VIDASAU SET CODTIT = '%1', NOMTIT = 'ANA', CARTIT = 'C-1', "
                                        "APOLICE = '123-456', ESTIPULANTE = 'ALVORADA LTDA' WHERE CODIGO = %2")
                             .arg(first)
                             .arg(code));
        showByCode(code);
        ASSERT_TRUE(shown());
        otherWorkstation(QStringLiteral("UPDATE VIDASAU SET %1 WHERE CODIGO = %2").arg(c.elsewhere).arg(code));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showAgain(c);
        // In the holder case, the namesake's code in Text44 would bring in the namesake's code,
        // name and card; the save is refused, and the row keeps the first holder's code and card
        // with the other's name ANA MARIA, all from one side.
        type(box(c.box), c.typed);
        leave(box(c.box));
        // Counted before the save, to show that the refused save adds no audit row.
        const size_t audited = auditRows().size();
        dialogs.expectOk(told);
        click(button("Command3D1"));
        for (const auto& [field, value] : c.kept)
            EXPECT_EQ(rt::CStr(stored(code, field)), value) << field;
        EXPECT_EQ(auditRows().size(), audited);
        EXPECT_EQ(text(box(c.box)), c.typed);

        showAgain(c);
        // A save that touches only the district is accepted, and the field the other workstation
        // changed (NOMTIT or ESTIPULANTE) keeps that workstation's value.
        type(box("Text20"), c.what);
        click(button("Command3D1"));
        EXPECT_EQ(rt::CStr(stored(code, "BAIRRO")), c.what);
        EXPECT_EQ(rt::CStr(stored(code, c.kept[1].first)), c.kept[1].second);
    }
}

}  // namespace
}  // namespace vorna
