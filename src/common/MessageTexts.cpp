/*
 * Each function shows one kind of message box through MsgBox and fixes its buttons, title and
 * sometimes icon, so callers supply only the text. Forms that end in a number build their text
 * with withNumber. The engine-failure and field-refusal forms both lead into writeFailure, which
 * appends the error number after the text.
 */
#include "common/MessageTexts.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/EngineError.h"

namespace vorna::msg {

using dlg::Buttons;
using dlg::Icon;
using dlg::MsgBox;

// This is plain concatenation with no separator, so withNumber("ERRO DETECTADO ", 7) gives "ERRO
// DETECTADO 7" and the text must carry its own trailing space or colon.
QString withNumber(const QString& text, long long number) { return text + QString::number(number); }

void requiredEntryMissing(const QString& text) { MsgBox(text, Buttons::Ok, TitleAttentionExclaimed); }

void invalidDate() { MsgBox(InvalidDate, Buttons::Ok, TitleAttentionExclaimed); }

void notFound(const QString& text) { MsgBox(text, Buttons::Ok, TitleAttentionExclaimed); }

void refusedByLevel(const QString& text) { MsgBox(text, Buttons::Ok, TitleAttentionExclaimed); }

// This refusal passes no title, unlike the level and owner refusals.
void refusedByRight(const QString& text) { MsgBox(text, Buttons::Ok); }

void refusedByOwner(const QString& text) { MsgBox(text, Buttons::Ok, TitleAttentionMixedCase); }

// Only a Yes answer returns true; any other answer counts as not confirmed.
bool confirmDeletion() { return MsgBox(ConfirmDeletion, Buttons::YesNo, TitleAttention) == dlg::Answer::Yes; }

void endOfTable() { MsgBox(NoRecords, Buttons::Ok, TitleAttention); }

void notice(const QString& text) { MsgBox(text, Buttons::Ok, TitleAttention); }

void newRecordNumber(const QString& text, long long code, const QString& title)
{
    MsgBox(withNumber(text, code), Buttons::Ok, title);
}

// Only the text is passed, so the title and buttons are whatever MsgBox uses by default.
void writeFailure(int errorNumber, const QString& text) { MsgBox(withNumber(text, errorNumber)); }

// The engine's own text gets ": " before the number, so text "X" with number 5 shows "X: 5".
void writeFailure(const EngineError& failure) { writeFailure(failure.number(), failure.text() + QStringLiteral(": ")); }

void fieldRefused(int errorNumber, const QString& field)
{
    // An empty field name uses the no-field text, except for FieldTooSmall, which still uses
    // TextTooLong with an empty name.
    if (field.isEmpty() && errorNumber != err::FieldTooSmall) {
        writeFailure(errorNumber, ValueNotAcceptedNoField + QStringLiteral(": "));
        return;
    }
    // For example, field "NOME" with any number other than FieldTooSmall, say 13, shows "VALOR NÃO
    // ACEITO PELO CAMPO NOME: 13".
    const QString& text = errorNumber == err::FieldTooSmall ? TextTooLong : ValueNotAccepted;
    writeFailure(errorNumber, text + field + QStringLiteral(": "));
}

void changedElsewhere(const QString& record)
{
    // The record's name goes between the two texts, and a line break starts the second.
    MsgBox(ChangedElsewhere + record + u'\n' + ChangedElsewhereNothingStored, Buttons::Ok, TitleAttentionExclaimed);
}

void startupFailure(const QString& text) { MsgBox(text, Buttons::Ok, TitleAttention, Icon::Exclamation); }

void unlistedStartupError(int errorNumber) { MsgBox(withNumber(ErrorDetected, errorNumber)); }

}  // namespace vorna::msg
