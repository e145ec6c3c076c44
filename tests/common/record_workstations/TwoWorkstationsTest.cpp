// Two workstations, each with its own connection to one file, show, change,
// save, show again and delete the same records in random order through the
// real windows, with refused saves of other windows in between. After every
// step the file holds what a model of the saves says, and every refusal is
// told by its cause with the typed values kept.
//
// VORNA_WORKSTATION_ROUNDS and VORNA_WORKSTATION_SEED set the run; a failure
// prints the seed, the round and the steps that led to it.
#include "support/Interact.h"
#include "support/ProgramFixture.h"

#include "admin/Form42.h"
#include "clients/Form4.h"
#include "common/MessageTexts.h"
#include "common/RecordWindowPatternFields.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Window.h"
#include "platform/runtime/Runtime.h"
#include "registries/Form10.h"
#include "shell/ProgramEnd.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <functional>
#include <map>
#include <memory>

namespace vorna::test {
namespace {

// Answers every box (Yes to a question) and keeps its text.
class AnsweringDialogs : public dlg::DialogService {
public:
    dlg::Answer message(const dlg::MessageRequest& request) override
    {
        texts.push_back(request.text);
        return request.buttons == dlg::Buttons::Ok ? dlg::Answer::Ok : dlg::Answer::Yes;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
    bool choosePrinter(QWidget*) override { return false; }
    void beep() override {}
    std::vector<QString> texts;
};

// A stored value as the model compares it: Null and an empty text alike (a
// text field), numbers by value.
QString canonical(const Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return {};
    if (v.isString())
        return v.stringValue();
    return QString::number(rt::CDbl(v), 'g', 15);
}

enum class Kind { Text, Rate, Flag };

// One box of a window: its field, how it shows a stored value and what it
// writes, and the values the run types into it.
struct BoxSpec {
    const char* field;
    const char* box;
    Kind kind;
    std::vector<QString> typed;                // Text, Rate: what may be typed (blank and empty included)
    QString ticked, unticked;                  // Flag: the codes
    std::function<QString(double)> showsRate;  // Rate: the display of a stored number
};

QString shows(const BoxSpec& b, const QString& stored)
{
    switch (b.kind) {
    case Kind::Text: return stored;
    case Kind::Rate: return stored.isEmpty() ? QString() : b.showsRate(stored.toDouble());
    case Kind::Flag: return stored == b.ticked ? QStringLiteral("1") : QStringLiteral("0");
    }
    return {};
}

// What the box writes for what it shows; none when it writes nothing.
std::optional<QString> writes(const BoxSpec& b, const QString& shown)
{
    switch (b.kind) {
    case Kind::Text:
        if (rt::Trim(shown).isEmpty())
            return std::nullopt;
        return shown;
    case Kind::Rate:
        if (shown.isEmpty())
            return std::nullopt;
        return canonical(Variant(rt::CDbl(Variant(shown))));
    case Kind::Flag: return shown == u"1" ? b.ticked : b.unticked;
    }
    return std::nullopt;
}

// How one window is driven and what it tells.
struct WindowSpec {
    const char* name;
    const char* table;
    std::vector<BoxSpec> boxes;
    std::function<ui::Window*()> make;
    std::function<void(ui::Window&, int code)> show;
    std::function<bool(ui::Window&)> isShown;
    std::function<void(ui::Window&)> save;
    std::function<void(ui::Window&)> remove;  // none: the window deletes nothing
    QString saved;                            // the box after a stored save; empty: none
    bool staysAfterSave = false;              // the record stays shown after a stored save
    QString gone;
    std::function<QString(ui::Window&)> recordName;
    bool writesAudit = false;
};

QString boxState(QWidget* box)
{
    if (auto* button = qobject_cast<QAbstractButton*>(box))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return record::boxText(box);
}

void setBoxState(QWidget* box, const QString& state)
{
    if (auto* button = qobject_cast<QAbstractButton*>(box))
        button->setChecked(state == u"1");
    else
        record::setBoxText(box, state);
}

class TwoWorkstationsTest : public ProgramFixture {
protected:
    struct Workstation {
        db::Database database;
        std::unique_ptr<ui::Window> window;
        bool shown = false;
        std::map<std::string, QString> base;   // the stored values the save measures against
        std::map<std::string, QString> shown_;  // what each box showed then
    };

