/*
 * Tests adding, showing, altering, clearing and deleting client rows through the client window,
 * and the levels and rights that refuse these actions. ClientRecordTest adds a producer in SetUp
 * and reads stored fields back as text through stored(), so null and empty stay distinct.
 * Parameterised suites take their cases from constant arrays: required boxes per person type,
 * storage of digit-only fields, the third level's producer rule, refused buttons and the deletion
 * password. Saves go through Command3D1, deletion through Command3D3 and clearing through
 * Command3D2; expected message boxes are queued on dialogs before each press.
 */
#include "ClientFixture.h"

#include "platform/runtime/Runtime.h"
#include "support/SecondWorkstation.h"

#include <QTest>
#include <functional>
#include <optional>

namespace vorna::test {
namespace {

class ClientRecordTest : public ClientFixture {
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        addProducer(1, 1, "ANA PRODUTORA", Variant("TESTE"));
    }
    // A null field reads "<null>", so a test can tell it from an empty or blank text.
    QString stored(int code, const char* field)
    {
        const Variant v = client(code).field(field);
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
};

// One person type: the CPF digits it stores, the TIPOETI it gets, and its required boxes in the
// order the save checks them.
struct PersonCase {
    const char* person;
    const char* cpfStored;
    const char* labelsTo;
    std::vector<std::pair<const char*, const char*>> required;  // message, box
};

// F and J check their address, city, state and postal code in different boxes; both use Text17 for
// the tax number.
const PersonCase PersonCases[] = {
    {"F",
     "12345678909",
     "R",
     {{"NOME", "Text2"},
      {"PESSOA", "Combo2"},
      {"ENDEREÇO", "Text4"},
      {"CIDADE", "Text5"},
      {"UF", "Combo3"},
      {"CEP", "Text7"},
      {"TELEFONE", "Text8"},
      {"CPF/CGC", "Text17"},
      {"PRODUTOR", "Text18"}}},
    {"J",
     "11222333000181",
     "C",
     {{"NOME", "Text2"},
      {"PESSOA", "Combo2"},
      {"ENDEREÇO", "Text9"},
      {"CIDADE", "Text10"},
      {"UF", "Combo4"},
      {"CEP", "Text12"},
      {"TELEFONE", "Text8"},
      {"CPF/CGC", "Text17"},
      {"PRODUTOR", "Text18"}}},
};

class NewClientTest : public ClientRecordTest, public ::testing::WithParamInterface<PersonCase> {};

TEST_P(NewClientTest, PassesTheRequiredBoxesInOrderAndIsStoredWithItsAuditRow)
{
    const PersonCase& p = GetParam();
    setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 30)));
    open();
    // With every box from the k-th on blank (a box of blanks counts as blank),
    // the k-th is the one reported.
    for (size_t k = 0; k < p.required.size(); ++k) {
        fillRequired(p.person);
        for (size_t j = k; j < p.required.size(); ++j) {
            QWidget* w = c<QWidget>(p.required[j].second);
            // A pick list is emptied by selecting no entry.
            if (auto* l = qobject_cast<ui::PickList*>(w))
                l->setListIndex(-1);
            else
                // A CPF box of blanks reads as zeros when it is left, so it is emptied.
                type(w, j == k && w != box("Text17") ? "  " : "");
        }
        // The message is the fixed prefix followed by the field name of entry k.
        dialogs.expectOk(QStringLiteral("PREENCHIMENTO OBRIGATORIO - ") + QString::fromUtf8(p.required[k].first));
        click(button("Command3D1"));
        EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO!");
        EXPECT_EQ(focused()->objectName(), p.required[k].second) << p.required[k].first;
    }
    // None of the refused saves wrote a row.
    EXPECT_EQ(rowCount("CLIENTES"), 0);

    fillRequired(p.person);
    type(box("Text3"), "INDICADO");
    check("Check13")->setValue(1);  // "Possui Seg.Vida" alone: "Ativo" stays unticked
    // The first client gets code 1, which is appended to the Added message.
    dialogs.expectOk(Added + "1");
    click(button("Command3D1"));
    EXPECT_EQ(dialogs.lastBox().title, "Inclusão");

    // Values the save writes on its own: VIP " ", RELCOD fields "0" and RELNOM and RELCMP fields "
    // ". The postal code goes to the residence field for F and to the commercial field for J, and
    // the other stays null.
    const std::vector<std::pair<const char*, QString>> expected = {
        {"NOME", "CLIENTE " + QString(p.person)},
        {"PESSOA", p.person},
        {"CPF", p.cpfStored},
        {"PRODUTOR", "1"},
        {"FILIAL", "1"},
        {"TARJA", "N"},
        {"TIPOETI", p.labelsTo},
        {"MALAS", "I"},
        {"VIP", " "},
        {"SEGVID", "S"},
        {"RESID", "N"},
        {"OK1", "N"},
        {"INDICACAO", "INDICADO"},
        {"TIPRES", ""},
        {"SEXO", "<null>"},
        {"EMAIL", "<null>"},
        {"RELCOD1", "0"},
        {"RELNOM1", " "},
        {"RELCMP1", " "},
        {"RELCOD5", "0"},
        {"RELCMP5", " "},
        {"CEP-RESIDENCIA", QString(p.person) == "F" ? "11010100" : "<null>"},
        {"CEP-COMERCIAL", QString(p.person) == "J" ? "13010200" : "<null>"},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(stored(1, field), value) << field;

    const std::vector<ClientAudit> audit = auditRows();
    ASSERT_EQ(audit.size(), 1u);
    // One audit row, holding the new code, the name, the fixed remark and the logged-in user's
    // code.
    EXPECT_EQ(audit[0].code, Variant(1));
    EXPECT_EQ(audit[0].name, "CLIENTE " + QString(p.person));
    EXPECT_EQ(audit[0].remarks, "INCLUSÂO DE CLIENTE");
    EXPECT_EQ(audit[0].user, Variant(UserCode));
    // The window is left empty for the next client.
    EXPECT_EQ(text(box("Text2")), "");
    EXPECT_EQ(text(box("Text1")), "");
    EXPECT_EQ(focused(), box("Text2"));
    EXPECT_FALSE(shown());

    // The next one gets the next code.
    fillRequired(p.person);
    // The next save gets code 2.
    dialogs.expectOk(Added + "2");
    click(button("Command3D1"));
    EXPECT_EQ(auditRows().back().code, Variant(2));
}

