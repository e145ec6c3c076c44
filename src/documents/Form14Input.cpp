// What the document window lets the user type and what it selects as a box is
// entered: the key filters, select-on-focus, the date checks, and the entry
// handlers of the amount, line-of-business and producer boxes.
#include "documents/DocumentFields.h"
#include "documents/Form14.h"
#include "documents/InstalmentPanel.h"

#include "common/DateCheck.h"
#include "common/KeyFilters.h"
#include "common/SelectOnFocus.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/LeaveCheck.h"

namespace vorna::documents {

namespace {

// Pairs a box's object name with the key set its filter lets through. The set is held by
// reference, so each entry points at the one KeyFilters set it names, not a copy of it.
struct FilteredBox {
    const char* name;
    const KeySet& keys;
};

// Every other box of the window takes any character.
const FilteredBox FilteredBoxes[] = {
    // Amounts: premium, commission, producer slots, co-insurers; the
    // instalment panel's follow below.
    {"MaskEdBox1", KeyFilters::AmountKeys},
    {"MaskEdBox2", KeyFilters::AmountKeys},
    {"MaskEdBox3", KeyFilters::AmountKeys},
    {"MaskEdBox4", KeyFilters::AmountKeys},
    {"MaskEdBox19", KeyFilters::AmountKeys},
    {"MaskEdBox10", KeyFilters::AmountKeys},
    {"MaskEdBox6", KeyFilters::AmountKeys},
    {"MaskEdBox12", KeyFilters::AmountKeys},
    {"MaskEdBox15", KeyFilters::AmountKeys},
    {"MaskEdBox13", KeyFilters::AmountKeys},
    {"MaskEdBox16", KeyFilters::AmountKeys},
    {"MaskEdBox14", KeyFilters::AmountKeys},
    {"MaskEdBox17", KeyFilters::AmountKeys},
    {"MaskEdBox75", KeyFilters::AmountKeys},
    {"MaskEdBox76", KeyFilters::AmountKeys},
    {"MaskEdBox77", KeyFilters::AmountKeys},
    {"MaskEdBox82", KeyFilters::AmountKeys},
    {"MaskEdBox81", KeyFilters::AmountKeys},
    {"MaskEdBox57", KeyFilters::AmountKeys},
    {"MaskEdBox80", KeyFilters::AmountKeys},
    // Codes and numbers.
    {"Text1", KeyFilters::CodeKeys},
    {"Text9", KeyFilters::CodeKeys},
    {"Text4", KeyFilters::CodeKeys},
    {"Text7", KeyFilters::CodeKeys},
    {"Text8", KeyFilters::CodeKeys},
    {"Text11", KeyFilters::CodeKeys},
    {"Text18", KeyFilters::CodeKeys},
    {"Text25", KeyFilters::CodeKeys},
    {"Text26", KeyFilters::CodeKeys},
    {"Text32", KeyFilters::CodeKeys},
    {"Text33", KeyFilters::CodeKeys},
    {"Text20", KeyFilters::CodeKeys},
    {"Text23", KeyFilters::CodeKeys},
    {"Text30", KeyFilters::CodeKeys},
    // Policy numbers.
    {"Text2", KeyFilters::TextKeys},
    {"Text3", KeyFilters::TextKeys},
    {"Text13", KeyFilters::TextKeys},
};

// Pairs a box's object name with the width handed to SelectOnFocus. These are the same figures the
// entry handlers pass themselves: 12 for the amount boxes and 6 for MaskEdBox6.
struct SelectingBox {
    const char* name;
    int width;
};

// The boxes that only select; MaskEdBox3, MaskEdBox4, MaskEdBox6 and Text20
// select first thing in their own entry handlers.
const SelectingBox SelectingBoxes[] = {
    {"MaskEdBox1", 12},  {"MaskEdBox2", 12},  {"MaskEdBox19", 12}, {"MaskEdBox10", 6},  {"MaskEdBox12", 12},
    {"MaskEdBox15", 12}, {"MaskEdBox13", 12}, {"MaskEdBox16", 12}, {"MaskEdBox14", 12}, {"MaskEdBox17", 12},
    {"MaskEdBox75", 12}, {"MaskEdBox76", 12}, {"MaskEdBox77", 12}, {"MaskEdBox82", 12}, {"MaskEdBox81", 12},
    {"MaskEdBox57", 12}, {"MaskEdBox80", 12}, {"MaskEdBox7", 10},  {"MaskEdBox8", 10},  {"MaskEdBox9", 10},
    {"MaskEdBox56", 10}, {"MaskEdBox60", 10}, {"MaskEdBox61", 10}, {"Text9", 5},        {"Text4", 3},
    {"Text7", 4},        {"Text14", 17},      {"Text2", 17},       {"Text3", 17},       {"Text13", 17},
    {"Text11", 4},
};

// Dates that may stay untouched; the due dates of the instalment panel may not.
const char* const OptionalDates[] = {"MaskEdBox7", "MaskEdBox56", "MaskEdBox58", "MaskEdBox59", "MaskEdBox60"};
}  // namespace

void Form14::connectFieldEntry()
{
    // Each listed name is looked up as a QWidget. A box that is filtered here but missing from
    // SelectingBoxes still gets its key filter. MaskEdBox3, MaskEdBox4 and Text20 are such boxes,
    // and their selection comes from their GotFocus handlers instead.
    for (const FilteredBox& filtered : FilteredBoxes)
        KeyFilters::attach(&documents::control<QWidget>(*this, filtered.name), filtered.keys);
    for (const SelectingBox& selecting : SelectingBoxes)
        SelectOnFocus::attach(&documents::control<QLineEdit>(*this, selecting.name), selecting.width);
    // MaskEdBox58 and MaskEdBox59 get a date check here even though neither is in SelectingBoxes.
    for (const char* date : OptionalDates)
        attachDateCheck(&documents::control<ui::MaskEdBox>(*this, date));
    // The panel's twelve rows, k from 1 to 12, are reached through the panel helpers rather than
    // by name. Their commission and pass-on boxes take amount keys, like the header amounts do,
    // and each due box gets the strict check.
    for (int k = 1; k <= 12; ++k) {
        KeyFilters::attach(panel::commissionBox(this, k), KeyFilters::AmountKeys);
        KeyFilters::attach(panel::passOnBox(this, k), KeyFilters::AmountKeys);
        attachStrictDateCheck(panel::dueBox(this, k));
    }

    // Text4 and Text20 go through LeaveCheck because their handlers return a bool. Text4_LostFocus
    // returns false for a line code that RAMOS lacks, and Text20_LostFocus returns false for a
    // count outside 1 to 12. The other handlers return nothing and are hooked with ui::on.
    ui::LeaveCheck::attach(ui->Text4, [this] { return Text4_LostFocus(); });
    ui::on(ui->MaskEdBox1).LostFocus(this, &Form14::MaskEdBox1_LostFocus);
    // MaskEdBox3 and MaskEdBox4 work on entry, not on leaving. MaskEdBox3 checks the start date
    // and the line, then calls DefaultPolicyCost. MaskEdBox4 recomputes the IOF from MaskEdBox1 to
    // MaskEdBox3.
    ui::on(ui->MaskEdBox3).GotFocus(this, &Form14::MaskEdBox3_GotFocus);
    ui::on(ui->MaskEdBox4).GotFocus(this, &Form14::MaskEdBox4_GotFocus);
    // On entry, Text20 writes the sum of MaskEdBox1, 2, 3, 4 and 19 into MaskEdBox5. The gross
    // premium therefore shows before the count is checked on leaving.
    ui::on(ui->Text20).GotFocus(this, &Form14::Text20_GotFocus);
    ui::LeaveCheck::attach(ui->Text20, [this] { return Text20_LostFocus(); });
    ui::on(ui->MaskEdBox10).LostFocus(this, &Form14::MaskEdBox10_LostFocus);
    // The GotFocus hook records the shown percentage in PreviousCommissionPercent. The LostFocus
    // hook opens password panel 2 only when the percentage differs from that value. If the
    // GotFocus hook were dropped, the comparison would be made against a stale value.
    ui::on(ui->MaskEdBox6).GotFocus(this, &Form14::MaskEdBox6_GotFocus).LostFocus(this, &Form14::MaskEdBox6_LostFocus);
    ui::on(ui->Text18).GotFocus(this, &Form14::Text18_GotFocus).LostFocus(this, &Form14::Text18_LostFocus);
    ui::on(ui->Text25).GotFocus(this, &Form14::Text25_GotFocus).LostFocus(this, &Form14::Text25_LostFocus);
    ui::on(ui->Text26).GotFocus(this, &Form14::Text26_GotFocus).LostFocus(this, &Form14::Text26_LostFocus);
    ui::on(ui->Text32).GotFocus(this, &Form14::Text32_GotFocus).LostFocus(this, &Form14::Text32_LostFocus);
    ui::on(ui->Text33).GotFocus(this, &Form14::Text33_GotFocus).LostFocus(this, &Form14::Text33_LostFocus);
}

}  // namespace vorna::documents
