/*
 * Drives the settings window Form42 against the single REGISTRO row: how stored values fill its
 * boxes, how rates show with a decimal comma, how option codes map to option buttons and check
 * boxes, and what a save through Command3D2 stores. Each test writes the row with setFirstRow and
 * opens the window. It then edits controls and queues the exact expected message with
 * dialogs.expectOk before clicking, and reads the row back with stored(). Parameterised suites
 * cover option codes, required passwords and rate texts. Later tests use SecondWorkstation and a
 * held lock to show that a save keeps other workstations' edits, refuses over conflicting ones and
 * leaves the row untouched when the write fails.
 */
#include "AdminFixture.h"
#include "support/TestAccess.h"

#include "admin/Form42.h"
#include "common/MessageTexts.h"
#include "platform/dialogs/Dialogs.h"

#include <functional>
#include <optional>

namespace vorna::test {
namespace {

// The confirmation a successful save shows.
const QString Updated = QStringLiteral("PARÂMETROS DO SISTEMA ATUALIZADOS");

// A settings row with every field the window shows filled.
const Fields FilledSettings = {
    {"NOME", Variant("CORRETORA MODELO")},
    {"ENDERECO", Variant("RUA A, 10")},
    {"BAIRRO", Variant("CENTRO")},
    {"CIDADE", Variant("SANTOS")},
    {"UF", Variant("SP")},
    {"CEP", Variant("11010000")},
    {"FONE1", Variant("13 3222-0000")},
    {"FONE2", Variant("contato@modelo.com.br")},
    {"SMTP", Variant("smtp.modelo.com.br")},
    {"USUARIO", Variant("envio")},
    {"SENHA", Variant("segredo")},
    {"EMISSOR", Variant("Corretora")},
    {"ENVIOEMAIL", Variant("base@modelo.com.br")},
    {"I9", Variant(0.38)},
    {"I8", Variant(2.38)},
    {"I3", Variant(7.38)},
    {"PASSE1", Variant("VASKO")},
    {"PASSE2", Variant("NIBUL")},
    {"PASSE3", Variant("QUABRO")},
    {"PASSE4", Variant("ZORVIL")},
    {"INGLES", Variant("P")},
    {"CUSTO", Variant("N")},
    {"EMAIL", Variant("E")},
};

// Each accessor looks the window up through ui::windowRef on every call, so the same helpers still
// reach the window after it is unloaded and opened again.
class SettingsWindowTest : public AdminFixture {
protected:
    admin::Form42& window() { return ui::windowRef<admin::Form42>(); }
    Ui::Form42& controls() { return controlsOf(window()); }
    // A real mouse click on the save button, which can move the focus; the password test presses
    // the button another way.
    void clickSave() { QTest::mouseClick(controls().Command3D2, Qt::LeftButton); }

