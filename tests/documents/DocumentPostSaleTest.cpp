/*
 * Tests the post-sale panel Frame3D15. Command3D22_Click loads DTPOS, POS1 and POS5 of the shown
 * document into MaskEdBox74, Text16 and Text22. Command4_Click, the Retornar button, writes them
 * back and leaves the panel hidden and empty. The tests cover the date stamp set on leaving the
 * date box, writes that go to the document the panel was opened on, and failures (lock, refused
 * update, too-long text, deleted row) that keep the panel open with the typed text.
 */
#include "DocumentEntryFixture.h"

#include "common/MessageTexts.h"
#include "support/SecondWorkstation.h"

namespace vorna {
namespace {

const QString NotFound = QStringLiteral("DOCUMENTO NAO ENCONTRADO");

class DocumentPostSale : public test::DocumentEntryFixture {
protected:
    void SetUp() override
    {
        DocumentEntryFixture::SetUp();
        logIn(level::Total, everyRight());
    }
    QWidget* panel() { return control("Frame3D15"); }
    QString date() { return masked("MaskEdBox74")->Text(); }
    // Today in the same day-first form the date box shows, so the two compare as text.
    QString today() { return rt::Format(rt::Date(), QStringLiteral("dd/mm/yyyy")); }
    // The date box entered and left for an answer box.
    void passThroughDate()
    {
        // Entering and then leaving the date box is what puts today's date in it.
        masked("MaskEdBox74")->setFocus(Qt::TabFocusReason);
        control("Text16")->setFocus(Qt::TabFocusReason);
    }
    void expectPanelEmptyAndHidden()
    {
        EXPECT_FALSE(panel()->isVisible());
        EXPECT_TRUE(test::text(box("Text16")).isEmpty());
        EXPECT_TRUE(test::text(box("Text22")).isEmpty());
        // ClipText is the date box's content without its mask characters.
        EXPECT_TRUE(masked("MaskEdBox74")->ClipText().isEmpty());
    }
};

TEST_F(DocumentPostSale, RetornarStoresTheLoadedAnswersAndTheDateOnlyWhenOneIsThere)
{
    // POS1 holds a line break, which the answer box must keep.
    const int answered =
        addDocument({{"DTPOS", Variant::date(QDate(2016, 3, 5))}, {"POS1", "Recebeu\ntudo"}, {"POS5", "Quer vida"}});
    const int blank = addDocument();
    open();

    // A stored contact: shown day first; an answer emptied is stored empty.
    show(answered);
    Form14Access::Command3D22_Click(form());
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(date(), "05/03/2016");
    EXPECT_EQ(test::text(box("Text16")), "Recebeu\ntudo");
    EXPECT_EQ(test::text(box("Text22")), "Quer vida");
    box("Text16")->setText(QString());
    box("Text22")->setText(QStringLiteral("Quer saúde\ne casa"));
    Form14Access::Command4_Click(form());
    EXPECT_TRUE(dialogs.boxes.empty());
    expectPanelEmptyAndHidden();
    // The date is stored unchanged, and the emptied POS1 reads back as an empty string.
    EXPECT_EQ(stored(answered, "DTPOS"), Variant::date(QDate(2016, 3, 5)));
    EXPECT_EQ(rt::CStr(stored(answered, "POS1")), "");
    EXPECT_EQ(stored(answered, "POS5"), Variant("Quer saúde\ne casa"));

    // Nothing stored: empty boxes; Retornar leaves the date Null.
    show(blank);
    Form14Access::Command3D22_Click(form());
    EXPECT_TRUE(masked("MaskEdBox74")->ClipText().isEmpty());
    EXPECT_TRUE(test::text(box("Text16")).isEmpty());
    EXPECT_TRUE(test::text(box("Text22")).isEmpty());
    box("Text16")->setText(QStringLiteral("sim"));
    Form14Access::Command4_Click(form());
    // The date box was empty, so DTPOS stays Null.
    EXPECT_TRUE(stored(blank, "DTPOS").isNull());
    EXPECT_EQ(stored(blank, "POS1"), Variant("sim"));

    // Reopened: the fields read again from the row.
    Form14Access::Command3D22_Click(form());
    EXPECT_EQ(test::text(box("Text16")), "sim");
}

TEST_F(DocumentPostSale, LeavingTheDateBoxStampsToday)
{
    const int number = addDocument({{"DTPOS", Variant::date(QDate(2016, 3, 5))}});
    open();
    show(number);
    Form14Access::Command3D22_Click(form());
    // A full date, a partial one and an empty box are each replaced by today on leaving.
    for (const char* typed : {"01012000", "12", ""}) {
        SCOPED_TRACE(typed);
        test::WindowFixture::typeDate(masked("MaskEdBox74"), QString::fromLatin1(typed));
        passThroughDate();
        EXPECT_EQ(date(), today());
    }
    Form14Access::Command4_Click(form());
    EXPECT_EQ(rt::Format(stored(number, "DTPOS"), QStringLiteral("dd/mm/yyyy")), today());
}

TEST_F(DocumentPostSale, RetornarWritesIntoTheDocumentItWasOpenedOn)
{
    const int first = addDocument({{"APOLICE", "P1"}, {"POS1", "antiga"}});
    const int second = addDocument({{"APOLICE", "P2"}, {"POS1", "outra"}});
    open();
    show(first);
    Form14Access::Command3D22_Click(form());
    box("Text22")->setText(QStringLiteral("nova"));
    // Showing another document leaves the panel open.
    show(second);
    EXPECT_TRUE(panel()->isVisible());
    // The answers still go into the first document's row.
    Form14Access::Command4_Click(form());
    EXPECT_EQ(stored(first, "POS1"), Variant("antiga"));
    EXPECT_EQ(stored(first, "POS5"), Variant("nova"));
    EXPECT_EQ(stored(second, "POS1"), Variant("outra"));
    EXPECT_TRUE(stored(second, "POS5").isNull());
    // The window still stands on the document it shows.
    EXPECT_EQ(test::text(box("Text2")), "P2");
    // The window's recordset still stands on the second document.
    EXPECT_EQ(rt::CLng(form().recordsets().DOCUMENTOS.field("PROPOSTA")), second);
}

TEST_F(DocumentPostSale, AGoneDocumentOrARefusedWriteKeepsThePanelOpen)
{
    const int number = addDocument({{"POS1", "antiga"}});
    open();
    show(number);
    Form14Access::Command3D22_Click(form());
    box("Text16")->setText(QStringLiteral("nova"));

    // Another workstation's lock, or the row refused: the write-failure box
    // with the engine's number and text.
    {
        // The other workstation's lock lasts only while this block runs; the expected message ends
        // with the engine's error number.
        test::SecondWorkstationWriting other(pathOf("VORNA.MDB"));
        dialogs.expectOk("Não foi possível gravar; registro bloqueado por outro usuário.: 3260");
        Form14Access::Command4_Click(form());
    }
    // A trigger on another connection aborts every update, and its text appears in the message.
    otherWorkstation(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON DOCUMENTOS "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    dialogs.expectOk("O valor viola uma regra de validação do campo. refused: 3317");
    Form14Access::Command4_Click(form());
    otherWorkstation(QStringLiteral("DROP TRIGGER refuse"));
    // An answer its field cannot take names the field.
    box("Text16")->setText(QString(300, u'x'));
    dialogs.expectOk(msg::TextTooLong + QStringLiteral("POS1: 3163"));
    Form14Access::Command4_Click(form());
    box("Text16")->setText(QStringLiteral("nova"));
    // Every message queued above must have been shown.
    dialogs.verifyAllTaken();
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(test::text(box("Text16")), "nova");
    // None of the failed writes reached the row.
    EXPECT_EQ(stored(number, "POS1"), Variant("antiga"));

    // The row is deleted elsewhere, so Retornar finds no document, keeps the panel and the typed
    // answer, and leaves the table empty.
    otherWorkstation(QStringLiteral("DELETE FROM DOCUMENTOS WHERE PROPOSTA = %1").arg(number));
    dialogs.expectOk(NotFound);
    Form14Access::Command4_Click(form());
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(test::text(box("Text16")), "nova");
    EXPECT_EQ(rowCount("DOCUMENTOS"), 0);
}

}  // namespace
}  // namespace vorna
