/*
 * Tests what leaving a producer slot's code box does: it fills the slot's list, percentage and
 * value boxes from the PRODUTOR row, refuses producers whose position does not fit the slot, and,
 * on a stored document, opens the producer-change panel when the producer differs. SetUp stores
 * seven producers that differ in position, interest flag, percentages and fixed value. premium()
 * clears the window and enters the amounts before each case. Each case then types a code, tabs out
 * and checks the message, focus and boxes against its row of the table.
 */
#include "FieldEntryFixture.h"

namespace vorna {
namespace {

// Going by the cases, a position-1 producer is taken only in slot 1 and a position-2 producer only
// in slot 2, while positions 0, 3 and null pass in every slot tried; a refusal also empties the
// code box.
const QString Refused = QStringLiteral("PRODUTOR SELECIONADO APENAS PARA POSIÇÃO 1");
const QString NotFound = QStringLiteral("PRODUTOR NAO ENCONTRADO");

// Control names of one producer slot: its list of names, code box, percentage box and value box.
struct Slot {
    const char* list;
    const char* code;
    const char* percent;
    const char* value;
};
// Indexed by slot number minus one, slots 1 to 5 in order.
const Slot Slots[] = {
    {"Combo8", "Text18", "MaskEdBox12", "MaskEdBox15"},  {"Combo9", "Text25", "MaskEdBox13", "MaskEdBox16"},
    {"Combo10", "Text26", "MaskEdBox14", "MaskEdBox17"}, {"Combo18", "Text32", "MaskEdBox75", "MaskEdBox76"},
    {"Combo19", "Text33", "MaskEdBox77", "MaskEdBox82"},
};

class DocumentProducers : public test::FieldEntryFixture {
protected:
    void SetUp() override
    {
        FieldEntryFixture::SetUp();
        // DORA and GIL have no usable interest flag (null, "X"): their value stays 0 at 10 %,
        // while ANA ("C") gets 22, 10 % of 220, and BIA ("S") gets 20, 10 % of 200.
        producer(10, "DORA", "0", Variant::null(), 10);
        producer(11, "ANA", "1", "C", 10);
        producer(12, "BIA", "2", "S", 10);
        // A fixed amount wins over the percentage: CAIO shows 0 % and a value of 150 in every
        // slot.
        producer(13, "CAIO", "3", "C", 10, Variant::null(), 150);
        // EVA's 30 % applies only with Check1 set: 30 % of 220 gives 66, otherwise 10 % gives 22.
        producer(14, "EVA", Variant::null(), "C", 10, 30);
        producer(15, "FABIO", "0", "C", Variant::null());
        producer(16, "GIL", "0", "X", 10);
    }
    // Every producer is stored on branch 1; no new-business percentage and a fixed value of 0
    // unless given.
    void producer(int code, const QString& name, const Variant& position, const Variant& interest,
                  const Variant& renewals, const Variant& newBusiness = Variant::null(), const Variant& fixed = 0)
    {
        addRow("PRODUTOR", {{"CODIGO", code},
                            {"FILIAL", 1},
                            {"NOME", name},
                            {"POSICAO", position},
                            {"JUROS", interest},
                            {"COMISSAO", renewals},
                            {"COMISSAONOVOS", newBusiness},
                            {"FIXO", fixed}});
    }
    // Net premium 1000, interest 100, commission 20 %: the commission is 220
    // on premium and interest, 200 on the premium alone.
    void premium(bool newBusiness)
    {
        clearWindow();
        put({{"MaskEdBox1", "1000"}, {"MaskEdBox2", "100"}, {"MaskEdBox6", "20"}});
        // Check1 picks COMISSAONOVOS over COMISSAO, so FABIO, who has neither, shows 0 % when it
        // is set.
        check("Check1")->setValue(newBusiness ? ui::CheckBox::Checked : ui::CheckBox::Unchecked);
    }
    // Counts the entries equal to name, not whether it is present, so repeated additions show.
    int namesIn(const char* listName, const QString& name) { return int(itemsOf(list(listName)).count(name)); }
};

TEST_F(DocumentProducers, EachSlotFillsItsProducerUnderThePositionRule)
{
    open();
    struct Case {
        int slot;
        QString code;
        bool newBusiness;
        QString message;  // empty: none
        QString name, percent, value;
        int added;          // entries added to the slot's list
        const char* focus;  // after Tab; nullptr: the slot's percentage box
    } cases[] = {
        {1, "11", false, "", "ANA", "10", "22", 1, nullptr},       {2, "11", false, Refused, "", "0", "0", 0, nullptr},
        {1, "12", false, Refused, "", "0", "0", 0, nullptr},       {3, "12", false, Refused, "", "0", "0", 0, nullptr},
        {2, "12", false, "", "BIA", "10", "20", 1, nullptr},       {3, "13", false, "", "CAIO", "0", "150", 1, nullptr},
        {4, "13", false, "", "CAIO", "0", "150", 1, nullptr},      {5, "13", false, "", "CAIO", "0", "150", 1, nullptr},
        {4, "11", false, Refused, "", "0", "0", 0, nullptr},       {5, "12", false, Refused, "", "0", "0", 0, nullptr},
        {1, "10", false, "", "DORA", "10", "0", 1, nullptr},       {5, "10", false, "", "DORA", "10", "0", 1, nullptr},
        {3, "14", false, "", "EVA", "10", "22", 0, nullptr},       {3, "14", true, "", "EVA", "30", "66", 0, nullptr},
        {2, "15", true, "", "FABIO", "0", "0", 1, nullptr},        {2, "16", false, "", "GIL", "10", "0", 1, nullptr},
        {1, "99", false, NotFound, "", "0", "0", 0, "MaskEdBox6"}, {2, "99", false, NotFound, "", "0", "0", 0, nullptr},
        {1, "", false, "", "", "0", "0", 0, "MaskEdBox6"},         {2, "", false, "", "", "0", "0", 0, nullptr},
    };
    for (const Case& c : cases) {
        const Slot& s = Slots[c.slot - 1];
        SCOPED_TRACE(QStringLiteral("slot %1 code %2").arg(c.slot).arg(c.code).toStdString());
        premium(c.newBusiness);
        // The list keeps entries from earlier cases, so growth is measured from this count rather
        // than from empty.
        const int entries = list(s.list)->ListCount();
        type(box(s.code), c.code);
        // The box appears during tab(), so it is queued first; pendingScript() of 0 then shows it
        // was consumed.
        if (!c.message.isEmpty())
            dialogs.expectOk(c.message);
        tab();
        EXPECT_EQ(dialogs.pendingScript(), 0);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(dialogs.lastBox().title,
                      c.message == Refused ? msg::TitleAttention : msg::TitleAttentionExclaimed);
        }
        // An unknown or empty code in slot 1 sends focus to MaskEdBox6, the box premium() fills
        // with 20; every other case lands on the slot's percentage box.
        EXPECT_EQ(focused(), control(c.focus ? c.focus : s.percent));
        // A refused code is cleared, while an unknown one stays as typed.
        EXPECT_EQ(box(s.code)->text(), c.message == Refused ? QString() : c.code);
        EXPECT_EQ(list(s.list)->Text(), c.name);
        EXPECT_EQ(masked(s.percent)->Text(), c.percent);
        EXPECT_EQ(masked(s.value)->Text(), c.value);
        EXPECT_EQ(list(s.list)->ListCount() - entries, c.added);
        EXPECT_FALSE(control("Frame3D2")->isVisible());
    }

