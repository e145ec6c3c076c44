/*
 * Drives the user-maintenance window through its buttons as a person would and checks both the
 * screen and the USUARIOS rows. Going by the captions test, Command3D1 is Gravar, 2 Limpar, 3
 * Excluir, 5 Sair, 8 Primeiro, 9 Anterior, 6 Próximo and 7 Último. Each message box's answer is
 * queued with dialogs.expectOk, expectYes or expectNo before the click that raises it, and
 * dialogs.boxes records every box shown so a test can count them. The tests cover the opening
 * state, adding, altering, the required-field checks, clearing, deleting, navigation and its ends,
 * the button captions, the logged-in user's own rights, writes blocked by another workstation, and
 * rows changed elsewhere between showing and saving or deleting.
 */
#include "UserWindowFixture.h"
#include "support/SecondWorkstation.h"

#include <QCursor>
#include <QLabel>

namespace vorna::test {
namespace {

class UserWindowTest : public UserWindowFixture {};

TEST_F(UserWindowTest, OpensBlankWithTheFocusInTheIdentificationReadyToAdd)
{
    open();
    EXPECT_EQ(window().windowTitle(), "Cadastro de Usuários");
    EXPECT_EQ(window().size(), QSize(583, 516));
    expectBlank();
    // On failure, names the widget that holds the focus instead.
    EXPECT_EQ(focused(), w().Text2) << (focused() ? focused()->objectName().toStdString() : "none");
    EXPECT_FALSE(w().Text1->isEnabled());
    // Six characters for the identification, fifty for the name.
    EXPECT_EQ(w().Text2->maxLength(), 6);
    EXPECT_EQ(w().Text3->maxLength(), 50);
    EXPECT_TRUE(w().Command3D1->isEnabled());
    // Limpar and Excluir stay disabled until a user has been shown.
    EXPECT_FALSE(w().Command3D2->isEnabled());
    EXPECT_FALSE(w().Command3D3->isEnabled());
    for (QWidget* b : {w().Command3D5, w().Command3D8, w().Command3D9, w().Command3D6, w().Command3D7})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(UserWindowTest, AddingStoresTheUserAndReportsItsCode)
{
    open();
    type(w().Text2, "MARIA");
    type(w().Text3, "Maria Souza");
    tick({"ICC", "ACC", "CCD", "OCU"});
    dialogs.expectOk(newUserText(2));
    click(w().Command3D1);

    // Exactly one box: the report of the new code.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.box(0).title, "Inclusao");
    db::Recordset rs = user(2);
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_TRUE(rs.field("NOME").identical(Variant("MARIA")));
    EXPECT_TRUE(rs.field("USUA").identical(Variant("Maria Souza")));
    EXPECT_TRUE(rs.field("DTIDENT").identical(Variant::date(QDateTime(QDate(2024, 5, 10), QTime(9, 30, 15)))));
    // storedRights follows panel order, so the expected list is written in that order.
    EXPECT_EQ(storedRights(2), (std::vector<QString>{"ICC", "ACC", "CCD", "OCU"}));
    expectEveryRightWritten(2);
    expectBlank();
    EXPECT_EQ(focused(), w().Text2);
    // With nothing shown, Excluir off means the next Gravar adds again instead of altering.
    EXPECT_FALSE(w().Command3D3->isEnabled()) << "the next Gravar adds again";
}

TEST_F(UserWindowTest, IdentificationIsStoredAsTypedAndNeedNotBeUnique)
{
    open();
    type(w().Text2, "ABCDEFG");
    // maxLength drops the seventh character as it is typed.
    EXPECT_EQ(w().Text2->text(), "ABCDEF") << "a seventh character cannot be typed";
    // Leading and trailing spaces are kept as typed.
    type(w().Text2, " ANA");
    type(w().Text3, " Ana ");
    dialogs.expectOk(newUserText(2));
    click(w().Command3D1);
    type(w().Text2, " ANA");
    type(w().Text3, "Outra Ana");
    // A repeated identification is accepted and gets the next code, 3.
    dialogs.expectOk(newUserText(3));
    click(w().Command3D1);

    EXPECT_TRUE(user(2).field("NOME").identical(Variant(" ANA")));
    EXPECT_TRUE(user(2).field("USUA").identical(Variant(" Ana ")));
    EXPECT_TRUE(user(3).field("NOME").identical(Variant(" ANA")));
    EXPECT_EQ(rowCount("USUARIOS"), 3);
}

TEST_F(UserWindowTest, ShowingAndAlteringRewritesTheShownUser)
{
    open();
    click(w().Command3D8);
    expectShowing(1, "ADMIN", "Administrador");
    EXPECT_TRUE(w().Command3D2->isEnabled());
    // The fresh ADMIN holds every right but OCU and BXR, so 45 - 2 = 43 boxes are ticked.
    EXPECT_EQ(tickedFields().size(), size_t(RightCount - 2));

    type(w().Text2, "CHEFE");
    type(w().Text3, "Chefe Geral");
    tick({"ACW", "BXR"});
    click(w().Command3D1);

    // An alteration reports nothing, unlike an addition.
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(rowCount("USUARIOS"), 1);
    db::Recordset rs = user(1);
    EXPECT_TRUE(rs.field("NOME").identical(Variant("CHEFE")));
    EXPECT_TRUE(rs.field("USUA").identical(Variant("Chefe Geral")));
    EXPECT_TRUE(rs.field("DTIDENT").identical(Variant::date(QDateTime(QDate(2024, 5, 10), QTime(9, 30, 15)))));
    EXPECT_EQ(storedRights(1), (std::vector<QString>{"ACW", "BXR"}));
    expectEveryRightWritten(1);
    expectBlank();
    EXPECT_EQ(focused(), w().Text2);
    EXPECT_FALSE(w().Command3D3->isEnabled());
    EXPECT_TRUE(w().Command3D2->isEnabled()) << "Limpar stays enabled once a display enabled it";
}

TEST_F(UserWindowTest, BlankBoxesAreRefusedInOrderWhetherAddingOrAltering)
{
    struct Case {
        const char* what;
        const char* identification;
        const char* name;
        const char* message;
        // Pointer to member picking the box expected to hold the focus after the refusal.
        ui::TextBox* Ui::Form95::*focus;
    };
    const Case cases[] = {
        {"both blank: only the first", "", "", "PREENCHIMENTO OBRIGATORIO - SENHA", &Ui::Form95::Text2},
        {"identification of blanks", "   ", "Ana", "PREENCHIMENTO OBRIGATORIO - SENHA", &Ui::Form95::Text2},
        {"name of blanks", "ANA", "  ", "PREENCHIMENTO OBRIGATORIO - NOME DO USUÁRIO", &Ui::Form95::Text3},
    };
    open();
    // The same cases run first on a blank window and again after showing ADMIN.
    for (bool altering : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (altering ? " (altering)" : " (adding)"));
            if (altering)
                click(w().Command3D8);
            type(w().Text2, c.identification);
            type(w().Text3, c.name);
            // Clearing makes the box count below refer to this click alone.
            dialogs.clear();
            dialogs.expectOk(c.message);
            click(w().Command3D1);
            ASSERT_EQ(dialogs.boxes.size(), 1u);
            EXPECT_EQ(dialogs.box(0).title, "ATENÇÃO!");
            EXPECT_EQ(focused(), (w().*c.focus));
            EXPECT_EQ(w().Text2->text(), c.identification) << "the boxes are not trimmed";
            // Excluir stays enabled only when a shown user was being altered.
            EXPECT_EQ(w().Command3D3->isEnabled(), altering);
            EXPECT_EQ(rowCount("USUARIOS"), 1);
            EXPECT_TRUE(user(1).field("NOME").identical(Variant("ADMIN")));
        }
    }
}

TEST_F(UserWindowTest, ClearEmptiesTheWindowAndTheNextSaveAdds)
{
    open();
    // On a one-row table Último reaches ADMIN as well.
    click(w().Command3D7);
    expectShowing(1, "ADMIN", "Administrador");
    click(w().Command3D2);
    expectBlank();
    EXPECT_EQ(focused(), w().Text2);
    EXPECT_FALSE(w().Command3D3->isEnabled());
    EXPECT_TRUE(w().Command3D2->isEnabled());

    type(w().Text2, "NOVO");
    type(w().Text3, "Novo");
    dialogs.expectOk(newUserText(2));
    click(w().Command3D1);
    // The save after Limpar added a row instead of rewriting the user shown before.
    EXPECT_TRUE(user(1).field("NOME").identical(Variant("ADMIN")));
}

TEST_F(UserWindowTest, DeletionAsksFirstAndNoKeepsTheRow)
{
    const int second = addUser("BETO", "Beto");
    const int third = addUser("CARLA", "Carla");
    open();
    click(w().Command3D8);
    // Answering No to the confirmation.
    dialogs.expectNo(msg::ConfirmDeletion);
    click(w().Command3D3);
    EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO");
    EXPECT_EQ(dialogs.lastBox().buttons, dlg::Buttons::YesNo);
    EXPECT_EQ(rowCount("USUARIOS"), 3);
    // Even after a No the window is left blank.
    expectBlank();
    EXPECT_FALSE(w().Command3D3->isEnabled());

    // Próximo moves on from the row last shown although the window is blank.
    click(w().Command3D6);
    expectShowing(second, "BETO", "Beto");
    dialogs.expectYes(msg::ConfirmDeletion);
    click(w().Command3D3);
    EXPECT_TRUE(user(second).NoMatch());
    EXPECT_EQ(rowCount("USUARIOS"), 2);
    expectBlank();
    EXPECT_FALSE(w().Command3D3->isEnabled());

    // From the deleted row's place the navigation moves on.
    click(w().Command3D6);
    expectShowing(third, "CARLA", "Carla");
}

TEST_F(UserWindowTest, NavigationStepsThroughTheUsersAndStopsAtEitherEnd)
{
    const int second = addUser("BETO", "Beto", {"PCC"});
    const int third = addUser("CARLA", "Carla", {"ECU"});
    open();
    click(w().Command3D8);
    expectShowing(1, "ADMIN", "Administrador");

    dialogs.expectOk(msg::NoRecords);
    // Anterior at the first row brings up the no-records box and keeps ADMIN shown.
    click(w().Command3D9);
    EXPECT_EQ(dialogs.lastBox().title, "ATENÇÃO");
    expectShowing(1, "ADMIN", "Administrador");

    click(w().Command3D6);
    expectShowing(second, "BETO", "Beto");
    EXPECT_EQ(tickedFields(), std::vector<QString>{"PCC"});
    click(w().Command3D7);
    expectShowing(third, "CARLA", "Carla");
    EXPECT_EQ(tickedFields(), std::vector<QString>{"ECU"});

    dialogs.expectOk(msg::NoRecords);
    click(w().Command3D6);
    expectShowing(third, "CARLA", "Carla");
    click(w().Command3D9);
    expectShowing(second, "BETO", "Beto");
    // One box at each end of the table, none for the moves in between.
    EXPECT_EQ(dialogs.boxes.size(), 2u);
}

TEST_F(UserWindowTest, ACodeOfManyDigitsIsShownWhole)
{
    // A seven-digit code given explicitly, beyond the codes the table would assign here.
    addRow(QStringLiteral("USUARIOS"),
           {{"IDENT", Variant(1234567)}, {"NOME", Variant("LONGO")}, {"USUA", Variant("Longo")}});
    open();
    click(w().Command3D7);
    expectShowing(1234567, "LONGO", "Longo");
}

TEST_F(UserWindowTest, AnEmptyTableHasNoFirstNorLastUser)
{
    execSql("DELETE FROM USUARIOS");
    open();
    // Each navigation button on an empty table gives the no-records box and leaves everything
    // blank and disabled.
    for (QWidget* button : {w().Command3D8, w().Command3D7, w().Command3D6, w().Command3D9}) {
        SCOPED_TRACE(button->objectName().toStdString());
        dialogs.expectOk(msg::NoRecords);
        click(button);
        expectBlank();
        EXPECT_FALSE(w().Command3D2->isEnabled());
        EXPECT_FALSE(w().Command3D3->isEnabled());
    }
}

TEST_F(UserWindowTest, LeavingUnloadsAndTheNextOpeningStartsBlankOnAFreshTable)
{
    open();
    click(w().Command3D8);
    // Sair unloads the window, not just hides it.
    click(w().Command3D5);
    EXPECT_EQ(window().state(), ui::Window::State::NotLoaded);

    const int added = addUser("OUTRO", "De outra estação");
    open();
    expectBlank();
    EXPECT_FALSE(w().Command3D3->isEnabled());
    // A row added while the window was closed is reached, so opening reads the table afresh.
    click(w().Command3D7);
    expectShowing(added, "OUTRO", "De outra estação");
}

TEST_F(UserWindowTest, EachButtonShowsItsOwnCaption)
{
    open();
    // The pointer is moved far off so no button starts out hovered.
    QCursor::setPos(QPoint(5000, 5000));
    const std::vector<std::pair<QWidget*, QString>> buttons = {
        {w().Command3D1, "Gravar"},  {w().Command3D2, "Limpar"},   {w().Command3D3, "Excluir"},
        {w().Command3D5, "Sair"},    {w().Command3D8, "Primeiro"}, {w().Command3D9, "Anterior"},
        {w().Command3D6, "Próximo"}, {w().Command3D7, "Último"}};
    const QLabel* captions[] = {w().Label24, w().Label25, w().Label26, w().Label27,
                                w().Label28, w().Label29, w().Label30, w().Label31};
    auto visibleCaptions = [&] {
        QStringList shown;
        for (const QLabel* caption : captions)
            if (caption->isVisible())
                shown << caption->text();
        return shown;
    };
    EXPECT_TRUE(visibleCaptions().isEmpty());
    // A disabled button shows no caption: let every button be pointed at.
    w().Command3D2->setEnabled(true);
    w().Command3D3->setEnabled(true);
    expectEachButtonsCaption(buttons, &window(), QPoint(200, 3), visibleCaptions, QPoint(3, 3));
}

// ---- the user's own rights --------------------------------------------------------

std::vector<Right> everyRightBut(Right missing)
{
    std::vector<Right> rights;
    for (int i = 0; i < RightCount; ++i)
        if (Right(i) != missing && Right(i) != Right::OCU && Right(i) != Right::BXR)
            rights.push_back(Right(i));
    return rights;
}

TEST_F(UserWindowTest, WithoutConsultingAUserIsMovedToButNotShownAndMayStillBeAltered)
{
    // Logs in again without the right to consult users.
    logIn(level::Total, everyRightBut(Right::CCU));
    const int second = addUser("BETO", "Beto", {"PCC"});
    open();
    // The refusal box has an empty title.
    dialogs.expectOk(msg::NoAccessToModule);
    click(w().Command3D7);
    EXPECT_EQ(dialogs.lastBox().title, "");
    expectBlank();
    // Though nothing is shown, Excluir and Limpar are enabled because the window has moved to
    // BETO.
    EXPECT_TRUE(w().Command3D3->isEnabled());
    EXPECT_TRUE(w().Command3D2->isEnabled());

    // "Gravar" alters the row moved to, which the user does not see.
    type(w().Text2, "NOVO");
    type(w().Text3, "Novo nome");
    // Saving rewrites BETO instead of adding: the row count stays 2.
    click(w().Command3D1);
    EXPECT_EQ(rowCount("USUARIOS"), 2);
    EXPECT_TRUE(user(second).field("NOME").identical(Variant("NOVO")));
    // All boxes were blank, so none of BETO's rights is left "S".
    EXPECT_TRUE(storedRights(second).empty());
}

TEST_F(UserWindowTest, WithoutAlteringTheRefusalComesBeforeTheChecks)
{
    logIn(level::Total, everyRightBut(Right::ACU));
    open();
    click(w().Command3D8);
    // A blank identification would fail the required-field check, but the missing right is refused
    // first: one box only.
    type(w().Text2, "");
    dialogs.expectOk(msg::NoAccessToModule);
    click(w().Command3D1);
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(user(1).field("NOME").identical(Variant("ADMIN")));
    EXPECT_TRUE(w().Command3D3->isEnabled()) << "the operation stops as it was";
}

TEST_F(UserWindowTest, WithoutAddingTheChecksComeBeforeTheRefusal)
{
    logIn(level::Total, everyRightBut(Right::ICU));
    open();
    // Without the right to add, the blank identification is still refused first.
    dialogs.expectOk("PREENCHIMENTO OBRIGATORIO - SENHA");
    click(w().Command3D1);
    type(w().Text2, "NOVO");
    type(w().Text3, "Novo");
    dialogs.expectOk(msg::NoAccessToModule);
    click(w().Command3D1);
    EXPECT_EQ(dialogs.lastBox().title, "");
    EXPECT_EQ(rowCount("USUARIOS"), 1);
    // The typed identification stays after the refusal.
    EXPECT_EQ(w().Text2->text(), "NOVO");
}

TEST_F(UserWindowTest, WithoutDeletingNothingIsAskedNorDeleted)
{
    logIn(level::Total, everyRightBut(Right::ECU));
    open();
    click(w().Command3D8);
    dialogs.expectOk(msg::NoAccessToModule);
    click(w().Command3D3);
    // Only the refusal box; no confirmation is asked.
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(rowCount("USUARIOS"), 1);
    expectShowing(1, "ADMIN", "Administrador");
}

// ---- writes that fail ---------------------------------------------------------------

// A failed addition says so and nothing else: no code is read back (the last
// row would be another user's) and nothing stays pending.
TEST_F(UserWindowTest, AFailedAdditionReportsTheFailureOnly)
{
    open();
    type(w().Text2, "MARIA");
    type(w().Text3, "Maria");
    tick({"ICC"});
    dialogs.expectOk(lockedText(err::RecordLocked));
    {
        // The second workstation holds a write on the database file while the save runs; leaving
        // the scope releases it.
        SecondWorkstationWriting lock(pathOf("VORNA.MDB"));
        click(w().Command3D1);
    }
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.box(0).title, "");
    EXPECT_EQ(rowCount("USUARIOS"), 1);
    // Excluir stays off: nothing is shown and no half-added row is taken as current.
    EXPECT_FALSE(w().Command3D3->isEnabled());

