// The event window beside another workstation: its participant link is stored
// whole, one save's or the other's, and what its attachments window stored is
// part of what it shows.
#include "EventFixture.h"

#include "common/MessageTexts.h"
#include "common/WindowRefs.h"
#include "platform/runtime/Runtime.h"
#include "support/SecondWorkstation.h"

#include <functional>

namespace vorna {
namespace {

using test::click;
using test::type;
// Another workstation links the shown event to another participant (its
// code, name and card); this one then saves. A save leaving the participant
// alone keeps the other's link whole; one that writes the participant is
// refused. Never one participant's code beside another's name and card.
struct RelinkCase {
    const char* what;
    std::function<void(test::EventFixture&)> edit;  // what this workstation does after the show
    bool refused;
};

class EventRelink : public test::EventFixture, public ::testing::WithParamInterface<RelinkCase> {
public:
    void typeName(const QString& name) { type(box("Text2"), name); }
    void typeDescription(const QString& text) { type(box("Text4"), text); }
    void typeNotes(const QString& text) { notes()->setPlainText(text); }
    void pick(const QString& piece)
    {
        type(box("Text2"), piece);
        click(button("Command3D21"));
        test::pickRow(names(), 0);
    }
};

TEST_P(EventRelink, ASaveOverAnotherWorkstationsRelinkKeepsItWholeOrIsRefused)
{
    const RelinkCase& c = GetParam();
    const int ana = addParticipant("ANA SILVA", {{"CARTAO", "C-ANA"}});
    const int bia = addParticipant("BIA SOUZA", {{"CARTAO", "C-BIA"}});
    addParticipant("CAIO LIMA", {{"CARTAO", "C-CAIO"}});
    const int code = addEvent(
        "ANA SILVA", {{"CODVIDASAU", ana}, {"CARTAO", "C-ANA"}, {"TIPEVENTO", "Exame"}, {"DTEVENTO", day(1, 2, 2016)}});
    open();
    showByCode(code);
    test::SecondWorkstation(pathOf("VORNA.MDB"))
        .exec(QStringLiteral("UPDATE PROCEDE SET CODVIDASAU = '%1', NOME = 'BIA SOUZA', CARTAO = 'C-BIA' "
                             "WHERE CODIGO = %2")
                  .arg(bia)
                  .arg(code)
                  .toUtf8()
                  .constData());
    c.edit(*this);
    if (c.refused)
        dialogs.expectOk();
    click(button("Command3D1"));

    db::Recordset rs = event(code);
    EXPECT_EQ(rt::CLng(rs.field("CODVIDASAU")), bia);
    EXPECT_EQ(rs.field("NOME").toString(), "BIA SOUZA");
    EXPECT_EQ(rs.field("CARTAO").toString(), "C-BIA");
    if (c.refused) {
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_TRUE(dialogs.lastBox().text.startsWith(msg::ChangedElsewhere)) << dialogs.lastBox().text.toStdString();
    } else {
        EXPECT_TRUE(dialogs.boxes.empty());
        const auto text = [&rs](const char* field) {
            const Variant v = rs.field(field);
            return v.isNull() ? QString() : v.toString();
        };
        EXPECT_EQ(text("OBS") + text("EVENTO"), "EM ANALISE");
    }
}

const RelinkCase RelinkCases[] = {
    {"Notes", [](test::EventFixture& f) { static_cast<EventRelink&>(f).typeNotes("EM ANALISE"); }, false},
    {"Description", [](test::EventFixture& f) { static_cast<EventRelink&>(f).typeDescription("EM ANALISE"); }, false},
    {"NameTypedOver", [](test::EventFixture& f) { static_cast<EventRelink&>(f).typeName("ANA S."); }, true},
    {"AnotherParticipantPicked", [](test::EventFixture& f) { static_cast<EventRelink&>(f).pick("CAIO"); }, true},
};
INSTANTIATE_TEST_SUITE_P(Saves, EventRelink, ::testing::ValuesIn(RelinkCases),
                         [](const auto& info) { return std::string(info.param.what); });

// "Anexos" stores into the shown event; deleting it or saving it afterwards is
// not refused as changed elsewhere, and the save keeps the attachments.
class EventAttachments : public test::EventFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(EventAttachments, TheEventsOwnAttachmentsRefuseNeitherItsSaveNorItsDeletion)
{
    const bool deletes = GetParam();
    const int code =
        addEvent("ANA", {{"TIPEVENTO", "Consulta"}, {"DTEVENTO", day(1, 2, 2016)}, {"ANEXO1", "/docs/recibo.pdf"}});
    open();
    showByCode(code);
    click(button("Command3D13"));
    ui::Window& attachments = windows::Form28();
    ASSERT_TRUE(attachments.isVisible());
    test::typeOver(controlOf<QLineEdit>(attachments, "Text1"), "/docs/recibo2.pdf");
    test::typeOver(controlOf<QLineEdit>(attachments, "Text2"), "/docs/laudo.pdf");
    click(controlOf<QWidget>(attachments, "Command2"));
    ASSERT_TRUE(dialogs.boxes.empty());
    ASSERT_TRUE(form().isEnabled());

    if (deletes) {
        click(button("Command3D3"));
        type(box("Text29"), " Apagar ");
        dialogs.expectYes(msg::ConfirmDeletion);
        leave(box("Text29"));
        EXPECT_TRUE(findRow("PROCEDE", QStringLiteral("CODIGO = %1").arg(code)).NoMatch());
        EXPECT_EQ(dialogs.boxes.size(), 1u);
    } else {
        notes()->setPlainText("PAGO");
        click(button("Command3D1"));
        EXPECT_TRUE(dialogs.boxes.empty());
        db::Recordset rs = event(code);
        EXPECT_EQ(rs.field("OBS").toString(), "PAGO");
        EXPECT_EQ(rs.field("ANEXO1").toString(), "/docs/recibo2.pdf");
        EXPECT_EQ(rs.field("ANEXO2").toString(), "/docs/laudo.pdf");
    }
}

INSTANTIATE_TEST_SUITE_P(SaveAndDeletion, EventAttachments, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Deletion" : "Save"); });

}  // namespace
}  // namespace vorna