// Each test is named by its person type, F or J.
INSTANTIATE_TEST_SUITE_P(PersonTypes, NewClientTest, ::testing::ValuesIn(PersonCases),
                         [](const auto& info) { return std::string(info.param.person); });

// The tax number and postal codes are stored as the digits typed, whatever
// separators the box holds around them.
struct DigitsCase {
    const char* box;
    const char* typed;
    const char* field;
    const char* stored;
};
// A partial tax number is padded: "123.456" gives six digits followed by five zeros, eleven in
// all. A postal code shorter than eight digits stores null.
const DigitsCase DigitsCases[] = {
    {"Text17", "123.456.789-09", "CPF", "12345678909"},
    {"Text17", "12345678909", "CPF", "12345678909"},
    {"Text17", "11.222.333/0001-81", "CPF", "11222333000181"},
    {"Text17", "11222333000181", "CPF", "11222333000181"},
    {"Text17", "123.456", "CPF", "12345600000"},
    {"Text7", "11010-100", "CEP-RESIDENCIA", "11010100"},
    {"Text7", "11010100", "CEP-RESIDENCIA", "11010100"},
    {"Text7", "1101", "CEP-RESIDENCIA", "<null>"},  // not a code: not stored
};

class DigitsTest : public ClientRecordTest, public ::testing::WithParamInterface<DigitsCase> {};

TEST_P(DigitsTest, StoresTheDigitsOfTheBox)
{
    const DigitsCase& d = GetParam();
    open();
    fillRequired("F");
    type(list("Combo1"), QString(35, u'x'));  // an occupation is cut to its field
    // Put as a paste or a show puts it: the box is not left before the save.
    box(d.box)->setText(d.typed);
    dialogs.expectOk(Added + "1");
    click(button("Command3D1"));
    EXPECT_EQ(stored(1, d.field), d.stored);
    // 35 characters typed, 30 stored.
    EXPECT_EQ(stored(1, "PROFISSAO"), QString(30, u'x'));
}

