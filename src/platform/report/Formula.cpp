/*
 * Parses report formula text into a FormulaNode tree and writes a tree back as text. lex reads one
 * token on demand, and Parser descends by precedence: or, and, not, a comparison (six operators or
 * "in ... to ..."), unary minus, then values, fields, named formulas, parentheses and calls. Each
 * finished node records how deep its SQL would nest. Nesting, join count and SQL depth are capped,
 * so an absurd text fails with a FormulaError at a 1-based position. After an error parseFormula
 * reads the remaining tokens, so a later text error takes the first one's place.
 */
#include "platform/report/Formula.h"

#include "platform/database/CriteriaText.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace vorna::report {

// The message is kept as a QString beside runtime_error's copy; position 0 stands for no position,
// as parseAssignment treats it.
FormulaError::FormulaError(const QString& message, int position)
    : std::runtime_error(message.toStdString()), message_(message), position_(position)
{
}

namespace {

// A Number keeps its digits in text as well as its value, so describe can quote what was written.
struct Token {
    enum class Type { End, Number, Text, Field, Named, Word, Symbol };
    Type type = Type::End;
    QString text;   // word, symbol, text constant, table or formula name
    QString field;  // the field of a {TABLE.FIELD}
    double number = 0;
    int position = 0;  // 1-based
};

// Any Unicode letter or digit counts, so accented names are words too.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Names a token for Portuguese error messages; numbers, words and symbols fall to the default and
// show their text in double quotes.
QString describe(const Token& t)
{
    switch (t.type) {
    case Token::Type::End: return QStringLiteral("o fim da fórmula");
    case Token::Type::Text: return QStringLiteral("o texto '%1'").arg(t.text);
    case Token::Type::Field: return QStringLiteral("{%1.%2}").arg(t.text, t.field);
    case Token::Type::Named: return QStringLiteral("{@%1}").arg(t.text);
    default: return QStringLiteral("\"%1\"").arg(t.text);
    }
}

// The token that starts at i (blanks skipped), i moving past it. The parser
// reads one token at a time, so a text nested too deep is refused where the
// nesting passes the limit, without reading the rest.
Token lex(const QString& s, qsizetype& i)
{
    const qsizetype n = s.size();
    while (i < n && s[i].isSpace())
        ++i;
    Token t;
    // The position is taken after the blanks, so an error points at the token itself; at the end
    // it is one past the last character.
    t.position = int(i + 1);
    if (i >= n)
        return t;
    const QChar c = s[i];
    // A leading point counts only before a digit, so ".5" is a number, while a lone "." reaches
    // the symbol check and is refused.
    if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
        qsizetype j = i;
        while (j < n && s[j].isDigit())
            ++j;
        if (j < n && s[j] == u'.') {
            ++j;
            while (j < n && s[j].isDigit())
                ++j;
        }
        // Digits that run into a letter fail, and the quote includes the first offending
        // character: "12abc" shows "12a", and "1.5e3" shows "1.5e".
        if (j < n && isWordChar(s[j]))
            throw FormulaError(QStringLiteral("número mal escrito: \"%1\"").arg(s.mid(i, j - i + 1)), t.position);
        t.type = Token::Type::Number;
        t.text = s.mid(i, j - i);
        bool ok = false;
        t.number = t.text.toDouble(&ok);
        // Digits of another script, or beyond a double's range, would stand for
        // zero or infinity.
        if (!ok) {
            // Plain ASCII digits that still fail can only be out of range; anything else is called
            // badly written, and the quote is cut at 40 characters.
            const bool latin = std::all_of(t.text.begin(), t.text.end(), [](QChar d) { return d.unicode() < 128; });
            throw FormulaError(
                QStringLiteral("número %1: \"%2\"")
                    .arg(latin ? QStringLiteral("fora do alcance") : QStringLiteral("mal escrito"), t.text.left(40)),
                t.position);
        }
        i = j;
    } else if (c == u'\'' || c == u'"') {
        // A doubled quote stands for one quote inside the text.
        QString value;
        qsizetype j = i + 1;
        bool closed = false;
        while (j < n) {
            if (s[j] == c) {
                // In 'it''s' the pair '' adds one quote and the text reads it's; a lone closing
                // quote ends the text and i moves past it.
                if (j + 1 < n && s[j + 1] == c) {
                    value += c;
                    j += 2;
                    continue;
                }
                closed = true;
                break;
            }
            value += s[j++];
        }
        if (!closed)
            throw FormulaError(QStringLiteral("texto sem aspas de fechamento"), t.position);
        t.type = Token::Type::Text;
        t.text = value;
        i = j + 1;
    } else if (c == u'{') {
        // The first "}" closes the braces, so no name can hold a brace.
        const qsizetype close = s.indexOf(u'}', i + 1);
        if (close < 0)
            throw FormulaError(QStringLiteral("falta a chave de fechamento \"}\""), t.position);
        const QString inner = s.mid(i + 1, close - i - 1).trimmed();
        // {@name} refers to another formula, and its name must be one word; blanks around it are
        // allowed.
        if (inner.startsWith(u'@')) {
            t.type = Token::Type::Named;
            t.text = inner.mid(1).trimmed();
            if (t.text.isEmpty() || !std::all_of(t.text.begin(), t.text.end(), isWordChar))
                throw FormulaError(QStringLiteral("nome de fórmula mal escrito: {%1}").arg(inner), t.position);
        } else {
            const qsizetype dot = inner.indexOf(u'.');
            t.type = Token::Type::Field;
            // With no dot, left(-1) takes the whole text and the dot check below refuses it. Only
            // the first dot splits, so {A.B.C} has table A and field B.C.
            t.text = inner.left(dot).trimmed();
            t.field = inner.mid(dot + 1).trimmed();
            if (dot < 0 || t.text.isEmpty() || t.field.isEmpty())
                throw FormulaError(QStringLiteral("campo mal escrito: {%1} (use {TABELA.CAMPO})").arg(inner),
                                   t.position);
        }
        i = close + 1;
    } else if (isWordChar(c)) {
        qsizetype j = i;
        while (j < n && isWordChar(s[j]))
            ++j;
        t.type = Token::Type::Word;
        t.text = s.mid(i, j - i);
        i = j;
    } else {
        // A two-character operator wins over its first character, so "<=" is one token, not "<"
        // followed by "=".
        static const QString twoChar[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
        t.type = Token::Type::Symbol;
        t.text = QString(c);
        for (const QString& op : twoChar)
            if (s.mid(i, 2) == op)
                t.text = op;
        // Only these characters stand as symbols; "+" or "*", for instance, is refused where it
        // stands.
        if (!QStringLiteral("=<>(),-").contains(c))
            throw FormulaError(QStringLiteral("caractere inesperado \"%1\"").arg(c), t.position);
        i += t.text.size();
    }
    return t;
}

class Parser {
public:
    // The first token is read at once, so peek() always holds the next unread token. text_ refers
    // to the caller's string, which must outlive the parser.
    explicit Parser(const QString& text) : text_(text) { current_ = lex(text_, at_); }

