/*
 * Checks the rights panel of the user window against the independent RightPlaces list. Each check
 * box must sit where its row caption and column heading cross, display and save exactly its own
 * field, and show ticked only for a stored "S" while a save leaves untouched boxes as stored. A
 * parameterized suite adds a user through the window with a chosen set of ticked boxes, closes it,
 * logs in as that user through the login window and compares the session's rights field by field
 * against the choice.
 */
#include "UserWindowFixture.h"
#include "support/TestAccess.h"

#include "shell/ProgramEnd.h"
#include "shell/UserRights.h"

#include <QLabel>
#include <QPushButton>

namespace vorna::test {
namespace {

// Adds to the user-window fixture only a lookup of the panel's captions by their text.
class RightsTest : public UserWindowFixture {
protected:
    // A label of the rights panel by its text.
    QLabel* panelLabel(const QString& text)
    {
        // Searches every QLabel under Frame3D2 and returns the first whose text matches exactly,
        // so two labels with the same caption would yield whichever findChildren lists first.
        for (QLabel* label : w().Frame3D2->findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        // Null when no caption matches; the caller asserts before touching any geometry.
        return nullptr;
    }
};

TEST_F(RightsTest, EachBoxSitsInItsRowAndColumn)
{
    open();
    for (const RightPlace& place : RightPlaces) {
        SCOPED_TRACE(place.field);
        QCheckBox* check = box(place);
        QLabel* row = panelLabel(QString::fromUtf8(place.row));
        QLabel* column = panelLabel(QString::fromUtf8(place.column));
        // ASSERT here returns from the whole test, so one missing box or caption stops the
        // remaining fields from being checked.
        ASSERT_TRUE(check && row && column);
        // Only the box's centre is placed: it must fall within the row caption's vertical span and
        // the column heading's horizontal span.
        const QPoint centre = check->geometry().center();
        EXPECT_GE(centre.y(), row->geometry().top());
        EXPECT_LE(centre.y(), row->geometry().bottom());
        EXPECT_GE(centre.x(), column->geometry().left());
        EXPECT_LE(centre.x(), column->geometry().right());
        EXPECT_TRUE(check->isVisibleTo(&window()));
    }
}

TEST_F(RightsTest, EachBoxShowsExactlyItsOwnField)
{
    // Emptying the table leaves the one-right users below as the only rows, so navigation meets
    // them in RightPlaces order.
    execSql("DELETE FROM USUARIOS");
    // One user per right, identified by the field name and holding that right alone, every other
    // right "N".
    for (const RightPlace& place : RightPlaces)
        addUser(QLatin1String(place.field), QStringLiteral("Só ") + place.field, {QLatin1String(place.field)});
    open();
    click(w().Command3D8);
    for (const RightPlace& place : RightPlaces) {
        SCOPED_TRACE(place.field);
        // Asserted because a navigation order different from the list would make every later
        // comparison pair the wrong user and field.
        ASSERT_EQ(w().Text2->text(), QLatin1String(place.field));
        EXPECT_EQ(tickedFields(), std::vector<QString>{QLatin1String(place.field)});
        // No "Próximo" after the last place: stepping past the end brings up the no-records box,
        // which this test sets no answer for.
        if (&place != &RightPlaces[RightCount - 1])
            click(w().Command3D6);
    }
}

TEST_F(RightsTest, EachBoxStoresExactlyItsOwnField)
{
    open();
    // ADMIN holds code 1, so the first addition gets 2 and each later one the next code.
    int expectedCode = 2;
    for (const RightPlace& place : RightPlaces) {
        SCOPED_TRACE(place.field);
        type(w().Text2, QLatin1String(place.field));
        type(w().Text3, QStringLiteral("Só ") + place.field);
        // The window is blank when opened and again after each save, so this one click leaves only
        // this box ticked.
        click(box(place));
        // The answer is queued before the click that raises the report box naming the new code.
        dialogs.expectOk(newUserText(expectedCode));
        click(w().Command3D1);
        EXPECT_EQ(storedRights(expectedCode), std::vector<QString>{QLatin1String(place.field)});
        expectEveryRightWritten(expectedCode);
        expectBlank();
        ++expectedCode;
    }
}

// A stored right that is neither "S" nor "N" shows unticked and is rewritten as "N".
TEST_F(RightsTest, OnlyAnSShowsTickedAndASaveLeavesTheRightsLeftAsShownAsStored)
{
    // CGE NULL, PRF lowercase and ICC an odd letter, plus OCU and BXR already "N" in the fresh
    // installation, give five boxes expected unticked; DTIDENT is cleared to see whether an
    // unchanged save stamps it.
    execSql("UPDATE USUARIOS SET CGE = NULL, PRF = 's', ICC = 'X', DTIDENT = NULL");
    open();
    click(w().Command3D8);
    const std::vector<QString> ticked = tickedFields();
    for (const char* field : {"CGE", "PRF", "ICC", "OCU", "BXR"})
        EXPECT_EQ(std::count(ticked.begin(), ticked.end(), QLatin1String(field)), 0) << field;
    // Of the 45 rights, 45 - 5 = 40 stay ticked.
    EXPECT_EQ(ticked.size(), size_t(RightCount - 5));

    click(w().Command3D1);  // saved unchanged
    EXPECT_TRUE(dialogs.boxes.empty());
    // storedRights counts only an exact "S", so the odd values left in place do not appear in it.
    EXPECT_EQ(storedRights(1), ticked);
    // A check box left as shown is no change: what is stored stays.
    db::Recordset admin = user(1);
    EXPECT_TRUE(admin.field("CGE").isNull());
    EXPECT_TRUE(admin.field("PRF").identical(Variant("s")));
    EXPECT_TRUE(admin.field("ICC").identical(Variant("X")));
    // DTIDENT, cleared above, now holds the fixture's fixed clock: the save stamped the row
    // although nothing shown was changed.
    EXPECT_TRUE(admin.field("DTIDENT").identical(Variant::date(QDateTime(QDate(2024, 5, 10), QTime(9, 30, 15)))));
    EXPECT_TRUE(admin.field("NOME").identical(Variant("ADMIN")));
    EXPECT_TRUE(admin.field("USUA").identical(Variant("Administrador")));
}

// ---- a user added here logs in with exactly the rights ticked ----------------

struct RightsChoice {
    // Names the instantiation through the generator passed to INSTANTIATE_TEST_SUITE_P.
    const char* what;
    std::vector<QString> fields;
};

// Every right field in panel order, for the choice that ticks them all.
std::vector<QString> allFields()
{
    std::vector<QString> all;
    for (const RightPlace& place : RightPlaces)
        all.push_back(QLatin1String(place.field));
    return all;
}

const RightsChoice Choices[] = {
    {"Scattered", {"ICC", "CCC", "PCN", "ACD", "ECS", "ICP", "CCU", "ACW", "ECR", "PCA", "PEM", "PRF", "OCU"}},
    {"OnlyTheRestrictions", {"OCU", "BXR"}},
    {"None", {}},
    {"Every", allFields()},
};

class AddedUserLogsInTest : public RightsTest, public ::testing::WithParamInterface<RightsChoice> {
protected:
    void SetUp() override
    {
        RightsTest::SetUp();
        // Program ends are counted instead of carried out, so a login that would end the program
        // shows as a nonzero count.
        shell::setEndProgramHandler([this] { ++programEnds; });
    }
    void TearDown() override
    {
        RightsTest::TearDown();
        // Reset after the base teardown so no handler capturing this fixture outlives it.
        shell::setEndProgramHandler({});
    }
    int programEnds = 0;
};

TEST_P(AddedUserLogsInTest, WithExactlyTheRightsTicked)
{
    const RightsChoice& choice = GetParam();
    open();
    type(w().Text2, "JOAO");
    type(w().Text3, "João da Silva");
    // The window opens blank, so only the chosen boxes end up ticked.
    tick(choice.fields);
    dialogs.expectOk(newUserText(2));
    click(w().Command3D1);
    click(w().Command3D5);
    ASSERT_EQ(window().state(), ui::Window::State::NotLoaded);

    // The next run of the program: nobody logged in yet.
    shell::ClearLoggedInUser();
    state().session.AccessLevelWord.clear();
    ui::Window& login = windows::Form1();
    login.Show();
    login.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
    type(controlOf<QLineEdit>(login, "Text1"), "MASTER");
    type(controlOf<QLineEdit>(login, "Text2"), "JOAO");
    click(controlOf<QPushButton>(login, "Command1"));

    // Form2 being shown is what marks the login as accepted.
    ASSERT_EQ(windows::Form2().state(), ui::Window::State::Shown) << "logged in";
    EXPECT_EQ(programEnds, 0);
    const ProgramState& s = state();
    EXPECT_EQ(s.session.AccessLevelWord, level::Total);
    EXPECT_EQ(s.session.UserIdent, 2);
    EXPECT_TRUE(s.session.UserIdentification.identical(Variant("JOAO")));
    EXPECT_EQ(s.session.UserDisplayName, "João da Silva");
    for (const RightPlace& place : RightPlaces) {
        // A place counts as chosen when its field appears at least once in the choice.
        const bool chosen = std::count(choice.fields.begin(), choice.fields.end(), QLatin1String(place.field)) > 0;
        // Every one of the places is checked, so the "None" choice requires 45 rights of exactly
        // "N".
        EXPECT_TRUE(s.session.right(QString::fromLatin1(place.field)).identical(Variant(chosen ? "S" : "N")))
            << place.field;
    }
}

// Instances are named after each choice's what, such as Scattered or Every.
INSTANTIATE_TEST_SUITE_P(Rights, AddedUserLogsInTest, ::testing::ValuesIn(Choices),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace vorna::test
