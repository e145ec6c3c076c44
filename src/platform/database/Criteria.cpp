/*
 * Compiles a criteria text into one parenthesized SQL condition on a single table, with the values
 * it binds. tokenize turns the text into names, numbers, quoted text, #date# literals and symbols,
 * and always ends the list with an End token. Parser then reads those tokens by recursive descent
 * in the order OR, AND, NOT or parentheses, predicate and operand, and appends SQL and parameters
 * to one CompiledCriteria as it goes. Field names resolve through TableInfo to quoted column
 * expressions, and each literal becomes a "?" converted by the kind of the field it meets. Any
 * text it cannot read raises SyntaxError with the criteria.
 */
#include "platform/database/Criteria.h"

#include "platform/database/FieldValues.h"
#include "platform/database/TextRules.h"
#include "platform/runtime/RegionalText.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace vorna::db {

namespace {

// One lexical unit, with kind deciding which fields hold its value. A default Token is End, which
// tokenize appends last so the parser can always look past the last real token.
struct Token {
    enum Kind { Name, Number, Text, Date, Symbol, End } kind = End;
    QString text;  // Name: the name; Text: the value; Symbol: the symbol
    // Set for a name written as [Name]; such a name is never read as a keyword, so [And] or [Null]
    // name fields.
    bool bracketed = false;
    double number = 0;  // Number (isWhole tells an integer), Date (serial)
    // Set only when the digits have no point and fit in qint64; whole then holds the exact value.
    bool isWhole = false;
    qint64 whole = 0;
};

// Never returns. The message carries the criteria, cut to its first 200 characters plus an
// ellipsis when longer.
[[noreturn]] void unreadable(const QString& criteria)
{
    constexpr qsizetype Shown = 200;
    raise(err::SyntaxError, criteria.size() > Shown ? criteria.left(Shown) + u'\u2026' : criteria);
}

// Bounds well inside what SQLite parses (about 90 nested levels, an expression
// about 1,000 deep, 32,766 values), so a criteria beyond them is refused here as
// unreadable and a deep one cannot exhaust the stack of the recursive parser.
constexpr int MaxNesting = 50;  // NOT, parentheses and functions, counted together
constexpr int MaxJoins = 500;   // AND and OR between conditions
// Counts bound parameters across the whole criteria, checked each time emitOperand binds a
// literal.
constexpr size_t MaxValues = 30000;
// Far more than any of the above needs; keeps an absurd text from being read whole.
constexpr size_t MaxTokens = 100000;

// Dates in criteria are written month first: #12/31/2024#, #12/31/2024 10:30#,
// or #2024-12-31#.
std::optional<double> criteriaDate(const QString& s)
{
    // A first group of four digits means year-month-day; otherwise month/day/year. The separators
    // "/" and "-" may be mixed. An optional time has hours and minutes, optional seconds and
    // optional AM/PM.
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,4})[/-](\d{1,2})[/-](\d{1,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)"));
    const auto m = re.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    int y, mo, d;
    // "2024-12-31" gives y 2024, mo 12, d 31, while "12/31/24" takes the other branch and gives mo
    // 12, d 31, y 24.
    if (m.capturedLength(1) == 4) {
        y = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        d = m.captured(3).toInt();
    } else {
        mo = m.captured(1).toInt();
        d = m.captured(2).toInt();
        y = m.captured(3).toInt();
        // Only one or two written digits are widened: 24 becomes 2024, 95 becomes 1995, 5 becomes
        // 2005. A three-digit year stays as written.
        if (m.capturedLength(3) <= 2)
            y += y < 30 ? 2000 : 1900;
    }
    // Groups that did not match capture empty text, which toInt reads as 0, so a date without a
    // time is midnight.
    int hh = m.captured(4).toInt(), mm = m.captured(5).toInt(), ss = m.captured(6).toInt();
    const QString ampm = m.captured(7).toUpper();
    // "1:30 PM" becomes 13:30 and "12:15 AM" becomes 00:15, while "12:00 PM" stays 12.
    if (ampm == u"PM" && hh < 12)
        hh += 12;
    if (ampm == u"AM" && hh == 12)
        hh = 0;
    const QDate date(y, mo, d);
    const QTime time(hh, mm, ss);
    // The pattern lets through impossible values such as 2/30/2024 or 25:00; QDate and QTime
    // reject them here, and the caller then raises.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return regional::serialFromDate(date, time);
}

