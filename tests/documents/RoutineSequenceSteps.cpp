/*
 * Plays a seeded, randomized working day against the document entry window. startDay clears the
 * tables and stores two to five documents, some with instalment rows stored before the window
 * opens and some stored after through another workstation. play then draws weighted steps one at a
 * time. Each step types into the window, clicks its commands or changes the file elsewhere, and
 * returns a StepChange naming what it may have touched. AnsweringDialogs records each step's
 * message boxes in boxesOfStep and toldOfStep, which the steps read to judge refused or done.
 * After each step, brokenInvariants compares the rows and document states taken before it with the
 * file afterwards, and the first break fails the test with the seed and the day's log.
 */
#include "RoutineSequence.h"

#include "common/MessageTexts.h"
#include "common/RecordWindowPatternFields.h"
#include "documents/instalments/NumberConventions.h"
#include "platform/runtime/EngineError.h"
#include "platform/runtime/Runtime.h"
#include "support/SecondWorkstation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <algorithm>
#include <iostream>
#include <span>

namespace vorna::test {

namespace {

// Compared with a box's text by exact equality, in AnsweringDialogs and finishStep: a message
// differing by one character would be answered Yes instead of No.
const QString ItemQuestion = QStringLiteral("Você deseja CONSULTAR/ALTERAR o ítem segurado?");
// Its answer is drawn afresh in each generator step into generatorAnswer.
const QString GeneratorQuestion =
    QStringLiteral("Você tem certeza que deseja criar endossos sequenciais para este documento?");
// Indexed by pick(0, 3). The forms ending in "+ 30dd" put the first due date a month after the
// start (see storeRows).
const char* const Forms[] = {"ANTECIPADA", "ANTECIPADA + 30dd", "PARCELADA", "PARCELADA + 30dd"};

// Quoted ISO date for the SQL that storeRows builds: 1 June 2024 becomes '2024-06-01', quotes
// included.
QString sqlDate(const QDate& date) { return QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + '\''; }
// Typed as a Brazilian user types an amount: a decimal comma.
QString money(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }
std::string text(const QString& s) { return s.toStdString(); }
// Reads a masked box through documents::instalments::numberOf, so a comma-typed amount from money
// reads back as the same number.
double numberIn(QWidget* box) { return documents::instalments::numberOf(record::boxText(box)); }

}  // namespace

// Answers every box as the day's user would: No to the item window, the
// generator's question as the step chose, Yes to the other questions.
class RoutineSequence::AnsweringDialogs : public dlg::DialogService {
public:
    // Holds a reference to the fixture. TearDown restores the fixture's dialogs before answering_
    // is destroyed, so the service is never called after its fixture is gone.
    explicit AnsweringDialogs(RoutineSequence& day) : day_(day) {}
    // Every box, whatever its buttons, is logged in boxesOfStep. Only boxes with just an Ok button
    // also go to toldOfStep, which the steps read as the window having told something.
    dlg::Answer message(const dlg::MessageRequest& request) override
    {
        day_.boxesOfStep.push_back(request.text);
        if (request.buttons == dlg::Buttons::Ok) {
            day_.toldOfStep.push_back(request.text);
            return dlg::Answer::Ok;
        }
        if (request.text == ItemQuestion)
            return dlg::Answer::No;
        if (request.text == GeneratorQuestion)
            return day_.generatorAnswer ? dlg::Answer::Yes : dlg::Answer::No;
        return dlg::Answer::Yes;
    }
    // Typed input and printer choice are never part of the day; these calls answer as if nothing
    // were chosen.
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
    bool choosePrinter(QWidget*) override { return false; }
    void beep() override {}

private:
    RoutineSequence& day_;
};

RoutineSequence::RoutineSequence() = default;
RoutineSequence::~RoutineSequence() = default;

void RoutineSequence::SetUp()
{
    DocumentEntryFixture::SetUp();
    // The branch and the deletion password here must match the FILIAL of 1 that storeRows writes
    // and the password that deletionStep types.
    state().settings.BranchNumber = 1;
    state().settings.DeletionPassword = Variant("Apaga");
    // The spread forms split the commission evenly, the advance forms put it on the first instalment.
    addRow("RAMOS", {{"CODIGO", 312}, {"NOME", "MOTO"}, {"COM5", 5}});
    // TearDown puts back the fixture's own dialogs before the base tears down, so no box reaches
    // this service afterwards.
    answering_ = std::make_unique<AnsweringDialogs>(*this);
    dlg::setDialogService(answering_.get());
}

void RoutineSequence::TearDown()
{
    dlg::setDialogService(&dialogs);
    DocumentEntryFixture::TearDown();
}

double RoutineSequence::amount(double low, double high)
{
    // Rounds the draw to cents. For example, 1234.567 becomes 123456.7, which rounds to 123457 and
    // gives 1234.57.
    return std::round(std::uniform_real_distribution<double>(low, high)(random) * 100) / 100;
}

int RoutineSequence::storeDocument(bool withRows)
{
    SequenceDocument d;
    // Every draw comes from the one seeded generator, in a fixed order; a replay of the seed
    // stores the same documents.
    d.policy = QStringLiteral("P-%1").arg(pick(1, 99999));
    d.form = QLatin1String(Forms[pick(0, 3)]);
    // A day 28 to 31 now and then, for the shortened months.
    const QDate month(2023, pick(1, 12), 1);
    // One time in four the start is the month's last day, for example the 28th in February 2023;
    // otherwise it is a day from 1 to 28.
    d.start = month.addDays((pick(0, 3) == 0 ? month.daysInMonth() : pick(1, 28)) - 1);
    d.header.count = pick(1, 12);
    d.header.commission = amount(100, 5000);
    // passOn is the sum of the drawn producer amounts, so the stored VREPASSE equals VREP1 to
    // VREP5 when the document is stored.
    const int producers = pick(1, 5);
    for (int j = 0; j < producers; ++j) {
        d.header.producers[j] = amount(10, 600);
        d.header.passOn += d.header.producers[j];
    }
    Fields fields = joined(storedHeaderFields(d.policy), {{"RAMO", 312},
                                                          {"NOMRAMO", "MOTO"},
                                                          {"PARCELAS", d.header.count},
                                                          {"VIGENCIAINICIAL", Variant::date(d.start)},
                                                          {"VIGENCIAFINAL", Variant::date(d.start.addYears(1))},
                                                          {"PREMIOBRUTO", 12000},
                                                          {"PCOMISSAO", 10},
                                                          {"VCOMISSAO", d.header.commission},
                                                          {"VREPASSE", d.header.passOn},
                                                          {"COMISSIONAMENTO", pick(1, 4)}});
    // All five VREP fields are written, with zero past the drawn producers. PROD and a nonzero
    // PREP go only to the drawn ones. With two producers this gives PROD1=7, PREP1=10, PROD2=8,
    // PREP2=8, then PREP3 to PREP5 of 0.
    for (int j = 1; j <= 5; ++j) {
        if (j <= producers)
            fields.push_back({QStringLiteral("PROD%1").arg(j), 6 + j});
        fields.push_back({QStringLiteral("PREP%1").arg(j), j <= producers ? 12 - 2 * j : 0});
        fields.push_back({QStringLiteral("VREP%1").arg(j), d.header.producers[j - 1]});
    }
    d.number = addDocument(fields);
    // brokenInvariants treats any added number at or below highestNumber as a reused number.
    highestNumber = std::max(highestNumber, d.number);
    if (withRows)
        storeSomeRows(d, false);
    // Copied into documents after storeRows, so the stored copy carries the books that storeRows
    // set on d.
    documents[d.number] = d;
    return d.number;
}

void RoutineSequence::storeSomeRows(SequenceDocument& d, bool elsewhere)
{
    // The paid rows drawn before the received ones, as the pinned days drew them.
    const int paid = pick(0, d.header.count);
    const int received = pick(0, d.header.count);
    // The two counts are drawn independently from 0 to count, so a row may be paid and not
    // received, or the reverse.
    storeRows(d, received, paid, elsewhere);
}

// Writes all twelve rows. The header's commission and each producer's amount are split evenly over
// the count, and rows above the count get no due date and zero amounts. A commission of 1200 over
// 3 gives 400 on rows 1 to 3 and 0 on rows 4 to 12. The first `received` rows get a receipt date
// with VP1 equal to VV1, and the first `paid` rows get a payment date.
void RoutineSequence::storeRows(SequenceDocument& d, int received, int paid, bool elsewhere)
{
    const Books& b = d.header;
    // Each later row falls due one calendar month after the one before, as brokenInvariants
    // checks. From a start of 31 January the dates are 31/01, 28/02, 28/03.
    QDate due = d.form.endsWith(QStringLiteral("+ 30dd")) ? d.start.addMonths(1) : d.start;
    const QDate settledOn(2024, 6, 1);
    QStringList values;
    for (int k = 1; k <= 12; ++k, due = due.addMonths(1)) {
        const bool within = k <= b.count;
        const double vv1 = within ? b.commission / b.count : 0;
        std::array<double, 5> r{};
        double vr1 = 0;
        for (int j = 0; j < 5; ++j) {
            r[j] = within ? b.producers[j] / b.count : 0;
            vr1 += r[j];
        }
        const bool isReceived = k <= received, isPaid = k <= paid;
        // Rows for the other workstation go into one multi-row INSERT. The amounts are printed
        // with 17 significant digits so the stored doubles equal those the direct path stores.
        if (elsewhere) {
            QString row = QStringLiteral("(%1, %2, 1, %3, %4, %5, %6, %7, %8")
                              .arg(d.number)
                              .arg(k)
                              .arg(within ? sqlDate(due) : QStringLiteral("NULL"))
                              .arg(isReceived ? sqlDate(settledOn) : QStringLiteral("NULL"))
                              .arg(isPaid ? sqlDate(settledOn) : QStringLiteral("NULL"))
                              .arg(vv1, 0, 'g', 17)
                              .arg(isReceived ? vv1 : 0.0, 0, 'g', 17)
                              .arg(vr1, 0, 'g', 17);
            for (double each : r)
                row += QStringLiteral(", %1").arg(each, 0, 'g', 17);
            values << row + QLatin1Char(')');
            continue;
        }
        Fields fields{{"PROPOSTA", d.number},
                      {"NUMERO", k},
                      {"FILIAL", 1},
                      {"DV1", within ? Variant::date(due) : Variant::null()},
                      {"DP1", isReceived ? Variant::date(settledOn) : Variant::null()},
                      {"DR1", isPaid ? Variant::date(settledOn) : Variant::null()},
                      {"VV1", vv1},
                      {"VP1", isReceived ? vv1 : 0.0},
                      {"VR1", vr1}};
        for (int j = 0; j < 5; ++j)
            fields.push_back({QStringLiteral("R%1").arg(j + 1), r[j]});
        addRow("PARCELAS", fields);
    }
    if (elsewhere)
        otherWorkstation(QStringLiteral("INSERT INTO PARCELAS (PROPOSTA, NUMERO, FILIAL, DV1, DP1, DR1, VV1, VP1, VR1, "
                                        "R1, R2, R3, R4, R5) VALUES ") +
                         values.join(QStringLiteral(", ")));
    // The rows now match the header, so the books are the header, with no header saved ahead and
    // nothing settled in advance.
    d.books = d.header;
    d.headerAhead = false;
    d.settledInAdvance = false;
}

void RoutineSequence::startDay(unsigned seed)
{
    // Reseeding first lets a failing day be replayed exactly from its seed.
    random.seed(seed);
    documents.clear();
    shown.reset();
    log.clear();
    if (form().isLoaded())
        form().Unload();
    // What an event loop would have delivered by now, the unloaded controls'
    // deletion too: a long run has no loop, and a queue that only grows makes
    // every later post slower.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Every day starts from empty tables, so its documents and rows come only from this seed.
    otherWorkstation(
        QStringLiteral("DELETE FROM PARCELAS; DELETE FROM DOCUMENTOS; DELETE FROM DOCUMORTOS; "
                       "DELETE FROM LOGUI"));
    std::vector<int> laterRows;
    const int count = pick(2, 5);
    for (int i = 0; i < count; ++i) {
        const int kind = pick(0, 2);  // no rows, rows stored before the window opened, or after
        const int number = storeDocument(kind == 1);
        if (kind == 2)
            laterRows.push_back(number);
    }
    // The window opens between the two loops, so kind 2 documents get their rows only after it is
    // open, through the other workstation.
    open();
    for (int number : laterRows) {
        storeSomeRows(documents[number], true);
    }
    // This first log line lists each document and whether it has books. It also ensures log.back()
    // exists when play traces the first step.
    std::string day = "documents:";
    for (const auto& [number, d] : documents)
        day.append(" ").append(std::to_string(number)).append(d.books ? "(rows)" : "(no rows)");
    log.push_back(day);
}

// Draws among the documents not removed, optionally only those with books. The generator is drawn
// from only when some candidate exists, and an empty set gives nullopt, so the step does nothing.
std::optional<int> RoutineSequence::anyDocument(bool withRowsOnly)
{
    std::vector<int> candidates;
    for (const auto& [number, d] : documents)
        if (!d.gone && (!withRowsOnly || d.books))
            candidates.push_back(number);
    if (candidates.empty())
        return std::nullopt;
    return candidates[pick(0, int(candidates.size()) - 1)];
}

Books RoutineSequence::booksOfWindow()
{
    Books b;
    // Reads what the window shows as the books. The producer boxes are listed in the same order as
    // R1 to R5 and VREP1 to VREP5.
    b.count = documents::instalments::wholeOf(box("Text20")->text());
    b.commission = numberIn(masked("MaskEdBox11"));
    b.passOn = numberIn(masked("MaskEdBox18"));
    const char* producers[] = {"MaskEdBox15", "MaskEdBox16", "MaskEdBox17", "MaskEdBox76", "MaskEdBox82"};
    for (int j = 0; j < 5; ++j)
        b.producers[j] = numberIn(masked(producers[j]));
    return b;
}

StepChange RoutineSequence::finishStep()
{
    StepChange change{*shown};
    // The mode is only logged.
    const int32_t mode = form().values().SaveMode.modeFor(shown);
    // The books are read before the click, so they are what the finish was asked to write.
    const Books window = booksOfWindow();
    log.push_back("finish (mode " + std::to_string(mode) + ")");
    control("Frame3D16")->setVisible(true);
    click(button("Command3D17"));
    // Any box but the item question and the premium warning tells of a write
    // refused or failed: nothing may have been stored.
    bool windowKept = false;
    for (const QString& box : boxesOfStep) {
        if (box == ItemQuestion ||
            box == QStringLiteral("VALOR DA SOMA DAS PARCELAS DIFERENTE DO VALOR DO PRÊMIO BRUTO"))
            continue;
        change.refused = true;
        // Only these refusals keep the document in the window. Any other refusal drops shown, so
        // the next window step shows a document first.
        windowKept = windowKept || box.startsWith(QStringLiteral("NÃO HÁ PARCELA EM ABERTO")) ||
                     box.startsWith(QStringLiteral("AS PARCELAS NÃO FECHAM")) ||
                     box.contains(QStringLiteral(" NÃO É O GRAVADO NO DOCUMENTO!"));
    }
    if (change.refused) {
        ++writesRefused;
        noteOutcome("finish", "refused");
        if (!windowKept)
            shown.reset();
        return change;
    }
    // Done: the rows it stored, written for the window's count, settling the
    // pass-on in advance when a date was typed into the box shown empty.
    noteOutcome("finish", "done");
    // withRows tells brokenInvariants that rows were written. This turns on its checks that rows
    // exist and that no row newly marked paid carries a negative pass-on.
    change.withRows.push_back(*shown);
    documents[*shown].books = window;
    // A date already present in the advance box does not count; only one typed into a box shown
    // empty does.
    documents[*shown].settledInAdvance = advanceTyped && advanceBoxWasEmpty;
    documents[*shown].headerAhead = false;
    shown.reset();
    return change;
}

StepChange RoutineSequence::generatorStep()
{
    StepChange change{*shown};
    generatorAnswer = pick(0, 1) == 1;
    log.push_back(std::string("generator answered ") + (generatorAnswer ? "Yes" : "No"));
    const Books window = booksOfWindow();
    const QString form14Form = list("Combo7")->Text();
    const QString policy = box("Text2")->text();
    // The numbers known before the click. Together with highestNumber, they keep endorsements
    // stored earlier, elsewhere or by the run, out of added.
    std::set<int> before;
    for (const auto& [number, d] : documents)
        before.insert(number);
    Form14Access::Command3D28_Click(form());
    // Walks every endorsement row and keeps those numbered above highestNumber. Each one takes the
    // policy and form read before the click, and the window's books as both header and books.
    for (db::Recordset rs = findRow("DOCUMENTOS", QStringLiteral("TIPO = 'E'")); !rs.NoMatch();
         rs.FindNext(QStringLiteral("TIPO = 'E'"))) {
        const int number = rt::CLng(rs.field("PROPOSTA"));
        // Endorsements stored elsewhere were numbered before the run.
        if (before.count(number) || documents.count(number) || number <= highestNumber)
            continue;
        SequenceDocument e;
        e.number = number;
        e.policy = policy;
        e.form = form14Form;
        e.endorsement = true;
        e.books = window;
        e.header = window;
        documents[number] = e;
        change.added.push_back(number);
    }
    // Done only when it told the endorsements stored; otherwise, asked or
    // not, it stores nothing at all.
    const bool done = std::any_of(toldOfStep.begin(), toldOfStep.end(), [](const QString& box) {
        return box.startsWith(QStringLiteral("Endossos Sequenciais Cadastrados"));
    });
    noteOutcome("generator", done ? "done" : generatorAnswer ? "refused" : "answered No");
    change.refused = !done;
    if (done && change.added.empty())
        ADD_FAILURE() << "the generator told endorsements stored and stored none";
    // Each endorsement added is also reported as written with rows, so brokenInvariants fails if
    // one holds none.
    change.withRows = change.added;
    // shown is dropped only when endorsements were stored; a refusal leaves the document shown.
    if (!change.added.empty())
        shown.reset();
    return change;
}

// Another workstation changes the shown document's IOF, which the header
// save writes once its recomputation has filled the box and no schedule is
// made of: the save is refused, and the boxes keep what the recomputation
// made of them.
StepChange RoutineSequence::refusedSaveStep()
{
    StepChange change;
    // Marked refused from the start: brokenInvariants then fails on any document changed since
    // statesBefore.
    change.refused = true;
    const QString criteria = QStringLiteral("PROPOSTA = %1").arg(*shown);
    // A header saved today holds its IOF, which a save then leaves as shown.
    if (!findRow("DOCUMENTOS", criteria).field("IOF").isNull()) {
        log.push_back("the IOF of " + std::to_string(*shown) + " stored: no header save refused for it");
        return change;
    }
    log.push_back("elsewhere: the IOF of " + std::to_string(*shown) + " changed; the header save");
    // COALESCE turns a null IOF into 1, so the stored value always differs from what the window
    // loaded.
    otherWorkstation(QStringLiteral("UPDATE DOCUMENTOS SET IOF = COALESCE(IOF, 0) + 1 WHERE ") + criteria);
    // The save stores nothing over the file as the change left it.
    statesBefore = documentStates();
    // statesBefore was retaken after the outside update, so the update itself is not blamed on the
    // save.
    click(button("Command3D2"));
    const bool refused = std::any_of(boxesOfStep.begin(), boxesOfStep.end(),
                                     [](const QString& box) { return box.startsWith(msg::ChangedElsewhere); });
    noteOutcome("header save after a change elsewhere", refused ? "refused" : "not refused");
    if (!refused)
        ADD_FAILURE() << "the header save was not refused";
    // Logs what the recomputation left in the commission box after the refusal.
    log.push_back("  commission box " + text(record::boxText(masked("MaskEdBox11"))));
    return change;
}

void RoutineSequence::noteOutcome(const char* routine, const char* outcome)
{
    // outcomes tallies keys such as "finish: refused" across every day played by the fixture.
    ++outcomes[std::string(routine) + ": " + outcome];
    log.push_back(std::string("  ") + outcome);
}

// Done, the document and every endorsement of its policy are marked renewed;
// a box (a show another workstation outdated) renews nothing and stores
// nothing.
StepChange RoutineSequence::renewalStep()
{
    log.push_back("renewal");
    StepChange change{*shown};
    const QString policy = rt::Trim(box("Text2")->text());
    // Reads the shown policy's endorsements before the click, matching the policy trimmed and
    // case-insensitively. marked thus covers each one a renewal may change, including those stored
    // elsewhere.
    for (const auto& [number, endorsement] :
         readRows<std::pair<int, bool>>(QStringLiteral("DOCUMENTOS"), [&](const db::Recordset& rs) {
             return std::pair{rt::CLng(rs.field("PROPOSTA")),
                              rt::CStr(rs.field("TIPO")) == u"E" &&
                                  rt::Trim(rt::CStr(rs.field("APOLICE"))).compare(policy, Qt::CaseInsensitive) == 0};
         }))
        if (endorsement)
            change.marked.push_back(number);
    Form14Access::Command3D16_Click(form());
    // Any Ok box counts as a refusal. With none, renewedPolicy makes brokenInvariants check that
    // the target and every endorsement of the policy are marked renewed.
    change.refused = !toldOfStep.empty();
    noteOutcome("renewal", change.refused ? "refused" : "done");
    if (!change.refused)
        change.renewedPolicy = policy;
    shown.reset();
    return change;
}

// Done, the document leaves the file with its rows for its archive row; a
// box (a show another workstation outdated) archives nothing and stores
// nothing.
StepChange RoutineSequence::archiveStep()
{
    log.push_back("archive");
    StepChange change{*shown};
    Form14Access::Command3D11_Click(form());
    change.refused = !toldOfStep.empty();
    noteOutcome("archive", change.refused ? "refused" : "done");
    // An archive is also a removal, so both the archive row and the absence of the header and rows
    // are checked.
    change.removed = change.archived = !change.refused;
    // gone keeps the day's map in step with the file: later draws skip the document, and the
    // stored-or-gone check expects it missing.
    documents[*shown].gone = change.removed;
    shown.reset();
    return change;
}

// Done, the document leaves the file with its rows; a box refuses it and
// nothing is stored.
StepChange RoutineSequence::deletionStep()
{
    log.push_back("delete");
    StepChange change{*shown};
    // The offscreen platform leaves a day's window inactive once an earlier
    // day's window was unloaded.
    activate(form());
    // setActiveWindow is called only when activate left the form inactive.
    if (!form().isActiveWindow())
        QApplication::setActiveWindow(&form());
    click(button("Command3D3"));
    // Only logged: the step goes on to give the box the focus and type the password itself.
    if (!control("Frame3D2")->isVisible() || focused() != box("Text12"))
        log.push_back("  the password panel did not open with the focus");
    box("Text12")->setFocus(Qt::TabFocusReason);
    // Must match the DeletionPassword set in SetUp.
    QTest::keyClicks(box("Text12"), QStringLiteral("Apaga"));
    control("Text6")->setFocus(Qt::TabFocusReason);
    // The panel takes the password when its box loses the focus, which only
    // an active window's box does: a panel still open with nothing told is
    // a deletion the day never checked.
    if (toldOfStep.empty() && control("Frame3D2")->isVisible())
        ADD_FAILURE() << "the deletion panel never took the password";
    change.refused = !toldOfStep.empty();
    noteOutcome("deletion", change.refused ? "refused" : "done");
    change.removed = !change.refused;
    documents[*shown].gone = change.removed;
    shown.reset();
    return change;
}

void RoutineSequence::showDocument(int number)
{
    // Uses operator[], so the number must be one the day already stores.
    const SequenceDocument& d = documents[number];
    log.push_back("show " + std::to_string(number) + " as " + text(d.form));
    show(number);
    list("Combo7")->setText(d.form);
    check("Check5")->setValue(ui::CheckBox::Checked);
    shown = number;
    // Recorded at show time, because the Advance step and finishStep's settledInAdvance need to
    // know whether the advance box started empty, even after a date is typed.
    advanceBoxWasEmpty = record::boxIsEmpty(masked("MaskEdBox59"));
    // Reset on each show, so an advance typed for one document never counts for the next.
    advanceTyped = false;
}

// The user types another net premium, and so another commission, or cuts a
// producer's pass-on, maybe below what was paid already; saves the header,
// shows the document again and finishes, now and then settling the pass-on
// in advance: the rows are written again over amounts other than those they
// were written for.
StepChange RoutineSequence::savedAmountsStep()
{
    const int number = *shown;
    const char* producers[] = {"MaskEdBox15", "MaskEdBox16", "MaskEdBox17", "MaskEdBox76", "MaskEdBox82"};
    // The stored column checked after the save: PREMIOLIQ for a net premium, or VREPn for producer
    // n.
    const char* typedField = "PREMIOLIQ";
    double typed = 0;
    if (pick(0, 1) == 0) {
        typed = amount(1000, 60000);
        log.push_back("net premium " + text(money(typed)));
        masked("MaskEdBox1")->setText(money(typed));
    } else {
        // A producer's amount, where the window holds one.
        std::vector<int> paying;
        for (int j = 0; j < 5; ++j)
            if (numberIn(masked(producers[j])) != 0)
                paying.push_back(j);
        // With no producer amount in the window, producer 1's box is used and the typed amount is
        // 0.
        const int j = paying.empty() ? 0 : paying[size_t(pick(0, int(paying.size()) - 1))];
        // A whole percentage of the shown amount, kept to the cent: 250 at 37% gives 9250, rounded
        // and divided back to 92.5.
        typed = std::round(numberIn(masked(producers[j])) * pick(0, 100)) / 100;
        typedField = std::array{"VREP1", "VREP2", "VREP3", "VREP4", "VREP5"}[size_t(j)];
        log.push_back("producer " + std::to_string(j + 1) + "'s pass-on " + text(money(typed)));
        masked(producers[j])->setText(money(typed));
    }
    log.push_back("header save");
    click(button("Command3D2"));
    // Any Ok box refuses the save; the change is refused, so brokenInvariants requires that no
    // document changed.
    if (!toldOfStep.empty()) {
        // Refused: nothing stored, the window kept as typed.
        noteOutcome("header save of typed amounts", "refused");
        StepChange change;
        change.refused = true;
        return change;
    }
    noteOutcome("header save of typed amounts", "stored");
    const Variant saved = stored(number, typedField);
    // A tolerance of half a cent, the rounding money applies to the typed amount.
    if (saved.isNull() || std::abs(rt::CDbl(saved) - typed) > 0.005)
        ADD_FAILURE() << "the header save of " << number << " told nothing and stored " << typedField << " "
                      << text(rt::CStr(saved)) << ", not the " << typed << " typed";
    SequenceDocument& d = documents[number];
    const std::optional<Books> header = storedHeader(number);
    if (!header) {
        ADD_FAILURE() << "the header save of " << number << " stored no header";
        return StepChange{number};
    }
    d.header = *header;
    // storedHeader reads no count, so the count is read from the stored PARCELAS column.
    d.header.count = rt::CLng(stored(number, "PARCELAS"));
    // headerAhead is set only where rows exist. brokenInvariants then skips the sums until a
    // finish writes the rows again.
    d.headerAhead = d.books.has_value();
    // The finish is judged on its own: what it stores or leaves, over the
    // header as saved, and by its own boxes.
    statesBefore = documentStates();
    for (const QString& box : boxesOfStep)
        log.push_back("  box: " + text(box));
    // Cleared so finishStep judges only its own boxes; the header save's boxes were logged just
    // above.
    boxesOfStep.clear();
    toldOfStep.clear();
    showDocument(number);
    log.push_back("recalculate");
    check("Check8")->setValue(ui::CheckBox::Checked);
    form().RecalculateInstalments();
    // A date goes in only where the box was shown empty, half the time, and always the same date.
    if (advanceBoxWasEmpty && pick(0, 1) == 0) {
        const QString date = QDate(2024, 8, 1).toString(QStringLiteral("dd/MM/yyyy"));
        log.push_back("advance date " + text(date));
        masked("MaskEdBox59")->setText(date);
        advanceTyped = true;
    }
    // The finish's change is the step's change. Since statesBefore was retaken after the header
    // save, only what the finish stores is judged against it.
    StepChange change = finishStep();
    if (!change.refused)
        ++outcomes["finish after a header save of typed amounts: done"];
    return change;
}

StepChange RoutineSequence::playOneStep()
{
    enum Kind {
        Show,
        Count,
        Recalculate,
        Commission,
        PassOn,
        Advance,
        Finish,
        Generator,
        Renewal,
        Archive,
        Delete,
        Clear,
        SettleElsewhere,
        RowsElsewhere,
        EndorsementElsewhere,
        RefusedSave,
        SavedAmounts
    };
    // The entries follow the enum's order, which the pinned span relies on. The weights total 112,
    // or 99 for a pinned day, so Finish is drawn 22 times in 112.
    static const std::pair<Kind, int> weights[] = {
        {Show, 14},       {Count, 8},       {Recalculate, 12},    {Commission, 6},    {PassOn, 6},
        {Advance, 6},     {Finish, 22},     {Generator, 3},       {Renewal, 2},       {Archive, 2},
        {Delete, 2},      {Clear, 3},       {SettleElsewhere, 8}, {RowsElsewhere, 3}, {EndorsementElsewhere, 2},
        {RefusedSave, 5}, {SavedAmounts, 8}};
    // The steps added since the days were pinned come last: a pinned day
    // draws from the steps before them, as it did.
    const std::span<const std::pair<Kind, int>> drawn =
        pinnedDay ? std::span(weights).first(size_t(EndorsementElsewhere) + 1) : std::span(weights);
    int total = 0;
    for (const auto& [kind, weight] : drawn)
        total += weight;
    // Subtracts the weights in order until the roll is used up. A roll of 30 leaves 16 after Show
    // and 8 after Count, and reaches -4 at Recalculate, which is the step played.
    int roll = pick(1, total);
    Kind kind = Show;
    for (const auto& [k, weight] : drawn)
        if ((roll -= weight) <= 0) {
            kind = k;
            break;
        }
    // Steps that act through the window become Show when nothing is shown. Show and the three
    // elsewhere steps work without a window.
    const bool needsWindow =
        kind != SettleElsewhere && kind != RowsElsewhere && kind != EndorsementElsewhere && kind != Show;
    if (needsWindow && !shown)
        kind = Show;

    StepChange change;
    switch (kind) {
    case Show: {
        const std::optional<int> number = anyDocument(false);
        if (!number)
            return change;
        showDocument(*number);
        return change;
    }
    case Count: {
        const int count = pick(1, 12);
        log.push_back("count " + std::to_string(count));
        // Only typed, not saved: the count takes effect when a finish reads booksOfWindow.
        box("Text20")->setText(QString::number(count));
        return change;
    }
    case Recalculate:
        log.push_back("recalculate");
        check("Check8")->setValue(ui::CheckBox::Checked);
        form().RecalculateInstalments();
        return change;
    case Commission: {
        const double value = amount(0, 6000);
        log.push_back("commission " + text(money(value)));
        masked("MaskEdBox11")->setText(money(value));
        return change;
    }
    case PassOn: {
        // One producer's amount changed, or part of it moved to another.
        const char* boxes[] = {"MaskEdBox15", "MaskEdBox16", "MaskEdBox17", "MaskEdBox76", "MaskEdBox82"};
        std::array<double, 5> producers = booksOfWindow().producers;
        // from and to are both drawn even when only one amount is replaced, so the number of draws
        // per step stays fixed.
        const int from = pick(0, 4), to = pick(0, 4);
        if (pick(0, 1) == 0) {
            producers[from] = amount(0, 800);
        } else {
            // A whole percentage of the source amount moves: 400 at 25% moves 100.
            const double moved = std::round(producers[from] * pick(0, 100)) / 100;
            producers[from] -= moved;
            producers[to] += moved;
        }
        double total = 0;
        std::string line = "pass-on";
        for (int j = 0; j < 5; ++j) {
            masked(boxes[j])->setText(money(producers[j]));
            // The pass-on box gets the sum of the cent-rounded amounts, matching what money typed
            // into each producer box.
            total += std::round(producers[j] * 100) / 100;
            line += " " + text(money(producers[j]));
        }
        masked("MaskEdBox18")->setText(money(total));
        log.push_back(line);
        return change;
    }
    case Advance: {
        // At most one advance date per show, and only into a box shown empty.
        if (!advanceBoxWasEmpty || advanceTyped)
            return change;
        // The day drawn before the month, as the pinned days drew them.
        const int day = pick(1, 28);
        const QString date = QDate(2024, pick(1, 12), day).toString(QStringLiteral("dd/MM/yyyy"));
        log.push_back("advance date " + text(date));
        masked("MaskEdBox59")->setText(date);
        advanceTyped = true;
        return change;
    }
    case Finish: return finishStep();
    case Generator: return generatorStep();
    case RefusedSave: return refusedSaveStep();
    case SavedAmounts: return savedAmountsStep();
    case Renewal: return renewalStep();
    case Archive: return archiveStep();
    case Delete: return deletionStep();
    case Clear:
        log.push_back("clear");
        click(button("Command3D1"));
        shown.reset();
        return change;
    case SettleElsewhere: {
        const std::optional<int> number = anyDocument(true);
        if (!number)
            return change;
        const bool receive = pick(0, 1) == 0;
        const char* date = receive ? "DP1" : "DR1";
        // Finds an open row within the books' count. anyDocument(true) returns only documents with
        // books, so the books are set here.
        db::Recordset rs = findRow("PARCELAS", QStringLiteral("PROPOSTA = %1 AND %2 IS NULL AND NUMERO <= %3")
                                                   .arg(*number)
                                                   .arg(QLatin1String(date))
                                                   .arg(documents[*number].books->count));
        if (rs.NoMatch())
            return change;
        const int k = rt::CLng(rs.field("NUMERO"));
        log.push_back("elsewhere: instalment " + std::to_string(k) + " of " + std::to_string(*number) +
                      (receive ? " received" : " paid"));
        // Receiving also sets VP1 to VV1, as storeRows does. target names the document, so the
        // outside change is not blamed on another.
        otherWorkstation(QStringLiteral("UPDATE PARCELAS SET %1 = '2024-07-01'%2 WHERE PROPOSTA = %3 AND NUMERO = %4")
                             .arg(QLatin1String(date))
                             .arg(receive ? QStringLiteral(", VP1 = VV1") : QString())
                             .arg(*number)
                             .arg(k));
        change.target = *number;
        return change;
    }
    case EndorsementElsewhere: {
        // The window never sees it: only the renewal's closing may find it.
        const std::optional<int> number = anyDocument(false);
        if (!number)
            return change;
        const QString policy = documents[*number].policy;
        log.push_back("elsewhere: an endorsement of " + text(policy) + " stored");
        otherWorkstation(
            QStringLiteral("INSERT INTO DOCUMENTOS (FILIAL, TIPO, VIGENTE, APOLICE) VALUES (1, 'E', 'V', '%1')")
                .arg(policy));
        // The last DOCUMENTOS row is taken as the one just inserted, whose number the file
        // assigned. added makes brokenInvariants check that it lies above highestNumber.
        db::Recordset all = mainDatabase().openRecordset(QStringLiteral("DOCUMENTOS"));
        all.MoveLast();
        change.added.push_back(rt::CLng(all.field("PROPOSTA")));
        return change;
    }
    case RowsElsewhere: {
        // Only documents that are not removed, have no books and are not endorsements get rows
        // elsewhere; storeSomeRows gives them books.
        std::vector<int> without;
        for (const auto& [number, d] : documents)
            if (!d.gone && !d.books && !d.endorsement)
                without.push_back(number);
        if (without.empty())
            return change;
        SequenceDocument& d = documents[without[pick(0, int(without.size()) - 1)]];
        log.push_back("elsewhere: rows of " + std::to_string(d.number) + " stored");
        storeSomeRows(d, true);
        change.target = d.number;
        return change;
    }
    }
    return change;
}

bool RoutineSequence::play(unsigned seed, int steps, bool pinned)
{
    pinnedDay = pinned;
    // Reads the current test's recorded failures, so an ADD_FAILURE inside a step ends the day as
    // well as a broken invariant.
    const auto failures = [] {
        return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    };
    const int failuresBefore = failures();
    startDay(seed);
    for (int i = 0; i < steps; ++i) {
        // Taken before each step; brokenInvariants compares them with the file after it.
        const RowSnapshot before = snapshot();
        statesBefore = documentStates();
        boxesOfStep.clear();
        toldOfStep.clear();
        StepChange change;
        std::vector<std::string> broken;
        try {
            // With VORNA_SEQUENCE_TRACE set, prints the previous step's last log line before each
            // step.
            if (std::getenv("VORNA_SEQUENCE_TRACE"))
                std::cerr << "step " << i + 1 << " after: " << log.back() << std::endl;
            change = playOneStep();
        } catch (const EngineError& e) {
            broken.push_back("the step raised " + std::to_string(e.number()) + ": " + text(e.text()));
        }
        for (const QString& box : boxesOfStep)
            log.push_back("  box: " + text(box));
        ++stepsPlayed;
        const std::vector<std::string> found = brokenInvariants(before, snapshot(), change);
        broken.insert(broken.end(), found.begin(), found.end());
        // The first failing step ends the day, reporting the seed, the environment to replay it,
        // the whole log and each break.
        if (!broken.empty() || failures() != failuresBefore) {
            // A pinned day replays alone; any other as a range of one day,
            // which plays no seed as pinned.
            const std::string seedText = std::to_string(seed);
            std::string steps = "seed " + seedText +
                                (pinned ? ", pinned (VORNA_SEQUENCE_SEED=" + seedText + ")"
                                        : " (VORNA_SEQUENCE_SEED=" + seedText + " VORNA_SEQUENCES=1)") +
                                ", step " + std::to_string(i + 1) + ":";
            for (const std::string& line : log)
                steps += "\n  " + line;
            for (const std::string& line : broken)
                steps += "\n  BROKEN: " + line;
            ADD_FAILURE() << steps;
            // Returns false so the caller can stop after a failing day.
            return false;
        }
    }
    return true;
}

}  // namespace vorna::test