INSTANTIATE_TEST_SUITE_P(Boxes, DigitsTest, ::testing::ValuesIn(DigitsCases));

// ---- show, alter, clear ------------------------------------------------------------

TEST_F(ClientRecordTest, ShowsTheRowByItsRulesAlterationKeepsBlankedTextAndLimparEmpties)
{
    addProducer(1, 2, "OUTRA FILIAL", Variant("X"));  // the name comes from branch 1
    // Values the window must show by its own rules: the tax number and a full postal code with
    // separators, a short postal code as stored, SEXO "M" as MASCULINO, and CIVIL "c" and a
    // lower-case state shown as empty.
    const int code = addClient("EMPRESA X", {{"PESSOA", "J"},
                                             {"CPF", "11222333000181"},
                                             {"FILIAL", 2},
                                             {"CEP-RESIDENCIA", "11010100"},
                                             {"CEP-COMERCIAL", "1234"},
                                             {"SEXO", "M"},
                                             {"CIVIL", "c"},
                                             {"MALAS", "I"},
                                             {"SEGVID", "S"},
                                             {"TIPOETI", " "},
                                             {"VIP", "V"},
                                             {"PROFISSAO", "Dentista"},
                                             {"EMAIL", "a@b.com"},
                                             {"EST-COMERCIAL", "SP"},
                                             {"END-COMERCIAL", "AV C"},
                                             {"CID-COMERCIAL", "SANTOS"},
                                             {"TEL-RESIDENCIA", "1"},
                                             {"EST-RESIDENCIA", "sp"},
                                             {"ANIV", Variant::date(QDate(2001, 2, 3))},
                                             {"RELCOD2", 7},
                                             {"RELNOM2", "C-FULANO"}});
    open();
    type(box("Text1"), QString::number(code));
    leave(box("Text1"));

    ASSERT_TRUE(shown());
    const std::vector<std::pair<const char*, QString>> boxes = {
        {"Text2", "EMPRESA X"},
        {"Text17", "11.222.333/0001-81"},
        {"Text7", "11010-100"},
        {"Text12", "1234"},
        {"Text23", "1"},
        {"Text18", "1"},
        {"Combo8", "ANA PRODUTORA"},
        {"Combo2", "J"},
        {"Combo5", "MASCULINO"},
        {"Combo6", ""},
        {"Combo4", "SP"},
        {"Combo3", ""},
        {"Combo1", "Dentista"},
        {"MaskEdBox1", "03/02/2001"},
        {"Text16", "a@b.com"},
        {"Text70", "7"},
        {"Text74", "C-FULANO"},
    };
    for (const auto& [name, value] : boxes)
        EXPECT_EQ(text(c<QWidget>(name)), value) << name;
    EXPECT_FALSE(check("Check7")->Value());
    EXPECT_TRUE(check("Check13")->Value());
    EXPECT_TRUE(check("Check20")->Value());
    EXPECT_TRUE(option("Option5")->Value());
    EXPECT_EQ(label("Label26")->text(), "CNPJ:");
    EXPECT_EQ(label("Label14")->text(), "Const.:");
    // A shown client locks Text1 and MaskEdBox2 and enables Command3D24.
    EXPECT_FALSE(box("Text1")->isEnabled());
    EXPECT_FALSE(masked("MaskEdBox2")->isEnabled());
    EXPECT_TRUE(button("Command3D24")->isEnabled());
    // The session takes the document owner from the client's producer.
    EXPECT_EQ(state().session.DocumentOwner, Variant("TESTE"));

    // Alteration: a blanked box keeps its stored text; the constants are
    // rewritten, the boxes left as shown are not.
    type(box("Text2"), "EMPRESA Y");
    type(box("Text16"), "");
    // An alteration shows no box.
    click(button("Command3D1"));
    EXPECT_TRUE(dialogs.boxes.empty());
    // FILIAL goes from 2 to 1 and TARJA is written; the e-mail that was blanked, the lower-case
    // state, the unfilled slot RELCOD1 and the relation in slot 2 keep their stored values.
    const std::vector<std::pair<const char*, QString>> fields = {
        {"NOME", "EMPRESA Y"},
        {"EMAIL", "a@b.com"},
        {"FILIAL", "1"},
        {"CPF", "11222333000181"},
        {"CEP-COMERCIAL", "1234"},
        {"CIVIL", "c"},
        {"SEXO", "M"},
        {"EST-RESIDENCIA", "sp"},
        {"TIPOETI", " "},
        {"RELCOD2", "7"},
        {"RELNOM2", "C-FULANO"},
        {"RELCOD1", "<null>"},
        {"TARJA", "N"},
    };
    for (const auto& [field, value] : fields)
        EXPECT_EQ(stored(code, field), value) << field;
    ASSERT_EQ(auditRows().size(), 1u);
    EXPECT_EQ(auditRows()[0].code, Variant(code));
    EXPECT_EQ(auditRows()[0].remarks, "DADOS DE CLIENTE ALTERADOS");
    // After the alteration the window is left empty, with Text1 open again.
    EXPECT_FALSE(shown());
    EXPECT_TRUE(box("Text1")->isEnabled());
    EXPECT_EQ(focused(), box("Text2"));

    // "Limpar" after a show: empty boxes, the locked boxes open, nothing shown.
    type(box("Text1"), QString::number(code));
    leave(box("Text1"));
    ASSERT_TRUE(shown());
    click(button("Command3D2"));
    EXPECT_FALSE(shown());
    EXPECT_FALSE(button("Command3D24")->isEnabled());
    for (const char* name : {"Text1", "Text2", "Text17", "Text23", "Text18", "Combo8", "Combo5"})
        EXPECT_EQ(text(c<QWidget>(name)), "") << name;
    EXPECT_EQ(masked("MaskEdBox1")->ClipText(), "");
    EXPECT_FALSE(check("Check13")->Value());
    EXPECT_FALSE(option("Option5")->Value());
    EXPECT_TRUE(masked("MaskEdBox2")->isEnabled());
    EXPECT_EQ(label("Label26")->text(), "CNPJ:");  // captions stay
}

