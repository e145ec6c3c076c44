/*
 * Exercises the document window's searches through its controls and checks the results grid, the
 * message boxes and which buttons stay enabled. The DocumentSearch fixture wraps the grid named
 * MSFlexGrid1. Its column and row helpers read cell text, consult fills the number box and the
 * name list and then clicks the consult button, and addMany bulk-inserts rows. Each test seeds
 * documents and opens the window. It queues the expected boxes on dialogs before the click that
 * should raise them. The searches covered are by number, client name, policy number and
 * pending-matter text, including their row caps and pattern characters.
 */
#include "DocumentFixture.h"

#include "platform/controls/FlexGrid.h"

#include <sqlite3.h>

namespace vorna {
namespace {

const QString EnterClient = QStringLiteral("ENCONTRE PRIMEIRO O CLIENTE A SER PESQUISADO!");
const QString EnterPolicy = QStringLiteral("DIGITE PRIMEIRO A APÓLICE A SER PESQUISADA!");
const QString NoDocuments = QStringLiteral("DOCUMENTOS NÃO ENCONTRADOS");
const QString NotFound = QStringLiteral("DOCUMENTO NAO ENCONTRADO");
const QString BranchNotice = QStringLiteral("NESTE TIPO DE CONSULTA SÓ SERÃO IDENTIFICADOS OS DOCUMENTOS DESTA FILIAL");
const QString NoRegistered = QStringLiteral("NÃO HÁ REGISTROS CADASTRADOS");

class DocumentSearch : public test::DocumentFixture {
protected:
    ui::FlexGrid* grid() { return c<ui::FlexGrid>("MSFlexGrid1"); }
    // Starts at row 1 because row 0 holds the header texts, so the list holds data rows only,
    // trailing blank row included.
    QStringList column(int col)
    {
        QStringList cells;
        for (int r = 1; r < grid()->Rows(); ++r)
            cells << grid()->TextMatrix(r, col);
        return cells;
    }
    // With r = 0 this returns the header captions, which the tests compare against the expected
    // column titles.
    QStringList row(int r)
    {
        QStringList cells;
        for (int col = 0; col < grid()->Cols(); ++col)
            cells << grid()->TextMatrix(r, col);
        return cells;
    }
    // Both controls are always written, so the default empty name clears whatever an earlier
    // consult left in Combo5.
    void consult(const QString& number, const QString& name = {})
    {
        box("Text1")->setText(number);
        list("Combo5")->setText(name);
        test::click(button("Command3D4"));
    }
    void showNumber(int number)
    {
        consult(QString::number(number));
        ASSERT_EQ(box("Text1")->text(), QString::number(number));
    }
    bool enabled(const char* name) { return control(name)->isEnabled(); }
    // Many rows at once, on the program's own connection.
    void addMany(const char* sql)
    {
        // sqlite3_exec runs every statement in the text with no callback and no error string; any
        // result but SQLITE_OK fails the test.
        ASSERT_EQ(sqlite3_exec(mainDatabase().handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
};

TEST_F(DocumentSearch, ConsultarByNumber)
{
    // The policy 111 is what Text2 must show once this document is consulted.
    const int first = addDocument({{"NOMCLIENTE", "ANA"}, {"APOLICE", "111"}});
    addDocument({{"NOMCLIENTE", "BRUNO"}});
    open();

    // Both boxes blank, or blanks only: the request for a client and nothing else.
    for (const QString& blank : {QString(), QStringLiteral("   ")}) {
        // Queued inside the loop because each blank consult raises its own box.
        dialogs.expectOk(EnterClient);
        // Made visible first, so the isHidden check proves the consult itself hides the frame.
        control("Frame1")->setVisible(true);
        consult(blank, blank);
        EXPECT_TRUE(control("Frame1")->isHidden());
        EXPECT_FALSE(grid()->isVisible());
    }

    // A number wins over a name.
    consult(QString::number(first), QStringLiteral("BRUNO"));
    EXPECT_EQ(list("Combo5")->Text(), "ANA");
    EXPECT_EQ(box("Text2")->text(), "111");
    EXPECT_TRUE(enabled("Command3D3"));

    // A number no document has: the shown document stays, its buttons go.
    dialogs.expectOk(NotFound);
    // Set directly instead of through consult, so Combo5 keeps ANA and only the number changes.
    box("Text1")->setText(QStringLiteral("999"));
    test::click(button("Command3D4"));
    EXPECT_EQ(box("Text2")->text(), "111");
    EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttentionExclaimed);
    for (const char* name : {"Command3D3", "Command3D15", "Command3D20", "Command3D16", "Command3D22", "Command3D11"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("Command3D4"));
    EXPECT_FALSE(grid()->isVisible());
    // Mode 0 after a number search, against 1 for name and pending listings and 2 or 3 for the
    // policy searches.
    EXPECT_EQ(values().ResultGridMode, 0);
}

TEST_F(DocumentSearch, NameListingNewestFirstWithOneRowPerDocument)
{
    const int a = addDocument({{"NOMCLIENTE", "MARIA SILVA"}, {"APOLICE", "A1"}, {"ANEXO1", ""}, {"PENDE", "FOTO"}});
    addDocument({{"NOMCLIENTE", "JOAO"}});
    const int b = addDocument({{"NOMCLIENTE", "ANA MARIA"}, {"TIPO", "E"}, {"INTERNO", "X"}});
    const int quoted = addDocument({{"NOMCLIENTE", "D'MARIA"}});
    open();

    // rows counts the header, the matches and, when more than one document matches, one trailing
    // blank row: 3 matches give 5, 1 match gives 2.
    struct Case {
        const char* what;
        QString name;
        std::vector<int> listed;  // grid order
        int rows;
    } cases[] = {
        {"several, newest first", "MARIA", {quoted, b, a}, 5},
        {"letter case ignored", "silva", {a}, 2},
        {"an apostrophe is a character", "D'M", {quoted}, 2},
        {"pattern characters act", "MAR?A S*", {a}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No client is identified (Text10 is empty), so every name listing first raises the branch
        // notice.
        dialogs.expectOk(BranchNotice);
        consult({}, c.name);
        ASSERT_TRUE(grid()->isVisible());
        EXPECT_EQ(values().ResultGridMode, 1);
        EXPECT_EQ(grid()->Rows(), c.rows);
        EXPECT_EQ(grid()->Cols(), 13);
        QStringList numbers;
        for (int n : c.listed)
            numbers << QString::number(n);
        // Column 3 is "Docum."; only the first listed.size() cells are compared, leaving the
        // trailing blank row out.
        EXPECT_EQ(column(3).mid(0, int(c.listed.size())), numbers);
        // Only multi-match listings have the trailing row; the button checks sit inside this
        // branch too.
        if (c.rows > 2) {
            EXPECT_EQ(row(c.rows - 1), QStringList(13, QString()));  // nothing left from before
        for (const char* name :
             {"Command3D3", "Command3D14", "Command3D15", "Command3D16", "Command3D20", "Command3D11"})
            EXPECT_FALSE(enabled(name)) << name;
        }
    }
    EXPECT_EQ(row(0), (QStringList{"Cliente", "Apólice", "Endosso", "Docum.", "Vig.Inicial", "Vig.Final", "SIT", "Tipo",
                                   "Plano", "Operadora", "Anexos", "Pendências", "Interno"}));
    // Width of the "Pendências" column in the name listing; the pending-matter listing sets it to
    // 3600.
    EXPECT_EQ(grid()->ColWidth(11), 1600);

    dialogs.expectOk(BranchNotice);
    consult({}, QStringLiteral("MARIA"));
    // Newest first puts quoted on row 1, b on row 2 and a on row 3.
    EXPECT_EQ(row(3),
              (QStringList{"MARIA SILVA", "A1", "", QString::number(a), "", "", "V", "A", "", "", "SIM", "FOTO", ""}));
    // b has no attachment text and shows "NÃO", while a, with an empty ANEXO1, shows "SIM" in the
    // same column.
    EXPECT_EQ(grid()->TextMatrix(2, 10), "NÃO");
    EXPECT_EQ(grid()->TextMatrix(2, 7), "E");
    EXPECT_EQ(grid()->TextMatrix(2, 12), "X");
}

TEST_F(DocumentSearch, NameListingWithoutMatchAndWithAnIdentifiedClient)
{
    addDocument({{"NOMCLIENTE", "ANA"}});
    open();
    // Three boxes: one notice per name consult, and the no-match box from the "ZZ" search.
    dialogs.expectOk(BranchNotice).expectOk(BranchNotice).expectOk(NoDocuments);
    consult({}, QStringLiteral("ANA"));  // listed first
    consult({}, QStringLiteral("ZZ"));
    EXPECT_FALSE(grid()->isVisible());
    EXPECT_TRUE(enabled("Command3D4"));
    EXPECT_TRUE(enabled("Command3D14"));
    for (const char* name : {"Command3D3", "Command3D15", "Command3D16", "Command3D20", "Command3D11"})
        EXPECT_FALSE(enabled(name)) << name;
    // The mode stays at 1 even though nothing was listed.
    EXPECT_EQ(values().ResultGridMode, 1);

    // A client identified: no notice.
    box("Text10")->setText(QStringLiteral("1"));
    consult({}, QStringLiteral("AN"));
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_EQ(dialogs.boxes.size(), 3u);  // the two notices and the no-match

    // A pattern the engine cannot read lists nothing.
    dialogs.expectOk(NoDocuments);
    consult({}, QStringLiteral("[A"));
    EXPECT_FALSE(grid()->isVisible());
}

// Past 699 documents the listing ends with the grid full.
TEST_F(DocumentSearch, NameListingStopsWhenTheGridIsFull)
{
    // Inserts 702 documents named CLIENTE 1 to CLIENTE 702, all in branch 1.
    addMany(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 702) "
        "INSERT INTO DOCUMENTOS (FILIAL, TIPO, NOMCLIENTE) SELECT 1, 'A', 'CLIENTE ' || i FROM n");
    open();
    // Identifies a client so that no branch notice is raised.
    box("Text10")->setText(QStringLiteral("1"));
    consult({}, QStringLiteral("CLIENTE"));
    // 701 rows are the header plus rows 1 to 700; newest first, row r holds CLIENTE 703 - r, so
    // row 699 is CLIENTE 4.
    EXPECT_EQ(grid()->Rows(), 701);
    EXPECT_EQ(grid()->TextMatrix(1, 0), "CLIENTE 702");
    EXPECT_EQ(grid()->TextMatrix(699, 0), "CLIENTE 4");
}

TEST_F(DocumentSearch, PolicyNumberSearches)
{
    // The second document shares this policy but has type E, so the policies-only search leaves it
    // out.
    const int policy = addDocument({{"APOLICE", "10.2030"}, {"NOMRAMO", "AUTO"}});
    const int endorsement = addDocument({{"APOLICE", "10.2030"}, {"TIPO", "E"}, {"ENDOSSO", "1"}});
    const int other = addDocument({{"APOLICE", "77 2030"}});
    const int quoted = addDocument({{"APOLICE", "X'1"}});
    open();
    struct Case {
        const char* what;
        const char* button;
        QString typed;
        std::vector<int> listed;
        int mode;
    } cases[] = {
        {"policies only", "Command3D18", "2030", {policy, other}, 2},
        {"every type", "Command3D27", "2030", {policy, endorsement, other}, 3},
        {"a leading blank is part of the text", "Command3D27", " 2030", {other}, 3},
        {"pattern characters act", "Command3D27", "10?2#3", {policy, endorsement}, 3},
        {"a set", "Command3D18", "[17]7", {other}, 2},
        {"an apostrophe", "Command3D27", "X'", {quoted}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box("Text2")->setText(c.typed);
        control("Frame1")->setVisible(true);
        test::click(button(c.button));
        ASSERT_TRUE(grid()->isVisible());
        EXPECT_EQ(values().ResultGridMode, c.mode);
        EXPECT_EQ(grid()->Cols(), 11);
        QStringList numbers;
        for (int n : c.listed)
            numbers << QString::number(n);
        EXPECT_EQ(column(3).mid(0, int(c.listed.size())), numbers);
        // One match gives header plus one row; more matches add the trailing blank row, so 3
        // matches give 5.
        EXPECT_EQ(grid()->Rows(), c.listed.size() == 1 ? 2 : int(c.listed.size()) + 2);
        // Frame1 is hidden only by the every-type search.
        EXPECT_EQ(control("Frame1")->isHidden(), c.mode == 3);
    }
    EXPECT_EQ(row(0), (QStringList{"Cliente", "Apólice", "Endosso", "Docum.", "Vig.Inicial", "Vig.Final", "SIT", "Tipo",
                                   "Ramo", "Seguradora", "Anexos"}));

    // Blank text raises EnterPolicy; "999" and the unreadable "[2" each raise NoDocuments.
    dialogs.expectOk(EnterPolicy).expectOk(NoDocuments).expectOk(NoDocuments);
    box("Text2")->setText(QStringLiteral("  "));
    test::click(button("Command3D18"));
    EXPECT_TRUE(grid()->isVisible());  // untouched by the blank box
    box("Text2")->setText(QStringLiteral("999"));
    test::click(button("Command3D18"));
    EXPECT_FALSE(grid()->isVisible());
    box("Text2")->setText(QStringLiteral("[2"));
    test::click(button("Command3D27"));
    EXPECT_FALSE(grid()->isVisible());
}

// The 400th match has no row: 399 listed and the message.
TEST_F(DocumentSearch, PolicySearchEndsAtTheFourHundredthMatch)
{
    // Inserts policies P1 to P401; all 401 contain "P", so the search reaches its 400th match.
    addMany(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 401) "
        "INSERT INTO DOCUMENTOS (FILIAL, TIPO, APOLICE) SELECT 1, 'A', 'P' || i FROM n");
    open();
    dialogs.expectOk(NoRegistered);
    box("Text2")->setText(QStringLiteral("P"));
    test::click(button("Command3D18"));
    EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttention);
    EXPECT_TRUE(grid()->isVisible());
    // Header plus 399 rows; row 399 holding P399 shows that this listing follows insertion order
    // rather than newest first.
    EXPECT_EQ(grid()->Rows(), 400);
    EXPECT_EQ(grid()->TextMatrix(399, 1), "P399");
}

TEST_F(DocumentSearch, PendingMattersNewestFirst)
{
    // "OK" has no CPF, so only a and b match, b first because it is newer.
    const int a = addDocument({{"PENDE", "FALTA CPF"}, {"INTERNO", "I1"}});
    addDocument({{"PENDE", "OK"}});
    const int b = addDocument({{"PENDE", "CPF ERRADO"}, {"TIPO", "E"}});
    open();
    box("Text34")->setText(QStringLiteral("CPF"));
    // The handler is called through Form14Access rather than through a button click.
    Form14Access::Command3D29_Click(form());
    ASSERT_TRUE(grid()->isVisible());
    EXPECT_EQ(values().ResultGridMode, 1);
    EXPECT_EQ(grid()->Cols(), 13);
    EXPECT_EQ(column(3).mid(0, 2), (QStringList{QString::number(b), QString::number(a)}));
    EXPECT_EQ(grid()->TextMatrix(2, 11), "FALTA CPF");
    EXPECT_EQ(grid()->TextMatrix(2, 12), "I1");
    EXPECT_EQ(grid()->ColWidth(11), 3600);
    // This header reads "Ramo" where the name listing's header reads "Plano".
    EXPECT_EQ(grid()->TextMatrix(0, 8), "Ramo");

    // A blank box raises EnterClient; "[CPF" and a lone apostrophe each raise NoDocuments.
    dialogs.expectOk(EnterClient).expectOk(NoDocuments).expectOk(NoDocuments);
    box("Text34")->setText(QStringLiteral(" "));
    Form14Access::Command3D29_Click(form());
    box("Text34")->setText(QStringLiteral("[CPF"));  // unreadable: ends, lists nothing
    Form14Access::Command3D29_Click(form());
    EXPECT_FALSE(grid()->isVisible());
    box("Text34")->setText(QStringLiteral("'"));
    Form14Access::Command3D29_Click(form());
    EXPECT_FALSE(grid()->isVisible());
}

}  // namespace
}  // namespace vorna
