#pragma once
#include "platform/controls/Window.h"
#include "platform/database/Database.h"
#include "platform/database/Recordset.h"
#include "platform/dialogs/Dialogs.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Two workstations, each with its own connection to one file, show, change,
// save, show again and delete the same records in random order through real
// windows, with refused saves of other windows on their connections in
// between. After every step the file holds what a model of the saves says:
// each stored save's values stay unless a later stored save changed them; a
// refusal stores nothing, writes no audit row, keeps the typed values and is
// told by its cause; nothing is refused where nobody else changed a box.
//
// VORNA_WORKSTATION_ROUNDS and VORNA_WORKSTATION_SEED set the run; a failure
// prints the seed and the steps that led to it.
namespace vorna::test {

// Text: written when not blank; TextAsTyped: written as typed, blanks and
// all; Rate: a number in the regional form, written when not empty; Flag: a
// check box writing one code ticked and another unticked.
enum class BoxKind { Text, TextAsTyped, Rate, Flag };

// One box of a window: its field, how it shows a stored value and what it
// writes, and the values the run types into it.
struct BoxSpec {
    const char* field;
    const char* box;
    BoxKind kind;
    std::vector<QString> typed;                // Text, Rate: what may be typed (blank and empty included)
    QString ticked, unticked;                  // Flag: the codes
    std::function<QString(double)> showsRate;  // Rate: the display of a stored number
};

// How one window is driven and what it tells.
struct TestedWindow {
    const char* name;
    const char* table;
    const char* keyField = "CODIGO";
    std::vector<BoxSpec> boxes;
    std::function<ui::Window*()> make;  // a new instance, shown
    std::function<void(ui::Window&, int key)> show;
    std::function<bool(ui::Window&)> isShown;
    std::function<void(ui::Window&)> save;
    std::function<void(ui::Window&)> remove;  // none: the window deletes nothing
    bool deletedElsewhere = false;            // without remove: another workstation deletes
    QString saved;                            // the box after a stored save; empty: none
    bool staysAfterSave = false;              // the record stays shown after a stored save
    QString gone;
    std::function<QString(ui::Window&)> recordName;
    bool writesAudit = false;
};

class TwoWorkstationRun {
public:
    // The file both workstations open; the program's dialogs are answered
    // (Yes to a question) while the run lasts.
    explicit TwoWorkstationRun(QString databaseFile);
    ~TwoWorkstationRun();

    // Rounds on fresh records: newRecord stores one and gives its key (0: the
    // table's first row).
    void run(const TestedWindow& tested, const std::function<int()>& newRecord);

private:
    struct Workstation {
        db::Database database;
        std::unique_ptr<ui::Window> window;
        bool shown = false;
        std::map<std::string, QString> base;   // the stored values the save measures against
        std::map<std::string, QString> boxes;  // what each box showed then
    };
    class AnsweringDialogs : public dlg::DialogService {
    public:
        dlg::Answer message(const dlg::MessageRequest& request) override;
        std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return {}; }
        bool choosePrinter(QWidget*) override { return false; }
        void beep() override {}
        std::vector<QString> texts;
    };

    void as(Workstation& w, const std::function<void()>& fn);
    // The record's row as the file holds it now; none when it is gone.
    std::optional<db::Recordset> rowOf(const TestedWindow& tested, int key);
    QString storedValue(const TestedWindow& tested, int key, const char* field);
    QString wholeRow(const TestedWindow& tested, int key);
    long auditRows();
    void unrelatedRefusal(Workstation& w);
    void deleteElsewhere(const TestedWindow& tested, int key);
    void showStep(const TestedWindow& tested, Workstation& w, int key, bool gone);
    void saveStep(const TestedWindow& tested, Workstation& w, int key, bool gone, const QString& before,
                  long auditBefore, size_t boxesBefore);
    std::string trail(const TestedWindow& tested) const;

    QString file_;
    db::Database primary_;
    db::Database reader_;
    AnsweringDialogs answers_;
    dlg::DialogService* previousDialogs_ = nullptr;
    std::vector<Workstation> stations_;
    QRandomGenerator random_;
    quint32 seed_ = 0;
    int rounds_ = 0;
    QStringList steps_;
    std::map<std::string, QString> truth_;  // what the file must hold
};

}  // namespace vorna::test
