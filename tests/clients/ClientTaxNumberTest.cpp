/*
 * Drives the client window's tax number box Text17 and producer code box Text18 through typing,
 * entering and leaving, then checks the message boxes, focus, shown text and stored rows that
 * follow. Each test opens the window after SetUp has stored one producer. The helpers type into a
 * box and then move focus to Text3, because leaving the box is what runs its check. The dialogs
 * object is scripted beforehand with each box a step should raise, and a pendingScript() of 0
 * shows that every scripted box came up. PlanRecorder hooks the SQLite connection to catch the
 * statements that read CPF, then asks SQLite how it runs each one.
 */
#include "ClientFixture.h"

#include "common/MessageTexts.h"

#include <sqlite3.h>

namespace vorna::test {
namespace {

// The message texts the window raises. The tests append the holding client's code to Held with
// QString::number before comparing.
const QString Held = QStringLiteral("JÁ EXISTE UM CLIENTE COM ESTE CPF E SEU CÓDIGO É: ");
const QString InvalidCpf = QStringLiteral("NUMERO DE CIC INVÁLIDO!");
const QString InvalidCnpj = QStringLiteral("NUMERO DE CGC INVÁLIDO!");
const QString NoProducer = QStringLiteral("PRODUTOR NAO ENCONTRADO");

class ClientTaxNumberTest : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        // Every test starts with this one producer stored, so the window's load step finds a
        // producer table with a row in it.
        addProducer(1, 1, "ANA");
    }
    // Shows a stored client by its code, as typing it and leaving the box does.
    void showClient(int code)
    {
        type(box("Text1"), QString::number(code));
        leave(box("Text1"));
        // An ASSERT inside a void helper returns only from the helper. The calling test still
        // records the failure but goes on with its later steps.
        ASSERT_TRUE(shown());
    }
    // Enters the empty box, types, and leaves it.
    void typeNumber(const QString& person, const QString& keys)
    {
        // The person type is chosen first, because it decides whether the CPF or the CNPJ rule
        // applies when the box is left.
        choose(list("Combo2"), person);
        type(box("Text17"), keys);
        // Moving focus to Text3 with a Tab reason makes the box's leave check run. Any message
        // comes up during this call.
        box("Text3")->setFocus(Qt::TabFocusReason);
    }
    // Out of a refused box: emptied, then left.
    void letGo()
    {
        // A refused box keeps the focus. Only once it is emptied does leaving let it go, as the
        // empty-box case of the first test shows.
        box("Text17")->clear();
        leave(box("Text17"));
    }
};

TEST_F(ClientTaxNumberTest, LeavingChecksTheDigitsAndShowsTheNumberWithItsSeparators)
{
    open();
    struct Case {
        QString person;
        QString typed;
        QString message;  // empty: passes
        QString shown;
    };
    // Worked cases: "1234567890977" keeps its first eleven digits, 12345678909, which pass and are
    // shown as 123.456.789-09. "123456789" has only nine digits, so it is refused and left as
    // typed. Under "J", an eleven-digit number fails the CNPJ rule even though it would pass as a
    // CPF.
    const Case cases[] = {
        {"F", "12345678909", {}, "123.456.789-09"},
        {"F", "11111111111", {}, "111.111.111-11"},
        {"F", "12345678900", InvalidCpf, "12345678900"},
        {"F", "12345678919", InvalidCpf, "12345678919"},
        // Beyond the eleventh position nothing counts; a letter or blank reads as 0.
        {"F", "1234567890977", {}, "123.456.789-09"},
        {"F", "0a000000000", {}, "000.000.000-00"},
        {"F", "   ", {}, "000.000.000-00"},
        {"F", "123456789", InvalidCpf, "123456789"},
        {"J", "11222333000181", {}, "11.222.333/0001-81"},
        {"J", "11222333000180", InvalidCnpj, "11222333000180"},
        {"J", "12345678909", InvalidCnpj, "12345678909"},
        // The CPF rule holds for any person type but "J".
        {"", "12345678909", {}, "123.456.789-09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person.toStdString() + " " + c.typed.toStdString());
        // The message is scripted before typing, since the box is raised while focus moves away in
        // typeNumber.
        if (!c.message.isEmpty())
            dialogs.expectOk(c.message);
        typeNumber(c.person, c.typed);
        EXPECT_EQ(dialogs.pendingScript(), 0);
        EXPECT_EQ(box("Text17")->text(), c.shown);
        // A passing number lets focus go on. A refused one keeps focus in Text17 under the
        // TitleAttention title and must be let go before the next case.
        if (c.message.isEmpty()) {
            EXPECT_NE(focused(), box("Text17"));
        } else {
            EXPECT_EQ(focused(), box("Text17"));
            EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttention);
            letGo();
        }
        // Each case starts again from an empty box.
        box("Text17")->clear();
    }
    // An empty box is left without a word.
    typeNumber("F", "");
    // The table holds five refusals, three CPF and two CNPJ. Leaving the empty box raises none, so
    // the count stays at 5.
    EXPECT_EQ(dialogs.boxes.size(), 5u);
}

