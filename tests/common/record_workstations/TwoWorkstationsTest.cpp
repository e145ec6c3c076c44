// The settings, insurer and client windows of two workstations on one file,
// in random order (support/TwoWorkstationRun.h).
#include "support/Interact.h"
#include "support/ProgramFixture.h"
#include "support/TwoWorkstationRun.h"

#include "admin/Form42.h"
#include "clients/Form4.h"
#include "common/MessageTexts.h"
#include "common/RecordWindowPatternFields.h"
#include "platform/runtime/Runtime.h"
#include "registries/Form10.h"
#include "shell/ProgramEnd.h"

#include <QCoreApplication>

namespace vorna::test {
namespace {

class TwoWorkstationsTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        shell::setEndProgramHandler([] {});
        logIn(level::Total, everyRight());
    }
    void TearDown() override
    {
        ui::destroyAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::setEndProgramHandler({});
        ProgramFixture::TearDown();
    }
    void runRounds(const TestedWindow& tested, const std::function<int()>& newRecord)
    {
        TwoWorkstationRun(pathOf(QStringLiteral("VORNA.MDB"))).run(tested, newRecord);
    }
};

const std::vector<QString> Texts = {"Recife", "RECIFE", "São José", "SÃO JOSÉ", "Olinda", "", "   ", "Boa Viagem"};

// The record as a window of the pattern names it: "30 - ACME LTDA".
QString codeAndName(ui::Window& w)
{
    return rt::Trim(record::boxText(w.findChild<QWidget*>(QStringLiteral("Text1")))) + QStringLiteral(" - ") +
           rt::Trim(record::boxText(w.findChild<QWidget*>(QStringLiteral("Text2"))));
}

ui::Window* shown(ui::Window* window)
{
    window->Show();
    return window;
}

std::function<void(ui::Window&)> clickOn(const char* button)
{
    return [button](ui::Window& w) { click(w.findChild<QWidget*>(QLatin1String(button))); };
}

std::function<void(ui::Window&, int)> showByCode(const char* codeBox, const char* searchButton)
{
    return [=](ui::Window& w, int code) {
        auto* box = w.findChild<QWidget*>(QLatin1String(codeBox));
        box->setEnabled(true);
        record::setBoxText(box, QString::number(code));
        click(w.findChild<QWidget*>(QLatin1String(searchButton)));
    };
}

TEST_F(TwoWorkstationsTest, SettingsWindow)
{
    TestedWindow tested;
    tested.name = "settings window";
    tested.table = "REGISTRO";
    const auto commaRate = [](double v) { return rt::CStr(Variant(v)); };
    tested.boxes = {{"NOME", "Text2", BoxKind::Text, Texts, {}, {}, {}},
                  {"FONE1", "Text6", BoxKind::Text, {"3222-0000", "3222-1111", "", "3333-2222"}, {}, {}, {}},
                  {"BAIRRO", "Text3", BoxKind::Text, Texts, {}, {}, {}},
                  {"I3", "MaskEdBox3", BoxKind::Rate, {"7,38", "2,5", "0,994"}, {}, {}, commaRate},
                  {"INGLES", "Check2", BoxKind::Flag, {}, "I", "P", {}}};
    tested.make = [] { return shown(new admin::Form42()); };
    tested.show = [](ui::Window& w, int) {
        w.Unload();
        w.Show();
    };
    tested.isShown = [](ui::Window& w) { return w.isLoaded(); };
    tested.save = clickOn("Command3D2");
    tested.saved = QStringLiteral("PARÂMETROS DO SISTEMA ATUALIZADOS");
    tested.staysAfterSave = true;
    tested.recordName = [](ui::Window&) { return QStringLiteral("PARÂMETROS DO SISTEMA"); };
    setFirstRow(QStringLiteral("REGISTRO"), {{"NOME", Variant("CORRETORA")},
                                             {"FONE1", Variant()},
                                             {"I3", Variant(7.38)},
                                             {"INGLES", Variant()},
                                             {"PASSE1", Variant("VASKO")},
                                             {"PASSE2", Variant("NIBUL")},
                                             {"PASSE3", Variant("QUABRO")}});
    runRounds(tested, [] { return 0; });
}