    Formula parseWhole()
    {
        Formula f = orExpr();
        if (peek().type != Token::Type::End)
            throw FormulaError(QStringLiteral("sobra texto a partir de %1").arg(describe(peek())), peek().position);
        return f;
    }

    // A text error further on (an apostrophe typed inside a text) tells more than
    // what the parser met first: the rest is read for one after a parse error.
    // Not after a limit: a huge text is refused without reading it.
    void readRest()
    {
        if (!limitReached_)
            while (next().type != Token::Type::End) {
            }
    }

    const Token& peek() const { return current_; }
    Token next()
    {
        Token t = current_;
        // At the end, next() keeps returning the End token without lexing again, so readRest and
        // the checks stop there.
        if (t.type != Token::Type::End)
            current_ = lex(text_, at_);
        return t;
    }

    bool isWord(const char* w) const
    {
        // Keywords match in any letter case: OR, Or and or are alike.
        return peek().type == Token::Type::Word && peek().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char* s) const { return peek().type == Token::Type::Symbol && peek().text == QLatin1String(s); }
    void expectSymbol(const char* s)
    {
        if (!isSymbol(s))
            throw FormulaError(QStringLiteral("esperado \"%1\" em vez de %2").arg(QLatin1String(s), describe(peek())),
                               peek().position);
        next();
    }

private:
    static std::shared_ptr<FormulaNode> node(FormulaNode::Kind kind, int position)
    {
        auto n = std::make_shared<FormulaNode>();
        n->kind = kind;
        n->position = position;
        return n;
    }