TEST_F(ClientTaxNumberTest, EnteringTakesTheSeparatorsOutOfAFormattedNumber)
{
    open();
    struct Case {
        QString person;
        QString before;
        QString after;
    };
    const Case cases[] = {
        {"J", "11.222.333/0001-81", "11222333000181"},
        {"F", "123.456.789-09", "12345678909"},
        {"F", "123.456.789-0977", "12345678909"},
        {"J", "123.456.789-09", "123.456.789-09"},  // not the CNPJ form: as it is
        {"F", "1234567890", "1234567890"},
        {"", "123.456.789-09", ""},  // no person type empties the box
    };
    // Entering strips dots, slash and dash only when the text has the form of the chosen person
    // type. "123.456.789-0977" under "F" also loses its digits past the eleventh, while an empty
    // person type clears the box.
    for (const Case& c : cases) {
        choose(list("Combo2"), c.person);
        box("Text17")->setText(c.before);
        box("Text17")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(box("Text17")->text(), c.after) << c.person.toStdString() << " " << c.before.toStdString();
        box("Text17")->clear();
        // Focus leaves for Text3 after each case, with the box already empty, so the next setFocus
        // is a fresh entry.
        box("Text3")->setFocus(Qt::TabFocusReason);
    }
}

TEST_F(ClientTaxNumberTest, ANumberAnotherClientHoldsClearsTheWindowAndTheNextSaveAdds)
{
    // addClient returns the stored code, which the held message must end with.
    const int held = addClient("MARIA", {{"CPF", "12345678909"}});
    open();
    fillRequired("F");
    // Text17 is emptied after fillRequired so that typeNumber types into an empty box.
    box("Text17")->clear();
    dialogs.expectOk(Held + QString::number(held));
    // More characters than the number holds: still the same number.
    typeNumber("F", "123456789099");
    EXPECT_EQ(dialogs.pendingScript(), 0);
    EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttention);
    // After the held message the window is cleared: the name and number boxes are empty and the
    // three buttons are disabled.
    EXPECT_TRUE(box("Text2")->text().isEmpty());
    EXPECT_TRUE(box("Text17")->text().isEmpty());
    for (const char* name : {"Command3D3", "Command3D24", "Command3D11"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;

    // The second fill uses a free number. The save adds a new row, so CLIENTES holds two rows, and
    // MARIA's row keeps its name: the held client was not written over.
    fillRequired("F");
    box("Text17")->clear();
    typeNumber("F", "11111111111");
    // expectOk() without text scripts the confirmation the save raises. Its start is then compared
    // with Added.
    dialogs.expectOk();
    click(button("Command3D1"));
    EXPECT_EQ(dialogs.lastBox().text.left(Added.size()), Added);
    EXPECT_EQ(rowCount("CLIENTES"), 2);
    EXPECT_EQ(client(held).field("NOME").toString(), "MARIA");
}

TEST_F(ClientTaxNumberTest, TheShownClientsOwnNumberIsNoDuplicateButAnothersIs)
{
    const int own = addClient("JOSE", {{"CPF", "12345678909"}});
    const int other = addClient("PEDRO", {{"CPF", "11111111111"}});
    open();
    showClient(own);
    EXPECT_EQ(box("Text17")->text(), "123.456.789-09");
    box("Text17")->setFocus(Qt::TabFocusReason);
    // Entering the shown client's box strips the separators, and leaving formats the number again.
    // Because the number is the shown client's own, no message comes and the client stays shown.
    EXPECT_EQ(box("Text17")->text(), "12345678909");
    box("Text3")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box("Text17")->text(), "123.456.789-09");
    EXPECT_TRUE(shown());
    EXPECT_TRUE(dialogs.boxes.empty());

    // Another client's number typed on the same shown window raises the held message with that
    // client's code and clears the window.
    dialogs.expectOk(Held + QString::number(other));
    typeNumber("F", "11111111111");
    EXPECT_FALSE(shown());
    EXPECT_TRUE(box("Text2")->text().isEmpty());
}

TEST_F(ClientTaxNumberTest, AHeldNumberKeepsTheMouseFromSaving)
{
    open();
    fillRequired("F");
    box("Text17")->setFocus(Qt::TabFocusReason);
    box("Text17")->setText("12345678900");
    dialogs.expectOk(InvalidCpf);
    // The click on Command3D1 runs the box's check. The refusal keeps focus in Text17, and no row
    // is written.
    click(button("Command3D1"));
    EXPECT_EQ(dialogs.pendingScript(), 0);
    EXPECT_EQ(focused(), box("Text17"));
    EXPECT_EQ(rowCount("CLIENTES"), 0);
    // The refused box is emptied and left so it lets go of the focus.
    letGo();
}