    type(w().Text2, "MARIA");
    type(w().Text3, "Maria");
    dialogs.expectOk(newUserText(2));
    // The retry gets code 2, so the failed attempt used no code.
    click(w().Command3D1);
    EXPECT_EQ(rowCount("USUARIOS"), 2);
    EXPECT_TRUE(user(2).field("NOME").identical(Variant("MARIA")));
}

TEST_F(UserWindowTest, AFailedAlterationKeepsTheStoredUser)
{
    open();
    click(w().Command3D8);
    type(w().Text3, "Outro nome");
    // All boxes cleared, a change that must not reach the row.
    tick({});
    dialogs.expectOk(lockedText(err::RecordLocked));
    {
        SecondWorkstationWriting lock(pathOf("VORNA.MDB"));
        click(w().Command3D1);
    }
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(user(1).field("USUA").identical(Variant("Administrador")));
    // The 43 rights stored before remain.
    EXPECT_EQ(storedRights(1).size(), size_t(RightCount - 2));
    // What was typed stays, the user still shown.
    EXPECT_EQ(w().Text3->text(), "Outro nome");
    EXPECT_TRUE(tickedFields().empty());
    EXPECT_TRUE(w().Command3D3->isEnabled());

    // Nothing was left in edit mode: the next alteration stores only its own values.
    click(w().Command3D8);
    type(w().Text3, "Admin");
    click(w().Command3D1);
    EXPECT_TRUE(user(1).field("USUA").identical(Variant("Admin")));
    EXPECT_EQ(storedRights(1).size(), size_t(RightCount - 2));
}

