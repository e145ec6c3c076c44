/*
 * Checks the message texts module's boxes through the scripted dialog fake that ProgramFixture
 * provides, then checks the rules of that fake, then shows a few boxes through the real dialog
 * service. Each table case scripts an answer keyed by its expected text, fires the message, and
 * compares title, buttons and icon of the last recorded box. The fake's own tests feed
 * deliberately mismatched scripts into EXPECT_NONFATAL_FAILURE to prove that a wrong text, a wrong
 * kind of answer or an unused script entry is reported. The real-box tests clear the dialog
 * service and use a polling timer to read and close the box that the message opens.
 */
#include "common/MessageTexts.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Runtime.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest-spi.h>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

namespace vorna {
namespace {

using dlg::Answer;
using dlg::Buttons;
using dlg::Icon;
using test::ProgramFixture;

// Adds nothing to ProgramFixture; the tests use its `dialogs` fake, which records every box and
// answers it from the script.
class MessageBoxes : public ProgramFixture {};

TEST_F(MessageBoxes, EachKindHasItsTitleButtonsAndIcon)
{
    // Buttons defaults to Ok and Icon to None, so most rows give only the call, the text and the
    // title; an empty title means the message sets none.
    struct Case {
        std::function<void()> show;
        QString text;
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
    };
    // newRecordNumber appends the number to its prefix, so "Produtor Cadastrado com Codigo: " with
    // 20015 reads "...Codigo: 20015", with title "Inclusao" unless TitleNewClient is passed;
    // writeFailure appends ": " and the error number, giving "...NOVAMENTE!: 3260" for
    // RecordLocked.
    const std::vector<Case> cases = {
        {[] { msg::requiredEntryMissing(msg::RequiredCode); }, "PREENCHIMENTO OBRIGATORIO - CÓDIGO ", "ATENÇÃO!"},
        {[] { msg::invalidDate(); }, "DATA INVALIDA", "ATENÇÃO!"},
        {[] { msg::notFound(msg::ProducerNotFoundPlain); }, "PRODUTOR NAO ENCONTRADO", "ATENÇÃO!"},
        {[] { msg::refusedByLevel(); }, "DESCULPE, SUA SENHA PERMITE APENAS CONSULTAS", "ATENÇÃO!"},
        {[] { msg::refusedByRight(); }, "DESCULPE, SUA SENHA NÃO PERMITE ACESSO A ESTE MÓDULO!", ""},
        {[] { msg::refusedByOwner(); }, "Desculpe, seu acesso não permite visualizar este Documento", "Atenção"},
        {[] { msg::confirmDeletion(); }, "Você tem certeza que deseja excluir?", "ATENÇÃO", Buttons::YesNo},
        {[] { msg::endOfTable(); }, "NAO HA REGISTROS CADASTRADOS", "ATENÇÃO"},
        {[] { msg::notice("VERIFIQUE SEU CADASTRO DE PRODUTOR POIS O MESMO ESTÁ VAZIO!"); },
         "VERIFIQUE SEU CADASTRO DE PRODUTOR POIS O MESMO ESTÁ VAZIO!", "ATENÇÃO"},
        {[] { msg::newRecordNumber("Produtor Cadastrado com Codigo: ", 20015); },
         "Produtor Cadastrado com Codigo: 20015", "Inclusao"},
        {[] { msg::newRecordNumber("Cliente Cadastrado com Codigo: ", 7, msg::TitleNewClient); },
         "Cliente Cadastrado com Codigo: 7", "Inclusão"},
        {[] { msg::writeFailure(err::RecordLocked); }, "REGISTRO BLOQUEADO, TENTE NOVAMENTE!: 3260", ""},
        {[] { msg::writeFailure(err::DuplicateKey, msg::DuplicateCode); },
         "CODIGO JÁ EXISTENTE, TENTE NOVAMENTE!: 3022", ""},
        {[] { msg::startupFailure("ARQUIVO NAO ENCONTRADO NO DIRETÓRIO! RESTAURE O BACKUP!"); },
         "ARQUIVO NAO ENCONTRADO NO DIRETÓRIO! RESTAURE O BACKUP!", "ATENÇÃO", Buttons::Ok, Icon::Exclamation},
        {[] { msg::unlistedStartupError(3044); }, "ERRO DETECTADO 3044", ""},
    };
    for (const Case& c : cases) {
        // Yes/No boxes are scripted Yes and the others Ok; because the script carries the text, a
        // wrong text fails inside the fake before the field checks.
        dialogs.expect(c.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok, c.text);
        c.show();
        // Stops the test here so lastBox() is never read from an empty record.
        ASSERT_FALSE(dialogs.boxes.empty());
        const test::ShownBox& box = dialogs.lastBox();
        // Puts the case's text on every failure reported in this iteration.
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(box.buttons, c.buttons);
        EXPECT_EQ(box.icon, c.icon);
    }
}

TEST_F(MessageBoxes, DeletionConfirmationReturnsTheAnswer)
{
    // The scripts queue in order, so the first confirmation is answered Yes and the second No.
    dialogs.expectYes(msg::ConfirmDeletion).expectNo(msg::ConfirmDeletion);
    EXPECT_TRUE(msg::confirmDeletion());
    EXPECT_FALSE(msg::confirmDeletion());
}

TEST_F(MessageBoxes, EveryBeepReachesTheFake)
{
    dlg::Beep();
    rt::Beep();  // the key filters' beep
    // The dialog layer's beep and the runtime's beep are both counted by the fake: two calls give
    // 2.
    EXPECT_EQ(dialogs.beeps, 2);
}

// ---- the scripted fake itself --------------------------------------------

TEST_F(MessageBoxes, AnUnexpectedBoxFailsTheTestAndIsAnsweredNo)
{
    // Starts true so the later EXPECT_FALSE proves the unscripted box was answered No rather than
    // skipped.
    bool deleted = true;
    EXPECT_NONFATAL_FAILURE(deleted = msg::confirmDeletion(), "unexpected message box");
    EXPECT_FALSE(deleted);
    // The failure for an unscripted OK box carries the box's own text.
    EXPECT_NONFATAL_FAILURE(msg::endOfTable(), "NAO HA REGISTROS CADASTRADOS");
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    // Unscripted boxes are still recorded: the Yes/No one answered No, the OK one Ok.
    EXPECT_EQ(dialogs.box(0).answer, Answer::No);
    EXPECT_EQ(dialogs.box(1).answer, Answer::Ok);
}

TEST_F(MessageBoxes, AScriptThatDoesNotMatchFails)
{
    // A scripted text that differs from the shown one fails with the text that was expected.
    dialogs.expectOk("DATA INVALIDA");
    EXPECT_NONFATAL_FAILURE(msg::endOfTable(), "where \"DATA INVALIDA\" was expected");

    // A script with no text accepts any text but must still fit the box; a Yes on an OK box fails
    // and the box is answered Ok.
    dialogs.expectYes();
    EXPECT_NONFATAL_FAILURE(msg::endOfTable(), "answer Yes scripted for the OK box");
    EXPECT_EQ(dialogs.lastBox().answer, Answer::Ok);

    // An Ok scripted for a Yes/No box fails and the box is answered No, so nothing is deleted.
    dialogs.expectOk();
    bool deleted = true;
    EXPECT_NONFATAL_FAILURE(deleted = msg::confirmDeletion(), "answer OK scripted for the Yes/No box");
    EXPECT_FALSE(deleted);

    dialogs.expectOk("NAO HA REGISTROS CADASTRADOS");
    // A script entry no box consumed is reported only when verifyAllTaken is called.
    EXPECT_NONFATAL_FAILURE(dialogs.verifyAllTaken(), "never shown: \"NAO HA REGISTROS CADASTRADOS\"");
}

TEST_F(MessageBoxes, InputAndPrinterDialogsAnswerFromTheirScripts)
{
    // Three scripts queue: the first input box returns "12", the second is cancelled (nullopt),
    // the first printer dialog is accepted.
    dialogs.expectInput(QString("12")).expectInput(std::nullopt).expectPrinterDialog(true);
    EXPECT_EQ(dlg::dialogs().inputBox("Quantas vias?", {}, "1"), std::optional<QString>("12"));
    EXPECT_EQ(dlg::dialogs().inputBox("Quantas vias?", {}, "1"), std::nullopt);
    EXPECT_TRUE(dlg::dialogs().choosePrinter(nullptr));
    // The second printer dialog and the third input box have no script left and fail;
    // printerDialogs still counts both printer calls, scripted or not, giving 2.
    EXPECT_NONFATAL_FAILURE(dlg::dialogs().choosePrinter(nullptr), "unexpected printer dialog");
    EXPECT_NONFATAL_FAILURE(dlg::dialogs().inputBox("Nome?", {}, {}), "unexpected input box");
    EXPECT_EQ(dialogs.printerDialogs, 2);
}

// ---- the real message box, offscreen ---------------------------------------

struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    Qt::TextFormat format = Qt::AutoText;
    // False until the poll finds a visible box; tests assert it before reading the other fields,
    // which keep their defaults otherwise.
    bool seen = false;
};

// Shows a box through the real service; once it is up, records what it shows and
// hands it to `act` (which must close it).
SeenBox showReal(const std::function<void()>& show, const std::function<void(QMessageBox*)>& act)
{
    SeenBox seen;
    // Started before show() so its timeouts are handled while the box is open; if show() returned
    // without the box being found, `seen` stays false.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // Only a visible QMessageBox among the top-level widgets counts.
            if (!box || !box->isVisible())
                continue;
            // Stopped before act closes the box, so no further timeout runs while the box is
            // closing.
            poll.stop();
            seen.seen = true;
            seen.caption = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.format = box->textFormat();
            for (QAbstractButton* b : box->buttons())
                seen.buttons << b->text().remove('&');
            act(box);
            // Only the first visible box is read and handed to act per call.
            return;
        }
    });
    poll.start();
    show();
    poll.stop();
    return seen;
}