    void SetUp() override
    {
        ProgramFixture::SetUp();
        shell::setEndProgramHandler([] {});
        logIn(level::Total, everyRight());
        dlg::setDialogService(&answers_);
        const QByteArray rounds = qgetenv("VORNA_WORKSTATION_ROUNDS");
        rounds_ = rounds.isEmpty() ? 6 : rounds.toInt();
        const QByteArray seed = qgetenv("VORNA_WORKSTATION_SEED");
        seed_ = seed.isEmpty() ? QRandomGenerator::global()->generate() : seed.toUInt();
        random_.seed(seed_);
        primary_ = state().MainDatabase;
    }
    void TearDown() override
    {
        state().MainDatabase = primary_;
        for (Workstation& w : stations_)
            w.window.reset();
        ui::destroyAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dlg::setDialogService(&dialogs);
        shell::setEndProgramHandler({});
        ProgramFixture::TearDown();
    }

    // Runs fn as workstation w: the program's database is its connection.
    void as(Workstation& w, const std::function<void()>& fn)
    {
        state().MainDatabase = w.database;
        fn();
        state().MainDatabase = primary_;
    }

    QString storedCanon(const WindowSpec& spec, int code, const char* field)
    {
        db::Database reader = db::Database::open(pathOf(QStringLiteral("VORNA.MDB")));
        db::Recordset rs = reader.openRecordset(QString::fromLatin1(spec.table));
        if (code > 0) {
            rs.FindFirst(QStringLiteral("CODIGO = %1").arg(code));
            if (rs.NoMatch())
                return QStringLiteral("<gone>");
        } else {
            rs.MoveFirst();
        }
        return canonical(rs.field(QString::fromLatin1(field)));
    }
    // Every field of the row, to tell a refusal stored nothing.
    QString wholeRow(const WindowSpec& spec, int code)
    {
        db::Database reader = db::Database::open(pathOf(QStringLiteral("VORNA.MDB")));
        db::Recordset rs = reader.openRecordset(QString::fromLatin1(spec.table));
        if (code > 0) {
            rs.FindFirst(QStringLiteral("CODIGO = %1").arg(code));
            if (rs.NoMatch())
                return QStringLiteral("<gone>");
        } else {
            rs.MoveFirst();
        }
        QString all;
        for (const QString& f : rs.fieldNames())
            all += f + u'=' + canonical(rs.field(f)) + u'|';
        return all;
    }

    // A write rolled back on the workstation's connection: another window's
    // refused save.
    void unrelatedRefusal(Workstation& w)
    {
        auto t = w.database.transaction();
        db::Recordset log = w.database.openRecordset(QStringLiteral("LOGUI"));
        log.AddNew();
        log.setField(QStringLiteral("REMARKS"), Variant(QStringLiteral("RECUSADO")));
        log.Update();
    }

    QWidget* boxOf(Workstation& w, const BoxSpec& b)
    {
        auto* box = w.window->findChild<QWidget*>(QLatin1String(b.box));
        EXPECT_NE(box, nullptr) << b.box;
        return box;
    }