// The date of the last save is the save's own stamp: another workstation's
// save of the same user, stamped a moment before, refuses nothing.
TEST_F(UserWindowTest, ASaveAfterAnotherWorkstationSavedTheSameUserStoresBothWorkstationsBoxes)
{
    open();
    click(w().Command3D8);
    // After the show, another workstation changes the name, a right and an earlier stamp.
    SecondWorkstation(pathOf("VORNA.MDB"))
        .exec("UPDATE USUARIOS SET USUA = 'Chefe Geral', ACW = 'N', DTIDENT = '2024-05-10 09:29:00' WHERE IDENT = 1");
    // Only the identification is changed in this window.
    type(w().Text2, "CHEFE");
    click(w().Command3D1);

    EXPECT_TRUE(dialogs.boxes.empty());
    db::Recordset rs = user(1);
    EXPECT_TRUE(rs.field("NOME").identical(Variant("CHEFE")));
    EXPECT_TRUE(rs.field("USUA").identical(Variant("Chefe Geral")));
    // The name and the right left as shown keep the other workstation's values.
    EXPECT_TRUE(rs.field("ACW").identical(Variant("N")));
    // The stamp is this save's own.
    EXPECT_TRUE(rs.field("DTIDENT").identical(Variant::date(QDateTime(QDate(2024, 5, 10), QTime(9, 30, 15)))));
    expectBlank();
}

