#include "common/RecordWindowPatternFields.h"
#include "common/WindowRefs.h"
#include "platform/controls/ControlEvents.h"
#include "platform/runtime/EngineError.h"
#include "support/SecondWorkstation.h"
#include "support/WindowFixture.h"

#include <QDate>
#include <string>
#include <utility>
#include <vector>

// Every window that stores its records through the record store, when the
// database refuses part of the action: nothing of it is stored and the user is
// told. A window that writes audit rows meets a refused LOGUI insert, so its
// record and its audit row must go or stay together; a window without audit
// rows meets a refused write of its own table.
namespace vorna::test {
namespace {

enum class Action { Add, Alter, Delete };

// How a window tells that its write failed.
enum class Told {
    Box,        // the write-failure box with the engine's number
    EngineBox,  // the write-failure box with the engine's text and number
};

using Boxes = std::vector<std::pair<const char*, QString>>;
using Rows = std::vector<std::pair<const char*, Fields>>;

const QString Password = QStringLiteral("Apagar");

struct RecordWindow {
    const char* name = nullptr;
    ui::Window& (*form)() = nullptr;
    const char* quietBox = nullptr;  // left for when a password box is left
    const char* table = nullptr;
    bool audited = false;  // writes an audit row with each record
    Rows needs = {};       // rows of other tables the window needs
    Fields stored = {};    // the record a case alters or deletes
    Boxes fill = {};       // a new record, minimally
    Boxes change = {};     // a shown record altered; none: `fill` again
    const char* save = "Command3D1";
    const char* alter = nullptr;        // none: `save`, or the window alters nothing
    const char* remove = "Command3D3";  // none: the window deletes nothing
    const char* shownButton = "Command3D3";
    const char* passwordBox = nullptr;  // the deletion password's box, when asked
    bool asks = true;                   // the deletion question
    Told told = Told::Box;
    bool alters = true;
};

const Variant CoverStart = Variant::date(QDate(2024, 2, 1));
const Variant CoverEnd = Variant::date(QDate(2025, 2, 1));

const RecordWindow Windows[] = {
    {.name = "client",
     .form = windows::Form4,
     .quietBox = "Text3",
     .table = "CLIENTES",
     .audited = true,
     .needs = {{"PRODUTOR", {{"CODIGO", 1}, {"FILIAL", 1}, {"NOME", "ANA"}, {"SENHA", "TESTE"}}}},
     .stored = {{"NOME", "GUARDADO"}, {"PESSOA", "F"}, {"FILIAL", 1}, {"PRODUTOR", 1}},
     .fill = {{"Text2", "CLIENTE F"},
              {"Combo2", "F"},
              {"Text4", "RUA A 1"},
              {"Text5", "SANTOS"},
              {"Combo3", "SP"},
              {"Text7", "11010100"},
              {"Text8", "13 3333-4444"},
              {"Text17", "12345678909"},
              {"Text18", "1"}},
     .passwordBox = "Text29"},
    {.name = "participant",
     .form = windows::Form5,
     .quietBox = "Text6",
     .table = "VIDASAU",
     .audited = true,
     .stored = {{"NOME", "JOAO"}, {"SITUACAO", "Titular"}, {"CARTAO", "C-JOAO"}},
     .fill = {{"Text2", "MARIA"}, {"Text43", "C-MARIA"}, {"Combo4", "Titular"}},
     .passwordBox = "Text29"},
    {.name = "event",
     .form = windows::Form7,
     .quietBox = "Text4",
     .table = "PROCEDE",
     .audited = true,
     // The client window, whose report control prints the event documents, wants a producer.
     .needs = {{"PRODUTOR", {{"CODIGO", 1}, {"FILIAL", 1}, {"NOME", "ANA"}}}},
     .stored = {{"NOME", "ANA"}, {"TIPEVENTO", "Consulta"}},
     .fill = {{"Text2", "BETO"}, {"MaskEdBox1", "10/03/2016"}, {"Combo3", "Exame"}},
     .passwordBox = "Text29"},
    {.name = "producer",
     .form = windows::Form6,
     .quietBox = "Text11",
     .table = "PRODUTOR",
     .audited = true,
     .stored = {{"CODIGO", 3}, {"FILIAL", 1}, {"NOME", "PEDRO"}},
     .fill = {{"Text2", "PAULO"}},
     .save = "Command3D2"},
    {.name = "insurer",
     .form = windows::Form10,
     .quietBox = "Text3",
     .table = "CIAS",
     .audited = false,
     .stored = {{"CODIGO", 5}, {"NOME", "ALFA"}},
     .fill = {{"Text1", "6"}, {"Text2", "BETA"}},
     .change = {{"Text2", "BETA"}}},
    {.name = "line",
     .form = windows::Form11,
     .quietBox = "Text2",
     .table = "RAMOS",
     .audited = false,
     .stored = {{"CODIGO", 311}, {"NOME", "AUTOMOVEL"}},
     .fill = {{"Text1", "312"}, {"Text2", "MOTO"}},
     .change = {{"Text2", "MOTO"}},
     .asks = false},
    {.name = "attendant",
     .form = windows::Form43,
     .quietBox = "Text2",
     .table = "ATENDE",
     .audited = false,
     .stored = {{"XCONTA", "CONTA"}},
     .fill = {{"Text2", "OUTRA CONTA"}},
     .alters = false},
    {.name = "group",
     .form = windows::Form55,
     .quietBox = "Text2",
     .table = "GRUPO",
     .audited = false,
     .stored = {{"NOME", "GRUPO"}},
     .fill = {{"Text2", "OUTRO GRUPO"}},
     .alters = false},
    {.name = "user",
     .form = windows::Form95,
     .quietBox = "Text2",
     .table = "USUARIOS",
     .audited = false,
     .stored = {{"NOME", "SENHA"}, {"USUA", "ANA"}},
     .fill = {{"Text2", "OUTRA"}, {"Text3", "BIA"}}},
    {.name = "usage_log",
     .form = windows::Form54,
     .quietBox = "Text8",
     .table = "LOGUI",
     .audited = false,
     .stored = {{"CLIENTE", 1}, {"NOME", "ANTES"}, {"REMARKS", "R"}, {"LIQUI", "N"}},
     .fill = {{"Text2", "7"}, {"Text3", "DEPOIS"}},
     .alter = "Command3D4",
     .remove = nullptr,
     .shownButton = "Command3D4"},
    {.name = "document",
     .form = windows::Form14,
     .quietBox = "Text6",
     .table = "DOCUMENTOS",
     .audited = true,
     .needs = {{"RAMOS", {{"CODIGO", 311}, {"NOME", "AUTOMOVEL"}}}, {"CIAS", {{"CODIGO", 1}, {"NOME", "CIA"}}}},
     .stored = {{"FILIAL", 1},
                {"TIPO", "A"},
                {"VIGENTE", "V"},
                {"CODCLIENTE", 1},
                {"NOMCLIENTE", "CLIENTE"},
                {"NOMRAMO", "AUTOMOVEL"},
                {"RAMO", 311},
                {"SEGURADORA", 1},
                {"NOMSEGURADORA", "CIA"},
                {"VIGENCIAINICIAL", CoverStart},
                {"VIGENCIAFINAL", CoverEnd},
                {"APOLICE", "P-1"}},
     .fill = {{"Combo5", "CLIENTE NOVO"},
              {"Text9", "5"},
              {"Combo3", "AUTOMOVEL"},
              {"Text4", "311"},
              {"MaskEdBox8", "01/02/2024"},
              {"MaskEdBox7", "01/02/2025"},
              {"Combo4", "CIA"},
              {"Text7", "1"}},
     .change = {{"Text3", "MUDADO"}, {"MaskEdBox1", "500"}},
     .save = "Command3D2",
     .passwordBox = "Text12",
     .told = Told::EngineBox},
};

struct Case {
    const RecordWindow* window;
    Action action;
};

std::vector<Case> everyCase()
{
    std::vector<Case> cases;
    for (const RecordWindow& w : Windows) {
        cases.push_back({&w, Action::Add});
        if (w.alters)
            cases.push_back({&w, Action::Alter});
        if (w.remove)
            cases.push_back({&w, Action::Delete});
    }
    return cases;
}

class AuditFailureTable : public WindowFixture, public ::testing::WithParamInterface<Case> {
protected:
    AuditFailureTable() : WindowFixture(GetParam().window->form, GetParam().window->quietBox) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        state().settings.DeletionPassword = Variant(Password);
        state().settings.BranchNumber = 1;
        ui::setUnexpectedFailureReporter([this](const std::exception& e) {
            const auto* engine = dynamic_cast<const EngineError*>(&e);
            unhandled.push_back(engine ? engine->number() : -1);
        });
    }
    void TearDown() override
    {
        ui::setUnexpectedFailureReporter({});
        WindowFixture::TearDown();
    }