void pressEnter(QMessageBox* box)
{
    // Return goes to the focused widget, or to the box when nothing has focus; the deletion test
    // shows that Return on that box answers Yes.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
    QTest::keyClick(target, Qt::Key_Return);
}

// Does not derive from ProgramFixture, so no fake is installed; SetUp clears the dialog service so
// the messages open real QMessageBox windows.
class RealMessageBoxes : public ::testing::Test {
protected:
    void SetUp() override { dlg::setDialogService(nullptr); }
};

TEST_F(RealMessageBoxes, EnterAnswersYesToTheDeletionQuestion)
{
    bool deleted = false;
    const SeenBox seen = showReal([&] { deleted = msg::confirmDeletion(); }, pressEnter);
    ASSERT_TRUE(seen.seen);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(seen.caption, "ATENÇÃO");
    EXPECT_EQ(seen.text, "Você tem certeza que deseja excluir?");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    // The confirmation shows two buttons, Yes and No.
    EXPECT_EQ(seen.buttons.size(), 2);
}

TEST_F(RealMessageBoxes, NoAnswersNo)
{
    bool deleted = true;
    const SeenBox seen =
        showReal([&] { deleted = msg::confirmDeletion(); },
                 [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); });
    ASSERT_TRUE(seen.seen);
    EXPECT_FALSE(deleted);
}

