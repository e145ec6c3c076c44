/*
 * Tests the client window's name correction, pressed through Command3D27, on a client with code
 * 40000 whose three DOCUMENTOS rows hold an old name, beside one row of another client. Each test
 * shows the client through showClient, which types the code in Text1 and leaves the box. It then
 * queues the expected message boxes and their answers on dialogs before correct() presses the
 * button. names() reads NOMCLIENTE of every document in the order the recordset gives them, so
 * results are compared against the four-entry unchanged list. Changes by another workstation go
 * through SecondWorkstation on the same database file.
 */
#include "ClientFixture.h"

#include "support/SecondWorkstation.h"

namespace vorna::test {
namespace {

// The first box of the correction, answered with OK; tests match it as this exact text.
const QString WillCorrectAll = QStringLiteral(
    "Esta operação irá alterar/corrigir o nome de cliente de TODOS os documentos que possuam em seu campo código de "
    "cliente o mesmo código do cliente agora exibido em tela.");
// The Yes/No question that follows; the refusal test shows that answering No writes no document.
const QString Sure = QStringLiteral("Você tem certeza que deseja alterar?");

// A client with code 40000 and three documents under an old name, and a
// document of another client.
class ClientNameCorrectionTest : public ClientFixture {
protected:
    // Code of the shown client, and the CODCLIENTE of the three documents that a correction should
    // rename.
    static constexpr int Code = 40000;
    void SetUp() override
    {
        ClientFixture::SetUp();
        addProducer(1, 1, "ANA", Variant("TESTE"));
        addClient("NOME CORRIGIDO", {{"CODIGO", Code}, {"END-RESIDENCIA", "RUA A"}});
        // The code addClient returns for the second client; its single document must keep "OUTRO
        // ANTIGO" in every test.
        other = addClient("OUTRO", {{"END-RESIDENCIA", "RUA B"}});
        for (int i = 0; i < 3; ++i)
            addRow("DOCUMENTOS", {{"CODCLIENTE", Code}, {"NOMCLIENTE", "NOME ANTIGO"}});
        addRow("DOCUMENTOS", {{"CODCLIENTE", other}, {"NOMCLIENTE", "OUTRO ANTIGO"}});
    }
    // Leaving Text1 is what looks the typed code up; a failed ASSERT_TRUE here returns only from
    // this helper, not from the calling test.
    void showClient()
    {
        open();
        type(box("Text1"), QString::number(Code));
        leave(box("Text1"));
        ASSERT_TRUE(shown());
    }
    QStringList names()
    {
        QStringList all;
        db::Recordset docs = mainDatabase().openRecordset("DOCUMENTOS");
        for (docs.MoveFirst(); !docs.EOF(); docs.MoveNext())
            all << docs.field("NOMCLIENTE").toString();
        return all;
    }
    void correct() { click(button("Command3D27")); }

