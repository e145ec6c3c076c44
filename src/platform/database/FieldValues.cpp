/*
 * Converts between the program's Variant values and what SQLite stores for each field type, in
 * both directions. A date is kept as "YYYY-MM-DD HH:MM:SS" text, written by storedDateText and
 * read back by serialFromStoredText. storedValue converts a value for writing, and
 * variantFromStored or variantFromCell turn a read value back by the field's type. RowBlock keeps
 * fetched rows as Cells, whose text sits in one shared byte buffer addressed by offset and length.
 */
#include "platform/database/FieldValues.h"

#include "platform/runtime/RegionalText.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace vorna::db {

// Rounding to whole seconds before splitting means 23:59:59.7 turns into 00:00:00 of the next day.
QByteArray storedDateText(double serial)
{
    // Whole seconds: the fraction of a day carries rounding noise.
    const double seconds = std::round(serial * 86400.0);
    // floor keeps the time of day non-negative: serial -0.25 gives seconds -21600, day -1 and
    // inDay 64800, which is 18:00:00 on day -1.
    const double day = std::floor(seconds / 86400.0);
    const int inDay = int(seconds - day * 86400.0);
    const QDate d = regional::dateFromSerial(day);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), inDay / 3600,
                  inDay / 60 % 60, inDay % 60);
    return QByteArray(buf);
}

// Needs at least "YYYY-MM-DD". A time may follow after a space or "T", as HH:MM with optional :SS.
// Characters after the seconds, such as a fraction, are not read.
std::optional<double> serialFromStoredText(const char* t, int len)
{
    // Returns -1 when the field runs past len or holds a non-digit, so any such field rejects the
    // whole text.
    auto digits = [&](int from, int count) -> int {
        if (from + count > len)
            return -1;
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    // The length is checked before t[4] and t[7] are read.
    if (len < 10 || t[4] != '-' || t[7] != '-')
        return std::nullopt;
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (y < 0 || m < 0 || d < 0)
        return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    int hh = 0, mm = 0, ss = 0;
    // A time needs at least 16 characters and ':' at position 13; "2024-01-01 9:30" fails because
    // the hour is not two digits.
    if (len > 10) {
        if ((t[10] != ' ' && t[10] != 'T') || len < 16 || t[13] != ':')
            return std::nullopt;
        hh = digits(11, 2);
        mm = digits(14, 2);
        if (len >= 19 && t[16] == ':')
            ss = digits(17, 2);
        if (hh < 0 || mm < 0 || ss < 0)
            return std::nullopt;
    }
    return regional::serialFromDate(date, QTime(hh, mm, ss));
}

namespace {
// A field's length counts characters: a character beyond the 16-bit range is
// one, though QString holds it in two units.
qsizetype characterCount(const QString& s)
{
    // Each low surrogate ends a pair already counted once: "a😀" has size 3 and counts 2.
    qsizetype n = s.size();
    for (QChar ch : s)
        n -= ch.isLowSurrogate() ? 1 : 0;
    return n;
}
}  // namespace

// Null and Empty store SQL NULL. The rest converts by field type, and only a field of type Other
// falls back to the value's own type.
SqlValue storedValue(const FieldInfo& f, const Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return {};
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        const QString s = v.toString();
        // Only Text fields have a length limit, counted in characters; Memo is unlimited.
        if (f.type == FieldType::Text && characterCount(s) > f.size)
            raise(err::FieldTooSmall, f.name);
        return s.toUtf8();
    }
    case FieldType::Long: return qint64(v.toLong());
    case FieldType::Integer: return qint64(v.toInteger());
    case FieldType::Double: return v.toDouble();
    // Passing through Variant::currency stores the value as the currency type holds it, not the
    // raw double.
    case FieldType::Currency: return Variant::currency(v.toDouble()).numberValue();
    case FieldType::DateTime: return storedDateText(v.toDate());
    case FieldType::YesNo: return qint64(v.toBool() ? 1 : 0);
    case FieldType::Other: break;
    }
    switch (v.type()) {
    case Variant::Type::String: return v.stringValue().toUtf8();
    case Variant::Type::Integer:
    case Variant::Type::Long: return qint64(v.toLong());
    case Variant::Type::Boolean: return qint64(v.toBool() ? 1 : 0);
    case Variant::Type::Date: return storedDateText(v.toDate());
    default: return v.numberValue();
    }
}

// Reads a stored value back by the field's type. A whole number is turned into Integer, YesNo,
// Double or Currency as the field asks; a real is a double, or currency for Currency fields.
Variant variantFromStored(const FieldInfo& f, const SqlValue& v)
{
    if (std::holds_alternative<std::monostate>(v))
        return Variant::null();
    if (auto i = std::get_if<qint64>(&v)) {
        switch (f.type) {
        case FieldType::Integer: return Variant::integer(int16_t(*i));
        case FieldType::YesNo: return Variant(*i != 0);
        case FieldType::Double: return Variant(double(*i));
        case FieldType::Currency: return Variant::currency(double(*i));
        default: return Variant(int(*i));
        }
    }
    if (auto d = std::get_if<double>(&v)) {
        if (f.type == FieldType::Currency)
            return Variant::currency(*d);
        return Variant(*d);
    }
    // Text in a DateTime field that parses becomes a date; any other text, in any field, comes
    // back as a string.
    const QByteArray& t = std::get<QByteArray>(v);
    if (f.type == FieldType::DateTime) {
        if (auto serial = serialFromStoredText(t.constData(), int(t.size())))
            return Variant::date(*serial);
    }
    return Variant(QString::fromUtf8(t));
}

