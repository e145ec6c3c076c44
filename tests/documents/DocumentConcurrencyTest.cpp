// Two workstations on one document: the header save keeps the other's changes
// to other boxes and refuses over its changes to the same ones; "Consultar"
// finds a document stored elsewhere after the window opened.
#include "DocumentEntryFixture.h"

#include "common/MessageTexts.h"

namespace vorna {
namespace {

class DocumentConcurrency : public test::DocumentEntryFixture {
protected:
    void SetUp() override
    {
        DocumentEntryFixture::SetUp();
        open();
    }
    int addHeader(const QString& policy = QStringLiteral("P-1"))
    {
        test::Fields fields = storedHeaderFields(policy);
        fields.insert(fields.end(), {{"ENDOSSO", "E"},
                                     {"NOVAOBS", "OBS"},
                                     {"VIGENCIAINICIAL", Variant::date(QDate(2024, 2, 1))},
                                     {"VIGENCIAFINAL", Variant::date(QDate(2025, 2, 1))}});
        return addDocument(fields);
    }
    void save() { test::click(button("Command3D2")); }
    QString storedText(int number, const char* field) { return stored(number, field).toString(); }
};

TEST_F(DocumentConcurrency, ChangesToDifferentBoxesByTwoWorkstationsBothStay)
{
    const int number = addHeader();
    reopen();
    show(number);
    otherWorkstation(QStringLiteral("UPDATE DOCUMENTOS SET ENDOSSO = 'DELES' WHERE PROPOSTA = %1").arg(number));
    setBox("Text6", "MINHA OBS");
    save();
    EXPECT_EQ(storedText(number, "ENDOSSO"), "DELES");
    EXPECT_EQ(storedText(number, "NOVAOBS"), "MINHA OBS");
    EXPECT_EQ(auditRows().size(), 1u);
}

TEST_F(DocumentConcurrency, AChangeToABoxAnotherWorkstationChangedIsRefusedWithTheTypedValuesKept)
{
    struct Case {
        const char* what;
        const char* shown;      // the fields as stored for the show
        const char* elsewhere;  // the other workstation's change
        const char* field;      // what the save would store over it
    } cases[] = {
        {"observations changed", "NOVAOBS = 'OBS'", "NOVAOBS = 'DELES'", "NOVAOBS"},
        // The show falls back on the old observations only while the new
        // ones are Null: emptied, they no longer show what the user edited.
        {"observations shown from the old field, emptied", "NOVAOBS = NULL, OBSERVACOES = 'NOTA ANTIGA'",
         "NOVAOBS = ''", "NOVAOBS"},
        // The box showed the old field: its change is one the user never saw.
        {"observations shown from the old field, the old field changed", "NOVAOBS = NULL, OBSERVACOES = 'NOTA ANTIGA'",
         "OBSERVACOES = 'DELES'", "NOVAOBS"},
    };
    int policy = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        const int number = addHeader(QStringLiteral("P-%1").arg(++policy));
        otherWorkstation(QStringLiteral("UPDATE DOCUMENTOS SET %1 WHERE PROPOSTA = %2").arg(c.shown).arg(number));
        reopen();
        show(number);
        otherWorkstation(QStringLiteral("UPDATE DOCUMENTOS SET %1 WHERE PROPOSTA = %2").arg(c.elsewhere).arg(number));
        const Variant storedElsewhere = stored(number, c.field);
        setBox("Text6", "MINHA OBS");
        setBox("Text3", "MEU");
        dialogs.expectOk();
        save();
        EXPECT_EQ(dialogs.boxes.size(), 1u);
        if (dialogs.boxes.empty())
            continue;
        EXPECT_TRUE(dialogs.lastBox().text.startsWith(msg::ChangedElsewhere + QString::number(number) + " - "))
            << dialogs.lastBox().text.toStdString();
        EXPECT_EQ(dialogs.lastBox().title, msg::TitleAttentionExclaimed);
        EXPECT_TRUE(stored(number, c.field).identical(storedElsewhere));
        EXPECT_EQ(storedText(number, "ENDOSSO"), "E");
        EXPECT_TRUE(auditRows().empty());
        EXPECT_EQ(test::text(box("Text3")), "MEU");
        EXPECT_EQ(test::text(box("Text1")), QString::number(number));
    }
}

// The premium and every figure computed from it go as one: a save that
// changes how the commission is computed is refused over a premium another
// workstation changed, which its commission was not computed from.
TEST_F(DocumentConcurrency, ACommissionComputedFromAPremiumChangedElsewhereIsNotStored)
{
    const int number =
        addDocument(test::joined(storedHeaderFields("P-1"), {{"ENDOSSO", "E"},
                                                             {"VIGENCIAINICIAL", Variant::date(QDate(2024, 2, 1))},
                                                             {"VIGENCIAFINAL", Variant::date(QDate(2025, 2, 1))},
                                                             {"PREMIOLIQ", 1000.0},
                                                             {"ADICIONAL", 0.0},
                                                             {"PREMIOBRUTO", 1000.0},
                                                             {"PCOMISSAO", 10.0},
                                                             {"VCOMISSAO", 100.0},
                                                             {"JUROS", "N"}}));
    reopen();
    show(number);
    otherWorkstation(
        QStringLiteral("UPDATE DOCUMENTOS SET ADICIONAL = 500, PREMIOBRUTO = 1500 WHERE PROPOSTA = %1").arg(number));
    // The commission now on the interest too, which this window shows as 0.
    check("Check4")->setValue(ui::CheckBox::Checked);
    dialogs.expectOk();
    save();
    EXPECT_TRUE(dialogs.lastBox().text.startsWith(msg::ChangedElsewhere)) << dialogs.lastBox().text.toStdString();
    EXPECT_EQ(storedText(number, "JUROS"), "N");
    EXPECT_EQ(stored(number, "VCOMISSAO").toDouble(), 100.0);
    EXPECT_EQ(stored(number, "ADICIONAL").toDouble(), 500.0);
}

TEST_F(DocumentConcurrency, ConsultarFindsADocumentStoredElsewhereAfterTheWindowOpened)
{
    const int number = addHeader("P-77");
    setBox("Text1", QString::number(number));
    test::click(button("Command3D4"));
    EXPECT_EQ(test::text(box("Text2")), "P-77");
}

}  // namespace
}  // namespace vorna