TEST_F(ClientRecordTest, PersonTypeBoxSetsTheTaxNumberCaption)
{
    open();
    // Leaving Combo2 is what sets the caption.
    for (const auto& [type, caption] : {std::pair{"F", "CPF.:"}, std::pair{"J", "CNPJ:"}}) {
        choose(list("Combo2"), type);
        leave(list("Combo2"));
        EXPECT_EQ(label("Label26")->text(), caption);
    }
}

TEST_F(ClientRecordTest, AWriteTheDatabaseRefusesStoresNothingAndKeepsTheTypedValues)
{
    open();
    fillRequired("F");
    {
        // While other lives, another workstation is writing to VORNA.MDB, so the save is refused
        // with the locked-record message numbered 3260.
        SecondWorkstationWriting other(pathOf("VORNA.MDB"));
        dialogs.expectOk(msg::withNumber(msg::RecordLocked, 3260));
        click(button("Command3D1"));
    }
    EXPECT_EQ(rowCount("CLIENTES"), 0);
    EXPECT_TRUE(auditRows().empty());
    EXPECT_EQ(text(box("Text2")), "CLIENTE F");
    // The boxes keep the typed text, separators included, so the same values can be saved again
    // once the scope has closed the other workstation.
    EXPECT_EQ(text(box("Text17")), "123.456.789-09");

    dialogs.expectOk(Added + "1");
    click(button("Command3D1"));
    EXPECT_EQ(stored(1, "CPF"), "12345678909");
    EXPECT_EQ(auditRows().size(), 1u);
}

// ---- the third level and the rights ---------------------------------------------------

struct OwnerCase {
    // The client's producer, whether the third level may see the client, and the document owner
    // the session holds afterward.
    const char* what;
    int producer;
    bool seen;
    Variant owner;
};