    void runRounds(const WindowSpec& spec, const std::function<int()>& newRecord, bool deletedElsewhere)
    {
        for (int round = 0; round < rounds_ && !HasFailure(); ++round) {
            const int code = newRecord();
            stations_.clear();
            stations_.resize(2);
            for (Workstation& w : stations_) {
                w.database = db::Database::open(pathOf(QStringLiteral("VORNA.MDB")));
                as(w, [&] { w.window.reset(spec.make()); });
            }
            steps_.clear();
            bool gone = false;
            truth_.clear();
            for (const BoxSpec& b : spec.boxes)
                truth_[b.field] = storedCanon(spec, code, b.field);
            for (int step = 0; step < 24 && !HasFailure(); ++step) {
                const int who = int(random_.bounded(2));
                Workstation& w = stations_[size_t(who)];
                const QString before = wholeRow(spec, code);
                const size_t auditBefore = size_t(rowCount(QStringLiteral("LOGUI")));
                const size_t boxesBefore = answers_.texts.size();
                // Mostly typing and saving, now and then showing again, a
                // refusal elsewhere on the same connection or a deletion.
                const int roll = int(random_.bounded(100));
                int action = roll < 8 ? 0 : roll < 58 ? 1 : roll < 85 ? 6 : roll < 93 ? 8 : 9;
                if (!w.shown && action >= 1)
                    action = gone ? 9 : 0;
                if (action == 0) {  // show (again)
                    steps_ << QStringLiteral("%1 shows").arg(who);
                    as(w, [&] { spec.show(*w.window, code); });
                    w.shown = !gone && spec.isShown(*w.window);
                    EXPECT_EQ(w.shown, !gone) << trail(spec);
                    if (w.shown)
                        for (const BoxSpec& b : spec.boxes) {
                            const QString stored = storedCanon(spec, code, b.field);
                            w.base[b.field] = stored;
                            w.shown_[b.field] = boxState(boxOf(w, b));
                            EXPECT_EQ(w.shown_[b.field], shows(b, stored)) << b.field << trail(spec);
                        }
                } else if (action <= 5) {  // change a box
                    const BoxSpec& b = spec.boxes[random_.bounded(quint32(spec.boxes.size()))];
                    QString value;
                    if (b.kind == Kind::Flag)
                        value = boxState(boxOf(w, b)) == u"1" ? QStringLiteral("0") : QStringLiteral("1");
                    else
                        value = b.typed[random_.bounded(quint32(b.typed.size()))];
                    if (b.kind == Kind::Flag)
                        steps_ << QStringLiteral("%1 %2 %3").arg(who).arg(value == u"1" ? "ticks" : "unticks",
                                                                          QLatin1String(b.field));
                    else
                        steps_ << QStringLiteral("%1 types \"%2\" into %3").arg(who).arg(value, QLatin1String(b.field));
                    setBoxState(boxOf(w, b), value);
                } else if (action <= 7) {  // save
                    steps_ << QStringLiteral("%1 saves").arg(who);
                    save(spec, w, code, gone, before, auditBefore, boxesBefore);
                } else if (action == 8) {
                    steps_ << QStringLiteral("%1 has a save refused elsewhere").arg(who);
                    unrelatedRefusal(w);
                    EXPECT_EQ(wholeRow(spec, code), before) << trail(spec);
                } else if (!gone && (spec.remove || deletedElsewhere) && random_.bounded(3) == 0) {
                    steps_ << QStringLiteral("%1 deletes").arg(who);
                    if (spec.remove)
                        as(w, [&] { spec.remove(*w.window); });
                    else
                        deleteElsewhere(spec, code);
                    gone = true;
                    w.shown = w.shown && !spec.remove;
                    EXPECT_EQ(storedCanon(spec, code, "NOME"), "<gone>") << trail(spec);
                    const size_t audited = spec.writesAudit && spec.remove ? 1 : 0;
                    EXPECT_EQ(size_t(rowCount(QStringLiteral("LOGUI"))), auditBefore + audited) << trail(spec);
                } else {
                    steps_ << QStringLiteral("%1 waits").arg(who);
                }
                // Each stored save's values stay unless a later stored save changed them.
                if (!gone)
                    for (const BoxSpec& b : spec.boxes)
                        EXPECT_EQ(storedCanon(spec, code, b.field), truth_[b.field]) << b.field << trail(spec);
            }
            for (Workstation& w : stations_)
                as(w, [&] { w.window.reset(); });
            stations_.clear();
        }
    }

    void deleteElsewhere(const WindowSpec& spec, int code)
    {
        db::Database other = db::Database::open(pathOf(QStringLiteral("VORNA.MDB")));
        db::Recordset rs = other.openRecordset(QString::fromLatin1(spec.table));
        rs.FindFirst(QStringLiteral("CODIGO = %1").arg(code));
        rs.Delete();
    }

    void save(const WindowSpec& spec, Workstation& w, int code, bool gone, const QString& before, size_t auditBefore,
              size_t boxesBefore)
    {
        // The model: the boxes changed since the show, what each writes, and
        // whether another workstation stored something else in one of them.
        std::map<std::string, QString> typed, written;
        bool conflict = false;
        for (const BoxSpec& b : spec.boxes) {
            typed[b.field] = boxState(boxOf(w, b));
            if (typed[b.field] == w.shown_[b.field])
                continue;
            // A box retyped to the value it showed ("2,5" over "2,50") writes nothing.
            const std::optional<QString> value = writes(b, typed[b.field]);
            if (!value || *value == w.base[b.field])
                continue;
            written[b.field] = *value;
            const QString stored = storedCanon(spec, code, b.field);
            if (stored != w.base[b.field] && stored != *value)
                conflict = true;
        }
        const QString record = spec.recordName(*w.window);
        as(w, [&] { spec.save(*w.window); });
        const std::vector<QString> told(answers_.texts.begin() + std::ptrdiff_t(boxesBefore), answers_.texts.end());
        if (gone || conflict) {
            EXPECT_EQ(wholeRow(spec, code), before) << trail(spec);
            EXPECT_EQ(size_t(rowCount(QStringLiteral("LOGUI"))), auditBefore) << trail(spec);
            const QString cause =
                gone ? spec.gone : msg::ChangedElsewhere + record + u'\n' + msg::ChangedElsewhereNothingStored;
            EXPECT_EQ(told, std::vector<QString>{cause}) << trail(spec);
            for (const BoxSpec& b : spec.boxes)
                EXPECT_EQ(boxState(boxOf(w, b)), typed[b.field]) << b.field << " not kept" << trail(spec);
            return;
        }
        for (const BoxSpec& b : spec.boxes) {
            const QString stored = storedCanon(spec, code, b.field);
            const QString expected = written.count(b.field) ? written[b.field] : w.base[b.field];
            if (written.count(b.field)) {
                EXPECT_EQ(stored, expected) << b.field << trail(spec);
                w.base[b.field] = expected;
                truth_[b.field] = expected;
            }
        }
        EXPECT_EQ(told, spec.saved.isEmpty() ? std::vector<QString>{} : std::vector<QString>{spec.saved})
            << trail(spec);
        EXPECT_EQ(size_t(rowCount(QStringLiteral("LOGUI"))), auditBefore + (spec.writesAudit ? 1 : 0))
            << trail(spec);
        if (spec.staysAfterSave) {
            for (const BoxSpec& b : spec.boxes)
                w.shown_[b.field] = boxState(boxOf(w, b));
        } else {
            w.shown = false;
        }
    }

