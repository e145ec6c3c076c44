#include "DocumentEntryFixture.h"

#include "common/ProgramState.h"
#include "documents/InstalmentPanel.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Runtime.h"
#include "support/SecondWorkstation.h"

#include <QApplication>
#include <QDate>
#include <QFocusEvent>

#include <functional>
#include <map>

namespace vorna {
namespace {

const QString Added = QStringLiteral("Documento Cadastrado com Codigo: ");
const QString SumDiffers = QStringLiteral("VALOR DA SOMA DAS PARCELAS DIFERENTE DO VALOR DO PRÊMIO BRUTO");
const QString Question = QStringLiteral("Você deseja CONSULTAR/ALTERAR o ítem segurado?");
const QString NothingWillChange =
    QStringLiteral("ATENÇÃO: NENHUM DADO SERÁ ALTERADO! SUA SENHA NÃO PERMITE ACESSO A ESTE MÓDULO!");

struct Row {
    Variant PROPOSTA, NUMERO, FILIAL, DV1, DP1, DR1, VV1, VP1, VR1, VCA, VALOR, CA;
    std::array<Variant, 5> P, R;
};

// The refusal of a finish whose amount box holds what the header does not.
QString amountNotStored(const char* caption)
{
    return QStringLiteral("O ") + QString::fromUtf8(caption) +
           QStringLiteral(
               " NÃO É O GRAVADO NO DOCUMENTO! GRAVE O DOCUMENTO ANTES OU CONSULTE-O NOVAMENTE. "
               "NADA FOI GRAVADO.");
}

QString dateText(const Variant& v) { return v.isNull() ? QString() : rt::Format(v, QStringLiteral("dd/mm/yyyy")); }

// The boxes a run showed, for a failure message: every one, none included.
std::string shownTexts(const std::vector<QString>& texts)
{
    QStringList all(texts.begin(), texts.end());
    return "shown: [" + all.join(QStringLiteral("] [")).toStdString() + "] (" + std::to_string(texts.size()) + ")";
}

class DocumentInstalmentWriters : public test::DocumentEntryFixture {
public:
    // For the cases' own steps.
    using DocumentEntryFixture::setBox;

protected:
    void SetUp() override
    {
        DocumentEntryFixture::SetUp();
        addRow("RAMOS", {{"CODIGO", 931}, {"NOME", "VIDA"}});
        document = addDocument({{"RAMO", 311}, {"PARCELAS", 12}});
        next = addDocument({{"RAMO", 311}});
    }

    // Policy P-1 of branch 1 with the panel's header, its term ending on
    // 10/03/2025: what the endorsement generator runs on.
    int addPolicyToEndorse()
    {
        state().settings.BranchNumber = 1;
        return addDocument(
            test::joined(storedHeaderFields("P-1"),
                         panelHeader({{"APOLICE", "P-1"}, {"VIGENCIAFINAL", Variant::date(QDate(2025, 3, 10))}})));
    }

    // The header every panel is made of, as stored, so that its show fills
    // every box a writer reads: line 311 ("AUTOMOVEL"), a policy of count 12
    // from 10/03/2024, net premium 1000, policy cost 150, gross 1200;
    // commission 10 % worth 1000; producers 7 and 8 with shares 30 and 10
    // (summing to 40) passing on 360 and 120 of 480. `more` changes or adds
    // fields.
    static test::Fields panelHeader(const test::Fields& more = {})
    {
        return test::joined({{"RAMO", 311},
                             {"NOMRAMO", "AUTOMOVEL"},
                             {"TIPO", "A"},
                             {"APOLICE", Variant::null()},
                             {"PARCELAS", 12},
                             {"VIGENCIAINICIAL", Variant::date(QDate(2024, 3, 10))},
                             {"BAIXAANTE", Variant::null()},
                             {"RATEIO", Variant::null()},
                             {"PREMIOLIQ", 1000},
                             {"CUSTO", 150},
                             {"PREMIOBRUTO", 1200},
                             {"PCOMISSAO", 10},
                             {"VCOMISSAO", 1000},
                             {"VREPASSE", 480},
                             {"PROD1", 7},
                             {"PROD2", 8},
                             {"PROD3", Variant::null()},
                             {"PROD4", Variant::null()},
                             {"PROD5", Variant::null()},
                             {"PREP1", 30},
                             {"PREP2", 10},
                             {"PREP3", 0},
                             {"PREP4", 0},
                             {"PREP5", 0},
                             {"VREP1", 360},
                             {"VREP2", 120},
                             {"VREP3", 0},
                             {"VREP4", 0},
                             {"VREP5", 0}},
                            more);
    }

    // The document's header stored as panelHeader(header) and the document
    // shown.
    void showHeader(int number, const test::Fields& header = {}, bool reopen = true)
    {
        db::Recordset row = findRow("DOCUMENTOS", QStringLiteral("PROPOSTA = %1").arg(number));
        row.Edit();
        for (const auto& [field, value] : panelHeader(header))
            row[field] = value;
        row.Update();
        // The recordsets see the rows there were when the window opened.
        if (reopen || !form().isLoaded()) {
            if (form().isLoaded())
                form().Unload();
            open();
        }
        // The writers write only for the document shown.
        form().recordsets().DOCUMENTOS.FindFirst(QStringLiteral("PROPOSTA = %1").arg(number));
        form().ShowDocument();
    }
    // The document's header stored as panelHeader(header), the document
    // shown, and the panel as the recalculation leaves it: "PARCELADA",
    // commission 10 % on 4, 3 and 3 %, pass-on 10 % on instalments 1 to 4,
    // twelve values of 100, due dates from 10/03/2024.
    // A document added before the window opened is shown without opening it
    // again (`reopen` false), unless a finish closed it.
    void fillPanel(int number, int saveMode, const test::Fields& header = {}, bool reopen = true)
    {
        showHeader(number, header, reopen);
        control("Frame3D16")->setVisible(true);
        values().SaveMode = {saveMode, number};
        values().ProducerShareSum = Variant(40.0);
        setBox("Combo7", "PARCELADA");
        for (int k = 1; k <= 12; ++k) {
            documents::panel::dueBox(&form(), k)->setText(QDate(2024, 3, 10).addMonths(k - 1).toString("dd/MM/yyyy"));
            documents::panel::valueBox(&form(), k)->setText("100");
            documents::panel::commissionBox(&form(), k)->setText(k == 1 ? "4" : k <= 3 ? "3" : "0");
            documents::panel::passOnBox(&form(), k)->setText(k <= 4 ? "10" : "0");
        }
    }
    void finish() { test::click(button("Command3D17")); }
    // The panel's percentages as its opener leaves them for a user the window
    // masks commission figures from: kept for the finish, "0" in the boxes.
    void keepPercentagesOutOfSight(int number)
    {
        documents::MaskedPanelPercentages kept{number};
        for (int k = 1; k <= 12; ++k) {
            for (auto [box, figure] : {std::pair{documents::panel::commissionBox(&form(), k), &kept.commission[k - 1]},
                                       std::pair{documents::panel::passOnBox(&form(), k), &kept.passOn[k - 1]}}) {
                *figure = rt::CDbl(Variant(box->Text()));
                box->setText(QStringLiteral("0"));
            }
        }
        values().MaskedPercentages = kept;
    }
    // A finish refused for the amount of the box under `caption`: that box
    // alone is told, and neither the header nor its rows change.
    void expectFinishRefusedFor(const char* caption)
    {
        const QString before = fileState({"PARCELAS", "DOCUMENTOS"});
        dialogs.clear();
        dialogs.expectOk(amountNotStored(caption));
        finish();
        dialogs.verifyAllTaken();
        EXPECT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(fileState({"PARCELAS", "DOCUMENTOS"}), before);
    }

    // The document's rows in the table's order.
    std::vector<Row> rowsOf(int number)
    {
        std::vector<Row> rows;
        const QString criteria = QStringLiteral("PROPOSTA = %1").arg(number);
        for (db::Recordset rs = findRow("PARCELAS", criteria); !rs.NoMatch(); rs.FindNext(criteria)) {
            Row r{rs["PROPOSTA"], rs["NUMERO"], rs["FILIAL"], rs["DV1"],   rs["DP1"], rs["DR1"], rs["VV1"],
                  rs["VP1"],      rs["VR1"],    rs["VCA"],    rs["VALOR"], rs["CA"],  {},        {}};
            for (int j = 0; j < 5; ++j) {
                r.P[j] = rs[QStringLiteral("P%1").arg(j + 1)];
                r.R[j] = rs[QStringLiteral("R%1").arg(j + 1)];
            }
            rows.push_back(r);
        }
        return rows;
    }
    // Twelve stored rows of a document with VV1 1, VR1 2, VALOR 3 and a due date.
    void storeRows(int number, int rows = 12, int branch = 1)
    {
        for (int k = 1; k <= rows; ++k)
            addRow("PARCELAS", {{"PROPOSTA", number},
                                {"NUMERO", k},
                                {"FILIAL", branch},
                                {"VV1", 1.0},
                                {"VR1", 2.0},
                                {"VALOR", 3.0},
                                {"R1", 2.0},
                                {"DV1", Variant::date(45000 + k)}});
    }
    // The commission of the first `received` rows received, the pass-on of
    // the first `paid` rows paid.
    void settle(int number, int received, int paid)
    {
        for (int k = 1; k <= std::max(received, paid); ++k) {
            db::Recordset row = findRow("PARCELAS", QStringLiteral("PROPOSTA = %1 AND NUMERO = %2").arg(number).arg(k));
            row.Edit();
            if (k <= received)
                row["DP1"] = Variant::date(45100 + k);
            if (k <= paid)
                row["DR1"] = Variant::date(45100 + k);
            row.Update();
        }
    }
    double at(const std::vector<Row>& rows, int k, Variant Row::*field) { return (rows.at(k - 1).*field).toDouble(); }