    // Left twice, an accepted producer is listed twice more.
    premium(false);
    const int before = namesIn("Combo8", "ANA");
    type(box("Text18"), "11");
    tab();
    // Re-entering and leaving again with the same code adds ANA to the list once more.
    enter(box("Text18"));
    tab();
    EXPECT_EQ(namesIn("Combo8", "ANA") - before, 2);
}

// On a stored document another producer asks for the producer-change
// password; slots 1 to 4 compare codes as text, slot 5 as numbers.
TEST_F(DocumentProducers, AnotherProducerOnAStoredDocumentOpensThePanel)
{
    // Slots 1, 4 and 5 hold producers on the stored document; slots 2 and 3 are empty.
    const int stored = addDocument({{"PROD1", 11}, {"PROD4", 13}, {"PROD5", 13}});
    open();
    struct Case {
        const char* what;
        int slot;
        QString typed;
        bool panel;
        QString message;
    } cases[] = {
        {"slot 1 changed", 1, "10", true, ""},
        {"slot 1 same", 1, "11", false, ""},
        {"slot 1 unknown code", 1, "99", true, NotFound},
        {"slot 2 unknown code", 2, "99", false, NotFound},
        {"slot 2 first producer", 2, "12", true, ""},
        {"slot 4 same number, other text", 4, "013", true, ""},
        {"slot 4 same", 4, "13", false, ""},
        {"slot 5 same number, other text", 5, "013", false, ""},
        {"slot 5 changed", 5, "10", true, ""},
        {"slot 3 refused position", 3, "11", false, Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Showing the document again before each case drops what the previous case typed.
        showStored(stored);
        type(box(Slots[c.slot - 1].code), c.typed);
        if (!c.message.isEmpty())
            dialogs.expectOk(c.message);
        tab();
        EXPECT_EQ(dialogs.pendingScript(), 0);
        // Going by the table, slot 1 asks even for an unknown code, slot 2 asks for any producer
        // where there was none, "013" differs from 13 in slot 4 but not in slot 5, and a refused
        // code never asks.
        EXPECT_EQ(panelOpenFor(4), c.panel);
        closePanel();
    }

    // A new document never asks.
    clearWindow();
    type(box("Text18"), "10");
    tab();
    EXPECT_FALSE(control("Frame3D2")->isVisible());
}

// A code remembered on one document never lets a producer change through on
// another: each clearing forgets the remembered codes.
TEST_F(DocumentProducers, ACodeRememberedOnAnotherDocumentStillAsks)
{
    const int stored = addDocument({{"PROD1", 11}});
    open();
    for (int slot : {2, 5}) {
        SCOPED_TRACE(slot);
        clearWindow();
        type(box(Slots[slot - 1].code), "10");
        tab();
        // Re-entering the box after the tab is what makes the window remember 10 for this slot.
        enter(box(Slots[slot - 1].code));  // remembers 10
        park();
        // The stored document has no producer in slots 2 or 5, so 10 is a change there, and the
        // code remembered on the cleared window must not hide that.
        showStored(stored);
        type(box(Slots[slot - 1].code), "10");
        tab();
        EXPECT_TRUE(panelOpenFor(4));
        closePanel();
    }
}

}  // namespace
}  // namespace vorna
