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
    // The show is what this row's boxes display: the bound fields and the
    // window's other boxes, not the fields the recordset read for an earlier
    // row or another routine. What every save computes afresh is no part of
    // it, so another workstation's save changing only that refuses no deletion.
    QStringList read, computed;
    for (const record::Field& field : design_.fields)
        (field.kind() == record::Field::Kind::Computed ? computed : read) << field.name();
    for (const RecordBindingDesign::OtherBox& other : design_.otherBoxes)
        read << other.field;
    // Each read once before any value is taken, so that the values shown (the
    // hooks' too) and the show come from one read of the row.
    for (const QString& name : read + computed)
        rs_.field(name);
    std::vector<Variant> values;
    values.reserve(design_.fields.size());
    for (const record::Field& field : design_.fields)
        values.push_back(field.read(rs_));
    const Variant row = rs_.bookmark();
    db::ShownRow shownAs = rs_.shownRow(computed, {}, {}, read);

    Clear();
    shownRow_ = row;
    shownAs_ = std::move(shownAs);
    if (between && !between())
        return;
    for (size_t i = 0; i < design_.fields.size(); ++i)
        design_.fields[i].put(values[i]);
    if (design_.hooks.filled)
        design_.hooks.filled();
    rememberShownBoxes();
}

void RecordBinding::rememberShownBoxes()
{
    std::vector<QWidget*> boxes;
    for (const record::Field& field : design_.fields)
        for (QWidget* box : field.boxes())
            boxes.push_back(box);
    for (const RecordBindingDesign::OtherBox& other : design_.otherBoxes)
        boxes.push_back(other.box);
    shownBoxes_.remember(boxes);
}

bool RecordBinding::writes(const QWidget* box) const
{
    return rs_.editMode() != db::Recordset::EditMode::InProgress || shownBoxes_.changed(box);
}

bool RecordBinding::writes(const record::Field& field) const
{
    return rs_.editMode() != db::Recordset::EditMode::InProgress || field.changedSince(shownBoxes_);
}

QString RecordBinding::captionOf(const QString& name) const
{
    for (const record::Field& field : design_.fields)
        if (field.name().compare(name, Qt::CaseInsensitive) == 0)
            return field.caption();
    for (const RecordBindingDesign::OtherBox& other : design_.otherBoxes)
        if (other.field.compare(name, Qt::CaseInsensitive) == 0 && !other.caption.isEmpty())
            return other.caption;
    return name;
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

std::vector<QStringList> RecordBinding::unitsWritten() const
{
    std::vector<QStringList> written;
    if (rs_.editMode() != db::Recordset::EditMode::InProgress)
        return written;
    for (const QStringList& unit : design_.units) {
        const auto inUnit = [&unit](const QString& name) { return unit.contains(name, Qt::CaseInsensitive); };
        // A computed field counts as changed at every save, so a unit holding
        // one is measured whole at every save.
        bool changed = false;
        for (const record::Field& field : design_.fields)
            changed = changed || (inUnit(field.name()) && field.changedSince(shownBoxes_));
        if (changed)
            written.push_back(unit);
    }
    return written;
}

void RecordBinding::putFields(db::Recordset& rs)
{
    const std::vector<QStringList> units = unitsWritten();
    std::vector<const record::Field*> written;
    for (const record::Field& field : design_.fields)
        if (writes(field))
            written.push_back(&field);
    for (const record::Field* field : written)
        field->prepareWrite();
    if (design_.hooks.fillNewRow && rs.editMode() == db::Recordset::EditMode::Add)
        design_.hooks.fillNewRow(rs);
    for (const record::Field* field : written) {
        try {
            field->write(rs);
        } catch (const db::FieldValueError&) {
            throw;
        } catch (const EngineError& failure) {
            // A box whose text the field's type cannot take: named like the engine's own refusals.
            if (failure.number() != err::TypeMismatch && failure.number() != err::Overflow)
                throw;
            rs.CancelUpdate();
            throw db::FieldValueError(failure, field->name());
        }
    }
    // The engine measures each unit written whole against the show, the
    // fields left as shown included.
    for (const QStringList& unit : units)
        rs.keepTogether(unit);
}

void RecordBinding::writeFields()
{
    putFields(rs_);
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
    failure.captionOf = [this](const QString& field) { return captionOf(field); };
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

QString RecordBinding::recordName() const { return vorna::recordName(codeText(), nameText()); }

QString RecordBinding::nameText() const { return design_.nameBox ? record::boxText(design_.nameBox) : QString(); }

}  // namespace vorna
