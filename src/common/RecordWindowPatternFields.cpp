/*
 * Moves values between a record window's controls and one row's fields. Field ties a field name to
 * its controls, with a kind and a write rule. A show calls clear, then read and put; a save calls
 * prepareWrite, then write for each field whose changedSince reports a change. ShownBoxes keeps,
 * for each control, the state text seen right after a show, and changedSince compares against it.
 * The free functions read, set, empty and test a box's text across the supported control classes,
 * and treat a masked box with a mask separately.
 */
#include "common/RecordWindowPatternFields.h"

#include "platform/controls/MaskEdBox.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PickList.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vorna::record {

// Null and Empty both give the empty text; any other value goes through the runtime's string
// conversion.
QString shownText(const Variant& value) { return value.isNull() || value.isEmpty() ? QString() : rt::CStr(value); }

QString boxText(const QWidget* box)
{
    // The casts are tried in order and the first match wins. A widget of none of these classes
    // reads as the empty text.
    if (auto* masked = qobject_cast<const ui::MaskEdBox*>(box))
        return masked->Text();
    if (auto* pick = qobject_cast<const ui::PickList*>(box))
        return pick->Text();
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(box))
        return rich->toPlainText();
    if (auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    return {};
}

void setBoxText(QWidget* box, const QString& text)
{
    // A widget of none of these classes is left unchanged.
    if (auto* masked = qobject_cast<ui::MaskEdBox*>(box))
        masked->setText(text);
    else if (auto* pick = qobject_cast<ui::PickList*>(box))
        pick->setText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        rich->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setCurrentText(text);
}

void clearBox(QWidget* box)
{
    auto* masked = qobject_cast<ui::MaskEdBox*>(box);
    // With a mask set, the text is emptied while no mask applies, and the same mask is put back
    // afterwards.
    if (masked && !masked->Mask().isEmpty()) {
        const QString mask = masked->Mask();
        masked->setMask(QString());
        masked->setText(QString());
        masked->setMask(mask);
        return;
    }
    setBoxText(box, QString());
}

bool boxIsEmpty(const QWidget* box)
{
    auto* masked = qobject_cast<const ui::MaskEdBox*>(box);
    // With a mask, only the typed content counts, read through ClipText, not the text with the
    // mask's characters in it.
    if (masked && !masked->Mask().isEmpty())
        return masked->ClipText().isEmpty();
    return boxText(box).isEmpty();
}

namespace {

// A control's state as the user sees it.
QString shownState(const QWidget* box)
{
    // QCheckBox is tested before its base class QAbstractButton, so a partly checked box gives its
    // own number (0, 1 or 2) instead of counting as checked or unchecked.
    if (auto* check = qobject_cast<const QCheckBox*>(box))
        return QString::number(int(check->checkState()));
    if (auto* button = qobject_cast<const QAbstractButton*>(box))
        return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return boxText(box);
}

}  // namespace

void ShownBoxes::remember(const std::vector<QWidget*>& boxes)
{
    // Each call drops every earlier entry. Null pointers are skipped, so later they count as
    // changed.
    shown_.clear();
    shown_.reserve(boxes.size());
    for (const QWidget* box : boxes)
        if (box)
            shown_.emplace(box, shownState(box));
}

bool ShownBoxes::changed(const QWidget* box) const
{
    const auto it = shown_.find(box);
    // A box that was never remembered counts as changed, so after forget every box counts as
    // changed.
    return it == shown_.end() || it->second != shownState(box);
}

Field Field::box(QString field, QWidget* box, Written written)
{
    Field f;
    f.kind_ = Kind::Box;
    f.field_ = std::move(field);
    f.box_ = box;
    f.written_ = written;
    return f;
}

Field Field::options(QString field, std::vector<std::pair<ui::OptionButton*, QString>> choices)
{
    Field f;
    f.kind_ = Kind::Options;
    f.field_ = std::move(field);
    f.choices_ = std::move(choices);
    return f;
}

Field Field::flag(QString field, QAbstractButton* check, QString ticked, QString unticked)
{
    Field f;
    f.kind_ = Kind::Flag;
    f.field_ = std::move(field);
    f.box_ = check;
    f.ticked_ = std::move(ticked);
    f.unticked_ = std::move(unticked);
    return f;
}

Field Field::computed(QString field, std::function<Variant()> value)
{
    Field f;
    f.kind_ = Kind::Computed;
    f.field_ = std::move(field);
    f.computed_ = std::move(value);
    return f;
}

Field& Field::shownThrough(QString format)
{
    format_ = std::move(format);
    return *this;
}