namespace {
// Any storage class other than integer, real or NULL, a BLOB included, is read as text.
Cell cellOfColumn(sqlite3_stmt* s, int i, std::string& bytes)
{
    Cell c;
    c.type = sqlite3_column_type(s, i);
    switch (c.type) {
    case SQLITE_INTEGER: c.integer = sqlite3_column_int64(s, i); break;
    case SQLITE_FLOAT: c.real = sqlite3_column_double(s, i); break;
    case SQLITE_NULL: c.integer = 0; break;
    default: {
        // The text is appended to the shared buffer and found again by offset, not by pointer,
        // because later appends may move the buffer.
        c.type = SQLITE_TEXT;
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        // The length is taken after sqlite3_column_text so that it counts the UTF-8 bytes just
        // returned.
        c.length = sqlite3_column_bytes(s, i);
        c.offset = qint64(bytes.size());
        bytes.append(p, size_t(c.length));
    }
    }
    return c;
}
}  // namespace

void RowBlock::append(sqlite3_stmt* s)
{
    // Column 0 is the rowid; the field columns follow from 1 to columns, and with stamped one more
    // column comes after them. cells holds columns entries per row, row after row.
    rowids.push_back(sqlite3_column_int64(s, 0));
    for (size_t i = 1; i <= columns; ++i)
        cells.push_back(cellOfColumn(s, int(i), bytes));
    if (stamped)
        stamps.push_back(cellOfColumn(s, int(columns) + 1, bytes));
}

// row indexes stamps directly; without stamps the answer is none.
std::optional<SqlValue> RowBlock::stampOf(size_t row) const
{
    if (!stamped)
        return std::nullopt;
    return sqlValueOfCell(stamps[row], bytes);
}

namespace {
// None for a real another program stored beyond 64 bits, which no whole
// number holds: the caller reads it as the real.
std::optional<qint64> wholeOf(const Cell& c, const std::string& bytes)
{
    // A real is cut toward zero (2.9 gives 2). Text goes through toLongLong, which yields 0 for
    // text that is not a whole number.
    if (c.type == SQLITE_INTEGER)
        return c.integer;
    if (c.type == SQLITE_FLOAT) {
        // qint64 covers [-2^63, 2^63), hence the inclusive low and exclusive high bound; the
        // negated form also refuses NaN.
        constexpr double limit = 9223372036854775808.0;  // 2^63
        if (!(c.real >= -limit && c.real < limit))
            return std::nullopt;
        return qint64(c.real);
    }
    return QByteArray::fromRawData(bytes.data() + c.offset, c.length).toLongLong();
}
double realOf(const Cell& c, const std::string& bytes)
{
    if (c.type == SQLITE_INTEGER)
        return double(c.integer);
    if (c.type == SQLITE_FLOAT)
        return c.real;
    return QByteArray::fromRawData(bytes.data() + c.offset, c.length).toDouble();
}
QString textOf(const Cell& c, const std::string& bytes)
{
    if (c.type == SQLITE_INTEGER)
        return QString::number(c.integer);
    if (c.type == SQLITE_FLOAT)
        return QString::number(c.real, 'g', 17);
    return QString::fromUtf8(bytes.data() + c.offset, c.length);
}
// 5000000000 does not fit 32 bits and comes back as the double 5e9.
Variant wholeVariant(qint64 i)
{
    if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
        return Variant(int(i));
    return Variant(double(i));
}
}  // namespace

// Text is copied out of the shared buffer into its own QByteArray.
SqlValue sqlValueOfCell(const Cell& c, const std::string& bytes)
{
    switch (c.type) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return c.integer;
    case SQLITE_FLOAT: return c.real;
    default: return QByteArray(bytes.data() + c.offset, c.length);
    }
}

Variant variantFromCell(const FieldInfo& f, const Cell& c, const std::string& bytes)
{
    if (c.type == SQLITE_NULL)
        return Variant::null();
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo: return Variant(textOf(c, bytes));
    case FieldType::Long: {
        const std::optional<qint64> i = wholeOf(c, bytes);
        // wholeOf gives none only for a real out of range, so c.real holds the value here.
        return i ? wholeVariant(*i) : Variant(c.real);
    }
    case FieldType::Integer: {
        const std::optional<qint64> i = wholeOf(c, bytes);
        if (!i)
            return Variant(c.real);
        // An Integer field value outside 16 bits is not cut down but returned as a wider whole
        // number.
        if (*i >= std::numeric_limits<int16_t>::min() && *i <= std::numeric_limits<int16_t>::max())
            return Variant::integer(int16_t(*i));
        return wholeVariant(*i);
    }
    case FieldType::Double: return Variant(realOf(c, bytes));
    case FieldType::Currency: return Variant::currency(realOf(c, bytes));
    // A number in a DateTime field is taken as the date serial itself; text that does not parse
    // comes back as a string.
    case FieldType::DateTime:
        if (c.type == SQLITE_TEXT) {
            if (auto serial = serialFromStoredText(bytes.data() + c.offset, c.length))
                return Variant::date(*serial);
            return Variant(textOf(c, bytes));
        }
        return Variant::date(realOf(c, bytes));
    // Any non-zero number is true; text that is not a number reads as 0 and gives false.
    case FieldType::YesNo: return Variant(realOf(c, bytes) != 0);
    case FieldType::Other: break;
    }
    switch (c.type) {
    case SQLITE_INTEGER: return wholeVariant(c.integer);
    case SQLITE_FLOAT: return Variant(c.real);
    default: return Variant(textOf(c, bytes));
    }
}

}  // namespace vorna::db