// Scans left to right, skipping white space. Each branch consumes one token and leaves i just
// after it; any malformed piece raises at once.
std::vector<Token> tokenize(const QString& c)
{
    std::vector<Token> out;
    const qsizetype n = c.size();
    qsizetype i = 0;
    // Counting "(" here stops an absurd run of parentheses before the recursive parser ever
    // descends into it; balance itself is left to the parser.
    int open = 0;  // parentheses open: an IN list may add one to the nesting
    while (i < n) {
        const QChar ch = c[i];
        if (ch.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        if (ch == u'[') {
            const qsizetype close = c.indexOf(u']', i + 1);
            // An unclosed "[" or an empty "[]" is unreadable. Everything up to the first "]" is
            // taken as the name, spaces included.
            if (close < 0 || close == i + 1)
                unreadable(c);
            t.kind = Token::Name;
            t.bracketed = true;
            t.text = c.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (ch.isLetter() || ch == u'_') {
            const qsizetype start = i;
            // A name starts with a letter or underscore and runs on through letters, digits and
            // underscores.
            while (i < n && (c[i].isLetterOrNumber() || c[i] == u'_'))
                ++i;
            t.kind = Token::Name;
            t.text = c.mid(start, i - start);
        } else if (ch.isDigit() || (ch == u'.' && i + 1 < n && c[i + 1].isDigit())) {
            const qsizetype start = i;
            while (i < n && c[i].isDigit())
                ++i;
            bool fraction = false;
            if (i < n && c[i] == u'.') {
                fraction = true;
                ++i;
                while (i < n && c[i].isDigit())
                    ++i;
            }
            // Digits run straight into a letter, as in "12abc" or "1e5", are refused rather than
            // split into a number and a name.
            if (i < n && (c[i].isLetter() || c[i] == u'_'))
                unreadable(c);
            const QString digits = c.mid(start, i - start);
            t.kind = Token::Number;
            bool ok = false;
            if (!fraction)
                t.whole = digits.toLongLong(&ok);
            t.isWhole = ok;
            // A whole number converts exactly as its text would, and far faster.
            if (ok)
                t.number = double(t.whole);
            else
                t.number = digits.toDouble(&ok);
            if (!ok)
                unreadable(c);
        } else if (ch == u'\'' || ch == u'"') {
            // A doubled quote inside stands for one; an unmatched quote is unreadable.
            ++i;
            QString value;
            // Only the quote that opened the text closes it: 'it''s' reads as it's, and a " inside
            // '...' is a plain character.
            for (;;) {
                if (i >= n)
                    unreadable(c);
                if (c[i] == ch) {
                    if (i + 1 < n && c[i + 1] == ch) {
                        value += ch;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += c[i++];
            }
            t.kind = Token::Text;
            t.text = value;
        } else if (ch == u'#') {
            // The date runs to the next "#"; "##" hands criteriaDate empty text, which does not
            // match, so it is unreadable.
            const qsizetype close = c.indexOf(u'#', i + 1);
            if (close < 0)
                unreadable(c);
            const auto serial = criteriaDate(c.mid(i + 1, close - i - 1));
            if (!serial)
                unreadable(c);
            t.kind = Token::Date;
            t.number = *serial;
            i = close + 1;
        } else {
            // The two-character operators are tried first, so "<=" is one symbol rather than "<"
            // then "=". Of single characters, only = < > ( ) , . - are accepted, so "+" or "*"
            // raise.
            static const QString two[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
            t.kind = Token::Symbol;
            for (const QString& s : two)
                if (c.mid(i, 2) == s)
                    t.text = s;
            if (t.text.isEmpty()) {
                if (!QStringLiteral("=<>(),.-").contains(ch))
                    unreadable(c);
                t.text = ch;
            }
            i += t.text.size();
            // open rises on "(" and falls on ")"; an unbalanced text is not caught here but by the
            // parser's expectSymbol or by run.
            if (t.text == u"(" && ++open > MaxNesting + 1)
                unreadable(c);
            if (t.text == u")")
                --open;
        }
        // Checked before the push, so the list holds at most MaxTokens tokens plus the End token.
        if (out.size() >= MaxTokens)
            unreadable(c);
        out.push_back(std::move(t));
    }
    out.push_back(Token{});
    return out;
}

// The characters a LIKE pattern stands for when it has no wildcard, no set of
// several characters and no negated set: "[*]" is "*", "[]" is nothing.
std::optional<QString> literalPattern(const QString& pattern)
{
    // "abc" gives "abc", "a[*]b" gives "a*b" and "a[]b" gives "ab". "a*", "[ab]" and an unclosed
    // "[" give none, which leaves the pattern to the general LIKE path.
    QString out;
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'*' || c == u'?' || c == u'#')
            return std::nullopt;
        if (c != u'[') {
            out += c;
            continue;
        }
        const qsizetype close = pattern.indexOf(u']', i + 1);
        if (close < 0)
            return std::nullopt;
        const qsizetype inside = close - i - 1;
        // The text inside the brackets is taken verbatim when it is one character, dropped when
        // empty, and rejected when longer.
        if (inside == 1)
            out += pattern[i + 1];
        else if (inside > 1)
            return std::nullopt;
        i = close;
    }
    return out;
}

// Lets emitLike turn a LIKE on a Long or Integer field into an equality.
bool isWholeNumber(FieldType t) { return t == FieldType::Long || t == FieldType::Integer; }

// What a value is compared as: the field's kind decides how a written value is
// bound and whether letter case is ignored.
enum class Kind { Text, Number, Date, YesNo, Any };

// Other, and any value not listed, gives Any, under which bindable converts a literal by its own
// Variant type.
Kind kindOf(FieldType t)
{
    switch (t) {
    case FieldType::Text:
    case FieldType::Memo: return Kind::Text;
    case FieldType::Long:
    case FieldType::Integer:
    case FieldType::Double:
    case FieldType::Currency: return Kind::Number;
    case FieldType::DateTime: return Kind::Date;
    case FieldType::YesNo: return Kind::YesNo;
    case FieldType::Other: return Kind::Any;
    }
    return Kind::Any;
}

// Either a literal, with value set and sql empty, or a column expression, with sql and field set.
// field stays -1 for literals, and a TRIM keeps the field of its argument.
struct Operand {
    bool literal = false;
    QByteArray sql;  // a column expression
    int field = -1;  // the one field it reads
    Kind kind = Kind::Any;
    Variant value;  // a literal: String, Long, Double, Date, Boolean or Null
};

// Holds one parse: the token list, a cursor, the depth and join counters, and the output built so
// far. run is meant to be called once.
class Parser {
public:
    Parser(const QString& criteria, const TableInfo& table)
        : criteria_(criteria), table_(table), tokens_(tokenize(criteria))
    {
    }

    // Empty criteria are unreadable. Tokens left after a full expression, as in "A = 1 B", are
    // also unreadable, because nothing but End may follow.
    CompiledCriteria run()
    {
        if (peek().kind == Token::End)
            unreadable(criteria_);
        // The outer parentheses keep the compiled OR and AND grouping whole wherever the SQL is
        // placed.
        out_.sql += '(';
        parseOr();
        out_.sql += ')';
        if (peek().kind != Token::End)
            unreadable(criteria_);
        return std::move(out_);
    }

private:
    // Clamps to the last token, End, so looking past the end never leaves the vector.
    const Token& peek(int ahead = 0) const
    {
        const size_t k = std::min(pos_ + size_t(ahead), tokens_.size() - 1);
        return tokens_[k];
    }
    // Never moves past End, so taking again at the end keeps returning End. tokens_ is not changed
    // after construction, so the returned reference stays valid.
    const Token& take()
    {
        const Token& t = tokens_[pos_];
        if (pos_ + 1 < tokens_.size())
            ++pos_;
        return t;
    }
    // Case-insensitive, and only for unbracketed names: "and" is a keyword, [and] is not.
    bool isKeyword(const Token& t, const char* word) const
    {
        return t.kind == Token::Name && !t.bracketed && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const Token& t, const char* s) const { return t.kind == Token::Symbol && t.text == QLatin1String(s); }
    bool acceptKeyword(const char* word)
    {
        if (!isKeyword(peek(), word))
            return false;
        take();
        return true;
    }
    bool acceptSymbol(const char* s)
    {
        if (!isSymbol(peek(), s))
            return false;
        take();
        return true;
    }
    void expectSymbol(const char* s)
    {
        if (!acceptSymbol(s))
            unreadable(criteria_);
    }

    // Counts every AND and OR across the whole criteria, not per level. BETWEEN's AND is consumed
    // elsewhere and is not counted.
    void join()
    {
        if (++joins_ > MaxJoins)
            unreadable(criteria_);
    }
    // OR is the loosest, AND binds tighter, then NOT and parentheses, then one predicate. The SQL
    // is written in the same order as the text.
    void parseOr()
    {
        // A pattern under OR (or NOT, below) does not bound the matches.
        const size_t patterns = out_.patterns.size();
        parseAnd();
        while (acceptKeyword("OR")) {
            join();
            out_.sql += " OR ";
            parseAnd();
            // Once a second branch is read, patterns recorded by every branch of this OR are
            // dropped, the first branch's too: "Name LIKE 'a*' OR City LIKE 'b*'" keeps none.
            // Patterns recorded before this OR stay.
            out_.patterns.resize(patterns);
        }
    }
    void parseAnd()
    {
        parseNot();
        while (acceptKeyword("AND")) {
            join();
            out_.sql += " AND ";
            parseNot();
        }
    }
    // NOT takes only the next NOT, parenthesized group or predicate: "NOT A = 1 AND B = 2" negates
    // A = 1 alone. A NOT written after an operand ("A NOT LIKE ...") is handled in parsePredicate.
    void parseNot()
    {
        const bool negation = isKeyword(peek(), "NOT");
        if (!negation && !isSymbol(peek(), "(")) {
            parsePredicate();
            return;
        }
        // Consumes the NOT or "(" that chose this branch; nesting_ is restored on the way out, so
        // it measures the current depth.
        take();
        if (++nesting_ > MaxNesting)
            unreadable(criteria_);
        if (negation) {
            const size_t patterns = out_.patterns.size();
            out_.sql += "NOT ";
            parseNot();
            // Patterns recorded under the negation are dropped, as under OR.
            out_.patterns.resize(patterns);
        } else {
            out_.sql += '(';
            parseOr();
            // A group without its closing ")" is unreadable.
            expectSymbol(")");
            out_.sql += ')';
        }
        --nesting_;
    }

    // Reads the left operand, then exactly one of these: a comparison, [NOT] LIKE, BETWEEN or IN,
    // IS [NOT] NULL, or nothing, which is allowed only for a yes/no or number value.
    void parsePredicate()
    {
        Operand left = parseOperand();
        const Token& t = peek();
        // The tokenizer already made "<=", ">=" and "<>" single symbols, so the order of this list
        // does not matter.
        static const char* comparisons[] = {"=", "<>", "<", ">", "<=", ">="};
        for (const char* op : comparisons) {
            if (isSymbol(t, op)) {
                take();
                Operand right = parseOperand();
                emitComparison(left, op, right);
                return;
            }
        }
        bool negated = false;
        // NOT after an operand is taken only when LIKE, BETWEEN or IN follows; any other following
        // word is left for the caller to refuse.
        if (isKeyword(t, "NOT") &&
            (isKeyword(peek(1), "LIKE") || isKeyword(peek(1), "BETWEEN") || isKeyword(peek(1), "IN"))) {
            take();
            negated = true;
        }
        if (acceptKeyword("LIKE")) {
            Operand pattern = parseOperand();
            emitLike(left, pattern, negated);
        } else if (acceptKeyword("BETWEEN")) {
            Operand low = parseOperand();
            // BETWEEN's own AND is taken here, so it is neither a join nor counted by join().
            if (!acceptKeyword("AND"))
                unreadable(criteria_);
            Operand high = parseOperand();
            // The kind comes from the left operand and the low bound; the high bound is bound with
            // the same kind. In "Amount BETWEEN '5' AND 10", '5' is bound as a number.
            const Kind k = compareKind(left, low);
            emitOperand(left, k, true);
            out_.sql += negated ? " NOT BETWEEN " : " BETWEEN ";
            emitOperand(low, k, false);
            out_.sql += " AND ";
            emitOperand(high, k, false);
        } else if (acceptKeyword("IN")) {
            expectSymbol("(");
            // The list needs at least one operand: in "IN ()", the ")" reaches parseOperand and is
            // unreadable. The kind comes from the left operand and the first item only.
            std::vector<Operand> list{parseOperand()};
            while (acceptSymbol(","))
                list.push_back(parseOperand());
            expectSymbol(")");
            const Kind k = compareKind(left, list.front());
            emitOperand(left, k, true);
            out_.sql += negated ? " NOT IN (" : " IN (";
            for (size_t i = 0; i < list.size(); ++i) {
                if (i)
                    out_.sql += ',';
                emitOperand(list[i], k, false);
            }
            out_.sql += ')';
        } else if (negated) {
            unreadable(criteria_);
        } else if (acceptKeyword("IS")) {
            const bool isNot = acceptKeyword("NOT");
            if (!acceptKeyword("NULL"))
                unreadable(criteria_);
            emitOperand(left, left.kind, false);
            out_.sql += isNot ? " IS NOT NULL" : " IS NULL";
        } else if (left.kind == Kind::YesNo || left.kind == Kind::Number ||
                   (left.literal && left.value.type() == Variant::Type::Boolean)) {
            // A yes/no field (or True/False) standing alone as the condition.
            out_.sql += '(';
            // A yes/no field, a number field, or True/False written alone becomes "(expr <> 0)". A
            // text field written alone falls to the last branch and is unreadable.
            emitOperand(left, Kind::Number, false);
            out_.sql += " <> 0)";
        } else {
            unreadable(criteria_);
        }
    }

    // Copies the token it takes, then builds a literal, a function call or a field reference from
    // it.
    Operand parseOperand()
    {
        const Token t = take();
        Operand o;
        switch (t.kind) {
        case Token::Number:
            o.literal = true;
            o.kind = Kind::Number;
            // Whole values up to INT32_MAX become 32-bit Long literals, and larger ones become
            // doubles. A minus never reaches here, so "-2147483648" arrives as 2147483648 and is
            // negated as a double.
            o.value = t.isWhole && t.whole <= INT32_MAX ? Variant(int(t.whole)) : Variant(t.number);
            return o;
        case Token::Text:
            o.literal = true;
            o.kind = Kind::Text;
            o.value = Variant(t.text);
            return o;
        case Token::Date:
            o.literal = true;
            o.kind = Kind::Date;
            o.value = Variant::date(t.number);
            return o;
        case Token::Symbol:
            // A minus is accepted only directly before a number: "-5" is Long -5, and "- 2.5" is
            // -2.5. "-Amount", "-'x'" and "- -5" are unreadable.
            if (t.text == u"-" && peek().kind == Token::Number) {
                o = parseOperand();
                o.value = o.value.type() == Variant::Type::Long ? Variant(-o.value.toLong())
                                                                : Variant(-o.value.numberValue());
                return o;
            }
            unreadable(criteria_);
        case Token::Name: break;
        case Token::End: unreadable(criteria_);
        }
        // Only unbracketed names can be NULL, TRUE, FALSE, a function or a reserved word; a
        // bracketed name always goes to the field lookup.
        if (!t.bracketed) {
            if (isKeyword(t, "NULL") || isKeyword(t, "TRUE") || isKeyword(t, "FALSE")) {
                o.literal = true;
                o.kind = isKeyword(t, "NULL") ? Kind::Any : Kind::YesNo;
                o.value = isKeyword(t, "NULL") ? Variant::null() : Variant(isKeyword(t, "TRUE"));
                return o;
            }
            if (isSymbol(peek(), "("))
                return parseFunction(t.text);
            static const char* reserved[] = {"AND", "OR", "NOT", "LIKE", "IS", "BETWEEN", "IN"};
            for (const char* w : reserved)
                if (isKeyword(t, w))
                    unreadable(criteria_);
        }
        QString name = t.text;
        // "Orders.Amount" and "[Orders].[Amount]" are accepted only when the table part matches
        // this table in any letter case; otherwise the table name is reported unknown.
        if (isSymbol(peek(), ".") && peek(1).kind == Token::Name) {
            // TABLE.FIELD: the table must be this one.
            if (name.compare(table_.name, Qt::CaseInsensitive) != 0)
                raise(err::UnknownName, name);
            take();
            name = take().text;
        }
        // An unknown field raises UnknownName with the name as written, without the table part.
        const int index = table_.indexOf(name);
        if (index < 0)
            raise(err::UnknownName, name);
        const FieldInfo& f = table_.fields[size_t(index)];
        o.sql = f.quoted;
        o.field = index;
        o.kind = kindOf(f.type);
        return o;
    }

    // The only functions are TRIM, LTRIM and RTRIM, each with one argument; any other name
    // followed by "(" is unreadable. The result is compared as text whatever the field's type.
    Operand parseFunction(const QString& name)
    {
        // Each maps to the SQLite function of the same letters, called with ' ' as its second
        // argument.
        static const char* trims[][2] = {{"TRIM", "trim"}, {"LTRIM", "ltrim"}, {"RTRIM", "rtrim"}};
        for (const auto& [ours, sqlite] : trims) {
            if (name.compare(QLatin1String(ours), Qt::CaseInsensitive) != 0)
                continue;
            expectSymbol("(");
            if (++nesting_ > MaxNesting)
                unreadable(criteria_);
            Operand inner = parseOperand();
            --nesting_;
            expectSymbol(")");
            // The argument must be a field or another trim: TRIM('x') is unreadable.
            if (inner.literal)
                unreadable(criteria_);
            Operand o;
            o.kind = Kind::Text;
            o.sql = QByteArray(sqlite) + '(' + inner.sql + ",' ')";
            o.field = inner.field;
            return o;
        }
        unreadable(criteria_);
    }

    // The side that is not a literal decides, the left one first: "Amount = '5'" and "'5' =
    // Amount" both bind '5' as a number. Two literals give Any, and each is bound by its own type.
    static Kind compareKind(const Operand& a, const Operand& b)
    {
        if (!a.literal)
            return a.kind;
        if (!b.literal)
            return b.kind;
        return Kind::Any;
    }

    // The left operand is written first, so it carries the collation when the comparison is on
    // text.
    void emitComparison(const Operand& left, const char* op, const Operand& right)
    {
        const Kind k = compareKind(left, right);
        emitOperand(left, k, true);
        out_.sql += ' ';
        out_.sql += op;
        out_.sql += ' ';
        emitOperand(right, k, false);
    }

    void emitLike(const Operand& value, const Operand& pattern, bool negated)
    {
        // Pattern syntax is checked only for a literal that is not NULL. A NULL pattern or a field
        // pattern goes straight to the LIKE function.
        if (pattern.literal && !pattern.value.isNull()) {
            if (!text::LikePattern(pattern.value.toString()).valid())
                unreadable(criteria_);
            // A pattern of literal characters only matches what the collation
            // calls equal, so it is written as an equality an index can serve.
            if (!value.literal && value.kind == Kind::Text) {
                // "Name LIKE 'Smith'" becomes "(Name COLLATE ... = ?)" bound to Smith, and "a[*]b"
                // binds a*b; NOT LIKE puts NOT before the parentheses.
                if (const auto literal = literalPattern(pattern.value.toString())) {
                    Operand equal = pattern;
                    equal.value = Variant(*literal);
                    if (negated)
                        out_.sql += "NOT ";
                    out_.sql += '(';
                    emitComparison(value, "=", equal);
                    out_.sql += ')';
                    return;
                }
            }
            // A whole number matches a pattern only through its text, so a pattern
            // that is exactly a number's own text (no leading zeros or blanks)
            // finds that number alone: an equality an index can serve.
            if (!value.literal && value.kind == Kind::Number && value.field >= 0 &&
                isWholeNumber(table_.fields[size_t(value.field)].type)) {
                // "ID LIKE '42'" becomes ID = 42. "042" and " 42" fail the round trip through
                // QString::number, and text beyond int fails toInt; those go to the LIKE function.
                const QString text = pattern.value.toString();
                bool ok = false;
                const int number = text.toInt(&ok);
                if (ok && QString::number(number) == text) {
                    Operand equal = pattern;
                    equal.value = Variant(number);
                    if (negated)
                        out_.sql += "NOT ";
                    out_.sql += '(';
                    emitComparison(value, "=", equal);
                    out_.sql += ')';
                    return;
                }
            }
        }
        // The general path calls the LIKE function with the pattern first and the value second.
        // The pattern is bound as text, and the value keeps its own kind without collation.
        if (negated)
            out_.sql += "NOT ";
        const qsizetype start = out_.sql.size();
        const size_t firstParam = out_.params.size();
        out_.sql += text::LikeFunctionName;
        out_.sql += '(';
        emitOperand(pattern, Kind::Text, false);
        out_.sql += ',';
        emitOperand(value, value.kind, false);
        out_.sql += ')';
        // A plain LIKE of a field against a literal pattern records its call text and the index of
        // its first parameter. parseOr and parseNot drop the record again when it sits under OR or
        // NOT.
        if (!negated && pattern.literal && !value.literal && value.field >= 0)
            out_.patterns.push_back({value.field, out_.sql.mid(start), firstParam});
    }

    // Writes an operand compared as k; the first operand of a text comparison
    // carries the collation, so an index declared with it can serve the find.
    void emitOperand(const Operand& o, Kind k, bool first)
    {
        // A literal becomes "?" with its converted value pushed in the same order. The limit is
        // checked before the push, so at most MaxValues values are bound.
        if (o.literal) {
            if (out_.params.size() >= MaxValues)
                unreadable(criteria_);
            out_.sql += '?';
            out_.params.push_back(bindable(o.value, k));
        } else {
            out_.sql += o.sql;
        }
        if (first && k == Kind::Text) {
            out_.sql += " COLLATE ";
            out_.sql += text::CollationName;
        }
    }

    // Converts a literal to what SQLite is given for kind k. Text is sent as UTF-8, whole numbers
    // stay qint64, other numbers go as double, dates go as the stored date text, and yes/no as 0
    // or 1.
    SqlValue bindable(const Variant& v, Kind k) const
    {
        // NULL binds as the empty SqlValue, whatever the kind.
        if (v.isNull())
            return {};
        try {
            switch (k) {
            case Kind::Text: return v.toString().toUtf8();
            case Kind::Number:
                if (v.type() == Variant::Type::Long)
                    return qint64(v.toLong());
                return v.toDouble();
            case Kind::Date: return storedDateText(v.toDate());
            case Kind::YesNo: return qint64(v.toBool() ? 1 : 0);
            case Kind::Any:
                switch (v.type()) {
                case Variant::Type::String: return v.stringValue().toUtf8();
                case Variant::Type::Long: return qint64(v.toLong());
                case Variant::Type::Boolean: return qint64(v.toBool() ? 1 : 0);
                case Variant::Type::Date: return storedDateText(v.toDate());
                default: return v.numberValue();
                }
            }
        } catch (const EngineError&) {
            // A value the kind cannot take, raised as EngineError by the conversion, is reported
            // as a type mismatch naming the whole criteria.
            raise(err::CriteriaTypeMismatch, criteria_);
        }
        return {};
    }

    // A reference to the caller's text, which outlives the Parser because compileCriteria builds
    // and runs it in one expression.
    const QString& criteria_;
    const TableInfo& table_;
    std::vector<Token> tokens_;
    size_t pos_ = 0;
    int nesting_ = 0;
    int joins_ = 0;
    CompiledCriteria out_;
};

}  // namespace

// Each call parses with a fresh Parser, so no counters or output carry over between criteria.
CompiledCriteria compileCriteria(const QString& criteria, const TableInfo& table)
{
    return Parser(criteria, table).run();
}

}  // namespace vorna::db