// Another workstation's save stamps the moment on every save: a stamp alone
// changed since the show refuses no deletion, however the window read the
// row (whole, as the first row it reaches, or only the fields it shows); a
// right changed with it does.
TEST_F(UserWindowTest, ADeletionMeasuresWhatAnotherSaveChangedButNotItsStamp)
{
    struct Case {
        const char* what;
        bool firstReached;  // "Último" right after the opening: the row read whole
        const char* elsewhere;
        bool deleted;
    };
    const Case cases[] = {
        {"the stamp alone, the row read whole", true, "DTIDENT = '2025-01-02 08:00:00'", true},
        {"the stamp alone, the row reached from another", false, "DTIDENT = '2025-01-02 08:00:00'", true},
        {"the stamp and a right", true, "DTIDENT = '2025-01-02 08:00:00', ICC = 'N'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case adds a fresh BETO, the newest row, so Último reaches it.
        const int shown = addUser("BETO", "Beto", {"ICC"});
        dialogs.clear();
        open();
        // Without the first-reached path, Primeiro runs first and Último then moves from ADMIN.
        if (!c.firstReached)
            click(w().Command3D8);
        click(w().Command3D7);
        expectShowing(shown, "BETO", "Beto");
        SecondWorkstation(pathOf("VORNA.MDB"))
            .exec(QStringLiteral("UPDATE USUARIOS SET %1 WHERE IDENT = %2").arg(c.elsewhere).arg(shown).toUtf8().constData());
        dialogs.expectYes(msg::ConfirmDeletion);
        // A refused deletion raises a second box, answered with OK.
        if (!c.deleted)
            dialogs.expectOk();
        click(w().Command3D3);
        EXPECT_EQ(user(shown).NoMatch(), c.deleted);
        ASSERT_EQ(dialogs.boxes.size(), c.deleted ? 1u : 2u);
        if (!c.deleted) {
            // The refusal's text starts with the changed-elsewhere message.
            EXPECT_TRUE(dialogs.lastBox().text.startsWith(msg::ChangedElsewhere)) << dialogs.lastBox().text.toStdString();
        }
        // Unloaded so the next case opens the window afresh.
        window().Unload();
    }
}

}  // namespace
}  // namespace vorna::test