    // Limits far above any formula the program builds: an absurd text is
    // refused instead of exhausting the stack (reading it or freeing its tree),
    // and SQLite takes whatever the parser takes (MaxSqlNesting).
    static constexpr int MaxNesting = 50;
    static constexpr int MaxJoins = 500;

    // The node with its arguments, refused when its SQL would nest too deep.
    Formula done(const std::shared_ptr<FormulaNode>& n)
    {
        // For example, a field node gets 1 and year() of it gets 3; comparing that with another
        // field gives max(3, 1) + 1 = 4.
        int inner = 0;
        for (const Formula& a : n->args)
            inner = std::max(inner, a->sqlNesting);
        n->sqlNesting = inner + sqlLevels(n->kind);
        if (n->sqlNesting > MaxSqlNesting) {
            // Set so that readRest does not go on reading a text already refused for its size.
            limitReached_ = true;
            throw FormulaError(QStringLiteral("aninhamento profundo demais"), n->position);
        }
        return n;
    }
    class Deeper {
    public:
        // Counts one level for as long as it lives. The count is undone before throwing because a
        // constructor that throws runs no destructor.
        Deeper(Parser& p) : p_(p)
        {
            if (++p_.depth_ > MaxNesting) {
                --p_.depth_;
                p_.limitReached_ = true;
                throw FormulaError(QStringLiteral("aninhamento profundo demais"), p_.peek().position);
            }
        }
        ~Deeper() { --p_.depth_; }
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;

    private:
        Parser& p_;
    };
    int joinAt()
    {
        // Counts every "and" and "or" across the whole formula, not per node, and consumes the
        // keyword.
        if (++joins_ > MaxJoins) {
            limitReached_ = true;
            throw FormulaError(QStringLiteral("condições demais"), peek().position);
        }
        return next().position;
    }

    // A run of one operator is one node with every term: its SQL stays as flat.
    Formula orExpr()
    {
        // Only orExpr and the unary steps count depth. Parentheses and function arguments come
        // back through orExpr, so each nesting of them counts one level.
        Deeper deeper(*this);
        Formula first = andExpr();
        // A single term comes back unwrapped; the Or node takes the position of its first "or".
        if (!isWord("or"))
            return first;
        auto n = node(FormulaNode::Kind::Or, peek().position);
        n->args = {first};
        while (isWord("or")) {
            joinAt();
            n->args.push_back(andExpr());
        }
        return done(n);
    }

    Formula andExpr()
    {
        Formula first = notExpr();
        if (!isWord("and"))
            return first;
        auto n = node(FormulaNode::Kind::And, peek().position);
        n->args = {first};
        while (isWord("and")) {
            joinAt();
            n->args.push_back(notExpr());
        }
        return done(n);
    }

    Formula notExpr()
    {
        if (isWord("not")) {
            Deeper deeper(*this);
            auto n = node(FormulaNode::Kind::Not, next().position);
            // "not not x" recurses, and each "not" counts a level through its own Deeper.
            n->args = {notExpr()};
            return done(n);
        }
        return comparison();
    }

    Formula comparison()
    {
        // Comparisons don't chain: after "a = b" a further "= c" is left over, and parseWhole
        // refuses it as leftover text.
        Formula left = operand();
        static const std::pair<const char*, FormulaNode::Op> ops[] = {
            {"=", FormulaNode::Op::Eq}, {"<>", FormulaNode::Op::Ne}, {"<", FormulaNode::Op::Lt},
            {">", FormulaNode::Op::Gt}, {"<=", FormulaNode::Op::Le}, {">=", FormulaNode::Op::Ge}};
        // The order of the table doesn't matter for "<" against "<=", because the lexer already
        // made "<=" one token.
        for (const auto& [symbol, op] : ops) {
            if (isSymbol(symbol)) {
                auto n = node(FormulaNode::Kind::Compare, next().position);
                n->op = op;
                n->args = {left, operand()};
                return done(n);
            }
        }
        // "x in 1 to 10" gives an InRange node whose arguments are x, then the low end, then the
        // high end.
        if (isWord("in")) {
            auto n = node(FormulaNode::Kind::InRange, next().position);
            Formula low = operand();
            if (!isWord("to"))
                throw FormulaError(QStringLiteral("esperado \"to\" em vez de %1").arg(describe(peek())),
                                   peek().position);
            next();
            n->args = {left, low, operand()};
            return done(n);
        }
        return left;
    }

