// Two workstations on one client: the save keeps the other's changes to other
// boxes, refuses over its changes to the same ones, and tells a deleted client.
#include "ClientFixture.h"

#include "common/WindowRefs.h"
#include "platform/runtime/Runtime.h"
#include "support/SecondWorkstation.h"

#include <functional>

namespace vorna::test {
namespace {

// Each test starts with client 1 stored through the window and shown. A second workstation is then
// opened on the database at pathOf("VORNA.MDB"), so rows can be changed behind the window.
class ClientConcurrencyTest : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        addProducer(1, 1, "ANA PRODUTORA", Variant("TESTE"));
        open();
        fillRequired("F");
        type(box("Text20"), "CENTRO");
        // The save's message names code 1, and the tests rely on that code: stored(field) and the
        // SQL below all use CODIGO = 1.
        dialogs.expectOk(Added + "1");
        click(button("Command3D1"));
        // Showing code 1 again makes the window hold the stored values that each later save is
        // compared against.
        showByCode(1);
        EXPECT_TRUE(shown());
        // The second workstation is opened only after the show step, so every change made through
        // it comes after the window read the row.
        other_ = std::make_unique<SecondWorkstation>(pathOf("VORNA.MDB"));
    }
    // Both overloads read the field as it is in the database, not the text of a box; the
    // one-argument form is always for code 1.
    QString stored(const char* field) { return stored(1, field); }
    QString stored(int code, const char* field) { return client(code).field(field).toString(); }

    std::unique_ptr<SecondWorkstation> other_;
};

// BAIRRO is changed elsewhere and the city is typed here. The save writes only what this window
// changed, so both changes end up in the row, and afterwards no client is shown.
TEST_F(ClientConcurrencyTest, ChangesToDifferentBoxesByTwoWorkstationsBothStay)
{
    other_->exec("UPDATE CLIENTES SET BAIRRO = 'BOA VISTA' WHERE CODIGO = 1");
    type(box("Text5"), "OLINDA");
    click(button("Command3D1"));
    EXPECT_EQ(stored("BAIRRO"), "BOA VISTA");
    EXPECT_EQ(stored("CID-RESIDENCIA"), "OLINDA");
    // Two audit rows: one from the setup's addition and one from this save.
    EXPECT_EQ(auditRows().size(), 2u);
    EXPECT_FALSE(shown());
}

// Text20 is the box for BAIRRO. Typing over another workstation's change there refuses the whole
// save, so the city typed into Text5 is not stored either.
TEST_F(ClientConcurrencyTest, AChangeToABoxAnotherWorkstationChangedIsRefusedWithTheTypedValuesKept)
{
    other_->exec("UPDATE CLIENTES SET BAIRRO = 'BOA VISTA' WHERE CODIGO = 1");
    type(box("Text20"), "DERBY");
    type(box("Text5"), "OLINDA");
    // The message names the client by code and name between its two fixed parts.
    dialogs.expectOk(msg::ChangedElsewhere + "1 - CLIENTE F\n" + msg::ChangedElsewhereNothingStored);
    click(button("Command3D1"));
    EXPECT_EQ(stored("BAIRRO"), "BOA VISTA");
    // SANTOS is the city from the setup; OLINDA never reached the row.
    EXPECT_EQ(stored("CID-RESIDENCIA"), "SANTOS");
    EXPECT_EQ(auditRows().size(), 1u);  // the addition's only
    EXPECT_EQ(text(box("Text20")), "DERBY");
    EXPECT_EQ(text(box("Text5")), "OLINDA");
    EXPECT_TRUE(shown());
}

// As the document window stores a client: its check boxes Null, shown unticked.
TEST_F(ClientConcurrencyTest, ACheckBoxLeftAsShownIsNoChangeOverAnotherWorkstationsTick)
{
    click(button("Command3D2"));
    // The client is stored directly rather than through the window, so VIP and RESID hold no value
    // and the window shows them unticked.
    const int code = addClient("DA APOLICE", {{"END-RESIDENCIA", "RUA B 2"}, {"CID-RESIDENCIA", "SANTOS"},
                                              {"EST-RESIDENCIA", "SP"}, {"CEP-RESIDENCIA", "11010100"},
                                              {"TEL-RESIDENCIA", "13 3333-4444"}, {"CPF", "11144477735"}});
    showByCode(code);
    ASSERT_TRUE(shown());
    // The other workstation ticks both boxes. This window still shows them unticked, and leaving
    // them so must not count as a change that would overwrite the ticks.
    other_->exec(QStringLiteral("UPDATE CLIENTES SET VIP = 'V', RESID = 'S' WHERE CODIGO = %1").arg(code).toUtf8().constData());
    type(box("Text20"), "BOA VISTA");
    // Clearing first makes boxes.empty() speak only for this save.
    dialogs.clear();
    click(button("Command3D1"));
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(shown());
    EXPECT_EQ(stored(code, "BAIRRO"), "BOA VISTA");
    EXPECT_EQ(stored(code, "VIP"), "V");
    EXPECT_EQ(stored(code, "RESID"), "S");
}

