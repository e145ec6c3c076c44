#pragma once
#include "common/RecordWindowPatternFields.h"
#include "platform/controls/Window.h"
#include "platform/database/Recordset.h"
#include "ui_Form42.h"

namespace vorna::admin {

// The system-parameters window: shows and edits the one settings row
// (REGISTRO): the brokerage's name and address, the mail-sending settings,
// the three IOF rates, the four operation passwords and the mail-program,
// language and cost options. A blank box keeps what is stored, so no field
// can be emptied from here. What is saved takes effect at the next start.
class Form42 : public ui::DesignedWindow<Ui::Form42> {
    Q_OBJECT
    friend struct ui::TestAccess<Form42>;

public:
    Form42();

protected:
    void connectControls() override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    void Command3D2_Click();  // "Gravar"
    void Command3D5_Click();  // "Sair"

    // Copies the boxes into the row and stores it; false when the engine
    // refused, with the row as it was stored.
    bool writeSettings();
    // What the boxes show now is what the next save measures its changes by.
    void rememberShownBoxes();
    static QString captionOf(const QString& field);

    db::Recordset Settings_;  // REGISTRO, on its first row
    db::ShownRow shownSettings_;  // the row as the load step showed it
    record::ShownBoxes shownBoxes_;  // and its boxes
};

}  // namespace vorna::admin
