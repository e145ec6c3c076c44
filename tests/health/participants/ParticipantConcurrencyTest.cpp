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
        SecondWorkstation other(pathOf("VORNA.MDB"));
        other.exec(sql.toUtf8().constData());
    }
};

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
    dialogs.expectOk(msg::ChangedElsewhere + QString::number(code) + " - JOAO\n" + msg::ChangedElsewhereNothingStored);
    click(button("Command3D1"));
    EXPECT_EQ(rt::CStr(stored(code, "BAIRRO")), "BOA VISTA");
    EXPECT_EQ(rt::CStr(stored(code, "ENDERECO")), "RUA A");
    EXPECT_TRUE(auditRows().empty());
    EXPECT_EQ(text(box("Text20")), "DERBY");
    EXPECT_EQ(text(box("Text4")), "RUA C");
}

TEST_F(ParticipantConcurrencyTest, AParticipantStoredElsewhereAfterTheWindowOpenedIsFoundByItsCode)
{
    open();
    const int code = addHolder("MARIA");
    showByCode(code);
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(box("Text2")), "MARIA");
}

}  // namespace
}  // namespace vorna