// What the window's own steps would make of boxes left as shown (the person
// type and labels its show step fills in, an empty relation slot) stays as
// stored when another box is saved.
TEST_F(ClientConcurrencyTest, BoxesTheOwnStepsWriteLeftAsShownKeepTheStoredValues)
{
    // Each case gives the fields stored besides the common ones, the field the window's own steps
    // would write, and the value that field must still hold after another box is saved.
    struct Case {
        const char* what;
        Fields stored;
        const char* field;
        Variant keeps;
    } cases[] = {
        {"labels never chosen", {}, "TIPOETI", Variant::null()},
        {"a relation without a code", {{"RELNOM2", "ANA"}, {"RELCMP2", "IRMA"}}, "RELNOM2", Variant("ANA")},
    };
    click(button("Command3D2"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // joined() adds the case's own fields to the required ones shared by every case.
        const int code = addClient("DA APOLICE", joined({{"END-RESIDENCIA", "RUA B 2"},
                                                         {"CID-RESIDENCIA", "SANTOS"},
                                                         {"EST-RESIDENCIA", "SP"},
                                                         {"CEP-RESIDENCIA", "11010100"},
                                                         {"TEL-RESIDENCIA", "13 3333-4444"},
                                                         {"CPF", "11144477735"}},
                                                        c.stored));
        showByCode(code);
        ASSERT_TRUE(shown());
        type(box("Text20"), "BOA VISTA");
        dialogs.clear();
        click(button("Command3D1"));
        EXPECT_TRUE(dialogs.boxes.empty());
        EXPECT_EQ(stored(code, "BAIRRO"), "BOA VISTA");
        // On failure, the stored value is printed as text.
        EXPECT_TRUE(client(code).field(c.field).identical(c.keeps)) << rt::CStr(client(code).field(c.field)).toStdString();
    }
}

// After the row is deleted elsewhere, the save reports ClientNotFound under the exclaimed title.
// The table is left empty, and the only audit row is the one from the addition.
TEST_F(ClientConcurrencyTest, ASaveOfAClientAnotherWorkstationDeletedSaysItIsNotFound)
{
    other_->exec("DELETE FROM CLIENTES WHERE CODIGO = 1");
    type(box("Text5"), "OLINDA");
    dialogs.expectOk(msg::ClientNotFound);
    click(button("Command3D1"));
    EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttentionExclaimed);
    EXPECT_EQ(rowCount("CLIENTES"), 0);
    EXPECT_EQ(auditRows().size(), 1u);
}

// Client 2 is stored after the window opened and is still found by its code.
TEST_F(ClientConcurrencyTest, AClientStoredElsewhereAfterTheWindowOpenedIsFoundByItsCode)
{
    click(button("Command3D2"));
    addClient("OUTRA ESTACAO");
    showByCode(2);
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(box("Text2")), "OUTRA ESTACAO");
}

