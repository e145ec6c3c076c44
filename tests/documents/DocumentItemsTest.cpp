/*
 * Tests a document form's item writers against a real database file. The copiers GRAV311 and
 * GRAV711 copy vehicle (AUTOMOVEL) and multi-risk (MULTIRISCO) rows, GRAV611 copies free text
 * (OUTROS), and GRAV311C and GRAV711C write one item from imported values; the listing, the
 * client-name list, the TMP table and an empty procedure are tested too. The DocumentItems fixture
 * stores rows first, then openOn reloads the window so its recordsets see them, shows the target
 * document and sets the source number last. rowsOf reads a table back and keeps one document's
 * rows. storeRaw writes through a second workstation to store rows the engine itself would refuse.
 */
#include "../documents_instalments/ErrorNumber.h"
#include "FieldEntryFixture.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "platform/runtime/EngineError.h"
#include "platform/runtime/Runtime.h"
#include "support/SecondWorkstation.h"

#include <map>
#include <optional>

namespace vorna {
namespace {

using Row = std::map<QString, Variant>;

// Client name given to each target document by default; the writers are expected to copy it into
// PROPRIETARIO.
const QString Owner = QStringLiteral("MARIA DA SILVA");
const QString BlankClientName =
    QStringLiteral("VERIFIQUE SEU CADASTRO DE CLIENTES POIS O MESMO APRESENTA NOME DE CLIENTE EM BRANCO! CODIGO:");

// A stored value as a test compares it: Null shows as "<Null>", numbers in
// their general form.
QString valueText(const Variant& v) { return v.isNull() ? QStringLiteral("<Null>") : rt::CStr(v); }

// Adds window set-up and table read-back helpers to the field-entry fixture; each test stores its
// rows before calling openOn.
class DocumentItems : public test::FieldEntryFixture {
protected:
    // The window opened on the rows stored so far (its recordsets see those),
    // showing the target document's number and client name; the source number
    // is set after the load step, which zeroes it.
    // The copiers write only for the document shown: the target is stored
    // and shown first.
    void openOn(const QString& number, int source = 0, const QString& owner = Owner)
    {
        // A number box such as "ABC" or "" leaves isNumber false, so no document row is stored or
        // shown, but the header box still receives the text.
        bool isNumber = false;
        const int target = number.toInt(&isNumber);
        const QString criteria = QStringLiteral("PROPOSTA = %1").arg(target);
        // Stores the target only when absent, so opening the same number twice, or on a number a
        // test stored itself, never duplicates its DOCUMENTOS row.
        if (isNumber && findRow("DOCUMENTOS", criteria).NoMatch())
            addRow("DOCUMENTOS", {{"PROPOSTA", target},
                                  {"FILIAL", 1},
                                  {"TIPO", "A"},
                                  {"VIGENTE", "V"},
                                  {"CODCLIENTE", 1},
                                  {"NOMCLIENTE", owner}});
        // Unloading first forces open() to build new recordsets that see rows added since the last
        // open.
        if (form().isLoaded())
            form().Unload();
        open();
        park();
        if (isNumber) {
            // Positions DOCUMENTOS on the target so that ShowDocument loads that row into the
            // window.
            form().recordsets().DOCUMENTOS.FindFirst(criteria);
            form().ShowDocument();
        }
        // The header is set after ShowDocument, so the boxes hold exactly the number and owner the
        // test asked for.
        setHeader(number, owner);
        values().operation.SourceDocumentNumber = source;
    }
    void setHeader(const QString& number, const QString& owner)
    {
        put({{"Text1", number}});
        choose(list("Combo5"), owner);
    }
    // The listing's boxes: line of business, type, number, the endorsement's policy.
    void setListingBoxes(const QString& line, const QString& type, const QString& number, const QString& policy)
    {
        put({{"Text4", line}, {"Text1", number}, {"Text15", policy}});
        choose(list("Combo2"), type);
    }
    QStringList listed()
    {
        QStringList lines;
        // ListCount is read again on each pass; the loop collects every line of List1 from index 0
        // upward.
        for (int i = 0; i < listBox("List1")->ListCount(); ++i)
            lines << listBox("List1")->List(i);
        return lines;
    }
    bool frameShown() { return !control("Frame1")->isHidden(); }
    // The client-name box: its list and its text.
    QStringList clientNames() { return itemsOf(list("Combo5")); }
    QString clientName() { return list("Combo5")->Text(); }

