// The producer, lines-of-business, attendant and affinity-group windows of
// two workstations on one file, in random order (support/TwoWorkstationRun.h).
#include "WorkstationsFixture.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "registries/Form11.h"
#include "registries/Form43.h"
#include "registries/Form55.h"
#include "registries/Form6.h"

namespace vorna::test {
namespace {

using RegistryWorkstationsTest = WorkstationsFixture;

// Upper-case, mixed-case and accented spellings of the same few names, plus one long name, for the
// name boxes to be typed with.
const std::vector<QString> Names = {"ANA", "Ana Lúcia", "JOSÉ", "josé", "MARIA DAS DORES"};

// The text rt::CStr gives for a stored number. The producer and attendant Rate boxes take it in
// the slot where the lines-of-business window takes its "###.00" format.
QString inCommaForm(double v) { return rt::CStr(Variant(v)); }

// Codes of the round's record; each round's rows go before the next, so a
// few codes do, within the code boxes' lengths.
std::function<int()> cycling(int first, const std::function<void(int)>& add)
{
    // The lambda is mutable, so the captured round counter advances on each call of the returned
    // function. Every copy of that function counts on its own.
    return [first, add, round = 0]() mutable {
        // The modulo binds before the addition. With first = 100, calls give 100, 101, … 149 and
        // then 100 again on the 51st call. add still runs on a repeated code.
        const int code = first + round++ % 50;
        add(code);
        return code;
    };
}

// Windows without a search reach a record by navigation from the first row;
// one they do not reach is left unshown.
std::function<void(ui::Window&, int)> showByNavigation()
{
    // Clicks Command3D8 to go to the first row, then clicks Command3D6 until the code box holds
    // the wanted code.
    return [](ui::Window& w, int code) {
        click(w.findChild<QWidget*>(QStringLiteral("Command3D8")));
        QString before;
        // The loop also stops when a click leaves the code box as it was, which means navigation
        // went no further. This keeps a missing code from looping forever.
        while (boxTextOf(w, "Text1") != QString::number(code) && boxTextOf(w, "Text1") != before) {
            before = boxTextOf(w, "Text1");
            click(w.findChild<QWidget*>(QStringLiteral("Command3D6")));
        }
        // Clears only when the code was not reached and Command3D3 is enabled, that is, while some
        // other row is on screen.
        if (boxTextOf(w, "Text1") != QString::number(code) && w.findChild<QWidget*>(QStringLiteral("Command3D3"))->isEnabled())
            click(w.findChild<QWidget*>(QStringLiteral("Command3D1")));  // with a row shown, "Gravar" only clears
    };
}

// A producer run: six boxes, including three rate boxes that may be typed blank.
TEST_F(RegistryWorkstationsTest, ProducerWindow)
{
    // The seeded producer rows carry the branch number the program's settings hold.
    const int branch = vorna::state().settings.BranchNumber;
    TestedWindow tested;
    tested.name = "producer window";
    tested.table = "PRODUTOR";
    // Comma decimals and a blank are the texts the rate boxes take.
    const std::vector<QString> rates = {"10", "10,5", "0", "2,75", ""};
    tested.boxes = {{"NOME", "Text2", BoxKind::TextAsTyped, Names, {}, {}, {}},
                    {"TELEFONE", "Text11", BoxKind::Text, {"3222-0000", "3222-1111", "", " "}, {}, {}, {}},
                    {"BANCO", "Text10", BoxKind::Text, {"ITAÚ", "Itaú", "BRADESCO", ""}, {}, {}, {}},
                    {"COMISSAO", "MaskEdBox6", BoxKind::Rate, rates, {}, {}, inCommaForm},
                    {"COMISSAONOVOS", "MaskEdBox1", BoxKind::Rate, rates, {}, {}, inCommaForm},
                    {"FIXO", "MaskEdBox2", BoxKind::Rate, {"500", "0", "150,5", ""}, {}, {}, inCommaForm}};
    tested.units = {{"COMISSAO", "COMISSAONOVOS", "FIXO"}};
    tested.make = [] { return shown(new registries::Form6()); };
    tested.show = showByCode("Text1", "Command3D4");
    tested.isShown = shownWhileEnabled("Command3D3");
    tested.save = clickOn("Command3D2");
    tested.remove = clickOn("Command3D3");
    tested.gone = msg::ProducerNotFoundPlain;
    tested.recordName = codeAndName;
    tested.writesAudit = true;
    tested.clear = clickOn("Command3D1");
    tested.newBoxes = {{"NOME", "Text2", BoxKind::TextAsTyped, Names, {}, {}, {}},
                       {"TELEFONE", "Text11", BoxKind::Text, {"3222-0000", "3333-2222"}, {}, {}, {}},
                       {"FIXO", "MaskEdBox2", BoxKind::Rate, {"500", "0", "150,5"}, {}, {}, inCommaForm}};
    // The message prefix expected when a new producer is saved. The code follows it.
    tested.added = QStringLiteral("Produtor Cadastrado com Codigo: ");
    tested.moveAway = clickOn("Command3D8");
    // Each entry gives a field, the text typed into it and the message it must bring.
    tested.refused = {{"NOME", "   ", msg::RequiredName, true},
                      {"COMISSAONOVOS", ",,", QStringLiteral("VALOR NÃO ACEITO PELO CAMPO COMISSAONOVOS: 13"), false},
                      {"FIXO", "1,,5", QStringLiteral("VALOR NÃO ACEITO PELO CAMPO FIXO: 13"), false}};
    // The first row, where "Primeiro" goes.
    addRow(QStringLiteral("PRODUTOR"), {{"CODIGO", 1}, {"FILIAL", branch}, {"NOME", Variant("PRIMEIRO")}});
    // Codes cycle from 100 to 149, above the seeded row with code 1, and each round adds a row
    // with zeroed rates.
    runRounds(tested, cycling(100, [&](int code) {
                  addRow(QStringLiteral("PRODUTOR"), {{"CODIGO", code},
                                                      {"FILIAL", branch},
                                                      {"NOME", Variant("PRODUTOR")},
                                                      {"COMISSAO", Variant(0.0)},
                                                      {"COMISSAONOVOS", Variant(0.0)},
                                                      {"FIXO", Variant(0.0)}});
              }));
}

TEST_F(RegistryWorkstationsTest, LinesOfBusinessWindow)
{
    TestedWindow tested;
    tested.name = "lines-of-business window";
    tested.table = "RAMOS";
    // Unlike the producer window, these rate boxes show stored numbers through a "###.00" format.
    const auto shownRate = [](double v) { return rt::Format(Variant(v), QStringLiteral("###.00")); };
    const std::vector<QString> rates = {",99", "1,25", "0", "2,5", "10"};
    // A blank name is refused, so the run types names only.
    tested.boxes = {{"NOME", "Text2", BoxKind::TextAsTyped, Names, {}, {}, {}},
                    {"COM1", "MaskEdBox1", BoxKind::Rate, rates, {}, {}, shownRate},
                    {"COM2", "MaskEdBox2", BoxKind::Rate, rates, {}, {}, shownRate},
                    {"COM12", "MaskEdBox12", BoxKind::Rate, rates, {}, {}, shownRate}};
    tested.make = [] { return shown(new registries::Form11()); };
    tested.show = showByCode("Text1", "Command3D4");
    tested.isShown = shownWhileEnabled("Command3D3");
    tested.save = clickOn("Command3D1");
    tested.remove = clickOn("Command3D3");
    tested.gone = msg::ProductNotFound;
    tested.recordName = codeAndName;
    tested.clear = clickOn("Command3D2");
    tested.newBoxes = {{"NOME", "Text2", BoxKind::TextAsTyped, Names, {}, {}, {}},
                       {"COM1", "MaskEdBox1", BoxKind::Rate, rates, {}, {}, shownRate}};
    tested.keyBox = "Text1";
    tested.moveAway = clickOn("Command3D8");
    tested.refused = {{"NOME", "  ", msg::RequiredName, false},
                      {"COM2", ",,", QStringLiteral("VALOR NÃO ACEITO PELO CAMPO Comissão 2ª: 13"), false}};
    addRow(QStringLiteral("RAMOS"), {{"CODIGO", 1}, {"NOME", Variant("PRIMEIRO")}});
    // Codes cycle from 200 to 249. Every seeded row fills all twelve commission fields, though
    // only COM1, COM2 and COM12 are typed.
    runRounds(tested, cycling(200, [&](int code) {
                  Fields fields = {{"CODIGO", code}, {"NOME", Variant("RAMO")}};
                  // Adds COM1 through COM12, each set to 0.994.
                  for (int i = 1; i <= 12; ++i)
                      fields.push_back({QStringLiteral("COM%1").arg(i), Variant(0.994)});
                  addRow(QStringLiteral("RAMOS"), fields);
              }));
}

// Attendants and groups are only added and deleted: "Gravar" on a shown row clears it.
TestedWindow addOnlyWindow(const char* name, const char* table, const char* keyField, std::vector<BoxSpec> boxes)
{
    // Builds the settings shared by the attendant and group windows. The caller adds make, added
    // and any further refusals.
    TestedWindow tested;
    tested.name = name;
    tested.table = table;
    tested.keyField = keyField;
    tested.boxes = boxes;
    tested.addsOnly = true;
    // Neither window searches by code, so a record is reached by stepping through the rows.
    tested.show = showByNavigation();
    tested.isShown = shownWhileEnabled("Command3D3");
    tested.save = clickOn("Command3D1");
    tested.remove = clickOn("Command3D3");
    tested.gone = msg::RecordGone;
    tested.recordName = codeAndName;
    // Command3D1 is clicked only while Command3D3 is enabled. With no row shown, that click would
    // save instead of clearing.
    tested.clear = [](ui::Window& w) {
        if (w.findChild<QWidget*>(QStringLiteral("Command3D3"))->isEnabled())
            click(w.findChild<QWidget*>(QStringLiteral("Command3D1")));
    };
    tested.newBoxes = boxes;
    tested.moveAway = clickOn("Command3D8");
    // A blank first box, the name or account, must bring the required-account message.
    tested.refused = {{boxes.front().field, "   ", msg::RequiredAccount, true}};
    return tested;
}

TEST_F(RegistryWorkstationsTest, AttendantWindow)
{
    TestedWindow tested = addOnlyWindow(
        "attendant window", "ATENDE", "XCONPG",
        {{"XCONTA", "Text2", BoxKind::TextAsTyped, {"ANA", " Ana", "JOSÉ"}, {}, {}, {}},
         {"XMETA", "MaskEdBox1", BoxKind::Rate, {"1500", "2500,5", "0"}, {}, {}, inCommaForm}});
    tested.make = [] { return shown(new registries::Form43()); };
    tested.added = QStringLiteral("Atendente Cadastrado com Codigo: ");
    tested.refused.push_back({"XMETA", ",,", QStringLiteral("VALOR NÃO ACEITO PELO CAMPO XMETA: 13"), true});
    addRow(QStringLiteral("ATENDE"), {{"XCONTA", Variant("PRIMEIRA")}});
    // ATENDE picks its own key, so each round's code is the XCONPG read back from the row addRow
    // returns.
    runRounds(tested, [&] {
        return rt::CLng(addRow(QStringLiteral("ATENDE"), {{"XCONTA", Variant("ATENDENTE")}, {"XMETA", Variant(1000.0)}})
                            .field(QStringLiteral("XCONPG")));
    });
}

TEST_F(RegistryWorkstationsTest, GroupWindow)
{
    TestedWindow tested = addOnlyWindow("group window", "GRUPO", "CODIGO",
                                        {{"NOME", "Text2", BoxKind::TextAsTyped, Names, {}, {}, {}}});
    tested.make = [] { return shown(new registries::Form55()); };
    tested.added = QStringLiteral("Conta Cadastrada com Codigo: ");
    addRow(QStringLiteral("GRUPO"), {{"NOME", Variant("PRIMEIRO")}});
    // The group code is the CODIGO that GRUPO gives the added row.
    runRounds(tested, [&] {
        return rt::CLng(addRow(QStringLiteral("GRUPO"), {{"NOME", Variant("GRUPO")}}).field(QStringLiteral("CODIGO")));
    });
}

}  // namespace
}  // namespace vorna::test
