#include "common/RecordButtons.h"

#include "platform/runtime/Runtime.h"

#include <QWidget>

namespace vorna {

RecordButtons::RecordButtons(RecordBinding& binding, RecordButtonsDesign design)
    : binding_(binding), design_(std::move(design))
{
    if (design_.audit)
        audit_ = AuditLog(binding_.database());
    if (design_.search.list) {
        NameFragmentSearchSpec search = design_.search;
        const RecordBindingDesign& bound = binding_.design();
        if (!search.codeBox) {
            search.codeBox = bound.codeBox;
            search.codeField = bound.keyField;
        }
        if (!search.nameBox) {
            search.nameBox = bound.nameBox;
            search.nameField = bound.nameField;
        }
        search_ = std::make_unique<NameFragmentSearch>(
            binding_.recordset(), std::move(search), [this] { Show(); }, [this] { endShown(); });
    }
}

void RecordButtons::Show()
{
    binding_.Show([this] {
        if (design_.hooks.mayShow && !design_.hooks.mayShow())
            return false;
        shown_ = true;
        if (design_.shownButton)
            design_.shownButton->setEnabled(true);
        if (design_.clearButton)
            design_.clearButton->setEnabled(true);
        for (QWidget* button : design_.shownWith)
            button->setEnabled(true);
        return !design_.hooks.mayShowValues || design_.hooks.mayShowValues();
    });
}

// ---- "Gravar" --------------------------------------------------------------------

void RecordButtons::SaveClick()
{
    if (isShown()) {
        if (design_.save == SaveMode::AddOnly) {
            // A stored row is never altered here: "Gravar" only lets go of it.
            binding_.Clear();
            focus(design_.focus.afterAlteration);
            endShown();
            return;
        }
        if (design_.hooks.mayAlter && !design_.hooks.mayAlter())
            return;
        if (!binding_.Validate())
            return;
        alterShown();
        return;
    }

    if (!binding_.Validate())
        return;
    if (design_.hooks.mayAdd && !design_.hooks.mayAdd())
        return;
    const std::optional<Variant> key = addRecord();
    if (key) {
        if (design_.afterAddition == AfterAddition::ReportNewKey)
            msg::newRecordNumber(design_.newRecord, rt::CLng(*key), design_.newRecordTitle);
        if (design_.hooks.added)
            design_.hooks.added(*key);
    }
    if (!key && lastFailure_ != err::DuplicateKey) {
        // Refused: what was typed stays for the user to correct.
        return;
    }
    if (design_.afterAddition == AfterAddition::KeepTypedValues) {
        // The other boxes keep what was typed, ready for a further record
        // (after a duplicate code, for another code).
        focus(design_.focus.afterAddition);
        record::clearBox(binding_.design().codeBox);
    } else if (!key) {
        return;
    } else {
        binding_.Clear();
        focus(design_.focus.afterAddition);
    }
    endShown();
}

void RecordButtons::AlterClick()
{
    if (isShown())
        alterShown();
}

void RecordButtons::alterShown()
{
    // Refused (a value a box cannot take, the lock, a change or a deletion
    // elsewhere): the typed values stay, shown, for the user to correct or compare.
    if (!alterShownRecord())
        return;
    binding_.Clear();
    focus(design_.focus.afterAlteration);
    endShown();
}

// ---- "Limpar" and "Excluir" ---------------------------------------------------------

void RecordButtons::ClearClick()
{
    binding_.Clear();
    endShown();
    focus(design_.focus.afterClear);
}

void RecordButtons::DeleteClick()
{
    if (design_.deletion == Deletion::None || !isShown())
        return;
    if (design_.hooks.mayDelete && !design_.hooks.mayDelete())
        return;
    if (design_.deletion == Deletion::AskFirst && !msg::confirmDeletion()) {
        endShown();
        binding_.Clear();
        return;
    }
    binding_.standOnShownRow();
    // A refused deletion keeps the record shown, as it still is.
    if (!deleteStandingRecord())
        return;
    binding_.Clear();
    focus(design_.focus.afterDeletion);
    endShown();
    if (design_.hooks.deleted)
        design_.hooks.deleted();
}

// ---- "Consultar" and navigation -------------------------------------------------------

void RecordButtons::SearchClick()
{
    if (search_)
        search_->search();
}

void RecordButtons::PickClick()
{
    if (search_)
        search_->pick();
}

void RecordButtons::FirstClick() { navigate(NavigationMove::First); }
void RecordButtons::PreviousClick() { navigate(NavigationMove::Previous); }
void RecordButtons::NextClick() { navigate(NavigationMove::Next); }
void RecordButtons::LastClick() { navigate(NavigationMove::Last); }

void RecordButtons::navigate(NavigationMove move)
{
    vorna::navigate(binding_.recordset(), move, design_.navigation, [this] { Show(); });
}

// ---- state ---------------------------------------------------------------------------

void RecordButtons::endShown()
{
    shown_ = false;
    if (design_.shownButton)
        design_.shownButton->setEnabled(false);
    for (QWidget* button : design_.shownWith)
        button->setEnabled(false);
}

RecordStore RecordButtons::recordStore()
{
    StoreFailure failure = binding_.failure();
    if (binding_.design().recordGone.isEmpty() && !design_.search.codeNotFound.isEmpty())
        failure.recordGone = design_.search.codeNotFound;
    lastFailure_ = 0;
    failure.told = [this](int number) { lastFailure_ = number; };
    return {binding_.database(), binding_.recordset(), binding_.design().keyField,
            design_.audit ? audit_.recordset() : db::Recordset(), std::move(failure)};
}

std::optional<Variant> RecordButtons::addRecord()
{
    return store(true, [this](db::Recordset&) {
        binding_.writeNewRow();
        return true;
    });
}

bool RecordButtons::alterShownRecord()
{
    return store(false,
                 [this](db::Recordset&) {
                     binding_.writeShownRow();
                     return true;
                 })
        .has_value();
}

std::optional<Variant> RecordButtons::store(bool adding, const std::function<bool(db::Recordset&)>& write)
{
    // The audit code is read before the write, so a code box that cannot make
    // an audit row stops the action before anything is stored.
    const Variant code = design_.audit && !adding ? auditCodeFromBox(binding_.codeText()) : Variant();
    const QString name = binding_.nameText();
    return storeRecord(recordStore(), write, [&](const Variant& key) {
        return AuditRow{adding ? key : code, name, adding ? design_.audit->added : design_.audit->altered, {}, {}};
    });
}

bool RecordButtons::deleteStandingRecord()
{
    const Variant code = design_.audit ? auditCodeFromBox(binding_.codeText()) : Variant();
    const QString name = binding_.nameText();
    RecordStore store = recordStore();
    // A refused deletion is told here also in a window that tells its other
    // write failures itself, before the record is shown again as stored.
    store.failure.rethrow = false;
    const bool deleted = deleteRecord(std::move(store), binding_.shownAs(), [&] {
        return AuditRow{code, name, design_.audit->deleted, {}, {}};
    });
    // The user decides again on what is stored now; the recordset stands on it.
    if (!deleted && lastFailure_ == err::DataChanged)
        Show();
    return deleted;
}

void RecordButtons::focus(QWidget* box)
{
    if (box)
        box->setFocus(Qt::OtherFocusReason);
}

}  // namespace vorna
