// Every record window's deletion and save act only on the record it showed,
// as it showed it: a record another workstation changed since is told and
// shown as stored, one deleted and added again under its key is told as
// deleted; nothing is deleted or stored and no audit row is written.
#include "support/SecondWorkstation.h"
#include "support/WindowFixture.h"

#include "common/WindowRefs.h"

namespace vorna::test {
namespace {

struct WindowCase {
    const char* what;
    ui::Window& (*form)();
    const char* quietBox;  // a box with no handler of its own
    const char* table;
    const char* keyField;
    int key;
    Fields row;  // the record shown, the last of its table
    // A field another workstation changes, and the box that shows it.
    const char* otherField;
    const char* otherValue;
    const char* otherBox;
    QString otherShown;
    // A box a save of the shown record writes, and its field; none where
    // "Gravar" only adds.
    const char* typedBox;
    const char* typedField;
    const char* saveButton;
    bool asksFirst;
    bool behindPassword;  // the deletion password panel, box Text29
    QString gone;         // the window's words for a record deleted elsewhere
    bool audited;
    // A list the window fills from the row and writes by its own steps, and
    // its field; none when every box is bound.
    const char* ownList = nullptr;
    const char* ownField = nullptr;
};

const WindowCase Windows[] = {
    {"Producers",
     windows::Form6,
     "Text5",
     "PRODUTOR",
     "CODIGO",
     1,
     {{"CODIGO", 1}, {"FILIAL", 1}, {"NOME", "ALFA"}, {"TELEFONE", "111"}, {"BANCO", "341"}},
     "TELEFONE",
     "222",
     "Text11",
     "222",
     "Text10",
     "BANCO",
     "Command3D2",
     true,
     false,
     msg::ProducerNotFoundPlain,
     true},
    // Tells write failures itself, after the buttons let go.
    {"Insurers",
     windows::Form10,
     "Text3",
     "CIAS",
     "CODIGO",
     1,
     {{"CODIGO", 1}, {"NOME", "ALFA"}, {"CONTATO", "JOSE"}, {"JUR10", 1.0}},
     "CONTATO",
     "MARIA",
     "Text3",
     "MARIA",
     "Text2",
     "NOME",
     "Command3D1",
     true,
     false,
     msg::InsurerNotFound,
     false},
    {"LinesOfBusiness",
     windows::Form11,
     "Text1",
     "RAMOS",
     "CODIGO",
     1,
     {{"CODIGO", 1}, {"NOME", "ALFA"}, {"COM1", 1.0}, {"COM2", 2.0}},
     "COM2",
     "5",
     "MaskEdBox2",
     "5,00",
     "Text2",
     "NOME",
     "Command3D1",
     false,
     false,
     msg::ProductNotFound,
     false},
    {"Users",
     windows::Form95,
     "Text2",
     "USUARIOS",
     "IDENT",
     100,
     {{"IDENT", 100}, {"NOME", "ALFA"}, {"USUA", "ANA"}},
     "USUA",
     "BIA",
     "Text3",
     "BIA",
     "Text2",
     "NOME",
     "Command3D1",
     true,
     false,
     msg::RecordGone,
     false},
    {"Clients",
     windows::Form4,
     "Text3",
     "CLIENTES",
     "CODIGO",
     1,
     {{"CODIGO", 1},
      {"NOME", "ALFA"},
      {"PESSOA", "F"},
      {"FILIAL", 1},
      {"PRODUTOR", 1},
      {"END-RESIDENCIA", "RUA A 1"},
      {"BAIRRO", "CENTRO"},
      {"CID-RESIDENCIA", "SANTOS"},
      {"EST-RESIDENCIA", "SP"},
      {"CEP-RESIDENCIA", "11010100"},
      {"TEL-RESIDENCIA", "13 3333-4444"},
      {"CPF", "11144477735"},
      {"PROFISSAO", "Dentista"}},
     "BAIRRO",
     "BOA VISTA",
     "Text20",
     "BOA VISTA",
     "Text5",
     "CID-RESIDENCIA",
     "Command3D1",
     true,
     true,
     msg::ClientNotFound,
     true,
     "Combo1",
     "PROFISSAO"},
    {"Participants",
     windows::Form5,
     "Text6",
     "VIDASAU",
     "CODIGO",
     1,
     {{"CODIGO", 1}, {"NOME", "ALFA"}, {"SITUACAO", "Titular"}, {"CARTAO", "C-1"}, {"BAIRRO", "CENTRO"}},
     "BAIRRO",
     "BOA VISTA",
     "Text20",
     "BOA VISTA",
     "Text4",
     "ENDERECO",
     "Command3D1",
     true,
     true,
     msg::ParticipantNotFound,
     true},
    {"Events",
     windows::Form7,
     "Text3",
     "PROCEDE",
     "CODIGO",
     1,
     {{"CODIGO", 1},
      {"NOME", "ALFA"},
      {"TIPEVENTO", "Exame"},
      {"DTEVENTO", Variant::date(QDate(2024, 3, 5))},
      {"OBS", "PRIMEIRA"}},
     "OBS",
     "SEGUNDA",
     "Text3",
     "SEGUNDA",
     "Text4",
     "EVENTO",
     "Command3D1",
     true,
     true,
     "EVENTO NÃO ENCONTRADO",
     true},
    // "Gravar" only adds: their deletion is the one write from a show.
    {"Attendants",
     windows::Form43,
     "Text1",
     "ATENDE",
     "XCONPG",
     1,
     {{"XCONPG", 1}, {"XCONTA", "ALFA"}, {"XMETA", 1000.0}},
     "XMETA",
     "2500",
     "MaskEdBox1",
     "2500",
     nullptr,
     nullptr,
     nullptr,
     true,
     false,
     msg::RecordGone,
     false},
    {"Groups",
     windows::Form55,
     "Text1",
     "GRUPO",
     "CODIGO",
     1,
     {{"CODIGO", 1}, {"NOME", "ALFA"}},
     "NOME",
     "BETA",
     "Text2",
     "BETA",
     nullptr,
     nullptr,
     nullptr,
     true,
     false,
     msg::RecordGone,
     false},
};

class ShownRecordTest : public WindowFixture, public ::testing::WithParamInterface<WindowCase> {
protected:
    ShownRecordTest() : WindowFixture(GetParam().form, GetParam().quietBox) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        state().settings.DeletionPassword = Variant("Apagar");
        state().settings.BranchNumber = 1;
        // The clients' producer.
        if (QString(GetParam().table) != "PRODUTOR")
            addRow("PRODUTOR", {{"CODIGO", 1}, {"FILIAL", 1}, {"NOME", "ANA"}});
        addRow(GetParam().table, GetParam().row);
        open();
        click(button("Command3D7"));
        ASSERT_TRUE(shown());
        other_ = std::make_unique<SecondWorkstation>(pathOf("VORNA.MDB"));
    }

