// The settings, insurer and client windows of two workstations on one file,
// in random order (support/TwoWorkstationRun.h).
#include "WorkstationsFixture.h"

#include "admin/Form42.h"
#include "clients/Form4.h"
#include "common/MessageTexts.h"
#include "registries/Form10.h"

#include <stdexcept>

namespace vorna::test {
namespace {

using TwoWorkstationsTest = WorkstationsFixture;

// A refused count stops the run before it answers the program's boxes: none
// is left to a run that never was.
TEST_F(TwoWorkstationsTest, ARefusedRoundCountLeavesTheBoxesAnsweredAsBefore)
{
    // Sets the round count to "abc", expects the run's constructor to throw, and checks that
    // dlg::dialogs() still refers to the same service.
    const char* name = "VORNA_WORKSTATION_ROUNDS";
    // The earlier state is saved for the restore below. EXPECT rather than ASSERT keeps that
    // restore reachable when a check fails.
    const bool wasSet = qEnvironmentVariableIsSet(name);
    const QByteArray given = qgetenv(name);
    qputenv(name, "abc");
    dlg::DialogService* const before = &dlg::dialogs();
    EXPECT_THROW(TwoWorkstationRun{pathOf(QStringLiteral("VORNA.MDB"))}, std::invalid_argument);
    EXPECT_EQ(&dlg::dialogs(), before);
    if (wasSet)
        qputenv(name, given);
    else
        qunsetenv(name);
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
                    {"INGLES", "Check2", BoxKind::Flag, {}, "I", "P", {}},
                    {"PASSE1", "Text9", BoxKind::Trimmed, {"VASKO", " NOVA ", "senha1"}, {}, {}, {}},
                    {"PASSE2", "Text10", BoxKind::Trimmed, {"NIBUL", "OUTRA "}, {}, {}, {}},
                    {"PASSE3", "Text11", BoxKind::Trimmed, {"QUABRO", "baixa"}, {}, {}, {}},
                    {"PASSE4", "Text12", BoxKind::Trimmed, {"PROD", " prod ", "", "  "}, {}, {}, {}},
                    {"SMTP", "Text13", BoxKind::Trimmed, {"smtp.a.com", " SMTP.A.COM ", ""}, {}, {}, {}},
                    {"SENHA", "Text15", BoxKind::Trimmed, {"segredo", "Segredo ", " "}, {}, {}, {}},
                    {"EMAIL", "OptionButton2", BoxKind::Option, {}, "O", "E", {}}};
    // The three passwords the deletion, commission and settlement panels ask for are required.
    tested.refused = {
        {"PASSE1", "   ", QStringLiteral("PREENCHA A SENHA DE EXCLUSÃO!"), false},
        {"PASSE2", "", QStringLiteral("PREENCHA A SENHA DE ALTERAÇÃO!"), false},
        {"PASSE3", " ", QStringLiteral("PREENCHA A SENHA DE BAIXAS!"), false},
        {"I3", ",,",
         QStringLiteral("VALOR NÃO ACEITO PELO CAMPO % IOF RE (Demais Ramos - 311 - 761 - 711 - 511, etc): 13"),
         false}};
    tested.make = [] { return shown(new admin::Form42()); };
    // The code is ignored: the settings live in a single row. Unloading and showing again brings
    // up the window afresh.
    tested.show = [](ui::Window& w, int) {
        w.Unload();
        w.Show();
    };
    tested.isShown = [](ui::Window& w) { return w.isLoaded(); };
    tested.save = clickOn("Command3D2");
    tested.saved = QStringLiteral("PARÂMETROS DO SISTEMA ATUALIZADOS");
    // After a save the settings window stays loaded rather than clearing.
    tested.staysAfterSave = true;
    tested.recordName = [](ui::Window&) { return QStringLiteral("PARÂMETROS DO SISTEMA"); };
    // The first row is overwritten rather than added to. FONE1 and INGLES are set to null, and the
    // three required passwords are filled so a save can pass.
    setFirstRow(QStringLiteral("REGISTRO"), {{"NOME", Variant("CORRETORA")},
                                             {"FONE1", Variant()},
                                             {"I3", Variant(7.38)},
                                             {"INGLES", Variant()},
                                             {"EMAIL", Variant("E")},
                                             {"PASSE1", Variant("VASKO")},
                                             {"PASSE2", Variant("NIBUL")},
                                             {"PASSE3", Variant("QUABRO")}});
    // Always returns 0, since no new settings row is ever made.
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
    // The name is required.
    tested.keptElsewhere = {"NOME"};
    tested.make = [] { return shown(new registries::Form10()); };
    tested.show = showByCode("Text1", "Command3D4");
    tested.isShown = [](ui::Window& w) { return w.findChild<QWidget*>(QStringLiteral("Command3D3"))->isEnabled(); };
    tested.save = clickOn("Command3D1");
    tested.remove = clickOn("Command3D3");
    tested.gone = msg::InsurerNotFound;
    tested.recordName = codeAndName;
    tested.clear = clickOn("Command3D2");
    tested.newBoxes = {{"NOME", "Text2", BoxKind::Text, {"NOVA", "Nova Seguradora"}, {}, {}, {}},
                       {"CONTATO", "Text3", BoxKind::Text, Texts, {}, {}, {}},
                       {"JUR10", "MaskEdBox1", BoxKind::Rate, {",99", "2,5"}, {}, {}, shownRate}};
    tested.keyBox = "Text1";
    tested.moveAway = clickOn("Command3D8");
    // The counter starts at 100 and is incremented before use, so the first new insurer is 101.
    // Unlike cycling, codes never repeat.
    addRow(QStringLiteral("CIAS"), {{"CODIGO", 1}, {"NOME", Variant("PRIMEIRA")}});
    int next = 100;
    runRounds(tested, [&] {
        ++next;
        // JUR5, JUR7 and JUR12 are stored although no box types them.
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

// Shared by both client tests. The second one changes its name and adds recodedElsewhere.
TestedWindow clientWindow()
{
    TestedWindow tested;
    tested.name = "client window";
    tested.table = "CLIENTES";
    tested.boxes = {{"BAIRRO", "Text20", BoxKind::Text, Texts, {}, {}, {}},
                    {"CID-RESIDENCIA", "Text5", BoxKind::Text, {"SANTOS", "Santos", "São Vicente"}, {}, {}, {}},
                    {"EMAIL", "Text16", BoxKind::Text, {"a@b.com", "A@B.COM", " ", ""}, {}, {}, {}},
                    {"VIP", "Check20", BoxKind::Flag, {}, "V", " ", {}},
                    {"RESID", "Check8", BoxKind::Flag, {}, "S", "N", {}}};
    // The city of a person's home address is required.
    tested.keptElsewhere = {"CID-RESIDENCIA"};
    tested.make = [] { return shown(new clients::Form4()); };
    tested.show = showByCode("Text1", "Command3D4");
    tested.isShown = [](ui::Window& w) { return w.findChild<QWidget*>(QStringLiteral("Command3D3"))->isEnabled(); };
    tested.save = clickOn("Command3D1");
    tested.gone = msg::ClientNotFound;
    // No remove is set: deletions come from the other side.
    tested.deletedElsewhere = true;
    tested.writesAudit = true;
    tested.recordName = codeAndName;
    // Every client save sets the branch and the tag itself.
    tested.computed = {QStringLiteral("FILIAL"), QStringLiteral("TARJA")};
    tested.openAttachments = attachmentsOn("Command3D24");
    // ANEXO1 through ANEXO10 are listed as fields the window does not show.
    for (int n = 1; n <= 10; ++n)
        tested.unshown << QStringLiteral("ANEXO%1").arg(n);
    return tested;
}

// As the document window stores a client: the check boxes Null.
const std::pair<const char*, QVariant> StoredClient[] = {
    {"NOME", QStringLiteral("CLIENTE")},
    {"PESSOA", QStringLiteral("F")},
    {"FILIAL", 1},
    {"PRODUTOR", 1},
    {"END-RESIDENCIA", QStringLiteral("RUA A 1")},
    {"CID-RESIDENCIA", QStringLiteral("SANTOS")},
    {"EST-RESIDENCIA", QStringLiteral("SP")},
    {"CEP-RESIDENCIA", QStringLiteral("11010100")},
    {"TEL-RESIDENCIA", QStringLiteral("13 3333-4444")},
    {"CPF", QStringLiteral("11144477735")},
};

TEST_F(TwoWorkstationsTest, ClientWindow)
{
    const TestedWindow tested = clientWindow();
    // StoredClient names producer 1 and branch 1, so that producer row must exist before any
    // client.
    addRow(QStringLiteral("PRODUTOR"), {{"CODIGO", 1}, {"FILIAL", 1}, {"NOME", Variant("ANA")}});
    int next = 0;
    runRounds(tested, [&] {
        // Client codes go 1, 2, 3 and so on, one per round.
        Fields client{{"CODIGO", ++next}};
        for (const auto& [field, value] : StoredClient)
            client.push_back({QLatin1String(field),
                              value.typeId() == QMetaType::Int ? Variant(value.toInt()) : Variant(value.toString())});
        addRow(QStringLiteral("CLIENTES"), client);
        return next;
    });
}

// Over a file an earlier version filled before the rows had stamps, brought
// up to date, while another program also recodes the client and then another
// row into its code: a show of one client never stores into another.
TEST_F(TwoWorkstationsTest, ClientWindowOverAFileFromBeforeTheRowStamps)
{
    constexpr int OldClients = 24;
    // The file is built only up to step 22 and filled with one producer and 24 clients whose
    // values carry no CODIGO. It is then upgraded to the last step.
    upgradeFrom(22, [](OtherProgram& earlier) {
        StoredRow producer;
        producer.values = {{"CODIGO", 1}, {"FILIAL", 1}, {"NOME", QStringLiteral("ANA")}};
        earlier.insert("PRODUTOR", producer);
        for (int n = 0; n < OldClients; ++n) {
            StoredRow client;
            for (const auto& [field, value] : StoredClient)
                client.values[field] = value;
            earlier.insert("CLIENTES", client);
        }
    });
    TestedWindow tested = clientWindow();
    tested.name = "client window over an earlier file";
    // The other program may give the client a new code during the run.
    tested.recodedElsewhere = true;
    // Each round takes the highest CLIENTES code still present, from 24 down to 1, skipping rows
    // gone meanwhile. It reports a failure and returns 0 once none is left.
    runRounds(tested, earlierRowsDownFrom(QStringLiteral("CLIENTES"), OldClients, 1));
}

}  // namespace
}  // namespace vorna::test
