#pragma once
#include "platform/controls/Window.h"
#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "support/OtherProgram.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Two workstations, each with its own connection to one file, show, change,
// save, show again, move away and back, add ("Novo") and delete records in
// random order through real windows, with refused saves (of other windows on
// their connections, and of values the window refuses, then corrected) in
// between, while another connection deletes the record and adds rows again
// under the same key and row id. After every step the file holds what a
// model of the saves says: each stored save's values stay unless a later
// stored save changed them; every other row is as it was; each unit of
// fields is as one save (or the show) left it; a refusal stores nothing,
// writes no audit row, keeps the typed values and is told by its cause;
// nothing is refused where nobody else changed a box; a save or deletion
// from a show of a row since deleted or put in its place is refused as
// deleted elsewhere, and a deletion of a row changed since the show is
// refused as changed. Another program also stores Null in a field a box
// shows, or what the box shows for a Null (the empty text, a flag's unticked
// code, 0, the field a box shows in place of its Null): a save from an older
// show is refused exactly where a field it writes or measures holds another
// value than shown, a Null told apart from the empty text only where the box
// shows it otherwise.
//
// VORNA_WORKSTATION_ROUNDS and VORNA_WORKSTATION_SEED set the run; a failure
// prints the seed and the steps that led to it.
namespace vorna::test {

// Text: written when not blank; TextAsTyped: written as typed, blanks and
// all; Rate: a number in the regional form, written when not empty; Flag: a
// check box writing one code ticked and another unticked; Option: an option
// button writing one code chosen and another when another of its group is,
// none of the group chosen for any other value (Null included), which writes
// nothing; Trimmed: written without its outer blanks when not blank;
// Unshown: shows nothing of the stored value and stores
// TestedWindow::storedForm of what was typed (a code kept enciphered).
enum class BoxKind { Text, TextAsTyped, Rate, Flag, Option, Trimmed, Unshown };

// One box of a window: its field, how it shows a stored value and what it
// writes, and the values the run types into it.
struct BoxSpec {
    const char* field;
    const char* box;
    BoxKind kind;
    std::vector<QString> typed;                // Text, Rate: what may be typed (blank and empty included)
    QString ticked, unticked;                  // Flag: the codes
    std::function<QString(double)> showsRate;  // Rate: the display of a stored number
    // The field the box shows while its own is Null (old observations); none:
    // a Null shows as the empty text does. A box showing another field tells
    // its Null apart from the empty text, and a save measuring its field from
    // a show of Null measures the field shown too.
    const char* nullShows = nullptr;
};

// A value a box refuses and what the window tells for it. The run types it
// over what the box holds, saves (or adds), expects nothing stored, then
// types one of the box's ordinary values and saves again.
struct RefusedValue {
    const char* field;  // the box's field, one of `boxes` (or `newBoxes`)
    QString typed;      // ",,", "   "
    // What the window tells; %1 stands for the record's name when it has one.
    QString told;
    bool onNewRecord = false;  // refused on the new-record path only (a blank required name)
};

// How one window is driven and what it tells.
//
// The run follows one record per round (the row holding the round's key) and
// compares the whole table after every step: the row of the record with what
// the model of the saves says, every other row with what it held before.
struct TestedWindow {
    const char* name;   // in the failure's trail: "producer window"
    const char* table;  // "PRODUTOR"
    const char* keyField = "CODIGO";
    std::vector<BoxSpec> boxes;  // the boxes the run types into on a shown record

    // Fields one rule keeps consistent (a producer's rates and fixed value):
    // when a save writes any of them it measures them all against its show
    // and writes each one its box holds, so the stored tuple is always one
    // save's tuple or the one shown. A field of no box is one the window
    // computes from the others: measured, and stored as the save computes it.
    std::vector<QStringList> units;
    // Fields a save computes itself (a stamp, a date of change): never
    // compared with the model, never a cause of a refusal.
    QStringList computed;

    std::function<ui::Window*()> make;               // a new instance, shown
    std::function<void(ui::Window&, int key)> show;  // shows the record with that key, if it finds it
    std::function<bool(ui::Window&)> isShown;        // the window shows a record (the one `show` looked for)
    std::function<void(ui::Window&)> save;           // "Gravar"
    std::function<void(ui::Window&)> remove;         // "Excluir", answered Yes; none: the window deletes nothing
    bool deletedElsewhere = false;  // without remove: the record may still be deleted by another connection
    QString saved;                  // the box after a stored save; empty: none
    bool staysAfterSave = false;    // the record stays shown after a stored save
    bool addsOnly = false;          // "Gravar" on a shown record only clears it (attendants, groups)
    QString gone;                   // the box for a record deleted elsewhere
    std::function<QString(ui::Window&)> recordName;  // "30 - ACME LTDA", as the refusal names it
    bool writesAudit = false;                        // a stored save writes one audit row (and a deletion, with remove)

    // "Novo": the window's new-record path. `clear` leaves nothing shown
    // ("Limpar"); the run then types `newBoxes` (each non-blank, from its
    // values) and, when the code is typed, the code into `keyBox`, and saves.
    // None: the run adds no records through the window.
    std::function<void(ui::Window&)> clear;
    std::vector<BoxSpec> newBoxes;  // typed into a new record; the first is the required name
    const char* keyBox = nullptr;   // the code box, when the user types the code; none: the window numbers it
    QString added;                  // told after an addition, before the new key; empty: nothing told
    // Moves the window to another record (navigation); the run shows the
    // round's record again afterwards. None: the table has one record.
    std::function<void(ui::Window&)> moveAway;
    std::vector<RefusedValue> refused;  // values the window refuses
    // Fields another program leaves as they are: one the window refuses to
    // save blank (besides those `refused` types blank on a shown record), one
    // the window recomputes with others at every save.
    QStringList keptElsewhere;
    // A row added by another connection after the window opened is reached
    // by `show` (a search finds it; navigation may not).
    bool reachesRowsAddedElsewhere = true;

