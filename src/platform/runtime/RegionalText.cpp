/*
 * Converts text to numbers and dates, and numbers and dates back to text, by fixed Brazilian rules
 * that do not depend on the process locale. parseNumber removes blanks, parentheses, signs,
 * currency symbols and a trailing minus. It then checks each thousands point with groupsThousands,
 * builds an ASCII mantissa and reads it through readAscii. parseDate matches one regular
 * expression, builds a QDate and QTime and turns them into a serial with serialFromDate.
 * dateFromSerial and timeFromSerial split a serial back through splitSerial. errorText and raise
 * turn an error number into a Portuguese message and throw it as an EngineError.
 */
#include "platform/runtime/RegionalText.h"

#include "platform/runtime/EngineError.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>

namespace vorna::regional {

namespace {

// Day zero of every serial number: serial 1 is 31/12/1899 and serial -1 is 29/12/1899.
const QDate kBase(1899, 12, 30);

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0xA0); }

// QChar::isDigit also accepts digits from other scripts, so the code must stay below 128. That
// leaves only 0-9, so the char cast yields bytes that from_chars can read.
bool isAsciiDigit(QChar c) { return c.isDigit() && c.unicode() < 128; }

// A thousands point stands between Brazilian groups: one to three digits not
// starting with 0 before the first point, exactly three between points, and
// exactly three after the last. "150.50" is a decimal point the settings do
// not know; "0.500" and "1234.567" are no grouping of 500 or 1234567.
bool groupsThousands(const QString& s, qsizetype point, qsizetype groupStart, bool firstPoint)
{
    // Worked case "1.234" with point 1 and groupStart 0: before is 1, the first group has one to
    // three digits and does not start with '0', and "234" ends the text, so the result is true.
    // For "0.500" the test fails on the leading '0'.
    const qsizetype before = point - groupStart;
    if (firstPoint ? (before < 1 || before > 3 || s[groupStart] == u'0') : before != 3)
        return false;
    // Three more characters must follow the point, so "1.23" fails here.
    if (point + 3 >= s.size())
        return false;
    for (qsizetype k = point + 1; k <= point + 3; ++k)
        if (!isAsciiDigit(s[k]))
            return false;
    // A fourth digit would make the group too long, as in "1.2345". A following point or comma is
    // accepted and checked by the caller.
    return point + 4 == s.size() || !isAsciiDigit(s[point + 4]);
}

}  // namespace

QString errorText(int number)
{
    switch (number) {
    case err::InvalidProcedureCall: return QStringLiteral("Chamada de procedimento ou argumento inválido");
    case err::Overflow: return QStringLiteral("Estouro");
    case err::OutOfMemory: return QStringLiteral("Memória insuficiente");
    case err::SubscriptOutOfRange: return QStringLiteral("Subscrito fora do intervalo");
    case err::DivisionByZero: return QStringLiteral("Divisão por zero");
    case err::ObjectNotSet: return QStringLiteral("Variável de objeto não definida");
    case err::InvalidPropertyValue: return QStringLiteral("Valor de propriedade inválido");
    case err::InvalidPropertyArrayIndex: return QStringLiteral("Índice de matriz de propriedade inválido");
    case err::InvalidRowValue: return QStringLiteral("Valor de Row inválido");
    case err::InvalidColValue: return QStringLiteral("Valor de Col inválido");
    case err::TypeMismatch: return QStringLiteral("Tipos incompatíveis");
    case err::InvalidUseOfNull: return QStringLiteral("Uso inválido de Nulo");
    // Every number without its own text gets this generic application-defined message.
    default: return QStringLiteral("Erro definido pelo aplicativo ou pelo objeto");
    }
}

void raise(int number) { throw EngineError(number, errorText(number)); }

