#pragma once
#include "common/MessageTexts.h"
#include "common/RecordStore.h"
#include "common/RecordWindowPatternFields.h"
#include "platform/database/Database.h"
#include "platform/database/Recordset.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// One recordset of a record window bound to its boxes: which table, which key,
// which box shows and writes which field, and the four procedures over them,
// Show, Validate, Write and Clear. The binding remembers the row it showed, so
// an alteration or a deletion acts on that row wherever a search has since
// moved the recordset. A window with several recordsets has several bindings;
// RecordButtons drives one of them with the toolbar.
//
//   RecordBindingDesign insurer;
//   insurer.table = "CIAS";
//   insurer.keyField = "CODIGO";
//   insurer.codeBox = ui->Text1;
//   insurer.nameBox = ui->Text2;
//   insurer.fields = {record::always("CODIGO", ui->Text1), record::always("NOME", ui->Text2),
//                     record::rate("JUR4", ui->MaskEdBox4)};
//   insurer.required = {{ui->Text2, msg::RequiredName}};
//   ownUntilUnload(insurer_, std::make_unique<RecordBinding>(std::move(insurer)));
namespace vorna {

// A write the database or a conversion refuses:
//   Reported   the write-failure box with the error number; the pending row is
//              dropped and the caller goes on with its remaining steps
//   Unhandled  the failure leaves the handler as an unexpected failure; the
//              pending row is dropped and the window keeps its state
enum class WriteFailures { Reported, Unhandled };

struct RecordRequired {
    RecordRequired(QWidget* box, QString message, std::function<bool()> when = {})
        : box(box), message(std::move(message)), when(std::move(when))
    {
    }

    QWidget* box = nullptr;
    QString message;  // "PREENCHIMENTO OBRIGATORIO - NOME"
    // Tested only while this holds (a box required by person type, or only
    // for a new record); none: always.
    std::function<bool()> when;
};

struct RecordBindingHooks {
    // After the bound boxes are emptied (every Clear, so also the start of
    // Show): boxes the binding does not hold, boxes to enable again.
    std::function<void()> cleared;
    // At the end of Show, after the values are in the boxes.
    std::function<void()> filled;
    // Before a new row is begun (a key the window computes from the table).
    std::function<void()> beforeNewRow;
    // Fields of a new row the boxes do not give (a computed key), set inside
    // Write, so a failure there is a failed write like any other.
    std::function<void(db::Recordset&)> fillNewRow;
};

struct RecordBindingDesign {
    db::Database database;  // not open: the program's main database
    QString table;
    QString keyField;
    QString nameField = QStringLiteral("NOME");
    QWidget* codeBox = nullptr;  // the key as the user sees it (audit rows, search)
    QWidget* nameBox = nullptr;
    std::vector<record::Field> fields;
    std::vector<RecordRequired> required;  // in the order Validate tests them
    // Boxes the window shows and writes by its own steps beside `fields`, with
    // the fields they write and the caption of each (for its messages). With
    // the bound fields, their fields are what a show showed: what a save and a
    // deletion measure against another workstation's changes.
    struct OtherBox {
        QWidget* box = nullptr;
        QString field;
        QString caption;
    };
    std::vector<OtherBox> otherBoxes;
    // Fields one rule of the window keeps consistent (a rate and the fixed
    // value it excludes). On the shown row, a save in which a bound box of any
    // of them changed since the show has the engine measure the whole unit
    // against the show, so a unit is never stored half from one workstation's
    // save, half from another's.
    std::vector<QStringList> units;

    WriteFailures writeFailures = WriteFailures::Reported;
    QString writeFailure = msg::RecordLocked;
    QString duplicateKey;  // shown for 3022 in place of writeFailure when set
    // The window's words for a shown record another workstation deleted; empty:
    // the search's not-found text, else the program's.
    QString recordGone;

    RecordBindingHooks hooks;
};

class RecordBinding {
public:
    // Opens the table and shows nothing. Throws the engine's error for a
    // table that is missing.
    explicit RecordBinding(RecordBindingDesign design);

    // The current row into the boxes, and the fields of the bound and other
    // boxes as the show. The row is read before any box changes,
    // so a row that cannot be read leaves the window as it was; then Clear,
    // then `between` (the window marks the record shown; false leaves the
    // boxes blank), then the values and the filled hook.
    void Show(const std::function<bool()>& between = {});
    // The required boxes in order: the first blank one (trimmed) gets its box
    // ("ATENÇÃO!") and the focus.
    bool Validate();
    // The boxes into the pending row (already begun) and the store; false when
    // a Reported failure was shown. Nothing of a failed write stays pending.
    bool Write();
    // Every bound box empty, then the cleared hook.
    void Clear();

    // Write without its failure handling, for a store that reports once the
    // transaction is over: the engine's error leaves it. On the shown row
    // only the fields whose boxes the user changed since the show are written.
    void writeFields();
    // The fields into the pending row by the rule above, without storing it.
    void putFields(db::Recordset& rs);
    // Whether the pending row takes what the box shows: always for a new row,
    // and for the shown row when the box shows other than right after the show.
    bool writes(const QWidget* box) const;
    bool writes(const record::Field& field) const;
    // The units of the design that the save of the shown row writes: those
    // with a box changed since the show. None for a new row.
    std::vector<QStringList> unitsWritten() const;
    // The boxes show what is now stored as the base of the next save (a window
    // that stays on its record after a save).
    void rememberShownBoxes();
    // Begins a new row (the beforeNewRow hook first) and writes it.
    void writeNewRow();
    // Edits the shown row, wherever a search has since moved the recordset, and writes it.
    void writeShownRow();
    // Edits the row the recordset stands on (found again by the window), measured
    // against what Show showed when it is the shown row: only the boxes changed
    // since are written, and a change another workstation made to one of them
    // since refuses the write (3197).
    void editShownRow();
    // Back on the shown row (a deletion acts on it).
    void standOnShownRow();
    // The shown row's values as Show read them: what a deletion is measured against.
    const db::ShownRow& shownAs() const { return shownAs_; }
    // How this binding's failed writes are told.
    StoreFailure failure() const;

    QString codeText() const;
    QString nameText() const;
    // The record as the boxes name it: "30 - ACME LTDA".
    QString recordName() const;
    // The caption of the box that writes the field ("Juros 10ª"); the field's
    // name when no caption was given.
    QString captionOf(const QString& field) const;

    db::Recordset& recordset() { return rs_; }
    const db::Database& database() const { return database_; }
    const RecordBindingDesign& design() const { return design_; }

private:
    RecordBindingDesign design_;
    db::Database database_;
    db::Recordset rs_;
    Variant shownRow_;               // the bookmark of the row Show showed
    db::ShownRow shownAs_;           // and its values as shown
    record::ShownBoxes shownBoxes_;  // and the boxes right after the show
};

}  // namespace vorna
