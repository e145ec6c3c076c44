// Two workstations on one document: this window shows it, another
// workstation acts on it, then this window runs a routine that writes from
// what it showed. Nothing is stored from a show the file no longer holds.
#include "DocumentEntryFixture.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "documents/instalments/NumberConventions.h"
#include "platform/runtime/Runtime.h"

#include <functional>
#include <vector>

namespace vorna {
namespace {

// Runs the document entry window's writing routines: finishing an instalment schedule, sequential
// endorsements, renewal, archiving, deletion, copying items and saving post-sale answers. Most
// cases run them after another workstation has changed or removed the document the window shows.
// Each case builds a policy through the fixture, reopens and shows it, and has otherWorkstation
// run plain SQL. It then compares fileState snapshots taken before and after the routine. Answers
// queued with dialogs.expectYes, expectNo and expectOk must all be taken, and the last box read
// back tells which refusal the window gave. NotFound is the box text expected when the document is
// gone.
const QString NotFound = QStringLiteral("DOCUMENTO NAO ENCONTRADO");
// Answered No in finishAgain before the schedule is finished a second time.
const QString ItemQuestion = QStringLiteral("Você deseja CONSULTAR/ALTERAR o ítem segurado?");
// Each endorsement step answers Yes to this question before the Ok of its last box.
const QString EndorsementQuestion =
    QStringLiteral("Você tem certeza que deseja criar endossos sequenciais para este documento?");
// A code follows this text in the box, so the checks use startsWith and not equality.
const QString EndorsementsDone = QStringLiteral("Endossos Sequenciais Cadastrados do Código: ");

// Adds helpers that build a policy, store rows as another workstation, and read back what the file
// holds so the cases can judge a routine.
class DocumentShownWrites : public test::DocumentEntryFixture {
public:
    // For the cases' own steps.
    using DocumentEntryFixture::box;
    using DocumentEntryFixture::check;
    using DocumentEntryFixture::control;
    using DocumentEntryFixture::dialogs;
    using DocumentEntryFixture::form;
    using DocumentEntryFixture::list;
    using DocumentEntryFixture::masked;
    using DocumentEntryFixture::otherWorkstation;
    using DocumentEntryFixture::setBox;
    using DocumentEntryFixture::stored;

