// "Finaliza Gravação" chooses its writer by the mode an earlier step left: a
// new header's rows, or the rows of a document whose panel was opened. Such a
// mode belongs to that document; whatever ran on the window before, another
// document shown since is a stored document with its own rows.
#include "DocumentEntryFixture.h"

#include "common/MessageTexts.h"
#include "platform/runtime/Runtime.h"

#include <QDate>

#include <functional>

namespace vorna {
namespace {

const QString ItemQuestion = QStringLiteral("Você deseja CONSULTAR/ALTERAR o ítem segurado?");
const QString GeneratorQuestion =
    QStringLiteral("Você tem certeza que deseja criar endossos sequenciais para este documento?");

struct Amounts {
    Variant DV1;
    double VV1 = 0, VR1 = 0, R1 = 0;
};

class SaveModeOfAnotherDocument : public test::DocumentEntryFixture {
protected:
    void SetUp() override
    {
        DocumentEntryFixture::SetUp();
        state().settings.BranchNumber = 1;
    }

    // A header the show fills every box the routines read from: client 5,
    // line 311, insurer 1, count 4, commission 10 % worth 1200, producer 7
    // passing on 600 with a 50 % share.
    int header(const test::Fields& more = {})
    {
        test::Fields fields =
            test::joined(storedHeaderFields("P-1"), {{"VIGENCIAINICIAL", Variant::date(QDate(2024, 1, 10))},
                                                     {"VIGENCIAFINAL", Variant::date(QDate(2025, 1, 10))},
                                                     {"PARCELAS", 4},
                                                     {"COMISSIONAMENTO", 3},
                                                     {"PREMIOBRUTO", 600},
                                                     {"PCOMISSAO", 10},
                                                     {"VCOMISSAO", 1200},
                                                     {"VREPASSE", 600},
                                                     {"PROD1", 7},
                                                     {"PREP1", 50}});
        for (int j = 1; j <= 5; ++j) {
            if (j > 1)
                fields.push_back({QStringLiteral("PREP%1").arg(j), 0});
            fields.push_back({QStringLiteral("VREP%1").arg(j), j == 1 ? 600 : 0});
        }
        return addDocument(test::joined(fields, more));
    }
    // Twelve rows, nothing settled: 300 of commission and 150 of pass-on on
    // each of the four instalments, due monthly from 10/01/2024.
    int storedWithRows()
    {
        const int number = header();
        for (int k = 1; k <= 12; ++k)
            addRow("PARCELAS", {{"PROPOSTA", number},
                                {"NUMERO", k},
                                {"FILIAL", 1},
                                {"DV1", Variant::date(QDate(2024, 1, 10).addMonths(k - 1))},
                                {"VV1", k <= 4 ? 300.0 : 0.0},
                                {"VR1", k <= 4 ? 150.0 : 0.0},
                                {"R1", k <= 4 ? 150.0 : 0.0},
                                {"VALOR", 150}});
        return number;
    }
    std::vector<Amounts> rowsOf(int number)
    {
        std::vector<Amounts> rows;
        const QString criteria = QStringLiteral("PROPOSTA = %1").arg(number);
        for (db::Recordset rs = findRow("PARCELAS", criteria); !rs.NoMatch(); rs.FindNext(criteria)) {
            const auto d = [&](const char* f) { return rs.field(f).isNull() ? 0.0 : rt::CDbl(rs.field(f)); };
            rows.push_back({rs.field("DV1"), d("VV1"), d("VR1"), d("R1")});
        }
        return rows;
    }
    // The rows add up to the header as it is stored now.
    void expectRowsAddUpToTheHeader(int number)
    {
        double commission = 0, passOn = 0, first = 0;
        for (const Amounts& row : rowsOf(number)) {
            commission += row.VV1;
            passOn += row.VR1;
            first += row.R1;
        }
        const auto header = [&](const char* field) { return rt::CDbl(stored(number, field)); };
        EXPECT_NEAR(commission, header("VCOMISSAO"), 0.005);
        EXPECT_NEAR(passOn, header("VREPASSE"), 0.005);
        EXPECT_NEAR(first, header("VREP1"), 0.005);
    }
    void showAs(int number, const QString& form)
    {
        show(number);
        list("Combo7")->setText(form);
    }
    // The recalculation and "Finaliza Gravação" on a shown document for a
    // count of 6, answered No to the item question.
    void finishForSix(int number)
    {
        showAs(number, "PARCELADA");
        setBox("Text20", "6");
        check("Check8")->setValue(ui::CheckBox::Checked);
        form().RecalculateInstalments();
        check("Check5")->setValue(ui::CheckBox::Checked);
        control("Frame3D16")->setVisible(true);
        dialogs.clear();
        dialogs.expectNo(ItemQuestion);
        test::click(button("Command3D17"));
        dialogs.verifyAllTaken();
    }
};

TEST_F(SaveModeOfAnotherDocument, AStoredDocumentIsRewrittenWhateverModeAnotherLeft)
{
    const int policy = header({{"APOLICE", "P-9"}});
    const int withoutRows = header({{"APOLICE", "P-8"}});
    struct Case {
        const char* what;
        std::function<void()> before;
        int modeLeft;
    } cases[] = {
        {"the generator answered No",
         [this, policy] {
             showAs(policy, "PARCELADA");
             dialogs.expectNo(GeneratorQuestion);
             Form14Access::Command3D28_Click(form());
         },
         1},
        {"a generator run",
         [this, policy] {
             showAs(policy, "PARCELADA");
             dialogs.expectYes(GeneratorQuestion).expectOk();
             Form14Access::Command3D28_Click(form());
         },
         1},
        {"a new header stored",
         [this] {
             setBox("Text1", "");
             fillHeader();
             dialogs.expectOk();
             test::click(button("Command3D2"));
             EXPECT_EQ(dialogs.lastBox().title, "Inclusão");
         },
         1},
        {"a panel write the engine refused",
         [this, withoutRows] {
             showAs(withoutRows, "PARCELADA");
             form().RecalculateInstalments();  // no rows: the panel opens
             otherWorkstation(
                 QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON PARCELAS "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
             dialogs.expectOk(QStringLiteral("O valor viola uma regra de validação do campo. refused: 3317"));
             test::click(button("Command3D17"));
             otherWorkstation(QStringLiteral("DROP TRIGGER refuse"));
             EXPECT_TRUE(rowsOf(withoutRows).empty());
         },
         3},
    };
    std::vector<int> stored;
    for (size_t i = 0; i < std::size(cases); ++i)
        stored.push_back(storedWithRows());
    open();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        dialogs.clear();
        c.before();
        dialogs.verifyAllTaken();
        EXPECT_EQ(values().SaveMode.mode(), c.modeLeft);

        // Only the item question: no write-failure box.
        finishForSix(stored[i]);
        EXPECT_EQ(dialogs.texts(), std::vector<QString>{ItemQuestion});
        EXPECT_EQ(values().SaveMode.mode(), 0);
        const std::vector<Amounts> rows = rowsOf(stored[i]);
        ASSERT_EQ(rows.size(), 12u);
        double commission = 0, passOn = 0;
        for (int k = 1; k <= 12; ++k) {
            SCOPED_TRACE(k);
            const Amounts& row = rows[k - 1];
            commission += row.VV1;
            passOn += row.VR1;
            EXPECT_DOUBLE_EQ(row.VV1, k <= 6 ? 200 : 0);
            EXPECT_DOUBLE_EQ(row.VR1, k <= 6 ? 100 : 0);
            EXPECT_DOUBLE_EQ(row.R1, k <= 6 ? 100 : 0);
            if (k <= 6) {
                EXPECT_EQ(rt::CDate(row.DV1), Variant::date(QDate(2024, 1, 10).addMonths(k - 1)));
            }
        }
        EXPECT_DOUBLE_EQ(commission, 1200);
        EXPECT_DOUBLE_EQ(passOn, 600);
    }
}

// The mode holds for the document it was set for, shown again after the
// window was cleared: a new header's rows are written as a new document's;
// the policy the generator was refused on is a stored document.
TEST_F(SaveModeOfAnotherDocument, TheModeHoldsForItsOwnDocumentOnly)
{
    const int policy = storedWithRows();
    open();
    setBox("Text1", "");
    fillHeader();
    // The rate the finish divides by, stored with the header it reads.
    setBox("MaskEdBox6", "10");
    dialogs.expectOk();
    test::click(button("Command3D2"));
    ASSERT_TRUE(values().SaveMode.document());
    const int added = *values().SaveMode.document();
    EXPECT_EQ(dialogs.lastBox().text, QStringLiteral("Documento Cadastrado com Código: %1").arg(added));
    dialogs.clear();
    showAs(added, "PARCELADA");
    setBox("Text20", "4");
    control("Frame3D16")->setVisible(true);
    dialogs.expectOk(QStringLiteral("Documento Cadastrado com Codigo: %1").arg(added));
    test::click(button("Command3D17"));
    dialogs.verifyAllTaken();
    EXPECT_EQ(dialogs.lastBox().title, "Inclusão");
    EXPECT_EQ(rowsOf(added).size(), 12u);
    EXPECT_EQ(values().SaveMode.mode(), 0);

    open();
    showAs(policy, "PARCELADA");
    dialogs.clear();
    dialogs.expectNo(GeneratorQuestion);
    Form14Access::Command3D28_Click(form());
    dialogs.verifyAllTaken();
    EXPECT_EQ(values().SaveMode.mode(), 1);
    finishForSix(policy);
    EXPECT_EQ(dialogs.texts(), std::vector<QString>{ItemQuestion});
    const std::vector<Amounts> rows = rowsOf(policy);
    ASSERT_EQ(rows.size(), 12u);
    double commission = 0, passOn = 0;
    for (const Amounts& row : rows) {
        commission += row.VV1;
        passOn += row.VR1;
    }
    EXPECT_DOUBLE_EQ(commission, 1200);
    EXPECT_DOUBLE_EQ(passOn, 600);
}

// A header save that stores figures of its own (a commission recomputed from
// a net premium typed over) makes them the header's: the finish that follows
// on the document shown again spreads them whole.
TEST_F(SaveModeOfAnotherDocument, AFinishAfterASuccessfulSaveSpreadsWhatItStored)
{
    const int number = storedWithRows();
    open();
    showAs(number, "PARCELADA");
    setBox("MaskEdBox1", "5000");
    dialogs.clear();
    test::click(button("Command3D2"));
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_NEAR(rt::CDbl(stored(number, "VCOMISSAO")), 500, 0.005);
    finishForSix(number);
    expectRowsAddUpToTheHeader(number);
    EXPECT_NEAR(rowsOf(number)[0].VV1, 500.0 / 6, 0.005);
}

// A header save refused because another workstation changed a field since
// the show (the IOF, which no schedule is made of) stores nothing, yet
// leaves the boxes as its recomputation left them. No schedule is spread
// from them, on a stored document's path or the panel's, nor after a second
// save refused alike: the window keeps them and says to save or show again.
// Shown again, or saved and shown again, and for the next document shown in
// the same window, the rows add up to the header as stored.
TEST_F(SaveModeOfAnotherDocument, NoScheduleIsSpreadFromWhatARefusedSaveRecomputed)
{
    // The first recomputed figure the finish reads is named: the gross
    // premium where the premium is split, else the commission.
    const auto notStored = [](const char* amount) {
        return QStringLiteral(
                   "O %1 NÃO É O GRAVADO NO DOCUMENTO! GRAVE O DOCUMENTO ANTES OU CONSULTE-O NOVAMENTE. "
                   "NADA FOI GRAVADO.")
            .arg(QString::fromUtf8(amount));
    };
    const int withRows = storedWithRows();
    const int withoutRows = header({{"APOLICE", "P-8"}});
    const int next = storedWithRows();
    otherWorkstation(
        QStringLiteral("UPDATE DOCUMENTOS SET VCOMISSAO = 900, VREPASSE = 300, VREP1 = 300 WHERE PROPOSTA = %1")
            .arg(next));
    open();
    // The headers, their rows and the audit rows: a refusal writes none.
    const auto written = [this] { return fileState({"DOCUMENTOS", "PARCELAS", "LOGUI"}); };
    // Called through ASSERT_NO_FATAL_FAILURE, so that a fatal failure inside stops the test.
    const auto refusedSave = [&](int number) {
        otherWorkstation(
            QStringLiteral("UPDATE DOCUMENTOS SET IOF = COALESCE(IOF, 0) + 1 WHERE PROPOSTA = %1").arg(number));
        const QString before = written();
        dialogs.clear();
        dialogs.expectOk();
        test::click(button("Command3D2"));
        dialogs.verifyAllTaken();
        ASSERT_TRUE(dialogs.lastBox().text.startsWith(msg::ChangedElsewhere)) << dialogs.lastBox().text.toStdString();
        EXPECT_EQ(written(), before) << "the header as the other workstation left it";
        // Recomputed from a net premium the header never held.
        EXPECT_EQ(test::text(masked("MaskEdBox11")), "0");
    };
    const auto refusedFinish = [&](int number) {
        const QString before = written();
        control("Frame3D16")->setVisible(true);
        dialogs.clear();
        dialogs.expectOk();
        test::click(button("Command3D17"));
        dialogs.verifyAllTaken();
        const QString told = dialogs.lastBox().text;
        EXPECT_TRUE(told == notStored("PRÊMIO BRUTO") || told == notStored("VALOR DA COMISSÃO")) << told.toStdString();
        EXPECT_EQ(written(), before);
        EXPECT_EQ(test::text(box("Text1")), QString::number(number));
        EXPECT_EQ(test::text(masked("MaskEdBox11")), "0");
    };
    for (const int number : {withRows, withoutRows}) {
        SCOPED_TRACE(number == withRows ? "stored rows rewritten for 6" : "the panel of a document without rows");
        showAs(number, "PARCELADA");
        ASSERT_NO_FATAL_FAILURE(refusedSave(number));
        setBox("Text20", "6");
        check("Check8")->setValue(ui::CheckBox::Checked);
        form().RecalculateInstalments();  // without rows: the panel opens
        check("Check5")->setValue(ui::CheckBox::Checked);
        ASSERT_NO_FATAL_FAILURE(refusedFinish(number));
        // Saved again from the same show: refused alike.
        ASSERT_NO_FATAL_FAILURE(refusedSave(number));
        ASSERT_NO_FATAL_FAILURE(refusedFinish(number));
    }

    // Shown again: the header's own amounts.
    finishForSix(withRows);
    expectRowsAddUpToTheHeader(withRows);
    EXPECT_NEAR(rowsOf(withRows)[0].VV1, 200, 0.005);

    // Saved from a fresh show, which stores what it recomputes, then shown again.
    showAs(withRows, "PARCELADA");
    dialogs.clear();
    test::click(button("Command3D2"));
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(rt::CDbl(stored(withRows, "VCOMISSAO")), 0.0);
    finishForSix(withRows);
    expectRowsAddUpToTheHeader(withRows);

    // The next document in the same window: its own header, not the last one's.
    finishForSix(next);
    expectRowsAddUpToTheHeader(next);
    EXPECT_NEAR(rowsOf(next)[0].VV1, 150, 0.005);
}

}  // namespace
}  // namespace vorna
