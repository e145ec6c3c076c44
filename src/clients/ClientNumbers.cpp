/*
 * Client number helpers: digits are pulled from typed text and zero-padded into tax-number and
 * postal-code forms, a range table turns a postal-code prefix into a state code, and a pick list
 * can be set by exact text.
 */
#include "clients/ClientNumbers.h"

#include "platform/controls/PickList.h"

#include <array>

namespace vorna::clients {

// Keeps the digits in order, so "12.345-6" gives "123456"; text with no digits gives an empty
// string.
QString digitsOf(const QString& text)
{
    QString digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

// Cuts to count characters, then pads on the right with '0': "123" with count 5 gives "12300".
QString digitsPadded(const QString& digits, int count) { return digits.left(count).leftJustified(count, u'0'); }

QString taxNumberDigits(const QString& text)
{
    const QString digits = digitsOf(text);
    // Twelve or more digits take the 14-digit form; eleven or fewer are padded to 11.
    return digitsPadded(digits, digits.size() > 11 ? 14 : 11);
}

QString taxNumberShown(const QString& stored)
{
    const QString digits = digitsOf(stored);
    // Fourteen or more digits are shown from the first 14 as XX.XXX.XXX/XXXX-XX; anything shorter
    // is padded to 11 and shown as XXX.XXX.XXX-XX.
    if (digits.size() >= 14) {
        const QString d = digits.left(14);
        return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
    }
    const QString d = digitsPadded(digits, 11);
    return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

QString taxNumberChecked(const QString& text, bool company)
{
    const int count = company ? 14 : 11;
    QString number(count, u'0');
    // Works by position, so a non-digit keeps its place as '0': "123.456" with count 11 gives
    // "12304560000".
    for (int i = 0; i < count && i < text.size(); ++i) {
        if (text[i] >= u'0' && text[i] <= u'9')
            number[i] = text[i];
    }
    return number;
}

std::optional<QString> postalCodeStored(const QString& text)
{
    QString code = text;
    code.remove(u'-');
    // All hyphens go first, so "12345-678" gives "12345678", while "1234567" or "12a45678" give no
    // value.
    if (code.size() != 8 || digitsOf(code).size() != 8)
        return std::nullopt;
    return code;
}

QString postalCodeShown(const QString& stored)
{
    const QString digits = digitsOf(stored);
    // Text with fewer than eight digits comes back unchanged.
    if (digits.size() < 8)
        return stored;
    return digits.left(5) + u'-' + digits.mid(5, 3);
}

namespace {

struct PrefixRange {
    int from;
    int to;
    const char* state;
};

const std::array<PrefixRange, 27> PrefixRanges = {{
    {1000, 19999, "SP"},  {20000, 28999, "RJ"}, {29000, 29999, "ES"}, {30000, 39999, "MG"}, {40000, 48999, "BA"},
    {49000, 49999, "SE"}, {50000, 56999, "PE"}, {57000, 57999, "AL"}, {58000, 58999, "PB"}, {59000, 59999, "RN"},
    {60000, 63999, "CE"}, {64000, 64999, "PI"}, {65000, 65999, "MA"}, {66000, 68899, "PA"}, {68900, 68999, "AP"},
    {69000, 69299, "AM"}, {69300, 69399, "RR"}, {69900, 69999, "AC"}, {70000, 72799, "DF"}, {72800, 76999, "GO"},
    {77000, 77999, "TO"}, {78000, 78899, "MT"}, {78900, 78999, "RO"}, {79000, 79999, "MS"}, {80000, 87999, "PR"},
    {88000, 89999, "SC"}, {90000, 99999, "RS"},
}};

}  // namespace

QString stateForPostalPrefix(int prefix)
{
    // The first range that holds the prefix wins; a prefix outside every range, such as 500 or
    // 69500, gives an empty string.
    for (const PrefixRange& range : PrefixRanges) {
        if (prefix >= range.from && prefix <= range.to)
            return QString::fromLatin1(range.state);
    }
    return {};
}

void chooseExactly(ui::PickList* list, const QString& text)
{
    // The first entry equal to text is selected; with no match the selection stays as it was.
    for (int i = 0; i < list->ListCount(); ++i) {
        if (list->List(i) == text) {
            list->setListIndex(i);
            return;
        }
    }
}

}  // namespace vorna::clients