    // Unshown boxes: what the field stores for the typed text.
    std::function<QString(const char* field, const QString& typed)> storedForm;
    // The window's own refusal of what the boxes hold (by field), checked
    // before anything is written; none: the boxes pass.
    struct OwnRefusal {
        QString told;
        bool emptiesBoxes = false;  // the refusal empties every box
    };
    std::function<std::optional<OwnRefusal>(const std::map<std::string, QString>& boxes)> ownRefusal;
    // Every save writes every box, typed or not, measured against nothing:
    // the last save wins and none is refused as changed elsewhere.
    bool writesEveryBox = false;

    // "Anexos": hands the shown record to the attachments window and gives
    // it; the run has it store a path into one of its first slots and leaves
    // it. None: the window has no attachments.
    std::function<ui::Window*(ui::Window&)> openAttachments;
    // Fields the window neither shows nor writes (the attachments' paths): a
    // deletion from its show does not measure them.
    QStringList unshown;
    // A pick filling several boxes at once from another record (a participant
    // picked in the event window): makes pick `n` of `picks` and gives what the
    // save writes for each field it filled that no box of `boxes` holds.
    int picks = 0;
    std::function<std::map<std::string, QString>(ui::Window&, int n)> pick;
    // Another program also gives the record another key, and gives the key
    // of a record gone to another row of the table (a key that is the row id).
    bool recodedElsewhere = false;
};

class TwoWorkstationRun {
public:
    // The file both workstations open; the program's dialogs are answered
    // (Yes to a question) while the run lasts.
    explicit TwoWorkstationRun(QString databaseFile);
    ~TwoWorkstationRun();

    // Rounds on fresh records: newRecord stores one and gives its key (0: the
    // table's first row). The rows an earlier round left go before the next
    // one starts; the rows the table held before the run stay.
    void run(const TestedWindow& tested, const std::function<int()>& newRecord);

private:
    struct Workstation {
        int index = 0;
        db::Database database;
        std::unique_ptr<ui::Window> window;
        bool shown = false;
        int generation = 0;                     // which row under the key the show showed
        StoredRow base;                         // the row as stored then (the save measures against it)
        std::map<std::string, QString> boxes;   // what each box showed then
        std::map<std::string, QString> picked;  // what a pick put in boxes the run does not type
        std::set<std::string> attached;         // unshown fields its attachments stored into its show
    };
    class AnsweringDialogs : public dlg::DialogService {
    public:
        dlg::Answer message(const dlg::MessageRequest& request) override;
        std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
        bool choosePrinter(QWidget*) override { return false; }
        void beep() override {}
        std::vector<QString> texts;  // every box but questions
    };

    void as(Workstation& w, const std::function<void()>& fn);
    std::vector<QString> toldSince(size_t before) const;
    bool isComputed(const std::string& field) const;
    const BoxSpec* boxFor(const std::string& field) const;
    // The show of a stored row in the box, and whether two stored values (or a
    // stored value and one a save writes) show alike in the field's box.
    QString shows(const BoxSpec& b, const StoredRow& row) const;
    bool sameStored(const StoredRow& a, const StoredRow& b, const std::string& field) const;
    bool holds(const StoredRow& row, const std::string& field, const QString& value) const;
    // What the box writes for what it holds; none when it writes nothing.
    std::optional<QString> writes(const BoxSpec& b, const QString& holds) const;
    // The record's row as the file holds it now; none when it is gone.
    std::optional<StoredRow> recordRow();
    // The whole table against the model.
    void checkTable();
    void becomeRecord(qint64 rowid, const StoredRow& row);

    void showStep(Workstation& w);
    void typeStep(Workstation& w);
    void saveStep(Workstation& w);
    void refusedSaveStep(Workstation& w);
    void deleteStep(Workstation& w);
    void elsewhereStep();
    void nullElsewhereStep();
    void newRecordStep(Workstation& w);
    void moveStep(Workstation& w);
    void attachmentsStep(Workstation& w);
    void pickStep(Workstation& w);
    void recodeElsewhere();
    void expectRefused(Workstation& w, const std::map<std::string, QString>& typed, long auditBefore,
                       const std::vector<QString>& told, const QString& cause);
    std::string trail() const;

    QString file_;
    db::Database primary_;
    OtherProgram other_;
    AnsweringDialogs answers_;
    dlg::DialogService* previousDialogs_ = nullptr;
    const TestedWindow* tested_ = nullptr;
    std::vector<Workstation> stations_;
    QRandomGenerator random_;
    quint32 seed_ = 0;
    int rounds_ = 0;
    QStringList steps_;
    int step_ = 0;

    // The model of the round.
    int key_ = 0;
    int generation_ = 0;            // raised when another row takes the key
    int creator_ = -1;              // the workstation whose window added the row; -1: none since the windows opened
    bool gone_ = false;             // no row holds the key
    std::set<qint64> recodedAway_;  // the rows the round's records became when recoded away
    qint64 rowid_ = 0;              // the record's row while it is stored
    StoredRow truth_;               // what that row must hold (computed fields aside)
    std::map<qint64, StoredRow> others_;            // every other row, as it must stay
    std::vector<std::vector<QStringList>> tuples_;  // each unit's tuples one save or a show left
};

}  // namespace vorna::test
