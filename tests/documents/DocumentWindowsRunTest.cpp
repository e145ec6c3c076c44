// Two document windows on one file, each on its own connection, run the
// routines that write from a show in random order. After every step the file
// keeps the books: no instalment of a document that is gone, no item of a
// document deleted, every document's rows adding up to its header's
// commission and pass-on, no endorsement created for a policy no document
// holds nor carrying another client, insurer or line than its policy held
// then, no policy renewed twice, and a refused routine stores nothing.
// Another workstation moves policies meanwhile to another client, insurer or
// line, and changes fields whose show they change otherwise than a plain
// text: the spreading flag and the new observations from Null to '', the old
// observations while the new ones are Null. A write from a show made before
// such a change stores nothing when it copies, writes or decides by the
// field; a run in which some kind of change never met such a write fails, as
// its check never ran. A header save that stores leaves the client, insurer,
// line and observations it was not given as another workstation left them.
// A finish after a refused save of another commission rate, from the same
// show, spreads amounts no header holds: it is refused and stores nothing.
// Another workstation changes a part of the premium no
// schedule is made of too, which refuses such a save while leaving the
// finish nothing but those amounts to be refused by; a run in which no
// finish came to that fails. A finish that keeps the stored rows, its
// spreading box clear, spreads nothing: it stores nothing, refused or not.
// A write is judged by the show the window holds, whoever made it: the show
// step, the header save's, or a refused routine showing the document as
// stored now. A refusal as changed elsewhere needs a change another hand
// made to the document since that show; one to the old observations where
// the new ones are shown is no such change, as no show displays it. A run
// in which no routine was refused did not race, and fails. A change
// elsewhere counts only where it leaves a field otherwise than it found it,
// and a write from a show is held to it only while the field holds another
// value than the show displayed. Every show a window records or makes must
// show the document as stored, box by box, read apart from the program.
//
// VORNA_WORKSTATION_ROUNDS and VORNA_WORKSTATION_SEED set the run; a failure
// prints the seed, the round, the rounds asked for and the steps that led to
// it. What a run must have met for its checks to run is asked only of the
// default rounds or more: a failure replayed at fewer, up to its round,
// plays those rounds alone and fails only by the checks.
#include "DocumentEntryFixture.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "documents/InstalmentPanel.h"
#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/ScheduleBooks.h"
#include "platform/runtime/Runtime.h"
#include "support/RunCounts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRandomGenerator>

#include <array>
#include <cmath>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <tuple>
#include <utility>

namespace vorna {
namespace {

const QString ItemQuestion = QStringLiteral("Você deseja CONSULTAR/ALTERAR o ítem segurado?");
const QString NotFound = QStringLiteral("DOCUMENTO NAO ENCONTRADO");
const QString Renewed = QStringLiteral("RENOVAÇÂO DE APÓLICE");
constexpr int StepsARound = 24;
// Enough rounds that a run racing as it should is refused a score of times,
// and meets every check; a run of fewer is not asked to.
constexpr int DefaultRounds = 30;

// Yes to every question but the item window's; every other box is kept.
class AnsweringDialogs : public dlg::DialogService {
public:
    dlg::Answer message(const dlg::MessageRequest& request) override
    {
        if (request.buttons == dlg::Buttons::Ok) {
            told.push_back(request.text);
            return dlg::Answer::Ok;
        }
        return request.text == ItemQuestion ? dlg::Answer::No : dlg::Answer::Yes;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    bool choosePrinter(QWidget*) override { return false; }
    void beep() override {}
    std::vector<QString> told;
};

class DocumentWindowsRun : public test::DocumentEntryFixture {
protected:
    struct Document {
        QString type, policy;
        double commission = 0, passOn = 0;
        QString client, insurer, line;  // codes
    };
    // What another workstation changes under a show: fields whose Null a show
    // puts otherwise than their empty text, the moves, and a part of the
    // premium the header save writes with the commission but no schedule is
    // made of.
    enum class Change { Spreading, NewObservations, OldObservations, Client, Insurer, Line, PremiumPart };
    struct Workstation {
        db::Database database;
        std::unique_ptr<documents::Form14> window;
        std::optional<int> shown;                 // the document the routines act on; none: one is shown first
        db::ShownRow show;                        // the window's show, as last followed
        int shownAt = 0;                          // the step the window made it at
        bool typedObservations = false;           // the observations box typed since
        std::optional<int> refusedPercent;        // a commission rate whose save from this show was refused
        std::map<Change, QStringList> displayed;  // the fields each kind of change touches, as shown
        QString displayedRate;                    // the commission rate the show displayed
    };
    static constexpr const char* ChangeNames[] = {"spreading flag",
                                                  "new observations",
                                                  "old observations under Null new ones",
                                                  "client",
                                                  "insurer",
                                                  "line",
                                                  "premium part outside the schedule"};
    static const char* nameOf(Change kind) { return ChangeNames[size_t(kind)]; }
    // The fields a change of that kind touches.
    static std::span<const char* const> fieldsOf(Change kind)
    {
        static const std::vector<const char*> fields[] = {{"RATEIO"},
                                                          {"NOVAOBS"},
                                                          {"OBSERVACOES"},
                                                          {"CODCLIENTE", "NOMCLIENTE"},
                                                          {"SEGURADORA", "NOMSEGURADORA"},
                                                          {"RAMO", "NOMRAMO"},
                                                          {"IOF", "ADICIONAL"}};
        static_assert(std::size(fields) == std::size(ChangeNames));
        return fields[size_t(kind)];
    }
    static constexpr Change AllChanges[] = {Change::Spreading,  Change::NewObservations, Change::OldObservations,
                                            Change::Client,     Change::Insurer,         Change::Line,
                                            Change::PremiumPart};
    // Those fields of a document as stored, by kind, a Null told from the
    // empty text; none once the document is gone.
    std::map<Change, QStringList> held(int number)
    {
        std::map<Change, QStringList> fields;
        db::Recordset rs = findRow("DOCUMENTOS", QStringLiteral("PROPOSTA = %1").arg(number));
        if (rs.NoMatch())
            return fields;
        for (Change kind : AllChanges)
            for (const char* field : fieldsOf(kind)) {
                const Variant v = rs.field(QLatin1String(field));
                fields[kind] << (v.isNull() ? QStringLiteral("<Null>") : rt::CStr(v));
            }
        return fields;
    }
    // Who changed a document at a step: a window (by its index), another
    // workstation, or another workstation in a field no show displays.
    enum Hand { Elsewhere = 2, Unseen = 3 };