    Formula operand()
    {
        // Minus is only unary: "a - b" leaves "- b" unread, and it fails as leftover text.
        if (isSymbol("-")) {
            Deeper deeper(*this);
            auto n = node(FormulaNode::Kind::Negate, next().position);
            n->args = {operand()};
            return done(n);
        }
        return primary();
    }

    Formula primary()
    {
        const Token t = next();
        switch (t.type) {
        case Token::Type::Number: {
            auto n = node(FormulaNode::Kind::Number, t.position);
            // Number and Text nodes skip done(), since they add no SQL level.
            n->number = t.number;
            return n;
        }
        case Token::Type::Text: {
            auto n = node(FormulaNode::Kind::Text, t.position);
            n->text = t.text;
            return n;
        }
        case Token::Type::Field: {
            auto n = node(FormulaNode::Kind::Field, t.position);
            n->text = t.text;
            n->field = t.field;
            return done(n);
        }
        case Token::Type::Named: {
            auto n = node(FormulaNode::Kind::Named, t.position);
            n->text = t.text;
            return done(n);
        }
        case Token::Type::Symbol:
            // Parentheses leave no node: "(a)" parses to a itself, and formulaText writes its own
            // parentheses.
            if (t.text == u'(') {
                Formula inner = orExpr();
                expectSymbol(")");
                return inner;
            }
            break;
        case Token::Type::Word: return call(t);
        case Token::Type::End: break;
        }
        throw FormulaError(QStringLiteral("esperado um valor em vez de %1").arg(describe(t)), t.position);
    }

    Formula call(const Token& name)
    {
        // CurrentDate takes no parentheses; "CurrentDate()" leaves "()" unread and fails.
        if (name.text.compare(QLatin1String("CurrentDate"), Qt::CaseInsensitive) == 0)
            return node(FormulaNode::Kind::Today, name.position);
        // Each entry gives a function and its exact argument count. Each argument is a full
        // expression read through orExpr, so it may hold comparisons and "and".
        static const std::pair<const char*, std::pair<FormulaNode::Kind, int>> functions[] = {
            {"Date", {FormulaNode::Kind::DateOf, 3}},
            {"day", {FormulaNode::Kind::Day, 1}},
            {"month", {FormulaNode::Kind::Month, 1}},
            {"year", {FormulaNode::Kind::Year, 1}},
            {"IsNull", {FormulaNode::Kind::IsNull, 1}}};
        for (const auto& [fname, shape] : functions) {
            if (name.text.compare(QLatin1String(fname), Qt::CaseInsensitive) != 0)
                continue;
            auto n = node(shape.first, name.position);
            expectSymbol("(");
            for (int i = 0; i < shape.second; ++i) {
                if (i > 0)
                    expectSymbol(",");
                n->args.push_back(orExpr());
            }
            expectSymbol(")");
            return done(n);
        }
        // Any other word, including "and", "or", "in" or "to" where a value is expected, is
        // unknown here.
        throw FormulaError(QStringLiteral("palavra desconhecida \"%1\"").arg(name.text), name.position);
    }

    const QString& text_;
    qsizetype at_ = 0;
    Token current_;
    int depth_ = 0;
    int joins_ = 0;
    bool limitReached_ = false;
};

}  // namespace

// The SQL nesting levels a node adds over its deepest argument; done() adds these up the tree and
// compares the sum with MaxSqlNesting.
int sqlLevels(FormulaNode::Kind kind)
{
    using K = FormulaNode::Kind;
    switch (kind) {
    case K::Number:
    case K::Text:
    case K::Today: return 0;
    case K::Day:  // CAST(substr(x, ...) AS INTEGER)
    case K::Month:
    case K::Year:
    case K::DateOf: return 2;  // printf(..., CAST(x AS INTEGER), ...)
    default: return 1;         // (x ...), a yes/no field as (F <> 0), a named formula at least
    }
}