TEST_F(RealMessageBoxes, UntitledBoxShowsTheApplicationTitle)
{
    // The write failure sets no title, so the real box falls back to the application title as its
    // caption.
    const SeenBox seen = showReal([] { msg::writeFailure(3260); }, pressEnter);
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.caption, dlg::applicationTitle());
    EXPECT_EQ(seen.text, "REGISTRO BLOQUEADO, TENTE NOVAMENTE!: 3260");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons.size(), 1);
}

TEST_F(RealMessageBoxes, OnlyStartUpFailuresShowTheExclamation)
{
    const SeenBox startup = showReal([] { msg::startupFailure("DISCO CHEIO!"); }, pressEnter);
    ASSERT_TRUE(startup.seen);
    EXPECT_EQ(startup.caption, "ATENÇÃO");
    EXPECT_EQ(startup.icon, QMessageBox::Warning);

    const SeenBox notice = showReal([] { msg::notice("<b>Texto</b>"); }, pressEnter);
    ASSERT_TRUE(notice.seen);
    EXPECT_EQ(notice.icon, QMessageBox::NoIcon);
    // Markup passed to a notice is shown as literal text.
    EXPECT_EQ(notice.format, Qt::PlainText) << "typed names are never read as markup";
}

}  // namespace
}  // namespace vorna