    QString keyCriteria() const { return QStringLiteral("%1 = %2").arg(GetParam().keyField).arg(GetParam().key); }
    Variant stored(const char* field)
    {
        db::Recordset rs = findRow(GetParam().table, keyCriteria());
        return rs.NoMatch() ? Variant() : rs.field(field);
    }
    bool storedAtAll() { return !findRow(GetParam().table, keyCriteria()).NoMatch(); }
    void otherRuns(const QString& sql) { other_->exec(sql.toUtf8().constData()); }
    // Another workstation deletes the record and adds it again, the same in
    // every field, under its key and the next free row id (the one it had,
    // as it was the table's last).
    void deletedAndAddedAgain()
    {
        QStringList fields;
        for (const auto& [field, value] : GetParam().row)
            fields << QStringLiteral("[%1]").arg(field);
        const QString list = fields.join(", ");
        otherRuns(QStringLiteral("CREATE TEMP TABLE gone AS SELECT %1 FROM %2 WHERE %3")
                      .arg(list, GetParam().table, keyCriteria()));
        otherRuns(QStringLiteral("DELETE FROM %1 WHERE %2").arg(GetParam().table, keyCriteria()));
        otherRuns(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM temp.gone").arg(GetParam().table, list));
    }
    // "Excluir", past the question and the deletion password where the window
    // has them; `told` is the box expected after them.
    void clickDelete(const QString& told = {})
    {
        if (GetParam().asksFirst)
            dialogs.expectYes(msg::ConfirmDeletion);
        if (!told.isEmpty())
            dialogs.expectOk(told);
        click(button("Command3D3"));
        if (GetParam().behindPassword) {
            type(box("Text29"), "Apagar");
            control(GetParam().quietBox)->setFocus(Qt::TabFocusReason);
        }
    }
    QString recordName() { return text(control("Text1")).trimmed() + " - " + text(control("Text2")).trimmed(); }

    std::unique_ptr<SecondWorkstation> other_;
};

TEST_P(ShownRecordTest, ADeletionAfterAnotherWorkstationChangedTheRecordShowsItAsStoredAndDeletesNothing)
{
    const WindowCase& c = GetParam();
    otherRuns(
        QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE %4").arg(c.table, c.otherField, c.otherValue, keyCriteria()));
    clickDelete(msg::ChangedElsewhere + recordName() + "\n" + msg::ChangedElsewhereNothingStored);
    EXPECT_TRUE(storedAtAll());
    EXPECT_EQ(rowCount("LOGUI"), 0);
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(control(c.otherBox)), c.otherShown);

    // What is shown now is what the next deletion is measured against.
    clickDelete();
    EXPECT_FALSE(storedAtAll());
    EXPECT_EQ(rowCount("LOGUI"), c.audited ? 1 : 0);
}

TEST_P(ShownRecordTest, ADeletionOfARecordDeletedAndAddedAgainUnderItsKeyAndRowIdDeletesNothing)
{
    const WindowCase& c = GetParam();
    const long rowsBefore = rowCount(c.table);
    deletedAndAddedAgain();
    clickDelete(c.gone);
    EXPECT_TRUE(storedAtAll());
    EXPECT_EQ(rowCount(c.table), rowsBefore);
    EXPECT_EQ(rowCount("LOGUI"), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, ShownRecordTest, ::testing::ValuesIn(Windows),
                         [](const auto& info) { return std::string(info.param.what); });

std::vector<WindowCase> windowsWhere(bool (*holds)(const WindowCase&))
{
    std::vector<WindowCase> some;
    for (const WindowCase& c : Windows)
        if (holds(c))
            some.push_back(c);
    return some;
}

// The windows whose "Gravar" alters the record shown.
using ShownRecordSaveTest = ShownRecordTest;

TEST_P(ShownRecordSaveTest, ASaveOfARecordDeletedAndAddedAgainUnderItsKeyAndRowIdStoresNothingAndKeepsWhatWasTyped)
{
    const WindowCase& c = GetParam();
    const Variant before = stored(c.typedField);
    deletedAndAddedAgain();
    type(control(c.typedBox), "NOVO");
    dialogs.expectOk(c.gone);
    click(button(c.saveButton));
    EXPECT_TRUE(stored(c.typedField).identical(before));
    EXPECT_EQ(text(control(c.typedBox)), "NOVO");
    EXPECT_EQ(rowCount("LOGUI"), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, ShownRecordSaveTest,
                         ::testing::ValuesIn(windowsWhere([](const WindowCase& c) { return c.saveButton != nullptr; })),
                         [](const auto& info) { return std::string(info.param.what); });

// The lists a window fills by its own steps are part of its show from the
// first show on (SetUp's show is the window's first): a change elsewhere to
// one refuses a deletion and a save typed over it.
using OwnListTest = ShownRecordTest;

TEST_P(OwnListTest, AChangeElsewhereRefusesADeletion)
{
    const WindowCase& c = GetParam();
    otherRuns(QStringLiteral("UPDATE %1 SET %2 = 'Medico' WHERE %3").arg(c.table, c.ownField, keyCriteria()));
    clickDelete(msg::ChangedElsewhere + recordName() + "\n" + msg::ChangedElsewhereNothingStored);
    EXPECT_TRUE(storedAtAll());
    EXPECT_EQ(text(control(c.ownList)), "Medico") << "shown as stored";
    EXPECT_EQ(rowCount("LOGUI"), 0);
}

TEST_P(OwnListTest, AChangeElsewhereRefusesASaveTypedOverIt)
{
    const WindowCase& c = GetParam();
    otherRuns(QStringLiteral("UPDATE %1 SET %2 = 'Medico' WHERE %3").arg(c.table, c.ownField, keyCriteria()));
    static_cast<ui::PickList*>(control(c.ownList))->setText("Engenheiro");
    dialogs.expectOk(msg::ChangedElsewhere + recordName() + "\n" + msg::ChangedElsewhereNothingStored);
    click(button(c.saveButton));
    EXPECT_EQ(stored(c.ownField).toString(), "Medico");
    EXPECT_EQ(text(control(c.ownList)), "Engenheiro") << "as typed";
    EXPECT_EQ(rowCount("LOGUI"), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, OwnListTest,
                         ::testing::ValuesIn(windowsWhere([](const WindowCase& c) { return c.ownList != nullptr; })),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vorna::test