    void SetUp() override
    {
        DocumentEntryFixture::SetUp();
        state().settings.BranchNumber = 1;
        addRow("RAMOS", {{"CODIGO", 312}, {"NOME", "MOTO"}, {"COM5", 5}});
        addRow("RAMOS", {{"CODIGO", 313}, {"NOME", "MOTO DOIS"}, {"COM5", 5}});
        addRow("CIAS", {{"CODIGO", 2}, {"NOME", "OUTRA CIA"}});
        addProducer(7, 1, QStringLiteral("SETE"));
        primary_ = state().MainDatabase;
        previousDialogs_ = &dlg::dialogs();
        dlg::setDialogService(&answers_);
        rounds_ = test::countFromEnvironment("VORNA_WORKSTATION_ROUNDS", DefaultRounds);
        const QByteArray seed = qgetenv("VORNA_WORKSTATION_SEED");
        seed_ = seed.isEmpty() ? QRandomGenerator::global()->generate() : seed.toUInt();
        random_.seed(seed_);
        // Before the run: a crash or a timeout prints no failure.
        std::cout << "seed " << seed_ << " (VORNA_WORKSTATION_SEED)" << std::endl;
    }
    void TearDown() override
    {
        closeWindows();
        state().MainDatabase = primary_;
        dlg::setDialogService(previousDialogs_);
        DocumentEntryFixture::TearDown();
    }

    int pick(int low, int high) { return low + int(random_.bounded(quint32(high - low + 1))); }
    int anyDocument() { return numbers_[size_t(pick(0, int(numbers_.size()) - 1))]; }

