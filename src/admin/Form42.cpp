/*
 * The system-parameters window over the single REGISTRO row. Form_Load reads the row's fields into
 * the boxes, then takes a snapshot of the row and of the boxes as shown. Gravar requires the first
 * three passwords and calls writeSettings. writeSettings edits from that snapshot and sets only
 * fields whose box changed and is not blank, through storeRecord. After a stored save the boxes
 * are remembered anew, so the next save measures its changes from them.
 */
#include "admin/Form42.h"

#include "common/KeyFilters.h"
#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "common/RecordStore.h"
#include "common/ToolbarHoverCaptions.h"
#include "common/ToolbarPictures.h"
#include "common/WindowRefs.h"
#include "platform/controls/ControlEvents.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Runtime.h"

#include <QStyle>

namespace vorna {

namespace {

// The confirmation after a stored save, and the record name a refused save is reported under.
const QString SettingsUpdated = QStringLiteral("PARÂMETROS DO SISTEMA ATUALIZADOS");
const QString SettingsRecord = QStringLiteral("PARÂMETROS DO SISTEMA");

void attention(const QString& text) { dlg::MsgBox(text, dlg::Buttons::Ok, msg::TitleAttention); }

// Blanks alone count as blank, so a box holding only spaces keeps the stored value.
bool blank(const QLineEdit* box) { return rt::Trim(box->text()).isEmpty(); }

}  // namespace

namespace admin {

Form42::Form42()
{
    setObjectName(QStringLiteral("Form42"));
    setFixedWithoutCloseBox();
    // Tool windows get no task-bar entry; auto-fill makes the grey palette actually paint the
    // background.
    setWindowFlag(Qt::Tool);  // no task-bar entry
    QPalette lightGrey = palette();
    lightGrey.setColor(QPalette::Window, QColor(0xd8, 0xd8, 0xd8));
    setPalette(lightGrey);
    setAutoFillBackground(true);
}

void Form42::connectControls()
{
    setToolbarPictures({{ui->Command3D2, QStyle::SP_DialogSaveButton}, {ui->Command3D5, QStyle::SP_DialogCloseButton}});

    auto* captions = new ToolbarHoverCaptions(this);
    // Each toolbar button shows its caption label while hovered.
    captions->add(ui->Command3D2, ui->Label42).add(ui->Command3D5, ui->Label57);

    // The three rate boxes take rate keys only, and the CEP box takes code keys.
    KeyFilters::attach(ui->MaskEdBox1, KeyFilters::RateKeys);
    KeyFilters::attach(ui->MaskEdBox2, KeyFilters::RateKeys);
    KeyFilters::attach(ui->MaskEdBox3, KeyFilters::RateKeys);
    KeyFilters::attach(ui->Text8, KeyFilters::CodeKeys);

    ui::on(ui->Command3D2).Click(this, &Form42::Command3D2_Click);
    ui::on(ui->Command3D5).Click(this, &Form42::Command3D5_Click);
}

// A Null field leaves its control as designed: box empty, check box clear,
// neither option button chosen.
void Form42::Form_Load()
{
    // The window assumes the settings live on the table's first row.
    Settings_ = vorna::state().MainDatabase.openRecordset(QStringLiteral("REGISTRO"));
    Settings_.MoveFirst();

    auto show = [this](const char* field, QLineEdit* box) {
        const Variant value = Settings_.field(QLatin1String(field));
        if (!value.isNull())
            box->setText(rt::CStr(value));
    };
    // Same reading as show, for the masked rate boxes.
    auto showRate = [this](const char* field, ui::MaskEdBox* box) {
        const Variant value = Settings_.field(QLatin1String(field));
        if (!value.isNull())
            box->setText(rt::CStr(value));  // the regional form, with its decimal comma
    };
    show("NOME", ui->Text2);
    show("ENDERECO", ui->Text1);
    show("BAIRRO", ui->Text3);
    show("CIDADE", ui->Text4);
    show("UF", ui->Text5);
    show("CEP", ui->Text8);
    show("FONE1", ui->Text6);
    show("FONE2", ui->Text7);
    showRate("I9", ui->MaskEdBox1);
    showRate("I8", ui->MaskEdBox2);
    showRate("I3", ui->MaskEdBox3);
    show("PASSE1", ui->Text9);
    show("PASSE2", ui->Text10);
    show("PASSE3", ui->Text11);
    show("PASSE4", ui->Text12);
    show("EMISSOR", ui->Text16);
    show("ENVIOEMAIL", ui->Text17);
    show("SENHA", ui->Text15);
    show("USUARIO", ui->Text14);
    show("SMTP", ui->Text13);

    // The codes are compared exactly; any other value leaves the control as designed.
    const Variant language = Settings_.field(QStringLiteral("INGLES"));
    // The match is exact: "i" or "I " leaves the check box as designed, and so does Null.
    if (language.identical(Variant("I")))
        ui->Check2->setValue(ui::CheckBox::Checked);
    else if (language.identical(Variant("P")))
        ui->Check2->setValue(ui::CheckBox::Unchecked);
    const Variant cost = Settings_.field(QStringLiteral("CUSTO"));
    if (cost.identical(Variant("S")))
        ui->Check3->setValue(ui::CheckBox::Checked);
    else if (cost.identical(Variant("N")))
        ui->Check3->setValue(ui::CheckBox::Unchecked);
    const Variant mail = Settings_.field(QStringLiteral("EMAIL"));
    if (mail.identical(Variant("E")))
        ui->OptionButton1->setValue(true);
    else if (mail.identical(Variant("O")))
        ui->OptionButton2->setValue(true);
    // The row snapshot is taken after every control is filled and before the boxes are remembered,
    // so both describe the same moment for writeSettings.
    shownSettings_ = Settings_.shownRow();
    rememberShownBoxes();
}

void Form42::rememberShownBoxes()
{
    // These are exactly the 24 controls writeSettings asks changed() about; one left out here
    // would have no shown value to compare against.
    shownBoxes_.remember({ui->Text2, ui->Text1, ui->Text3, ui->Text4, ui->Text5, ui->Text8, ui->Text6, ui->Text7,
                          ui->MaskEdBox1, ui->MaskEdBox2, ui->MaskEdBox3, ui->Text9, ui->Text10, ui->Text11,
                          ui->Text12, ui->Text16, ui->Text17, ui->Text15, ui->Text14, ui->Text13, ui->Check2,
                          ui->Check3, ui->OptionButton1, ui->OptionButton2});
}

void Form42::Form_Unload()
{
    // Dropping the recordset and both snapshots makes the next load start from the stored row.
    Settings_ = {};
    shownSettings_ = {};
    shownBoxes_.forget();
}

void Form42::Command3D2_Click()
{
    // The boxes are checked in order and the first blank one stops the save; PASSE4 may stay
    // blank.
    if (blank(ui->Text9)) {
        attention(QStringLiteral("PREENCHA A SENHA DE EXCLUSÃO!"));
        return;
    }
    if (blank(ui->Text10)) {
        attention(QStringLiteral("PREENCHA A SENHA DE ALTERAÇÃO!"));
        return;
    }
    if (blank(ui->Text11)) {
        attention(QStringLiteral("PREENCHA A SENHA DE BAIXAS!"));
        return;
    }
    // Confirmed only once the row is stored; the boxes stay as they stand,
    // and what they show is the base of the next save. A refused save keeps
    // what was typed.
    if (writeSettings()) {
        rememberShownBoxes();
        // The confirmation shows only after the boxes are remembered, so a box typed while it is
        // up counts as a change.
        attention(SettingsUpdated);
    }
}

// The boxes by the captions the window gives them, for a value a field refuses.
QString Form42::captionOf(const QString& field)
{
    static const std::pair<const char*, const char*> captions[] = {
        {"NOME", "Nome"},
        {"ENDERECO", "Endereço"},
        {"BAIRRO", "Bairro"},
        {"CIDADE", "Cidade"},
        {"UF", "UF"},
        {"CEP", "CEP"},
        {"FONE1", "Telefone"},
        {"FONE2", "Email"},
        {"SMTP", "SMTP"},
        {"USUARIO", "Usuário"},
        {"SENHA", "Senha"},
        {"EMISSOR", "Emissor"},
        {"ENVIOEMAIL", "Email base"},
        {"I9", "% IOF Vida (911- 912 - 913 - 914 - 916 - 811 - 812)"},
        {"I8", "% IOF Saúde (871- 872)"},
        {"I3", "% IOF RE (Demais Ramos - 311 - 761 - 711 - 511, etc)"},
        {"PASSE1", "Senha de Exclusão de Documentos e Clientes"},
        {"PASSE2", "Senha para Alteração do percentual de Comissão"},
        {"PASSE3", "Senha para Baixa de Comissões"},
        {"PASSE4", "Senha para Alterar Produtores em Documento"},
    };
    // Names are matched ignoring case, so "nome" also gives "Nome"; a field not listed comes back
    // as given.
    for (const auto& [name, caption] : captions)
        if (field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(caption);
    return field;
}

// Changes only the boxes changed since they were shown (at the load step or
// the last save), so what another workstation stored in the others stays;
// one it changed in the same boxes refuses the save.
bool Form42::writeSettings()
{
    // A refused save is reported under the settings record, with field names turned into the
    // window's captions.
    StoreFailure failure;
    failure.record = SettingsRecord;
    failure.captionOf = &Form42::captionOf;
    const RecordStore store{vorna::state().MainDatabase, Settings_, {}, {}, failure};
    return storeRecord(store, [this](db::Recordset&) {
        Settings_.Edit(shownSettings_);
        // Every field below is written only when changed() reports its control as changed since
        // the last remember.
        const auto changed = [this](const QWidget* box) { return shownBoxes_.changed(box); };

        // Company lines go in as typed, blanks around them included.
        auto asTyped = [&](const char* field, const QLineEdit* box) {
            // A box the user cleared is changed but blank and is skipped: NOME erased from "ACME"
            // keeps "ACME".
            if (changed(box) && !blank(box))
                Settings_.setField(QLatin1String(field), Variant(box->text()));
        };
        asTyped("NOME", ui->Text2);
        asTyped("ENDERECO", ui->Text1);
        asTyped("BAIRRO", ui->Text3);
        asTyped("CIDADE", ui->Text4);
        asTyped("UF", ui->Text5);
        asTyped("CEP", ui->Text8);
        asTyped("FONE1", ui->Text6);
        asTyped("FONE2", ui->Text7);

        // Read with the decimal comma; a text that is no number refuses the
        // whole save (13).
        auto rate = [&](const char* field, const ui::MaskEdBox* box) {
            // An unchanged box or an empty mask text leaves the stored rate as it is.
            if (!changed(box) || box->Text().isEmpty())
                return;
            double value = 0.0;
            try {
                value = rt::CDbl(Variant(box->Text()));
            } catch (const EngineError& failure) {
                // The engine's failure is rewrapped with the field name, so the report can name
                // the box by its caption.
                throw db::FieldValueError(failure, QLatin1String(field));
            }
            // The rate is stored as a number, not as the typed text.
            Settings_.setField(QLatin1String(field), Variant(value));
        };
        rate("I9", ui->MaskEdBox1);
        rate("I8", ui->MaskEdBox2);
        rate("I3", ui->MaskEdBox3);

        // Unlike the company lines, these lose the blanks around them: "  abc " is stored as
        // "abc".
        auto trimmed = [&](const char* field, const QLineEdit* box) {
            if (changed(box) && !blank(box))
                Settings_.setField(QLatin1String(field), Variant(rt::Trim(box->text())));
        };
        trimmed("PASSE1", ui->Text9);
        trimmed("PASSE2", ui->Text10);
        trimmed("PASSE3", ui->Text11);
        trimmed("PASSE4", ui->Text12);
        trimmed("EMISSOR", ui->Text16);
        trimmed("ENVIOEMAIL", ui->Text17);
        trimmed("SENHA", ui->Text15);
        trimmed("USUARIO", ui->Text14);
        trimmed("SMTP", ui->Text13);

        if (changed(ui->Check2)) {
            // Ticked is stored as "I" and clear as "P", the codes Form_Load reads back.
            const bool english = ui->Check2->Value() == ui::CheckBox::Checked;
            Settings_.setField(QStringLiteral("INGLES"), Variant(english ? "I" : "P"));
        }
        if (changed(ui->Check3)) {
            const bool hideCost = ui->Check3->Value() == ui::CheckBox::Checked;
            // Ticked is stored as "S" and clear as "N".
            Settings_.setField(QStringLiteral("CUSTO"), Variant(hideCost ? "S" : "N"));
        }
        // Outlook Express also when neither button is chosen.
        if (changed(ui->OptionButton1) || changed(ui->OptionButton2))
            Settings_.setField(QStringLiteral("EMAIL"), Variant(ui->OptionButton2->Value() ? "O" : "E"));

        // Update runs inside the lambda, so a refusal surfaces through storeRecord and leaves the
        // result empty.
        Settings_.Update();
        return true;
    }, {}).has_value();
}

void Form42::Command3D5_Click() { Unload(); }

}  // namespace admin

ui::Window& windows::Form42() { return ui::windowRef<admin::Form42>(); }

}  // namespace vorna
