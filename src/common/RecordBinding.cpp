#include "common/RecordBinding.h"

#include "common/ProgramState.h"
#include "platform/runtime/Runtime.h"

#include <QWidget>

namespace vorna {

RecordBinding::RecordBinding(RecordBindingDesign design)
    : design_(std::move(design)), database_(design_.database.isOpen() ? design_.database : state().MainDatabase),
      rs_(database_.openRecordset(design_.table))
{
}

void RecordBinding::Show(const std::function<bool()>& between)
{
    std::vector<Variant> values;
    values.reserve(design_.fields.size());
    for (const record::Field& field : design_.fields)
        values.push_back(field.read(rs_));
    const Variant row = rs_.bookmark();
    db::ShownRow shownAs = rs_.shownRow();

    Clear();
    shownRow_ = row;
    shownAs_ = std::move(shownAs);
    if (between && !between())
        return;
    for (size_t i = 0; i < design_.fields.size(); ++i)
        design_.fields[i].put(values[i]);
    if (design_.hooks.filled)
        design_.hooks.filled();
}

bool RecordBinding::Validate()
{
    for (const RecordRequired& required : design_.required) {
        if (required.when && !required.when())
            continue;
        if (rt::Trim(record::boxText(required.box)).isEmpty()) {
            msg::requiredEntryMissing(required.message);
            required.box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void RecordBinding::writeFields()
{
    for (const record::Field& field : design_.fields)
        field.prepareWrite();
    if (design_.hooks.fillNewRow && rs_.editMode() == db::Recordset::EditMode::Add)
        design_.hooks.fillNewRow(rs_);
    for (const record::Field& field : design_.fields) {
        try {
            field.write(rs_);
        } catch (const db::FieldValueError&) {
            throw;
        } catch (const EngineError& failure) {
            // A box whose text the field's type cannot take: named like the engine's own refusals.
            if (failure.number() != err::TypeMismatch && failure.number() != err::Overflow)
                throw;
            rs_.CancelUpdate();
            throw db::FieldValueError(failure, field.name());
        }
    }
    rs_.Update();
}

bool RecordBinding::Write()
{
    try {
        writeFields();
        return true;
    } catch (const EngineError& failure) {
        rs_.CancelUpdate();
        this->failure().report(failure);
        return false;
    }
}

StoreFailure RecordBinding::failure() const
{
    StoreFailure failure;
    failure.text = design_.writeFailure;
    failure.duplicateKey = design_.duplicateKey;
    if (!design_.recordGone.isEmpty())
        failure.recordGone = design_.recordGone;
    failure.record = recordName();
    failure.rethrow = design_.writeFailures == WriteFailures::Unhandled;
    return failure;
}

void RecordBinding::Clear()
{
    for (const record::Field& field : design_.fields)
        field.clear();
    if (design_.hooks.cleared)
        design_.hooks.cleared();
}

void RecordBinding::writeNewRow()
{
    if (design_.hooks.beforeNewRow)
        design_.hooks.beforeNewRow();
    rs_.AddNew();
    writeFields();
}

void RecordBinding::writeShownRow()
{
    standOnShownRow();
    editShownRow();
    writeFields();
}

void RecordBinding::standOnShownRow()
{
    // A name search may have moved the position since the row was shown.
    rs_.setBookmark(shownRow_);
}

void RecordBinding::editShownRow() { rs_.Edit(shownAs_); }

QString RecordBinding::codeText() const { return design_.codeBox ? record::boxText(design_.codeBox) : QString(); }

QString RecordBinding::recordName() const
{
    const QString code = rt::Trim(codeText());
    const QString name = rt::Trim(nameText());
    return code.isEmpty() || name.isEmpty() ? code + name : code + QStringLiteral(" - ") + name;
}

QString RecordBinding::nameText() const { return design_.nameBox ? record::boxText(design_.nameBox) : QString(); }

}  // namespace vorna
