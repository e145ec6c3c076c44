#pragma once
#include <QString>
#include <cstdio>
#include <memory>
#include <vector>
#include "platform/database/Database.h"
#include "platform/runtime/EngineError.h"

// The C library's EOF macro would swallow Recordset::EOF(); <cstdio> is included
// first so that it cannot define the macro again later. Use
// std::char_traits<char>::eof() where the C value is needed.
#undef EOF

namespace vorna::ui {
template <class T>
struct TestAccess;
}

namespace vorna::db {

// A row's values as a window showed them: the base against which a later
// Edit(shown) measures what the window changed and what others changed.
class ShownRow {
public:
    ShownRow() = default;
    bool isEmpty() const { return !d_; }
    struct State;

private:
    std::shared_ptr<State> d_;
    friend class Recordset;
    friend struct ui::TestAccess<ShownRow>;  // the tests tell one show from another
};

// A field a window shows, while it is Null, as another field's value (an old
// text kept for rows that never had the new one).
struct ShownFallback {
    QString field;
    QString shows;
};

// A value a field could not take (13, 6, 3163), with the field's name.
class FieldValueError : public EngineError {
public:
    FieldValueError(const EngineError& failure, QString field) : EngineError(failure), field_(std::move(field)) {}
    const QString& field() const { return field_; }

private:
    QString field_;
};

// An updatable dynaset: the table's rows in row-id order (the ascending key when
// the key is the row id), as they were at open, followed by the rows added
// through this recordset in the order added, even when other workstations add
// rows meanwhile. A row is read from the file when a move or find reaches it (and
// again at Edit), so other workstations' changes are seen; a row another
// workstation deletes is skipped by later moves, and Edit/Update/Delete on it
// raise 3167. No statement is held between calls, nor a lock outside a
// Database::ReadScope. In a long run of moves (or FindNext with one criteria) in
// one direction, rows are read a batch at a time; such a row may be up to 50 ms
// older than the move reaching it, and any write through this file's connection
// discards the batch (RecordsetImpl.h).
// Copies share one position (like two references to one recordset object).
class Recordset {
public:
    class FieldRef;

    Recordset() = default;
    bool isOpen() const { return bool(d_); }
    QString tableName() const;

    // Moves. A move past either end sets BOF/EOF; the caller steps back. MoveFirst/
    // MoveLast on an empty set, MoveNext at EOF and MovePrevious at BOF raise 3021.
    // A move discards a pending AddNew/Edit.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // A walk of known length: the next `steps` moves (MoveNext/MovePrevious) form
    // one run, and its first move reads those rows in one batch instead of one
    // statement per row. The rows so read carry the fields read so far on this
    // recordset; they follow the read-ahead rules of a long run. Any other move
    // or find forgets it.
    void ReadAhead(int steps);
    bool BOF() const;
    bool EOF() const;
    // The number of rows of the set; counted when first asked and again after each
    // MoveLast, kept up to date with this recordset's own additions and deletions.
    long RecordCount() const;

    // Criteria finds (see Criteria.h for the forms); NoMatch tells the outcome. On
    // a miss the current row stays. An unreadable criteria raises 3075 and changes
    // nothing. Each find is one indexed query from the current row id.
    void FindFirst(const QString& criteria);
    void FindNext(const QString& criteria);
    void FindLast(const QString& criteria);
    void FindPrevious(const QString& criteria);
    bool NoMatch() const;

    // Writes: buffered between AddNew/Edit and Update; each Update and Delete is
    // one transaction. Field values are converted to the field's type when
    // assigned: 13 when they cannot be, 3163 for a text longer than its field
    // (both raised as FieldValueError, naming the field);
    // 3020 when nothing is pending. A failed assignment or Update drops the whole
    // pending row, so nothing half-filled can be stored later. Update raises 3022
    // for a duplicate key and 3260 when another workstation holds the lock for
    // about a second.
    // After AddNew + Update the current row is again the one current before
    // AddNew; the new row is the last of the set (MoveLast reads a key the engine
    // numbered). After Delete the current row is the deleted row's place: a field
    // read raises 3167, MoveNext goes to the following row, MovePrevious to the
    // preceding one. CancelUpdate with nothing pending does nothing.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    enum class EditMode { None, InProgress, Add };
    EditMode editMode() const;