    // Every text box of the window with its field.
    std::vector<std::pair<const char*, QLineEdit*>> textBoxes()
    {
        // Pairs each REGISTRO text field with its QLineEdit; rates and option codes have other
        // controls and are left out.
        Ui::Form42& c = controls();
        return {{"NOME", c.Text2},        {"ENDERECO", c.Text1}, {"BAIRRO", c.Text3},  {"CIDADE", c.Text4},
                {"UF", c.Text5},          {"CEP", c.Text8},      {"FONE1", c.Text6},   {"FONE2", c.Text7},
                {"SMTP", c.Text13},       {"USUARIO", c.Text14}, {"SENHA", c.Text15},  {"EMISSOR", c.Text16},
                {"ENVIOEMAIL", c.Text17}, {"PASSE1", c.Text9},   {"PASSE2", c.Text10}, {"PASSE3", c.Text11},
                {"PASSE4", c.Text12}};
    }
    // identical compares type as well as value, so a rate stored back as text, or a text turned
    // Null, fails here.
    void expectStoredAsFilled()
    {
        for (const auto& [field, value] : FilledSettings)
            EXPECT_TRUE(stored("REGISTRO", field).identical(value)) << field.toStdString();
    }
};

TEST_F(SettingsWindowTest, ShowsTheStoredRowWithTheRatesInDecimalComma)
{
    // The second call overlays four fields on the filled row, so I9 becomes 0.5 while I8 and I3
    // keep 2.38 and 7.38.
    setFirstRow("REGISTRO", FilledSettings);
    setFirstRow("REGISTRO",
                {{"I9", Variant(0.5)}, {"INGLES", Variant("I")}, {"CUSTO", Variant("S")}, {"EMAIL", Variant("O")}});
    open(window());

    EXPECT_EQ(window().windowTitle(), "Registro e Parâmetros do Sistema");
    EXPECT_EQ(controls().Text2->text(), "CORRETORA MODELO");
    EXPECT_EQ(controls().Text7->text(), "contato@modelo.com.br");
    EXPECT_EQ(controls().Text13->text(), "smtp.modelo.com.br");
    EXPECT_EQ(controls().Text12->text(), "ZORVIL");
    // 0.5 shows as "0,5": a decimal comma and no padding zeros.
    EXPECT_EQ(controls().MaskEdBox1->Text(), "0,5");
    EXPECT_EQ(controls().MaskEdBox2->Text(), "2,38");
    EXPECT_EQ(controls().MaskEdBox3->Text(), "7,38");
    EXPECT_EQ(controls().Check2->Value(), ui::CheckBox::Checked);
    EXPECT_EQ(controls().Check3->Value(), ui::CheckBox::Checked);
    // EMAIL O turns the second option button on and the first off.
    EXPECT_FALSE(controls().OptionButton1->Value());
    EXPECT_TRUE(controls().OptionButton2->Value());
    // Opening shows no message of any kind.
    EXPECT_TRUE(dialogs.boxes.empty());
}

// The three codes as they are stored, what the window shows, and what a save
// with nothing touched stores.
struct OptionCase {
    const char* name;
    Variant email, language, cost;
    // Expected states of OptionButton1, OptionButton2, a ticked Check2 and a ticked Check3.
    bool express, outlook, english, hideCost;
    const char* savedEmail;
    const char* savedLanguage;
    const char* savedCost;
};
// In the Null and UnknownCodes rows no code matches, so nothing is on; lowercase i and s count as
// unknown, so the codes are matched case by case.
const OptionCase OptionCases[] = {
    {"Null", Variant::null(), Variant::null(), Variant::null(), false, false, false, false, "E", "P", "N"},
    {"UnknownCodes", Variant("X"), Variant("i"), Variant("s"), false, false, false, false, "E", "P", "N"},
    {"Express", Variant("E"), Variant("P"), Variant("N"), true, false, false, false, "E", "P", "N"},
    {"Outlook", Variant("O"), Variant("I"), Variant("S"), false, true, true, true, "O", "I", "S"},
};

// Reuses the window fixture and adds the gtest parameter.
class SettingsOptionTest : public SettingsWindowTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(SettingsOptionTest, CodesShowAsTheirControlsAndStayWhenLeftAsShown)
{
    const OptionCase& c = GetParam();
    setFirstRow("REGISTRO", FilledSettings);
    // Only the three codes are replaced; the other fields keep the filled values.
    setFirstRow("REGISTRO", {{"EMAIL", c.email}, {"INGLES", c.language}, {"CUSTO", c.cost}});
    open(window());
    EXPECT_EQ(controls().OptionButton1->Value(), c.express);
    EXPECT_EQ(controls().OptionButton2->Value(), c.outlook);
    EXPECT_EQ(controls().Check2->Value() == ui::CheckBox::Checked, c.english);
    EXPECT_EQ(controls().Check3->Value() == ui::CheckBox::Checked, c.hideCost);