// The statements the connection runs while the CPF box is left, and the query
// plan SQLite gives each one that reads CPF.
struct PlanRecorder {
    explicit PlanRecorder(sqlite3* db) : db(db)
    {
        // SQLITE_TRACE_STMT calls onStatement as each statement starts, so only statements run
        // after the recorder is built are caught.
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &PlanRecorder::onStatement, this);
    }
    ~PlanRecorder() { sqlite3_trace_v2(db, 0, nullptr, nullptr); }
    static int onStatement(unsigned, void* self, void* stmt, void*)
    {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        // Only SQL that contains the quoted identifier "CPF" is kept. A statement naming the
        // column without quotes is not recorded.
        if (sql && QByteArray(sql).contains("\"CPF\""))
            static_cast<PlanRecorder*>(self)->statements << QString::fromUtf8(sql);
        return 0;
    }
    QStringList plans()
    {
        // Tracing is switched off first. The EXPLAIN statements stepped below contain "CPF" too,
        // and would otherwise be appended to statements while it is being looped over.
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        QStringList out;
        for (const QString& sql : statements) {
            sqlite3_stmt* explain = nullptr;
            // sqlite3_sql returns the text with its parameter placeholders, which EXPLAIN QUERY
            // PLAN prepares without any bound values.
            const QByteArray text = "EXPLAIN QUERY PLAN " + sql.toUtf8();
            EXPECT_EQ(sqlite3_prepare_v2(db, text.constData(), -1, &explain, nullptr), SQLITE_OK) << sql.toStdString();
            QString plan;
            while (sqlite3_step(explain) == SQLITE_ROW)
                plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(explain, 3))) + "; ";
            sqlite3_finalize(explain);
            out << plan;
        }
        return out;
    }
    sqlite3* db;
    QStringList statements;
};

TEST_F(ClientTaxNumberTest, TheSearchForAnotherClientReadsTheCpfIndex)
{
    const int own = addClient("JOSE", {{"CPF", "12345678909"}});
    open();
    showClient(own);
    // The recorder is built after showClient, so the lookup that shows the client is not among the
    // recorded statements.
    PlanRecorder recorder(mainDatabase().handle());
    box("Text17")->setFocus(Qt::TabFocusReason);
    box("Text3")->setFocus(Qt::TabFocusReason);
    const QStringList plans = recorder.plans();
    // A non-empty list proves that leaving the box ran a CPF query, so the index check below has
    // something to check.
    ASSERT_FALSE(plans.isEmpty());
    for (const QString& plan : plans)
        EXPECT_TRUE(plan.contains("USING INDEX CLIENTES_CPF")) << plan.toStdString();
}

TEST_F(ClientTaxNumberTest, TheProducerCodeShowsItsProducersName)
{
    addProducer(12, 2, "BRUNO");
    addProducer(12, 1, "CARLA");
    addProducer(0, 1, "SEM PRODUTOR");
    addRow("PRODUTOR", {{"CODIGO", 7}, {"FILIAL", 1}, {"NOME", Variant::null()}});
    open();
    struct Case {
        QString code;
        bool found;
        QString name;  // Combo8 afterwards
    };
    // Combo8 carries its text from one case to the next. After "0012" shows BRUNO, "0" shows SEM
    // PRODUTOR, and "7", whose name is null, leaves SEM PRODUTOR in place. "99" and "1a" are
    // refused, and Combo8 keeps that same text.
    const Case cases[] = {
        {"0012", true, "BRUNO"},                                     // leading zeros; the first of any branch
        {"0", true, "SEM PRODUTOR"},   {"7", true, "SEM PRODUTOR"},  // no name: the list keeps its text
        {"99", false, "SEM PRODUTOR"}, {"", true, "SEM PRODUTOR"},  {"1a", false, "SEM PRODUTOR"},  // pasted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        if (!c.found)
            dialogs.expectOk(NoProducer);
        box("Text18")->setFocus(Qt::TabFocusReason);
        box("Text18")->setText(c.code);
        box("Text3")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(dialogs.pendingScript(), 0);
        EXPECT_EQ(list("Combo8")->Text(), c.name);
        // Focus stays in Text18 exactly when the code is not found.
        EXPECT_EQ(focused() == box("Text18"), !c.found);
        // The box keeps the code as typed, leading zeros included.
        EXPECT_EQ(box("Text18")->text(), c.code);
        if (!c.found) {
            // This refusal uses TitleAttentionExclaimed, not the TitleAttention of the tax number
            // box.
            EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttentionExclaimed);
            box("Text18")->clear();
            leave(box("Text18"));
        }
    }
}

}  // namespace
}  // namespace vorna::test