    // Every path of the completion step to a writer.
    struct WriterPath {
        const char* what;
        int mode;
        int count;  // as stored; the show loaded 12
        bool rows;
        int received;
        int line;
        bool advance;  // a pass-on settled in advance, saved since the show
        bool split;    // "Recalcular Parcelas" ticked: the gross premium split over the values
    };
    static constexpr WriterPath WriterPaths[] = {
        {"new document", 1, 12, false, 0, 311, false, false},
        {"new document settled in advance", 1, 12, false, 0, 311, true, false},
        {"new policy under a fixed pass-on rule", 1, 12, false, 0, 931, false, false},
        {"new policy under a fixed pass-on rule settled in advance", 1, 12, false, 0, 931, true, false},
        {"panel of a document without rows", 3, 12, false, 0, 311, false, false},
        {"panel of a document without rows settled in advance", 3, 12, false, 0, 311, true, false},
        {"stored rows, count changed", 0, 6, true, 0, 311, false, false},
        {"stored rows, count changed, settled in advance", 0, 6, true, 0, 311, true, false},
        {"stored rows, same count", 0, 12, true, 0, 311, false, false},
        {"stored rows, same count, updated in place", 0, 12, true, 2, 311, false, false},
        {"stored rows, same count, updated in place, settled in advance", 0, 12, true, 2, 311, true, false},
        {"stored rows, count changed, premium split", 0, 6, true, 0, 311, false, true},
    };
    // A document added for the path (and its rows, if it has any).
    int addFor(const WriterPath& p)
    {
        const int number = addDocument();
        if (p.rows) {
            storeRows(number);
            settle(number, p.received, 0);
        }
        return number;
    }
    // A document added and its panel filled for the path; or, given a
    // document addFor added before the window opened, its panel filled.
    int addForPath(const WriterPath& p, int added = 0)
    {
        const int number = added ? added : addFor(p);
        fillPanel(number, p.mode,
                  {{"RAMO", p.line},
                   {"PARCELAS", p.count},
                   {"BAIXAANTE", p.advance ? Variant::date(QDate(2016, 3, 5)) : Variant::null()}},
                  added == 0);
        values().LoadedInstalmentCount = 12;
        values().AdvancePassOnFlag = 0;
        if (p.split)
            check("Check8")->setValue(ui::CheckBox::Checked);
        return number;
    }
    // A document's rows, each field as text, the document's number aside:
    // what two documents' schedules are compared by.
    std::vector<QString> scheduleOf(int number)
    {
        const auto text = [](const Variant& v) {
            return v.isNull() ? QStringLiteral("~") : v.isDate() ? dateText(v) : rt::CStr(v);
        };
        std::vector<QString> rows;
        for (const Row& r : rowsOf(number)) {
            QStringList fields;
            for (const Variant* v :
                 {&r.NUMERO, &r.FILIAL, &r.DV1, &r.DP1, &r.DR1, &r.VV1, &r.VP1, &r.VR1, &r.VCA, &r.VALOR, &r.CA})
                fields << text(*v);
            for (int j = 0; j < 5; ++j)
                fields << text(r.P[j]) << text(r.R[j]);
            rows.push_back(fields.join(u'|'));
        }
        return rows;
    }
    // The window's instalment arrays, every entry as text.
    QStringList instalmentArrays()
    {
        const auto text = [](const Variant& v) {
            return v.isNull() ? QStringLiteral("~") : v.isEmpty() ? QStringLiteral("<>") : rt::CStr(v);
        };
        const documents::instalments::InstalmentValues& v = values().Instalments;
        QStringList entries;
        for (const auto* series :
             {&v.InstalmentDueDates, &v.InstalmentReceivedDates, &v.InstalmentPassOnDates, &v.InstalmentCommissions,
              &v.InstalmentReceivedCommissions, &v.InstalmentPassOns, &v.LoadedDueDates, &v.MonthlyDates})
            for (const Variant& e : *series)
                entries << text(e);
        for (const auto& series : v.InstalmentProducerPassOns)
            for (const Variant& e : series)
                entries << text(e);
        for (const QString& e : v.CapturedDueDates)
            entries << e;
        for (double amount : {v.CommissionToSpread, v.PassOnToSpread, v.ReceivedCommissionSum, v.PaidPassOnSum})
            entries << QString::number(amount);
        for (double amount : v.ProducerPassOnToSpread)
            entries << QString::number(amount);
        entries << QString::number(v.SameCountFlag) << QString::number(v.ReceivedInstalmentCount)
                << QString::number(v.PaidPassOnCount) << QString::number(v.SeriesDocumentNumber);
        return entries;
    }
    // What every box of the window holds, by name.
    std::map<QString, QString> boxTexts()
    {
        std::map<QString, QString> texts;
        for (const ui::TextBox* b : form().findChildren<ui::TextBox*>())
            texts[b->objectName()] = test::text(b);
        for (const ui::PickList* l : form().findChildren<ui::PickList*>())
            texts[l->objectName()] = test::text(l);
        return texts;
    }

    // The header boxes a finish is tried over with texts the header does not
    // hold, in parts that run side by side; the last also tries the boxes a
    // handler or the user's rights fill.
    enum class HeaderPart { DocumentBoxes, FirstProducers, LastProducersAndFilledBoxes };
    void finishOverBoxesTheHeaderDoesNotHold(HeaderPart part);