    // Controls left as shown are no change: a Null or unknown code stays.
    dialogs.expectOk(Updated);
    clickSave();
    // With nothing touched, the save writes back exactly what was read, Null and unknown codes
    // included, and not the codes the shown controls would stand for.
    EXPECT_TRUE(stored("REGISTRO", "EMAIL").identical(c.email));
    EXPECT_TRUE(stored("REGISTRO", "INGLES").identical(c.language));
    EXPECT_TRUE(stored("REGISTRO", "CUSTO").identical(c.cost));
}

// The lambda names each instance after OptionCase::name, so a failure reads as Options/…/Null and
// so on.
INSTANTIATE_TEST_SUITE_P(Options, SettingsOptionTest, ::testing::ValuesIn(OptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsWindowTest, ChosenOptionsAreStored)
{
    setFirstRow("REGISTRO", FilledSettings);
    open(window());
    // From the filled row (EMAIL E, INGLES P, CUSTO N), these clicks switch the option and tick
    // both boxes that were unticked.
    QTest::mouseClick(controls().OptionButton2, Qt::LeftButton);
    QTest::mouseClick(controls().Check2, Qt::LeftButton);
    QTest::mouseClick(controls().Check3, Qt::LeftButton);
    EXPECT_FALSE(controls().OptionButton1->Value()) << "one of the two at a time";

    dialogs.expectOk(Updated);
    clickSave();
    EXPECT_TRUE(stored("REGISTRO", "EMAIL").identical(Variant("O")));
    EXPECT_TRUE(stored("REGISTRO", "INGLES").identical(Variant("I")));
    EXPECT_TRUE(stored("REGISTRO", "CUSTO").identical(Variant("S")));
}

// The three required passwords, checked in their order.
struct PasswordCase {
    const char* name;
    // Text9, stored as PASSE1.
    const char* deletion;
    // Text10, stored as PASSE2.
    const char* commission;
    // Text11, stored as PASSE3.
    const char* settlement;
    const char* message;
};
// In each case the earlier passwords are filled, so the message names the first blank one in the
// order deletion, commission, settlement; "   " counts as blank, and in the second case two are
// blank but only the commission password is named.
const PasswordCase PasswordCases[] = {
    {"DeletionOnlyBlanks", "   ", "", "", "PREENCHA A SENHA DE EXCLUSÃO!"},
    {"CommissionAndSettlementBlank", "NOVA", "", " ", "PREENCHA A SENHA DE ALTERAÇÃO!"},
    {"SettlementBlank", "NOVA", "OUTRA", "  ", "PREENCHA A SENHA DE BAIXAS!"},
};

class SettingsPasswordTest : public SettingsWindowTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(SettingsPasswordTest, BlankRequiredPasswordRefusesTheSave)
{
    const PasswordCase& c = GetParam();
    setFirstRow("REGISTRO", FilledSettings);
    open(window());
    // A changed name would show in the row if the save went through.
    controls().Text2->setText("OUTRO NOME");
    controls().Text9->setText(c.deletion);
    controls().Text10->setText(c.commission);
    controls().Text11->setText(c.settlement);
    // The focus is put on a box other than the button so the check below can tell whether the
    // refusal moves it.
    controls().Text5->setFocus(Qt::MouseFocusReason);

    dialogs.expectOk(QString::fromUtf8(c.message));
    // Invoking Click through the meta-object system presses the button with no mouse event.
    QMetaObject::invokeMethod(controls().Command3D2, "Click");  // Gravar, the focus left where it is

    ASSERT_EQ(dialogs.boxes.size(), 1u) << "only the first blank one is named";
    EXPECT_EQ(dialogs.box(0).title, "ATENÇÃO");
    // The refusal has no icon, unlike what the system's message boxes may show by default.
    EXPECT_EQ(dialogs.box(0).icon, dlg::Icon::None);
    EXPECT_EQ(QApplication::focusWidget(), controls().Text5) << "the focus stays where it was";
    // Nothing is stored, not even the changed name.
    expectStoredAsFilled();
}

INSTANTIATE_TEST_SUITE_P(Required, SettingsPasswordTest, ::testing::ValuesIn(PasswordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsWindowTest, BlankBoxesKeepTheStoredValues)
{
    setFirstRow("REGISTRO", FilledSettings);
    open(window());
    // Every text box except the three required passwords gets two blanks; PASSE4 is not required
    // and is blanked too.
    for (const auto& [field, box] : textBoxes()) {
        const QString f = QString::fromLatin1(field);
        if (f != "PASSE1" && f != "PASSE2" && f != "PASSE3")
            box->setText(QStringLiteral("  "));
    }
    // All three rates are emptied as well.
    for (ui::MaskEdBox* rate : {controls().MaskEdBox1, controls().MaskEdBox2, controls().MaskEdBox3})
        rate->setText(QString());

    dialogs.expectOk(Updated);
    clickSave();

    // The one box is the confirmation: blank boxes raise no warnings.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.box(0).title, "ATENÇÃO");
    // The save goes through, yet every stored field is unchanged, so a blank box keeps its stored
    // value.
    expectStoredAsFilled();
    EXPECT_EQ(window().state(), ui::Window::State::Shown) << "the window stays open";
    EXPECT_EQ(controls().Text2->text(), "  ") << "nothing is reloaded";
}

TEST_F(SettingsWindowTest, AddressKeepsItsBlanksPasswordsAndMailSettingsAreTrimmed)
{
    setFirstRow("REGISTRO", FilledSettings);
    // The program's copy of the settings is given known values so that later checks can show the
    // save leaves them alone.
    state().settings.DeletionPassword = Variant("VASKO");
    state().settings.CompanyName = QStringLiteral("CORRETORA MODELO");
    state().settings.IofRateLife = 0.38;
    open(window());
    // Leading and trailing blanks in the address must survive the save.
    controls().Text1->setText("  AV. BRASIL, 500 ");
    controls().Text2->setText("   ");
    // Passwords and mail settings are stored trimmed, as the checks below show.
    controls().Text9->setText(" NOVA ");
    controls().Text12->setText("PROD4 ");
    controls().Text13->setText("  smtp.outro.com ");
    controls().Text15->setText(" nova senha ");

    dialogs.expectOk(Updated);
    clickSave();

    EXPECT_TRUE(stored("REGISTRO", "ENDERECO").identical(Variant("  AV. BRASIL, 500 ")));
    EXPECT_TRUE(stored("REGISTRO", "NOME").identical(Variant("CORRETORA MODELO"))) << "a name of blanks keeps the name";
    EXPECT_TRUE(stored("REGISTRO", "PASSE1").identical(Variant("NOVA")));
    EXPECT_TRUE(stored("REGISTRO", "PASSE4").identical(Variant("PROD4")));
    EXPECT_TRUE(stored("REGISTRO", "SMTP").identical(Variant("smtp.outro.com")));
    EXPECT_TRUE(stored("REGISTRO", "SENHA").identical(Variant("nova senha")));
    // The running program keeps what it copied at start-up until the next start.
    EXPECT_TRUE(state().settings.DeletionPassword.identical(Variant("VASKO")));
    EXPECT_EQ(state().settings.CompanyName, "CORRETORA MODELO");
    EXPECT_EQ(state().settings.IofRateLife, 0.38);
}

TEST_F(SettingsWindowTest, TypedRateIsReadWithTheDecimalCommaAndShownSoAgain)
{
    setFirstRow("REGISTRO", FilledSettings);
    open(window());
    ui::MaskEdBox* life = controls().MaskEdBox1;
    // Typed as '0', '.', ',', '5': the point is dropped with one beep, so the box holds "0,5".
    typeInto(life, "0.,5");
    EXPECT_EQ(life->Text(), "0,5") << "the point is refused";
    EXPECT_EQ(dialogs.beeps, 1);

    dialogs.expectOk(Updated);
    clickSave();
    // "0,5" is read as the number 0.5, not as text.
    EXPECT_TRUE(stored("REGISTRO", "I9").identical(Variant(0.5)));

    // Command3D5 leaves the window and unloads it.
    QTest::mouseClick(controls().Command3D5, Qt::LeftButton);
    EXPECT_EQ(window().state(), ui::Window::State::NotLoaded);
    open(window());
    // The reopened window reads the stored 0.5 and shows it with a comma again.
    EXPECT_EQ(controls().MaskEdBox1->Text(), "0,5");
}

// Rate texts that reach a box other than by typing.
struct RateCase {
    const char* text;
    std::optional<double> stored;  // nullopt: no number, the save is refused
};
// Read as regional numbers: "1.234,5" takes the point as a thousands separator (1234.5), "$1,25"
// drops the currency sign (1.25), "(1,00)" is negative (-1.0); "1,2,3" with two commas and a lone
// "," are not numbers.
const RateCase RateCases[] = {
    {"12", 12.0}, {"1.234,5", 1234.5}, {"$1,25", 1.25}, {"(1,00)", -1.0}, {"1,2,3", std::nullopt}, {",", std::nullopt},
};

class SettingsRateTest : public SettingsWindowTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(SettingsRateTest, RateTextIsReadAsARegionalNumberOrRefusesTheWholeSave)
{
    const RateCase& c = GetParam();
    setFirstRow("REGISTRO", FilledSettings);
    open(window());
    controls().Text2->setText("OUTRO NOME");
    // setText skips the typing filter that refuses the point, so any text reaches the box.
    controls().MaskEdBox3->setText(c.text);

    if (c.stored) {
        dialogs.expectOk(Updated);
        clickSave();
        EXPECT_TRUE(stored("REGISTRO", "I3").identical(Variant(*c.stored)));
        // The whole save goes through, the name included.
        EXPECT_TRUE(stored("REGISTRO", "NOME").identical(Variant("OUTRO NOME")));
    } else {
        // A rate that is no number is named as such, by the box's caption,
        // and what was typed stays.
        const QString told = QStringLiteral("VALOR NÃO ACEITO PELO CAMPO % IOF RE (Demais Ramos - 311 - 761 - 711 - "
                                            "511, etc): 13");
        // The message is the caption of the box, with the same suffix used for any refused field
        // value.
        dialogs.expectOk(told);
        clickSave();
        // Only that one message shows, with no confirmation after it.
        EXPECT_EQ(dialogs.texts(), std::vector<QString>{told});
        expectStoredAsFilled();
        EXPECT_EQ(controls().Text2->text(), "OUTRO NOME");
        // The rejected text stays in the box as typed.
        EXPECT_EQ(controls().MaskEdBox3->Text(), c.text);
    }
}

// No name generator, so the instances are numbered 0 to 5 in table order.
INSTANTIATE_TEST_SUITE_P(Rates, SettingsRateTest, ::testing::ValuesIn(RateCases));

// Stands in front of the fake dialogs and calls back when a box opens, to see
// what is stored at that moment.
class WatchingDialogs : public dlg::DialogService {
public:
    // Holds inner by reference; the dialogs it forwards to must outlive it.
    WatchingDialogs(FakeDialogs& inner, std::function<void()> onMessage)
        : inner_(inner), onMessage_(std::move(onMessage))
    {
    }
    // The callback runs before the box is handed on, so it sees the database as it stands when the
    // message opens.
    dlg::Answer message(const dlg::MessageRequest& request) override
    {
        onMessage_();
        return inner_.message(request);
    }
    // The other three calls are forwarded unchanged.
    std::optional<QString> inputBox(const QString& p, const QString& t, const QString& d) override
    {
        return inner_.inputBox(p, t, d);
    }
    bool choosePrinter(QWidget* parent) override { return inner_.choosePrinter(parent); }
    void beep() override { inner_.beep(); }

private:
    FakeDialogs& inner_;
    std::function<void()> onMessage_;
};

TEST_F(SettingsWindowTest, ConfirmationComesOnlyOnceTheRowIsWritten)
{
    setFirstRow("REGISTRO", FilledSettings);
    open(window());
    controls().Text2->setText("NOME NOVO");
    std::vector<Variant> nameWhenShown;
    // The callback reads NOME from the row each time any message box opens.
    WatchingDialogs watching(dialogs, [&] { nameWhenShown.push_back(stored("REGISTRO", "NOME")); });
    // From here on every message goes through watching, which lives only in this test.
    dlg::setDialogService(&watching);

    dialogs.expectOk(Updated);
    clickSave();
    // The fixture's dialogs are put back before watching goes out of scope.
    dlg::setDialogService(&dialogs);

    ASSERT_EQ(nameWhenShown.size(), 1u);
    // By the time the confirmation opens, the row already holds the new name.
    EXPECT_TRUE(nameWhenShown[0].identical(Variant("NOME NOVO")));
}

// Another workstation holds the lock: the failure is said, no confirmation,
// nothing stored; the edits stay in the boxes and a later save goes through.
TEST_F(SettingsWindowTest, FailedWriteSaysSoAndLeavesTheRowAsItWas)
{
    setFirstRow("REGISTRO", FilledSettings);
    open(window());
    controls().Text2->setText("NOME NOVO");
    controls().Text9->setText("NOVA");
    controls().MaskEdBox1->setText("1,5");
    // The lock stays held during the click and is released right after it, so the retry below can
    // write.
    lockDatabase();
    // The lock failure is reported by its own text and number; no confirmation is expected.
    dialogs.expectOk(QStringLiteral("REGISTRO BLOQUEADO, TENTE NOVAMENTE!: 3260"));
    clickSave();
    releaseLock();

    EXPECT_EQ(dialogs.texts(), std::vector<QString>{"REGISTRO BLOQUEADO, TENTE NOVAMENTE!: 3260"});
    // This box has an empty title, unlike the ATENÇÃO refusals.
    EXPECT_TRUE(dialogs.box(0).title.isEmpty());
    expectStoredAsFilled();
    // The edits remain in the boxes for a retry.
    EXPECT_EQ(controls().Text2->text(), "NOME NOVO");

    // clear() empties the recorded boxes, so texts() below sees only the retry.
    dialogs.clear();
    dialogs.expectOk(Updated);
    clickSave();
    EXPECT_EQ(dialogs.texts(), std::vector<QString>{Updated});
    // All three edits are stored on the retry, the rate "1,5" as 1.5.
    EXPECT_TRUE(stored("REGISTRO", "NOME").identical(Variant("NOME NOVO")));
    EXPECT_TRUE(stored("REGISTRO", "PASSE1").identical(Variant("NOVA")));
    EXPECT_TRUE(stored("REGISTRO", "I9").identical(Variant(1.5)));
}

// Another workstation's changes to other boxes stay; one to a box this window
// changed refuses the save, the typed text kept.
TEST_F(SettingsWindowTest, ASaveKeepsAnotherWorkstationsChangesAndRefusesOverThem)
{
    setFirstRow("REGISTRO", FilledSettings);
    open(window());
    // A separate connection to the same database file.
    SecondWorkstation other(pathOf("VORNA.MDB"));
    // Changes two fields whose boxes this window will not touch.
    other.exec("UPDATE REGISTRO SET FONE1 = '13 9999-0000', BAIRRO = 'GONZAGA'");
    controls().Text2->setText("NOME NOVO");
    dialogs.expectOk(Updated);
    clickSave();
    // The save merges: the new name is stored next to the other workstation's telephone and
    // district.
    EXPECT_TRUE(stored("REGISTRO", "NOME").identical(Variant("NOME NOVO")));
    EXPECT_TRUE(stored("REGISTRO", "FONE1").identical(Variant("13 9999-0000")));
    EXPECT_TRUE(stored("REGISTRO", "BAIRRO").identical(Variant("GONZAGA")));

    other.exec("UPDATE REGISTRO SET CIDADE = 'GUARUJA'");
    // Now both sides change CIDADE.
    controls().Text4->setText("SAO VICENTE");
    dialogs.clear();
    // The refusal is built from msg::ChangedElsewhere, the window's name with a newline, and
    // msg::ChangedElsewhereNothingStored.
    dialogs.expectOk(msg::ChangedElsewhere + "PARÂMETROS DO SISTEMA\n" + msg::ChangedElsewhereNothingStored);
    clickSave();
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    // The other workstation's city stays, BAIRRO from the earlier merge stays, and the typed city
    // stays in the box.
    EXPECT_TRUE(stored("REGISTRO", "CIDADE").identical(Variant("GUARUJA")));
    EXPECT_TRUE(stored("REGISTRO", "BAIRRO").identical(Variant("GONZAGA")));
    EXPECT_EQ(controls().Text4->text(), "SAO VICENTE");
}

// The window stays open after a save; a save refused meanwhile in another
// window of this workstation rolls back on the same connection, and must not
// make the stored save forgotten.
TEST_F(SettingsWindowTest, AStoredSaveStaysTheBaseAfterAnotherWindowsRefusedSave)
{
    setFirstRow("REGISTRO", FilledSettings);
    open(window());
    SecondWorkstation other(pathOf("VORNA.MDB"));
    // Adds a LOGUI row inside a transaction on the main connection; t is never committed and ends
    // with the lambda.
    const auto refusedElsewhere = [this] {
        auto t = mainDatabase().transaction();
        db::Recordset log = mainDatabase().openRecordset(QStringLiteral("LOGUI"));
        log.AddNew();
        log.setField(QStringLiteral("REMARKS"), Variant(QStringLiteral("RECUSADO")));
        log.Update();
    };
    // Each call expects exactly one message, the confirmation.
    const auto save = [this] {
        dialogs.clear();
        dialogs.expectOk(Updated);
        clickSave();
        EXPECT_EQ(dialogs.texts(), std::vector<QString>{Updated});
    };
    controls().Text6->setText("13 3000-1111");
    save();
    // If this left the window measuring against what it first showed, the next retyped number
    // would look unchanged.
    refusedElsewhere();

    // The old telephone typed again is a change, and stored.
    controls().Text6->setText("13 3222-0000");
    // After the first save the base is "13 3000-1111", so the retyped original differs from it and
    // is stored.
    save();
    EXPECT_TRUE(stored("REGISTRO", "FONE1").identical(Variant("13 3222-0000")));
    refusedElsewhere();

    // A third number: nobody else touched the row, so no refusal.
    controls().Text6->setText("13 3000-2222");
    save();
    EXPECT_TRUE(stored("REGISTRO", "FONE1").identical(Variant("13 3000-2222")));
    refusedElsewhere();

    // Another workstation sets the telephone; this one changes only the name.
    other.exec("UPDATE REGISTRO SET FONE1 = '13 3999-9999'");
    controls().Text2->setText("CORRETORA NOVA");
    save();
    EXPECT_TRUE(stored("REGISTRO", "NOME").identical(Variant("CORRETORA NOVA")));
    EXPECT_TRUE(stored("REGISTRO", "FONE1").identical(Variant("13 3999-9999")));
}

// Each opening reads the row into a recordset of its own and takes its show
// from it: what an earlier opening showed measures nothing, while a change
// elsewhere since this opening's show refuses the save.
TEST_F(SettingsWindowTest, EachOpeningIsMeasuredAgainstItsOwnShowAlone)
{
    setFirstRow("REGISTRO", FilledSettings);
    open(window());
    // Closing unloads the window; the change below falls between the two openings.
    QTest::mouseClick(controls().Command3D5, Qt::LeftButton);
    SecondWorkstation other(pathOf("VORNA.MDB"));
    other.exec("UPDATE REGISTRO SET CIDADE = 'GUARUJA'");

    open(window());
    // The second opening shows the city changed elsewhere, so editing it is no conflict.
    EXPECT_EQ(controls().Text4->text(), "GUARUJA");
    controls().Text4->setText("SAO VICENTE");
    dialogs.expectOk(Updated);
    clickSave();
    EXPECT_TRUE(stored("REGISTRO", "CIDADE").identical(Variant("SAO VICENTE")));
    QTest::mouseClick(controls().Command3D5, Qt::LeftButton);

    open(window());
    // This change comes after the third opening's show, so changing the same box is refused.
    other.exec("UPDATE REGISTRO SET CIDADE = 'BERTIOGA'");
    controls().Text4->setText("CUBATAO");
    dialogs.clear();
    dialogs.expectOk(msg::ChangedElsewhere + "PARÂMETROS DO SISTEMA\n" + msg::ChangedElsewhereNothingStored);
    clickSave();
    // Every expected message was shown.
    dialogs.verifyAllTaken();
    EXPECT_TRUE(stored("REGISTRO", "CIDADE").identical(Variant("BERTIOGA")));
}

// Leaving with Command3D5 stores nothing and asks nothing, and the next opening reads the row
// again.
TEST_F(SettingsWindowTest, ExitDropsTheEditsAndTheNextOpeningShowsWhatIsStored)
{
    setFirstRow("REGISTRO", FilledSettings);
    open(window());
    controls().Text2->setText("NÃO GRAVADO");
    controls().MaskEdBox2->setText("9,9");
    QTest::mouseClick(controls().Command3D5, Qt::LeftButton);

    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(window().state(), ui::Window::State::NotLoaded);
    expectStoredAsFilled();
    open(window());
    EXPECT_EQ(controls().Text2->text(), "CORRETORA MODELO");
    EXPECT_EQ(controls().MaskEdBox2->Text(), "2,38");
}

// No row is set; only what the box accepts is checked.
TEST_F(SettingsWindowTest, PostalCodeBoxTakesDigitsOnly)
{
    open(window());
    // '-', '.' and 'x' are each refused with a beep, three in all, and the digits stay in order.
    typeInto(controls().Text8, "11-010.000x");
    EXPECT_EQ(controls().Text8->text(), "11010000");
    EXPECT_EQ(dialogs.beeps, 3);
}

}  // namespace
}  // namespace vorna::test