// The referral search puts a client's code and name together, and a relation
// slot holds one relation: neither is stored half from each workstation.
TEST_F(ClientConcurrencyTest, AReferralOrRelationIsNeverStoredHalfFromEachWorkstation)
{
    // In each case, the other workstation changes the code of a unit while this one types another
    // part of it. The save must be refused whole, and a later save of an unrelated box must keep
    // the other workstation's code.
    struct Case {
        const char* what;
        const char* stored;     // the unit as both workstations showed it
        const char* elsewhere;  // the other workstation's change to part of it
        const char* box;        // this workstation's change to another part
        const char* typed;
        std::vector<std::pair<const char*, const char*>> kept;
    };
    const Case cases[] = {
        {"the referral",
         "CODIND = 5, NOMIND = 'ACME'",
         "CODIND = 7",
         "Text83",
         "ACME LTDA",
         {{"CODIND", "7"}, {"NOMIND", "ACME"}}},
        {"a relation",
         "RELCOD1 = 5, RELNOM1 = 'C-ACME', RELCMP1 = 'PAI'",
         "RELCOD1 = 7",
         "Text78",
         "SOCIO",
         {{"RELCOD1", "7"}, {"RELNOM1", "C-ACME"}, {"RELCMP1", "PAI"}}},
    };
    // showAgain sets the unit through the other workstation and then shows code 1 again, so both
    // workstations start from the same values. Its ASSERT_TRUE returns only from the lambda.
    const auto showAgain = [this](const char* assignments) {
        other_->exec(QStringLiteral("UPDATE CLIENTES SET %1 WHERE CODIGO = 1").arg(assignments).toUtf8().constData());
        click(button("Command3D2"));
        showByCode(1);
        ASSERT_TRUE(shown());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showAgain(c.stored);
        // For the referral, this stores CODIND = 7 while the box is given "ACME LTDA". The save is
        // refused and the row keeps 7 with NOMIND still ACME.
        other_->exec(QStringLiteral("UPDATE CLIENTES SET %1 WHERE CODIGO = 1").arg(c.elsewhere).toUtf8().constData());
        box(c.box)->setText(c.typed);
        dialogs.expectOk(msg::ChangedElsewhere + "1 - CLIENTE F\n" + msg::ChangedElsewhereNothingStored);
        click(button("Command3D1"));
        for (const auto& [field, value] : c.kept)
            EXPECT_EQ(stored(field), value) << field;
        EXPECT_EQ(text(box(c.box)), c.typed);
        EXPECT_TRUE(shown());

        // A save touching none of it keeps the other workstation's change.
        showAgain(c.stored);
        other_->exec(QStringLiteral("UPDATE CLIENTES SET %1 WHERE CODIGO = 1").arg(c.elsewhere).toUtf8().constData());
        type(box("Text20"), c.what);
        click(button("Command3D1"));
        EXPECT_FALSE(shown());
        EXPECT_EQ(stored("BAIRRO"), c.what);
        EXPECT_EQ(stored(c.kept.front().first), c.kept.front().second);
    }
}

// Neither what the client's own attachments window stored into it nor the
// branch and tag another workstation's save computes (all it changed) refuses
// the deletion or the save of the shown client.
TEST_F(ClientConcurrencyTest, ItsOwnAttachmentsAndAnotherSavesComputedValuesRefuseNothing)
{
    // between runs once the client is shown; deletes picks deletion through Command3D3 instead of
    // a save.
    struct Case {
        const char* what;
        std::function<void(int code)> between;
        bool deletes;
    };
    // attach stores a path into the shown client through Form28, the window behind Command3D24,
    // and checks that no dialog came up.
    const auto attach = [this](int) {
        click(button("Command3D24"));
        ui::Window& attachments = windows::Form28();
        ASSERT_TRUE(attachments.isVisible());
        typeOver(controlOf<QLineEdit>(attachments, "Text2"), "/docs/procuracao.pdf");
        click(controlOf<QWidget>(attachments, "Command2"));
        ASSERT_TRUE(dialogs.boxes.empty());
    };
    // This stores FILIAL and TARJA from the second workstation, as another save would compute
    // them, and nothing else.
    const auto computedElsewhere = [this](int code) {
        other_->exec(QStringLiteral("UPDATE CLIENTES SET FILIAL = 1, TARJA = 'N' WHERE CODIGO = %1")
                         .arg(code)
                         .toUtf8()
                         .constData());
    };
    const std::vector<Case> cases{
        {"attachments stored, then deleted", attach, true},
        {"attachments stored, then saved", attach, false},
        {"branch and tag stored elsewhere, then deleted", computedElsewhere, true},
        {"branch and tag stored elsewhere, then saved", computedElsewhere, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // As another program stores a client: branch and tag without value.
        const int code = addClient("SEM TARJA", {{"FILIAL", Variant::null()},
                                                 {"END-RESIDENCIA", "RUA A 1"},
                                                 {"CID-RESIDENCIA", "SANTOS"},
                                                 {"EST-RESIDENCIA", "SP"},
                                                 {"CEP-RESIDENCIA", "11010100"},
                                                 {"TEL-RESIDENCIA", "13 3333-4444"},
                                                 {"CPF", freeTaxNumber("F")}});
        dialogs.clear();
        click(button("Command3D2"));
        showByCode(code);
        ASSERT_TRUE(shown());
        c.between(code);
        if (c.deletes) {
            click(button("Command3D3"));
            type(box("Text29"), "Apagar");
            dialogs.expectYes(msg::ConfirmDeletion);
            // The deletion goes on when focus moves from Text29 to Text2. The only dialog is the
            // confirmation, with no refusal, and the row is gone.
            box("Text2")->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(dialogs.boxes.size(), 1u);
            EXPECT_TRUE(findRow("CLIENTES", QStringLiteral("CODIGO = %1").arg(code)).NoMatch());
        } else {
            type(box("Text20"), "DERBY");
            click(button("Command3D1"));
            EXPECT_TRUE(dialogs.boxes.empty());
            EXPECT_EQ(stored(code, "BAIRRO"), "DERBY");
        }
    }
}

}  // namespace
}  // namespace vorna::test