    // A policy spread in four instalments: 10 % of 12000 is 1200 of
    // commission, 400 of it passed on to producer 7.
    int addPolicy(const QString& policy)
    {
        // RAMO 312 must match the RAMOS row that SetUp adds. The term, premium and commission
        // figures are the ones the schedule checks expect to find in the stored rows.
        test::Fields fields =
            test::joined(storedHeaderFields(policy), {{"RAMO", 312},
                                                      {"NOMRAMO", "MOTO"},
                                                      {"TIPO", "A"},
                                                      {"VIGENTE", "V"},
                                                      {"PARCELAS", 4},
                                                      {"VIGENCIAINICIAL", Variant::date(QDate(2024, 2, 1))},
                                                      {"VIGENCIAFINAL", Variant::date(QDate(2025, 2, 1))},
                                                      {"PREMIOLIQ", 12000},
                                                      {"PREMIOBRUTO", 12000},
                                                      {"PCOMISSAO", 10},
                                                      {"VCOMISSAO", 1200},
                                                      {"VREPASSE", 400},
                                                      {"COMISSIONAMENTO", 3}});
        // Fills five producer slots but only the first: producer 7 from SetUp at 10 and 400, the
        // same 400 as VREPASSE. Slots 2 to 5 are stored as zeros rather than left out.
        for (int j = 1; j <= 5; ++j) {
            fields.push_back({QStringLiteral("PROD%1").arg(j), j == 1 ? 7 : 0});
            fields.push_back({QStringLiteral("PREP%1").arg(j), j == 1 ? 10 : 0});
            fields.push_back({QStringLiteral("VREP%1").arg(j), j == 1 ? 400.0 : 0.0});
        }
        // The number returned is the document's PROPOSTA, which every later query and SQL template
        // uses.
        return addDocument(fields);
    }
    // Its twelve rows, the first four carrying `commission` each and a
    // quarter of the pass-on, stored by another workstation.
    void rowsElsewhere(int number, double commission)
    {
        // Builds one VALUES tuple for each NUMERO from 1 to 12. %5 appears twice, so VR1 and R1
        // both get 100. For k = 1 the date is '2024-02-01' (month k + 1, padded to two digits),
        // and for k = 4 it is '2024-05-01'. Rows 5 to 12 get NULL and zeros. With commission 300
        // the rows sum to 4 × 300 = 1200 and 4 × 100 = 400, the policy's own figures.
        QStringList values;
        for (int k = 1; k <= 12; ++k) {
            const bool within = k <= 4;
            values << QStringLiteral("(%1, %2, 1, %3, %4, %5, %5, 3000)")
                          .arg(number)
                          .arg(k)
                          .arg(within ? QStringLiteral("'2024-%1-01'").arg(k + 1, 2, 10, QLatin1Char('0'))
                                      : QStringLiteral("NULL"))
                          .arg(within ? commission : 0.0)
                          .arg(within ? 100.0 : 0.0);
        }
        // All twelve rows go in as one INSERT through otherWorkstation, so the window can learn of
        // them only from the file.
        otherWorkstation(QStringLiteral("INSERT INTO PARCELAS (PROPOSTA, NUMERO, FILIAL, DV1, VV1, VR1, R1, VALOR) "
                                        "VALUES ") +
                         values.join(QStringLiteral(", ")));
    }
    void showPolicy(int number)
    {
        // Every case starts from the same choices whatever the stored document held: Combo7 set to
        // PARCELADA and Check5 ticked.
        show(number);
        list("Combo7")->setText(QStringLiteral("PARCELADA"));
        check("Check5")->setValue(ui::CheckBox::Checked);
    }
    void recalculate()
    {
        // Check8 is ticked before RecalculateInstalments runs. Cases use this as a first step, so
        // the window holds a recalculated schedule when the other workstation acts.
        check("Check8")->setValue(ui::CheckBox::Checked);
        form().RecalculateInstalments();
    }
    void finish()
    {
        // Frame3D16 is made visible before Command3D17 is clicked. The cases call this step
        // finishing the schedule.
        control("Frame3D16")->setVisible(true);
        Form14Access::Command3D17_Click(form());
    }
    // The commission and pass-on of a document's rows, and how many.
    struct Sums {
        // rows counts only the asked document's rows; commission sums their VV1 and passOn their
        // VR1.
        int rows = 0;
        double commission = 0, passOn = 0;
    };
    Sums rowsOf(int number)
    {
        Sums sums;
        for (
            const auto& [vv1, vr1] : readRows<std::pair<double, double>>("PARCELAS", [&](const db::Recordset& rs) {
                const bool mine = rt::CLng(rs.field("PROPOSTA")) == number;
                return mine ? std::pair{rs.field("VV1").toDouble(), rs.field("VR1").toDouble()} : std::pair{-1.0, -1.0};
            })) {
            // The same test would drop a row of this document whose VV1 were negative. The rows
            // stored here carry 0 or more.
            if (vv1 < 0)
                continue;
            // After rowsElsewhere(number, 300) this gives 12 rows, commission 1200 and passOn 400.
            ++sums.rows;
            sums.commission += vv1;
            sums.passOn += vr1;
        }
        return sums;
    }
    // Rows of a table meeting the criteria, as the file holds them now.
    int countOf(const char* table, const QString& criteria)
    {
        // findRow yields the first match and FindNext walks on with the same criteria. With no
        // match the loop never runs and 0 is returned.
        int n = 0;
        for (db::Recordset rs = findRow(QLatin1String(table), criteria); !rs.NoMatch(); rs.FindNext(criteria))
            ++n;
        return n;
    }
    // The policy's sequential endorsements, each expected to carry `fields` as
    // the policy holds them now.
    void expectEndorsementsCarry(int number, const std::vector<const char*>& fields)
    {
        // Joins the named fields with '|' and writes a Null as "~", so a Null field never compares
        // equal to a field holding text.
        const auto carried = [&fields](const db::Recordset& rs) {
            QStringList values;
            for (const char* field : fields) {
                const Variant v = rs.field(QLatin1String(field));
                values << (v.isNull() ? QStringLiteral("~") : rt::CStr(v));
            }
            return values.join(u'|');
        };
        // The APOLICE is read as stored now, so after a renumbering the search follows the new
        // number.
        const QString policy = rt::CStr(stored(number, "APOLICE"));
        // The expected values come from the policy row as it stands after the other workstation
        // acted, not from what the window first showed.
        const QString expected = carried(findRow("DOCUMENTOS", QStringLiteral("PROPOSTA = %1").arg(number)));
        int endorsements = 0;
        // Every DOCUMENTOS row is read. Only TIPO 'E' rows with the policy's APOLICE are compared;
        // the rest map to false with an empty string.
        for (const auto& [mine, values] :
             readRows<std::pair<bool, QString>>("DOCUMENTOS", [&](const db::Recordset& rs) {
                 const bool ofPolicy = rt::CStr(rs.field("TIPO")) == u"E" && rt::CStr(rs.field("APOLICE")) == policy;
                 return std::pair{ofPolicy, ofPolicy ? carried(rs) : QString()};
             })) {
            if (!mine)
                continue;
            ++endorsements;
            EXPECT_EQ(values, expected);
        }
        // Each case uses a fresh policy P-n, so endorsements stored by earlier cases never add to
        // this count of eleven.
        EXPECT_EQ(endorsements, 11);
    }
    // The tables the routines write.
    QString fileState()
    {
        // Because LOGUI is among the tables, a log row written by a refused routine also fails the
        // "nothing is stored" check.
        return DocumentEntryFixture::fileState(
            {"DOCUMENTOS", "DOCUMORTOS", "PARCELAS", "AUTOMOVEL", "MULTIRISCO", "LOGUI"});
    }

protected:
    void SetUp() override
    {
        // The base SetUp runs first. Branch 1 matches the FILIAL 1 given to every row inserted as
        // another workstation.
        DocumentEntryFixture::SetUp();
        state().settings.BranchNumber = 1;
        // Spread evenly over the instalments.
        addRow("RAMOS", {{"CODIGO", 312}, {"NOME", "MOTO"}, {"COM5", 5}});
        // Where another workstation moves a policy.
        addRow("RAMOS", {{"CODIGO", 313}, {"NOME", "MOTO DOIS"}, {"COM5", 5}});
        // Insurer 2 is where one case moves the policy, and its name is what the endorsements must
        // then carry.
        addRow("CIAS", {{"CODIGO", 2}, {"NOME", "OUTRA CIA"}});
        // Producer 7 is the one addPolicy puts in the first producer slot.
        addProducer(7, 1, QStringLiteral("SETE"));
    }
};

// Each case: this window shows the policy (and takes the first steps of its
// routine), another workstation acts on it, then this window's routine runs.
// It stores nothing, tells why naming the document, and shows the document as
// it is stored now; from that show the routine then succeeds.
TEST_F(DocumentShownWrites, ARoutineFromAnOlderShowStoresNothingAndTellsWhy)
{
    using Self = DocumentShownWrites;
    // The loop fills %1 with the case's document number before handing the text to
    // otherWorkstation.
    const QString deleted = QStringLiteral("DELETE FROM DOCUMENTOS WHERE PROPOSTA = %1");
    // Copies the row into DOCUMORTOS and then deletes it, both in one statement string, so the
    // window never sees only half of the change.
    const QString archived = QStringLiteral(
                                 "INSERT INTO DOCUMORTOS (PROPOSTA, FILIAL, APOLICE) SELECT PROPOSTA, 1, "
                                 "APOLICE FROM DOCUMENTOS WHERE PROPOSTA = %1; ") +
                             deleted;
    // The refusal's box is the last one each routine expects.
    const auto finishAgain = [](Self& t, int) {
        // The re-show comes from the file, so Combo7 is set again as showPolicy sets it. The item
        // question is answered No, and the schedule is finished with no refusal box queued.
        t.list("Combo7")->setText(QStringLiteral("PARCELADA"));
        t.recalculate();
        t.dialogs.expectNo(ItemQuestion);
        t.finish();
    };
    const auto endorse = [](Self& t, int) {
        // The Ok here is for the refusal box, which the loop reads back as told.
        t.dialogs.expectYes(EndorsementQuestion).expectOk();
        Form14Access::Command3D28_Click(t.form());
    };
    const auto archive = [](Self& t, int) {
        // Yes answers the archiving's confirmation, and Ok takes the refusal.
        t.dialogs.expectYes().expectOk();
        Form14Access::Command3D11_Click(t.form());
    };
    const auto renew = [](Self& t, int) {
        // The renewal asks nothing before the refusal, so only the Ok is queued.
        t.dialogs.expectOk();
        Form14Access::Command3D16_Click(t.form());
    };
    const auto copyItems = [](Self& t, int) {
        t.dialogs.expectOk();
        // GRAV311 is called straight on the form. The cases treat it as copying vehicle items into
        // AUTOMOVEL, and GRAV711 as copying into MULTIRISCO.
        t.form().GRAV311();
    };
    const auto copyRisks = [](Self& t, int) {
        t.dialogs.expectOk();
        t.form().GRAV711();
    };
    const auto quotedVehicle = [](Self& t, int) {
        t.dialogs.expectOk();
        // GRAV311C and GRAV711C appear only in the cases for a deleted document, each expecting
        // the single NotFound box.
        t.form().GRAV311C();
    };
    const auto quotedRisk = [](Self& t, int) {
        t.dialogs.expectOk();
        t.form().GRAV711C();
    };
    const auto openPostSale = [](Self& t, int) {
        // A first step rather than a routine: it opens the post-sale panel and types an answer
        // before the other workstation writes POS1.
        Form14Access::Command3D22_Click(t.form());
        t.box("Text16")->setText(QStringLiteral("MINHA RESPOSTA"));
    };
    const auto postSale = [](Self& t, int) {
        t.dialogs.expectOk();
        // Command4 saves the answers. Its one Ok is the refusal box.
        Form14Access::Command4_Click(t.form());
    };
    const auto finish = [](Self& t, int) {
        t.dialogs.expectOk();
        t.finish();
    };
    // Used where the routine needs no step before the other workstation acts.
    const auto none = [](Self&, int) {};
    const auto endorseAgain = [](Self& t, int) {
        t.list("Combo7")->setText(QStringLiteral("PARCELADA"));
        t.dialogs.expectYes(EndorsementQuestion).expectOk();
        Form14Access::Command3D28_Click(t.form());
        // After the redo, the last box must be the done message rather than another refusal. Its
        // text is streamed when the check fails.
        EXPECT_TRUE(t.dialogs.lastBox().text.startsWith(EndorsementsDone)) << t.dialogs.lastBox().text.toStdString();
    };
    // The names are copied: a case runs after the list it was built from is gone.
    const auto endorsementsCarry = [](std::vector<const char*> fields) {
        // The step returned compares each endorsement with the policy row on just these fields.
        return [fields = std::move(fields)](Self& t, int number) { t.expectEndorsementsCarry(number, fields); };
    };
    const auto shows = [](const char* box, const char* text) {
        // box and text are string literals, so capturing the pointers keeps them valid for as long
        // as the case runs.
        return [box, text](Self& t, int) { EXPECT_EQ(record::boxText(t.control(box)), QLatin1String(text)) << box; };
    };
    const auto scheduleStored = [](Self& t, int number) {
        // The redo must store the policy's schedule: 12 rows summing to commission 1200 and
        // pass-on 400, within half a cent.
        const Sums sums = t.rowsOf(number);
        EXPECT_EQ(sums.rows, 12);
        EXPECT_NEAR(sums.commission, 1200, 0.005);
        EXPECT_NEAR(sums.passOn, 400, 0.005);
    };
    const auto renewed = [](Self& t, int number) {
        // A renewal leaves Text1 empty, puts the policy's stored APOLICE in Text13, and logs
        // exactly one LOGUI row for the document.
        EXPECT_TRUE(test::text(t.box("Text1")).isEmpty());
        EXPECT_EQ(test::text(t.box("Text13")), rt::CStr(t.stored(number, "APOLICE")));
        EXPECT_EQ(t.countOf("LOGUI", QStringLiteral("REMARKS = 'RENOVAÇÂO DE APÓLICE' AND DOCUMENTO = %1").arg(number)),
                  1);
    };
    const auto itemsOwnedBy = [](const char* table, const char* owner) {
        return [table, owner](Self& t, int number) {
            // Exactly one row of the table belongs to the document, and that row carries the owner
            // name stored now.
            EXPECT_EQ(t.countOf(table, QStringLiteral("PROPOSTA = %1").arg(number)), 1);
            EXPECT_EQ(t.countOf(table, QStringLiteral("PROPOSTA = %1 AND PROPRIETARIO = '%2'").arg(number).arg(owner)),
                      1);
        };
    };
    // The show falls back on the old observations while the new ones are
    // Null: emptied elsewhere, the box the window showed is no longer there.
    const auto oldNoteShown = [](Self& t, int number) {
        // OBSERVACOES is written elsewhere and the document shown again, so the window's show
        // includes the old note before NOVAOBS is emptied.
        t.otherWorkstation(
            QStringLiteral("UPDATE DOCUMENTOS SET OBSERVACOES = 'NOTA ANTIGA' WHERE PROPOSTA = %1").arg(number));
        t.showPolicy(number);
        EXPECT_EQ(record::boxText(t.control("Text6")), "NOTA ANTIGA");
    };
    const QString noteEmptied = QStringLiteral("UPDATE DOCUMENTOS SET NOVAOBS = '' WHERE PROPOSTA = %1");
    const auto deleteShown = [](Self& t, int) {
        // Redoing a deletion answers only the confirmation; no refusal box follows.
        t.dialogs.expectYes();
        Form14Access::DeleteShownDocument(t.form());
    };
    // A Null spreading flag shows ticked and open, the empty text unticked
    // and fixed: the schedule is then left as it stands.
    const QString spreadingEmptied = QStringLiteral("UPDATE DOCUMENTOS SET RATEIO = '' WHERE PROPOSTA = %1");
    const auto spreadingFixed = [](Self& t, int) {
        // After the re-show, Check5 is unticked and disabled.
        EXPECT_EQ(t.check("Check5")->Value(), ui::CheckBox::Unchecked);
        EXPECT_FALSE(t.check("Check5")->isEnabled());
    };
    // Client 6 named OUTRO. After this move the refusal names the document by the stored name.
    const QString toAnotherClient =
        QStringLiteral("UPDATE DOCUMENTOS SET CODCLIENTE = 6, NOMCLIENTE = 'OUTRO' WHERE PROPOSTA = %1");
    const QString toAnotherLine =
        QStringLiteral("UPDATE DOCUMENTOS SET RAMO = 313, NOMRAMO = 'MOTO DOIS' WHERE PROPOSTA = %1");

    // Cases marked gone leave the last three steps empty, because the loop stops once it has
    // checked NotFound.
    struct Case {
        const char* what;
        bool withRows;                                // four rows of 300 stored before the show
        std::function<void(Self&, int)> first;        // this window's steps before the other acts
        QString elsewhere;                            // the other workstation; %1 the number
        std::function<void(Self&, int)> routine;      // this window's routine, its questions answered
        bool gone;                                    // told as gone, else as changed elsewhere
        std::function<void(Self&, int)> asStored{};   // changed: what the window shows again
        std::function<void(Self&, int)> again{};      // changed: the routine from that show
        std::function<void(Self&, int)> succeeded{};  // and what it then stored
    } cases[] = {
        {"a schedule finished for a document deleted elsewhere", false, [](Self& t, int) { t.recalculate(); }, deleted,
         finish, true},
        {"a schedule finished for a document archived elsewhere", false, [](Self& t, int) { t.recalculate(); },
         archived, finish, true},
        {"a schedule finished from figures changed elsewhere", true, [](Self& t, int) { t.recalculate(); },
         "UPDATE DOCUMENTOS SET PCOMISSAO = 20, VCOMISSAO = 2400 WHERE PROPOSTA = %1; "
         "UPDATE PARCELAS SET VV1 = 600 WHERE PROPOSTA = %1 AND NUMERO <= 4",
         finish, false,
         [](Self& t, int) { EXPECT_EQ(documents::instalments::numberOf(t.masked("MaskEdBox11")->Text()), 2400); },
         finishAgain,
         [](Self& t, int number) {
             // Elsewhere the commission became 20 % of 12000 = 2400, with four rows of 600. The
             // redo keeps 12 rows summing to 2400.
             const Sums sums = t.rowsOf(number);
             EXPECT_EQ(sums.rows, 12);
             EXPECT_NEAR(sums.commission, 2400, 0.005);
         }},
        {"a schedule finished over rows stored elsewhere since the panel opened", false,
         [](Self& t, int) { t.recalculate(); }, "", finish, false,
         [](Self& t, int number) { EXPECT_EQ(t.rowsOf(number).rows, 12); }, finishAgain,
         [](Self& t, int number) {
             // The twelve rows stored elsewhere are replaced rather than added to: still 12 rows,
             // with the policy's 1200 and 400.
             const Sums sums = t.rowsOf(number);
             EXPECT_EQ(sums.rows, 12);
             EXPECT_NEAR(sums.commission, 1200, 0.005);
             EXPECT_NEAR(sums.passOn, 400, 0.005);
         }},
        // What picks the fixed pass-on rule, when the pass-on is settled and
        // whether it is apportioned.
        {"a schedule finished for a policy moved to another line elsewhere", false,
         [](Self& t, int) { t.recalculate(); }, toAnotherLine, finish, false, shows("Text4", "313"), finishAgain,
         scheduleStored},
        {"a schedule finished for a policy turned into an endorsement elsewhere", false,
         [](Self& t, int) { t.recalculate(); }, "UPDATE DOCUMENTOS SET TIPO = 'E' WHERE PROPOSTA = %1", finish, false,
         [](Self& t, int) { EXPECT_EQ(t.list("Combo2")->Text(), "ENDOSSO"); }, finishAgain, scheduleStored},
        {"a schedule finished for a policy given an advance settlement date elsewhere", false,
         [](Self& t, int) { t.recalculate(); }, "UPDATE DOCUMENTOS SET BAIXAANTE = '2024-03-01' WHERE PROPOSTA = %1",
         finish, false, shows("MaskEdBox59", "01/03/2024"), finishAgain, scheduleStored},
        {"a schedule finished for a policy apportioned elsewhere", false, [](Self& t, int) { t.recalculate(); },
         "UPDATE DOCUMENTOS SET RATEIO = 'S' WHERE PROPOSTA = %1", finish, false,
         [](Self& t, int) { EXPECT_EQ(t.check("Check5")->Value(), ui::CheckBox::Checked); }, finishAgain,
         scheduleStored},
        {"a schedule finished for a policy whose spreading was emptied elsewhere", true,
         [](Self& t, int) { t.recalculate(); }, spreadingEmptied, finish, false, spreadingFixed, finishAgain,
         [](Self& t, int number) {
             // The emptied spreading still leaves 12 rows, and none of them carries producer 7 in
             // P1.
             EXPECT_EQ(t.rowsOf(number).rows, 12);
             EXPECT_EQ(t.countOf("PARCELAS", QStringLiteral("PROPOSTA = %1 AND P1 = 7").arg(number)), 0);
         }},
        {"a schedule finished over a row given another producer elsewhere", true, [](Self& t, int) { t.recalculate(); },
         "UPDATE PARCELAS SET P1 = 8 WHERE PROPOSTA = %1 AND NUMERO = 1", finish, false,
         [](Self& t, int number) { EXPECT_EQ(t.rowsOf(number).rows, 12); }, finishAgain,
         [](Self& t, int number) {
             // The redo stores the rows again: commission is back to 1200, and no row keeps P1 =
             // 8.
             EXPECT_NEAR(t.rowsOf(number).commission, 1200, 0.005);
             EXPECT_EQ(t.countOf("PARCELAS", QStringLiteral("PROPOSTA = %1 AND P1 = 8").arg(number)), 0);
         }},
        {"endorsements of a policy deleted elsewhere", false, none, deleted, endorse, true},
        {"endorsements of a policy archived elsewhere", false, none, archived, endorse, true},
        {"endorsements of a policy renumbered elsewhere", false, none,
         "UPDATE DOCUMENTOS SET APOLICE = 'P-NOVA' WHERE PROPOSTA = %1", endorse, false, shows("Text2", "P-NOVA"),
         endorseAgain,
         [](Self& t, int number) {
             // Every endorsement must carry the renumbered APOLICE P-NOVA, not the policy number
             // first shown.
             t.expectEndorsementsCarry(number, {"APOLICE"});
             // Documents numbered after the policy are this run's endorsements.
             EXPECT_EQ(t.countOf("DOCUMENTOS",
                                 QStringLiteral("TIPO = 'E' AND PROPOSTA > %1 AND APOLICE <> 'P-NOVA'").arg(number)),
                       0);
         }},
        // Each family of header fields the endorsements copy.
        {"endorsements of a policy moved to another client elsewhere", false, none, toAnotherClient, endorse, false,
         shows("Text9", "6"), endorseAgain, endorsementsCarry({"CODCLIENTE", "NOMCLIENTE"})},
        {"endorsements of a policy moved to another insurer elsewhere", false, none,
         "UPDATE DOCUMENTOS SET SEGURADORA = 2, NOMSEGURADORA = 'OUTRA CIA' WHERE PROPOSTA = %1", endorse, false,
         shows("Text7", "2"), endorseAgain, endorsementsCarry({"SEGURADORA", "NOMSEGURADORA"})},
        {"endorsements of a policy moved to another line elsewhere", false, none, toAnotherLine, endorse, false,
         shows("Text4", "313"), endorseAgain, endorsementsCarry({"RAMO", "NOMRAMO"})},
        {"endorsements of a policy given other dates elsewhere", false, none,
         "UPDATE DOCUMENTOS SET VIGENCIAFINAL = '2025-03-01', SOLICITACAO = '2024-01-15', EMISSAO = '2024-01-20' "
         "WHERE PROPOSTA = %1",
         endorse, false, shows("MaskEdBox7", "01/03/2025"), endorseAgain,
         endorsementsCarry({"VIGENCIAFINAL", "SOLICITACAO", "EMISSAO"})},
        {"a renewal of a policy renewed elsewhere", false, none,
         "UPDATE DOCUMENTOS SET VIGENTE = 'R', MULTIPLA = 'N' WHERE PROPOSTA = %1", renew, false,
         [](Self& t, int) { EXPECT_EQ(t.list("Combo1")->Text(), "RENOVADO"); },
         [](Self& t, int) { Form14Access::Command3D16_Click(t.form()); }, renewed},
        {"a renewal of a policy given another issue date elsewhere", false, none,
         "UPDATE DOCUMENTOS SET EMISSAO = '2024-01-20' WHERE PROPOSTA = %1", renew, false,
         shows("MaskEdBox56", "20/01/2024"), [](Self& t, int) { Form14Access::Command3D16_Click(t.form()); }, renewed},
        {"a renewal of a policy whose spreading was emptied elsewhere", false, none, spreadingEmptied, renew, false,
         spreadingFixed, [](Self& t, int) { Form14Access::Command3D16_Click(t.form()); },
         [=](Self& t, int number) {
             // Besides the renewal checks, Check5 must still be unticked once the renewal has run.
             renewed(t, number);
             EXPECT_EQ(t.check("Check5")->Value(), ui::CheckBox::Unchecked);
         }},
        {"a renewal of a policy deleted elsewhere", false, none, deleted, renew, true},
        {"endorsements of a policy whose observations were emptied elsewhere", false, oldNoteShown, noteEmptied,
         endorse, false, shows("Text6", ""), endorseAgain,
         [](Self& t, int) {
             // No endorsement may carry the old note. The emptied NOVAOBS shows as empty, and that
             // empty text is what is copied.
             EXPECT_EQ(t.countOf("DOCUMENTOS", QStringLiteral("TIPO = 'E' AND OBSERVACOES = 'NOTA ANTIGA'")), 0);
         }},
        {"a renewal of a policy whose observations were emptied elsewhere", false, oldNoteShown, noteEmptied, renew,
         false, shows("Text6", ""), [](Self& t, int) { Form14Access::Command3D16_Click(t.form()); },
         [=](Self& t, int number) {
             // After the renewal, Text6 still shows the emptied observations and not the old note.
             renewed(t, number);
             EXPECT_EQ(record::boxText(t.control("Text6")), "");
         }},
        {"a deletion of a document whose observations were emptied elsewhere", false, oldNoteShown, noteEmptied,
         [](Self& t, int) {
             // The first deletion answers the confirmation, and its Ok takes the refusal box.
             t.dialogs.expectYes().expectOk();
             Form14Access::DeleteShownDocument(t.form());
         },
         false, shows("Text6", ""), deleteShown,
         [](Self& t, int number) {
             // Redone from the fresh show, the deletion removes the document's row.
             EXPECT_EQ(t.countOf("DOCUMENTOS", QStringLiteral("PROPOSTA = %1").arg(number)), 0);
         }},
        {"an archiving of a document changed elsewhere", false, none,
         "UPDATE DOCUMENTOS SET NOVAOBS = 'DELES' WHERE PROPOSTA = %1", archive, false,
         [](Self& t, int) { EXPECT_EQ(record::boxText(t.control("Text6")), "DELES"); },
         [](Self& t, int) {
             // The redo answers only the confirmation, and no refusal follows.
             t.dialogs.expectYes();
             Form14Access::Command3D11_Click(t.form());
         },
         [](Self& t, int number) {
             // The row has moved: none is left in DOCUMENTOS and exactly one is in DOCUMORTOS.
             EXPECT_EQ(t.countOf("DOCUMENTOS", QStringLiteral("PROPOSTA = %1").arg(number)), 0);
             EXPECT_EQ(t.countOf("DOCUMORTOS", QStringLiteral("PROPOSTA = %1").arg(number)), 1);
         }},
        {"an archiving of a document deleted elsewhere", true, none, deleted, archive, true},
        {"items copied to a document deleted elsewhere", false, none, deleted, copyItems, true},
        {"multi-risk items copied to a document deleted elsewhere", false, none, deleted, copyRisks, true},
        {"items copied to a document given to another client elsewhere", false, none, toAnotherClient, copyItems, false,
         shows("Combo5", "OUTRO"), [](Self& t, int) { t.form().GRAV311(); }, itemsOwnedBy("AUTOMOVEL", "OUTRO")},
        {"multi-risk items copied to a document given to another client elsewhere", false, none, toAnotherClient,
         copyRisks, false, shows("Combo5", "OUTRO"), [](Self& t, int) { t.form().GRAV711(); },
         itemsOwnedBy("MULTIRISCO", "OUTRO")},
        {"a quoted vehicle for a document deleted elsewhere", false, none, deleted, quotedVehicle, true},
        {"a quoted risk for a document deleted elsewhere", false, none, deleted, quotedRisk, true},
        {"post-sale answers over answers given elsewhere", false, openPostSale,
         "UPDATE DOCUMENTOS SET POS1 = 'DELES' WHERE PROPOSTA = %1", postSale, false,
         [](Self& t, int) {
             // After the refusal, the post-sale panel stays open and shows the answer stored
             // elsewhere.
             EXPECT_TRUE(t.control("Frame3D15")->isVisible());
             EXPECT_EQ(test::text(t.box("Text16")), "DELES");
         },
         [](Self& t, int) {
             // The answer is typed again over the re-shown one and saved with no box queued.
             t.box("Text16")->setText(QStringLiteral("MINHA RESPOSTA"));
             Form14Access::Command4_Click(t.form());
         },
         [](Self& t, int number) { EXPECT_EQ(t.stored(number, "POS1"), Variant("MINHA RESPOSTA")); }},
        {"post-sale answers for a document deleted elsewhere", false, openPostSale, deleted, postSale, true},
    };
    // The counter gives every case its own policy P-1, P-2 and so on, so checks keyed on APOLICE
    // see only this case's rows.
    int policy = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that boxes and lastBox reflect this case alone.
        dialogs.clear();
        const int number = addPolicy(QStringLiteral("P-%1").arg(++policy));
        if (c.withRows)
            rowsElsewhere(number, 300);
        // Reopening after any withRows rows are stored makes those rows part of what the window
        // starts from.
        reopen();
        showPolicy(number);
        c.first(*this, number);
        // An empty elsewhere means the other workstation stores the twelve 300 rows after the
        // first step.
        if (c.elsewhere.isEmpty())
            rowsElsewhere(number, 300);
        else
            otherWorkstation(c.elsewhere.arg(number));
        // Taken after the other workstation's write, so any difference afterwards can only be the
        // routine's own writes.
        const QString before = fileState();
        c.routine(*this, number);
        // Fails the case if a queued answer was never asked for.
        dialogs.verifyAllTaken();
        const QString after = fileState();
        EXPECT_EQ(after, before) << "nothing is stored";
        // With no box at all, nothing can be said about the refusal, so the case stops here.
        if (dialogs.boxes.empty()) {
            ADD_FAILURE() << "nothing was told";
            continue;
        }
        const QString told = dialogs.lastBox().text;
        // A gone document must be told with NotFound and leave Text1 empty.
        if (c.gone) {
            EXPECT_EQ(told, NotFound);
            EXPECT_TRUE(test::text(box("Text1")).isEmpty()) << "the window is cleared";
            continue;
        }
        // Named as shown or as stored now.
        const QString named = msg::ChangedElsewhere + QString::number(number) + " - ";
        const bool toldChanged =
            told.startsWith(named + "DONO") || told.startsWith(named + rt::CStr(stored(number, "NOMCLIENTE")));
        EXPECT_TRUE(toldChanged) << told.toStdString();
        if (!toldChanged || after != before)
            continue;  // the routine went on: there is no new show to work from
        // Text1 shows the number again because the window re-showed the document from the file.
        EXPECT_EQ(test::text(box("Text1")), QString::number(number)) << "shown as stored";
        c.asStored(*this, number);
        // Cleared so that only the redo's boxes are checked.
        dialogs.clear();
        c.again(*this, number);
        dialogs.verifyAllTaken();
        c.succeeded(*this, number);
    }
}

// The window's own work is part of its show; what the routines remove or
// copy is the file as it stands, other workstations' rows included.
TEST_F(DocumentShownWrites, RoutinesTakeTheFileAsItStandsAndTheWindowsOwnWrites)
{
    // Two policies: other is the source of the copied items and also owns a PARCELAS row.
    const int document = addPolicy("P-1");
    const int other = addPolicy("P-2");
    // Rows of the document on both sides of another document's row.
    rowsElsewhere(document, 300);
    // Other's row is inserted between the document's rows 1 to 12 and its row 13.
    otherWorkstation(
        QStringLiteral("INSERT INTO PARCELAS (PROPOSTA, NUMERO, FILIAL, VV1) VALUES (%1, 1, 1, 5)").arg(other));
    otherWorkstation(
        QStringLiteral("INSERT INTO PARCELAS (PROPOSTA, NUMERO, FILIAL, VV1) VALUES (%1, 13, 1, 5)").arg(document));
    otherWorkstation(
        QStringLiteral("INSERT INTO AUTOMOVEL (PROPOSTA, ITEM, FILIAL, PLACA) VALUES (%1, 1, 1, 'AAA1111')")
            .arg(other));
    // Reopened with these rows in place; the second item is stored afterwards.
    reopen();

    // An item of the source stored after the window opened is copied too.
    otherWorkstation(
        QStringLiteral("INSERT INTO AUTOMOVEL (PROPOSTA, ITEM, FILIAL, PLACA) VALUES (%1, 2, 1, 'BBB2222')")
            .arg(other));
    showPolicy(document);
    // The copy takes its items from other, as GRAV311 then shows by what it stores.
    values().operation.SourceDocumentNumber = other;
    form().GRAV311();
    // Both items are copied, including the one stored after the window reopened.
    EXPECT_EQ(countOf("AUTOMOVEL", QStringLiteral("PROPOSTA = %1").arg(document)), 2);
    EXPECT_EQ(countOf("AUTOMOVEL", QStringLiteral("PROPOSTA = %1 AND PLACA = 'BBB2222'").arg(document)), 1);

    // The archiving removes every row of the document, as the deletion does.
    showPolicy(document);
    // Only the confirmation is queued; no refusal is expected.
    dialogs.expectYes();
    Form14Access::Command3D11_Click(form());
    // Exactly one box, the confirmation, shows the archiving was not refused.
    EXPECT_TRUE(dialogs.boxes.size() == 1) << dialogs.lastBox().text.toStdString();
    // All 13 of the document's rows are gone, including row 13 stored after other's row, while
    // other's row stays.
    EXPECT_EQ(countOf("PARCELAS", QStringLiteral("PROPOSTA = %1").arg(document)), 0);
    EXPECT_EQ(countOf("PARCELAS", QStringLiteral("PROPOSTA = %1").arg(other)), 1);
    EXPECT_EQ(countOf("DOCUMORTOS", QStringLiteral("PROPOSTA = %1").arg(document)), 1);

    // The post-sale answers stored into the shown document are part of its
    // show: neither a save nor the deletion is refused for them.
    dialogs.clear();
    // The first save writes POS1 from this window.
    showPolicy(other);
    Form14Access::Command3D22_Click(form());
    box("Text16")->setText(QStringLiteral("RECEBEU"));
    Form14Access::Command4_Click(form());
    EXPECT_EQ(stored(other, "POS1"), Variant("RECEBEU"));
    dialogs.clear();
    // The document is re-shown and saved again. The window's own earlier write does not count as a
    // change made elsewhere.
    showPolicy(other);
    Form14Access::Command3D22_Click(form());
    box("Text22")->setText(QStringLiteral("QUER VIDA"));
    Form14Access::Command4_Click(form());
    dialogs.expectYes();
    Form14Access::DeleteShownDocument(form());
    dialogs.verifyAllTaken();
    // The one box is the deletion's confirmation, so neither save showed any box.
    EXPECT_EQ(dialogs.boxes.size(), 1u) << dialogs.lastBox().text.toStdString();
    EXPECT_EQ(countOf("DOCUMENTOS", QStringLiteral("PROPOSTA = %1").arg(other)), 0);
    // The deletion also removed other's PARCELAS row.
    EXPECT_EQ(countOf("PARCELAS", QStringLiteral("PROPOSTA = %1").arg(other)), 0);
}

// What a routine measures is the window's current show alone: the old
// observations a show of another document fell back on are no part of it, so
// another workstation changing them where the new ones are shown refuses no
// routine of this document, however the window came to show it. Where this
// document's own show displays them, the change still refuses the routine.
TEST_F(DocumentShownWrites, ARoutineIsDecidedByTheCurrentShowAloneNotByAnEarlierOne)
{
    using Self = DocumentShownWrites;
    using Routine = std::function<void(Self&)>;
    // Each routine with its questions answered, and the box of its refusal.
    const auto deletion = [](bool refused) -> Routine {
        // refused adds an Ok for the refusal box after the confirmation.
        return [refused](Self& t) {
            t.dialogs.expectYes();
            if (refused)
                t.dialogs.expectOk();
            Form14Access::DeleteShownDocument(t.form());
        };
    };
    const auto archiving = [](bool refused) -> Routine {
        return [refused](Self& t) {
            t.dialogs.expectYes();
            if (refused)
                t.dialogs.expectOk();
            Form14Access::Command3D11_Click(t.form());
        };
    };
    const auto renewal = [](bool refused) -> Routine {
        // A renewal asks nothing unless it is refused.
        return [refused](Self& t) {
            if (refused)
                t.dialogs.expectOk();
            Form14Access::Command3D16_Click(t.form());
        };
    };
    // Its last box tells that they were made, or that it was refused.
    const Routine endorsements = [](Self& t) {
        // The same answers are queued whether or not the routine is refused; only the last box
        // tells which happened.
        t.dialogs.expectYes(EndorsementQuestion).expectOk();
        Form14Access::Command3D28_Click(t.form());
    };
    struct Case {
        const char* what;
        bool newNote;  // the document holds new observations: its old ones are not shown
        Routine routine;
        std::function<void(Self&, int)> stored;  // none: refused
    } cases[] = {
        {"a deletion", true, deletion(false),
         [](Self& t, int number) {
             EXPECT_EQ(t.countOf("DOCUMENTOS", QStringLiteral("PROPOSTA = %1").arg(number)), 0);
         }},
        {"an archiving", true, archiving(false),
         [](Self& t, int number) {
             EXPECT_EQ(t.countOf("DOCUMORTOS", QStringLiteral("PROPOSTA = %1").arg(number)), 1);
         }},
        {"a renewal", true, renewal(false),
         [](Self& t, int number) {
             EXPECT_EQ(
                 t.countOf("LOGUI", QStringLiteral("REMARKS = 'RENOVAÇÂO DE APÓLICE' AND DOCUMENTO = %1").arg(number)),
                 1);
         }},
        {"sequential endorsements", true, endorsements,
         [](Self& t, int number) {
             // On success, every endorsement carries the policy's current header fields.
             EXPECT_TRUE(t.dialogs.lastBox().text.startsWith(EndorsementsDone))
                 << t.dialogs.lastBox().text.toStdString();
             t.expectEndorsementsCarry(number, {"APOLICE", "CODCLIENTE", "NOMCLIENTE", "SEGURADORA", "RAMO"});
             // The observations the window showed, not those changed elsewhere.
             EXPECT_EQ(t.countOf("DOCUMENTOS", QStringLiteral("TIPO = 'E' AND APOLICE = '%1' AND OBSERVACOES = "
                                                              "'NOTA NOVA'")
                                                   .arg(rt::CStr(t.stored(number, "APOLICE")))),
                       11);
         }},
        {"a deletion of a document showing its old observations", false, deletion(true), nullptr},
        {"an archiving of a document showing its old observations", false, archiving(true), nullptr},
        {"a renewal of a document showing its old observations", false, renewal(true), nullptr},
        {"sequential endorsements of a document showing its old observations", false, endorsements, nullptr},
    };
    int policy = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        // Two policies per case: earlier is shown first, so the window's previous show falls back
        // on its old note.
        const int earlier = addPolicy(QStringLiteral("P-%1").arg(++policy));
        const int number = addPolicy(QStringLiteral("P-%1").arg(++policy));
        // Both documents get the old observations.
        otherWorkstation(QStringLiteral("UPDATE DOCUMENTOS SET OBSERVACOES = 'NOTA ANTIGA' WHERE PROPOSTA IN (%1, %2)")
                             .arg(earlier)
                             .arg(number));
        // With new observations stored, number's show displays them and not the old ones.
        if (c.newNote)
            otherWorkstation(
                QStringLiteral("UPDATE DOCUMENTOS SET NOVAOBS = 'NOTA NOVA' WHERE PROPOSTA = %1").arg(number));
        reopen();
        showPolicy(earlier);
        // The earlier document's show falls back on its old note.
        EXPECT_EQ(record::boxText(control("Text6")), "NOTA ANTIGA");
        showPolicy(number);
        EXPECT_EQ(record::boxText(control("Text6")), c.newNote ? "NOTA NOVA" : "NOTA ANTIGA");
        // The old observations of number change after its show.
        otherWorkstation(
            QStringLiteral("UPDATE DOCUMENTOS SET OBSERVACOES = 'NOTA MUDADA' WHERE PROPOSTA = %1").arg(number));
        const QString before = fileState();
        c.routine(*this);
        dialogs.verifyAllTaken();
        // Routines that succeed are checked through their stored step, with no file comparison.
        if (c.stored) {
            c.stored(*this, number);
            continue;
        }
        EXPECT_EQ(fileState(), before) << "nothing is stored";
        const QString told = dialogs.lastBox().text;
        // The refusal names the document by its number.
        EXPECT_TRUE(told.startsWith(msg::ChangedElsewhere + QString::number(number) + " - ")) << told.toStdString();
    }
}

}  // namespace
}  // namespace vorna