    int other = 0;
    // Document names before any correction, in the order names() returns them; every refused or
    // failed correction must leave exactly this list.
    const QStringList unchanged = {"NOME ANTIGO", "NOME ANTIGO", "NOME ANTIGO", "OUTRO ANTIGO"};
};

TEST_F(ClientNameCorrectionTest, CopiesTheStoredNameOfTheShownClientAfterASearchMovedTheRow)
{
    showClient();
    // Typed but not saved: the documents get the stored name.
    type(box("Text2"), "NOME DIGITADO");
    // A field search leaves the client table on the other client.
    box("Text4")->setText("RUA B");
    // Command3D14 runs the field search on Text4; the visible grid confirms the search ran before
    // the correction.
    click(button("Command3D14"));
    ASSERT_TRUE(c<QWidget>("MSFlexGrid1")->isVisible());

    // The two boxes are queued in the order they appear: OK for the notice, Yes for the question.
    dialogs.expectOk(WillCorrectAll).expectYes(Sure);
    correct();
    EXPECT_EQ(dialogs.box(0).title, "ATENÇÃO");
    EXPECT_EQ(dialogs.box(1).title, "ATENÇÃO");
    EXPECT_EQ(dialogs.box(1).buttons, dlg::Buttons::YesNo);
    // Only rows with CODCLIENTE 40000 change; the fourth belongs to other and keeps its name.
    EXPECT_EQ(names(), QStringList({"NOME CORRIGIDO", "NOME CORRIGIDO", "NOME CORRIGIDO", "OUTRO ANTIGO"}));
    // A completed correction empties the code box, leaves nothing shown, disables Command3D24,
    // writes no audit row and does not touch the client's own NOME.
    EXPECT_EQ(text(box("Text1")), "");
    EXPECT_FALSE(shown());
    EXPECT_FALSE(button("Command3D24")->isEnabled());
    EXPECT_TRUE(auditRows().empty());
    EXPECT_EQ(client(Code).field("NOME").toString(), "NOME CORRIGIDO");
}

TEST_F(ClientNameCorrectionTest, RefusalsAndNoWriteNothing)
{
    struct Case {
        const char* what;
        QString level;
        std::vector<Right> rights;
        QString message;  // empty: no box before the notice
        bool asks;
    };
    const Case cases[] = {
        {"no ACC", level::Total, {Right::ICC}, msg::NoAccessToModule, false},
        {"second level", level::Medium, {Right::ACC}, msg::OnlyConsultation, false},
        {"answered No", level::Total, {Right::ACC}, {}, true},
    };
    // The client is shown once for all cases; each case must leave it shown, so the next case
    // starts from the same window.
    showClient();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Level and rights are changed while the window stays open, so the check runs at the press
        // of the button.
        logIn(k.level, k.rights);
        // Clearing the queue makes verifyAllTaken judge only this case's boxes.
        dialogs.clear();
        if (k.asks)
            dialogs.expectOk(WillCorrectAll).expectNo(Sure);
        else
            dialogs.expectOk(k.message);
        correct();
        EXPECT_EQ(names(), unchanged);
        EXPECT_TRUE(shown());
        EXPECT_EQ(text(box("Text2")), "NOME CORRIGIDO");
        if (!k.asks) {
            // The refusal box is titled "ATENÇÃO!" for the second level and has no title for a
            // missing right.
            EXPECT_EQ(dialogs.lastBox().title, k.level == level::Medium ? "ATENÇÃO!" : "");
        }
        dialogs.verifyAllTaken();
    }
}

TEST_F(ClientNameCorrectionTest, ActsOnlyOnAStoredClientStillThere)
{
    // A code typed after "Limpar" that no client has, with a name: nothing.
    open();
    // Queued before the code box is left, since leaving it is what reports the unknown code.
    dialogs.expectOk(msg::ClientNotFound);
    // other is the last code added, so other + 1 belongs to no client.
    type(box("Text1"), QString::number(other + 1));
    leave(box("Text1"));
    type(box("Text2"), "QUALQUER");
    correct();
    // The only box is the one from leaving Text1; the correction itself shows none.
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(names(), unchanged);

    // Deleted by another workstation while shown.
    click(button("Command3D2"));
    showClient();
    {
        // The scope closes the second workstation before the correction runs.
        SecondWorkstation w(mainDatabase().path());
        w.exec("DELETE FROM CLIENTES WHERE CODIGO = 40000");
    }
    // Both questions still come; the missing row is found only when the correction goes to write.
    dialogs.expectOk(WillCorrectAll).expectYes(Sure).expectOk(msg::ClientNotFound);
    correct();
    EXPECT_EQ(names(), unchanged);
    EXPECT_TRUE(shown());
}

// The name copied is the one the window showed: a client another workstation
// renamed, emptied or put under the code since copies nothing and says why;
// a change to another field of the client is no reason to refuse.
TEST_F(ClientNameCorrectionTest, CopiesOnlyTheNameTheWindowShowed)
{
    // Expected notice, e.g. ChangedElsewhere + "40000 - NOME CORRIGIDO\n" +
    // ChangedElsewhereNothingStored.
    const QString changed =
        msg::ChangedElsewhere + QString::number(Code) + " - NOME CORRIGIDO\n" + msg::ChangedElsewhereNothingStored;
    struct Case {
        const char* elsewhere;
        QString told;  // empty: copied
    };
    // Rename and null name refuse; other fields changing still copies; a row deleted and inserted
    // again under the same code and name is reported as not found.
    const Case cases[] = {
        {"UPDATE CLIENTES SET NOME = 'NOME NOVO' WHERE CODIGO = 40000", changed},
        {"UPDATE CLIENTES SET NOME = NULL WHERE CODIGO = 40000", changed},
        {"UPDATE CLIENTES SET \"END-RESIDENCIA\" = NULL, BAIRRO = 'CENTRO' WHERE CODIGO = 40000", {}},
        {"DELETE FROM CLIENTES WHERE CODIGO = 40000; "
         "INSERT INTO CLIENTES (CODIGO, NOME) VALUES (40000, 'NOME CORRIGIDO')",
         msg::ClientNotFound},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.elsewhere);
        {
            // Each round starts over: the client is removed and its documents given back the old
            // name, then the client is added again and shown.
            SecondWorkstation w(mainDatabase().path());
            w.exec(
                "DELETE FROM CLIENTES WHERE CODIGO = 40000; "
                "UPDATE DOCUMENTOS SET NOMCLIENTE = 'NOME ANTIGO' WHERE CODCLIENTE = 40000");
        }
        addClient("NOME CORRIGIDO", {{"CODIGO", Code}, {"END-RESIDENCIA", "RUA A"}});
        showClient();
        {
            SecondWorkstation w(mainDatabase().path());
            w.exec(k.elsewhere);
        }
        dialogs.expectOk(WillCorrectAll).expectYes(Sure);
        if (!k.told.isEmpty())
            dialogs.expectOk(k.told);
        correct();
        dialogs.verifyAllTaken();
        if (k.told.isEmpty()) {
            EXPECT_EQ(names(), QStringList({"NOME CORRIGIDO", "NOME CORRIGIDO", "NOME CORRIGIDO", "OUTRO ANTIGO"}));
            EXPECT_FALSE(shown());
        } else {
            EXPECT_EQ(names(), unchanged);
            EXPECT_TRUE(shown());
            // Limpar empties the window so the next round's showClient starts from a blank code
            // box.
            click(button("Command3D2"));
        }
    }
}