    std::string trail(const WindowSpec& spec) const
    {
        return ("\n" + QStringLiteral("%1, seed %2 (VORNA_WORKSTATION_SEED), steps:\n  ").arg(spec.name).arg(seed_) +
                steps_.join(QStringLiteral("\n  ")))
            .toStdString();
    }

    AnsweringDialogs answers_;
    db::Database primary_;
    std::vector<Workstation> stations_;
    QRandomGenerator random_;
    quint32 seed_ = 0;
    int rounds_ = 0;
    QStringList steps_;
    std::map<std::string, QString> truth_;  // what the file must hold
};

const std::vector<QString> Texts = {"Recife", "RECIFE", "São José", "SÃO JOSÉ", "Olinda", "", "   ", "Boa Viagem"};

ui::Window* shown(ui::Window* window)
{
    window->Show();
    return window;
}

std::function<void(ui::Window&)> clickOn(const char* button)
{
    return [button](ui::Window& w) { click(w.findChild<QWidget*>(QLatin1String(button))); };
}

std::function<void(ui::Window&, int)> showByCode(const char* codeBox, const char* searchButton)
{
    return [=](ui::Window& w, int code) {
        auto* box = w.findChild<QWidget*>(QLatin1String(codeBox));
        box->setEnabled(true);
        record::setBoxText(box, QString::number(code));
        click(w.findChild<QWidget*>(QLatin1String(searchButton)));
    };
}

TEST_F(TwoWorkstationsTest, SettingsWindow)
{
    WindowSpec spec;
    spec.name = "settings window";
    spec.table = "REGISTRO";
    const auto commaRate = [](double v) { return rt::CStr(Variant(v)); };
    spec.boxes = {{"NOME", "Text2", Kind::Text, Texts, {}, {}, {}},
                  {"FONE1", "Text6", Kind::Text, {"3222-0000", "3222-1111", "", "3333-2222"}, {}, {}, {}},
                  {"BAIRRO", "Text3", Kind::Text, Texts, {}, {}, {}},
                  {"I3", "MaskEdBox3", Kind::Rate, {"7,38", "2,5", "0,994"}, {}, {}, commaRate},
                  {"INGLES", "Check2", Kind::Flag, {}, "I", "P", {}}};
    spec.make = [] { return shown(new admin::Form42()); };
    spec.show = [](ui::Window& w, int) {
        w.Unload();
        w.Show();
    };
    spec.isShown = [](ui::Window& w) { return w.isLoaded(); };
    spec.save = clickOn("Command3D2");
    spec.saved = QStringLiteral("PARÂMETROS DO SISTEMA ATUALIZADOS");
    spec.staysAfterSave = true;
    spec.recordName = [](ui::Window&) { return QStringLiteral("PARÂMETROS DO SISTEMA"); };
    setFirstRow(QStringLiteral("REGISTRO"), {{"NOME", Variant("CORRETORA")},
                                             {"FONE1", Variant()},
                                             {"I3", Variant(7.38)},
                                             {"INGLES", Variant()},
                                             {"PASSE1", Variant("VASKO")},
                                             {"PASSE2", Variant("NIBUL")},
                                             {"PASSE3", Variant("QUABRO")}});
    runRounds(spec, [] { return 0; }, false);
}

TEST_F(TwoWorkstationsTest, InsurerWindow)
{
    WindowSpec spec;
    spec.name = "insurer window";
    spec.table = "CIAS";
    const auto shownRate = [](double v) { return rt::Format(Variant(v), QStringLiteral("###.00")); };
    spec.boxes = {{"NOME", "Text2", Kind::Text, {"SEGURA", "Segura", "SEGURADORA ÁGIL", "segura"}, {}, {}, {}},
                  {"CONTATO", "Text3", Kind::Text, Texts, {}, {}, {}},
                  {"JUR10", "MaskEdBox1", Kind::Rate, {",99", "1,25", "0", "2,5"}, {}, {}, shownRate},
                  {"JUR4", "MaskEdBox4", Kind::Rate, {",99", "1,5"}, {}, {}, shownRate}};
    spec.make = [] { return shown(new registries::Form10()); };
    spec.show = showByCode("Text1", "Command3D4");
    spec.isShown = [](ui::Window& w) { return w.findChild<QWidget*>(QStringLiteral("Command3D3"))->isEnabled(); };
    spec.save = clickOn("Command3D1");
    spec.remove = clickOn("Command3D3");
    spec.gone = msg::InsurerNotFound;
    spec.recordName = [](ui::Window& w) {
        return rt::Trim(record::boxText(w.findChild<QWidget*>(QStringLiteral("Text1")))) + QStringLiteral(" - ") +
               rt::Trim(record::boxText(w.findChild<QWidget*>(QStringLiteral("Text2"))));
    };
    int next = 100;
    runRounds(
        spec,
        [&] {
            ++next;
            addRow(QStringLiteral("CIAS"), {{"CODIGO", next},
                                            {"NOME", Variant("SEGURA")},
                                            {"JUR10", Variant(0.994)},
                                            {"JUR4", Variant(1.5)},
                                            {"JUR5", Variant(0.0)},
                                            {"JUR7", Variant(0.0)},
                                            {"JUR12", Variant(0.0)}});
            return next;
        },
        false);
}

TEST_F(TwoWorkstationsTest, ClientWindow)
{
    WindowSpec spec;
    spec.name = "client window";
    spec.table = "CLIENTES";
    spec.boxes = {{"BAIRRO", "Text20", Kind::Text, Texts, {}, {}, {}},
                  {"CID-RESIDENCIA", "Text5", Kind::Text, {"SANTOS", "Santos", "São Vicente"}, {}, {}, {}},
                  {"EMAIL", "Text16", Kind::Text, {"a@b.com", "A@B.COM", " ", ""}, {}, {}, {}},
                  {"VIP", "Check20", Kind::Flag, {}, "V", " ", {}},
                  {"RESID", "Check8", Kind::Flag, {}, "S", "N", {}}};
    spec.make = [] { return shown(new clients::Form4()); };
    spec.show = showByCode("Text1", "Command3D4");
    spec.isShown = [](ui::Window& w) { return w.findChild<QWidget*>(QStringLiteral("Command3D3"))->isEnabled(); };
    spec.save = clickOn("Command3D1");
    spec.gone = msg::ClientNotFound;
    spec.writesAudit = true;
    spec.recordName = [](ui::Window& w) {
        return rt::Trim(record::boxText(w.findChild<QWidget*>(QStringLiteral("Text1")))) + QStringLiteral(" - ") +
               rt::Trim(record::boxText(w.findChild<QWidget*>(QStringLiteral("Text2"))));
    };
    addRow(QStringLiteral("PRODUTOR"), {{"CODIGO", 1}, {"FILIAL", 1}, {"NOME", Variant("ANA")}});
    int next = 0;
    runRounds(
        spec,
        [&] {
            ++next;
            // As the document window stores a client: the check boxes Null.
            addRow(QStringLiteral("CLIENTES"), {{"CODIGO", next},
                                                {"NOME", Variant("CLIENTE")},
                                                {"PESSOA", Variant("F")},
                                                {"FILIAL", 1},
                                                {"PRODUTOR", 1},
                                                {"END-RESIDENCIA", Variant("RUA A 1")},
                                                {"CID-RESIDENCIA", Variant("SANTOS")},
                                                {"EST-RESIDENCIA", Variant("SP")},
                                                {"CEP-RESIDENCIA", Variant("11010100")},
                                                {"TEL-RESIDENCIA", Variant("13 3333-4444")},
                                                {"CPF", Variant("11144477735")}});
            return next;
        },
        true);
}

}  // namespace
}  // namespace vorna::test
