/*
 * Checks the KeySet filters in two ways. KeyFilters::apply is called on key codes, where a refused
 * key is set to 0 with one beep. Real keyboard, paste and input-method events are also sent to the
 * filtered boxes of InputWindow. Beeps go to the fake dialogs, so each test counts them as it goes
 * to tell how many keys were refused.
 */
#include "InputTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>

using namespace vorna;

namespace {

class KeyFiltersTest : public InputTest {};

// passes and refuses are plain character lists, read one char at a time and pushed as codes.
struct SetCase {
    const char* name;
    const KeySet* set;
    const char* passes;
    const char* refuses;  // besides Enter, Escape, the clipboard controls and accented letters
};

const SetCase setCases[] = {
    {"CodeKeys", &KeyFilters::CodeKeys, "0123456789", "-.aZ ,/"},
    {"TextKeys", &KeyFilters::TextKeys, "09AZaz ,-./", "'@_:;("},
    {"RateKeys", &KeyFilters::RateKeys, "0912,", ".- a"},
    {"AmountKeys", &KeyFilters::AmountKeys, "09,-", ". a/"},
    {"NameKeys", &KeyFilters::NameKeys, "09AZaz ,-.", "/'@"},
    {"DocumentNumberKeys", &KeyFilters::DocumentNumberKeys, "09AZaz ,-", "./"},
    {"EmailKeys", &KeyFilters::EmailKeys, "09AZaz@-._", " ,/:"},
    {"WebPageKeys", &KeyFilters::WebPageKeys, "09az.", "AZ-/: "},
    {"LevelCodeKeys", &KeyFilters::LevelCodeKeys, "AMZ", "az09 ."},
};

TEST_F(KeyFiltersTest, EachSetLetsItsCharactersThroughAndRefusesTheRestWithABeep)
{
    // Enter, Escape, Ctrl+C, Ctrl+V, Ctrl+X, ç, Ç, ã, é.
    const std::vector<int> refusedEverywhere = {13, 27, 3, 22, 24, 0xE7, 0xC7, 0xE3, 0xE9};
    for (const SetCase& c : setCases) {
        // Backspace is expected to pass in every set.
        std::vector<int> passes{KeyFilters::Backspace};
        for (const char* p = c.passes; *p; ++p)
            passes.push_back(*p);
        std::vector<int> refuses = refusedEverywhere;
        for (const char* p = c.refuses; *p; ++p)
            refuses.push_back(*p);

        // Reset for each set, so the counts after each loop belong to this set alone: none for
        // passing keys and one per refused key.
        dialogs.beeps = 0;
        for (int code : passes) {
            int k = code;
            // apply takes the code by reference and writes 0 into it to refuse; a passed key comes
            // back unchanged.
            KeyFilters::apply(*c.set, k);
            EXPECT_EQ(k, code) << c.name << " refused " << code;
        }
        EXPECT_EQ(dialogs.beeps, 0) << c.name;
        for (int code : refuses) {
            int k = code;
            KeyFilters::apply(*c.set, k);
            EXPECT_EQ(k, 0) << c.name << " let " << code << " through";
        }
        EXPECT_EQ(dialogs.beeps, static_cast<int>(refuses.size())) << c.name;
    }
}

TEST_F(KeyFiltersTest, AFilteredBoxRefusesCedillaEnterAndPasteAndPassesBackspace)
{
    w->Text1->setFocus();
    QTest::keyClicks(w->Text1, "Av. Brasil/12");
    EXPECT_EQ(w->Text1->text(), "Av. Brasil/12");
    EXPECT_EQ(dialogs.beeps, 0);

    typeChar(w->Text1, u'ç');
    // Both accented letters beep, and neither reaches the text, as the later text checks show.
    typeChar(w->Text1, u'Ã');
    EXPECT_EQ(dialogs.beeps, 2);
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(dialogs.beeps, 3);
    EXPECT_EQ(focused(), w->Text1);  // Enter moves nothing

    QGuiApplication::clipboard()->setText(QStringLiteral("COLADO"));
    // The paste is refused as a key, with a beep, so the clipboard text never reaches the box.
    QTest::keyClick(w->Text1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialogs.beeps, 4);
    EXPECT_EQ(w->Text1->text(), "Av. Brasil/12");
    // Shift+Insert is the same paste, asked about as Ctrl+V.
    QTest::keyClick(w->Text1, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(dialogs.beeps, 5);
    EXPECT_EQ(w->Text1->text(), "Av. Brasil/12");

    QTest::keyClick(w->Text1, Qt::Key_Backspace);
    EXPECT_EQ(w->Text1->text(), "Av. Brasil/1");
    // Keys that type nothing keep their usual meaning, without a beep.
    QTest::keyClick(w->Text1, Qt::Key_Home);
    // Delete at the start removes the A, so navigation and deletion keys still work under the
    // filter.
    QTest::keyClick(w->Text1, Qt::Key_Delete);
    EXPECT_EQ(w->Text1->text(), "v. Brasil/1");
    EXPECT_EQ(dialogs.beeps, 5);
}

TEST_F(KeyFiltersTest, LettersComposedByAnInputMethodOrTypedWithAltAreFilteredToo)
{
    w->Text1->setFocus();
    auto commit = [this](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(w->Text1, &event);
    };
    commit(QStringLiteral("Jo"));
    commit(QStringLiteral("ã"));  // a dead tilde and "a"
    EXPECT_EQ(dialogs.beeps, 1);
    // The é is refused, while the rest of the commit, a blank and o, still goes in, which gives Jo
    // o.
    commit(QStringLiteral("é o"));
    EXPECT_EQ(dialogs.beeps, 2);
    EXPECT_EQ(w->Text1->text(), "Jo o");
    // An accent committed after its letter is the accented letter, refused
    // whole: the letter does not slip in without it.
    commit(QStringLiteral("e\u0301"));
    EXPECT_EQ(dialogs.beeps, 3);
    EXPECT_EQ(w->Text1->text(), "Jo o");

    // With Alt held, the event's text is what gets filtered: ç is refused, and so is the
    // semicolon, which TextKeys does not pass.
    QTest::sendKeyEvent(QTest::Click, w->Text1, Qt::Key_C, QStringLiteral("ç"), Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Click, w->Text1, Qt::Key_Semicolon, QStringLiteral(";"), Qt::AltModifier);
    EXPECT_EQ(dialogs.beeps, 5);
    EXPECT_EQ(w->Text1->text(), "Jo o");
}

TEST_F(KeyFiltersTest, AmountBoxTakesTheDecimalCommaAndRefusesThePoint)
{
    w->MaskEdBox3->setFocus();
    QTest::keyClicks(w->MaskEdBox3, "1");
    // The point is refused with one beep and the comma is kept, so 1.234,56 typed comes out as
    // 1234,56.
    QTest::keyClicks(w->MaskEdBox3, ".");
    QTest::keyClicks(w->MaskEdBox3, "234,56");
    EXPECT_EQ(w->MaskEdBox3->Text(), "1234,56");
    EXPECT_EQ(dialogs.beeps, 1);
}

TEST_F(KeyFiltersTest, AmountBoxSelectsItsFirstTwelveCharactersOnArrival)
{
    w->MaskEdBox3->setText(QStringLiteral("123456789012345"));
    w->MaskEdBox1->setFocus();
    QTest::keyClick(w->MaskEdBox1, Qt::Key_Tab);  // the empty end date lets the focus on
    ASSERT_EQ(focused(), w->MaskEdBox2);
    QTest::keyClick(w->MaskEdBox2, Qt::Key_Tab);
    ASSERT_EQ(focused(), w->MaskEdBox3);
    // The selection covers 12 of the 15 characters, so typing 9 replaces them and leaves 9
    // followed by 345.
    EXPECT_EQ(w->MaskEdBox3->selectedText(), "123456789012");
    QTest::keyClicks(w->MaskEdBox3, "9");
    EXPECT_EQ(w->MaskEdBox3->Text(), "9345");
}

}  // namespace