    void as(Workstation& w, const std::function<void()>& fn)
    {
        state().MainDatabase = w.database;
        fn();
        state().MainDatabase = primary_;
    }
    void closeWindows()
    {
        for (Workstation& w : stations_)
            as(w, [&] { w.window.reset(); });
        stations_.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A policy of commission 10 % of a premium, a share of it passed on, in
    // 1 to 12 instalments; its rows stored adding up to it, or none.
    int addPolicy()
    {
        const int count = pick(1, 12);
        const double premium = pick(100, 2000) * 10.0;
        // The day drawn before the month, as the seeds printed so far played them.
        const int day = pick(1, 28);
        const QDate start(2024, pick(1, 12), day);
        const double commission = premium / 10;
        const double passOn = commission * 30 / 100;
        test::Fields fields = test::joined(storedHeaderFields(QStringLiteral("P-%1").arg(++policies_)),
                                           {{"RAMO", 312},
                                            {"NOMRAMO", "MOTO"},
                                            {"TIPO", "A"},
                                            {"VIGENTE", "V"},
                                            {"JUROS", "N"},
                                            {"PARCELAS", count},
                                            {"VIGENCIAINICIAL", Variant::date(start)},
                                            {"VIGENCIAFINAL", Variant::date(QDate(2025, 6, 1))},
                                            {"PREMIOLIQ", premium},
                                            {"PREMIOBRUTO", premium},
                                            {"PCOMISSAO", 10},
                                            {"VCOMISSAO", commission},
                                            {"VREPASSE", passOn},
                                            {"COMISSIONAMENTO", 3}});
        for (const char* zero : {"ADICIONAL", "CUSTO", "IOF", "ASSCU"})
            fields.push_back({zero, 0.0});
        // Mostly the old observations alone, shown in the new ones' box.
        fields.push_back({"OBSERVACOES", "NOTA ANTIGA"});
        if (pick(0, 3) == 0)
            fields.push_back({"NOVAOBS", "NOTA NOVA"});
        for (int j = 1; j <= 5; ++j) {
            fields.push_back({QStringLiteral("PROD%1").arg(j), j == 1 ? 7 : 0});
            fields.push_back({QStringLiteral("PREP%1").arg(j), j == 1 ? 30 : 0});
            fields.push_back({QStringLiteral("VREP%1").arg(j), j == 1 ? passOn : 0.0});
        }
        const int number = addDocument(fields);
        if (pick(0, 1) == 1) {
            for (int k = 1; k <= 12; ++k) {
                const bool within = k <= count;
                addRow("PARCELAS", {{"PROPOSTA", number},
                                    {"NUMERO", k},
                                    {"FILIAL", 1},
                                    {"DV1", within ? Variant::date(QDate(2024, 1, 10).addMonths(k)) : Variant::null()},
                                    {"VV1", within ? commission / count : 0.0},
                                    {"VP1", 0.0},
                                    {"VR1", within ? passOn / count : 0.0},
                                    {"R1", within ? passOn / count : 0.0},
                                    {"VALOR", within ? premium / count : 0.0}});
            }
        }
        if (pick(0, 2) == 0)
            addRow("AUTOMOVEL", {{"PROPOSTA", number}, {"ITEM", 1}, {"FILIAL", 1}, {"PLACA", "AAA1111"}});
        return number;
    }

    void startRound()
    {
        closeWindows();
        otherWorkstation(
            QStringLiteral("DELETE FROM PARCELAS; DELETE FROM DOCUMENTOS; DELETE FROM DOCUMORTOS; "
                           "DELETE FROM LOGUI; DELETE FROM AUTOMOVEL"));
        numbers_.clear();
        elsewhereAt_.clear();
        changedAt_.clear();
        // Few documents: the two windows meet on them often.
        for (int i = pick(2, 3); i > 0; --i)
            numbers_.push_back(addPolicy());
        stations_.resize(2);
        for (Workstation& w : stations_) {
            w.database = db::Database::open(pathOf(QStringLiteral("VORNA.MDB")));
            as(w, [&] {
                w.window = std::make_unique<documents::Form14>();
                w.window->Show();
            });
        }
    }

    QWidget* control(Workstation& w, const char* name) { return w.window->findChild<QWidget*>(QLatin1String(name)); }
    QString boxText(Workstation& w, const char* name) { return record::boxText(control(w, name)); }

    // The document shown as the finders show it, followed, then paid in
    // instalments and spread; false when no row has the number.
    bool showDocument(Workstation& w, int number)
    {
        db::Recordset& documents = w.window->recordsets().DOCUMENTOS;
        documents.FindFirstAsStored(QStringLiteral("PROPOSTA = %1").arg(number));
        if (documents.NoMatch())
            return false;
        w.window->ShowDocument();
        follow(w, true);
        static_cast<ui::PickList*>(control(w, "Combo7"))->setText(QStringLiteral("PARCELADA"));
        static_cast<ui::CheckBox*>(control(w, "Check5"))->setValue(ui::CheckBox::Checked);
        return true;
    }

    // ---- the steps; each tells in the trail what it did ----
    void showStep(Workstation& w, int station)
    {
        const int number = anyDocument();
        trail_ << QStringLiteral("%1 shows %2").arg(station).arg(number);
        as(w, [&] {
            const bool shown = showDocument(w, number) && !boxText(w, "Text1").isEmpty();
            w.shown = shown ? std::optional<int>(number) : std::nullopt;
        });
    }
    // Where the window's boxes do not hold the document in its number box as
    // stored, read here apart from the program's record of its show.
    std::vector<std::string> misshown(Workstation& w)
    {
        const QString number = rt::Trim(boxText(w, "Text1"));
        db::Recordset rs = findRow("DOCUMENTOS", QStringLiteral("PROPOSTA = %1").arg(number.toInt()));
        if (rs.NoMatch())
            return {"document " + number.toStdString() + " is shown but not stored"};
        std::vector<std::string> wrong;
        const auto expect = [&](const char* box, const QString& shows, const QString& holds) {
            if (shows != holds)
                wrong.push_back(std::string(box) + " shows '" + shows.toStdString() + "' where document " +
                                number.toStdString() + " holds '" + holds.toStdString() + "'");
        };
        static const std::pair<const char*, const char*> texts[] = {
            {"Text9", "CODCLIENTE"},     {"Combo5", "NOMCLIENTE"}, {"Text7", "SEGURADORA"},
            {"Combo4", "NOMSEGURADORA"}, {"Text4", "RAMO"},        {"Combo3", "NOMRAMO"}};
        for (const auto& [box, field] : texts)
            expect(box, rt::Trim(boxText(w, box)), rt::Trim(record::shownText(rs.field(field))));
        static const std::pair<const char*, const char*> amounts[] = {
            {"MaskEdBox1", "PREMIOLIQ"}, {"MaskEdBox2", "ADICIONAL"},  {"MaskEdBox4", "IOF"},
            {"MaskEdBox6", "PCOMISSAO"}, {"MaskEdBox11", "VCOMISSAO"}, {"MaskEdBox18", "VREPASSE"}};
        for (const auto& [box, field] : amounts) {
            const QString shows = rt::Trim(boxText(w, box));
            const double held = amount(rs.field(field));
            if (std::abs((shows.isEmpty() ? 0.0 : documents::instalments::numberOf(shows)) - held) > 0.005)
                expect(box, shows, QString::number(held));
        }
        // The old observations stand in for new ones never stored.
        const Variant note = rs.field("NOVAOBS");
        expect("Text6", boxText(w, "Text6"), record::shownText(note.isNull() ? rs.field("OBSERVACOES") : note));
        // Spreading left Null is ticked and open; once stored, ticked only for "S" and fixed.
        const Variant spreading = rs.field("RATEIO");
        const auto* spreads = static_cast<ui::CheckBox*>(control(w, "Check5"));
        const bool ticked = spreading.isNull() || rt::CStr(spreading) == u"S";
        expect("Check5",
               QStringLiteral("%1, %2").arg(spreads->Value() == ui::CheckBox::Checked).arg(spreads->isEnabled()),
               QStringLiteral("%1, %2").arg(ticked).arg(spreading.isNull()));
        return wrong;
    }

    // The window's show followed, whoever made it: one the program records
    // anew, or one the step made (`showed`), must show the document as
    // stored, which it then takes as what the show displayed; the show is
    // judged from this step, with nothing typed into it yet.
    void follow(Workstation& w, bool showed)
    {
        const db::ShownRow& show = Form14Access::shownDocument(*w.window);
        const bool renewed = !(show == w.show);
        showed = showed && !rt::Trim(boxText(w, "Text1")).isEmpty();
        if (!renewed && !showed)
            return;
        const std::string window = "window " + std::to_string(&w - stations_.data());
        if (!renewed)
            storedOver_.push_back(window + " showed a document and kept its record of an earlier show");
        w.show = show;
        w.shownAt = step_;
        w.typedObservations = false;
        w.refusedPercent.reset();
        w.displayedRate = rt::Trim(boxText(w, "MaskEdBox6"));
        const QString number = rt::Trim(boxText(w, "Text1"));
        w.displayed = held(number.toInt());
        if (number.isEmpty())
            storedOver_.push_back(window + " recorded a show with no document shown");
        else
            for (const std::string& box : misshown(w))
                storedOver_.push_back(window + " recorded a show where " + box);
    }
    void recalculate(Workstation& w)
    {
        static_cast<ui::CheckBox*>(control(w, "Check8"))->setValue(ui::CheckBox::Checked);
        w.window->RecalculateInstalments();
    }
    void finish(Workstation& w)
    {
        control(w, "Frame3D16")->setVisible(true);
        Form14Access::Command3D17_Click(*w.window);
    }

    // Mostly a document a window shows: a change outdates its show.
    int mostlyAShownDocument()
    {
        std::vector<int> shown;
        for (const Workstation& w : stations_)
            if (w.shown)
                shown.push_back(*w.shown);
        return !shown.empty() && pick(0, 7) > 0 ? shown[size_t(pick(0, int(shown.size()) - 1))] : anyDocument();
    }

    // Another workstation stores `set` in a document: a change of that kind
    // only where it left the kind's fields otherwise than it found them, as
    // the program measures a show by value.
    void changeElsewhere(int number, Change kind, const QString& set)
    {
        const QStringList found = held(number)[kind];
        trail_ << QStringLiteral("elsewhere %1 gets %2").arg(number).arg(set);
        otherWorkstation(QStringLiteral("UPDATE DOCUMENTOS SET %1 WHERE PROPOSTA = %2").arg(set).arg(number));
        if (held(number)[kind] != found)
            elsewhereAt_[number][kind] = step_;
        else
            trail_ << QStringLiteral("  which it held already");
    }

    // Another workstation moves a policy to another client, insurer or line;
    // now and then to the one it holds, which is no change.
    void moveElsewhere()
    {
        const int number = mostlyAShownDocument();
        static const struct {
            Change kind;
            const char* field;
            int codes[2];
            const char* sets[2];
        } moves[] = {
            {Change::Client,
             "CODCLIENTE",
             {5, 6},
             {"CODCLIENTE = 5, NOMCLIENTE = 'DONO'", "CODCLIENTE = 6, NOMCLIENTE = 'OUTRO'"}},
            {Change::Insurer,
             "SEGURADORA",
             {1, 2},
             {"SEGURADORA = 1, NOMSEGURADORA = 'CIA'", "SEGURADORA = 2, NOMSEGURADORA = 'OUTRA CIA'"}},
            {Change::Line, "RAMO", {312, 313}, {"RAMO = 312, NOMRAMO = 'MOTO'", "RAMO = 313, NOMRAMO = 'MOTO DOIS'"}}};
        const auto& move = moves[pick(0, int(std::size(moves)) - 1)];
        const Variant held = stored(number, move.field);
        if (held.isEmpty())
            return;  // the document is gone
        const bool holdsFirst = rt::CLng(held) == move.codes[0];
        const bool change = pick(0, 3) > 0;
        changeElsewhere(number, move.kind, QLatin1String(move.sets[holdsFirst == change ? 1 : 0]));
    }

    // Another workstation changes a field whose show differs from a plain
    // text's, one the document holds as the change needs. The old
    // observations weigh more: they change again and again, until the new
    // ones are set.
    void changeApartElsewhere()
    {
        const int number = mostlyAShownDocument();
        static const struct {
            const char* set;
            const char* whileNull;
            Change kind;
            int weight;
        } changes[] = {{"RATEIO = ''", "RATEIO", Change::Spreading, 2},
                       {"NOVAOBS = ''", "NOVAOBS", Change::NewObservations, 3},
                       {"OBSERVACOES = 'NOTA MUDADA %1'", "NOVAOBS", Change::OldObservations, 4}};
        std::vector<size_t> open;
        for (size_t i = 0; i < std::size(changes); ++i)
            if (stored(number, changes[i].whileNull).isNull())  // Empty when the document is gone
                open.insert(open.end(), size_t(changes[i].weight), i);
        if (open.empty())
            return;
        const auto& change = changes[open[size_t(pick(0, int(open.size()) - 1))]];
        // A text of its own each time: every change is one.
        QString set = QLatin1String(change.set);
        if (set.contains(u"%1"))
            set = set.arg(step_);
        changeElsewhere(number, change.kind, set);
    }

    // Another workstation changes a part of the premium no schedule is made
    // of: a commission save from an older show is refused for it, while the
    // finish that follows passes the measure of the schedule's fields and
    // meets the amounts the refused save recomputed. An amount of its own
    // each step of a round mostly changes the field; one the field holds
    // already is no change, and one that puts back what a show displayed
    // leaves that show standing.
    void changePremiumPartElsewhere()
    {
        const int number = mostlyAShownDocument();
        if (stored(number, "IOF").isEmpty())
            return;  // the document is gone
        const QString set =
            QStringLiteral("%1 = %2").arg(pick(0, 1) == 0 ? u"IOF" : u"ADICIONAL").arg((step_ % 999 + 1) / 10.0);
        changeElsewhere(number, Change::PremiumPart, set);
    }

    // Another workstation changes the old observations of a document showing
    // its new ones: no show displays them, so no routine may be refused for it.
    void changeUnseenElsewhere()
    {
        const int number = mostlyAShownDocument();
        const Variant shownNote = stored(number, "NOVAOBS");
        if (shownNote.isNull() || shownNote.isEmpty())
            return;  // Empty when the document is gone
        const QString set = QStringLiteral("OBSERVACOES = 'NOTA OCULTA %1'").arg(step_);
        trail_ << QStringLiteral("elsewhere %1 gets %2").arg(number).arg(set);
        otherWorkstation(QStringLiteral("UPDATE DOCUMENTOS SET %1 WHERE PROPOSTA = %2").arg(set).arg(number));
        hand_ = Unseen;
    }

    // Whether another workstation changed the window's document since its
    // show: in any way, or in that kind.
    bool outdated(const Workstation& w, std::optional<Change> kind = {}) const
    {
        const auto changed = w.shown ? elsewhereAt_.find(*w.shown) : elsewhereAt_.end();
        if (changed == elsewhereAt_.end())
            return false;
        return std::any_of(changed->second.begin(), changed->second.end(), [&](const auto& change) {
            return (!kind || change.first == *kind) && change.second > w.shownAt;
        });
    }

    // A write from the window's show of `number` that stored something while
    // a field it uses was changed elsewhere since the show, as a fresh show
    // would put it otherwise. Each kind of change it met is counted.
    void expectNothingStoredOver(const Workstation& w, int number, const QString& stateBefore,
                                 const std::map<Change, QStringList>& heldBefore, std::span<const Change> uses,
                                 const char* what)
    {
        const auto changed = elsewhereAt_.find(number);
        if (changed == elsewhereAt_.end())
            return;
        std::string met;
        for (Change kind : uses) {
            const auto at = changed->second.find(kind);
            if (at == changed->second.end() || at->second <= w.shownAt)
                continue;
            // Put back since to what the show displayed, or gone: the show
            // holds in that kind.
            const auto now = heldBefore.find(kind), shown = w.displayed.find(kind);
            if (now == heldBefore.end() || (shown != w.displayed.end() && shown->second == now->second))
                continue;
            ++races_[size_t(kind)];
            met += std::string(met.empty() ? "" : ", ") + nameOf(kind);
        }
        if (!met.empty() && fileState() != stateBefore)
            storedOver_.push_back(std::string(what) + " of document " + std::to_string(number) + " stored over its " +
                                  met + " changed elsewhere after the show");
    }

    // A write that stored leaves the fields of those kinds as it found them.
    void expectKept(int number, const std::map<Change, QStringList>& heldBefore, std::span<const Change> kinds,
                    const char* what)
    {
        const std::map<Change, QStringList> now = held(number);
        for (Change kind : kinds) {
            const auto was = heldBefore.find(kind), is = now.find(kind);
            if (was != heldBefore.end() && is != now.end() && was->second != is->second)
                storedOver_.push_back(std::string(what) + " of document " + std::to_string(number) + " wrote its " +
                                      nameOf(kind) + " " + is->second.join(u'/').toStdString() + " over " +
                                      was->second.join(u'/').toStdString());
        }
    }

    // One step by one window, or by another workstation.
    void playStep()
    {
        const int station = pick(0, 1);
        Workstation& w = stations_[size_t(station)];
        enum Kind {
            Show,
            SaveCommission,
            Recalculate,
            Finish,
            Archive,
            Delete,
            Endorse,
            Renew,
            CopyItems,
            PostSale,
            MoveElsewhere,
            ChangeApartElsewhere,
            ChangeUnseenElsewhere,
            ChangePremiumElsewhere,
            TypeObservations
        };
        // Changes elsewhere and the routines that use every field weigh
        // enough that each kind of change meets a write from an older show
        // a dozen times a run.
        static const std::pair<Kind, int> weights[] = {{Show, 14},
                                                       {SaveCommission, 10},
                                                       {Recalculate, 10},
                                                       {Finish, 14},
                                                       {Archive, 6},
                                                       {Delete, 5},
                                                       {Endorse, 8},
                                                       {Renew, 7},
                                                       {CopyItems, 5},
                                                       {PostSale, 6},
                                                       {MoveElsewhere, 18},
                                                       {ChangeApartElsewhere, 18},
                                                       {ChangeUnseenElsewhere, 6},
                                                       {ChangePremiumElsewhere, 10},
                                                       {TypeObservations, 10}};
        int total = 0;
        for (const auto& [k, weight] : weights)
            total += weight;
        int roll = pick(1, total);
        Kind kind = Show;
        for (const auto& [k, weight] : weights)
            if ((roll -= weight) <= 0) {
                kind = k;
                break;
            }
        const bool elsewhere = kind == MoveElsewhere || kind == ChangeApartElsewhere || kind == ChangeUnseenElsewhere ||
                               kind == ChangePremiumElsewhere;
        hand_ = elsewhere ? Elsewhere : station;
        if (kind == MoveElsewhere) {
            moveElsewhere();
            return;
        }
        if (kind == ChangeApartElsewhere) {
            changeApartElsewhere();
            return;
        }
        if (kind == ChangeUnseenElsewhere) {
            changeUnseenElsewhere();
            return;
        }
        if (kind == ChangePremiumElsewhere) {
            changePremiumPartElsewhere();
            return;
        }
        if (!w.shown || boxText(w, "Text1").isEmpty())
            kind = Show;
        else if (w.refusedPercent && pick(0, 3) > 0)
            kind = Finish;  // mostly: the finish after a refused save is checked a dozen times a run
        else if (outdated(w, Change::PremiumPart) && pick(0, 1) == 0)
            kind = SaveCommission;  // refused, with no schedule field changed for the finish to be refused by
        else if (outdated(w) && pick(0, 3) > 0)
            // Mostly the routines that leave the document for the next show.
            kind = std::array{Archive, Delete, Endorse, Endorse, Renew, Renew, SaveCommission}[size_t(pick(0, 6))];
        const QString who = QString::number(station);
        const int number = w.shown.value_or(0);
        acting_ = {station, number, w.shownAt};
        showsWhenRefused_ = kind != SaveCommission;
        const QString stateBefore = kind == Show ? QString() : fileState();
        const std::map<Change, QStringList> heldBefore = kind == Show ? std::map<Change, QStringList>() : held(number);
        const auto storedOver = [&](std::span<const Change> uses, const char* what) {
            expectNothingStoredOver(w, number, stateBefore, heldBefore, uses, what);
        };
        // What each routine copies, writes or decides by.
        static constexpr Change spreading[] = {Change::Spreading};
        static constexpr Change premium[] = {Change::PremiumPart};
        static constexpr Change premiumAndObservations[] = {Change::PremiumPart, Change::NewObservations,
                                                            Change::OldObservations};
        static constexpr Change moves[] = {Change::Client, Change::Insurer, Change::Line};
        static constexpr Change movesAndObservations[] = {Change::Client, Change::Insurer, Change::Line,
                                                          Change::NewObservations, Change::OldObservations};
        switch (kind) {
        case Show: showStep(w, station); return;
        case SaveCommission: {
            // Another rate than the stored one, its commission another amount,
            // and than the one the show displayed, so that the save writes the
            // premium; and than the box holds, which a refused save leaves
            // typed.
            const auto rateOf = [](const QString& text) {
                return text.isEmpty() ? 0L : std::lround(rt::CDbl(Variant(text)));
            };
            const std::set<long> taken{std::lround(storedPercent(number)), rateOf(w.displayedRate),
                                       rateOf(rt::Trim(boxText(w, "MaskEdBox6")))};
            int percent = pick(5, 24);
            for (long rate : taken)
                percent += percent >= rate;
            trail_ << who +
                          QStringLiteral(" saves %1 % of commission, shows again, recalculates, finishes").arg(percent);
            bool refused = false;
            as(w, [&] {
                record::setBoxText(control(w, "MaskEdBox6"), QString::number(percent));
                const size_t before = answers_.told.size();
                test::click(control(w, "Command3D2"));
                refused = answers_.told.size() != before;
            });
            if (refused) {
                // The window keeps what was typed and what the save recomputed from it.
                w.refusedPercent = percent;
                return;
            }
            w.refusedPercent.reset();
            // The header save writes the premium with the commission, and the
            // observations box only when typed in.
            storedOver(w.typedObservations ? std::span<const Change>(premiumAndObservations) : premium,
                       "the header save");
            // It writes no other box the show left as it was: what another
            // workstation moved meanwhile, or the observations untyped here,
            // stay as they were.
            expectKept(number, heldBefore, w.typedObservations ? std::span<const Change>(moves) : movesAndObservations,
                       "the header save");
            as(w, [&] {
                showDocument(w, number);
                recalculate(w);
                finish(w);
            });
            w.shown.reset();
            return;
        }
        case Recalculate:
            trail_ << who + QStringLiteral(" recalculates");
            as(w, [&] { recalculate(w); });
            return;
        case Finish: {
            trail_ << who + QStringLiteral(" finishes");
            // Unless another save stored that rate since, the amount boxes
            // hold what no header holds.
            const bool overRefusedSave = w.refusedPercent && *w.refusedPercent != storedPercent(number);
            // The amounts are spread into new rows, and into stored ones
            // only while the spreading box is ticked: a show the window made
            // of the document as stored may leave it clear, and so may the
            // user where it is open. Such a finish keeps the stored rows and
            // spreads nothing: it stores nothing, refused or not.
            const bool withRows = numbersIn("PARCELAS").count(number) > 0;
            auto* spreadingBox = static_cast<ui::CheckBox*>(control(w, "Check5"));
            if (withRows && spreadingBox->isEnabled() && pick(0, 3) == 0) {
                trail_ << QStringLiteral("  its spreading box cleared");
                spreadingBox->setValue(ui::CheckBox::Unchecked);
            }
            const bool spreads = !withRows || spreadingBox->Value() == ui::CheckBox::Checked;
            const size_t toldBefore = answers_.told.size();
            as(w, [&] { finish(w); });
            storedOver(spreading, "the completion step");
            if (!spreads) {
                ++finishesKeepingRows_;
                if (fileState() != stateBefore)
                    storedOver_.push_back("the completion step of document " + std::to_string(number) +
                                          ", its spreading box clear, stored something over its rows");
            }
            if (overRefusedSave) {
                ++finishesAfterRefusedSave_;
                // Only the amount check stood between the boxes and the rows.
                if (std::any_of(answers_.told.begin() + std::ptrdiff_t(toldBefore), answers_.told.end(),
                                tellsAmountNotStored))
                    ++finishesStoppedByAmounts_;
                const bool toldNothing = answers_.told.size() == toldBefore;
                if ((spreads && toldNothing) || fileState() != stateBefore)
                    storedOver_.push_back("the completion step of document " + std::to_string(number) +
                                          (spreads ? "" : ", its stored rows kept,") + " after the refused save of " +
                                          std::to_string(*w.refusedPercent) + " % of commission " +
                                          (spreads && toldNothing ? "told nothing" : "stored something"));
            }
            w.shown.reset();
            return;
        }
        case Archive:
            trail_ << who + QStringLiteral(" archives");
            as(w, [&] { Form14Access::Command3D11_Click(*w.window); });
            storedOver(AllChanges, "the archive");
            w.shown.reset();
            return;
        case Delete:
            trail_ << who + QStringLiteral(" deletes");
            as(w, [&] { Form14Access::DeleteShownDocument(*w.window); });
            storedOver(AllChanges, "the deletion");
            w.shown.reset();
            return;
        case Endorse:
            trail_ << who + QStringLiteral(" creates endorsements");
            as(w, [&] { Form14Access::Command3D28_Click(*w.window); });
            storedOver(AllChanges, "the endorsements");
            w.shown.reset();
            return;
        case Renew:
            // Nobody renews a policy shown as renewed.
            if (static_cast<ui::PickList*>(control(w, "Combo1"))->Text() == u"RENOVADO")
                return;
            trail_ << who + QStringLiteral(" renews");
            as(w, [&] { Form14Access::Command3D16_Click(*w.window); });
            storedOver(AllChanges, "the renewal");
            w.shown.reset();
            return;
        case CopyItems: {
            const int source = anyDocument();
            trail_ << who + QStringLiteral(" copies the items of %1").arg(source);
            as(w, [&] {
                w.window->values().operation.SourceDocumentNumber = source;
                w.window->GRAV311();
            });
            return;
        }
        case TypeObservations:
            trail_ << who + QStringLiteral(" types into the observations");
            as(w, [&] { record::setBoxText(control(w, "Text6"), QStringLiteral("OBS DIGITADA %1").arg(step_)); });
            w.typedObservations = true;
            return;
        case MoveElsewhere:
        case ChangeApartElsewhere:
        case ChangeUnseenElsewhere:
        case ChangePremiumElsewhere: return;
        case PostSale:
            trail_ << who + QStringLiteral(" stores post-sale answers");
            as(w, [&] {
                Form14Access::Command3D22_Click(*w.window);
                static_cast<ui::TextBox*>(control(w, "Text16"))
                    ->setText(QStringLiteral("RESPOSTA %1").arg(pick(1, 99)));
                Form14Access::Command4_Click(*w.window);
            });
            return;
        }
    }

    // ---- what must hold after every step ----
    static double amount(const Variant& v) { return v.isNull() || v.isEmpty() ? 0.0 : rt::CDbl(v); }
    // The commission rate stored now; 0 once the document is gone.
    double storedPercent(int number) { return amount(stored(number, "PCOMISSAO")); }
    static int numberOf(const db::Recordset& rs) { return rt::CLng(rs.field("PROPOSTA")); }
    std::map<int, Document> storedDocuments()
    {
        const auto rows = readRows<std::pair<int, Document>>(QStringLiteral("DOCUMENTOS"), [](const db::Recordset& rs) {
            return std::pair{numberOf(rs), Document{rt::CStr(rs.field("TIPO")), rt::CStr(rs.field("APOLICE")),
                                                    amount(rs.field("VCOMISSAO")), amount(rs.field("VREPASSE")),
                                                    rt::CStr(rs.field("CODCLIENTE")), rt::CStr(rs.field("SEGURADORA")),
                                                    rt::CStr(rs.field("RAMO"))}};
        });
        return {rows.begin(), rows.end()};
    }
    std::set<int> numbersIn(const char* table)
    {
        const std::vector<int> numbers = readRows<int>(QLatin1String(table), numberOf);
        return {numbers.begin(), numbers.end()};
    }
    // Each document's row and instalment rows as stored, by number; a row
    // written again with the same values is another row.
    std::map<int, QString> documentStates()
    {
        std::map<int, QString> states;
        for (const char* table : {"DOCUMENTOS", "PARCELAS"})
            for (const RowAsStored& row : rowsAsStored(table, "PROPOSTA"))
                states[int(row.key)] += QString::number(row.rowid) + QLatin1Char(':') + row.text + QLatin1Char('\n');
        return states;
    }
    // The documents the step changed, each under the hand that changed it.
    void noteChanges(const std::map<int, QString>& before)
    {
        const std::map<int, QString> after = documentStates();
        std::set<int> numbers;
        for (const auto* states : {&before, &after})
            for (const auto& [number, state] : *states)
                numbers.insert(number);
        for (int number : numbers) {
            const auto a = before.find(number), b = after.find(number);
            const bool same = a != before.end() && b != after.end() && a->second == b->second;
            if (!same)
                changedAt_[number][hand_] = step_;
        }
    }
    // A refusal as changed elsewhere of the acting window's routine, with no
    // change by another hand since its show that a show displays.
    std::optional<std::string> unexplained(const QString& box)
    {
        if (!acting_ || !box.startsWith(msg::ChangedElsewhere))
            return std::nullopt;
        const auto [station, number, shownAt] = *acting_;
        const auto changes = changedAt_.find(number);
        if (changes != changedAt_.end())
            for (const auto& [hand, at] : changes->second)
                if (hand != station && hand != Unseen && at > shownAt)
                    return std::nullopt;
        return "refused (" + box.left(60).toStdString() + ") though no other hand changed document " +
               std::to_string(number) + " since the show of step " + std::to_string(shownAt);
    }

    // Whichever amount it names: its text after the caption of the box.
    static bool tellsAmountNotStored(const QString& box)
    {
        return box.endsWith(documents::instalments::amountNotStoredMessage({}).mid(2));
    }
    // A box by what it tells: a refusal by its cause, any other by its text
    // up to the figures it names.
    static QString kindOf(const QString& box)
    {
        if (box.startsWith(msg::ChangedElsewhere))
            return QStringLiteral("changed elsewhere");
        if (tellsAmountNotStored(box))
            return QStringLiteral("an amount not as stored");
        const qsizetype figure =
            std::find_if(box.begin(), box.end(), [](QChar c) { return c.isDigit() || c == u'$'; }) - box.begin();
        return box.left(figure).trimmed();
    }

    // The audit log aside: the header save logs a refused attempt too.
    QString fileState()
    {
        return DocumentEntryFixture::fileState({"DOCUMENTOS", "DOCUMORTOS", "PARCELAS", "AUTOMOVEL"});
    }

    std::vector<std::string> broken(const std::map<int, Document>& before, const QString& stateBefore,
                                    const std::vector<QString>& told)
    {
        std::vector<std::string> found = std::exchange(storedOver_, {});
        const std::map<int, Document> documents = storedDocuments();
        const std::set<int> archived = numbersIn("DOCUMORTOS");
        std::map<int, std::pair<double, double>> sums;
        for (const auto& [number, commission, passOn] :
             readRows<std::tuple<int, double, double>>(QStringLiteral("PARCELAS"), [](const db::Recordset& rs) {
                 return std::tuple{numberOf(rs), amount(rs.field("VV1")), amount(rs.field("VR1"))};
             })) {
            sums[number].first += commission;
            sums[number].second += passOn;
        }
        for (const auto& [number, sum] : sums) {
            const auto d = documents.find(number);
            if (d == documents.end()) {
                found.push_back("instalments of document " + std::to_string(number) + ", which is gone");
                continue;
            }
            if (std::abs(sum.first - d->second.commission) > 0.005 || std::abs(sum.second - d->second.passOn) > 0.005)
                found.push_back("document " + std::to_string(number) + ": rows of " + std::to_string(sum.first) +
                                " / " + std::to_string(sum.second) + " against a header of " +
                                std::to_string(d->second.commission) + " / " + std::to_string(d->second.passOn));
        }
        for (int number : numbersIn("AUTOMOVEL"))
            if (!documents.count(number) && !archived.count(number))
                found.push_back("items of document " + std::to_string(number) + ", which was deleted");
        for (const auto& [number, d] : documents) {
            if (before.count(number) || d.type != u"E")
                continue;
            const bool held = std::any_of(documents.begin(), documents.end(), [&](const auto& p) {
                return p.second.type == u"A" && p.second.policy == d.policy;
            });
            if (!held)
                found.push_back("endorsement " + std::to_string(number) + " of " + d.policy.toStdString() +
                                ", which no document holds");
            // The policy as stored when the endorsement was made.
            for (const auto& [policyNumber, policy] : before) {
                if (policy.type != u"A" || policy.policy != d.policy)
                    continue;
                ++endorsementsChecked_;
                if (std::tie(policy.client, policy.insurer, policy.line) != std::tie(d.client, d.insurer, d.line))
                    found.push_back("endorsement " + std::to_string(number) + " carries client " +
                                    d.client.toStdString() + ", insurer " + d.insurer.toStdString() + ", line " +
                                    d.line.toStdString() + " where its policy " + std::to_string(policyNumber) +
                                    " held " + policy.client.toStdString() + ", " + policy.insurer.toStdString() +
                                    ", " + policy.line.toStdString());
            }
        }
        std::map<QString, int> renewals;
        for (const Audit& row : auditRows())
            if (rt::CStr(row.remarks) == Renewed && ++renewals[rt::CStr(row.document)] > 1)
                found.push_back("document " + rt::CStr(row.document).toStdString() + " renewed twice");
        for (const QString& box : told) {
            const bool refused = box.startsWith(msg::ChangedElsewhere) || box == NotFound;
            if (refused && fileState() != stateBefore)
                found.push_back("refused (" + box.left(40).toStdString() + ") yet something was stored");
            if (const std::optional<std::string> why = unexplained(box))
                found.push_back(*why);
        }
        return found;
    }

    db::Database primary_;
    dlg::DialogService* previousDialogs_ = nullptr;
    AnsweringDialogs answers_;
    QRandomGenerator random_;
    quint32 seed_ = 0;
    int rounds_ = 0;
    int policies_ = 0;
    long endorsementsChecked_ = 0;  // endorsements measured against their policy as it stood
    // By kind, the writes from a show older than such a change to a field they use.
    std::array<long, std::size(ChangeNames)> races_{};
    long finishesAfterRefusedSave_ = 0;   // finishes checked to store nothing after a refused save
    long finishesStoppedByAmounts_ = 0;   // of them, those that met the measure of the schedule's fields
    long finishesKeepingRows_ = 0;        // finishes over stored rows with the spreading box clear
    std::map<QString, long> toldByKind_;  // the boxes told, by kind
    std::vector<int> numbers_;
    std::map<int, Document> before_;  // the documents as stored before the current step
    std::vector<Workstation> stations_;
    int step_ = 0;  // of the run, counted across rounds
    // By document, the step at which another workstation last made each
    // kind of change.
    std::map<int, std::map<Change, int>> elsewhereAt_;
    std::vector<std::string> storedOver_;  // writes that stored over such a change
    // By document, the step at which each hand last changed it.
    std::map<int, std::map<int, int>> changedAt_;
    int hand_ = Elsewhere;  // who acts in the current step
    // The window acting in the current step: its index, the document it
    // shows and the step of that show.
    std::optional<std::tuple<int, int, int>> acting_;
    bool showsWhenRefused_ = false;  // the acting routine shows the document again when refused
    QStringList trail_;
};

TEST_F(DocumentWindowsRun, TheBooksHoldWhateverTwoWindowsDoInAnyOrder)
{
    long refusals = 0;
    // What the run must have met for its checks to have run at all, asked of
    // a run of the default rounds or more: a few rounds, as a failure's replay
    // up to its round plays, need not meet everything.
    const bool askedToMeet = rounds_ >= DefaultRounds;
    const auto unmet = [&] {
        return refusals == 0 || endorsementsChecked_ == 0 || finishesStoppedByAmounts_ == 0 ||
               std::find(races_.begin(), races_.end(), 0) != races_.end();
    };
    // A fresh seed every run: some seed in a thousand leaves a rare meeting
    // out of the rounds asked for. Playing on until it happened, up to twice
    // as many, keeps such a seed from failing while a run that never meets
    // it still fails.
    int round = 0;
    for (; round < rounds_ || (askedToMeet && unmet() && round < 2 * rounds_); ++round) {
        trail_.clear();
        startRound();
        for (int step = 0; step < StepsARound; ++step) {
            before_ = storedDocuments();
            const std::map<int, QString> documentsBefore = documentStates();
            const QString stateBefore = fileState();
            const size_t toldBefore = answers_.told.size();
            ++step_;
            acting_.reset();
            // A routine's failure that escapes it is reported as any other,
            // with the seed, the round and the steps that led to it.
            std::optional<std::string> raised;
            try {
                playStep();
            } catch (const std::exception& e) {
                raised = std::string("the step raised: ") + e.what();
            }
            const std::vector<QString> told(answers_.told.begin() + std::ptrdiff_t(toldBefore), answers_.told.end());
            for (const QString& box : told) {
                trail_ << QStringLiteral("  told: ") + box.left(80);
                refusals += box.startsWith(msg::ChangedElsewhere) || box == NotFound;
                ++toldByKind_[kindOf(box)];
            }
            // A routine refused as changed elsewhere shows the document as
            // stored now, but for the header save, which keeps what was typed.
            const bool reshown = std::any_of(told.begin(), told.end(),
                                             [](const QString& box) { return box.startsWith(msg::ChangedElsewhere); });
            for (size_t station = 0; station < stations_.size(); ++station)
                follow(stations_[station],
                       reshown && showsWhenRefused_ && acting_ && std::get<0>(*acting_) == int(station));
            std::vector<std::string> found = broken(before_, stateBefore, told);
            if (raised)
                found.push_back(*raised);
            noteChanges(documentsBefore);
            if (!found.empty() || HasFailure()) {
                std::string report = "seed " + std::to_string(seed_) + " (VORNA_WORKSTATION_SEED), round " +
                                     std::to_string(round + 1) + " of " + std::to_string(rounds_) +
                                     " asked for (VORNA_WORKSTATION_ROUNDS), steps:\n  " +
                                     trail_.join(QStringLiteral("\n  ")).toStdString();
                for (const std::string& line : found)
                    report += "\n  BROKEN: " + line;
                FAIL() << report;
            }
        }
    }
    std::cout << round << " rounds, seed " << seed_ << ", " << refusals << " refusals, " << finishesAfterRefusedSave_
              << " finishes after a refused save, " << finishesStoppedByAmounts_
              << " of them stopped only by the amounts, " << finishesKeepingRows_
              << " finishes keeping the stored rows\nboxes told:\n";
    for (const auto& [kind, count] : toldByKind_)
        std::cout << "  " << count << " " << kind.toStdString() << "\n";
    std::cout << "writes from a show older than a change they use, by kind:\n";
    for (size_t kind = 0; kind < races_.size(); ++kind)
        std::cout << "  " << races_[kind] << " " << ChangeNames[kind] << "\n";
    if (!askedToMeet) {
        std::cout << "what the run met is asked of " << DefaultRounds << " rounds or more" << std::endl;
        return;
    }
    const std::string run = " (seed " + std::to_string(seed_) + ", " + std::to_string(round) + " rounds played of " +
                            std::to_string(rounds_) + " asked for)";
    EXPECT_GT(refusals, 0) << "no routine was refused: the windows never raced" << run;
    EXPECT_GT(endorsementsChecked_, 0) << "no endorsement was made from a policy: its check never ran" << run;
    EXPECT_GT(finishesStoppedByAmounts_, 0)
        << "no finish after a refused save met the measure of the schedule's fields: its amount check never ran" << run;
    for (size_t kind = 0; kind < races_.size(); ++kind)
        EXPECT_GT(races_[kind], 0) << "no write was made from a show older than a change of its " << ChangeNames[kind]
                                   << ": its check never ran" << run;
}

}  // namespace
}  // namespace vorna