// The parser strips decorations from the outside inward, then reads the mantissa and exponent, and
// fails on any character left over. For example, "(R$ 1.234,5)" becomes negative, loses its
// symbol, yields "1234.5" and returns -1234.5.
std::optional<double> parseNumber(const QString& input)
{
    QString s = input;
    // Blanks may stand anywhere around the sign and the currency symbol.
    qsizetype b = 0, e = s.size();
    // Only space, tab and no-break space are cut here. The later trimmed() calls use QString's own
    // whitespace set.
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    s = s.mid(b, e - b);
    if (s.isEmpty())
        return std::nullopt;

    bool negative = false;
    // A parenthesised amount is negative. The parentheses are checked before any sign, so a minus
    // outside them, as in "-(5)", leaves '(' in the mantissa and fails.
    if (s.startsWith(u'(') && s.endsWith(u')')) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    // Each minus flips the sign rather than setting it. The lambda returns whether it consumed a
    // sign character.
    auto takeSign = [&]() {
        if (s.startsWith(u'-')) {
            negative = !negative;
            s = s.mid(1).trimmed();
            return true;
        }
        if (s.startsWith(u'+')) {
            s = s.mid(1).trimmed();
            return true;
        }
        return false;
    };
    takeSign();
    // The regional currency symbol, and the plain "$" that the amount boxes'
    // display format writes, so a shown amount reads back as its number.
    for (const QString& symbol : {QStringLiteral("R$"), QStringLiteral("$")}) {
        if (s.startsWith(symbol)) {
            s = s.mid(symbol.size()).trimmed();
            // A sign may also follow a leading symbol, as in "R$ -5".
            takeSign();
            break;
        }
        if (s.endsWith(symbol)) {
            s.chop(symbol.size());
            s = s.trimmed();
            break;
        }
    }
    // A trailing minus counts only when no sign has been seen. In "-5-" it stays in the text and
    // ends the mantissa loop, so the text is rejected.
    if (s.endsWith(u'-') && !negative) {  // trailing minus, as the settings allow
        negative = true;
        s.chop(1);
        s = s.trimmed();
    }
    if (s.isEmpty())
        return std::nullopt;

    // Mantissa: digits with thousands points between them, one decimal comma.
    QByteArray ascii;
    ascii.reserve(s.size() + 2);
    qsizetype i = 0;
    bool digits = false;
    // groupStart is the index where the current digit group begins. It moves past each accepted
    // point.
    qsizetype groupStart = 0;
    // The first point gets the rule of one to three leading digits, and every later point needs
    // exactly three.
    bool grouped = false;
    while (i < s.size()) {
        QChar c = s[i];
        if (isAsciiDigit(c)) {
            ascii.append(char(c.unicode()));
            digits = true;
            ++i;
        } else if (c == ThousandsSeparator) {
            // Any point that groups no thousands makes the text no number.
            if (!groupsThousands(s, i, groupStart, !grouped))
                return std::nullopt;
            grouped = true;
            groupStart = ++i;
        } else {
            break;
        }
    }
    // Only the comma is a decimal separator, and it is written as '.' for from_chars.
    if (i < s.size() && s[i] == DecimalSeparator) {
        ascii.append('.');
        ++i;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            ascii.append(char(s[i].unicode()));
            digits = true;
            ++i;
        }
    }
    // Text with no digit at all, such as "," or "R$", is not a number.
    if (!digits)
        return std::nullopt;
    // 'D' marks an exponent just as 'E' does, so "1D3" reads as 1000.
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        ascii.append('e');
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            ascii.append(char(s[i++].unicode()));
        bool expDigits = false;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            ascii.append(char(s[i++].unicode()));
            expDigits = true;
        }
        // An exponent letter without digits, as in "1E", rejects the whole text.
        if (!expDigits)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    const std::optional<double> v = readAscii(ascii);
    // An overflowing value such as "1E999" fails inside from_chars or as infinity, and gives no
    // number either way.
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return negative ? -*v : *v;
}

std::optional<double> parseDate(const QString& input)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(?:(\d{1,2})\s*[/\-.]\s*(\d{1,2})\s*[/\-.]\s*(\d{1,4}))?\s*)"
                       R"((?:(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch m = re.match(input);
    if (!m.hasMatch())
        return std::nullopt;
    const bool hasDate = !m.captured(1).isEmpty();
    const bool hasTime = !m.captured(4).isEmpty();
    if (!hasDate && !hasTime)
        return std::nullopt;

    // A time alone keeps the base date, so "12:00" gives the serial 0.5.
    QDate date = kBase;
    if (hasDate) {
        const int day = m.captured(1).toInt();
        const int month = m.captured(2).toInt();
        int year = m.captured(3).toInt();
        // Only one- or two-digit years pivot: 29 becomes 2029 and 30 becomes 1930. A three-digit
        // "099" stays 99 and is rejected below.
        if (m.captured(3).size() <= 2)
            year += year < 30 ? 2000 : 1900;
        if (year < 100)
            return std::nullopt;
        // The parts are day, month, year in that order. QDate rejects impossible days such as
        // 31/02.
        date = QDate(year, month, day);
        if (!date.isValid())
            return std::nullopt;
    }
    QTime time(0, 0);
    if (hasTime) {
        const int h = m.captured(4).toInt();
        const int mi = m.captured(5).toInt();
        const int se = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
        // QTime rejects values such as 24:00 or 12:60.
        time = QTime(h, mi, se);
        if (!time.isValid())
            return std::nullopt;
    }
    return serialFromDate(date, time);
}

