/*
 * Plays a seeded random run in which two workstations, each with its own connection and instance
 * of a tested window, work on one record of a table while a further connection, other_, acts as
 * another program and reads back what is stored. Each round makes the record with newRecord, opens
 * both windows and takes up to 24 random steps. A model keeps what the row must hold (truth_),
 * each workstation's last show (base, boxes), the unit tuples any writer has stored (tuples_) and
 * the rows that must not change (others_). checkTable compares that model with the table after
 * every step. as() points the program-wide main database at one workstation for each call into its
 * window, and trail() prints the seed and the steps taken whenever a check fails.
 */
#include "support/TwoWorkstationRun.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "common/RecordWindowPatternFields.h"
#include "platform/runtime/Runtime.h"
#include "support/Interact.h"
#include "support/RunCounts.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <iostream>
#include <iterator>
#include <set>

namespace vorna::test {

namespace {

// Who added the round's record: it was there before the windows opened, or
// another program added it since.
constexpr int BeforeTheWindows = -2;
// creator_ takes one of these two values, or the index (0 or 1) of the workstation whose new
// record took the key; showStep uses it to decide whether a window must find the row.
constexpr int AnotherProgram = -1;

// The audit table, counted through other_ before and after each save or delete: a refused one must
// leave the count as it was, and an accepted one adds one row only where the window writes audit.
const char* const Audit = "LOGUI";

// What the attachments window stores into one of its first slots.
const QString AttachmentPaths[] = {"/anexos/recibo.pdf", "/anexos/RECIBO.PDF", "/anexos/laudo médico.pdf"};
// Slots are drawn from 1 to this count, naming the field ANEXO1 to ANEXO3 and the line edit Text1
// to Text3 of the attachments window.
constexpr int AttachmentSlots = 3;

// What the box shows for the stored value as the run compares it.
QString display(const BoxSpec& b, const QString& stored)
{
    // Maps a stored text to the state boxState reads from the box: a Flag is "1" only for its
    // ticked value, so anything else, blank included, shows "0". An Option with ticked "S" and
    // unticked "N" gives "1" for "S", "0" for "N" and "" for anything else, the state of a group
    // with no button chosen.
    switch (b.kind) {
    case BoxKind::Text:
    case BoxKind::Trimmed:
    case BoxKind::TextAsTyped: return stored;
    case BoxKind::Rate: return stored.isEmpty() ? QString() : b.showsRate(stored.toDouble());
    case BoxKind::Flag: return stored == b.ticked ? QStringLiteral("1") : QStringLiteral("0");
    case BoxKind::Option:
        if (stored == b.ticked)
            return QStringLiteral("1");
        return stored == b.unticked ? QStringLiteral("0") : QString();
    case BoxKind::Unshown: return {};
    }
    return {};
}

// The inverse of display: what a save writes for a box state, or nullopt for no write. A Text box
// writes its text untrimmed unless it is blank, a Trimmed one writes it trimmed, a TextAsTyped one
// writes even an empty text, and a Flag always writes one of its two values.
std::optional<QString> writtenForm(const BoxSpec& b, const QString& shown)
{
    switch (b.kind) {
    case BoxKind::Text:
        if (rt::Trim(shown).isEmpty())
            return std::nullopt;
        return shown;
    case BoxKind::Trimmed:
        if (rt::Trim(shown).isEmpty())
            return std::nullopt;
        return rt::Trim(shown);
    case BoxKind::TextAsTyped: return shown;
    case BoxKind::Rate:
        if (shown.isEmpty())
            return std::nullopt;
        // Fifteen significant digits in 'g' form drop trailing zeros, so two typings of the same
        // number give one written text and compare equal with what holds finds stored.
        return QString::number(rt::CDbl(Variant(shown)), 'g', 15);
    case BoxKind::Flag: return shown == u"1" ? b.ticked : b.unticked;
    case BoxKind::Option:
        if (shown.isEmpty())
            return std::nullopt;
        return shown == u"1" ? b.ticked : b.unticked;
    case BoxKind::Unshown: return std::nullopt;
    }
    return std::nullopt;
}

// An option button of a group none of which is chosen: the empty text.
QString boxState(QWidget* box)
{
    if (auto* button = qobject_cast<QAbstractButton*>(box)) {
        if (button->isChecked())
            return QStringLiteral("1");
        // Qt makes auto-exclusive radio buttons with one parent a group, so the siblings are
        // looked at directly.
        if (qobject_cast<QRadioButton*>(box) && button->autoExclusive()) {
            const auto group = button->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
            if (std::none_of(group.begin(), group.end(), [](const QRadioButton* b) { return b->isChecked(); }))
                return QString();
        }
        return QStringLiteral("0");
    }
    // Anything that is not a button is read as text.
    return record::boxText(box);
}

void setBoxState(QWidget* box, const QString& state)
{
    if (auto* button = qobject_cast<QAbstractButton*>(box)) {
        // Qt will not uncheck the checked button of an auto-exclusive group, so asking for "0" can
        // leave it checked; the loop below then checks a sibling, which unchecks this one.
        button->setChecked(state == u"1");
        // The chosen option of a group is left by choosing another.
        if (button->isChecked() && state != u"1" && button->autoExclusive())
            for (auto* other : button->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                if (other != button && other->autoExclusive()) {
                    other->setChecked(true);
                    break;
                }
    } else
        record::setBoxText(box, state);
}

// A missing box records a failure and still returns null, so the caller's later use of the widget
// decides what happens next.
QWidget* boxOf(ui::Window& window, const BoxSpec& b)
{
    auto* box = window.findChild<QWidget*>(QLatin1String(b.box));
    EXPECT_NE(box, nullptr) << b.box;
    return box;
}

// States are keyed by field name, the keys of typed, w.boxes and the kept maps that callers
// compare.
std::map<std::string, QString> boxStates(ui::Window& window, const std::vector<BoxSpec>& boxes)
{
    std::map<std::string, QString> states;
    for (const BoxSpec& b : boxes)
        states[b.field] = boxState(boxOf(window, b));
    return states;
}

// A field absent from the row counts as Null.
bool isNullIn(const StoredRow& row, const std::string& field)
{
    const auto it = row.values.find(field);
    return it == row.values.end() || it->second.isNull();
}

// The values another program stores in the box's field: Null and what the
// box shows for it. None for a box that shows nothing of its field.
std::vector<QVariant> nullLike(const BoxSpec& b)
{
    // Choices nullElsewhereStep draws from; an empty list keeps the box out of that step.
    switch (b.kind) {
    case BoxKind::Text:
    case BoxKind::TextAsTyped:
    case BoxKind::Trimmed: return {QVariant(), QVariant(QString())};
    case BoxKind::Rate: return {QVariant(), QVariant(0.0)};
    case BoxKind::Flag: return {QVariant(), QVariant(b.unticked)};
    case BoxKind::Option: return {QVariant(), QVariant(QString())};
    case BoxKind::Unshown: return {};
    }
    return {};
}

// The exact text a refused save shows: the changed-elsewhere message, the record's name, a line
// break and the nothing-stored notice.
QString changedElsewhere(const QString& record)
{
    return msg::ChangedElsewhere + record + u'\n' + msg::ChangedElsewhereNothingStored;
}

}  // namespace

// Boxes with only an OK button are recorded in texts and answered OK; every other box is answered
// Yes without being recorded, so confirmations go ahead and only the information boxes can be
// checked through toldSince.
dlg::Answer TwoWorkstationRun::AnsweringDialogs::message(const dlg::MessageRequest& request)
{
    if (request.buttons == dlg::Buttons::Ok) {
        texts.push_back(request.text);
        return dlg::Answer::Ok;
    }
    return dlg::Answer::Yes;
}

// primary_ keeps the fixture's main database so that as() and the destructor can put it back;
// other_ opens the same file on its own.
TwoWorkstationRun::TwoWorkstationRun(QString databaseFile)
    : file_(std::move(databaseFile)), primary_(state().MainDatabase), other_(file_)
{
    // Refused before the boxes are answered here: a constructor that throws
    // runs no destructor to give them back.
    rounds_ = countFromEnvironment("VORNA_WORKSTATION_ROUNDS", 6);
    // The dialogs that were in place before are kept here and restored by the destructor.
    previousDialogs_ = &dlg::dialogs();
    dlg::setDialogService(&answers_);
    const QByteArray seed = qgetenv("VORNA_WORKSTATION_SEED");
    // Each run without a seed takes a new one; a failure prints it for the replay.
    seed_ = seed.isEmpty() ? QRandomGenerator::global()->generate() : seed.toUInt();
    random_.seed(seed_);
}

// The main database is restored before the stations and their windows go, and the dialogs last.
TwoWorkstationRun::~TwoWorkstationRun()
{
    state().MainDatabase = primary_;
    stations_.clear();
    dlg::setDialogService(previousDialogs_);
}

// The window code inside fn reaches the database through the main database, so swapping it makes
// that code act as the workstation. A gtest ASSERT inside fn only leaves the lambda, so the
// restore below still runs.
void TwoWorkstationRun::as(Workstation& w, const std::function<void()>& fn)
{
    state().MainDatabase = w.database;
    fn();
    state().MainDatabase = primary_;
}

// Callers take answers_.texts.size() before an action and pass it here to get only the messages
// that action showed.
std::vector<QString> TwoWorkstationRun::toldSince(size_t before) const
{
    return {answers_.texts.begin() + std::ptrdiff_t(before), answers_.texts.end()};
}

// Computed fields are skipped by checkTable, because the window derives them and the model does
// not.
bool TwoWorkstationRun::isComputed(const std::string& field) const
{
    return tested_->computed.contains(QString::fromStdString(field));
}

// Returns null for a field no box shows, such as the computed fields of a unit.
const BoxSpec* TwoWorkstationRun::boxFor(const std::string& field) const
{
    for (const BoxSpec& b : tested_->boxes)
        if (field == b.field)
            return &b;
    return nullptr;
}

// A box with nullShows shows another field while its own field is Null: for example, a Null field
// with nullShows "X" displays the stored text of "X".
QString TwoWorkstationRun::shows(const BoxSpec& b, const StoredRow& row) const
{
    return display(b, row.text(b.nullShows && isNullIn(row, b.field) ? b.nullShows : b.field));
}

// Null and the empty text alike, numbers by value; a box that shows another
// field for a Null tells its Null apart.
bool TwoWorkstationRun::sameStored(const StoredRow& a, const StoredRow& b, const std::string& field) const
{
    const BoxSpec* box = boxFor(field);
    if (box && box->nullShows && isNullIn(a, field) != isNullIn(b, field))
        return false;
    return a.text(field) == b.text(field);
}

// A save writes a text or a number, never Null.
bool TwoWorkstationRun::holds(const StoredRow& row, const std::string& field, const QString& value) const
{
    const BoxSpec* box = boxFor(field);
    if (box && box->nullShows && isNullIn(row, field))
        return false;
    return row.text(field) == value;
}

// Unshown boxes have no display rule of their own, so the tested window's storedForm decides what
// they write.
std::optional<QString> TwoWorkstationRun::writes(const BoxSpec& b, const QString& holds) const
{
    if (b.kind == BoxKind::Unshown)
        return tested_->storedForm(b.field, holds);
    return writtenForm(b, holds);
}

// Reads the row through other_, as another program sees it now; the result is empty when the
// record is known gone or its row id is no longer in the table.
std::optional<StoredRow> TwoWorkstationRun::recordRow()
{
    if (gone_)
        return std::nullopt;
    std::map<qint64, StoredRow> rows = other_.rows(tested_->table);
    const auto it = rows.find(rowid_);
    if (it == rows.end())
        return std::nullopt;
    return it->second;
}

// Makes a row the round's record. Raising generation_ makes every window shown before this call
// stale, so its saves, deletes and attachments are expected to be refused. Each unit's list of
// allowed tuples starts again with this row's own values.
void TwoWorkstationRun::becomeRecord(qint64 rowid, const StoredRow& row)
{
    rowid_ = rowid;
    truth_ = row;
    gone_ = false;
    ++generation_;
    tuples_.assign(tested_->units.size(), {});
    for (size_t u = 0; u < tested_->units.size(); ++u) {
        QStringList tuple;
        for (const QString& f : tested_->units[u])
            tuple << row.text(f.toStdString());
        tuples_[u].push_back(tuple);
    }
}

// Checks the record field by field against truth_, except computed fields. Each unit must hold a
// tuple that some writer stored as a whole, never a mix of two saves. Every other row must match
// others_, none may appear, and none may go.
void TwoWorkstationRun::checkTable()
{
    const std::map<qint64, StoredRow> rows = other_.rows(tested_->table);
    if (!gone_) {
        const auto it = rows.find(rowid_);
        if (it == rows.end()) {
            ADD_FAILURE() << "the record's row is gone" << trail();
        } else {
            const StoredRow& row = it->second;
            for (const auto& [field, value] : truth_.values) {
                if (!isComputed(field)) {
                    EXPECT_EQ(row.text(field), truth_.text(field)) << field << trail();
                    EXPECT_TRUE(sameStored(row, truth_, field)) << field << " Null or empty" << trail();
                }
            }
            for (size_t u = 0; u < tested_->units.size(); ++u) {
                QStringList tuple;
                for (const QString& f : tested_->units[u])
                    tuple << row.text(f.toStdString());
                // A unit mixing, for instance, one save's first field with another save's second
                // field matches no recorded tuple and fails here.
                EXPECT_TRUE(std::find(tuples_[u].begin(), tuples_[u].end(), tuple) != tuples_[u].end())
                    << "unit " << tuple.join(u',').toStdString() << " stored by no one save" << trail();
            }
        }
    }
    for (const auto& [rowid, row] : rows) {
        if (!gone_ && rowid == rowid_)
            continue;
        const auto it = others_.find(rowid);
        if (it == others_.end()) {
            ADD_FAILURE() << "a row appeared: " << row.whole().toStdString() << trail();
        } else {
            EXPECT_TRUE(row == it->second) << "another row changed:\n  was " << it->second.whole().toStdString()
                                           << "\n  now " << row.whole().toStdString() << trail();
        }
    }
    for (const auto& [rowid, row] : others_)
        EXPECT_TRUE(rows.count(rowid)) << "another row is gone: " << row.whole().toStdString() << trail();
}

void TwoWorkstationRun::run(const TestedWindow& tested, const std::function<int()>& newRecord)
{
    tested_ = &tested;
    // Told before the run: a crash, a sanitizer's report or a timeout ends it with no trail.
    std::cout << tested.name << ", seed " << seed_ << " (VORNA_WORKSTATION_SEED)" << std::endl;
    // Rows from before the run; at the start of each round every row added since is removed, so
    // each round sees only these plus its own.
    const std::map<qint64, StoredRow> before = other_.rows(tested.table);
    for (int round = 0; round < rounds_ && !::testing::Test::HasFailure(); ++round) {
        // Each round on a table of the rows the run began with and its own.
        for (const auto& [rowid, row] : other_.rows(tested.table))
            if (!before.count(rowid))
                other_.remove(tested.table, rowid);
        // A key of 0 or less accepts the first row of the table, as others_ is ordered by row id;
        // any other key must match keyField.
        key_ = newRecord();
        others_ = other_.rows(tested.table);
        auto record = others_.end();
        for (auto it = others_.begin(); it != others_.end() && record == others_.end(); ++it)
            if (key_ <= 0 || it->second.text(tested.keyField) == QString::number(key_))
                record = it;
        ASSERT_NE(record, others_.end()) << tested.name << ": no row holds " << key_;
        // Starts at 0 so that becomeRecord sets it to 1; recodedAway_ is cleared because each
        // round recodes afresh.
        generation_ = 0;
        recodedAway_.clear();
        becomeRecord(record->first, record->second);
        creator_ = BeforeTheWindows;
        // others_ now holds only the rows every step must leave untouched.
        others_.erase(record);

        stations_.clear();
        stations_.resize(2);
        for (size_t i = 0; i < stations_.size(); ++i) {
            Workstation& w = stations_[i];
            w.index = int(i);
            // Each workstation opens its own connection, and its window is made while that
            // connection is the main database.
            w.database = db::Database::open(file_);
            as(w, [&] { w.window.reset(tested.make()); });
        }
        steps_.clear();
        // Rolls 0–7 show. Rolls 40–47 attach or pick when the window supports them, and rolls
        // 36–39 change a field elsewhere while the record exists. Other rolls below 48 type, 48–69
        // save, 70–73 write audit elsewhere, and 74–79 delete. Each higher range runs only when
        // its feature exists, and otherwise the roll falls to the next one. For example, 76
        // without remove but with deletedElsewhere runs elsewhereStep, while 96 with no refused
        // values saves.
        for (step_ = 0; step_ < 24 && !::testing::Test::HasFailure(); ++step_) {
            Workstation& w = stations_[random_.bounded(quint32(stations_.size()))];
            const int roll = int(random_.bounded(100));
            const bool deletes = tested.remove || tested.deletedElsewhere;
            const bool sideSteps = bool(tested.openAttachments) || tested.picks > 0;
            if (roll < 8) {
                showStep(w);
            } else if (roll >= 40 && roll < 48 && sideSteps) {
                const bool attaches = tested.openAttachments && (tested.picks == 0 || random_.bounded(2) == 0);
                if (!w.shown)
                    showStep(w);
                else
                    attaches ? attachmentsStep(w) : pickStep(w);
            } else if (roll >= 36 && roll < 40 && !gone_) {
                // Skipped once the record is gone, as there is no row left to update.
                nullElsewhereStep();
            } else if (roll < 48) {
                w.shown ? typeStep(w) : showStep(w);
            } else if (roll < 70) {
                w.shown ? saveStep(w) : showStep(w);
            } else if (roll < 74) {
                steps_ << QStringLiteral("%1 has a save refused in another window").arg(w.index);
                // This audit write goes through w's connection inside a transaction that lives
                // only for this branch; checkTable then confirms that the record and the other
                // rows are untouched.
                auto t = w.database.transaction();
                db::Recordset log = w.database.openRecordset(QLatin1String(Audit));
                log.AddNew();
                log.setField(QStringLiteral("REMARKS"), Variant(QStringLiteral("RECUSADO")));
                log.Update();
            } else if (roll < 80 && tested.remove) {
                w.shown ? deleteStep(w) : showStep(w);
            } else if (roll < 85 && deletes) {
                elsewhereStep();
            } else if (roll < 91 && tested.clear) {
                newRecordStep(w);
            } else if (roll < 95 && tested.moveAway) {
                moveStep(w);
            } else if (roll >= 95 && !tested.refused.empty()) {
                w.shown ? refusedSaveStep(w) : showStep(w);
            } else {
                w.shown ? saveStep(w) : showStep(w);
            }
            // Every step ends with the table compared against the model, and the loop stops at the
            // first failure so that trail() describes the point where things went wrong.
            checkTable();
        }
        // Each window is destroyed as its own workstation, so anything it does on closing goes
        // through its own connection.
        for (Workstation& w : stations_)
            as(w, [&] { w.window.reset(); });
        stations_.clear();
        // What the windows left to delete later goes now, as an event loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void TwoWorkstationRun::showStep(Workstation& w)
{
    steps_ << QStringLiteral("%1 shows").arg(w.index);
    // Every show asks for key_, whatever record the window was on before.
    as(w, [&] { tested_->show(*w.window, key_); });
    w.picked.clear();
    w.attached.clear();
    const std::optional<StoredRow> row = recordRow();
    // The window counts as showing the record only if the row still exists and the window says it
    // shows; picks and attachments from an earlier show no longer apply.
    w.shown = row && tested_->isShown(*w.window);
    // A window's recordset need not take in rows other connections added
    // since it opened.
    const bool reaches = tested_->reachesRowsAddedElsewhere || creator_ == BeforeTheWindows || creator_ == w.index;
    // A row added by another connection after this window opened may be invisible to it. For
    // example, with creator_ 1, workstation 0 and reachesRowsAddedElsewhere false, either outcome
    // is accepted; a missing row must always leave the window empty.
    if (reaches || !row) {
        EXPECT_EQ(tested_->isShown(*w.window), row.has_value()) << trail();
    }
    if (!w.shown)
        return;
    // The show's generation, the row and the box states become the base that saveStep and
    // deleteStep compare against.
    w.generation = generation_;
    w.base = *row;
    w.boxes = boxStates(*w.window, tested_->boxes);
    for (const BoxSpec& b : tested_->boxes)
        EXPECT_EQ(w.boxes[b.field], shows(b, *row)) << b.field << trail();
}

void TwoWorkstationRun::typeStep(Workstation& w)
{
    const BoxSpec& b = tested_->boxes[random_.bounded(quint32(tested_->boxes.size()))];
    QWidget* box = boxOf(*w.window, b);
    // Flags and options are toggled from their current state, and every other box gets one of its
    // spec's typed texts, which may be blank or the same as shown.
    if (b.kind == BoxKind::Flag || b.kind == BoxKind::Option) {
        const bool tick = boxState(box) != u"1";
        steps_ << QStringLiteral("%1 %2 %3").arg(w.index).arg(tick ? "ticks" : "unticks", QLatin1String(b.field));
        setBoxState(box, tick ? QStringLiteral("1") : QStringLiteral("0"));
    } else {
        const QString value = b.typed[random_.bounded(quint32(b.typed.size()))];
        steps_ << QStringLiteral("%1 types \"%2\" into %3").arg(w.index).arg(value, QLatin1String(b.field));
        setBoxState(box, value);
    }
}

// A refused action writes no audit row, shows exactly one message, cause, and leaves every box as
// it was typed.
void TwoWorkstationRun::expectRefused(Workstation& w, const std::map<std::string, QString>& typed, long auditBefore,
                                      const std::vector<QString>& told, const QString& cause)
{
    EXPECT_EQ(other_.count(Audit), auditBefore) << trail();
    EXPECT_EQ(told, std::vector<QString>{cause}) << trail();
    for (const auto& [field, state] : boxStates(*w.window, tested_->boxes))
        EXPECT_EQ(state, typed.at(field)) << field << " not kept" << trail();
}

void TwoWorkstationRun::saveStep(Workstation& w)
{
    steps_ << QStringLiteral("%1 saves").arg(w.index);
    const TestedWindow& tested = *tested_;
    const std::map<std::string, QString> typed = boxStates(*w.window, tested.boxes);
    const long auditBefore = other_.count(Audit);
    const size_t toldBefore = answers_.texts.size();
    const QString record = tested.recordName(*w.window);
    // A window that only adds is expected to save silently without writing audit, and it is
    // treated as not shown afterwards.
    if (tested.addsOnly) {
        as(w, [&] { tested.save(*w.window); });
        EXPECT_EQ(toldSince(toldBefore), std::vector<QString>{}) << trail();
        EXPECT_EQ(other_.count(Audit), auditBefore) << trail();
        w.shown = false;
        return;
    }
    // A record that is gone, or one that replaced the record this window showed, must be refused
    // with the window's gone message.
    if (gone_ || w.generation != generation_) {
        as(w, [&] { tested.save(*w.window); });
        expectRefused(w, typed, auditBefore, toldSince(toldBefore), tested.gone);
        w.shown = w.shown && tested.isShown(*w.window);
        return;
    }

    // The window's own check of the typed values comes before any comparison with the stored row;
    // when emptiesBoxes is set, every box is expected blank afterwards.
    if (tested.ownRefusal)
        if (const std::optional<TestedWindow::OwnRefusal> refusal = tested.ownRefusal(typed)) {
            as(w, [&] { tested.save(*w.window); });
            std::map<std::string, QString> kept = typed;
            if (refusal->emptiesBoxes)
                for (auto& [field, state] : kept)
                    state.clear();
            expectRefused(w, kept, auditBefore, toldSince(toldBefore), refusal->told);
            return;
        }

    // The model: the boxes changed since the show and what each writes; a
    // unit any of them belongs to is written whole; a field another
    // workstation stored otherwise since the show refuses the save.
    const StoredRow stored = *recordRow();
    std::map<std::string, QString> written;
    std::set<std::string> measured;
    std::set<std::string> computedAsStored;
    for (const BoxSpec& b : tested.boxes) {
        // Such a window writes every box that produces a value, whether or not the box was
        // changed.
        if (tested.writesEveryBox) {
            if (const std::optional<QString> value = writes(b, typed.at(b.field)))
                written[b.field] = *value;
            continue;
        }
        if (typed.at(b.field) == w.boxes[b.field])
            continue;
        // A box retyped to the value it showed ("2,5" over "2,50") writes nothing.
        const std::optional<QString> value = writes(b, typed.at(b.field));
        // A box is written only when its written form differs from what the show's row held.
        if (value && !holds(w.base, b.field, *value))
            written[b.field] = *value;
    }
    // What a pick put in boxes the run does not type: written where it is
    // other than shown.
    for (const auto& [field, value] : w.picked)
        if (tested.writesEveryBox || !holds(w.base, field, value))
            written[field] = value;
    std::vector<size_t> touched;
    // For each unit touched by a write: all of its box fields are written, and all of its fields
    // are measured against a change made elsewhere. If each box's written value equals what is
    // stored now, the window's computed fields come out as stored, so they do not conflict.
    for (size_t u = 0; u < tested.units.size(); ++u) {
        const auto& unit = tested.units[u];
        // A box of the unit that writes another value than shown writes the
        // unit; one retyped to the same value or emptied (writing nothing)
        // is no change.
        const auto changed = [&](const QString& f) { return written.count(f.toStdString()) > 0; };
        if (std::none_of(unit.begin(), unit.end(), changed))
            continue;
        touched.push_back(u);
        // The window computes the unit's other fields from its boxes: boxes
        // saved as stored compute what is stored, which then is no change.
        bool boxesAsStored = true;
        for (const QString& name : unit) {
            const std::string f = name.toStdString();
            measured.insert(f);
            const BoxSpec* b = boxFor(f);
            if (!b)
                continue;  // computed by the window from the others: measured, written as the window computes it
            if (const std::optional<QString> value = writes(*b, typed.at(f))) {
                written[f] = *value;
                boxesAsStored = boxesAsStored && holds(stored, f, *value);
            }
        }
        if (boxesAsStored)
            for (const QString& name : unit)
                if (!boxFor(name.toStdString()))
                    computedAsStored.insert(name.toStdString());
    }
    // The fields another workstation stored otherwise since the show, as the
    // trail tells them when the window does not refuse.
    QStringList elsewhere;
    const auto asText = [](const StoredRow& row, const std::string& field) {
        return isNullIn(row, field) ? QStringLiteral("(Null)") : row.text(field);
    };
    // A field whose stored value moved away from the show conflicts unless this save writes that
    // same value. For example, shown "A", stored "B" by another writer, writing "C" refuses the
    // save, but writing "B" is accepted.
    for (const auto& [field, value] : written)
        if (!tested.writesEveryBox && !sameStored(stored, w.base, field) && !holds(stored, field, value))
            elsewhere << QStringLiteral("%1 shown \"%2\", stored \"%3\", written \"%4\"")
                             .arg(QString::fromStdString(field), asText(w.base, field), asText(stored, field), value);
    // A measured field this save does not write, that changed since the show, and that is not
    // computed as stored also refuses the save.
    for (const std::string& field : measured)
        if (!written.count(field) && !computedAsStored.count(field) && !sameStored(stored, w.base, field))
            elsewhere << QStringLiteral("%1 shown \"%2\", stored \"%3\"")
                             .arg(QString::fromStdString(field), asText(w.base, field), asText(stored, field));
    // A field written or measured from a show of its Null brings the field its
    // box showed instead.
    std::set<std::string> weighed = measured;
    for (const auto& [field, value] : written)
        weighed.insert(field);
    // The field a Null box showed instead was part of what the user saw, so a change to that field
    // since the show also refuses the save.
    if (!tested.writesEveryBox)
        for (const std::string& field : weighed) {
            const BoxSpec* b = boxFor(field);
            if (b && b->nullShows && isNullIn(w.base, field) && !sameStored(stored, w.base, b->nullShows))
                elsewhere << QStringLiteral("%1 shown for a Null %2 \"%3\", stored \"%4\"")
                                 .arg(QLatin1String(b->nullShows), QString::fromStdString(field),
                                      asText(w.base, b->nullShows), asText(stored, b->nullShows));
        }
    const bool conflict = !elsewhere.isEmpty();
    if (conflict)
        steps_ << QStringLiteral("  (changed elsewhere: %1)").arg(elsewhere.join(QStringLiteral("; ")));

    // conflict predicts the outcome: a refused save must change nothing, show changedElsewhere and
    // keep the typed boxes.
    as(w, [&] { tested.save(*w.window); });
    const std::vector<QString> told = toldSince(toldBefore);
    if (conflict) {
        expectRefused(w, typed, auditBefore, told, changedElsewhere(record));
        return;
    }
    // The accepted save's written values become both the expected row and this window's new base.
    for (const auto& [field, value] : written) {
        truth_.values[field] = QVariant(value);
        w.base.values[field] = QVariant(value);
    }
    // The model cannot compute a unit's derived fields, so the stored tuple of each touched unit
    // is read back, allowed in tuples_, and its non-box fields are adopted into truth_ and base.
    if (const std::optional<StoredRow> row = recordRow()) {
        for (size_t u : touched) {
            QStringList tuple;
            for (const QString& f : tested.units[u]) {
                tuple << row->text(f.toStdString());
                if (!boxFor(f.toStdString())) {
                    truth_.values[f.toStdString()] = row->values.at(f.toStdString());
                    w.base.values[f.toStdString()] = row->values.at(f.toStdString());
                }
            }
            tuples_[u].push_back(tuple);
        }
    }
    // An accepted save shows only the window's saved message, if it has one, and adds an audit row
    // only when writesAudit is set.
    EXPECT_EQ(told, tested.saved.isEmpty() ? std::vector<QString>{} : std::vector<QString>{tested.saved}) << trail();
    EXPECT_EQ(other_.count(Audit), auditBefore + (tested.writesAudit ? 1 : 0)) << trail();
    // A window that stays on the record takes its current boxes as the new baseline; any other
    // window counts as not shown.
    if (tested.staysAfterSave)
        w.boxes = boxStates(*w.window, tested.boxes);
    else
        w.shown = false;
}

// Tries a value the window refuses on a shown record, expects the refusal, then types an accepted
// value and saves normally. With no such value, or when the attempt would be refused anyway for
// being stale, gone or add-only, it falls back to a plain save.
void TwoWorkstationRun::refusedSaveStep(Workstation& w)
{
    const TestedWindow& tested = *tested_;
    std::vector<const RefusedValue*> onShown;
    for (const RefusedValue& r : tested.refused)
        if (!r.onNewRecord && boxFor(r.field))
            onShown.push_back(&r);
    if (onShown.empty() || tested.addsOnly || gone_ || w.generation != generation_)
        return saveStep(w);
    const RefusedValue& r = *onShown[random_.bounded(quint32(onShown.size()))];
    const BoxSpec& b = *boxFor(r.field);
    steps_ << QStringLiteral("%1 types \"%2\" into %3 and saves").arg(w.index).arg(r.typed, QLatin1String(r.field));
    setBoxState(boxOf(*w.window, b), r.typed);
    const std::map<std::string, QString> typed = boxStates(*w.window, tested.boxes);
    const long auditBefore = other_.count(Audit);
    const size_t toldBefore = answers_.texts.size();
    const QString record = tested.recordName(*w.window);
    as(w, [&] { tested.save(*w.window); });
    // A message containing %1 gets the record's name.
    expectRefused(w, typed, auditBefore, toldSince(toldBefore), r.told.contains(u"%1") ? r.told.arg(record) : r.told);
    checkTable();
    const QString corrected = b.typed[random_.bounded(quint32(b.typed.size()))];
    steps_ << QStringLiteral("%1 types \"%2\" into %3").arg(w.index).arg(corrected, QLatin1String(r.field));
    setBoxState(boxOf(*w.window, b), corrected);
    saveStep(w);
}

void TwoWorkstationRun::deleteStep(Workstation& w)
{
    steps_ << QStringLiteral("%1 deletes").arg(w.index);
    const TestedWindow& tested = *tested_;
    const long auditBefore = other_.count(Audit);
    const size_t toldBefore = answers_.texts.size();
    const QString record = tested.recordName(*w.window);
    // Stale covers both a record that is gone and a window showing a record that has since been
    // replaced.
    const bool stale = gone_ || w.generation != generation_;
    std::optional<StoredRow> stored = recordRow();
    // An unshown field the window's own attachments stored is part of its show.
    const auto measured = [&](const std::string& field) {
        return !isComputed(field) &&
               (!tested.unshown.contains(QString::fromStdString(field)) || w.attached.count(field));
    };
    bool changed = false;
    // Any measured field changed since the show means the delete must be refused.
    if (!stale)
        for (const auto& [field, value] : stored->values)
            changed = changed || (measured(field) && !sameStored(*stored, w.base, field));

    as(w, [&] { tested.remove(*w.window); });
    const std::vector<QString> told = toldSince(toldBefore);
    if (stale) {
        EXPECT_EQ(other_.count(Audit), auditBefore) << trail();
        EXPECT_EQ(told, std::vector<QString>{tested.gone}) << trail();
        w.shown = w.shown && tested.isShown(*w.window);
        return;
    }
    if (changed) {
        // Refused, and the record shown again as stored.
        EXPECT_EQ(other_.count(Audit), auditBefore) << trail();
        EXPECT_EQ(told.size(), 1u) << trail();
        // Only the start of the message is checked: the changed-elsewhere text followed by the
        // record's name.
        EXPECT_TRUE(!told.empty() && told.front().startsWith(msg::ChangedElsewhere + record))
            << (told.empty() ? std::string() : told.front().toStdString()) << trail();
        // After the refusal the window shows the record as stored now, so that row becomes its new
        // base.
        w.shown = tested.isShown(*w.window);
        w.picked.clear();
        w.attached.clear();
        if (w.shown) {
            w.base = *stored;
            w.boxes = boxStates(*w.window, tested.boxes);
            for (const BoxSpec& b : tested.boxes)
                EXPECT_EQ(w.boxes[b.field], shows(b, *stored)) << b.field << trail();
        }
        return;
    }
    EXPECT_EQ(told, std::vector<QString>{}) << trail();
    EXPECT_EQ(other_.count(Audit), auditBefore + (tested.writesAudit ? 1 : 0)) << trail();
    // Once deleted, later checks expect the record's row to stay gone until another record takes
    // the key.
    gone_ = true;
    w.shown = false;
}

void TwoWorkstationRun::elsewhereStep()
{
    const TestedWindow& tested = *tested_;
    // Half of the calls recode instead, when the window supports it.
    if (tested.recodedElsewhere && random_.bounded(2) == 0)
        return recodeElsewhere();
    if (!gone_) {
        // The record's row is removed while others_ stays as it was, since the record was never
        // part of it.
        other_.remove(tested.table, rowid_);
        gone_ = true;
        // Without the rows after it, a plain addition takes its row id again.
        const bool after = random_.bounded(2) == 0;
        steps_ << QStringLiteral("another program deletes the record%1").arg(after ? " and the rows after it" : "");
        if (after) {
            // The deleted rows with higher row ids are dropped from others_ as well, so checkTable
            // does not expect them.
            for (auto it = others_.begin(); it != others_.end();) {
                if (it->first > rowid_) {
                    other_.remove(tested.table, it->first);
                    it = others_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        return;
    }
    // Another record under the same key: the deleted one's values with
    // another name, under its row id or the next free one.
    StoredRow again = truth_;
    // Only the first plain text box gets a new value, so the re-added row can be told apart from
    // the deleted one.
    for (const BoxSpec& b : tested.boxes)
        if (b.kind == BoxKind::Text || b.kind == BoxKind::TextAsTyped) {
            again.values[b.field] = QVariant(QStringLiteral("REINCLUÍDO"));
            break;
        }
    // A key that is the row id itself gives the row id with it.
    const bool keyIsRowid = again.text(tested.keyField) == QString::number(rowid_);
    // The old row id is reused only when no other row holds it; passing 0 leaves the choice of row
    // id to insert.
    const bool sameRowid = random_.bounded(2) == 0 && !others_.count(rowid_) && !keyIsRowid;
    steps_ << QStringLiteral("another program adds the key again%1").arg(sameRowid ? " under its row id" : "");
    const qint64 rowid = other_.insert(tested.table, again, sameRowid ? rowid_ : 0);
    const std::map<qint64, StoredRow> rows = other_.rows(tested.table);
    // becomeRecord raises the generation, so a window still showing the deleted record becomes
    // stale.
    becomeRecord(rowid, rows.at(rowid));
    creator_ = AnotherProgram;
}

// Another program stores Null in the field of a box, or what the box shows
// for a Null. Where a box shows another field while its own is Null, that
// field changes as often as the box's own. A value drawn may be the one
// stored: no change.
void TwoWorkstationRun::nullElsewhereStep()
{
    const TestedWindow& tested = *tested_;
    std::vector<const BoxSpec*> boxes;
    for (const BoxSpec& b : tested.boxes) {
        // Boxes excluded are those whose field is kept elsewhere and those where the window
        // refuses a blank typing on a shown record.
        const bool kept = tested.keptElsewhere.contains(QLatin1String(b.field)) ||
                          std::any_of(tested.refused.begin(), tested.refused.end(), [&](const RefusedValue& r) {
                              return !r.onNewRecord && r.field == std::string(b.field) && rt::Trim(r.typed).isEmpty();
                          });
        if (!kept && !nullLike(b).empty())
            boxes.push_back(&b);
    }
    if (boxes.empty())
        return;
    const BoxSpec& b = *boxes[random_.bounded(quint32(boxes.size()))];
    std::string field = b.field;
    std::vector<QVariant> values = nullLike(b);
    // Half the time the target is the field the box shows for a Null, set to Null or to one of the
    // box's typed texts.
    if (b.nullShows && random_.bounded(2) == 0) {
        field = b.nullShows;
        values = {QVariant()};
        for (const QString& text : b.typed)
            values.emplace_back(text);
    }
    const QVariant& value = values[random_.bounded(quint32(values.size()))];
    steps_ << QStringLiteral("another program stores %1 in %2")
                  .arg(value.isNull() ? QStringLiteral("Null") : u'"' + value.toString() + u'"',
                       QString::fromStdString(field));
    other_.update(tested.table, rowid_, field, value);
    const StoredRow row = *recordRow();
    // The value is read back from the table, so truth_ holds what the database stored rather than
    // what was sent.
    truth_.values[field] = row.values.at(field);
    // Another program's change is a tuple of each unit it touches.
    for (size_t u = 0; u < tested.units.size(); ++u) {
        if (!tested.units[u].contains(QString::fromStdString(field)))
            continue;
        QStringList tuple;
        for (const QString& f : tested.units[u])
            tuple << row.text(f.toStdString());
        tuples_[u].push_back(tuple);
    }
}

// The record leaves its key for one no row holds and stays as another row;
// once the key is free, another row of the table is recoded into it.
void TwoWorkstationRun::recodeElsewhere()
{
    const TestedWindow& tested = *tested_;
    const std::map<qint64, StoredRow> rows = other_.rows(tested.table);
    if (!gone_) {
        qint64 free = 0;
        for (const auto& [rowid, row] : rows)
            free = std::max({free, rowid, qint64(row.text(tested.keyField).toDouble())});
        ++free;
        steps_ << QStringLiteral("another program recodes the record to %1").arg(free);
        const qint64 rowid = other_.recode(tested.table, rowid_, tested.keyField, free);
        // recode returns the row's row id after the change, and that row then joins the rows that
        // must stay unchanged.
        others_[rowid] = other_.rows(tested.table).at(rowid);
        // Rows recoded away are never brought back into the key, as a window may still show them.
        recodedAway_.insert(rowid);
        gone_ = true;
        return;
    }
    // A row that was the round's record, recoded back with its stamp, is the
    // very row a window may have shown: the key goes to a row never under it.
    std::vector<qint64> candidates;
    for (const auto& [rowid, row] : others_)
        if (!recodedAway_.count(rowid))
            candidates.push_back(rowid);
    // With no candidate the step does nothing.
    if (candidates.empty())
        return;
    const auto recoded = others_.find(candidates[random_.bounded(quint32(candidates.size()))]);
    steps_ << QStringLiteral("another program recodes the row %1 into the key").arg(recoded->first);
    const qint64 rowid = other_.recode(tested.table, recoded->first, tested.keyField, key_);
    others_.erase(recoded);
    // The recoded row becomes the record, and windows shown earlier go stale.
    becomeRecord(rowid, other_.rows(tested.table).at(rowid));
    creator_ = AnotherProgram;
}

// The attachments window opened on the shown record stores a path into one
// slot. Over a record gone or put in the shown one's place it finds no row
// and stores nothing; otherwise the path is stored when it is other than the
// slot showed, and becomes part of the window's show.
void TwoWorkstationRun::attachmentsStep(Workstation& w)
{
    const TestedWindow& tested = *tested_;
    const int slot = 1 + int(random_.bounded(quint32(AttachmentSlots)));
    const QString path = AttachmentPaths[random_.bounded(quint32(std::size(AttachmentPaths)))];
    const std::string field = "ANEXO" + std::to_string(slot);
    steps_ << QStringLiteral("%1 stores \"%2\" as attachment %3").arg(w.index).arg(path).arg(slot);
    const bool stale = gone_ || w.generation != generation_;
    const std::optional<StoredRow> before = recordRow();
    const long auditBefore = other_.count(Audit);
    const size_t toldBefore = answers_.texts.size();
    as(w, [&] {
        ui::Window& attachments = *tested.openAttachments(*w.window);
        auto* box = attachments.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(slot));
        // A missing box leaves only this lambda; as() still restores the main database.
        ASSERT_NE(box, nullptr);
        box->setText(path);
        // The window is expected to close after the click, and nothing is checked in between.
        click(attachments.findChild<QWidget*>(QStringLiteral("Command2")));
        EXPECT_FALSE(attachments.isLoaded()) << trail();
        // "Sair" gives control back to the program's one owner window; each
        // workstation's window here is an instance of its own.
        w.window->Enable();
    });
    EXPECT_EQ(toldSince(toldBefore), std::vector<QString>{}) << trail();
    EXPECT_EQ(other_.count(Audit), auditBefore) << trail();
    // A stale window, a missing row or an unchanged slot stores nothing. Text comparison means
    // "/anexos/RECIBO.PDF" over "/anexos/recibo.pdf" counts as a change.
    if (stale || !before || before->text(field) == path)
        return;
    truth_.values[field] = QVariant(path);
    w.base.values[field] = QVariant(path);
    w.attached.insert(field);
}

// A pick fills boxes the run types and boxes it does not; the save writes
// them as a typed box is written.
void TwoWorkstationRun::pickStep(Workstation& w)
{
    const TestedWindow& tested = *tested_;
    // n is drawn from 0 to picks−1; a later pick that fills the same field replaces the earlier
    // value in picked.
    const int n = int(random_.bounded(quint32(tested.picks)));
    steps_ << QStringLiteral("%1 picks %2").arg(w.index).arg(n);
    std::map<std::string, QString> filled;
    as(w, [&] { filled = tested.pick(*w.window, n); });
    for (const auto& [field, value] : filled)
        w.picked[field] = value;
}

void TwoWorkstationRun::newRecordStep(Workstation& w)
{
    const TestedWindow& tested = *tested_;
    steps_ << QStringLiteral("%1 begins a new record").arg(w.index);
    as(w, [&] { tested.clear(*w.window); });
    w.shown = false;
    w.picked.clear();
    for (const BoxSpec& b : tested.newBoxes) {
        QString value;
        if (b.kind == BoxKind::Flag || b.kind == BoxKind::Option) {
            // Flags and options get a random state, while other new boxes get a non-blank text
            // from the spec, redrawn until one is found.
            value = random_.bounded(2) ? QStringLiteral("1") : QStringLiteral("0");
        } else {
            do
                value = b.typed[random_.bounded(quint32(b.typed.size()))];
            while (rt::Trim(value).isEmpty());
        }
        steps_ << QStringLiteral("%1 types \"%2\" into %3").arg(w.index).arg(value, QLatin1String(b.field));
        setBoxState(boxOf(*w.window, b), value);
    }
    std::map<qint64, StoredRow> before = other_.rows(tested.table);
    if (tested.keyBox) {
        // The freed key when the record is gone, else one nobody holds.
        int code = key_;
        if (!gone_)
            for (const auto& [rowid, row] : before)
                code = std::max(code, int(row.text(tested.keyField).toDouble()) + 1);
        steps_ << QStringLiteral("%1 types the code %2").arg(w.index).arg(code);
        record::setBoxText(w.window->findChild<QWidget*>(QLatin1String(tested.keyBox)), QString::number(code));
    }
    std::vector<const RefusedValue*> refusals;
    for (const RefusedValue& r : tested.refused)
        for (const BoxSpec& b : tested.newBoxes)
            if (r.field == std::string(b.field))
                refusals.push_back(&r);
    // One time in three, a refused value is tried first, and the save must leave no audit row,
    // show r.told and keep the boxes.
    if (!refusals.empty() && random_.bounded(3) == 0) {
        const RefusedValue& r = *refusals[random_.bounded(quint32(refusals.size()))];
        // If more than one new box shares the field, the last one found is used.
        const BoxSpec* b = nullptr;
        for (const BoxSpec& n : tested.newBoxes)
            if (r.field == std::string(n.field))
                b = &n;
        steps_ << QStringLiteral("%1 types \"%2\" into %3 and saves").arg(w.index).arg(r.typed, QLatin1String(r.field));
        setBoxState(boxOf(*w.window, *b), r.typed);
        const std::map<std::string, QString> typed = boxStates(*w.window, tested.newBoxes);
        const long auditBefore = other_.count(Audit);
        const size_t toldBefore = answers_.texts.size();
        as(w, [&] { tested.save(*w.window); });
        EXPECT_EQ(other_.count(Audit), auditBefore) << trail();
        EXPECT_EQ(toldSince(toldBefore), std::vector<QString>{r.told}) << trail();
        for (const auto& [field, state] : boxStates(*w.window, tested.newBoxes))
            EXPECT_EQ(state, typed.at(field)) << field << " not kept" << trail();
        checkTable();
        QString corrected;
        do
            corrected = b->typed[random_.bounded(quint32(b->typed.size()))];
        while (rt::Trim(corrected).isEmpty());
        steps_ << QStringLiteral("%1 types \"%2\" into %3").arg(w.index).arg(corrected, QLatin1String(r.field));
        setBoxState(boxOf(*w.window, *b), corrected);
    }
    steps_ << QStringLiteral("%1 saves the new record").arg(w.index);
    const std::map<std::string, QString> typed = boxStates(*w.window, tested.newBoxes);
    const long auditBefore = other_.count(Audit);
    const size_t toldBefore = answers_.texts.size();
    as(w, [&] { tested.save(*w.window); });
    const std::map<qint64, StoredRow> after = other_.rows(tested.table);
    std::vector<qint64> added;
    for (const auto& [rowid, row] : after)
        if (!before.count(rowid))
            added.push_back(rowid);
    const std::vector<QString> told = toldSince(toldBefore);
    // An ASSERT failure ends this step at once, so the model is not updated from a save that added
    // the wrong number of rows.
    ASSERT_EQ(added.size(), 1u) << "rows added by one new record; told: "
                                << QStringList(told.begin(), told.end()).join(u'|').toStdString() << trail();
    const StoredRow& row = after.at(added.front());
    const QString key = row.text(tested.keyField);
    // The added message is expected to end with the stored key.
    EXPECT_EQ(told, tested.added.isEmpty() ? std::vector<QString>{} : std::vector<QString>{tested.added + key})
        << trail();
    EXPECT_EQ(other_.count(Audit), auditBefore + (tested.writesAudit ? 1 : 0)) << trail();
    for (const BoxSpec& b : tested.newBoxes) {
        if (const std::optional<QString> value = writes(b, typed.at(b.field))) {
            EXPECT_EQ(row.text(b.field), *value) << b.field << trail();
        }
    }
    steps_.back() += QStringLiteral(" (code %1)").arg(key);
    // A new record that takes the freed key becomes the round's record, with this workstation as
    // its creator; any other new row joins the rows that must stay.
    if (gone_ && key == QString::number(key_)) {
        becomeRecord(added.front(), row);
        creator_ = w.index;
    } else {
        others_[added.front()] = row;
    }
}

void TwoWorkstationRun::moveStep(Workstation& w)
{
    // The window leaves the record and then shows key_ again through showStep, which takes a fresh
    // base.
    steps_ << QStringLiteral("%1 moves to another record").arg(w.index);
    as(w, [&] { tested_->moveAway(*w.window); });
    w.shown = false;
    showStep(w);
}

std::string TwoWorkstationRun::trail() const
{
    // Appended to each failure: the window's name, the seed to replay it, and every step taken in
    // this round.
    return ("\n" + QStringLiteral("%1, seed %2 (VORNA_WORKSTATION_SEED), steps:\n  ").arg(tested_->name).arg(seed_) +
            steps_.join(QStringLiteral("\n  ")))
        .toStdString();
}

}  // namespace vorna::test
