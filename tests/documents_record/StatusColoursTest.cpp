// The fields in the colour of the shown document's status; the status list in
// the colour of the word picked in it.
#include "DocumentWindowFixture.h"

#include "documents/StatusColours.h"
#include "platform/controls/PickList.h"

#include <QRegularExpression>

namespace vorna::documents::testing {
namespace {

// Every test works on the fixture's document window; colourAll lets a test start from one known
// text colour on all of its children.
class StatusColoursTest : public DocumentWindowFixture {
protected:
    void colourAll(const QColor& c)
    {
        for (QWidget* w : window->findChildren<QWidget*>())
            setTextColour(*w, c);
    }
};

// Baseline colour, unlike each colour in the cases, so a field that still shows it was left alone
// by ColourFieldsByStatus.
const QColor Start(1, 2, 3);

TEST_F(StatusColoursTest, EachStatusColoursItsSixtyNineFieldsAndNoOther)
{
    struct Case {
        Variant status;
        std::optional<QColor> colour;
    };
    // Five statuses each give one colour to 69 fields; a lowercase "v", an unknown "X" and a null
    // status colour none, which the count of zero checks.
    const Case cases[] = {
        {"E", QColor(192, 0, 0)}, {"I", QColor(0, 0, 0)}, {"N", QColor(0, 128, 0)}, {"R", QColor(255, 0, 255)},
        {"V", QColor(0, 0, 255)}, {"v", std::nullopt},    {"X", std::nullopt},      {Variant::null(), std::nullopt},
    };
    for (const Case& c : cases) {
        // Reset every round so colours from the previous case are not counted again.
        colourAll(Start);
        db::Recordset rs = addDocument({{"VIGENTE", c.status}});
        ColourFieldsByStatus(fields->statusColoured, rs);
        int coloured = 0;
        // Only widgets named Text, Combo or MaskEdBox followed by digits count toward the 69;
        // other children are not counted even when recoloured.
        static const QRegularExpression controlName(QStringLiteral("^(Text|Combo|MaskEdBox)\\d+$"));
        for (QWidget* w : window->findChildren<QWidget*>())
            if (controlName.match(w->objectName()).hasMatch() && textColour(*w) != Start)
                ++coloured;
        EXPECT_EQ(coloured, c.colour ? 69 : 0) << c.status;
        if (!c.colour)
            continue;
        for (const char* name : {"Text1", "Text33", "Combo1", "Combo19", "MaskEdBox59", "MaskEdBox82"})
            EXPECT_EQ(textColour(at<QWidget>(name)), *c.colour) << name;
        // Fields of the same kinds that must keep Start, showing that the colouring picks fields
        // rather than whole kinds of control.
        for (const char* name : {"Text5", "Text15", "Text30", "Combo15", "MaskEdBox57", "MaskEdBox83"})
            EXPECT_EQ(textColour(at<QWidget>(name)), Start) << name;
    }
}

TEST_F(StatusColoursTest, APickInTheStatusListColoursTheListAlone)
{
    db::Recordset rs = addDocument({{"VIGENTE", "N"}});
    ColourFieldsByStatus(fields->statusColoured, rs);
    auto& list = at<ui::PickList>("Combo1");
    list.setListIndex(1);  // "IMPRODUTIVO"
    EXPECT_EQ(textColour(list), QColor(0, 0, 0));
    // Text2 keeps the green of status N: the pick recolours the list alone.
    EXPECT_EQ(textColour(at<QWidget>("Text2")), QColor(0, 128, 0));
    list.setListIndex(4);  // "VIGENTE"
    EXPECT_EQ(textColour(list), QColor(0, 0, 255));
    // No word: the colour stays.
    list.setListIndex(-1);
    EXPECT_EQ(textColour(list), QColor(0, 0, 255));
}

// A control goes back to a colour it showed before with the palette it had
// then, unless other code changed its palette meanwhile: that change stays.
TEST_F(StatusColoursTest, AColourComingBackKeepsWhatOtherCodeSetMeanwhile)
{
    auto& box = at<QWidget>("Text2");
    setTextColour(box, QColor(192, 0, 0));
    setTextColour(box, QColor(0, 0, 255));
    // Other code changes only Base after blue is shown; each later colour, including the red shown
    // before, must keep that yellow and set ButtonText along with the text colour.
    QPalette yellow = box.palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    box.setPalette(yellow);
    for (const QColor& c : {QColor(192, 0, 0), QColor(0, 128, 0), QColor(192, 0, 0)}) {
        setTextColour(box, c);
        EXPECT_EQ(textColour(box), c);
        EXPECT_EQ(box.palette().color(QPalette::ButtonText), c);
        EXPECT_EQ(box.palette().color(QPalette::Base), QColor(Qt::yellow)) << c.name().toStdString();
    }
}

}  // namespace
}  // namespace vorna::documents::testing