    // The current row's values as read for the window, to be given to Edit(shown) at the save; the fields this
    // set has not read are not part of it, however the row was read (whole, or ahead in a walk), nor `computed`:
    // values every save computes afresh (a date of change), which neither a deletion nor a later measure holds
    // against the show, even once the window's own save wrote them (nor those it writes by setComputedField).
    // A Null text counts as the empty text it shows as, except in `nullApart`: text fields whose Null the
    // window shows otherwise, measured with Null and the empty text told apart. A field of `fallbacks` is told
    // apart too, and while shown Null it showed the other field: wherever it is measured (Update, RequireShown,
    // Delete), that field is measured too, against the value the show read; a field shown Null whose other
    // field is not part of the show raises 3000. With `read`, the show is those fields alone: a field the set
    // read for another row or another routine is no part of what this window showed. Each must be a field this
    // set has read (3000 for one it never read, however the row was read); that it was read for this row is the
    // caller's to keep.
    ShownRow shownRow(const QStringList& computed = {}, const QStringList& nullApart = {},
                      const std::vector<ShownFallback>& fallbacks = {}, const QStringList& read = {}) const;
    // For a routine that writes from what a window showed without editing the
    // row itself (a schedule spread from the header, a copy, a move): makes the
    // shown row current again, read as stored, and requires that it is still
    // the shown row (3167 when it is gone or another row has taken its row id)
    // and that each of `fields` (every shown field when empty) still holds the
    // shown value, the window's own stored saves included (3197 otherwise; the
    // row is then current as stored). Writes nothing; inside a transaction
    // what it found holds until the commit. A field the show did not read is a
    // caller's mistake (3000).
    void RequireShown(const ShownRow& shown, const QStringList& fields = {});
    // An Edit of the current row measured against what a window showed of it:
    // Update writes only the fields assigned a value other than the shown one,
    // and only while each still holds the shown value (or already the new
    // one); otherwise 3197 and nothing is written, so a change another
    // workstation made since the show is never overwritten unseen. A stored
    // Update becomes the base of the next one: at once outside a transaction,
    // else when the transaction holding it commits; only the rollback of that
    // transaction (or of a scope inside it holding the Update) undoes it.
    // With an empty ShownRow, a plain Edit; on another row than the shown one
    // (as moved by its stored Updates), 3000 and nothing begins.
    void Edit(const ShownRow& shown);
    // A value the save computes itself (a stamp, a date of change): written
    // with the others, never measured against the show or Edit's read, so
    // another workstation's stamp refuses nothing. Raised as setField.
    void setComputedField(const QString& name, const Variant& value);
    // Fields one rule keeps consistent (a rate and the fixed value it
    // excludes; a premium and every amount computed from it), declared after
    // Edit(shown): when the Update writes any of them, every one of them is
    // measured against the show and every assigned one is written, even one
    // assigned its shown value, so the save is refused (3197) rather than
    // store a mixture of two saves. Forgotten at Update or CancelUpdate.
    void keepTogether(const QStringList& fields);
    // Deletes the current row only while it is the row the window showed and
    // still holds what was shown: 3167 when it is gone (also when another row
    // has since taken its row id or key), 3197 when another workstation changed
    // it (the current row is then read again as stored); nothing is deleted.
    // With an empty ShownRow, a plain Delete.
    void Delete(const ShownRow& shown);

    // FindFirst that, before giving up, takes in the rows other workstations
    // added since the set was opened and looks again: a record stored
    // elsewhere is found by its number.
    void FindFirstAsStored(const QString& criteria);

    // Fields by name, any letter case. Unknown names raise 3265; no current row
    // 3021; a deleted row 3167. During AddNew an unassigned field reads Null.
    Variant field(const QString& name) const;
    void setField(const QString& name, const Variant& value);
    FieldRef operator[](const QString& name);
    Variant operator[](const QString& name) const { return field(name); }

    // The current row's identity, to come back to it later (Bookmark).
    Variant bookmark() const;
    void setBookmark(const Variant& mark);
    // The bookmark of the row the last successful Update stored through this
    // recordset: the row an AddNew inserted (with the key the engine numbered)
    // or the row an Edit altered. 3021 before any.
    Variant LastModified() const;

    QStringList fieldNames() const;

    // The set read again as the table stands now, as opening it anew would give
    // it: rows other workstations added since are in it, rows deleted are not,
    // and this recordset's own additions take their row-id place. The current
    // row is the first (none on an empty table), a pending AddNew/Edit is dropped
    // unsaved, and LastModified starts over. Copies share the new set.
    void Requery();

    class FieldRef {
    public:
        FieldRef(Recordset& rs, QString name) : rs_(rs), name_(std::move(name)) {}
        operator Variant() const { return rs_.field(name_); }
        Variant value() const { return rs_.field(name_); }
        FieldRef& operator=(const Variant& v)
        {
            rs_.setField(name_, v);
            return *this;
        }
        FieldRef& operator=(const FieldRef& o)
        {
            rs_.setField(name_, o.value());
            return *this;
        }

    private:
        Recordset& rs_;
        QString name_;
    };

    struct Impl;

private:
    std::shared_ptr<Impl> d_;
    friend class Database;
};

}  // namespace vorna::db
