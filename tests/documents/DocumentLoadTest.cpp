/*
 * Tests what opening the document window does with the shared state. One group checks the defaults
 * an opening sets. Others check which hand-over values from another window it consumes and clears,
 * and when a returned document is looked up again by number and branch. Another group checks which
 * of the window's own values survive an unload. The last group covers the failure paths, where a
 * table or the quotation database cannot be opened. Each test arranges rows and state through the
 * fixture, calls open(), and then reads the controls by their names.
 */
#include "DocumentFixture.h"

#include <sqlite3.h>
#include <QApplication>

namespace vorna {
namespace {

using DocumentLoad = test::DocumentFixture;

// A stored document does not make the window show anything. Text23 starts at branch "1", the
// document number box is empty, and Command3D3, the "Excluir" button, stays disabled because no
// document is shown yet.
TEST_F(DocumentLoad, OpensEmptyWithTheBranchOneAndTheFocusOnTheClientName)
{
    addDocument({{"APOLICE", "123"}});
    open();
    ASSERT_TRUE(opened());
    EXPECT_EQ(box("Text23")->text(), "1");
    EXPECT_EQ(box("Text1")->text(), "");
    EXPECT_FALSE(button("Command3D3")->isEnabled());
    EXPECT_EQ(list("Combo7")->Text(), "ANTECIPADA");
    QWidget* focus = QApplication::focusWidget();
    // The focus may sit on the combo itself or on a child widget inside it, so either counts as
    // the client name having the focus.
    EXPECT_TRUE(focus == list("Combo5") || focus->parentWidget() == list("Combo5"));
    EXPECT_TRUE(form().recordsets().DOCUMENTOS.isOpen());
    EXPECT_TRUE(form().recordsets().COTACAO.isOpen());
}

TEST_F(DocumentLoad, HandsBackTheRecordAndResetsTheFlags)
{
    // A set ReturnFlag with a passed code and name fills the client code box and the client name
    // combo. The opening then zeroes the flag, the source document number and the client branch.
    HandOver& handOver = state().handOver;
    handOver.ReturnFlag = 1;
    handOver.PassedRecordCode = Variant("77");
    handOver.PassedRecordName = "CLIENTE DEVOLVIDO";
    values().operation.SourceDocumentNumber = 9;
    form().values().ClientBranch = 4;
    open();
    EXPECT_EQ(box("Text9")->text(), "77");
    EXPECT_EQ(list("Combo5")->Text(), "CLIENTE DEVOLVIDO");
    EXPECT_EQ(handOver.ReturnFlag, 0);
    EXPECT_EQ(values().operation.SourceDocumentNumber, 0);
    EXPECT_EQ(values().ClientBranch, 0);
}

// Back from the client window: the document left there, found by number and
// branch; the caller code is spent whatever is found.
TEST_F(DocumentLoad, ReturnFromTheClientWindowShowsTheDocumentLeft)
{
    // The first document takes the fixture's default branch, which the "found" case reads as
    // branch 1. The second is stored in branch 2.
    const int first = addDocument();
    const int second = addDocument({{"FILIAL", 2}});
    struct Case {
        const char* what;
        int number, branch;
        QString shown;
    } cases[] = {
        {"found", first, 1, QString::number(first)},
        {"found in its branch", second, 2, QString::number(second)},
        {"another branch", first, 2, ""},
        {"blank number", 0, 1, ""},
    };
    // The "another branch" case uses the first number with branch 2 and shows nothing, so the
    // lookup needs both number and branch to match. Command3D5 unloads the window at the end of
    // each case, so every case starts from a fresh opening.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state().handOver.CallerCode = Variant(caller::ClientFromDocument);
        state().handOver.ReturnDocumentNumber = c.number;
        state().handOver.ReturnDocumentBranch = c.branch;
        open();
        EXPECT_EQ(box("Text1")->text(), c.shown);
        // The delete button follows the outcome: it is enabled exactly when a document was found
        // and shown.
        EXPECT_EQ(button("Command3D3")->isEnabled(), !c.shown.isEmpty());
        EXPECT_EQ(state().handOver.CallerCode, Variant(caller::Normal));
        test::click(button("Command3D5"));
    }
}

// Only the client-window caller code triggers the return lookup. With the claims code the document
// is not shown and the code is left for its own reader.
TEST_F(DocumentLoad, AnotherCallerCodeIsNeitherUsedNorCleared)
{
    const int number = addDocument();
    state().handOver.CallerCode = Variant(caller::Claims);
    state().handOver.ReturnDocumentNumber = number;
    state().handOver.ReturnDocumentBranch = 1;
    open();
    EXPECT_EQ(box("Text1")->text(), "");
    EXPECT_EQ(state().handOver.CallerCode, Variant(caller::Claims));
}

// "Sair" unloads the controls; the window's own values carry over to the next
// opening, but for the client branch that every opening resets.
TEST_F(DocumentLoad, WindowValuesOutliveClosingAndReopening)
{
    open();
    values().ResultGridMode = 2;
    values().ShownPolicyNumber = Variant("AP-9");
    values().PendingPasswordAction = 7;
    values().ClientBranch = 3;
    state().handOver.CallerCode = Variant(caller::Claims);
    // Closing resets the caller code to Normal even though it was set to Claims.
    test::click(button("Command3D5"));
    EXPECT_FALSE(form().isLoaded());
    EXPECT_EQ(state().handOver.CallerCode, Variant(caller::Normal));
    open();
    EXPECT_EQ(values().ResultGridMode, 2);
    EXPECT_EQ(values().ShownPolicyNumber, Variant("AP-9"));
    EXPECT_EQ(values().PendingPasswordAction, 7);
    EXPECT_EQ(values().ClientBranch, 0);
}

// The window opens whole or not at all.
TEST_F(DocumentLoad, ATableThatCannotBeOpenedIsNamedAndTheWindowStaysClosed)
{
    // The statement goes straight through the SQLite handle, so the SINISTRO table is missing when
    // the opening tries to open it.
    ASSERT_EQ(sqlite3_exec(mainDatabase().handle(), "DROP TABLE SINISTRO", nullptr, nullptr, nullptr), SQLITE_OK);
    dialogs.expectOk();
    open();
    EXPECT_FALSE(opened());
    EXPECT_FALSE(form().isLoaded());
    // Only one message box appears, and the window is left neither opened nor loaded.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.box(0).text.startsWith("NÃO FOI POSSÍVEL ABRIR A TABELA SINISTRO: "))
        << dialogs.box(0).text.toStdString();
    EXPECT_TRUE(dialogs.box(0).text.endsWith("(3078)")) << dialogs.box(0).text.toStdString();
}

TEST_F(DocumentLoad, AClosedQuotationDatabaseIsNamedAndTheWindowStaysClosed)
{
    // A default-constructed Database replaces the open quotation database. The message then names
    // the database file and the COTACAO table and uses the attention title.
    state().QuotationDatabase = db::Database();
    dialogs.expectOk();
    open();
    EXPECT_FALSE(opened());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.box(0).text, QString("NÃO FOI POSSÍVEL ABRIR O BANCO DE DADOS ATIBERA.MDB (TABELA COTACAO)."));
    EXPECT_EQ(dialogs.box(0).title, msg::TitleAttention);
}

}  // namespace
}  // namespace vorna