QString generalNumber(double v)
{
    // The v == 0 test also holds for negative zero, which therefore shows as "0" and not "-0".
    if (v == 0)
        return QStringLiteral("0");
    // to_chars writes a lowercase exponent, so toUpper turns "1e-08" into "1E-08".
    QString s = QString::fromLatin1(asciiGeneral(v, 15)).toUpper();
    s.replace(u'.', DecimalSeparator);
    return s;
}

double serialFromDate(const QDate& d, const QTime& t)
{
    const double days = double(kBase.daysTo(d));
    const double frac = QTime(0, 0).msecsTo(t.isValid() ? t : QTime(0, 0)) / 86400000.0;
    // Before the base day the fraction moves away from zero: 29/12/1899 12:00 gives -1 - 0.5 =
    // -1.5. An invalid time counts as midnight.
    return days < 0 ? days - frac : days + frac;
}

namespace {
// Whole days and seconds of the day, the seconds rounded so that 23:59:59.9
// shows as the next day's midnight, as the runtime shows it.
void splitSerial(double serial, qint64& days, int& seconds)
{
    // Worked case: -1.5 gives whole -1 and 43200 seconds. A value of 0.9999999 rounds to 86400
    // seconds, which becomes day 1 at 0 seconds.
    double whole = std::trunc(serial);
    double frac = std::fabs(serial - whole);
    long long secs = std::llround(frac * 86400.0);
    days = qint64(whole);
    if (secs >= 86400) {
        secs -= 86400;
        days += serial < 0 ? -1 : 1;
    }
    seconds = int(secs);
}
}  // namespace

QDate dateFromSerial(double serial)
{
    qint64 days;
    int secs;
    splitSerial(serial, days, secs);
    // Only the whole days are used; the seconds are computed but dropped.
    return kBase.addDays(days);
}

QTime timeFromSerial(double serial)
{
    qint64 days;
    int secs;
    splitSerial(serial, days, secs);
    return QTime(0, 0).addSecs(secs);
}

QDateTime dateTimeFromSerial(double serial) { return QDateTime(dateFromSerial(serial), timeFromSerial(serial)); }

bool serialInRange(double serial)
{
    // 01/01/0100 and 31/12/9999 23:59:59
    return serial >= -657434.0 - 0.999995 && serial < 2958466.0;
}

QByteArray asciiScientific(double v, int decimals)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, decimals);
    // to_chars writes no terminator, so the length comes from the returned end pointer.
    return QByteArray(buf, r.ptr - buf);
}

QByteArray asciiGeneral(double v, int significant)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, significant);
    return QByteArray(buf, r.ptr - buf);
}

std::optional<double> readAscii(const QByteArray& text)
{
    const char* begin = text.constData();
    const char* end = begin + text.size();
    // from_chars does not accept a leading '+', so it is skipped before parsing.
    if (begin != end && *begin == '+')
        ++begin;
    double v = 0;
    const auto r = std::from_chars(begin, end, v, std::chars_format::general);
    // The whole text must be consumed. A value out of range sets an error code and yields nullopt.
    if (r.ec != std::errc() || r.ptr != end)
        return std::nullopt;
    return v;
}

double roundHalfEven(double v)
{
    double r = std::round(v);
    // Only exact halves change: 2.5 gives 2 * round(1.25) = 2, 3.5 gives 4, and -2.5 gives -2.
    if (std::fabs(v - std::trunc(v)) == 0.5)
        r = 2.0 * std::round(v / 2.0);
    return r;
}

}  // namespace vorna::regional