    // Another workstation makes the database refuse one kind of write to a table.
    void refuse(const char* what, const char* table)
    {
        SecondWorkstation other(mainDatabase().path());
        other.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                       .arg(QLatin1String(what), QLatin1String(table))
                       .toUtf8()
                       .constData());
    }
    // Every row of a table, every field named with its value.
    std::vector<QStringList> rowsOf(const char* table)
    {
        return readRows<QStringList>(QLatin1String(table), [](const db::Recordset& rs) {
            QStringList row;
            for (const QString& name : rs.fieldNames()) {
                const Variant v = rs.field(name);
                row << name + '=' + (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            return row;
        });
    }
    void fillIn(const Boxes& boxes)
    {
        for (const auto& [name, typed] : boxes)
            record::setBoxText(control(name), typed);
    }

    std::vector<int> unhandled;
};

TEST_P(AuditFailureTable, StoresNothingAndTellsTheFailure)
{
    const RecordWindow& w = *GetParam().window;
    const Action action = GetParam().action;
    for (const auto& [table, fields] : w.needs)
        addRow(QLatin1String(table), fields);
    if (action != Action::Add)
        addRow(QLatin1String(w.table), w.stored);
    static const char* const ownWrite[] = {"INSERT", "UPDATE", "DELETE"};
    if (w.audited)
        refuse("INSERT", "LOGUI");
    else
        refuse(ownWrite[int(action)], w.table);
    const std::vector<QStringList> before = rowsOf(w.table);
    const long auditRowsBefore = rowCount("LOGUI");

    open();
    if (action != Action::Add) {
        click(button("Command3D8"));  // "Primeiro": the one stored record shown
        ASSERT_TRUE(control(w.shownButton)->isEnabled()) << "no record shown";
    }
    const auto expectFailure = [&] {
        if (w.told == Told::Box)
            dialogs.expectOk(msg::withNumber(msg::RecordLocked, err::RuleViolated));
        else
            dialogs.expectOk(msg::withNumber(QStringLiteral("O valor viola uma regra de validação do campo. refused: "),
                                             err::RuleViolated));
    };
    switch (action) {
    case Action::Add:
        fillIn(w.fill);
        expectFailure();
        click(button(w.save));
        break;
    case Action::Alter:
        fillIn(w.change.empty() ? w.fill : w.change);
        expectFailure();
        click(button(w.alter ? w.alter : w.save));
        break;
    case Action::Delete:
        if (w.asks)
            dialogs.expectYes(msg::ConfirmDeletion);
        expectFailure();
        click(button(w.remove));
        if (w.passwordBox) {
            type(box(w.passwordBox), Password);
            leave(box(w.passwordBox));
        }
        break;
    }

    dialogs.verifyAllTaken();
    EXPECT_EQ(rowsOf(w.table), before);
    EXPECT_EQ(rowCount("LOGUI"), auditRowsBefore);
    EXPECT_EQ(unhandled, std::vector<int>{});
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    static const char* const actions[] = {"add", "alter", "delete"};
    return std::string(info.param.window->name) + '_' + actions[int(info.param.action)];
}

INSTANTIATE_TEST_SUITE_P(RecordWindows, AuditFailureTable, ::testing::ValuesIn(everyCase()), caseName);

}  // namespace
}  // namespace vorna::test