    void vehicle(int number, int item, const test::Fields& more = {})
    {
        addRow("AUTOMOVEL", test::joined({{"PROPOSTA", number}, {"ITEM", item}}, more));
    }
    void multiRisk(int number, int item, const test::Fields& more = {})
    {
        addRow("MULTIRISCO", test::joined({{"PROPOSTA", number}, {"ITEM", item}}, more));
    }
    // Each row's fields as one line of the table, in row order.
    void expectFields(const std::vector<Row>& rows, const QStringList& fields, const std::vector<QStringList>& lines)
    {
        // ASSERT stops the helper when the counts differ, so lines[i] is never read past its end;
        // each line must hold one entry per field.
        ASSERT_EQ(rows.size(), lines.size());
        for (size_t i = 0; i < rows.size(); ++i)
            for (int j = 0; j < fields.size(); ++j)
                EXPECT_EQ(valueText(rows[i].at(fields[j])), lines[i][j])
                    << "row " << i << " " << fields[j].toStdString();
    }
    // A row stored behind the engine's back, as an older program version could
    // leave it (a text wider than its field, a word in an amount field).
    void storeRaw(const char* sql) { test::SecondWorkstation(pathOf("VORNA.MDB")).exec(sql); }

    // The rows of a document in table order, every field by name.
    std::vector<Row> rowsOf(const QString& table, int number)
    {
        // Every row of the table is read; names are upper-cased so later lookups such as
        // at("PROPOSTA") match whatever case the recordset reports.
        std::vector<Row> all = readRows<Row>(table, [](const db::Recordset& rs) {
            Row row;
            for (const QString& name : rs.fieldNames())
                row[name.toUpper()] = rs.field(name);
            return row;
        });
        // PROPOSTA is compared as a double, so a stored 7 or 7.0 both match number 7.
        std::vector<Row> rows;
        for (const Row& row : all)
            if (rt::CDbl(row.at("PROPOSTA")) == number)
                rows.push_back(row);
        return rows;
    }
};

// ---- the vehicle and multi-risk copiers ------------------------------------------

TEST_F(DocumentItems, WithoutSourceRowsACopierWritesOneBlankItem)
{
    // Items of document 7 exist so that a copier that read rows of another document would show up
    // as extra rows.
    vehicle(7, 1, {{"MARCA", "FIAT"}});
    multiRisk(7, 1, {{"LOCAL", "RUA A"}});
    // Targets 100 and 105: source 0 names no document, and source 5 names one with no items; both
    // must give one blank item.
    for (const int source : {0, 5}) {  // no source; a source without items
        SCOPED_TRACE(source);
        const int target = 100 + source;
        openOn(QString::number(target), source);
        // Both copiers run for the same target; each writes only to its own table.
        form().GRAV311();
        form().GRAV711();

        const std::vector<Row> cars = rowsOf("AUTOMOVEL", target);
        ASSERT_EQ(cars.size(), 1u);
        const Row& car = cars[0];
        // A blank item gets ITEM, FILIAL and INDICE 1, while LEITOR and ENDOSSO take the target
        // number.
        for (const char* field : {"ITEM", "FILIAL", "INDICE"})
            EXPECT_EQ(valueText(car.at(field)), "1") << field;
        for (const char* field : {"LEITOR", "ENDOSSO"})
            EXPECT_EQ(valueText(car.at(field)), QString::number(target)) << field;
        EXPECT_EQ(valueText(car.at("PROPRIETARIO")), Owner);
        for (const char* flag : {"ASSISTENCIA", "RESERVA", "FAROL", "VM"})
            EXPECT_EQ(valueText(car.at(flag)), "S") << flag;
        for (const char* flag : {"EXCLUIDO", "DESPEXT", "FRREDUZ", "ASSJURI", "RETORNO", "VALORNOVO", "TRAVA"})
            EXPECT_EQ(valueText(car.at(flag)), "N") << flag;
        for (const char* field : {"MARCA", "PLACA", "LICENCA", "PERCENTAGEM", "CONDUTOR", "COND3", "FREQ4", "FIPE"})
            EXPECT_EQ(valueText(car.at(field)), " ") << field;
        for (const char* field : {"ISCASCO", "ISAPPM", "ISAPPI", "FROBR"})
            EXPECT_EQ(valueText(car.at(field)), "0") << field;
        // Blank dates are written as the text 11/11/1111 rather than left Null.
        for (const char* field : {"EMITIDA", "DTVISTORIA", "DTANIV", "DTANCOND1", "DTANCOND4"})
            EXPECT_EQ(valueText(car.at(field)), "11/11/1111") << field;
        // Every field is written but the two amounts only the single-item writer sets.
        int nulls = 0;
        for (const auto& [name, value] : car)
            if (value.isNull())
                ++nulls;
        EXPECT_EQ(nulls, 2);
        EXPECT_TRUE(car.at("DANOSMOR").isNull());
        EXPECT_TRUE(car.at("BLINDAGEM").isNull());

        const std::vector<Row> objects = rowsOf("MULTIRISCO", target);
        ASSERT_EQ(objects.size(), 1u);
        const Row& object = objects[0];
        // MULTIRISCO has 30 fields: IS1 to IS10, COB1 to COB10 and ten others, so the branches
        // below cover every field.
        EXPECT_EQ(object.size(), 30u);
        for (const auto& [name, value] : object) {
            SCOPED_TRACE(name.toStdString());
            if (name.startsWith("IS"))
                EXPECT_EQ(valueText(value), "0");
            else if (name == "LOCAL" || name == "OBSERVACAO" || name.startsWith("COB"))
                EXPECT_EQ(valueText(value), " ");
            else if (name == "EXCLUIDO" || name == "ASS24")
                EXPECT_EQ(valueText(value), "N");
            else if (name == "PROPOSTA" || name == "LEITOR")
                EXPECT_EQ(valueText(value), QString::number(target));
            else if (name == "PROPRIETARIO")
                EXPECT_EQ(valueText(value), Owner);
            else
                EXPECT_EQ(valueText(value), "1");  // FILIAL, ITEM, INDICE
        }
    }
    // Neither case may raise a message box.
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(DocumentItems, VehicleRowsAreRenumberedInTableOrderWithDefaultsForNulls)
{
    // Source item 5 is written first in table order; its ITEM, INDICE, FILIAL, EXCLUIDO, VM,
    // LICENCA, ISAPPI, CAP-free fields and owner are set to test which values are copied.
    vehicle(10, 5,
            {{"MARCA", "FIAT"},
             {"PLACA", "ABC1234"},
             {"ISAPPM", 10000.0},
             {"ISAPPI", 5000.0},
             {"FROBR", 1500.5},
             {"EXCLUIDO", "S"},
             {"VM", "N"},
             {"INDICE", 7},
             {"FILIAL", 2},
             {"LICENCA", "X"},
             {"EMITIDA", "01/02/2020"},
             {"COND1", "JOAO"},
             {"CAP", "5"},
             {"DANOSMOR", 9.0},
             {"PROPRIETARIO", "OUTRO"}});
    // A row of document 11 sits between document 10's rows and must be skipped.
    vehicle(11, 1, {{"MARCA", "OUTRO DOCUMENTO"}});
    // The second row lacks what the first had: nothing carries over.
    vehicle(10, 2, {{"ANO", "2011"}});
    // An empty plate and an ISAPPM of 250 show how blank texts and the shared amount are carried.
    vehicle(10, 7, {{"PLACA", ""}, {"ISAPPM", 250.0}});
    openOn("20", 10);
    // Expected: items 5, 2, 7 become 1, 2, 3 in table order. LICENCA is the plate's last character
    // (ABC1234 gives 4, an empty plate gives "", a Null plate gives a blank). ISAPPI takes
    // ISAPPM's value (10000, not 5000). Null amounts become 0 and Null dates 11/11/1111, and FROBR
    // 1500.5 shows with a decimal comma.
    form().GRAV311();

    // Flags, INDICE, FILIAL and the owner are set anew, never read from the source.
    expectFields(
        rowsOf("AUTOMOVEL", 20),
        {"ITEM", "MARCA", "ANO", "PLACA", "LICENCA", "ISAPPM", "ISAPPI", "EMITIDA", "COND1", "CAP", "FROBR", "EXCLUIDO",
         "VM", "INDICE", "FILIAL", "PROPRIETARIO", "DANOSMOR"},
        {
            {"1", "FIAT", " ", "ABC1234", "4", "10000", "10000", "01/02/2020", "JOAO", "5", "1500,5", "N", "S", "1",
             "1", Owner, "<Null>"},
            {"2", " ", "2011", " ", " ", "0", "0", "11/11/1111", " ", " ", "0", "N", "S", "1", "1", Owner, "<Null>"},
            {"3", " ", " ", "", "", "250", "250", "11/11/1111", " ", " ", "0", "N", "S", "1", "1", Owner, "<Null>"},
        });
    // The source stays as it was.
    EXPECT_EQ(rowsOf("AUTOMOVEL", 10).size(), 3u);
}

TEST_F(DocumentItems, MultiRiskItemsAreRenumberedInTableOrderWithDefaultsForNulls)
{
    // Source items 5, 2, 9 are stored in that order to test renumbering by table order; EXCLUIDO,
    // ASS24 and INDICE are set so that their reset is visible.
    multiRisk(10, 5,
              {{"LOCAL", "RUA A"},
               {"COB1", "INCENDIO"},
               {"IS1", 100000.0},
               {"IS3", 2500.25},
               {"OBSERVACAO", "NADA"},
               {"EXCLUIDO", "S"},
               {"ASS24", "S"},
               {"INDICE", 7}});
    // An empty OBSERVACAO stays empty, while a Null one becomes a single blank.
    multiRisk(10, 2, {{"COB2", "ROUBO"}, {"OBSERVACAO", ""}});
    multiRisk(10, 9, {{"LOCAL", "RUA C"}, {"IS10", 1.0}});
    openOn("21", 10);
    // Expected: ITEM 1 to 3, EXCLUIDO and ASS24 N, INDICE 1, LEITOR the target 21, Null IS values
    // 0 and Null texts a blank.
    form().GRAV711();

    expectFields(
        rowsOf("MULTIRISCO", 21),
        {"ITEM", "LOCAL", "COB1", "COB2", "OBSERVACAO", "IS1", "IS3", "IS10", "EXCLUIDO", "ASS24", "INDICE", "LEITOR"},
        {
            {"1", "RUA A", "INCENDIO", " ", "NADA", "100000", "2500,25", "0", "N", "N", "1", "21"},
            {"2", " ", " ", "ROUBO", "", "0", "0", "0", "N", "N", "1", "21"},
            {"3", "RUA C", " ", " ", " ", "0", "0", "1", "N", "N", "1", "21"},
        });
}

TEST_F(DocumentItems, ACopyOntoItsSourceCopiesEachRowOnce)
{
    // Source and target are both document 30, with items 4 and 9 in each table.
    vehicle(30, 4, {{"MARCA", "FIAT"}});
    vehicle(30, 9, {{"MARCA", "FORD"}});
    multiRisk(30, 4, {{"LOCAL", "RUA A"}});
    multiRisk(30, 9, {{"LOCAL", "RUA B"}});
    // openOn stores no row for 30 here beyond the DOCUMENTOS row, so the copier reads back only
    // the two items added above.
    openOn("30", 30);
    form().GRAV311();
    form().GRAV711();

    for (const auto& [table, field] : {std::pair{"AUTOMOVEL", "MARCA"}, std::pair{"MULTIRISCO", "LOCAL"}}) {
        SCOPED_TRACE(table);
        QStringList stored;
        for (const Row& row : rowsOf(table, 30))
            stored << valueText(row.at("ITEM")) + " " + valueText(row.at(field));
        const QString first = table == QLatin1String("AUTOMOVEL") ? "FIAT" : "RUA A";
        const QString second = table == QLatin1String("AUTOMOVEL") ? "FORD" : "RUA B";
        // The two originals stay, followed by one copy each, numbered 1 and 2; rows the copier
        // adds are not read again as sources.
        EXPECT_EQ(stored, QStringList({"4 " + first, "9 " + second, "1 " + first, "2 " + second}));
    }
}

// Every item or none: a failure at the second row keeps nothing, and each
// failure is told by the box of its cause.
TEST_F(DocumentItems, ACopyThatFailsStoresNothingAndTellsWhy)
{
    // Document 40 has a good first row, a refused second one and a good third one.
    vehicle(40, 1, {{"MARCA", "FIAT"}});
    // The brand text is wider than MARCA can hold; stored raw so that the engine's own check does
    // not reject it here.
    storeRaw(
        "INSERT INTO AUTOMOVEL (PROPOSTA, ITEM, MARCA) VALUES (40, 2, '"
        "A BRAND NAME FAR WIDER THAN THE FIFTY CHARACTERS ITS FIELD TAKES')");
    vehicle(40, 3, {{"MARCA", "FORD"}});
    vehicle(41, 1);
    // A date text with a time part, which EMITIDA is expected to refuse when copied.
    storeRaw("INSERT INTO AUTOMOVEL (PROPOSTA, ITEM, EMITIDA) VALUES (41, 2, '01/02/2020 10:30')");
    multiRisk(42, 1, {{"LOCAL", "RUA A"}});
    // SQL printf repeats X to make a location far longer than LOCAL accepts.
    storeRaw("INSERT INTO MULTIRISCO (PROPOSTA, ITEM, LOCAL) VALUES (42, 2, printf('%.300c', 'X'))");
    multiRisk(43, 1);

    // Builds the expected end of a refusal box: the message text, the field name, ": " and the
    // error number.
    const auto refused = [](const QString& text, const char* field, int number) {
        return text + QLatin1String(field) + QStringLiteral(": ") + QString::number(number);
    };
    // Each case names the source, the target box text, which copier runs, whether another
    // workstation holds the file, and how the box must end.
    struct Case {
        const char* what;
        int source;
        QString target;
        bool vehicles, lockedElsewhere;
        QString told;  // the box, or how it ends
    } cases[] = {
        {"a text its field cannot take", 40, "50", true, false, refused(msg::TextTooLong, "MARCA", err::FieldTooSmall)},
        {"a date text its field cannot take", 41, "51", true, false,
         refused(msg::TextTooLong, "EMITIDA", err::FieldTooSmall)},
        {"a location its field cannot take", 42, "52", false, false,
         refused(msg::TextTooLong, "LOCAL", err::FieldTooSmall)},
        {"a target number that is no number", 43, "ABC", false, false, QStringLiteral("DOCUMENTO NAO ENCONTRADO")},
        {"another workstation writing", 43, "53", false, true, QStringLiteral(": 3260")},
        {"another workstation writing", 40, "54", true, true, QStringLiteral(": 3260")},
    };
    // Counts taken once; after every case both tables must still hold exactly these rows.
    const long vehiclesBefore = rowCount("AUTOMOVEL"), objectsBefore = rowCount("MULTIRISCO");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Target documents 50 to 54 are new, so any row written to them would change the counts.
        openOn(c.target, c.source);
        // Boxes raised while opening are dropped so that only the copier's box is counted.
        dialogs.clear();
        {
            // Kept in an optional inside this block so that the other workstation stops writing
            // before the counts are checked.
            std::optional<test::SecondWorkstationWriting> other;
            if (c.lockedElsewhere)
                other.emplace(pathOf("VORNA.MDB"));
            // Exactly one box is expected and answered with OK; verifyAllTaken then confirms it
            // was shown.
            dialogs.expectOk();
            if (c.vehicles)
                form().GRAV311();
            else
                form().GRAV711();
            dialogs.verifyAllTaken();
        }
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_TRUE(dialogs.lastBox().text.endsWith(c.told)) << dialogs.lastBox().text.toStdString();
        EXPECT_EQ(rowCount("AUTOMOVEL"), vehiclesBefore);
        EXPECT_EQ(rowCount("MULTIRISCO"), objectsBefore);
        // No AddNew or Edit may be left pending on either recordset after a failure.
        EXPECT_EQ(form().recordsets().AUTOMOVEL.editMode(), db::Recordset::EditMode::None);
        EXPECT_EQ(form().recordsets().MULTIRISCO.editMode(), db::Recordset::EditMode::None);
    }
}

// ---- the free-text copier ------------------------------------------------------

TEST_F(DocumentItems, TheFreeTextCopierTakesTheFirstSourceText)
{
    // Document 60 has two texts; the copier must take only the first.
    addRow("OUTROS", {{"PROPOSTA", 60}, {"FILIAL", 1}, {"TEXTO", "UM BARCO"}});
    addRow("OUTROS", {{"PROPOSTA", 60}, {"FILIAL", 1}, {"TEXTO", "OUTRO BARCO"}});
    // Document 61 has a Null text and document 62 an empty one.
    addRow("OUTROS", {{"PROPOSTA", 61}, {"FILIAL", 1}, {"TEXTO", Variant::null()}});
    addRow("OUTROS", {{"PROPOSTA", 62}, {"FILIAL", 1}, {"TEXTO", ""}});
    struct Case {
        int source;
        QString text;
    } cases[] = {{0, " "}, {60, "UM BARCO"}, {61, " "}, {62, ""}, {63, " "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Targets 200, 260, 261, 262 and 263 keep the cases apart.
        const int target = 200 + c.source;
        openOn(QString::number(target), c.source);
        form().GRAV611();
        form().GRAV611();  // each call adds a row
        const std::vector<Row> rows = rowsOf("OUTROS", target);
        ASSERT_EQ(rows.size(), 2u);
        for (const Row& row : rows) {
            EXPECT_EQ(valueText(row.at("TEXTO")), c.text);
            // FILIAL is 1 in every copied row.
            EXPECT_EQ(valueText(row.at("FILIAL")), "1");
        }
    }
    // A number box naming no document shown: told, and no row.
    const long before = rowCount("OUTROS");
    // An empty number box means no document is shown.
    openOn("", 60);
    dialogs.expectOk(QStringLiteral("DOCUMENTO NAO ENCONTRADO"));
    // The failure is told by a box and does not reach the caller as an error.
    EXPECT_EQ(errorOf([&] { form().GRAV611(); }), 0);
    dialogs.verifyAllTaken();
    EXPECT_EQ(rowCount("OUTROS"), before);
}

// A free-text row the database refuses is told and left nowhere: a later
// store through the window's set of the table does not write it.
TEST_F(DocumentItems, AFreeTextRowTheDatabaseRefusesIsToldAndNotLeftPending)
{
    // One source text exists, so the copier does reach its insert.
    addRow("OUTROS", {{"PROPOSTA", 60}, {"FILIAL", 1}, {"TEXTO", "UM BARCO"}});
    openOn("65", 60);
    // The trigger is created after the window opens and aborts every insert into OUTROS.
    storeRaw("CREATE TRIGGER refuse BEFORE INSERT ON OUTROS BEGIN SELECT RAISE(ABORT, 'refused'); END");
    dialogs.clear();
    dialogs.expectOk();
    // The refusal is shown in one box and returns no error to the caller.
    EXPECT_EQ(errorOf([&] { form().GRAV611(); }), 0);
    dialogs.verifyAllTaken();
    db::Recordset& rows = form().recordsets().OUTROS;
    // The refused row must not stay in AddNew mode.
    EXPECT_EQ(rows.editMode(), db::Recordset::EditMode::None);

    // With the trigger gone, an Update would store any row still pending; errorOf absorbs whatever
    // Update raises when nothing is pending.
    storeRaw("DROP TRIGGER refuse");
    errorOf([&] { rows.Update(); });
    // No row reaches document 65.
    EXPECT_TRUE(rowsOf("OUTROS", 65).empty());
}

// ---- the single-item writers ------------------------------------------------------

TEST_F(DocumentItems, SingleItemWritersWithoutAnImportWriteEmptyTextsAndZeros)
{
    // No imported values are set, so the single-item writers fall back to their defaults.
    openOn("70", 10);
    form().GRAV311C();
    form().GRAV711C();

    const std::vector<Row> cars = rowsOf("AUTOMOVEL", 70);
    ASSERT_EQ(cars.size(), 1u);
    const Row& car = cars[0];
    // Unlike the copiers, these texts are written empty, not as a single blank.
    for (const char* field : {"TIPO", "MODELO", "PLACA", "LICENCA", "CHASSIS", "CLASSE", "PERCENTAGEM", "RENAVAN"})
        EXPECT_EQ(valueText(car.at(field)), "") << field;
    for (const char* field : {"MARCA", "ANO", "OBSERVACAO"})
        EXPECT_EQ(valueText(car.at(field)), " ") << field;
    for (const char* field : {"ISCASCO", "ISACESS", "ISCARRO", "ISDM", "ISDP", "ISAPPM", "ISAPPI", "FROBR", "ISEQUIP",
                              "ISDESPE", "DANOSMOR", "BLINDAGEM"})
        EXPECT_EQ(valueText(car.at(field)), "0") << field;
    // The single item is always ITEM 1, with INDICE and FILIAL 1.
    for (const char* field : {"ITEM", "INDICE", "FILIAL"})
        EXPECT_EQ(valueText(car.at(field)), "1") << field;
    for (const char* field : {"PROPOSTA", "LEITOR", "ENDOSSO"})
        EXPECT_EQ(valueText(car.at(field)), "70") << field;
    EXPECT_EQ(valueText(car.at("PROPRIETARIO")), Owner);
    EXPECT_EQ(valueText(car.at("VM")), "S");
    EXPECT_EQ(valueText(car.at("TRAVA")), "N");
    // The driver and inspection fields keep the table's defaults.
    for (const char* field : {"CONDUTOR", "COND1", "SEX1", "DTANCOND1", "DTVISTORIA", "EMITIDA"})
        EXPECT_TRUE(car.at(field).isNull()) << field;

    const std::vector<Row> objects = rowsOf("MULTIRISCO", 70);
    ASSERT_EQ(objects.size(), 1u);
    const Row& object = objects[0];
    // LOCAL is written empty and OBSERVACAO as a blank, while COB1 to COB10 are left Null.
    EXPECT_EQ(valueText(object.at("LOCAL")), "");
    EXPECT_EQ(valueText(object.at("OBSERVACAO")), " ");
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(valueText(object.at("IS" + QString::number(n))), "0") << n;
        EXPECT_TRUE(object.at("COB" + QString::number(n)).isNull()) << n;
    }
    for (const char* field : {"ITEM", "INDICE", "FILIAL"})
        EXPECT_EQ(valueText(object.at(field)), "1") << field;
    EXPECT_EQ(valueText(object.at("EXCLUIDO")), "N");
    EXPECT_EQ(valueText(object.at("ASS24")), "N");
    EXPECT_EQ(valueText(object.at("LEITOR")), "70");
    EXPECT_EQ(valueText(object.at("PROPRIETARIO")), Owner);
}

TEST_F(DocumentItems, SingleItemWritersTakeTheImportedValues)
{
    // No source is given; the items come from the imported prospect values alone.
    openOn("71");
    documents::ImportedProspectValues& q = values().ImportedProspect;
    documents::ImportedVehicleValues& v = q.Vehicle;
    v.ImportedVehicle = "GOL 1.0";
    v.ImportedVehicleYear = "2015";
    v.ImportedVehiclePlate = "XYZ9876";
    v.ImportedPlateEnding = "6";
    v.ImportedVehicleChassis = "9BW";
    v.ImportedVehicleRenavam = "123";
    v.ImportedBonusClass = "3";
    q.ImportedRiskLocation = "AV. BRASIL, 10";
    q.ImportedOfferValue13 = 1800.5;
    for (int n = 1; n <= 10; ++n)
        q.ImportedOfferValues[size_t(n - 1)] = Variant(100.0 * n + 0.5);
    // The third value is Null, so its field ISCARRO is expected to be 0.
    q.ImportedOfferValues[2] = Variant::null();  // value 3

    form().GRAV311C();
    form().GRAV711C();
    // A second vehicle write for the same document adds another row, again numbered 1.
    form().GRAV311C();  // twice for one document: another item 1

    const std::vector<Row> cars = rowsOf("AUTOMOVEL", 71);
    ASSERT_EQ(cars.size(), 2u);
    // Mapping shown by the values: slot 1 gives PERCENTAGEM, 2 ISACESS, 4 ISEQUIP, 5 BLINDAGEM, 6
    // ISDM, 7 ISDP, 8 DANOSMOR, 9 both ISAPPM and ISAPPI, 10 ISDESPE, and value 13 gives FROBR.
    const std::pair<const char*, const char*> expected[] = {
        {"TIPO", "GOL 1.0"},  {"MODELO", "2015"},    {"PLACA", "XYZ9876"},  {"LICENCA", "6"},
        {"CHASSIS", "9BW"},   {"RENAVAN", "123"},    {"CLASSE", "3"},       {"PERCENTAGEM", "100,5"},
        {"ISACESS", "200,5"}, {"ISCARRO", "0"},      {"ISEQUIP", "400,5"},  {"BLINDAGEM", "500,5"},
        {"ISDM", "600,5"},    {"ISDP", "700,5"},     {"DANOSMOR", "800,5"}, {"ISAPPM", "900,5"},
        {"ISAPPI", "900,5"},  {"ISDESPE", "1000,5"}, {"FROBR", "1800,5"},   {"ISCASCO", "0"},
        {"MARCA", " "},       {"ITEM", "1"},
    };
    for (const Row& car : cars)
        for (const auto& [field, value] : expected)
            EXPECT_EQ(valueText(car.at(field)), value) << field;

    const std::vector<Row> objects = rowsOf("MULTIRISCO", 71);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(valueText(objects[0].at("LOCAL")), "AV. BRASIL, 10");
    // Multi-risk ISn takes offer value n; the Null third value becomes 0.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(valueText(objects[0].at("IS" + QString::number(n))), n == 3 ? "0" : rt::CStr(100.0 * n + 0.5)) << n;

    // A Null first value keeps the blank; a value that is no number stops the
    // writer before its row is begun, and reaches the caller.
    q.ImportedOfferValues[0] = Variant::null();
    // A new target, 72, so its rows are counted from zero.
    openOn("72");
    form().GRAV311C();
    ASSERT_EQ(rowsOf("AUTOMOVEL", 72).size(), 1u);
    // A Null first value leaves PERCENTAGEM as a blank rather than 0.
    EXPECT_EQ(valueText(rowsOf("AUTOMOVEL", 72)[0].at("PERCENTAGEM")), " ");
    q.ImportedOfferValues[4] = Variant("MUITO");
    // Value 5 ("MUITO") cannot convert to a number, so both writers raise TypeMismatch to the
    // caller.
    EXPECT_EQ(errorOf([&] { form().GRAV311C(); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([&] { form().GRAV711C(); }), err::TypeMismatch);
    // Neither failed write added a row, and the vehicle recordset has no pending edit.
    EXPECT_EQ(rowsOf("AUTOMOVEL", 72).size(), 1u);
    EXPECT_EQ(rowsOf("MULTIRISCO", 72).size(), 0u);
    EXPECT_EQ(form().recordsets().AUTOMOVEL.editMode(), db::Recordset::EditMode::None);
}

// ---- the listing ------------------------------------------------------------------

TEST_F(DocumentItems, TheListingChoosesItsRowsByLineAndType)
{
    // Item 1 of document 80 fills every listed field; the FIPE text has padding, which the listing
    // is expected to trim.
    vehicle(80, 1,
            {{"MARCA", "FIAT"},
             {"TIPO", "UNO"},
             {"MODELO", "2010"},
             {"PLACA", "ABC1234"},
             {"FROBR", 1500.5},
             {"FIPE", "  001-1 "},
             {"CLASSE", "5"}});
    vehicle(81, 1, {{"MARCA", "VW"}});
    // Item 2 has only TIPO, so its line shows every other field empty.
    vehicle(80, 2, {{"TIPO", "KA"}});
    multiRisk(90, 1, {{"LOCAL", "RUA A"}});
    multiRisk(90, 2, {{"LOCAL", "RUA B"}});
    multiRisk(91, 1);
    // A vehicle line joins MARCA and TIPO, then MODELO, PLACA, FRANQUIA from FROBR, FIPE and
    // CLASSE BONUS, with the separators as written.
    const QString full =
        "FIAT UNO   -   MODELO: 2010  -  PLACA: ABC1234  -  FRANQUIA: R$ 1500,5  -  FIPE: 001-1"
        "  -  CLASSE BONUS: 5";
    const QString nulls = " KA   -   MODELO:   -  PLACA:   -  FRANQUIA: R$   -  FIPE:   -  CLASSE BONUS: ";
    const QString vw = "VW    -   MODELO:   -  PLACA:   -  FRANQUIA: R$   -  FIPE:   -  CLASSE BONUS: ";
    struct Case {
        const char* what;
        QString line, type, number, policy;
        QStringList lines;
        bool shown;
    } cases[] = {
        {"vehicle policy", "311", "APOLICE", "80", "", {full, nulls}, true},
        {"vehicle policy without rows", "312", "APOLICE", "99", "", {" "}, true},
        {"vehicle endorsement: its policy's rows", " 313 ", "ENDOSSO", "80", "81", {vw}, true},
        {"vehicle endorsement without policy", "311", "ENDOSSO", "80", "  ", {}, false},
        {"multi-risk policy: the first row", "711", "APOLICE", "90", "", {"RUA A"}, true},
        {"multi-risk policy without rows", "762", "APOLICE", "99", "", {" "}, true},
        {"multi-risk location Null", "761", "APOLICE", "91", "", {}, true},
        {"multi-risk endorsement", "761", "ENDOSSO", "90", "", {}, false},
        {"no type chosen", "311", "", "80", "", {}, false},
        {"other line", "101", "APOLICE", "80", "", {}, false},
        {"blank line: taken for a vehicle policy", "", "ENDOSSO", "80", "", {full, nulls}, true},
        {"number that is no number", "311", "APOLICE", "8O", "", {" "}, true},
        {"blank number", "311", "APOLICE", "", "", {" "}, true},
        {"policy number that is no number", "311", "ENDOSSO", "80", "81 OR 1=1", {" "}, true},
        {"multi-risk number that is no number", "711", "APOLICE", "9,0", "", {" "}, true},
    };
    // No target document is needed; the listing reads only its boxes.
    openOn("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the form between cases empties the list and hides the frame, so each case is
        // checked on its own.
        form().ClearDocumentForm();
        setListingBoxes(c.line, c.type, c.number, c.policy);
        form().ListInsuredObjects();
        EXPECT_EQ(listed(), c.lines);
        EXPECT_EQ(frameShown(), c.shown);
    }
    // A second run adds its lines to those already listed.
    form().ClearDocumentForm();
    setListingBoxes("311", "APOLICE", "80", "");
    form().ListInsuredObjects();
    // The listing does not clear List1 itself, so a second run doubles the lines.
    form().ListInsuredObjects();
    EXPECT_EQ(listed(), QStringList({full, nulls, full, nulls}));
    EXPECT_TRUE(dialogs.boxes.empty());
}

// ---- the client-name list, TMP and the empty procedure ------------------------------

TEST_F(DocumentItems, TheClientNameListAddsNamedClientsWithAPositiveCode)
{
    // Names are added only for CODIGO above zero with a non-Null NOME; codes -3 and 0 and the Null
    // name of 6 are skipped, while the empty name of 7 is kept.
    addRow("CLIENTES", {{"CODIGO", -3}, {"NOME", "NEGATIVO"}});
    addRow("CLIENTES", {{"CODIGO", 0}, {"NOME", "ZERO"}});
    addRow("CLIENTES", {{"CODIGO", 5}, {"NOME", "ANA"}});
    addRow("CLIENTES", {{"CODIGO", 6}, {"NOME", Variant::null()}});
    addRow("CLIENTES", {{"CODIGO", 7}, {"NOME", ""}});
    addRow("CLIENTES", {{"CODIGO", 8}, {"NOME", "BIA"}});
    openOn("");
    const QStringList before = clientNames();
    // Removes the items present before the fill, one occurrence each, and sorts what remains so
    // the order of reading does not matter.
    const auto added = [&] {
        QStringList now = clientNames();
        for (const QString& item : before)
            now.removeOne(item);
        now.sort();
        return now;
    };
    form().FillClientNameList();
    EXPECT_EQ(added(), QStringList({"", "ANA", "BIA"}));
    // A second fill appends the same names again; duplicates are not removed.
    form().FillClientNameList();
    EXPECT_EQ(added(), QStringList({"", "", "ANA", "ANA", "BIA", "BIA"}));
    // Filling the list leaves the box's chosen text as it was.
    EXPECT_EQ(clientName(), Owner);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(DocumentItems, TheClientNameListEndsSilentlyWithoutNamedClients)
{
    // First with an empty CLIENTES table, then with only a code-0 client: neither adds a name or
    // raises a box.
    for (const bool anyRow : {false, true}) {
        SCOPED_TRACE(anyRow);
        if (anyRow)
            addRow("CLIENTES", {{"CODIGO", 0}, {"NOME", "ZERO"}});
        ASSERT_EQ(rowCount("CLIENTES"), anyRow ? 1 : 0);
        openOn("");
        const QStringList before = clientNames();
        form().FillClientNameList();
        EXPECT_EQ(clientNames(), before);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(DocumentItems, ClearingTheWorkTableTakesEveryRowOrNone)
{
    // Three work rows, codes 1 to 3.
    for (int code = 1; code <= 3; ++code)
        addRow("TMP", {{"CODIGO", code}});
    openOn("");
    {
        // While another workstation writes, the clear removes nothing and shows no box.
        test::SecondWorkstationWriting other(pathOf("VORNA.MDB"));
        form().ClearTempTable();
    }
    EXPECT_EQ(rowCount("TMP"), 3);
    form().ClearTempTable();
    EXPECT_EQ(rowCount("TMP"), 0);
    form().ClearTempTable();  // empty: nothing happens
    EXPECT_EQ(rowCount("TMP"), 0);
    EXPECT_TRUE(dialogs.boxes.empty());

    // d is default-constructed and so Empty, which is distinct from the Null c.
    Variant a(1), b("B"), c = Variant::null(), d;
    documents::Form14::EmptyProcedure(a, b, c, d);
    // EmptyProcedure leaves all four arguments as they were.
    EXPECT_TRUE(a.identical(Variant(1)) && b.identical(Variant("B")) && c.isNull() && d.isEmpty());
}

}  // namespace
}  // namespace vorna