    int document = 0, next = 0;
};

// ---- the new-document writer -------------------------------------------------------------------

TEST_F(DocumentInstalmentWriters, NewDocumentRowsFollowFormCountProducersAndFixedRules)
{
    const Variant advance = Variant::date(QDate(2016, 3, 5));
    struct Case {
        const char* what;
        test::Fields header;
        std::function<void(DocumentInstalmentWriters&)> tweak;
        int k;
        double vv1, vr1, r1, r2;
        QString dv1, dr1;
    } cases[] = {
        {"plain split, row 1", {}, {}, 1, 400, 120, 90, 30, "10/03/2024", ""},
        {"plain split, row 5", {}, {}, 5, 0, 0, 0, 0, "10/07/2024", ""},
        {"count 4: row 5 empty", {{"PARCELAS", 4}}, {}, 5, 0, 0, 0, 0, "", ""},
        {"ANTECIPADA: row 2 empty whatever its percentages",
         {},
         [](auto& t) {
             t.setBox("Combo7", "ANTECIPADA");
             documents::panel::commissionBox(&form(), 1)->setText("10");
             documents::panel::passOnBox(&form(), 1)->setText("40");
         },
         2,
         0,
         0,
         0,
         0,
         "10/04/2024",
         ""},
        {"ANTECIPADA + 30dd is not ANTECIPADA",
         {},
         [](auto& t) { t.setBox("Combo7", "ANTECIPADA + 30dd"); },
         2,
         300,
         120,
         90,
         30,
         "10/04/2024",
         ""},
        {"931 policy, row 1", {{"RAMO", 931}}, {}, 1, 400, 400, 400, 30, "10/03/2024", ""},
        {"931 policy, row 2",
         {{"RAMO", 931}},
         {},
         2,
         300,
         1000 * 0.174 * 0.4,
         1000 * 0.174 * 0.4,
         30,
         "10/04/2024",
         ""},
        {"932 policy, row 2", {{"RAMO", 932}}, {}, 2, 300, 350, 350, 30, "10/04/2024", ""},
        {"932 policy, row 3",
         {{"RAMO", 932}},
         {},
         3,
         300,
         1000 * 0.1995 * 0.35,
         1000 * 0.1995 * 0.35,
         30,
         "10/05/2024",
         ""},
        {"933 policy, row 1", {{"RAMO", 933}}, {}, 1, 400, 300, 300, 30, "10/03/2024", ""},
        {"931 endorsement: no rule", {{"RAMO", 931}, {"TIPO", "E"}}, {}, 1, 400, 120, 90, 30, "10/03/2024", ""},
        {"advance date overrides the rule, row 1",
         {{"RAMO", 931}, {"BAIXAANTE", advance}},
         {},
         1,
         400,
         480,
         360,
         120,
         "10/03/2024",
         "05/03/2016"},
        {"advance date, row 3", {{"BAIXAANTE", advance}}, {}, 3, 300, 0, 0, 0, "10/05/2024", "11/11/1111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int number = addDocument();
        fillPanel(number, 1, c.header);
        if (c.tweak)
            c.tweak(*this);
        // As the completion step captures them before the writer runs.
        for (int k = 1; k <= 12; ++k)
            values().Instalments.InstalmentDueDates[k - 1] = Variant(documents::panel::dueBox(&form(), k)->Text());
        form().InsertDocumentInstalments();
        const std::vector<Row> rows = rowsOf(number);
        ASSERT_EQ(rows.size(), 12u);
        const Row& row = rows[c.k - 1];
        EXPECT_EQ(row.NUMERO.toLong(), c.k);
        EXPECT_DOUBLE_EQ(row.VV1.toDouble(), c.vv1);
        EXPECT_DOUBLE_EQ(row.VR1.toDouble(), c.vr1);
        EXPECT_DOUBLE_EQ(row.R[0].toDouble(), c.r1);
        EXPECT_DOUBLE_EQ(row.R[1].toDouble(), c.r2);
        EXPECT_EQ(dateText(row.DV1), c.dv1);
        EXPECT_EQ(dateText(row.DR1), c.dr1);
        EXPECT_TRUE(row.DP1.isNull());
        EXPECT_EQ(row.VP1.toDouble(), 0.0);
        EXPECT_EQ(row.VALOR.toDouble(), 100.0);
        EXPECT_EQ(row.FILIAL.toLong(), 1);
        EXPECT_EQ(row.CA.toString(), "N");
        EXPECT_EQ(row.P[0].toString(), "7");
        EXPECT_EQ(row.P[3].toString(), "");
        // The policy cost share on row 1 only.
        EXPECT_EQ(rows[0].VCA.toDouble(), 30.0);
        EXPECT_TRUE(rows[1].VCA.isNull());
        form().ClearDocumentForm();
    }
}

TEST_F(DocumentInstalmentWriters, PanelModeAppliesNoFixedRuleAndTestsNoRight)
{
    fillPanel(document, 3, {{"RAMO", 931}});
    state().session.right(Right::OCU) = Variant("S");
    keepPercentagesOutOfSight(document);
    dialogs.expectNo(Question);
    finish();
    const std::vector<Row> rows = rowsOf(document);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_DOUBLE_EQ(at(rows, 1, &Row::VR1), 120);
    EXPECT_DOUBLE_EQ(rows[0].R[0].toDouble(), 90);
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(values().SaveMode.mode(), 0);
    EXPECT_FALSE(control("Frame3D16")->isVisible());
}

// The panel's opener divides a rate of 0 as 1E-08, which it puts into the
// rate box of a user who sees the rate, and leaves the masked "0" in that of
// a user it is masked from: the finish divides as the panel did, for either,
// and spreads the header's 0.
TEST_F(DocumentInstalmentWriters, ARateOfZeroIsDividedAsThePanelsOpenerLeftIt)
{
    for (const char* ocu : {"N", "S"}) {
        SCOPED_TRACE(ocu);
        state().session.right(Right::OCU) = Variant(ocu);
        const int number = addDocument();
        fillPanel(number, 3, {{"PCOMISSAO", 0}, {"VCOMISSAO", 0}});
        ASSERT_EQ(test::text(control("MaskEdBox6")), "0");
        if (QLatin1String(ocu) == u"N")
            setBox("MaskEdBox6", "1E-08");
        else
            keepPercentagesOutOfSight(number);
        dialogs.clear();
        dialogs.expectNo(Question);
        finish();
        dialogs.verifyAllTaken();
        const std::vector<Row> rows = rowsOf(number);
        ASSERT_EQ(rows.size(), 12u);
        EXPECT_EQ(at(rows, 1, &Row::VV1), 0.0);
        EXPECT_DOUBLE_EQ(at(rows, 1, &Row::VR1), 120);
    }
    state().session.right(Right::OCU) = Variant("N");
}

// Every box shown, every one answered as a user would: OK, or No (or Yes) to
// a question. For a finish whose outcome a case leaves open.
class AnswerEveryBox : public dlg::DialogService {
public:
    explicit AnswerEveryBox(dlg::Answer toQuestions = dlg::Answer::No) : toQuestions_(toQuestions) {}
    std::vector<QString> texts;
    dlg::Answer message(const dlg::MessageRequest& request) override
    {
        texts.push_back(request.text);
        return request.buttons == dlg::Buttons::YesNo ? toQuestions_ : dlg::Answer::Ok;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    bool choosePrinter(QWidget*) override { return false; }
    void beep() override {}

private:
    dlg::Answer toQuestions_;
};

// The panel the program opens for a document without rows, shown to a user
// who may not see commissions ("0" in the rate, the shares and every amount):
// the rate box keeps its "0" and no percentage box shows a figure, a rate of
// 0 (whose divisor would tell it) included, nor takes one typed (for a user
// who sees them, each is read); its finish stores, or refuses
// (naming no amount), what it does for a user who sees them, under every
// payment form, whether or not the line sets the percentages.
TEST_F(DocumentInstalmentWriters, APanelOpenedOverMaskedCommissionsSpreadsTheHeader)
{
    addRow("RAMOS", {{"CODIGO", 312}, {"NOME", "MOTO"}, {"COM1", 4}, {"COM2", 3}, {"COM3", 3}});
    // The documents' owner, producer 7, is the user: a user of the minimum
    // level sees them.
    addRow("PRODUTOR", {{"CODIGO", 7}, {"FILIAL", 1}, {"NOME", "SETE"}, {"SENHA", state().session.UserIdentification}});
    struct Viewer {
        const char* what;
        QString level;
        const char* ocu;
    } viewers[] = {{"sees commissions", level::Total, "N"},
                   {"right OCU hides commissions", level::Total, "S"},
                   {"minimum level", level::Minimum, "N"}};
    // Line 312's percentages add up to the rate of 10; over a rate of 0 they
    // spread no schedule, so there only line 311, which sets none.
    const struct {
        const char* rate;
        test::Fields header;
        std::vector<int> lines;
    } headers[] = {
        {"rate 10", {}, {311, 312}},
        {"rate 0", {{"PCOMISSAO", 0}, {"VCOMISSAO", 0}}, {311}},
    };
    AnswerEveryBox answers;
    for (const char* paymentForm : {"PARCELADA", "ANTECIPADA", "PARCELADA + 30dd", "ANTECIPADA + 30dd", "parcelada"}) {
        for (const auto& [rate, header, lines] : headers) {
            for (const int line : lines) {
                std::vector<QString> seen, told;
                for (const Viewer& v : viewers) {
                    SCOPED_TRACE(std::string(paymentForm) + ", " + rate + ", line " + std::to_string(line) + ", " +
                                 v.what);
                    state().session.AccessLevelWord = v.level;
                    state().session.right(Right::OCU) = Variant(v.ocu);
                    const int number = addDocument();
                    showHeader(number, test::joined(header, {{"RAMO", line}}));
                    setBox("Combo7", paymentForm);
                    const QString rateShown = test::text(control("MaskEdBox6"));
                    form().LoadInstalmentGrid();  // no rows: the panel opens
                    ASSERT_EQ(values().SaveMode.modeFor(number), 3);
                    const bool masked = &v != &viewers[0];
                    if (masked) {
                        EXPECT_EQ(test::text(control("MaskEdBox6")), rateShown);
                    }
                    for (int k = 1; k <= 12; ++k) {
                        for (ui::MaskEdBox* b :
                             {documents::panel::commissionBox(&form(), k), documents::panel::passOnBox(&form(), k)}) {
                            const QString text = test::text(b);
                            if (masked) {
                                EXPECT_TRUE(text.isEmpty() || rt::CDbl(Variant(text)) == 0.0)
                                    << b->objectName().toStdString() << " shows " << text.toStdString();
                            }
                            // A percentage typed is read, or the box takes
                            // none (nor a paste or a drop: the box's own
                            // read-only state): the masked user's take none.
                            if (!b->isEnabled())
                                continue;
                            // The box as the focus coming in leaves it,
                            // whichever window is active: its own text shown.
                            QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
                            QApplication::sendEvent(b, &focusIn);
                            b->selectAll();
                            test::typeKeys(b, "7");
                            EXPECT_EQ(test::text(b) != text, !masked) << b->objectName().toStdString();
                            b->setText(text);
                        }
                    }
                    answers.texts.clear();
                    dlg::setDialogService(&answers);
                    finish();
                    dlg::setDialogService(&dialogs);
                    const std::vector<QString> stored = scheduleOf(number);
                    if (!masked) {
                        seen = stored;
                        told = answers.texts;
                        // Under the four forms the schedule is stored.
                        if (QLatin1String(paymentForm) != u"parcelada") {
                            EXPECT_EQ(told, std::vector<QString>{Question});
                            EXPECT_EQ(seen.size(), 12u);
                        }
                    }
                    // A refusal names no amount masked from the user.
                    ASSERT_EQ(answers.texts.size(), told.size());
                    for (std::size_t i = 0; i < told.size(); ++i) {
                        if (masked && told[i].contains(u'$'))
                            EXPECT_FALSE(answers.texts[i].contains(u'$')) << answers.texts[i].toStdString();
                        else
                            EXPECT_EQ(answers.texts[i], told[i]);
                    }
                    EXPECT_EQ(stored, seen);
                }
                state().session.AccessLevelWord = level::Total;
                state().session.right(Right::OCU) = Variant("N");
            }
        }
    }
}

// The percentages a panel opened for a user the window masks commission
// figures from keeps out of sight are for its own finish: a refused finish
// keeps them, but once the opening ends (the window cleared or closed, a
// document shown, the finish done) a finish for a document of the same number
// spreads none of them, nor the masks in the boxes, but those an opening
// would keep then, of the document's line as it stands; so too the finish of
// an opening that found no line. Without a line to work them out from it is
// refused as the panel's filler refuses it, and stores nothing.
TEST_F(DocumentInstalmentWriters, PercentagesKeptOutOfSightEndWithTheirOpening)
{
    addRow("RAMOS", {{"CODIGO", 312}, {"NOME", "MOTO"}, {"COM1", 4}, {"COM2", 3}, {"COM3", 3}});
    const QString noSuchLine = QStringLiteral("RAMO NAO ENCONTRADO");
    const struct Case {
        const char* what;
        int line;  // 999: none the panel finds
        std::function<void(int number)> end;
        bool ends;
        int lineAtTheFinish = 0;  // 0: `line`
    } cases[] = {
        {"a refused finish", 312,
         [this](int) {
             setBox("MaskEdBox5", "x");
             finish();
             setBox("MaskEdBox5", "1200");
         },
         false},
        {"the window cleared", 312, [](int) { form().ClearDocumentForm(); }, true},
        {"the document shown again", 312, [this](int number) { show(number); }, true},
        {"another document shown", 312, [this](int) { show(next); }, true},
        {"the window closed", 312, [](int) { form().Unload(); }, true},
        {"the finish done, its rows deleted elsewhere since", 312,
         [this](int number) {
             finish();
             otherWorkstation(QStringLiteral("DELETE FROM PARCELAS WHERE PROPOSTA = %1").arg(number));
         },
         true},
        // Line 311 sets no percentage: twelve equal ones.
        {"the window closed, the document's line changed elsewhere", 311,
         [this](int number) {
             otherWorkstation(QStringLiteral("UPDATE DOCUMENTOS SET RAMO = 312 WHERE PROPOSTA = %1").arg(number));
             form().Unload();
         },
         true, 312},
        {"an opening that found no line", 999, [](int) {}, true},
        {"the window closed, the document's line gone elsewhere", 312,
         [this](int number) {
             otherWorkstation(QStringLiteral("UPDATE DOCUMENTOS SET RAMO = 998 WHERE PROPOSTA = %1").arg(number));
             form().Unload();
         },
         true, 998},
    };
    std::vector<int> numbers;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        numbers.push_back(addDocument());
    state().session.right(Right::OCU) = Variant("S");
    AnswerEveryBox answers;
    dlg::setDialogService(&answers);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const int number = numbers[i];
        showHeader(number, {{"RAMO", c.line}}, false);
        setBox("Combo7", "PARCELADA");
        form().LoadInstalmentGrid();  // no rows: the panel opens
        EXPECT_EQ(values().MaskedPercentages.has_value(), c.line != 999);
        c.end(number);
        EXPECT_EQ(values().MaskedPercentages.has_value(), !c.ends);
        const int line = c.lineAtTheFinish ? c.lineAtTheFinish : c.line;
        if (c.ends) {
            // The panel's finish for the same number, no other opening since.
            showHeader(number, {{"RAMO", line}}, false);
            setBox("Combo7", "PARCELADA");
            control("Frame3D16")->setVisible(true);
            values().SaveMode = {documents::DocumentSaveMode::PanelOpened, number};
        }
        answers.texts.clear();
        finish();
        const std::vector<Row> rows = rowsOf(number);
        if (line >= 998) {
            EXPECT_EQ(answers.texts, std::vector<QString>{noSuchLine});
            EXPECT_TRUE(rows.empty());
            EXPECT_TRUE(control("Frame3D16")->isVisible());
            continue;
        }
        // Line 312's percentages, 4, 3 and 3 of the rate of 10, whether the
        // opening kept them or the finish works them out.
        EXPECT_EQ(answers.texts, std::vector<QString>{Question});
        EXPECT_EQ(rows.size(), 12u);
        if (rows.size() == 12u) {
            EXPECT_DOUBLE_EQ(at(rows, 1, &Row::VV1), 400);
            EXPECT_DOUBLE_EQ(at(rows, 2, &Row::VV1), 300);
            EXPECT_DOUBLE_EQ(at(rows, 3, &Row::VV1), 300);
            EXPECT_DOUBLE_EQ(at(rows, 4, &Row::VV1), 0);
        }
    }
    dlg::setDialogService(&dialogs);
    state().session.right(Right::OCU) = Variant("N");
}

// A refusal told to a user the window masks commission figures from names
// none of them, but what does not close and a way out that user can take (no
// percentage to correct: they are out of that user's reach, and a
// recalculation that would keep the same ones again is none); a user who sees
// them is told the amounts.
TEST_F(DocumentInstalmentWriters, ARefusalNamesNoAmountMaskedFromTheUser)
{
    // The documents' owner, producer 7, is the user: a user of the minimum
    // level sees them.
    addRow("PRODUTOR", {{"CODIGO", 7}, {"FILIAL", 1}, {"NOME", "SETE"}, {"SENHA", state().session.UserIdentification}});
    addRow("RAMOS", {{"CODIGO", 312}, {"NOME", "MOTO"}, {"COM1", 4}, {"COM2", 3}, {"COM3", 3}});
    const auto money = [](double v) { return rt::Format(Variant(v), QStringLiteral("$#,##0.00;($#,##0.00)")); };
    const QString recalculate =
        QStringLiteral("! RECALCULE AS PARCELAS OU CORRIJA SEUS PERCENTUAIS. NADA FOI GRAVADO.");
    // The panel's percentages take no typing from a user they are masked from.
    const QString recalculateOnly = QStringLiteral("! RECALCULE AS PARCELAS. NADA FOI GRAVADO.");
    const QString chooseTheForm = QStringLiteral("! ESCOLHA A FORMA DE PAGAMENTO DA COMISSÃO. NADA FOI GRAVADO.");
    const QString askWhoSees = QStringLiteral(
        "! OS PERCENTUAIS DO RAMO NÃO FECHAM ESTE DOCUMENTO: PEÇA A UM USUÁRIO QUE VEJA AS COMISSÕES QUE LANCE AS "
        "PARCELAS. NADA FOI GRAVADO.");
    const QString raise = QStringLiteral("! AUMENTE O NÚMERO DE PARCELAS. NADA FOI GRAVADO.");
    const QString newSchedule = QStringLiteral("AS PARCELAS NÃO FECHAM A COMISSÃO");
    const QString storedRows = QStringLiteral("NÃO HÁ PARCELA EM ABERTO PARA LANÇAR O REPASSE");
    // Line 312's 4, 3 and 3 add up to 10, not to this rate.
    const test::Fields rateTheLineMisses{{"RAMO", 312}, {"PCOMISSAO", 12}};
    const auto keepOthers = [this] { values().MaskedPercentages->commission[0] += 5; };
    const struct Case {
        const char* what;
        QString level;
        const char* ocu;
        bool rows;  // stored, every pass-on paid; else none: the panel opens
        // A form the line's even split does not follow, under which no
        // recalculation places the amounts.
        const char* form;
        test::Fields header;
        std::function<void()> afterTheOpening;
        QString refusal;
    } cases[] = {
        {"sees commissions, a new schedule", level::Total, "N", false, "parcelada", {}, {},
         newSchedule + " DE " + money(1000) + ": FALTAM " + money(1000) + recalculate},
        {"right OCU hides commissions, a new schedule", level::Total, "S", false, "parcelada", {}, {},
         newSchedule + ": FALTA VALOR" + chooseTheForm},
        {"minimum level, a new schedule", level::Minimum, "N", false, "parcelada", {}, {},
         newSchedule + ": FALTA VALOR" + chooseTheForm},
        {"right OCU hides commissions, a line that misses the rate", level::Total, "S", false, "PARCELADA",
         rateTheLineMisses, {}, newSchedule + ": FALTA VALOR" + askWhoSees},
        {"minimum level, a line that misses the rate", level::Minimum, "N", false, "PARCELADA", rateTheLineMisses,
         {}, newSchedule + ": FALTA VALOR" + askWhoSees},
        {"minimum level, no opening kept for the finish", level::Minimum, "N", false, "PARCELADA",
         rateTheLineMisses, [this] { values().MaskedPercentages.reset(); }, newSchedule + ": FALTA VALOR" + askWhoSees},
        {"right OCU hides commissions, kept percentages an opening now would not keep", level::Total, "S", false,
         "PARCELADA", {}, keepOthers, newSchedule + ": SOBRA VALOR" + recalculateOnly},
        {"sees commissions, stored rows", level::Total, "N", true, "PARCELADA", {}, {},
         storedRows + " DE " + money(456) + raise},
        {"minimum level, stored rows", level::Minimum, "N", true, "PARCELADA", {}, {}, storedRows + raise},
    };
    std::vector<int> numbers;
    for (const Case& c : cases) {
        numbers.push_back(addDocument());
        if (c.rows) {
            storeRows(numbers.back());
            settle(numbers.back(), 0, 12);
        }
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        state().session.AccessLevelWord = c.level;
        state().session.right(Right::OCU) = Variant(c.ocu);
        showHeader(numbers[i], c.header, false);
        setBox("Combo7", c.form);
        form().LoadInstalmentGrid();
        if (c.afterTheOpening)
            c.afterTheOpening();
        values().LoadedInstalmentCount = 12;
        for (int k = 1; k <= 12; ++k) {
            documents::panel::dueBox(&form(), k)->setText(QDate(2024, 3, 10).addMonths(k - 1).toString("dd/MM/yyyy"));
            documents::panel::valueBox(&form(), k)->setText("100");
        }
        const QString before = fileState({"PARCELAS"});
        dialogs.clear();
        dialogs.expectOk(c.refusal);
        finish();
        dialogs.verifyAllTaken();
        EXPECT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(fileState({"PARCELAS"}), before);
    }
    state().session.AccessLevelWord = level::Total;
    state().session.right(Right::OCU) = Variant("N");
}

// The endorsement generator copies the policy's commission figures into
// eleven documents and spreads them over their rows: for a user they are
// masked from, "0" in every box, it stores nothing, as a new document's save
// does for that user.
TEST_F(DocumentInstalmentWriters, TheEndorsementGeneratorCopiesNoMaskedCommission)
{
    const int policy = addPolicyToEndorse();
    state().session.right(Right::OCU) = Variant("S");
    open();
    show(policy);
    setBox("Combo7", "ANTECIPADA");
    ASSERT_EQ(test::text(control("MaskEdBox11")), "0");
    const QString before = fileState({"PARCELAS", "DOCUMENTOS"});
    AnswerEveryBox yes(dlg::Answer::Yes);  // to the generator's question, should it be asked
    dlg::setDialogService(&yes);
    Form14Access::Command3D28_Click(form());
    dlg::setDialogService(&dialogs);
    EXPECT_EQ(yes.texts, std::vector<QString>{NothingWillChange});
    EXPECT_EQ(fileState({"PARCELAS", "DOCUMENTOS"}), before);
    EXPECT_EQ(values().SaveMode.mode(), 0);
    state().session.right(Right::OCU) = Variant("N");
}

// The generator reads an optional box (producers 4 and 5) left blank as 0
// for the rows; it stores the endorsements' own fields alike, as it stores an
// emptied box, whether the box is emptied or holds blanks. So the premium
// boxes and the policy cost, of which no row carries a share.
TEST_F(DocumentInstalmentWriters, TheEndorsementGeneratorStoresABlankOptionalBoxAsAnEmptiedOne)
{
    const int policy = addPolicyToEndorse();
    open();
    int first = policy + 1;
    for (const QString& blank : {QString(), QStringLiteral("  ")}) {
        SCOPED_TRACE("[" + blank.toStdString() + "]");
        show(policy);
        setBox("Combo7", "ANTECIPADA");
        for (const char* optional : {"MaskEdBox75", "MaskEdBox76", "MaskEdBox77", "MaskEdBox82", "MaskEdBox1",
                                     "MaskEdBox3", "MaskEdBox4", "MaskEdBox5"})
            setBox(optional, blank);
        AnswerEveryBox yes(dlg::Answer::Yes);
        dlg::setDialogService(&yes);
        Form14Access::Command3D28_Click(form());
        dlg::setDialogService(&dialogs);
        ASSERT_EQ(yes.texts.size(), 2u) << shownTexts(yes.texts);
        EXPECT_EQ(
            yes.texts[1],
            QStringLiteral("Endossos Sequenciais Cadastrados do Código: %1 ao Código: %2 ").arg(first).arg(first + 10));
        for (int e = first; e <= first + 10; ++e) {
            for (const char* field : {"PREP4", "PREP5", "VREP4", "VREP5", "PREMIOLIQ", "CUSTO", "IOF", "PREMIOBRUTO"})
                EXPECT_TRUE(stored(e, field).isNull()) << e << field;
            const std::vector<Row> rows = rowsOf(e);
            ASSERT_EQ(rows.size(), 12u);
            EXPECT_TRUE(rows[0].VCA.isNull()) << e;
        }
        first += 11;
    }
}

// A panel that would not spread the window's amounts whole (filled for
// another count or document, or a percentage typed), under any payment form,
// stores nothing: the box names the amount, the window and its mode stay for
// the recalculation.
TEST_F(DocumentInstalmentWriters, ANewScheduleThatWouldNotAddUpIsRefused)
{
    const auto money = [](double v) { return rt::Format(Variant(v), QStringLiteral("$#,##0.00;($#,##0.00)")); };
    const QString recalculate =
        QStringLiteral("! RECALCULE AS PARCELAS OU CORRIJA SEUS PERCENTUAIS. NADA FOI GRAVADO.");
    struct Case {
        const char* what;
        int mode;
        test::Fields header;
        std::function<void(DocumentInstalmentWriters&)> spoil;
        QString box;
    } cases[] = {
        {"count lowered below the panel's spread",
         3,
         {{"PARCELAS", 3}},
         [](auto&) {},
         "AS PARCELAS NÃO FECHAM O REPASSE DE " + money(480) + ": FALTAM " + money(120) + recalculate},
        {"a commission percentage typed over",
         1,
         {},
         [](auto&) { documents::panel::commissionBox(&form(), 4)->setText("5"); },
         "AS PARCELAS NÃO FECHAM A COMISSÃO DE " + money(1000) + ": SOBRAM " + money(500) + recalculate},
        // The commission of a fixed rule's policy adds up like any other.
        {"a fixed rule's commission percentage typed over",
         1,
         {{"RAMO", 931}},
         [](auto&) { documents::panel::commissionBox(&form(), 4)->setText("5"); },
         "AS PARCELAS NÃO FECHAM A COMISSÃO DE " + money(1000) + ": SOBRAM " + money(500) + recalculate},
        // Its pass-on total and producer 1 are the rule's; producer 2 is spread.
        {"a fixed rule's pass-on percentage typed over",
         1,
         {{"RAMO", 931}},
         [](auto&) { documents::panel::passOnBox(&form(), 4)->setText("20"); },
         "AS PARCELAS NÃO FECHAM O REPASSE DE " + money(120) + " DO PRODUTOR 2: SOBRAM " + money(30) + recalculate},
        // A show empties the list: the percentages still spread the amounts.
        {"no payment form chosen, percentages left by another panel",
         3,
         {},
         [](auto& t) {
             t.setBox("Combo7", "");
             documents::panel::commissionBox(&form(), 4)->setText("5");
         },
         "AS PARCELAS NÃO FECHAM A COMISSÃO DE " + money(1000) + ": SOBRAM " + money(500) + recalculate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int number = addDocument();
        fillPanel(number, c.mode, c.header);
        c.spoil(*this);
        dialogs.clear();
        dialogs.expectOk(c.box);
        finish();
        dialogs.verifyAllTaken();
        EXPECT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_TRUE(rowsOf(number).empty());
        EXPECT_EQ(test::text(box("Text1")), QString::number(number));
        EXPECT_EQ(values().SaveMode.modeFor(number), c.mode);
    }
}

// The class of every refused finish: a header box a writer reads holding what
// the header does not hold as stored (typed since the show, emptied, put by a
// handler, or masked from a user who may not see commissions). On every path
// a finish either stores the very rows it stores for the header as it stands,
// or stores nothing and names the box; no box is read unmeasured.
TEST_F(DocumentInstalmentWriters, NoRowHoldsOrIsComputedFromABoxTheHeaderDoesNotHold)
{
    finishOverBoxesTheHeaderDoesNotHold(HeaderPart::DocumentBoxes);
}

TEST_F(DocumentInstalmentWriters, NoRowHoldsOrIsComputedFromAProducerBoxTheHeaderDoesNotHold)
{
    finishOverBoxesTheHeaderDoesNotHold(HeaderPart::FirstProducers);
}

TEST_F(DocumentInstalmentWriters, NoRowHoldsOrIsComputedFromAFilledBoxTheHeaderDoesNotHold)
{
    finishOverBoxesTheHeaderDoesNotHold(HeaderPart::LastProducersAndFilledBoxes);
}

void DocumentInstalmentWriters::finishOverBoxesTheHeaderDoesNotHold(HeaderPart part)
{
    struct HeaderBox {
        QString name, caption, other;  // `other`: a text the header does not hold
        QString centsAside = {};       // an amount's text within half a cent of the header's
    };
    // The count, the settlement date and the spreading box are what the
    // finish is asked to do, typed since the show: their own tests type them.
    std::vector<HeaderBox> boxes = {
        {"MaskEdBox8", "INÍCIO DE VIGÊNCIA", "11/03/2024"},
        {"Text4", "PLANO", "932"},
        {"Combo2", "TIPO DO DOCUMENTO", "ENDOSSO"},
        {"MaskEdBox1", "PRÊMIO LÍQUIDO", "777", "1000,004"},
        {"MaskEdBox3", "CUSTO DE APÓLICE", "777", "149,996"},
        {"MaskEdBox5", "PRÊMIO BRUTO", "1200,5", "1200,004"},
        {"MaskEdBox6", "PERCENTUAL DE COMISSÃO", "12", "10,004"},
        {"MaskEdBox11", "VALOR DA COMISSÃO", "777", "1000,004"},
        {"MaskEdBox18", "REPASSE TOTAL", "777", "479,996"},
    };
    const std::ptrdiff_t documentBoxes = std::ssize(boxes);
    const char* codes[] = {"Text18", "Text25", "Text26", "Text32", "Text33"};
    const char* shares[] = {"MaskEdBox12", "MaskEdBox13", "MaskEdBox14", "MaskEdBox75", "MaskEdBox77"};
    const char* passOns[] = {"MaskEdBox15", "MaskEdBox16", "MaskEdBox17", "MaskEdBox76", "MaskEdBox82"};
    const char* sharesAside[] = {"30,004", "9,996", "0,004", "0,004", "0,004"};
    const char* passOnsAside[] = {"360,004", "119,996", "0,004", "0,004", "0,004"};
    for (int j = 0; j < 5; ++j) {
        const QString nth = QStringLiteral(" DO %1° PRODUTOR").arg(j + 1);
        boxes.push_back({codes[j], "CÓDIGO" + nth, "9"});
        boxes.push_back({shares[j], "PERCENTUAL" + nth, "20", sharesAside[j]});
        boxes.push_back({passOns[j], "REPASSE" + nth, "777", passOnsAside[j]});
    }
    // The document's boxes, the first three producers' and the last two's.
    const auto firstProducer = boxes.begin() + documentBoxes, fourthProducer = firstProducer + 3 * 3;
    switch (part) {
    case HeaderPart::DocumentBoxes: boxes.erase(firstProducer, boxes.end()); break;
    case HeaderPart::FirstProducers:
        boxes.erase(fourthProducer, boxes.end());
        boxes.erase(boxes.begin(), firstProducer);
        break;
    case HeaderPart::LastProducersAndFilledBoxes: boxes.erase(boxes.begin(), fourthProducer); break;
    }
    const bool filledBoxes = part == HeaderPart::LastProducersAndFilledBoxes;
    // A document for each case, added before the window opens.
    const std::size_t cases = 5 * boxes.size() + 2 + 3;
    std::map<std::string, std::vector<int>> documents;
    const auto documentFor = [&](const WriterPath& p) {
        std::vector<int>& left = documents[p.what];
        if (left.empty()) {
            // addForPath then adds one, opening the window again.
            ADD_FAILURE() << "no document left for \"" << p.what << "\": more cases than the " << cases
                          << " added for each path";
            return 0;
        }
        const int number = left.back();
        left.pop_back();
        return number;
    };
    {
        auto adding = mainDatabase().transaction();
        for (const WriterPath& p : WriterPaths)
            for (std::size_t i = 0; i < cases; ++i)
                documents[p.what].push_back(addFor(p));
        adding.commit();
    }
    // The documents' owner, producer 7, is the user: a user of the minimum
    // level sees them.
    addRow("PRODUTOR", {{"CODIGO", 7}, {"FILIAL", 1}, {"NOME", "SETE"}, {"SENHA", state().session.UserIdentification}});
    open();
    AnswerEveryBox answers;
    // The finish with every box answered; what it showed.
    const auto finishAnswered = [&] {
        answers.texts.clear();
        dlg::setDialogService(&answers);
        finish();
        dlg::setDialogService(&dialogs);
        return answers.texts;
    };
    // The rows a path stores for the header as it stands.
    std::map<std::string, std::vector<QString>> stores;
    for (const WriterPath& p : WriterPaths) {
        SCOPED_TRACE(p.what);
        const int number = addForPath(p, documentFor(p));
        finishAnswered();
        stores[p.what] = scheduleOf(number);
        ASSERT_EQ(stores[p.what].size(), 12u);
    }
    // A finish on path p after `spoil`: refused for the box under `caption`,
    // the rows as they stood and the window as typed, or the rows the header
    // makes. True when refused.
    const auto refusedOrAsStored = [&](const WriterPath& p, const std::function<void(int number)>& spoil,
                                       const QString& caption) {
        const int number = addForPath(p, documentFor(p));
        spoil(number);
        const std::vector<QString> before = scheduleOf(number);
        const std::map<QString, QString> typed = boxTexts();
        const std::vector<QString> shown = finishAnswered();
        if (shown == std::vector<QString>{amountNotStored(caption.toUtf8().constData())}) {
            EXPECT_EQ(scheduleOf(number), before);
            EXPECT_EQ(boxTexts(), typed);
            EXPECT_EQ(values().SaveMode.modeFor(number), p.mode);
            return true;
        }
        // Stored, or refused: a box was told either way.
        if (shown.empty()) {
            ADD_FAILURE() << "the finish told nothing";
            return false;
        }
        EXPECT_EQ(scheduleOf(number), stores[p.what]) << shown.front().toStdString();
        return false;
    };

    for (const HeaderBox& b : boxes) {
        std::vector<std::pair<const char*, QString>> texts = {
            {" typed", b.other}, {" emptied", QString()}, {" blank", QStringLiteral("  ")}};
        // An amount box holding no number holds none of the header's.
        if (!b.centsAside.isEmpty())
            texts.push_back({" holding no number", QStringLiteral("1.200,00x")});
        for (const auto& [how, text] : texts) {
            int refused = 0;
            bool differed = false;  // an emptied box the show left empty is no change
            for (const WriterPath& p : WriterPaths) {
                SCOPED_TRACE(std::string(p.what) + ", " + b.name.toStdString() + how);
                const auto spoil = [&](int) {
                    QWidget* box = control(b.name.toLatin1().constData());
                    differed = differed || record::boxText(box) != text;
                    setBox(b.name.toLatin1().constData(), text);
                };
                refused += refusedOrAsStored(p, spoil, b.caption);
            }
            // Every box is read on some path: a box no path refuses is read
            // unmeasured, or not at all.
            if (differed) {
                EXPECT_GT(refused, 0) << b.name.toStdString() << how;
            }
        }
        // An amount shown cents aside is the header's: the rows carry the
        // header's own, to the last digit.
        if (b.centsAside.isEmpty())
            continue;
        for (const WriterPath& p : WriterPaths) {
            SCOPED_TRACE(std::string(p.what) + ", " + b.name.toStdString() + " within half a cent");
            const auto aside = [&](int) { setBox(b.name.toLatin1().constData(), b.centsAside); };
            EXPECT_FALSE(refusedOrAsStored(p, aside, b.caption));
        }
    }

    if (!filledBoxes)
        return;
    // The policy cost the start date zeroes and hides: measured where it is
    // written, on the first row of a new schedule.
    for (const WriterPath& p : WriterPaths) {
        SCOPED_TRACE(std::string(p.what) + ", policy cost zeroed by the start date");
        // As the start date's rule leaves the cost box (the dates' own tests
        // type the date that sets it off): "0", and hidden.
        const auto zeroed = [&](int) {
            setBox("MaskEdBox3", "0");
            control("MaskEdBox3")->hide();
        };
        EXPECT_EQ(refusedOrAsStored(p, zeroed, "CUSTO DE APÓLICE"), !p.rows);
    }
    control("MaskEdBox3")->show();

    // Shown to a user who may not see commissions, every commission figure is
    // "0": the header's own figures are spread, by the percentages the panel's
    // opener kept, or, on a stored document's path, its right refuses the write.
    struct Hidden {
        const char* what;
        QString level;
        const char* ocu;
    } hidden[] = {{"right OCU hides commissions", level::Total, "S"}, {"minimum level", level::Minimum, "N"}};
    for (const Hidden& h : hidden) {
        for (const WriterPath& p : WriterPaths) {
            SCOPED_TRACE(std::string(p.what) + ", " + h.what);
            state().session.AccessLevelWord = h.level;
            state().session.right(Right::OCU) = Variant(h.ocu);
            const int number = addForPath(p, documentFor(p));
            ASSERT_EQ(test::text(control("MaskEdBox11")), "0");
            ASSERT_EQ(test::text(control("MaskEdBox6")), "0");
            if (!p.rows)
                keepPercentagesOutOfSight(number);
            const std::vector<QString> before = scheduleOf(number);
            const std::vector<QString> shown = finishAnswered();
            ASSERT_FALSE(shown.empty()) << "the finish told nothing";
            if (p.rows && QLatin1String(h.ocu) == u"S") {
                EXPECT_EQ(shown.front(), NothingWillChange);
                EXPECT_EQ(scheduleOf(number), before);
            } else {
                EXPECT_EQ(scheduleOf(number), stores[p.what]) << shown.front().toStdString();
            }
            state().session.AccessLevelWord = level::Total;
            state().session.right(Right::OCU) = Variant("N");
        }
    }
}

// What the finish is asked to do is read as typed since the show, by the
// writers' reader too: the count, the settlement date and the spreading box.
TEST_F(DocumentInstalmentWriters, TheWritersReadWhatTheFinishIsAskedToDoAsTyped)
{
    const std::pair<const char*, std::function<void()>> asked[] = {
        {"Text20", [this] { setBox("Text20", "6"); }},
        {"MaskEdBox59", [this] { setBox("MaskEdBox59", "05/03/2016"); }},
        {"Check5",
         [this] {
             ui::CheckBox* spreading = check("Check5");
             spreading->setValue(spreading->Value() == ui::CheckBox::Checked ? ui::CheckBox::Unchecked
                                                                              : ui::CheckBox::Checked);
         }},
    };
    fillPanel(document, 0);
    for (const auto& [name, type] : asked) {
        SCOPED_TRACE(name);
        type();
        std::optional<QString> read;
        EXPECT_NO_THROW(read = Form14Access::measuredAgainstStored(form(), control(name)));
        EXPECT_FALSE(read.has_value()) << read.value_or(QString()).toStdString();
    }
}

// The net premium is measured against the header only where a fixed pass-on
// rule spreads fractions of it; elsewhere, a pass-on settled in advance
// included, the rows carry the header's amounts whatever it holds.
TEST_F(DocumentInstalmentWriters, ANetPremiumIsMeasuredOnlyWhereAFixedRuleSpreadsIt)
{
    const Variant advance = Variant::date(QDate(2016, 3, 5));
    struct Case {
        const char* what;
        int line;
        const char* type;
        Variant advance;
        bool refused;
        double r1;  // producer 1's pass-on on instalment 1, when stored
    } cases[] = {
        {"a policy of another line", 311, "A", Variant::null(), false, 90},
        {"an endorsement of a fixed rule's line", 931, "E", Variant::null(), false, 90},
        {"a fixed rule's policy settled in advance", 931, "A", advance, false, 360},
        {"a fixed rule's policy", 931, "A", Variant::null(), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int number = addDocument();
        fillPanel(number, 1, {{"RAMO", c.line}, {"TIPO", c.type}, {"APOLICE", "123"}, {"BAIXAANTE", c.advance}});
        setBox("MaskEdBox1", "777");
        if (c.refused) {
            expectFinishRefusedFor("PRÊMIO LÍQUIDO");
            continue;
        }
        dialogs.clear();
        dialogs.expectOk(Added + QString::number(number));
        finish();
        dialogs.verifyAllTaken();
        const std::vector<Row> rows = rowsOf(number);
        ASSERT_EQ(rows.size(), 12u);
        EXPECT_DOUBLE_EQ(rows[0].R[0].toDouble(), c.r1);
    }
}

// A refused finish stores nothing and names what refused it, once: an amount
// box holding what the header does not (typed since the show, emptied, blank
// over a stored 0, or holding no number), or a panel that would not add up to the header's
// amounts. On every writer's path the window stays as it was before the step:
// the box as typed, the panel's empty boxes and its values beyond the count
// (which the step and a rewrite fill with 0), the instalment arrays, the
// document and its mode.
TEST_F(DocumentInstalmentWriters, ARefusedFinishLeavesTheWindowAsItWas)
{
    const QString doesNotAddUp = QStringLiteral("AS PARCELAS NÃO FECHAM ");
    struct Case {
        const char* what;
        std::function<void(DocumentInstalmentWriters&)> spoil;
        QString refusal;             // the box, or how it begins
        bool fixedRuleOnly = false;  // the net premium is spread only by a fixed rule
    };
    const auto typed = [](const char* name, const char* text) {
        return [name, text](DocumentInstalmentWriters& t) { t.setBox(name, text); };
    };
    const Case cases[] = {
        {"commission typed", typed("MaskEdBox11", "777"), amountNotStored("VALOR DA COMISSÃO")},
        {"commission emptied", typed("MaskEdBox11", ""), amountNotStored("VALOR DA COMISSÃO")},
        {"commission holding no number", typed("MaskEdBox11", "1.200,00x"), amountNotStored("VALOR DA COMISSÃO")},
        {"pass-on total typed", typed("MaskEdBox18", "777"), amountNotStored("REPASSE TOTAL")},
        {"producer 1's pass-on typed", typed("MaskEdBox15", "777"), amountNotStored("REPASSE DO 1° PRODUTOR")},
        {"producer 1's pass-on holding no number", typed("MaskEdBox15", "1.200,00x"),
         amountNotStored("REPASSE DO 1° PRODUTOR")},
        {"producer 2's pass-on typed", typed("MaskEdBox16", "777"), amountNotStored("REPASSE DO 2° PRODUTOR")},
        {"producer 2's pass-on emptied", typed("MaskEdBox16", ""), amountNotStored("REPASSE DO 2° PRODUTOR")},
        {"producer 3's pass-on typed", typed("MaskEdBox17", "777"), amountNotStored("REPASSE DO 3° PRODUTOR")},
        {"producer 4's pass-on typed", typed("MaskEdBox76", "777"), amountNotStored("REPASSE DO 4° PRODUTOR")},
        {"producer 5's pass-on typed", typed("MaskEdBox82", "777"), amountNotStored("REPASSE DO 5° PRODUTOR")},
        {"producer 5's pass-on blank over a stored 0", typed("MaskEdBox82", "  "),
         amountNotStored("REPASSE DO 5° PRODUTOR")},
        {"gross premium blank", typed("MaskEdBox5", " "), amountNotStored("PRÊMIO BRUTO")},
        {"gross premium holding no number", typed("MaskEdBox5", "1.200,00x"), amountNotStored("PRÊMIO BRUTO")},
        {"net premium typed", typed("MaskEdBox1", "777"), amountNotStored("PRÊMIO LÍQUIDO"), true},
        // A new schedule spreads the percentages, a stored one the payment form.
        {"a panel that does not add up",
         [](auto& t) {
             t.setBox("Combo7", "");
             documents::panel::commissionBox(&form(), 4)->setText("5");
         },
         doesNotAddUp},
    };
    // A document for each case, added before the window opens: a refused
    // finish leaves the window as it was, so the next case shows its document
    // in the same window.
    std::map<std::string, std::vector<int>> documents;
    {
        auto adding = mainDatabase().transaction();
        for (const WriterPath& p : WriterPaths)
            for (std::size_t i = 0; i < std::size(cases); ++i)
                documents[p.what].push_back(addFor(p));
        adding.commit();
    }
    open();
    AnswerEveryBox answers;
    for (const WriterPath& p : WriterPaths) {
        for (const Case& c : cases) {
            if (c.fixedRuleOnly && !(p.line == 931 && !p.advance))
                continue;
            SCOPED_TRACE(std::string(p.what) + ", " + c.what);
            std::vector<int>& left = documents[p.what];
            ASSERT_FALSE(left.empty()) << "no document left for the path";
            const int number = addForPath(p, left.back());
            left.pop_back();
            c.spoil(*this);
            // Left empty, the last instalment's boxes; the values still sum to the premium.
            documents::panel::valueBox(&form(), 11)->setText("200");
            for (ui::MaskEdBox* b :
                 {documents::panel::valueBox(&form(), 12), documents::panel::commissionBox(&form(), 12),
                  documents::panel::passOnBox(&form(), 12)})
                b->setText(QString());
            const std::map<QString, QString> boxes = boxTexts();
            const QStringList arrays = instalmentArrays();
            const QString stored = fileState({"PARCELAS", "DOCUMENTOS"});
            answers.texts.clear();
            dlg::setDialogService(&answers);
            finish();
            dlg::setDialogService(&dialogs);
            ASSERT_EQ(answers.texts.size(), 1u);
            EXPECT_TRUE(answers.texts[0].startsWith(c.refusal)) << answers.texts[0].toStdString();
            EXPECT_EQ(fileState({"PARCELAS", "DOCUMENTOS"}), stored);
            EXPECT_EQ(boxTexts(), boxes);
            EXPECT_EQ(instalmentArrays(), arrays);
            EXPECT_EQ(test::text(box("Text1")), QString::number(number));
            EXPECT_EQ(values().SaveMode.modeFor(number), p.mode);
            EXPECT_TRUE(control("Frame3D16")->isVisible());
        }
    }
}

// Whatever the panel's due dates were left as (a show of the document empties
// them), every instalment within the count falls due along the chain the
// panel would have shown: from the start of validity, a month later under
// the "+ 30dd" forms, or from the panel's own first date.
TEST_F(DocumentInstalmentWriters, ANewScheduleDatesEveryInstalmentWithinItsCount)
{
    struct Case {
        const char* what;
        const char* form;
        const char* first;  // the panel's first due date, "" for none
        const char* due1;
        const char* due4;
    } cases[] = {
        {"from the start", "PARCELADA", "", "10/03/2024", "10/06/2024"},
        {"a month after the start", "PARCELADA + 30dd", "", "10/04/2024", "10/07/2024"},
        {"advance + 30dd, a month after the start", "ANTECIPADA + 30dd", "", "10/04/2024", "10/07/2024"},
        {"from the panel's first date", "PARCELADA", "31/01/2024", "31/01/2024", "29/04/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int number = addDocument();
        fillPanel(number, 3, {{"PARCELAS", 4}});
        setBox("Combo7", c.form);
        for (int k = 1; k <= 12; ++k)
            documents::panel::dueBox(&form(), k)->setText(k == 1 ? QString::fromLatin1(c.first) : QString());
        dialogs.clear();
        dialogs.expectNo(Question);
        finish();
        dialogs.verifyAllTaken();
        const std::vector<Row> rows = rowsOf(number);
        ASSERT_EQ(rows.size(), 12u);
        EXPECT_EQ(dateText(rows[0].DV1), c.due1);
        EXPECT_EQ(dateText(rows[3].DV1), c.due4);
        for (int k = 2; k <= 4; ++k)
            EXPECT_EQ(rt::DateDiff(QStringLiteral("m"), rows[k - 2].DV1, rows[k - 1].DV1), 1) << k;
        EXPECT_TRUE(rows[4].DV1.isNull());
    }
}

// ---- the completion step ----------------------------------------------------------------------

TEST_F(DocumentInstalmentWriters, SumCheckWarnsBeyondOneAndGoesOn)
{
    struct Case {
        const char* what;
        QString gross, value;
        bool warned;
    } cases[] = {
        {"equal", "1200", "100", false},
        {"1 below", "1201", "100", false},
        {"1.01 below", "1201,01", "100", true},
        {"all values empty", "1200", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int number = addDocument();
        fillPanel(number, 3);
        setBox("MaskEdBox5", c.gross);
        for (int k = 1; k <= 12; ++k)
            setBox(QStringLiteral("MaskEdBox%1").arg(61 + k).toLatin1().constData(), c.value);
        dialogs.clear();
        if (c.warned)
            dialogs.expectOk(SumDiffers);
        dialogs.expectNo(Question);
        finish();
        const std::vector<Row> rows = rowsOf(number);
        ASSERT_EQ(rows.size(), 12u);
        // An empty value box was made "0" before the writer read it.
        ASSERT_FALSE(rows[11].VALOR.isNull());
        EXPECT_EQ(rows[11].VALOR.toDouble(), c.value.isEmpty() ? 0.0 : 100.0);
    }
}

TEST_F(DocumentInstalmentWriters, NewDocumentEndingsHandTheDocumentOver)
{
    struct Case {
        const char* what;
        const char* type;
        Variant policy;
        int line;
        QString marker, kind;
        bool closed;
        QString code;
    } cases[] = {
        {"policy", "A", Variant::null(), 311, "1", "1", true, ""},
        {"endorsement with policy number", "E", "123", 311, "2", "2", true, ""},
        {"endorsement without policy number", "E", Variant::null(), 311, "0", "2", false, ""},
        {"life and health", "A", Variant::null(), 871, "1", "1", true, "871"},
        {"712 goes to the other lines", "A", Variant::null(), 712, "1", "1", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state().handOver = {};
        const int number = addDocument();
        fillPanel(number, 1, {{"TIPO", c.type}, {"APOLICE", c.policy}, {"RAMO", c.line}});
        values().PrefillPolicyNumber = 77;
        dialogs.clear();
        dialogs.expectOk(Added + QString::number(number));
        finish();
        EXPECT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes.at(0).title, "Inclusão");
        EXPECT_EQ(rowsOf(number).size(), 12u);
        const HandOver& h = state().handOver;
        EXPECT_EQ(rt::CStr(values().operation.OperationMarker), c.marker);
        EXPECT_EQ(h.HandOverDocumentKind, c.kind);
        EXPECT_EQ(h.PassedRecordName, "CLIENTE");
        EXPECT_EQ(h.HandOverLineName, "AUTOMOVEL");
        EXPECT_EQ(rt::CStr(h.PassedRecordCode), c.marker == "1" ? QString::number(number) : "77");
        if (c.marker != "1") {
            EXPECT_EQ(rt::CStr(h.HandOverDocumentNumber), QString::number(number));
        }
        EXPECT_EQ(rt::CStr(h.HandOverCode), c.code);
        EXPECT_EQ(values().SaveMode.mode(), 0);
        EXPECT_EQ(form().isLoaded(), !c.closed);
        if (!c.closed) {
            EXPECT_TRUE(test::text(box("Text1")).isEmpty());
            EXPECT_FALSE(button("Command3D3")->isEnabled());
            EXPECT_FALSE(button("Command3D20")->isEnabled());
        }
    }
}

TEST_F(DocumentInstalmentWriters, StoredDocumentEndingAsksAndClosesOrClears)
{
    // The line box, shown, is looked up again when it loses the focus.
    addRow("RAMOS", {{"CODIGO", 712}, {"NOME", "RISCOS DIVERSOS"}});
    storeRows(document);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        state().handOver = {};
        fillPanel(document, 0, {{"RAMO", 712}, {"TIPO", "E"}, {"APOLICE", "55"}});
        values().operation.SourceDocumentNumber = 40;
        values().LoadedInstalmentCount = 12;
        // Handed over as every routine reads the number box, not as typed.
        setBox("Text1", QStringLiteral("0") + QString::number(document));
        yes ? dialogs.expectYes(Question) : dialogs.expectNo(Question);
        finish();
        const HandOver& h = state().handOver;
        EXPECT_EQ(h.HandOverDocumentKind, "2");
        EXPECT_EQ(rt::CStr(h.PassedRecordCode), "40");
        EXPECT_EQ(rt::CStr(h.HandOverDocumentNumber), QString::number(document));
        EXPECT_EQ(rt::CStr(values().operation.OperationMarker), "2");
        EXPECT_EQ(values().SaveMode.mode(), 0);
        EXPECT_EQ(form().isLoaded(), !yes);
        if (!yes) {
            EXPECT_FALSE(control("Frame3D16")->isVisible());
            EXPECT_TRUE(test::text(box("Text1")).isEmpty());
        }
    }
}

TEST_F(DocumentInstalmentWriters, ZeroFillOnlyInModesOneAndThree)
{
    storeRows(document);
    for (const int mode : {0, 2, 3}) {
        SCOPED_TRACE(mode);
        fillPanel(mode == 3 ? addDocument() : document, mode);
        values().LoadedInstalmentCount = 12;
        setBox("MaskEdBox43", "");
        setBox("MaskEdBox44", "");
        dialogs.expectNo(Question);
        finish();
        EXPECT_EQ(test::text(control("MaskEdBox43")), mode == 3 ? "0" : "");
        EXPECT_EQ(test::text(control("MaskEdBox44")), mode == 3 ? "0" : "");
    }
}

// ---- stored documents -------------------------------------------------------------------------

TEST_F(DocumentInstalmentWriters, StoredDocumentsAreRewrittenByCountAndSettlement)
{
    static constexpr const char* GrossNotStored =
        "O PRÊMIO BRUTO NÃO É O GRAVADO NO DOCUMENTO! GRAVE O DOCUMENTO ANTES OU CONSULTE-O NOVAMENTE. NADA FOI "
        "GRAVADO.";
    struct Case {
        const char* what;
        QString count;       // Text20; the loaded count is 12
        int seriesOf;        // 0: the shown document's
        int received, paid;  // the first rows settled
        bool ticked = true;
        bool refused = false;
        int k;
        double vv1, vr1, valor;
        const char* unplaced = nullptr;  // the box that refuses the write: nothing stored
        const char* paymentForm = "PARCELADA";
        bool withoutAcd = false;             // the right to alter documents withheld
        const char* grossPremium = nullptr;  // typed into MaskEdBox5
    } cases[] = {
        // The test's own series carry 5 everywhere: whoever's they are, the
        // writer works them out again from the rows and the window's amounts.
        {"changed count, series of this document", "6", 0, 0, 0, true, false, 2, 1000.0 / 6, 80, 100},
        {"changed count, series of another", "6", -1, 0, 0, true, false, 2, 1000.0 / 6, 80, 100},
        {"changed count, row above the count", "6", 0, 0, 0, true, false, 8, 0, 0, 0},
        {"changed count, a received row keeps its commission", "6", 0, 2, 0, true, false, 2, 1, 80, 100},
        {"changed count, a paid row keeps its pass-on", "6", 0, 0, 1, true, false, 1, 1000.0 / 6, 2, 100},
        {"same count, nothing settled: recomputed", "12", 0, 0, 0, true, false, 2, 1000.0 / 12, 40, 100},
        {"same count, 3 received: row 3 keeps VV1", "12", 0, 3, 0, true, false, 3, 1, 40, 100},
        // Received without an amount (VP1 empty): all the commission is still open.
        {"same count, 3 received: row 4 takes VV1", "12", 0, 3, 0, true, false, 4, 1000.0 / 9, 40, 100},
        {"same count, all paid: the pass-on has no instalment", "12", 0, 0, 12, true, false, 4, 1, 2, 3,
         "NÃO HÁ PARCELA EM ABERTO PARA LANÇAR O REPASSE DE $456,00! AUMENTE O NÚMERO DE PARCELAS. NADA FOI GRAVADO."},
        // A show empties the list: under no form nothing is spread, and the
        // rows would lose their amounts.
        {"no payment form chosen", "12", 0, 0, 0, true, false, 2, 1, 2, 3,
         "AS PARCELAS NÃO FECHAM A COMISSÃO DE $1.000,00: FALTAM $1.000,00! ESCOLHA A FORMA DE PAGAMENTO DA COMISSÃO. "
         "NADA FOI GRAVADO.",
         ""},
        {"Check5 unticked", "12", 0, 0, 0, false, false, 2, 1, 2, 3},
        {"OCU S: refused", "12", 0, 0, 0, true, true, 2, 1, 2, 3},
        {"ACD N: refused", "12", 0, 0, 0, true, true, 2, 1, 2, 3, nullptr, "PARCELADA", true},
        // The sum is weighed against the gross premium before the right is
        // tested: one that holds no number is refused first.
        {"ACD N, gross premium blank", "12", 0, 0, 0, true, true, 2, 1, 2, 3, GrossNotStored, "PARCELADA", true, " "},
        {"ACD N, gross premium holding no number", "12", 0, 0, 0, true, true, 2, 1, 2, 3, GrossNotStored, "PARCELADA",
         true, "1.200,00x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int number = addDocument();
        storeRows(number);
        storeRows(number + 1000);  // the next document's rows
        settle(number, c.received, c.paid);
        // Stored unticked, the option is shown fixed unticked.
        fillPanel(number, 0, {{"PARCELAS", c.count.toInt()}, {"RATEIO", c.ticked ? Variant::null() : Variant("N")}});
        // The stored rows as the recalculation loads them, the values typed after.
        form().LoadInstalmentGrid();
        for (int k = 1; k <= 12; ++k)
            documents::panel::valueBox(&form(), k)->setText("100");
        setBox("Combo7", c.paymentForm);
        values().LoadedInstalmentCount = 12;
        auto& v = values().Instalments;
        v.SeriesDocumentNumber = c.seriesOf == 0 ? number : next;
        for (int k = 0; k < 12; ++k) {
            v.InstalmentCommissions[k] = v.InstalmentPassOns[k] = Variant(5.0);
            for (auto& producer : v.InstalmentProducerPassOns)
                producer[k] = Variant(5.0);
        }
        if (c.grossPremium)
            setBox("MaskEdBox5", c.grossPremium);
        state().session.right(Right::OCU) = Variant(c.refused && !c.withoutAcd ? "S" : "N");
        state().session.right(Right::ACD) = Variant(c.withoutAcd ? "N" : "S");
        dialogs.clear();
        if (c.refused && !c.unplaced)
            dialogs.expectOk(NothingWillChange);
        if (c.unplaced)
            dialogs.expectOk(c.unplaced);
        else
            dialogs.expectNo(Question);
        finish();
        state().session.right(Right::ACD) = Variant("S");
        dialogs.verifyAllTaken();
        const std::vector<Row> rows = rowsOf(number);
        ASSERT_EQ(rows.size(), 12u);
        EXPECT_DOUBLE_EQ(at(rows, c.k, &Row::VV1), c.vv1);
        EXPECT_DOUBLE_EQ(at(rows, c.k, &Row::VR1), c.vr1);
        EXPECT_DOUBLE_EQ(at(rows, c.k, &Row::VALOR), c.valor);
        for (const Row& other : rowsOf(number + 1000))
            EXPECT_EQ(other.VV1.toDouble(), 1.0);
    }
}

TEST_F(DocumentInstalmentWriters, SameCountKeepsTypedDueDatesAndWritesAdvancePassOnDates)
{
    storeRows(document);
    fillPanel(document, 0);
    values().LoadedInstalmentCount = 12;
    documents::panel::dueBox(&form(), 2)->setText("20/04/2024");
    dialogs.expectNo(Question);
    finish();
    std::vector<Row> rows = rowsOf(document);
    EXPECT_EQ(dateText(rows[1].DV1), "20/04/2024");
    EXPECT_EQ(values().Instalments.SameCountFlag, 0);

    // Settled rows: updated in place, the pass-on moved to instalment 1 with its date.
    // The date saved since the document was shown.
    settle(document, 2, 0);
    fillPanel(document, 0, {{"BAIXAANTE", Variant::date(QDate(2016, 3, 5))}});
    values().LoadedInstalmentCount = 12;
    values().AdvancePassOnFlag = 0;
    dialogs.expectNo(Question);
    finish();
    rows = rowsOf(document);
    EXPECT_EQ(dateText(rows[0].DR1), "05/03/2016");
    EXPECT_EQ(dateText(rows[5].DR1), "11/11/1111");
    EXPECT_DOUBLE_EQ(rows[0].VR1.toDouble(), 480);
    EXPECT_DOUBLE_EQ(rows[0].R[1].toDouble(), 120);
    EXPECT_DOUBLE_EQ(rows[5].VR1.toDouble(), 0);
    EXPECT_DOUBLE_EQ(rows[0].VV1.toDouble(), 1000.0 / 12);  // received: as the first rewrite left it
    EXPECT_DOUBLE_EQ(rows[2].VV1.toDouble(), 100);          // (1000 - 0 received) / 10 open
    EXPECT_EQ(rows[0].P[0].toString(), "7");
}

TEST_F(DocumentInstalmentWriters, BranchTwoDocumentIsFoundByItsNumberAlone)
{
    storeRows(document);
    fillPanel(document, 0);
    setBox("Text23", "2");
    values().LoadedInstalmentCount = 12;
    dialogs.expectNo(Question);
    finish();
    EXPECT_EQ(state().handOver.ReturnDocumentBranch, 2);
    EXPECT_DOUBLE_EQ(at(rowsOf(document), 2, &Row::VV1), 1000.0 / 12);
}

// ---- failures ---------------------------------------------------------------------------------

TEST_F(DocumentInstalmentWriters, FailuresStoreNothingAndShowTheBox)
{
    struct Case {
        const char* what;
        int mode;
        test::Fields header;
        std::function<void(DocumentInstalmentWriters&)> spoil;
        int error;
    } cases[] = {
        {"value box without a number", 1, {}, [](auto& t) { t.setBox("MaskEdBox68", "abc"); }, 13},
        {"blank line code, as stored", 1, {{"RAMO", Variant::null()}}, [](auto&) {}, 13},
        {"document number not whole", 3, {}, [](auto& t) { t.setBox("Text1", "1 OR 1=1"); }, 13},
        {"due date of row 7 refused",
         3,
         {},
         [](auto&) {
             documents::panel::dueBox(&form(), 7)->setMask({});
             documents::panel::dueBox(&form(), 7)->setText("99/99/9999");
         },
         13},
        {"stored rows, value of row 7", 0, {}, [](auto& t) { t.setBox("MaskEdBox68", "x"); }, 13},
    };
    storeRows(document);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int number = c.mode == 0 ? document : addDocument();
        fillPanel(number, c.mode, c.header);
        values().LoadedInstalmentCount = 12;
        c.spoil(*this);
        dialogs.clear();
        dialogs.expectOk();
        finish();
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_TRUE(dialogs.boxes[0].text.endsWith(QString::number(c.error))) << dialogs.boxes[0].text.toStdString();
        EXPECT_EQ(rowsOf(number).size(), c.mode == 0 ? 12u : 0u);
        if (c.mode == 0) {
            EXPECT_EQ(at(rowsOf(number), 1, &Row::VV1), 1.0);
        }
        EXPECT_TRUE(test::text(box("Text1")).isEmpty());  // cleared
    }
}

TEST_F(DocumentInstalmentWriters, LockHeldByAnotherWorkstationStoresNothing)
{
    storeRows(document);
    fillPanel(document, 0);
    values().LoadedInstalmentCount = 12;
    {
        test::SecondWorkstationWriting other(pathOf("VORNA.MDB"));
        dialogs.expectOk();
        finish();
    }
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.endsWith("3260"));
    EXPECT_EQ(at(rowsOf(document), 7, &Row::VV1), 1.0);
}

// ---- hover caption ----------------------------------------------------------------------------

TEST_F(DocumentInstalmentWriters, FinishButtonShowsItsCaptionAndThePanelHidesIt)
{
    open();
    label("Label79")->setVisible(true);
    Form14Access::Command3D17_MouseMove(form());
    EXPECT_FALSE(label("Label39")->isHidden());
    EXPECT_FALSE(label("Label79")->isHidden());  // hides no other caption
    Form14Access::Frame3D16_MouseMove(form());
    EXPECT_TRUE(label("Label39")->isHidden());
}

}  // namespace
}  // namespace vorna