namespace {

// Plain digits and a point: the reader takes no exponent ("1e-05"), and the
// shortest such digits read back as the same number.
QString numberText(double v) { return QString::number(v, 'f', QLocale::FloatingPointShortest); }

}  // namespace

Formula parseFormula(const QString& text)
{
    // Blank text gives no formula (nullptr) instead of an error.
    if (text.trimmed().isEmpty())
        return nullptr;
    Parser p(text);
    try {
        return p.parseWhole();
    } catch (const FormulaError&) {
        // readRest runs inside the handler. If it meets a text error further on, that error
        // propagates in place of the rethrow.
        p.readRest();
        throw;
    }
}

FormulaAssignment parseAssignment(const QString& text)
{
    // The first "=" splits the text, so a value such as "{T.A} = 1" after the name keeps its own
    // "=".
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        throw FormulaError(QStringLiteral("falta o sinal \"=\" em \"%1\"").arg(text));
    FormulaAssignment a;
    a.name = text.left(eq).trimmed();
    if (a.name.isEmpty() || !std::all_of(a.name.begin(), a.name.end(), isWordChar))
        throw FormulaError(QStringLiteral("nome de fórmula mal escrito em \"%1\"").arg(text), 1);
    const QString value = text.mid(eq + 1);
    if (value.trimmed().isEmpty())
        throw FormulaError(QStringLiteral("falta o valor da fórmula %1").arg(a.name), int(eq + 2));
    try {
        a.value = parseFormula(value);
    } catch (const FormulaError& e) {
        // Positions count from the start of the whole assignment.
        throw FormulaError(e.message(), e.position() ? e.position() + int(eq + 1) : 0);
    }
    return a;
}

// Writes a tree back as formula text. Every comparison, range, and/or run gets parentheses, so the
// text does not rely on precedence; a null formula gives empty text.
QString formulaText(const Formula& f)
{
    if (!f)
        return {};
    using K = FormulaNode::Kind;
    const auto& a = f->args;
    switch (f->kind) {
    case K::Number: return numberText(f->number);
    case K::Text: return db::quoted(f->text);
    case K::Field: return QStringLiteral("{%1.%2}").arg(f->text, f->field);
    case K::Named: return QStringLiteral("{@%1}").arg(f->text);
    case K::DateOf:
        return QStringLiteral("Date(%1, %2, %3)").arg(formulaText(a[0]), formulaText(a[1]), formulaText(a[2]));
    case K::Today: return QStringLiteral("CurrentDate");
    case K::Day: return QStringLiteral("day(%1)").arg(formulaText(a[0]));
    case K::Month: return QStringLiteral("month(%1)").arg(formulaText(a[0]));
    case K::Year: return QStringLiteral("year(%1)").arg(formulaText(a[0]));
    case K::IsNull: return QStringLiteral("IsNull(%1)").arg(formulaText(a[0]));
    case K::Negate: return QStringLiteral("-%1").arg(formulaText(a[0]));
    case K::Compare: {
        // The list is indexed by op, so it must keep Op's declaration order.
        static const char* ops[] = {"=", "<>", "<", ">", "<=", ">="};
        return QStringLiteral("(%1 %2 %3)").arg(formulaText(a[0]), QLatin1String(ops[int(f->op)]), formulaText(a[1]));
    }
    case K::InRange:
        return QStringLiteral("(%1 in %2 to %3)").arg(formulaText(a[0]), formulaText(a[1]), formulaText(a[2]));
    case K::And:
    case K::Or: {
        QStringList terms;
        for (const Formula& term : a)
            terms << formulaText(term);
        return u'(' + terms.join(f->kind == K::And ? QStringLiteral(" and ") : QStringLiteral(" or ")) + u')';
    }
    case K::Not: return QStringLiteral("not %1").arg(formulaText(a[0]));
    }
    return {};
}

}  // namespace vorna::report
