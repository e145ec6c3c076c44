#include "documents/DocumentFields.h"
#include "documents/Form14.h"
#include "documents/InstalmentPanel.h"
#include "documents/instalments/SeriesEdits.h"

#include "common/ProgramState.h"

#include <QTimer>

namespace vorna::documents {

void Form14::ClearDocumentForm(const db::Recordset* toShow)
{
    // The claim signal off.
    Timer1->stop();
    for (QWidget* hidden : std::initializer_list<QWidget*>{ui->Label6, ui->Command3, ui->Frame3D16, ui->Frame1})
        hidden->setVisible(false);

    values_.ClientBranch = 0;
    values_.CoinsurerCodes = {};
    ui->Text23->setText(QStringLiteral("1"));
    values_.LoadedInstalmentCount = 0;
    // No writer may store one document's series on the next one shown, nor
    // its due dates and values left in the panel, nor the percentages an
    // opening of the panel kept out of a user's sight. The percentage columns
    // stay for the endorsement generator, which takes them as they stand.
    instalments::forgetSeries(values_.Instalments);
    values_.MaskedPercentages.reset();
    values_.Instalments.SameCountFlag = 0;
    for (int k = 1; k <= instalments::InstalmentValues::kInstalments; ++k) {
        panel::dueBox(this, k)->setText(QString());
        panel::valueBox(this, k)->setText(QString());
    }
    // A quotation imported for one document never gives a later one its client.
    values_.ImportedProspect.forgetClientValues();
    values_.PreviousProducerCode = {};
    values_.PreviousProducerCode5 = 0;

    ClearDocumentControls(fieldTable(), toShow);
}

void Form14::ClearWithNothingShown()
{
    ClearDocumentForm();
    for (QWidget* button :
         std::initializer_list<QWidget*>{ui->Command3D3, ui->Command3D13, ui->Command3D11, ui->Command3D15,
                                         ui->Command3D16, ui->Command3D20, ui->Command3D22})
        button->setEnabled(false);
}

void Form14::Command3D1_Click()
{
    ClearWithNothingShown();
    ui->MSFlexGrid1->setVisible(false);
}

// The window's values stay for the next opening; only its controls go.
void Form14::Command3D5_Click()
{
    vorna::state().handOver.CallerCode = Variant(caller::Normal);
    Unload();
}

// However the window goes, the panel's opening goes with it.
void Form14::Form_Unload() { values_.MaskedPercentages.reset(); }

}  // namespace vorna::documents
