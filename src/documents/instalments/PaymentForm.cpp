/*
 * Maps the commission payment form text to an enum and answers what the schedule code asks of it:
 * whether the commission is paid up front or spread, and when the first instalment falls due.
 */
#include "documents/instalments/PaymentForm.h"

#include "documents/instalments/MonthChains.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents::instalments {

PaymentForm paymentFormOf(const QString& text)
{
    // Plain QString equality; text differing in case or spacing falls through to Other.
    if (text == u"ANTECIPADA")
        return PaymentForm::Advance;
    if (text == u"PARCELADA")
        return PaymentForm::Spread;
    if (text == u"ANTECIPADA + 30dd")
        return PaymentForm::AdvancePlus30;
    if (text == u"PARCELADA + 30dd")
        return PaymentForm::SpreadPlus30;
    return PaymentForm::Other;
}

bool paysInAdvance(PaymentForm form) { return form == PaymentForm::Advance || form == PaymentForm::AdvancePlus30; }

bool paysSpread(PaymentForm form) { return form == PaymentForm::Spread || form == PaymentForm::SpreadPlus30; }

bool startsAMonthLater(PaymentForm form)
{
    return form == PaymentForm::AdvancePlus30 || form == PaymentForm::SpreadPlus30;
}

Variant firstDueDate(const Variant& startDate, PaymentForm form)
{
    // The start goes through CDate before any month arithmetic.
    const Variant start = rt::CDate(startDate);
    // monthsFrom counts the start as month 1, so 2 adds one calendar month: a start of 15/03 gives
    // 15/04.
    return startsAMonthLater(form) ? monthsFrom(start, 2) : start;
}

}  // namespace vorna::documents::instalments