class OwnerRuleTest : public ClientRecordTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(OwnerRuleTest, TheThirdLevelSeesOnlyClientsOfItsOwnProducer)
{
    const OwnerCase& o = GetParam();
    addProducer(2, 1, "CASO DIFERENTE", Variant("teste"));
    // Producer 2's owner differs from "TESTE" only in case, producer 3 is added without one, and
    // producer 9 does not exist.
    addProducer(3, 1, "SEM SENHA");
    const int code = addClient("CLIENTE", {{"PRODUTOR", o.producer}});
    logIn(level::Minimum, everyRight());
    open();
    // The third level cannot choose a producer.
    EXPECT_FALSE(list("Combo8")->isEnabled());
    if (!o.seen)
        dialogs.expectOk(msg::NotAllowedToSeeDocument);
    type(box("Text1"), QString::number(code));
    leave(box("Text1"));
    EXPECT_EQ(shown(), o.seen);
    EXPECT_EQ(text(box("Text2")), o.seen ? "CLIENTE" : "");
    if (!o.seen) {
        // A refused client is not shown, and Text1 stays open for another code.
        EXPECT_EQ(dialogs.lastBox().title, "Atenção");
        EXPECT_TRUE(box("Text1")->isEnabled());
    }
    // The owner is set even when the client is refused.
    EXPECT_EQ(state().session.DocumentOwner, o.owner);
}

const OwnerCase OwnerCases[] = {
    {"own", 1, true, Variant("TESTE")},
    {"case", 2, false, Variant("teste")},
    {"nopassword", 3, false, Variant("WENDOLK")},
    {"noproducer", 9, false, Variant(" ")},
};
INSTANTIATE_TEST_SUITE_P(Producers, OwnerRuleTest, ::testing::ValuesIn(OwnerCases),
                         [](const auto& info) { return std::string(info.param.what); });

struct RefusalCase {
    const char* what;
    QString level;
    std::vector<Right> rights;
    bool withShownClient;
    const char* button;
    QString message;
};

class RefusalTest : public ClientRecordTest, public ::testing::WithParamInterface<RefusalCase> {};

// The refusal box comes first: no required-box message, no row, no audit row and no deletion
// panel.
TEST_P(RefusalTest, RefusesBeforeAnythingIsValidatedOrWritten)
{
    const RefusalCase& r = GetParam();
    const int code = addClient("GUARDADO");
    logIn(r.level, r.rights);
    open();
    if (r.withShownClient) {
        type(box("Text1"), QString::number(code));
        leave(box("Text1"));
        ASSERT_TRUE(shown());
    }
    dialogs.expectOk(r.message);
    click(button(r.button));
    EXPECT_EQ(rowCount("CLIENTES"), 1);
    EXPECT_EQ(text(box("Text2")), r.withShownClient ? "GUARDADO" : "");
    EXPECT_FALSE(c<QWidget>("Frame3D6")->isVisible());
    EXPECT_TRUE(auditRows().empty());
}

// The cases show ICC needed to add, ACC to alter and ECC to delete; the third level may not save
// at all and the second level may not delete, even with these rights.
const RefusalCase RefusalCases[] = {
    {"ThirdLevelNew", level::Minimum, {Right::ICC, Right::ACC}, false, "Command3D1", msg::OnlyConsultation},
    {"ThirdLevelShown", level::Minimum, {Right::ICC, Right::ACC}, true, "Command3D1", msg::OnlyConsultation},
    {"NoIcc", level::Total, {Right::ACC}, false, "Command3D1", msg::NoAccessToModule},
    {"NoAcc", level::Medium, {Right::ICC}, true, "Command3D1", msg::NoAccessToModule},
    {"NoEcc", level::Total, {Right::ICC, Right::ACC}, true, "Command3D3", msg::NoAccessToModule},
    {"SecondLevelDeletes", level::Medium, {Right::ECC}, true, "Command3D3", msg::OnlyConsultation},
};
INSTANTIATE_TEST_SUITE_P(Levels, RefusalTest, ::testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ClientRecordTest, TheSecondLevelAddsAndAltersWithItsRights)
{
    // With ICC and ACC the second level stores a new client and then alters it without a box.
    logIn(level::Medium, {Right::ICC, Right::ACC});
    open();
    fillRequired("J");
    dialogs.expectOk(Added + "1");
    click(button("Command3D1"));
    type(box("Text1"), "1");
    leave(box("Text1"));
    type(box("Text2"), "NOVO NOME");
    click(button("Command3D1"));
    EXPECT_EQ(stored(1, "NOME"), "NOVO NOME");
}