TEST_F(TwoWorkstationsTest, InsurerWindow)
{
    TestedWindow tested;
    tested.name = "insurer window";
    tested.table = "CIAS";
    const auto shownRate = [](double v) { return rt::Format(Variant(v), QStringLiteral("###.00")); };
    tested.boxes = {{"NOME", "Text2", BoxKind::Text, {"SEGURA", "Segura", "SEGURADORA ÁGIL", "segura"}, {}, {}, {}},
                  {"CONTATO", "Text3", BoxKind::Text, Texts, {}, {}, {}},
                  {"JUR10", "MaskEdBox1", BoxKind::Rate, {",99", "1,25", "0", "2,5"}, {}, {}, shownRate},
                  {"JUR4", "MaskEdBox4", BoxKind::Rate, {",99", "1,5"}, {}, {}, shownRate}};
    tested.make = [] { return shown(new registries::Form10()); };
    tested.show = showByCode("Text1", "Command3D4");
    tested.isShown = [](ui::Window& w) { return w.findChild<QWidget*>(QStringLiteral("Command3D3"))->isEnabled(); };
    tested.save = clickOn("Command3D1");
    tested.remove = clickOn("Command3D3");
    tested.gone = msg::InsurerNotFound;
    tested.recordName = codeAndName;
    int next = 100;
    runRounds(
        tested,
        [&] {
            ++next;
            addRow(QStringLiteral("CIAS"), {{"CODIGO", next},
                                            {"NOME", Variant("SEGURA")},
                                            {"JUR10", Variant(0.994)},
                                            {"JUR4", Variant(1.5)},
                                            {"JUR5", Variant(0.0)},
                                            {"JUR7", Variant(0.0)},
                                            {"JUR12", Variant(0.0)}});
            return next;
        });
}

TEST_F(TwoWorkstationsTest, ClientWindow)
{
    TestedWindow tested;
    tested.name = "client window";
    tested.table = "CLIENTES";
    tested.boxes = {{"BAIRRO", "Text20", BoxKind::Text, Texts, {}, {}, {}},
                  {"CID-RESIDENCIA", "Text5", BoxKind::Text, {"SANTOS", "Santos", "São Vicente"}, {}, {}, {}},
                  {"EMAIL", "Text16", BoxKind::Text, {"a@b.com", "A@B.COM", " ", ""}, {}, {}, {}},
                  {"VIP", "Check20", BoxKind::Flag, {}, "V", " ", {}},
                  {"RESID", "Check8", BoxKind::Flag, {}, "S", "N", {}}};
    tested.make = [] { return shown(new clients::Form4()); };
    tested.show = showByCode("Text1", "Command3D4");
    tested.isShown = [](ui::Window& w) { return w.findChild<QWidget*>(QStringLiteral("Command3D3"))->isEnabled(); };
    tested.save = clickOn("Command3D1");
    tested.gone = msg::ClientNotFound;
    tested.deletedElsewhere = true;
    tested.writesAudit = true;
    tested.recordName = codeAndName;
    addRow(QStringLiteral("PRODUTOR"), {{"CODIGO", 1}, {"FILIAL", 1}, {"NOME", Variant("ANA")}});
    int next = 0;
    runRounds(
        tested,
        [&] {
            ++next;
            // As the document window stores a client: the check boxes Null.
            addRow(QStringLiteral("CLIENTES"), {{"CODIGO", next},
                                                {"NOME", Variant("CLIENTE")},
                                                {"PESSOA", Variant("F")},
                                                {"FILIAL", 1},
                                                {"PRODUTOR", 1},
                                                {"END-RESIDENCIA", Variant("RUA A 1")},
                                                {"CID-RESIDENCIA", Variant("SANTOS")},
                                                {"EST-RESIDENCIA", Variant("SP")},
                                                {"CEP-RESIDENCIA", Variant("11010100")},
                                                {"TEL-RESIDENCIA", Variant("13 3333-4444")},
                                                {"CPF", Variant("11144477735")}});
            return next;
        });
}

}  // namespace
}  // namespace vorna::test
