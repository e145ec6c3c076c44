#include "DocumentEntryFixture.h"

#include "common/MessageTexts.h"
#include "support/SecondWorkstation.h"

#include <map>

namespace vorna {
namespace {

const QString Question =
    QStringLiteral("Você tem certeza que deseja mover definitivamente este registro para o Arquivo Morto?");
const QString NotFound = QStringLiteral("DOCUMENTO NAO ENCONTRADO");

class DocumentArchive : public test::DocumentEntryFixture {
protected:
    void instalments(int number, int from, int to)
    {
        for (int n = from; n <= to; ++n)
            addRow("PARCELAS", {{"PROPOSTA", number}, {"NUMERO", n}, {"FILIAL", 1}});
    }
    long rowsOf(const char* table, int number)
    {
        long n = 0;
        for (const Variant& owner : readRows<Variant>(QString::fromLatin1(table),
                                                      [](const db::Recordset& rs) { return rs.field("PROPOSTA"); }))
            n += !owner.isNull() && rt::CLng(owner) == number;
        return n;
    }
    Variant archived(int number, const char* field)
    {
        db::Recordset rs = findRow("DOCUMORTOS", QStringLiteral("PROPOSTA = %1").arg(number));
        return rs.NoMatch() ? Variant(QStringLiteral("<no archive row>")) : rs.field(QLatin1String(field));
    }
    // "Arquivo Morto" confirmed, with the box that follows when one does.
    void archiveShown(const QString& thenBox = {})
    {
        dialogs.expectYes(Question);
        if (!thenBox.isEmpty())
            dialogs.expectOk(thenBox);
        Form14Access::Command3D11_Click(form());
    }
};

TEST_F(DocumentArchive, TheArchiveRowIsTheWholeNarrowHeader)
{
    // Every field the archive keeps holds a value of its own (the line and the
    // insurer ones the show finds), so a field left out of the copy shows; and
    // some the archive has no place for.
    test::Fields fields{{"FILIAL", 2},        {"TIPO", "E"},       {"VIGENTE", "R"},     {"MULTIPLA", "S"},
                        {"CARNET", "S"},      {"JUROS", "N"},      {"TRANSMITIDO", "S"}, {"PROD4", 9},
                        {"PREP4", 1.0},       {"VREP4", 5.0},      {"PROD5", 10},        {"VREP5", 6.0},
                        {"POS1", "resposta"}, {"ANEXO1", "a.pdf"}, {"CCO1", 4},          {"RAMO", 311},
                        {"SEGURADORA", 1}};
    int distinct = 1;
    for (const char* date : {"VIGENCIAINICIAL", "VIGENCIAFINAL", "SOLICITACAO", "EMISSAO", "BAIXAANTE", "PRODUCAO",
                             "DTTRANSMITIDO", "DTEXCLUSAO"})
        fields.push_back({date, Variant::date(QDate(2024, 2, 1).addDays(distinct++))});
    for (const char* money : {"PREMIOLIQ", "ADICIONAL", "CUSTO", "IOF", "PREMIOBRUTO", "PCOMISSAO", "PDESCONTO",
                              "VCOMISSAO", "PREP1", "PREP2", "PREP3", "VREP1", "VREP2", "VREP3", "VREPASSE", "INDICE"})
        fields.push_back({money, Variant(100.0 * distinct++ + 0.25)});
    for (const char* whole :
         {"COMISSIONAMENTO", "ANOPRODUCAO", "CODCLIENTE", "PARCELAS", "PROD1", "PROD2", "PROD3", "CHAME", "ORIGINAL"})
        fields.push_back({whole, Variant(distinct++)});
    for (const char* text : {"APOLICE", "ENDOSSO", "NOMCLIENTE", "NOMRAMO", "NOMSEGURADORA", "APORENOVA", "CIARENOVA",
                             "NOMCIARENOVA", "OBSERVACOES", "NOVAOBS", "NUMPROP", "CD"})
        fields.push_back({text, Variant(QStringLiteral("%1 %2\nlinha").arg(QLatin1String(text)).arg(distinct++))});
    const int full = addDocument(fields);
    const int bare = addDocument({{"TIPO", Variant::null()}, {"VIGENTE", Variant::null()}});
    addRow("AUTOMOVEL", {{"PROPOSTA", full}, {"FILIAL", 1}});
    logIn(level::Total, everyRight());
    open();

    const db::Recordset source = findRow("DOCUMENTOS", QStringLiteral("PROPOSTA = %1").arg(full));
    std::map<QString, Variant> before;
    for (const QString& name : source.fieldNames())
        before[name] = source.field(name);
    show(full, 2);
    archiveShown();
    db::Recordset archive = findRow("DOCUMORTOS", QStringLiteral("PROPOSTA = %1").arg(full));
    ASSERT_FALSE(archive.NoMatch());
    const QStringList kept = archive.fieldNames();
    EXPECT_EQ(kept.size(), 55);
    for (const QString& name : kept) {
        SCOPED_TRACE(name.toStdString());
        if (name == u"FILIAL") {
            EXPECT_EQ(archive.field(name), Variant(1));
            continue;
        }
        ASSERT_TRUE(before.count(name));
        EXPECT_FALSE(before[name].isNull());
        EXPECT_EQ(archive.field(name), before[name]);
    }
    for (const char* dropped : {"PROD4", "PREP4", "VREP4", "PROD5", "VREP5", "POS1", "ANEXO1", "CCO1"})
        EXPECT_FALSE(kept.contains(QLatin1String(dropped))) << dropped;
    EXPECT_TRUE(stored(full, "PROPOSTA").isEmpty());
    EXPECT_EQ(rowsOf("AUTOMOVEL", full), 1);  // insured objects stay
    EXPECT_TRUE(auditRows().empty());
    EXPECT_TRUE(test::text(box("Text1")).isEmpty());

    // Null fields stay Null, the six always-copied ones included.
    show(bare);
    archiveShown();
    for (const char* field :
         {"TIPO", "VIGENTE", "COMISSIONAMENTO", "MULTIPLA", "ANOPRODUCAO", "APOLICE", "VIGENCIAFINAL"})
        EXPECT_TRUE(archived(bare, field).isNull()) << field;
    EXPECT_EQ(archived(bare, "FILIAL"), Variant(1));
    EXPECT_EQ(rowCount("DOCUMENTOS"), 0);
    EXPECT_EQ(rowCount("DOCUMORTOS"), 2);
}

// Every instalment row of the document goes, as with its deletion: a row
// left would be money of a document no longer in DOCUMENTOS.
TEST_F(DocumentArchive, EveryInstalmentRowGoesByNumberWhateverTheBranch)
{
    const int branchTwo = addDocument({{"FILIAL", 2}});
    const int interleaved = addDocument();
    const int other = addDocument();
    const int none = addDocument();
    instalments(branchTwo, 1, 13);  // a thirteenth too
    instalments(other, 1, 1);
    instalments(interleaved, 1, 2);
    instalments(other, 2, 2);
    instalments(interleaved, 3, 3);  // after another document's row
    logIn(level::Total, everyRight());
    open();

    struct Case {
        const char* what;
        int number, branch;
        long left;
    } const cases[] = {
        {"branch 2, rows stored with branch 1", branchTwo, 2, 0},
        {"interleaved with another document", interleaved, 1, 0},
        {"no instalment rows", none, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show(c.number, c.branch);
        archiveShown();
        EXPECT_TRUE(stored(c.number, "PROPOSTA").isEmpty());
        EXPECT_EQ(rowsOf("PARCELAS", c.number), c.left);
        EXPECT_EQ(rowsOf("PARCELAS", other), 2);
    }
    EXPECT_EQ(rowCount("DOCUMORTOS"), 3);
}

// Rows another workstation stored after the window opened, even after the
// document was shown, are the document's rows as much as the others.
TEST_F(DocumentArchive, RowsStoredAfterTheOpeningGoToo)
{
    const int number = addDocument();
    const int other = addDocument();
    instalments(number, 1, 2);
    logIn(level::Total, everyRight());
    open();
    QStringList added;
    for (int n = 3; n <= 13; ++n)
        added << QStringLiteral("(%1, %2, 1)").arg(number).arg(n);
    added << QStringLiteral("(%1, 1, 1)").arg(other);

    show(number);
    otherWorkstation(QStringLiteral("INSERT INTO PARCELAS (PROPOSTA, NUMERO, FILIAL) VALUES ") +
                     added.join(QStringLiteral(", ")));
    archiveShown();
    EXPECT_TRUE(stored(number, "PROPOSTA").isEmpty());
    EXPECT_EQ(rowsOf("PARCELAS", number), 0);
    EXPECT_EQ(rowsOf("PARCELAS", other), 1);
}

TEST_F(DocumentArchive, NothingToArchiveOrNothingFound)
{
    const int number = addDocument({{"APOLICE", "P1"}});
    const int second = addDocument({{"APOLICE", "P2"}});
    logIn(level::Total, everyRight());
    open();

    // A blank number box: nothing written, the window cleared all the same.
    show(number);
    box("Text1")->setText(QStringLiteral("  "));
    archiveShown();
    EXPECT_EQ(rowCount("DOCUMORTOS"), 0);
    EXPECT_EQ(rowCount("DOCUMENTOS"), 2);
    EXPECT_TRUE(test::text(box("Text2")).isEmpty());

    // Deleted by another workstation, or a number box naming another than the
    // shown document: the box, nothing written; the window shows the shown
    // document again as stored, or is cleared when it is gone.
    for (const QString& typed : {QStringLiteral("12X"), QString::number(number)}) {
        SCOPED_TRACE(typed.toStdString());
        show(number);
        if (typed == QString::number(number))
            otherWorkstation(QStringLiteral("DELETE FROM DOCUMENTOS WHERE PROPOSTA = %1").arg(number));
        else
            box("Text1")->setText(typed);
        archiveShown(NotFound);
        EXPECT_EQ(rowCount("DOCUMORTOS"), 0);
        const bool gone = typed == QString::number(number);
        EXPECT_EQ(test::text(box("Text2")), gone ? "" : "P1");
        EXPECT_EQ(test::text(box("Text1")), gone ? "" : QString::number(number));
    }
    EXPECT_FALSE(stored(second, "PROPOSTA").isEmpty());
}

TEST_F(DocumentArchive, AFailureAnywhereStoresNothing)
{
    const int number = addDocument({{"APOLICE", "P1"}});
    instalments(number, 1, 3);
    logIn(level::Total, everyRight());
    open();
    show(number);

    // Another workstation writing: the first write meets its lock.
    {
        test::SecondWorkstationWriting other(pathOf("VORNA.MDB"));
        archiveShown(QStringLiteral("Não foi possível gravar; registro bloqueado por outro usuário.: 3260"));
    }
    // The last step refused, after the archive row and the deletion.
    otherWorkstation(
        QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON PARCELAS "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    dialogs.expectYes(Question).expectOk();
    Form14Access::Command3D11_Click(form());
    ASSERT_EQ(dialogs.boxes.size(), 4u);
    // The engine's own text names the refusal.
    EXPECT_TRUE(dialogs.lastBox().text.contains("refused")) << dialogs.lastBox().text.toStdString();
    EXPECT_EQ(rowCount("DOCUMORTOS"), 0);
    EXPECT_FALSE(stored(number, "PROPOSTA").isEmpty());
    EXPECT_EQ(rowsOf("PARCELAS", number), 3);
    EXPECT_EQ(test::text(box("Text1")), QString::number(number));
    otherWorkstation(QStringLiteral("DROP TRIGGER refuse"));
    // A value the archive's field cannot take (stored wider by another
    // program) names the field.
    otherWorkstation(QStringLiteral("UPDATE DOCUMENTOS SET CARNET = 'SS' WHERE PROPOSTA = %1").arg(number));
    show(number);
    archiveShown(msg::TextTooLong + QStringLiteral("CARNET: 3163"));
    EXPECT_EQ(rowCount("DOCUMORTOS"), 0);
    EXPECT_EQ(rowsOf("PARCELAS", number), 3);
    otherWorkstation(QStringLiteral("UPDATE DOCUMENTOS SET CARNET = 'S' WHERE PROPOSTA = %1").arg(number));
    show(number);

    // Once the refusals are gone the same window archives it once.
    archiveShown();
    EXPECT_EQ(rowCount("DOCUMORTOS"), 1);
    EXPECT_TRUE(stored(number, "PROPOSTA").isEmpty());
    EXPECT_EQ(rowsOf("PARCELAS", number), 0);
    EXPECT_TRUE(test::text(box("Text1")).isEmpty());
}

}  // namespace
}  // namespace vorna