// ---- deletion -------------------------------------------------------------------------

struct DeletionCase {
    const char* what;
    const char* typed;
    // The answer to the deletion question, or none when the question is never asked.
    std::optional<bool> answer;  // the question's answer; none: no question
    bool refused;
    bool deleted;
    bool shownAfter;
};

class DeletionTest : public ClientRecordTest, public ::testing::WithParamInterface<DeletionCase> {};

TEST_P(DeletionTest, AsksForTheDeletionPasswordAndThenTheQuestion)
{
    const DeletionCase& d = GetParam();
    const int code = addClient("A APAGAR");
    // The stored password has blanks around it; the cases show that these do not count but case
    // does.
    state().settings.DeletionPassword = Variant(" Apagar ");
    open();
    // Text29 is filled before the panel opens, so the panel must empty it.
    box("Text29")->setText("resto de antes");  // the panel empties its box at each opening
    type(box("Text1"), QString::number(code));
    leave(box("Text1"));
    click(button("Command3D3"));
    ASSERT_TRUE(c<QWidget>("Frame3D6")->isVisible());
    EXPECT_FALSE(c<QWidget>("Frame3D2")->isVisible());
    EXPECT_EQ(focused(), box("Text29"));
    EXPECT_EQ(text(box("Text29")), "");

    // Typed key by key into the password box, as a user would.
    QTest::keyClicks(box("Text29"), d.typed);
    if (d.refused)
        dialogs.expectOk(Refused);
    if (d.answer)
        *d.answer ? dialogs.expectYes(msg::ConfirmDeletion) : dialogs.expectNo(msg::ConfirmDeletion);
    // Leaving Text29 is what checks the password, so its boxes are queued before this line.
    box("Text2")->setFocus(Qt::TabFocusReason);

    // In every case the deletion panel closes and Frame3D2 comes back.
    EXPECT_FALSE(c<QWidget>("Frame3D6")->isVisible());
    EXPECT_TRUE(c<QWidget>("Frame3D2")->isVisible());
    EXPECT_EQ(rowCount("CLIENTES"), d.deleted ? 0 : 1);
    EXPECT_EQ(shown(), d.shownAfter);
    EXPECT_EQ(button("Command3D24")->isEnabled(), d.shownAfter);
    EXPECT_EQ(text(box("Text2")), d.shownAfter ? "A APAGAR" : "");
    const std::vector<ClientAudit> audit = auditRows();
    ASSERT_EQ(audit.size(), d.deleted ? 1u : 0u);
    if (d.deleted) {
        EXPECT_EQ(audit[0].code, Variant(code));
        EXPECT_EQ(audit[0].name, "A APAGAR");
        EXPECT_EQ(audit[0].remarks, "EXCLUSAO DE ESTIPULANTE");
        // After a deletion the focus goes to the code box.
        EXPECT_EQ(focused(), box("Text1"));
    }
}

// "  Apagar " and "Apagar" both match; the first is answered Yes and deletes, the second is
// answered No. "apagar" is refused, and blanks only close the panel with no box and the client
// still shown.
const DeletionCase DeletionCases[] = {
    {"RightPasswordYes", "  Apagar ", true, false, true, false},
    {"RightPasswordNo", "Apagar", false, false, false, false},
    {"OtherCase", "apagar", std::nullopt, true, false, true},
    {"Blank", "   ", std::nullopt, false, false, true},
};
INSTANTIATE_TEST_SUITE_P(Passwords, DeletionTest, ::testing::ValuesIn(DeletionCases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vorna::test
