#include "support/TwoWorkstationRun.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "common/RecordWindowPatternFields.h"
#include "platform/database/Recordset.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCoreApplication>

namespace vorna::test {

namespace {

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

QString shows(const BoxSpec& b, const QString& stored)
{
    switch (b.kind) {
    case BoxKind::Text:
    case BoxKind::TextAsTyped: return stored;
    case BoxKind::Rate: return stored.isEmpty() ? QString() : b.showsRate(stored.toDouble());
    case BoxKind::Flag: return stored == b.ticked ? QStringLiteral("1") : QStringLiteral("0");
    }
    return {};
}

// What the box writes for what it shows; none when it writes nothing.
std::optional<QString> writes(const BoxSpec& b, const QString& shown)
{
    switch (b.kind) {
    case BoxKind::Text:
        if (rt::Trim(shown).isEmpty())
            return std::nullopt;
        return shown;
    case BoxKind::TextAsTyped: return shown;
    case BoxKind::Rate:
        if (shown.isEmpty())
            return std::nullopt;
        return canonical(Variant(rt::CDbl(Variant(shown))));
    case BoxKind::Flag: return shown == u"1" ? b.ticked : b.unticked;
    }
    return std::nullopt;
}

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

QWidget* boxOf(ui::Window& window, const BoxSpec& b)
{
    auto* box = window.findChild<QWidget*>(QLatin1String(b.box));
    EXPECT_NE(box, nullptr) << b.box;
    return box;
}

}  // namespace

dlg::Answer TwoWorkstationRun::AnsweringDialogs::message(const dlg::MessageRequest& request)
{
    texts.push_back(request.text);
    return request.buttons == dlg::Buttons::Ok ? dlg::Answer::Ok : dlg::Answer::Yes;
}

TwoWorkstationRun::TwoWorkstationRun(QString databaseFile)
    : file_(std::move(databaseFile)), primary_(state().MainDatabase), reader_(db::Database::open(file_))
{
    previousDialogs_ = &dlg::dialogs();
    dlg::setDialogService(&answers_);
    const QByteArray rounds = qgetenv("VORNA_WORKSTATION_ROUNDS");
    rounds_ = rounds.isEmpty() ? 6 : rounds.toInt();
    const QByteArray seed = qgetenv("VORNA_WORKSTATION_SEED");
    seed_ = seed.isEmpty() ? QRandomGenerator::global()->generate() : seed.toUInt();
    random_.seed(seed_);
}

TwoWorkstationRun::~TwoWorkstationRun()
{
    state().MainDatabase = primary_;
    stations_.clear();
    dlg::setDialogService(previousDialogs_);
}

void TwoWorkstationRun::as(Workstation& w, const std::function<void()>& fn)
{
    state().MainDatabase = w.database;
    fn();
    state().MainDatabase = primary_;
}

std::optional<db::Recordset> TwoWorkstationRun::rowOf(const TestedWindow& tested, int key)
{
    db::Recordset rs = reader_.openRecordset(QString::fromLatin1(tested.table));
    if (key <= 0) {
        rs.MoveFirst();
        return rs;
    }
    rs.FindFirst(QStringLiteral("%1 = %2").arg(QLatin1String(tested.keyField)).arg(key));
    if (rs.NoMatch())
        return std::nullopt;
    return rs;
}

QString TwoWorkstationRun::storedValue(const TestedWindow& tested, int key, const char* field)
{
    const std::optional<db::Recordset> rs = rowOf(tested, key);
    return rs ? canonical(rs->field(QString::fromLatin1(field))) : QStringLiteral("<gone>");
}

QString TwoWorkstationRun::wholeRow(const TestedWindow& tested, int key)
{
    const std::optional<db::Recordset> rs = rowOf(tested, key);
    if (!rs)
        return QStringLiteral("<gone>");
    QString all;
    for (const QString& f : rs->fieldNames())
        all += f + u'=' + canonical(rs->field(f)) + u'|';
    return all;
}

long TwoWorkstationRun::auditRows() { return reader_.openRecordset(QStringLiteral("LOGUI")).RecordCount(); }

void TwoWorkstationRun::unrelatedRefusal(Workstation& w)
{
    auto t = w.database.transaction();
    db::Recordset log = w.database.openRecordset(QStringLiteral("LOGUI"));
    log.AddNew();
    log.setField(QStringLiteral("REMARKS"), Variant(QStringLiteral("RECUSADO")));
    log.Update();
}

void TwoWorkstationRun::deleteElsewhere(const TestedWindow& tested, int key)
{
    db::Database other = db::Database::open(file_);
    db::Recordset rs = other.openRecordset(QString::fromLatin1(tested.table));
    rs.FindFirst(QStringLiteral("%1 = %2").arg(QLatin1String(tested.keyField)).arg(key));
    rs.Delete();
}

void TwoWorkstationRun::run(const TestedWindow& tested, const std::function<int()>& newRecord)
{
    for (int round = 0; round < rounds_ && !::testing::Test::HasFailure(); ++round) {
        const int key = newRecord();
        stations_.clear();
        stations_.resize(2);
        for (Workstation& w : stations_) {
            w.database = db::Database::open(file_);
            as(w, [&] { w.window.reset(tested.make()); });
        }
        steps_.clear();
        bool gone = false;
        truth_.clear();
        for (const BoxSpec& b : tested.boxes)
            truth_[b.field] = storedValue(tested, key, b.field);
        for (int step = 0; step < 24 && !::testing::Test::HasFailure(); ++step) {
            const int who = int(random_.bounded(2));
            Workstation& w = stations_[size_t(who)];
            const QString before = wholeRow(tested, key);
            const long auditBefore = auditRows();
            const size_t boxesBefore = answers_.texts.size();
            // Mostly typing and saving, now and then showing again, a refusal
            // elsewhere on the same connection or a deletion.
            const int roll = int(random_.bounded(100));
            int action = roll < 8 ? 0 : roll < 58 ? 1 : roll < 85 ? 2 : roll < 93 ? 3 : 4;
            if (!w.shown && action >= 1)
                action = gone ? 4 : 0;
            if (action == 0) {
                steps_ << QStringLiteral("%1 shows").arg(who);
                showStep(tested, w, key, gone);
            } else if (action == 1) {
                const BoxSpec& b = tested.boxes[random_.bounded(quint32(tested.boxes.size()))];
                QWidget* box = boxOf(*w.window, b);
                if (b.kind == BoxKind::Flag) {
                    const bool tick = boxState(box) != u"1";
                    steps_ << QStringLiteral("%1 %2 %3").arg(who).arg(tick ? "ticks" : "unticks", QLatin1String(b.field));
                    setBoxState(box, tick ? QStringLiteral("1") : QStringLiteral("0"));
                } else {
                    const QString value = b.typed[random_.bounded(quint32(b.typed.size()))];
                    steps_ << QStringLiteral("%1 types \"%2\" into %3").arg(who).arg(value, QLatin1String(b.field));
                    setBoxState(box, value);
                }
            } else if (action == 2) {
                steps_ << QStringLiteral("%1 saves").arg(who);
                saveStep(tested, w, key, gone, before, auditBefore, boxesBefore);
            } else if (action == 3) {
                steps_ << QStringLiteral("%1 has a save refused in another window").arg(who);
                unrelatedRefusal(w);
                EXPECT_EQ(wholeRow(tested, key), before) << trail(tested);
            } else if (!gone && (tested.remove || tested.deletedElsewhere) && random_.bounded(3) == 0) {
                steps_ << QStringLiteral("%1 deletes").arg(who);
                if (tested.remove)
                    as(w, [&] { tested.remove(*w.window); });
                else
                    deleteElsewhere(tested, key);
                gone = true;
                w.shown = w.shown && !tested.remove;
                EXPECT_EQ(wholeRow(tested, key), "<gone>") << trail(tested);
                EXPECT_EQ(auditRows(), auditBefore + (tested.writesAudit && tested.remove ? 1 : 0)) << trail(tested);
            } else {
                steps_ << QStringLiteral("%1 waits").arg(who);
            }
            if (!gone)
                for (const BoxSpec& b : tested.boxes)
                    EXPECT_EQ(storedValue(tested, key, b.field), truth_[b.field]) << b.field << trail(tested);
        }
        for (Workstation& w : stations_)
            as(w, [&] { w.window.reset(); });
        stations_.clear();
        // What the windows left to delete later goes now, as an event loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void TwoWorkstationRun::showStep(const TestedWindow& tested, Workstation& w, int key, bool gone)
{
    as(w, [&] { tested.show(*w.window, key); });
    w.shown = !gone && tested.isShown(*w.window);
    EXPECT_EQ(w.shown, !gone) << trail(tested);
    if (!w.shown)
        return;
    for (const BoxSpec& b : tested.boxes) {
        const QString stored = storedValue(tested, key, b.field);
        w.base[b.field] = stored;
        w.boxes[b.field] = boxState(boxOf(*w.window, b));
        EXPECT_EQ(w.boxes[b.field], shows(b, stored)) << b.field << trail(tested);
    }
}

void TwoWorkstationRun::saveStep(const TestedWindow& tested, Workstation& w, int key, bool gone, const QString& before,
                                 long auditBefore, size_t boxesBefore)
{
    // The model: the boxes changed since the show, what each writes, and
    // whether another workstation stored something else in one of them.
    std::map<std::string, QString> typed, written;
    bool conflict = false;
    for (const BoxSpec& b : tested.boxes) {
        typed[b.field] = boxState(boxOf(*w.window, b));
        if (typed[b.field] == w.boxes[b.field])
            continue;
        // A box retyped to the value it showed ("2,5" over "2,50") writes nothing.
        const std::optional<QString> value = writes(b, typed[b.field]);
        if (!value || *value == w.base[b.field])
            continue;
        written[b.field] = *value;
        const QString stored = storedValue(tested, key, b.field);
        if (stored != w.base[b.field] && stored != *value)
            conflict = true;
    }
    const QString record = tested.recordName(*w.window);
    as(w, [&] { tested.save(*w.window); });
    const std::vector<QString> told(answers_.texts.begin() + std::ptrdiff_t(boxesBefore), answers_.texts.end());
    if (gone || conflict) {
        EXPECT_EQ(wholeRow(tested, key), before) << trail(tested);
        EXPECT_EQ(auditRows(), auditBefore) << trail(tested);
        const QString cause =
            gone ? tested.gone : msg::ChangedElsewhere + record + u'\n' + msg::ChangedElsewhereNothingStored;
        EXPECT_EQ(told, std::vector<QString>{cause}) << trail(tested);
        for (const BoxSpec& b : tested.boxes)
            EXPECT_EQ(boxState(boxOf(*w.window, b)), typed[b.field]) << b.field << " not kept" << trail(tested);
        return;
    }
    for (const auto& [field, value] : written) {
        EXPECT_EQ(storedValue(tested, key, field.c_str()), value) << field << trail(tested);
        w.base[field] = value;
        truth_[field] = value;
    }
    EXPECT_EQ(told, tested.saved.isEmpty() ? std::vector<QString>{} : std::vector<QString>{tested.saved}) << trail(tested);
    EXPECT_EQ(auditRows(), auditBefore + (tested.writesAudit ? 1 : 0)) << trail(tested);
    if (tested.staysAfterSave) {
        for (const BoxSpec& b : tested.boxes)
            w.boxes[b.field] = boxState(boxOf(*w.window, b));
    } else {
        w.shown = false;
    }
}

std::string TwoWorkstationRun::trail(const TestedWindow& tested) const
{
    return ("\n" + QStringLiteral("%1, seed %2 (VORNA_WORKSTATION_SEED), steps:\n  ").arg(tested.name).arg(seed_) +
            steps_.join(QStringLiteral("\n  ")))
        .toStdString();
}

}  // namespace vorna::test
