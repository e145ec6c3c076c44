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
    void runRounds(const WindowSpec& spec, const std::function<int()>& newRecord)
    {
        TwoWorkstationRun(pathOf(QStringLiteral("VORNA.MDB"))).run(spec, newRecord);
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
    WindowSpec spec;
    spec.name = "settings window";
    spec.table = "REGISTRO";
    const auto commaRate = [](double v) { return rt::CStr(Variant(v)); };
    spec.boxes = {{"NOME", "Text2", BoxKind::Text, Texts, {}, {}, {}},
                  {"FONE1", "Text6", BoxKind::Text, {"3222-0000", "3222-1111", "", "3333-2222"}, {}, {}, {}},
                  {"BAIRRO", "Text3", BoxKind::Text, Texts, {}, {}, {}},
                  {"I3", "MaskEdBox3", BoxKind::Rate, {"7,38", "2,5", "0,994"}, {}, {}, commaRate},
                  {"INGLES", "Check2", BoxKind::Flag, {}, "I", "P", {}}};
    spec.make = [] { return shown(new admin::Form42()); };
    spec.show = [](ui::Window& w, int) {
        w.Unload();
        w.Show();
    };
    spec.isShown = [](ui::Window& w) { return w.isLoaded(); };
    spec.save = clickOn("Command3D2");
    spec.saved = QStringLiteral("PARÂMETROS DO SISTEMA ATUALIZADOS");
    spec.staysAfterSave = true;
    spec.recordName = [](ui::Window&) { return QStringLiteral("PARÂMETROS DO SISTEMA"); };
    setFirstRow(QStringLiteral("REGISTRO"), {{"NOME", Variant("CORRETORA")},
                                             {"FONE1", Variant()},
                                             {"I3", Variant(7.38)},
                                             {"INGLES", Variant()},
                                             {"PASSE1", Variant("VASKO")},
                                             {"PASSE2", Variant("NIBUL")},
                                             {"PASSE3", Variant("QUABRO")}});
    runRounds(spec, [] { return 0; });
}

TEST_F(TwoWorkstationsTest, InsurerWindow)
{
    WindowSpec spec;
    spec.name = "insurer window";
    spec.table = "CIAS";
    const auto shownRate = [](double v) { return rt::Format(Variant(v), QStringLiteral("###.00")); };
    spec.boxes = {{"NOME", "Text2", BoxKind::Text, {"SEGURA", "Segura", "SEGURADORA ÁGIL", "segura"}, {}, {}, {}},
                  {"CONTATO", "Text3", BoxKind::Text, Texts, {}, {}, {}},
                  {"JUR10", "MaskEdBox1", BoxKind::Rate, {",99", "1,25", "0", "2,5"}, {}, {}, shownRate},
                  {"JUR4", "MaskEdBox4", BoxKind::Rate, {",99", "1,5"}, {}, {}, shownRate}};
    spec.make = [] { return shown(new registries::Form10()); };
    spec.show = showByCode("Text1", "Command3D4");
    spec.isShown = [](ui::Window& w) { return w.findChild<QWidget*>(QStringLiteral("Command3D3"))->isEnabled(); };
    spec.save = clickOn("Command3D1");
    spec.remove = clickOn("Command3D3");
    spec.gone = msg::InsurerNotFound;
    spec.recordName = codeAndName;
    int next = 100;
    runRounds(
        spec,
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
    WindowSpec spec;
    spec.name = "client window";
    spec.table = "CLIENTES";
    spec.boxes = {{"BAIRRO", "Text20", BoxKind::Text, Texts, {}, {}, {}},
                  {"CID-RESIDENCIA", "Text5", BoxKind::Text, {"SANTOS", "Santos", "São Vicente"}, {}, {}, {}},
                  {"EMAIL", "Text16", BoxKind::Text, {"a@b.com", "A@B.COM", " ", ""}, {}, {}, {}},
                  {"VIP", "Check20", BoxKind::Flag, {}, "V", " ", {}},
                  {"RESID", "Check8", BoxKind::Flag, {}, "S", "N", {}}};
    spec.make = [] { return shown(new clients::Form4()); };
    spec.show = showByCode("Text1", "Command3D4");
    spec.isShown = [](ui::Window& w) { return w.findChild<QWidget*>(QStringLiteral("Command3D3"))->isEnabled(); };
    spec.save = clickOn("Command3D1");
    spec.gone = msg::ClientNotFound;
    spec.deletedElsewhere = true;
    spec.writesAudit = true;
    spec.recordName = codeAndName;
    addRow(QStringLiteral("PRODUTOR"), {{"CODIGO", 1}, {"FILIAL", 1}, {"NOME", Variant("ANA")}});
    int next = 0;
    runRounds(
        spec,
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
