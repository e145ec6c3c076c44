#include "platform/report/ReportDefinition.h"

#include <QRegularExpression>
#include <QStringList>
#include <set>

namespace vorna::report {

// Keeps the QString message alongside the std::string that what() returns, so accented text
// reaches callers unchanged.
DefinitionError::DefinitionError(int line, const QString& message)
    : std::runtime_error(message.toStdString()), line_(line), message_(message)
{
}

// Portrait is narrower but taller than landscape. The list width check in parse() compares summed
// column widths against pageColumns.
int pageColumns(Orientation o) { return o == Orientation::Portrait ? 96 : 136; }
int pageLines(Orientation o) { return o == Orientation::Portrait ? 72 : 48; }

namespace {

// The words after a key word: quoted texts, {references} and plain words.
struct Item {
    enum class Type { Word, Quoted, Reference };
    Type type;
    QString text;
};

// Example: `{T.F} "Nome ""X""" WIDTH 10` gives a Reference "{T.F}", a Quoted `Nome "X"`, a Word
// "WIDTH" and a Word "10". A doubled quote inside quotes stands for one literal quote.
std::vector<Item> splitItems(const QString& rest, int line)
{
    std::vector<Item> out;
    qsizetype i = 0;
    const qsizetype n = rest.size();
    while (i < n) {
        if (rest[i].isSpace()) {
            ++i;
            continue;
        }
        if (rest[i] == u'"') {
            QString value;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                if (rest[j] == u'"') {
                    if (j + 1 < n && rest[j + 1] == u'"') {
                        value += u'"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                value += rest[j++];
            }
            if (!closed)
                throw DefinitionError(line, QStringLiteral("texto sem aspas de fechamento"));
            out.push_back({Item::Type::Quoted, value});
            i = j + 1;
        } else if (rest[i] == u'{') {
            // A reference ends at the first closing brace and keeps both braces, so braces cannot
            // nest.
            const qsizetype close = rest.indexOf(u'}', i);
            if (close < 0)
                throw DefinitionError(line, QStringLiteral("falta a chave de fechamento \"}\""));
            out.push_back({Item::Type::Reference, rest.mid(i, close - i + 1)});
            i = close + 1;
        } else {
            qsizetype j = i;
            // A word also stops at a quote or an opening brace. For example, `abc"x"` gives the
            // Word "abc" followed by the Quoted "x".
            while (j < n && !rest[j].isSpace() && rest[j] != u'"' && rest[j] != u'{')
                ++j;
            out.push_back({Item::Type::Word, rest.mid(i, j - i)});
            i = j;
        }
    }
    return out;
}

// Only Word items match, compared without regard to case. A quoted "DESC" is therefore a label,
// never an option.
bool isWord(const Item& item, const char* word)
{
    return item.type == Item::Type::Word && item.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// An empty parse result counts as a missing formula. Formula syntax errors are rethrown with this
// line's number.
Formula formulaAt(const QString& text, int line)
{
    try {
        Formula f = parseFormula(text);
        if (!f)
            throw DefinitionError(line, QStringLiteral("falta a fórmula"));
        return f;
    } catch (const FormulaError& e) {
        throw DefinitionError(line, e.message());
    }
}

// Reads the attributes that follow a reference: a quoted label and options.
struct Attributes {
    QString label;
    bool hasLabel = false;
    int width = 0;
    QString format;
    std::optional<Align> align;
    std::optional<bool> descending;
};

// Options may come in any order, and a repeated option overwrites the earlier one; for example,
// LEFT followed by RIGHT ends as Right. A second quoted text, or a quoted text where no label is
// allowed, falls to the final branch and is rejected.
Attributes readAttributes(const std::vector<Item>& items, size_t from, int line, const QStringList& allowed)
{
    Attributes a;
    // Rejects a known option that this keyword does not accept, quoting the word as it was
    // written.
    auto allow = [&](const char* word, const Item& item) {
        if (!allowed.contains(QLatin1String(word)))
            throw DefinitionError(line, QStringLiteral("\"%1\" não cabe nesta linha").arg(item.text));
    };
    for (size_t i = from; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.type == Item::Type::Quoted && !a.hasLabel && allowed.contains(QLatin1String("label"))) {
            a.label = it.text;
            a.hasLabel = true;
        } else if (isWord(it, "WIDTH")) {
            allow("WIDTH", it);
            bool ok = false;
            // Only the text of the next item is checked, so a missing value, "0" or a negative
            // number fails, while a quoted "12" is accepted.
            if (i + 1 < items.size())
                a.width = items[i + 1].text.toInt(&ok);
            if (!ok || a.width <= 0)
                throw DefinitionError(line, QStringLiteral("WIDTH pede um número de caracteres"));
            ++i;
        } else if (isWord(it, "FORMAT")) {
            allow("FORMAT", it);
            if (i + 1 >= items.size() || items[i + 1].type != Item::Type::Quoted)
                throw DefinitionError(line, QStringLiteral("FORMAT pede um texto entre aspas"));
            a.format = items[++i].text;
        } else if (isWord(it, "LEFT") || isWord(it, "RIGHT") || isWord(it, "CENTER")) {
            // The allow-list names are ALIGN and ORDER, not the words LEFT, RIGHT, CENTER, ASC or
            // DESC themselves.
            allow("ALIGN", it);
            a.align = isWord(it, "LEFT") ? Align::Left : isWord(it, "RIGHT") ? Align::Right : Align::Center;
        } else if (isWord(it, "ASC") || isWord(it, "DESC")) {
            allow("ORDER", it);
            a.descending = isWord(it, "DESC");
        } else {
            throw DefinitionError(line, QStringLiteral("não entendi \"%1\"").arg(it.text));
        }
    }
    return a;
}

Formula referenceAt(const std::vector<Item>& items, size_t index, int line, const QString& keyword)
{
    if (index >= items.size() || items[index].type != Item::Type::Reference)
        throw DefinitionError(line,
                              QStringLiteral("%1 pede um campo {TABELA.CAMPO} ou uma fórmula {@NOME}").arg(keyword));
    return formulaAt(items[index].text, line);
}

// Non-empty, with letters, digits and underscores only. isLetterOrNumber accepts accented letters,
// so "Preço" passes.
bool isName(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    return true;
}

}  // namespace

ReportDefinition ReportDefinition::parse(const QString& text)
{
    ReportDefinition d;
    bool sawFields = false;
    bool sawColumns = false;
    // Names are upper-cased before insertion, so "Total" and "TOTAL" count as the same formula.
    std::set<QString> declared;  // upper-case names: a definition may declare many
    static const QRegularExpression blankChar(QStringLiteral("\\s"));
    // Line numbers are 1-based positions in this split. Blank and '#' lines are skipped but still
    // counted, and trimming removes a trailing '\r'.
    const QStringList lines = text.split(u'\n');
    for (int index = 0; index < lines.size(); ++index) {
        const int line = index + 1;
        const QString raw = lines[index].trimmed();
        if (raw.isEmpty() || raw.startsWith(u'#'))
            continue;
        const qsizetype blank = raw.indexOf(blankChar);
        // The keyword is everything before the first blank, upper-cased, so "title" and "Title"
        // both match TITLE.
        const QString keyword = (blank < 0 ? raw : raw.left(blank)).toUpper();
        const QString rest = blank < 0 ? QString() : raw.mid(blank + 1).trimmed();
        // Tokenising happens only on request, because JOIN, SELECT and FORMULA read the raw rest
        // of the line themselves.
        auto items = [&] { return splitItems(rest, line); };
        auto single = [&](const char* what) {
            const auto its = items();
            if (its.size() != 1)
                throw DefinitionError(line, QStringLiteral("%1 pede um só valor").arg(QLatin1String(what)));
            return its[0];
        };

        if (keyword == u"TITLE" || keyword == u"SUBTITLE" || keyword == u"EMPTY") {
            const Item it = single(qPrintable(keyword));
            if (it.type != Item::Type::Quoted)
                throw DefinitionError(line, QStringLiteral("%1 pede um texto entre aspas").arg(keyword));
            (keyword == u"TITLE" ? d.title : keyword == u"SUBTITLE" ? d.subtitle : d.emptyText) = it.text;
        } else if (keyword == u"ORIENTATION") {
            const Item it = single("ORIENTATION");
            if (isWord(it, "PORTRAIT"))
                d.orientation = Orientation::Portrait;
            else if (isWord(it, "LANDSCAPE"))
                d.orientation = Orientation::Landscape;
            else
                throw DefinitionError(line, QStringLiteral("ORIENTATION é PORTRAIT ou LANDSCAPE"));
        } else if (keyword == u"LAYOUT") {
            const Item it = single("LAYOUT");
            if (isWord(it, "LIST"))
                d.layout = Layout::List;
            else if (isWord(it, "SHEET"))
                d.layout = Layout::Sheet;
            else
                throw DefinitionError(line, QStringLiteral("LAYOUT é LIST ou SHEET"));
        } else if (keyword == u"DATABASE") {
            const Item it = single("DATABASE");
            // A path separator is refused, so the database name stays a bare file name.
            if (it.text.contains(u'/') || it.text.contains(u'\\'))
                throw DefinitionError(line, QStringLiteral("DATABASE é o nome de um arquivo da pasta do relatório"));
            d.database = it.text;
        } else if (keyword == u"FROM") {
            const Item it = single("FROM");
            // A second FROM is an error. The table name itself is only checked after all lines
            // have been read.
            if (!d.table.isEmpty())
                throw DefinitionError(line, QStringLiteral("FROM aparece mais de uma vez"));
            d.table = it.text;
        } else if (keyword == u"JOIN") {
            JoinSpec j;
            j.line = line;
            QString r = rest;
            // A "LEFT " prefix, in any case, marks an outer join and is removed before the table
            // name is read.
            if (r.startsWith(QLatin1String("LEFT "), Qt::CaseInsensitive)) {
                j.outer = true;
                r = r.mid(5).trimmed();
            }
            // The first ON with blanks on both sides splits the line: "Clientes ON {C.Id} =
            // {P.Cli}" gives the table "Clientes". Trimming and mid(2) then drop the word ON,
            // leaving the condition.
            const qsizetype on =
                r.indexOf(QRegularExpression(QStringLiteral("\\s+ON\\s+"), QRegularExpression::CaseInsensitiveOption));
            if (on < 0)
                throw DefinitionError(line, QStringLiteral("JOIN pede \"TABELA ON condição\""));
            j.table = r.left(on).trimmed();
            j.on = formulaAt(r.mid(on).trimmed().mid(2), line);
            if (!isName(j.table))
                throw DefinitionError(line, QStringLiteral("nome de tabela mal escrito: %1").arg(j.table));
            d.joins.push_back(j);
        } else if (keyword == u"SELECT") {
            // A Formula that is already set counts as true here, so only one SELECT line is
            // accepted.
            if (d.selection)
                throw DefinitionError(line, QStringLiteral("SELECT aparece mais de uma vez"));
            d.selection = formulaAt(rest, line);
            d.selectionLine = line;
        } else if (keyword == u"FORMULA") {
            FormulaAssignment a;
            try {
                a = parseAssignment(rest);
            } catch (const FormulaError& e) {
                throw DefinitionError(line, e.message());
            }
            // insert() reports false in second when the upper-cased name is already present.
            if (!declared.insert(a.name.toUpper()).second)
                throw DefinitionError(line, QStringLiteral("a fórmula %1 já foi declarada").arg(a.name));
            d.formulas.push_back({a.name, a.value, line});
        } else if (keyword == u"SORT") {
            const auto its = items();
            SortSpec s;
            s.line = line;
            s.key = referenceAt(its, 0, line, keyword);
            // SORT takes only ASC or DESC after its key; without either, the order is ascending.
            s.descending = readAttributes(its, 1, line, {QStringLiteral("ORDER")}).descending.value_or(false);
            d.sorts.push_back(s);
        } else if (keyword == u"GROUP") {
            const auto its = items();
            GroupSpec g;
            g.line = line;
            g.key = referenceAt(its, 0, line, keyword);
            const Attributes a = readAttributes(its, 1, line, {QStringLiteral("label"), QStringLiteral("FORMAT")});
            g.label = a.label;
            g.format = a.format;
            d.groups.push_back(g);
        } else if (keyword == u"COLUMN" || keyword == u"FIELD") {
            const auto its = items();
            ColumnSpec c;
            c.line = line;
            c.value = referenceAt(its, 0, line, keyword);
            const bool column = keyword == u"COLUMN";
            // FIELD lines accept only a label and FORMAT. COLUMN lines also accept WIDTH and an
            // alignment.
            QStringList allowed{QStringLiteral("label"), QStringLiteral("FORMAT")};
            if (column)
                allowed << QStringLiteral("WIDTH") << QStringLiteral("ALIGN");
            const Attributes a = readAttributes(its, 1, line, allowed);
            c.heading = a.label;
            c.format = a.format;
            c.align = a.align;
            // Without WIDTH, a column is as wide as its heading but at least 8 characters:
            // "Quantidade" gives 10 and "Nome" gives 8. FIELD always gets 0.
            c.width = column ? (a.width ? a.width : std::max<int>(8, int(c.heading.size()))) : 0;
            (column ? sawColumns : sawFields) = true;
            d.columns.push_back(c);
        } else if (keyword == u"TOTAL") {
            const auto its = items();
            TotalSpec t;
            t.line = line;
            size_t next = 1;
            // COUNT takes no reference. SUM needs one at item 1, so its options start at item 2.
            if (!its.empty() && isWord(its[0], "COUNT")) {
                t.kind = TotalSpec::Kind::Count;
            } else if (!its.empty() && isWord(its[0], "SUM")) {
                t.kind = TotalSpec::Kind::Sum;
                t.value = referenceAt(its, 1, line, QStringLiteral("TOTAL SUM"));
                next = 2;
            } else {
                throw DefinitionError(line, QStringLiteral("TOTAL é COUNT ou SUM {TABELA.CAMPO}"));
            }
            const Attributes a = readAttributes(its, next, line, {QStringLiteral("label"), QStringLiteral("FORMAT")});
            t.label = a.label;
            t.format = a.format;
            d.totals.push_back(t);
        } else {
            throw DefinitionError(line, QStringLiteral("palavra-chave desconhecida: %1").arg(keyword));
        }
    }

    if (d.table.isEmpty())
        throw DefinitionError(0, QStringLiteral("falta a tabela do relatório (FROM)"));
    if (!isName(d.table))
        throw DefinitionError(0, QStringLiteral("nome de tabela mal escrito: %1").arg(d.table));
    if (d.columns.empty())
        throw DefinitionError(0, QStringLiteral("o relatório não mostra nenhum campo (COLUMN ou FIELD)"));
    if (d.layout == Layout::List && sawFields)
        throw DefinitionError(0, QStringLiteral("FIELD é para LAYOUT SHEET; numa lista use COLUMN"));
    if (d.layout == Layout::Sheet && sawColumns)
        throw DefinitionError(0, QStringLiteral("COLUMN é para LAYOUT LIST; numa ficha use FIELD"));
    // Starting at minus one gap makes n columns add n-1 gaps. Widths 30, 40 and 20 sum to 90 + 2×2
    // = 94, which fits portrait's 96; a fourth column of width 8 brings the total to 104 and
    // fails.
    if (d.layout == Layout::List) {
        int used = -ColumnGap;
        for (const ColumnSpec& c : d.columns)
            used += c.width + ColumnGap;
        if (used > pageColumns(d.orientation))
            throw DefinitionError(0, QStringLiteral("as colunas somam %1 caracteres e a página tem %2")
                                         .arg(used)
                                         .arg(pageColumns(d.orientation)));
    }
    return d;
}

// The FROM table comes first, then the JOIN tables in file order.
std::vector<QString> ReportDefinition::tables() const
{
    std::vector<QString> out{table};
    for (const JoinSpec& j : joins)
        out.push_back(j.table);
    return out;
}

// Matches without regard to case and returns the first match. The pointer points into formulas and
// stays valid while that vector is unchanged.
const NamedFormulaSpec* ReportDefinition::formula(const QString& name) const
{
    for (const NamedFormulaSpec& f : formulas)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

}  // namespace vorna::report