Field& Field::captioned(QString caption)
{
    caption_ = std::move(caption);
    return *this;
}

// A flag's check is stored in box_. An options field has no box_ and lists each of its option
// buttons instead.
std::vector<QWidget*> Field::boxes() const
{
    std::vector<QWidget*> controls;
    if (box_)
        controls.push_back(box_);
    for (const auto& choice : choices_)
        controls.push_back(choice.first);
    return controls;
}

bool Field::changedSince(const ShownBoxes& shown) const
{
    // A computed field has no controls to compare, so it always counts as changed and its value is
    // always written.
    if (kind_ == Kind::Computed)
        return true;
    for (const QWidget* control : boxes())
        if (shown.changed(control))
            return true;
    return false;
}

Variant Field::read(const db::Recordset& rs) const
{
    if (kind_ == Kind::Computed)
        return {};
    return rs.field(field_);
}

void Field::put(const Variant& value) const
{
    if (value.isNull() || value.isEmpty())
        return;
    switch (kind_) {
    case Kind::Box: setBoxText(box_, format_.isEmpty() ? rt::CStr(value) : rt::Format(value, format_)); break;
    case Kind::Options: {
        // Codes are compared exactly; an unknown code chooses nothing.
        const QString code = rt::CStr(value);
        for (const auto& [button, choice] : choices_) {
            if (choice == code) {
                // Only the matching button is set; the others keep their state. Clear must run
                // first to untick a former choice.
                button->setValue(true);
                break;
            }
        }
        break;
    }
    case Kind::Flag: {
        auto* check = static_cast<QAbstractButton*>(box_);
        // Anything except a string equal to ticked_ unticks the box. With the default "S", a
        // stored "N" and the number 1 both leave it unticked.
        check->setChecked(value.isString() && value.stringValue() == ticked_);
        break;
    }
    case Kind::Computed: break;
    }
}

void Field::clear() const
{
    switch (kind_) {
    case Kind::Box: clearBox(box_); break;
    case Kind::Options:
        for (const auto& choice : choices_)
            choice.first->setValue(false);
        break;
    case Kind::Flag: static_cast<QAbstractButton*>(box_)->setChecked(false); break;
    case Kind::Computed: break;
    }
}

void Field::prepareWrite() const
{
    // The box itself is changed, so write reads "0" from it and stores 0 rather than skipping the
    // field.
    if (kind_ == Kind::Box && written_ == Written::Rate && boxText(box_).isEmpty())
        setBoxText(box_, QStringLiteral("0"));
}

void Field::write(db::Recordset& rs) const
{
    switch (kind_) {
    case Kind::Box: {
        const QString text = boxText(box_);
        switch (written_) {
        case Written::Always: rs.setField(field_, Variant(text)); break;
        case Written::WhenNotBlank:
            // Example: "   " trims to empty, so nothing is written and the stored value stays. " a
            // " is written untrimmed.
            if (!rt::Trim(text).isEmpty())
                rs.setField(field_, Variant(text));
            break;
        case Written::WhenNotEmpty:
            // Unlike WhenNotBlank, blanks typed into a box without a mask do not count as empty,
            // and they are written as typed.
            if (!boxIsEmpty(box_))
                rs.setField(field_, Variant(text));
            break;
        // The text goes through the runtime's double conversion before it is stored.
        case Written::NumberWhenNotEmpty:
            if (!boxIsEmpty(box_))
                rs.setField(field_, Variant(rt::CDbl(Variant(text))));
            break;
        case Written::Rate: rs.setField(field_, Variant(rt::CDbl(Variant(text)))); break;
        case Written::WholeNumberOrNull: {
            // wholeNumber gives the digits only when the text is a whole number. Any other text,
            // blank included, stores Null.
            const std::optional<QString> digits = db::wholeNumber(text);
            rs.setField(field_, digits ? Variant(rt::CLng(Variant(*digits))) : Variant::null());
            break;
        }
        case Written::Never: break;
        }
        break;
    }
    case Kind::Options:
        for (const auto& [button, code] : choices_) {
            // The first checked button's code wins. When none is checked the field is not set and
            // keeps its stored value.
            if (button->Value()) {
                rs.setField(field_, Variant(code));
                break;
            }
        }
        break;
    case Kind::Flag:
        rs.setField(field_, Variant(static_cast<QAbstractButton*>(box_)->isChecked() ? ticked_ : unticked_));
        break;
    // The function runs at each write, so the stored value is the one it gives at save time.
    case Kind::Computed: rs.setComputedField(field_, computed_()); break;
    }
}

}  // namespace vorna::record