TEST_F(ClientNameCorrectionTest, ALockedFileChangesNoDocument)
{
    showClient();
    // While w lives another workstation is writing to the file, so the correction stops at the
    // write.
    SecondWorkstationWriting w(mainDatabase().path());
    // The locked-record message with 3260 appended follows the two questions.
    dialogs.expectOk(WillCorrectAll).expectYes(Sure).expectOk(msg::RecordLocked + "3260");
    correct();
    EXPECT_TRUE(dialogs.lastBox().title.isEmpty());
    EXPECT_TRUE(shown());
    // The code box still holds the code, so the same client can be corrected again.
    EXPECT_EQ(text(box("Text1")), QString::number(Code));
}

TEST_F(ClientNameCorrectionTest, AFailedDocumentWriteUndoesTheOthers)
{
    showClient();
    // The third document refuses the name: the first two are put back.
    {
        SecondWorkstation w(mainDatabase().path());
        // The trigger aborts the NOMCLIENTE update on the row whose PROPOSTA is 3, after the first
        // two rows have been updated.
        w.exec(
            "CREATE TRIGGER refuse BEFORE UPDATE OF NOMCLIENTE ON DOCUMENTOS WHEN OLD.PROPOSTA = 3 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    // The failure box is queued without a fixed text.
    dialogs.expectOk(WillCorrectAll).expectYes(Sure).expectOk();
    correct();
    EXPECT_EQ(names(), unchanged);
    EXPECT_TRUE(shown());
}

}  // namespace
}  // namespace vorna::test
