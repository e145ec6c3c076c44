/*
 * Splits one RecordWindowSpec into the two designs a record window runs on: the binding of boxes
 * to the table's fields, and the buttons that act through that binding. The constructor builds
 * binding_ first, because members start in the order they are declared, and then hands it to
 * buttons_. The two helpers move out different members of the spec, so neither one sees a member
 * the other has already emptied.
 */
#include "common/RecordWindowPattern.h"

#include <QWidget>

namespace vorna {

RecordBindingDesign RecordWindowPattern::bindingOf(RecordWindowSpec& old, const RecordWindowPattern* window)
{
    RecordBindingDesign design;
    design.database = old.database;
    design.table = std::move(old.table);
    design.keyField = std::move(old.keyField);
    design.nameField = std::move(old.nameField);
    design.codeBox = old.codeBox;
    design.nameBox = old.nameBox;
    design.fields = std::move(old.fields);
    design.required = std::move(old.required);
    // When alterations are not validated, each required entry's condition is replaced, dropping
    // any condition it was given, by a test that the window shows no record. The required boxes
    // therefore hold only for a new record. The lambda keeps the window pointer and calls it only
    // when the rule is checked, which is after construction.
    if (!old.validateAlteration) {
        for (RecordRequired& required : design.required)
            required.when = [window] { return !window->isShown(); };
    }
    design.writeFailures = old.writeFailures;
    design.writeFailure = old.texts.writeFailure;
    design.duplicateKey = old.texts.duplicateKey;
    design.hooks.beforeNewRow = std::move(old.hooks.beforeNewRow);
    design.hooks.fillNewRow = std::move(old.hooks.fillNewRow);
    return design;
}

namespace {

RecordButtonsDesign buttonsOf(RecordWindowSpec& old)
{
    RecordButtonsDesign design;
    design.shownButton = old.shownButton;
    design.clearButton = old.clearButton;
    design.save = old.save;
    design.afterAddition = old.afterAddition;
    design.deletion = old.deletion;
    design.navigation = old.navigation;
    design.focus = {old.focusAfterAlteration, old.focusAfterAddition, old.focusAfterDeletion, old.focusAfterClear};
    design.newRecord = old.texts.newRecord;
    design.newRecordTitle = old.texts.newRecordTitle;
    design.search = std::move(old.search);
    design.audit = old.audit;
    design.hooks.mayShowValues = std::move(old.hooks.mayShowValues);
    design.hooks.mayAlter = std::move(old.hooks.mayAlter);
    design.hooks.mayAdd = std::move(old.hooks.mayAdd);
    design.hooks.mayDelete = std::move(old.hooks.mayDelete);
    design.hooks.added = std::move(old.hooks.added);
    // The deleted hook is set only here. Without the option, or without a clear button, it stays
    // empty.
    if (old.deletionDisablesClear && old.clearButton) {
        QWidget* clear = old.clearButton;
        design.hooks.deleted = [clear] { clear->setEnabled(false); };
    }
    return design;
}

}  // namespace

RecordWindowPattern::RecordWindowPattern(RecordWindowSpec design)
    : binding_(bindingOf(design, this)), buttons_(binding_, buttonsOf(design))
{
}

}  // namespace vorna
