// The participant and event windows of two workstations on one file, in
// random order (support/TwoWorkstationRun.h).
#include "common/record_workstations/WorkstationsFixture.h"

#include "common/MessageTexts.h"
#include "health/Form5.h"
#include "health/Form7.h"

#include <QTest>

namespace vorna::test {
namespace {

const QString DeletionPassword = QStringLiteral("VASKO");

// Participants an event is linked to by the pick; the first letters of
// each name find it alone.
struct Participant {
    const char* name;
    const char* card;
};
const Participant Participants[] = {{"ANA SILVA", "C-ANA"}, {"BIA SOUZA", "C-BIA"}, {"CAIO LIMA", "C-CAIO"}};

class HealthWorkstationsTest : public WorkstationsFixture {
protected:
    void SetUp() override
    {
        WorkstationsFixture::SetUp();
        state().settings.DeletionPassword = Variant(DeletionPassword);
    }
    // Their codes, in the order above.
    std::vector<int> addParticipants()
    {
        std::vector<int> codes;
        for (const Participant& p : Participants)
            codes.push_back(int(rt::CLng(
                addRow(QStringLiteral("VIDASAU"),
                       {{"NOME", Variant(p.name)}, {"CARTAO", Variant(p.card)}, {"SITUACAO", Variant("Titular")}})
                    .field(QStringLiteral("CODIGO")))));
        return codes;
    }
};

QWidget* child(ui::Window& w, const char* name) { return w.findChild<QWidget*>(QLatin1String(name)); }

// The focus moves only in the active window: each workstation's window takes
// the activation before its boxes are entered and left.
void activate(ui::Window& w)
{
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
}

// "Excluir", the deletion password typed into the panel's box and the box
// left for `next`; the question is answered Yes by the run.
std::function<void(ui::Window&)> deleteBehindPassword(const char* next)
{
    return [next](ui::Window& w) {
        click(child(w, "Command3D3"));
        activate(w);
        type(child(w, "Text29"), DeletionPassword);
        child(w, next)->setFocus(Qt::TabFocusReason);
    };
}

const std::vector<QString> Names = {"JOAO", "João", "MARIA JOSÉ", " ANA", "ana"};

TEST_F(HealthWorkstationsTest, ParticipantWindow)
{
    TestedWindow tested;
    tested.name = "participant window";
    tested.table = "VIDASAU";
    const std::vector<QString> cards = {"C-1", "c-1", "Ç-2 ", " C-3"};
    // The name and the card are required of a holder.
    tested.boxes = {{"NOME", "Text2", BoxKind::TextAsTyped, Names, {}, {}, {}},
                    {"CARTAO", "Text43", BoxKind::Text, cards, {}, {}, {}},
                    {"ENDERECO", "Text4", BoxKind::Text, {"RUA A 1", "Rua A 1", "", "  ", "AV. ÁGUA 20"}, {}, {}, {}},
                    {"BAIRRO", "Text20", BoxKind::Text, Texts, {}, {}, {}},
                    {"CIDADE", "Text5", BoxKind::Text, Texts, {}, {}, {}},
                    {"UF", "Combo3", BoxKind::Text, {"SP", "PE", "RJ"}, {}, {}, {}},
                    {"EMAIL", "Text16", BoxKind::Text, {"a@b.com", "A@B.COM", " ", ""}, {}, {}, {}},
                    {"APOLICE", "Text42", BoxKind::Text, {"AP-1", "ap-1", "AP-2", ""}, {}, {}, {}},
                    {"ESTIPULANTE", "Text34", BoxKind::Text, {"ACME", "Acme Ltda", "ÁGUA VIVA", " "}, {}, {}, {}}};
    // The policy look-up fills the stipulant of the policy typed.
    tested.units = {{"APOLICE", "ESTIPULANTE"}};
    tested.make = [] { return shown(new health::Form5()); };
    tested.show = showByCode("Text1", "Command3D4");
    tested.isShown = shownWhileEnabled("Command3D3");
    tested.save = clickOn("Command3D1");
    tested.remove = deleteBehindPassword("Text6");
    tested.gone = msg::ParticipantNotFound;
    tested.writesAudit = true;
    tested.recordName = codeAndName;
    tested.clear = clickOn("Command3D2");
    tested.newBoxes = {{"NOME", "Text2", BoxKind::TextAsTyped, Names, {}, {}, {}},
                       {"CARTAO", "Text43", BoxKind::Text, cards, {}, {}, {}},
                       {"SITUACAO", "Combo4", BoxKind::Text, {"Titular"}, {}, {}, {}},
                       {"CIDADE", "Text5", BoxKind::Text, {"Recife", "Olinda"}, {}, {}, {}}};
    tested.added = QStringLiteral("Participante Cadastrado com Código: ");
    tested.moveAway = clickOn("Command3D8");
    tested.refused = {{"NOME", "   ", msg::RequiredName, false},
                      {"CARTAO", " ", QStringLiteral("PREENCHIMENTO OBRIGATORIO - CARTÃO"), false}};
    // The first row, where "Primeiro" goes.
    addRow(QStringLiteral("VIDASAU"), {{"NOME", Variant("PRIMEIRO")}});
    runRounds(tested, [&] {
        return int(rt::CLng(addRow(QStringLiteral("VIDASAU"), {{"NOME", Variant("JOAO")},
                                                               {"SITUACAO", Variant("Titular")},
                                                               {"CARTAO", Variant("C-1")},
                                                               {"UF", Variant("SP")},
                                                               {"CIDADE", Variant("Recife")},
                                                               {"APOLICE", Variant("AP-1")},
                                                               {"ESTIPULANTE", Variant("ACME")}})
                                .field(QStringLiteral("CODIGO"))));
    });
}

TestedWindow eventWindow(const std::vector<int>& participants)
{
    TestedWindow tested;
    tested.name = "event window";
    tested.table = "PROCEDE";
    // The amounts go into their boxes as the number's text.
    const auto amount = [](double v) { return rt::CStr(Variant(v)); };
    const std::vector<QString> types = {"Consulta", "Exame", "Cirurgia", "Outros"};
    tested.boxes = {{"NOME", "Text2", BoxKind::TextAsTyped, Names, {}, {}, {}},
                    {"TIPEVENTO", "Combo3", BoxKind::Text, types, {}, {}, {}},
                    {"EVENTO", "Text4", BoxKind::Text, {"CONSULTA", "Consulta", "RAIO-X TÓRAX", "", "  "}, {}, {}, {}},
                    {"OBS", "Text3", BoxKind::Text, {"EM ANÁLISE", "em análise", "PAGO", "", " "}, {}, {}, {}},
                    {"VLRRECIBO", "MaskEdBox11", BoxKind::Rate, {"150,5", "0", "1234,56", "99", ""}, {}, {}, amount},
                    {"VLRPAGTO", "MaskEdBox7", BoxKind::Rate, {"120", "0,01", "150,5", ""}, {}, {}, amount},
                    {"NEGADO", "Check1", BoxKind::Flag, {}, "S", "N", {}}};
    // The participant pick copies these from one participant and its
    // policy's document; only the name is typed.
    tested.units = {
        {"CODVIDASAU", "NOME", "CARTAO", "APOLICE", "ESTIPULANTE", "OPERADORA", "NOMOPERADORA", "PLANO", "NOMPLANO"}};
    tested.make = [] { return shown(new health::Form7()); };
    // The event of the code typed, found as the code box is left.
    tested.show = [](ui::Window& w, int code) {
        record::setBoxText(child(w, "Text1"), QString::number(code));
        activate(w);
        child(w, "Text1")->setFocus(Qt::TabFocusReason);
        child(w, "Text2")->setFocus(Qt::TabFocusReason);
    };
    tested.isShown = shownWhileEnabled("Command3D3");
    tested.save = clickOn("Command3D1");
    tested.remove = deleteBehindPassword("Text4");
    tested.gone = QStringLiteral("EVENTO NÃO ENCONTRADO");
    tested.writesAudit = true;
    tested.recordName = codeAndName;
    // The event date is required; the run types what it can compare, so the
    // date goes in with the clearing.
    tested.clear = [](ui::Window& w) {
        click(child(w, "Command3D2"));
        record::setBoxText(child(w, "MaskEdBox1"), QStringLiteral("04/03/2024"));
    };
    // The event's type is required.
    tested.keptElsewhere = {"TIPEVENTO"};
    tested.newBoxes = {{"NOME", "Text2", BoxKind::TextAsTyped, Names, {}, {}, {}},
                       {"TIPEVENTO", "Combo3", BoxKind::Text, types, {}, {}, {}},
                       {"VLRRECIBO", "MaskEdBox11", BoxKind::Rate, {"150,5", "99"}, {}, {}, amount}};
    tested.added = QStringLiteral("Evento Cadastrado com Código: ");
    tested.moveAway = clickOn("Command3D8");
    tested.refused = {{"NOME", "  ", msg::RequiredName, false},
                      {"VLRRECIBO", "1,,5", QStringLiteral("VALOR INVALIDO"), false},
                      {"VLRPAGTO", "abc", QStringLiteral("VALOR INVALIDO"), false}};
    tested.openAttachments = attachmentsOn("Command3D13");
    for (int n = 1; n <= 10; ++n)
        tested.unshown << QStringLiteral("ANEXO%1").arg(n);
    // A participant picked by a piece of its name: its code, name and card.
    tested.picks = int(participants.size());
    tested.pick = [participants](ui::Window& w, int n) {
        const Participant& p = Participants[n];
        activate(w);
        record::setBoxText(child(w, "Text2"), QString::fromUtf8(p.name).left(3));
        click(child(w, "Command3D21"));
        pickRow(w.findChild<ui::ListBox*>(QStringLiteral("List3")), 0);
        return std::map<std::string, QString>{{"CODVIDASAU", QString::number(participants[size_t(n)])},
                                              {"CARTAO", QString::fromUtf8(p.card)}};
    };
    return tested;
}

TEST_F(HealthWorkstationsTest, EventWindow)
{
    const TestedWindow tested = eventWindow(addParticipants());
    addRow(QStringLiteral("PROCEDE"), {{"NOME", Variant("PRIMEIRO")}});
    runRounds(tested, [&] {
        return int(rt::CLng(addRow(QStringLiteral("PROCEDE"), {{"NOME", Variant("JOAO")},
                                                               {"CODVIDASAU", Variant("7")},
                                                               {"CARTAO", Variant("C-7")},
                                                               {"TIPEVENTO", Variant("Consulta")},
                                                               {"DTEVENTO", Variant::date(QDate(2024, 3, 4))},
                                                               {"VLRRECIBO", Variant(150.5)},
                                                               {"NEGADO", Variant("N")}})
                                .field(QStringLiteral("CODIGO"))));
    });
}

// Over a file an earlier version filled before the rows had stamps, brought
// up to date, while another program also recodes the record and then another
// row into its key: a show of one row never stores into another.
TEST_F(HealthWorkstationsTest, EventWindowOverAFileFromBeforeTheRowStamps)
{
    constexpr int OldEvents = 24;
    std::vector<int> participants;
    upgradeFrom(22, [&](OtherProgram& earlier) {
        for (const Participant& p : Participants) {
            StoredRow participant;
            participant.values = {{"NOME", QVariant(QString::fromUtf8(p.name))},
                                  {"CARTAO", QVariant(QString::fromUtf8(p.card))},
                                  {"SITUACAO", QVariant(QStringLiteral("Titular"))}};
            participants.push_back(int(earlier.insert("VIDASAU", participant)));
        }
        // Another program may recode any earlier row into the record's code,
        // so each holds what the window requires of a save: a type and a date.
        StoredRow first;
        first.values = {{"NOME", QVariant(QStringLiteral("PRIMEIRO"))},
                        {"TIPEVENTO", QVariant(QStringLiteral("Consulta"))},
                        {"DTEVENTO", QVariant(QStringLiteral("2019-03-04 00:00:00"))}};
        earlier.insert("PROCEDE", first);
        for (int n = 0; n < OldEvents; ++n) {
            StoredRow event;
            event.values = {{"NOME", QVariant(QStringLiteral("JOAO"))},
                            {"CODVIDASAU", QVariant(QString::number(participants[size_t(n) % participants.size()]))},
                            {"CARTAO", QVariant(QString::fromUtf8(Participants[size_t(n) % 3].card))},
                            {"TIPEVENTO", QVariant(QStringLiteral("Consulta"))},
                            {"DTEVENTO", QVariant(QStringLiteral("2019-03-04 00:00:00"))},
                            {"VLRRECIBO", QVariant(150.5)},
                            {"NEGADO", QVariant(QStringLiteral("N"))}};
            earlier.insert("PROCEDE", event);
        }
    });
    TestedWindow tested = eventWindow(participants);
    tested.name = "event window over an earlier file";
    tested.recodedElsewhere = true;
    // The first earlier event is code 1, where "Primeiro" goes.
    runRounds(tested, earlierRowsDownFrom(QStringLiteral("PROCEDE"), OldEvents + 1, 2));
}

}  // namespace
}  // namespace vorna::test
