// Every shipped definition printed over the ordinary fixture, over a harsh
// one and over fixtures drawn at random, each laid-out page read by the place
// of every text on it: each value within its own row's lines, starting on its
// row's page, under its column's title; nothing cut or past the printable
// edge, nothing in the header or footer bands; every page that goes on with a
// group or a record sheet headed with "(continuação)"; at least two blanks
// between any two texts of a line.
#include "FixtureFields.h"
#include "ReportFixture.h"

#include "platform/database/TextRules.h"
#include "platform/report/ReportDefinition.h"

#include <sqlite3.h>
#include <QFile>
#include <QRegularExpression>

#include <iostream>
#include <set>

using namespace vorna;
using namespace vorna::report;
using vorna::test::shippedDefinition;

namespace {

QString withoutBlanks(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// Where a text prints on its line: its first character and the one after its last.
using Span = std::pair<int, int>;

const QString Continued = QStringLiteral(" (continuação)");

// Reads the pages of one report as a person would, failing on what reads wrong.
class PageReader {
public:
    PageReader(const ReportDocument& doc, bool sheet) : doc_(doc), sheet_(sheet)
    {
        for (const ReportLine& l : doc.header)
            headerText_ << l.text(doc.columns);
        // A list's columns: where its titles stand.
        bool afterRule = false;
        for (const ReportLine& l : doc.header) {
            if (l.style == ReportLine::Style::Rule) {
                if (afterRule)
                    break;
                afterRule = true;
            } else if (afterRule && columns_.empty()) {
                for (const ReportCell& c : l.cells)
                    columns_.push_back({c.x, c.x + c.width});
            }
        }
        for (const QStringList& row : doc.rows) {
            std::vector<QString> values;
            for (const QString& v : row)
                values.push_back(withoutBlanks(v));
            rows_.push_back(values);
        }
        // A memo may itself begin with a blank line.
        if (sheet) {
            opensBlank_.assign(size_t(doc.headings.size()), false);
            for (const QStringList& row : doc.rows)
                for (qsizetype f = 0; f < row.size() && f < doc.headings.size(); ++f)
                    if (row[f].contains(u'\n') && row[f].split(u'\n').front().trimmed().isEmpty())
                        opensBlank_[size_t(f)] = true;
        }
    }

    void readAll()
    {
        const int pages = doc_.pageCount();
        for (int p = 0; p < pages; ++p)
            readPage(p, pages);
        if (sheet_) {
            for (const QStringList& row : doc_.rows)
                for (const QString& value : row)
                    EXPECT_TRUE(sheetValues_.contains(withoutBlanks(value)))
                        << "'" << value.toStdString() << "' is not whole";
        } else {
            EXPECT_FALSE(inRow_) << "the last row is not whole";
            EXPECT_EQ(next_, rows_.size()) << "row " << next_ << " was not found whole in its columns";
        }
    }

    // The body lines on which a group began: the line after another's end.
    std::set<int> groupStarts;

private:
    void readPage(int p, int pages)
    {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const ReportPage page = doc_.page(p);
        ASSERT_EQ(int(page.lines.size()), doc_.linesPerPage) << "the body runs into the footer";
        const int headerLines = int(doc_.header.size());
        for (int i = 0; i < headerLines; ++i)
            EXPECT_EQ(page.lines[size_t(i)].text(doc_.columns), headerText_[i]) << "header line " << i;
        EXPECT_EQ(page.lines[page.lines.size() - 2].style, ReportLine::Style::Rule);
        EXPECT_EQ(page.lines.back().text(doc_.columns).trimmed(),
                  QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages));

        for (const ReportLine& line : page.lines)
            checkLineFits(line);

        bool top = true;
        for (size_t i = size_t(headerLines); i + 2 < page.lines.size(); ++i) {
            const ReportLine& line = page.lines[i];
            const QString text = line.text(doc_.columns);
            if (top && text.isEmpty())
                continue;
            if (top && p > 0)
                checkPageOpening(line, text);
            top = false;
            bodyLine_ = int(i) - headerLines;
            if (sheet_)
                readSheetLine(line, text);
            else
                readListLine(line, text, p);
        }
    }

    // Nothing cut, nothing past the printable edge, two blanks between texts.
    void checkLineFits(const ReportLine& line)
    {
        if (line.style == ReportLine::Style::Title) {
            ASSERT_EQ(line.cells.size(), 1u);
            EXPECT_LE(line.cells[0].text.size() * TitleScale, doc_.columns) << line.cells[0].text.toStdString();
            return;
        }
        std::vector<Span> spans;
        for (const ReportCell& c : line.cells) {
            EXPECT_LE(c.text.size(), c.width) << "cut: '" << c.text.toStdString() << "'";
            if (c.text.isEmpty())
                continue;
            const Span s = c.printedSpan();
            EXPECT_GE(s.first, 0);
            EXPECT_LE(s.second, doc_.columns) << "past the edge: '" << c.text.toStdString() << "'";
            spans.push_back(s);
        }
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
        for (size_t i = 1; i < spans.size(); ++i)
            EXPECT_GE(spans[i].first - spans[i - 1].second, ColumnGap)
                << "too close: '" << line.text(doc_.columns).toStdString() << "'";
    }

    // A page that goes on with a group or a record sheet opens with its heading.
    void checkPageOpening(const ReportLine& line, const QString& text)
    {
        const bool heading = line.style == ReportLine::Style::Heading;
        if (sheet_) {
            const bool recordStart =
                !line.cells.empty() && line.cells.front().x == 0 &&
                wrapText(doc_.headings.front(), doc_.columns).front().startsWith(line.cells.front().text) &&
                !line.cells.front().text.isEmpty();
            if (recordStart || line.style == ReportLine::Style::Rule)
                return;
            EXPECT_TRUE(heading && text.trimmed().startsWith(doc_.headings.front()) && text.endsWith(Continued))
                << "a sheet goes on without its key: '" << text.toStdString() << "'";
            return;
        }
        if (!groupOpen_)
            return;
        const bool freshGroup = heading && !text.endsWith(Continued) && !text.startsWith(u' ');
        if (freshGroup || line.style == ReportLine::Style::Rule)
            return;
        EXPECT_TRUE(heading && text == lastGroup_ + Continued)
            << "a page goes on with '" << lastGroup_.toStdString() << "' without its heading: '" << text.toStdString()
            << "'";
    }

    // The column whose title a text stands under: within the column, or a
    // number too wide for it ending where it ends.
    int columnOf(const Span& s) const
    {
        for (size_t c = 0; c < columns_.size(); ++c)
            if ((s.first >= columns_[c].first && s.second <= columns_[c].second) || s.second == columns_[c].second)
                return int(c);
        return -1;
    }

    void readListLine(const ReportLine& line, const QString& text, int page)
    {
        if (line.style == ReportLine::Style::Heading) {
            // Continuation headings open a page; nothing else breaks a row.
            if (text.endsWith(Continued)) {
                EXPECT_TRUE(text.startsWith(lastGroup_)) << text.toStdString();
                return;
            }
            EXPECT_FALSE(inRow_) << "a heading inside row " << next_;
            if (!text.startsWith(u' ')) {
                lastGroup_ = text;
                groupOpen_ = true;
                groupStarts.insert(bodyLine_);
            }
            return;
        }
        if (line.style == ReportLine::Style::Rule || line.cells.empty()) {
            EXPECT_FALSE(inRow_) << "row " << next_ << " is broken by a blank or a rule";
            if (line.cells.empty())
                groupOpen_ = false;
            return;
        }
        std::vector<std::pair<int, QString>> pieces;
        std::vector<bool> leftAligned;  // a text, never a number too wide for its column
        bool inColumns = true;
        for (const ReportCell& c : line.cells) {
            const QString t = withoutBlanks(c.text);
            if (t.isEmpty())
                continue;
            const int column = columnOf(c.printedSpan());
            inColumns = inColumns && column >= 0;
            pieces.emplace_back(column, t);
            leftAligned.push_back(c.align == Align::Left);
        }
        if (!inRow_) {
            if (next_ >= rows_.size() || !inColumns || !startsRow(pieces))
                return;  // a total, or the empty report's sentence
            inRow_ = true;
            rowPage_ = page;
            rowLine_ = 0;
            got_.assign(columns_.size(), QString());
        } else {
            ++rowLine_;
        }
        EXPECT_TRUE(inColumns) << "a text of row " << next_ << " stands under no column: '" << text.toStdString()
                               << "'";
        for (size_t p = 0; p < pieces.size(); ++p) {
            const auto& [column, t] = pieces[p];
            if (column < 0)
                continue;
            const QString& expected = rows_[next_][size_t(column)];
            if (got_[size_t(column)].isEmpty()) {
                EXPECT_EQ(page, rowPage_) << "'" << expected.toStdString() << "' starts off its row's page";
                EXPECT_TRUE(rowLine_ == 0 || !leftAligned[p])
                    << "'" << expected.toStdString() << "' starts on line " << rowLine_ + 1 << " of row " << next_;
            }
            got_[size_t(column)] += t;
            EXPECT_TRUE(expected.startsWith(got_[size_t(column)]))
                << "row " << next_ << " column " << column << ": '" << got_[size_t(column)].toStdString()
                << "' is not its value '" << expected.toStdString() << "'";
        }
        bool whole = true;
        for (size_t c = 0; c < columns_.size(); ++c)
            whole = whole && got_[c] == rows_[next_][c];
        if (whole) {
            inRow_ = false;
            ++next_;
        }
    }

    bool startsRow(const std::vector<std::pair<int, QString>>& pieces) const
    {
        const std::vector<QString>& row = rows_[next_];
        if (pieces.empty())
            return std::all_of(row.begin(), row.end(), [](const QString& v) { return v.isEmpty(); });
        return std::all_of(pieces.begin(), pieces.end(),
                           [&](const auto& piece) { return row[size_t(piece.first)].startsWith(piece.second); });
    }

    // A sheet's labels stand left of its values, two blanks apart (checked
    // with every line); its values follow one another whole.
    void readSheetLine(const ReportLine& line, const QString& text)
    {
        if (line.style != ReportLine::Style::Normal || line.cells.empty())
            return;
        bool blankValue = true;
        int field = -1;
        for (const ReportCell& c : line.cells) {
            if (c.x == 0) {
                EXPECT_TRUE(doc_.headings.join(QString()).contains(c.text.trimmed())) << text.toStdString();
                for (qsizetype h = 0; h < doc_.headings.size() && field < 0; ++h)
                    if (!c.text.isEmpty() && wrapText(doc_.headings[h], c.width - ColumnGap).front() == c.text)
                        field = int(h);
            } else {
                sheetValues_ += withoutBlanks(c.text);
                blankValue = blankValue && c.text.trimmed().isEmpty();
            }
        }
        // A value starts on its label's line, whatever blanks it is stored with.
        if (field >= 0) {
            field_ = field;
            valuePending_ = blankValue;
        } else if (valuePending_ && !blankValue) {
            EXPECT_TRUE(opensBlank_[size_t(field_)])
                << "the value of '" << doc_.headings[field_].toStdString() << "' starts under its label's line: '"
                << text.toStdString() << "'";
            valuePending_ = false;
        }
    }

    const ReportDocument& doc_;
    bool sheet_;
    QStringList headerText_;
    std::vector<Span> columns_;
    std::vector<std::vector<QString>> rows_;
    size_t next_ = 0;
    bool inRow_ = false;
    int rowPage_ = 0;
    int rowLine_ = 0;  // the line of the row being read, from 0
    std::vector<QString> got_;
    bool groupOpen_ = false;
    int bodyLine_ = 0;
    QString lastGroup_;
    QString sheetValues_;
    std::vector<bool> opensBlank_;  // by field: some value of it begins with a blank line
    int field_ = 0;                 // the sheet's field being read
    bool valuePending_ = false;     // its label's line showed none of its value
};

class PageGeometry : public test::ReportFixture {
protected:
    // Each definition's pages as text, by name.
    std::map<QString, QString> readEveryShippedDefinition()
    {
        std::map<QString, QString> printed;
        for (const QString& name : shippedDefinitions()) {
            SCOPED_TRACE(name.toStdString());
            try {
                const auto doc = runShipped(name);
                PageReader reader(*doc, shippedDefinition(name).layout == Layout::Sheet);
                reader.readAll();
                if (doc->orientation == Orientation::Landscape)
                    groupStarts.insert(reader.groupStarts.begin(), reader.groupStarts.end());
                printed[name] = doc->text();
            } catch (const ReportFailure& f) {
                ADD_FAILURE() << f.message().toStdString();
            }
        }
        return printed;
    }

    // Where groups began on the landscape pages read so far.
    std::set<int> groupStarts;
};

TEST_F(PageGeometry, OrdinaryFixtureReadsRight)
{
    buildProgramDatabase();
    readEveryShippedDefinition();
}

// A text of `length` wide accented capitals, in words or, every third row,
// as one word that must be split; rows of a quarter of the table store it
// with its accents apart from their letters and invisible format characters
// among them, as texts pasted from elsewhere arrive.
QString widestText(int length, qint64 rowid)
{
    static const QString words = QStringLiteral("ÃÊÇÔÁ WÍÓÚÂ ÉÕÀÜM ");
    QString t;
    while (t.size() < length)
        t += words;
    t.truncate(length);
    if (rowid % 3 == 0)
        t.replace(u' ', u'Ç');
    if (t.endsWith(u' '))
        t.back() = u'Ã';
    if (rowid % 4 == 1) {
        QString stored = t.normalized(QString::NormalizationForm_D);
        const QChar invisible[] = {QChar(0x200B), QChar(0xFEFF), QChar(0x00AD), QChar(0x200E), QChar(0x200F)};
        for (int i = 0; i < 5; ++i)
            stored.insert(qsizetype(stored.size() * (i + 1) / 6), invisible[i]);
        return stored;
    }
    return t;
}

// A memo long enough that the row holding it runs over more than a page, in
// paragraphs.
QString widestMemo(qint64 rowid)
{
    QString memo;
    for (int paragraph = 0; paragraph < 12; ++paragraph) {
        if (paragraph > 0)
            memo += u'\n';
        memo += widestText(240, rowid + paragraph);
    }
    return memo;
}

// Every field a shipped definition shows set to the widest value its declared
// type holds: texts to their declared length, memos past a page, amounts to
// ±9.999.999.999,99, whole numbers to their widest. A text grouped on keeps
// what it held at its end, so the groups stay apart; the fields selected or
// joined on, dates and yes/no fields stay as they were.
void widenShownFields(const QString& path, const QStringList& definitions)
{
    const std::vector<test::FreeField> fields = test::freeFields(path, definitions);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    db::text::registerOn(db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const test::FreeField& f : fields) {
        const QString& table = f.table;
        const QString& name = f.name;
        const QString& type = f.type;
        const int length = f.length;
        const bool grouped = f.grouped;
        if (f.primary || (grouped && length <= 1))
            continue;
        std::vector<std::pair<qint64, QString>> rows;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, QStringLiteral("SELECT rowid, \"%2\" FROM \"%1\"").arg(table, name).toUtf8().constData(),
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            rows.emplace_back(sqlite3_column_int64(s, 0),
                              QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))));
        sqlite3_finalize(s);
        const QByteArray update =
            QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?1 WHERE rowid = ?2").arg(table, name).toUtf8();
        ASSERT_EQ(sqlite3_prepare_v2(db, update.constData(), -1, &s, nullptr), SQLITE_OK) << update.constData();
        for (const auto& [rowid, was] : rows) {
            const bool odd = rowid % 2 != 0;
            if (grouped) {
                if (was.isEmpty())
                    continue;
                const int room = length - int(was.size()) - 1;
                const QByteArray v = (room > 0 ? widestText(room, 2) + u' ' + was : was).toUtf8();
                sqlite3_bind_text(s, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            } else if (length > 1 || type == QStringLiteral("LONGTEXT")) {
                const QByteArray v = (length > 1 ? widestText(length, rowid) : widestMemo(rowid)).toUtf8();
                sqlite3_bind_text(s, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            } else if (type == QStringLiteral("DOUBLE")) {
                sqlite3_bind_double(s, 1, odd ? 9999999999.99 : -9999999999.99);
            } else if (type == QStringLiteral("LONG")) {
                sqlite3_bind_int64(s, 1, odd ? 2147483647 : -2147483648LL);
            } else if (type == QStringLiteral("INTEGER")) {
                sqlite3_bind_int(s, 1, odd ? 32767 : -32768);
            } else {
                break;  // a date, a yes/no, a one-character code
            }
            sqlite3_bind_int64(s, 2, rowid);
            EXPECT_EQ(sqlite3_step(s), SQLITE_DONE)
                << table.toStdString() << "." << name.toStdString() << ": " << sqlite3_errmsg(db);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST_F(PageGeometry, HarshFixtureReadsRight)
{
    buildProgramDatabase();
    QFile harsh(QStringLiteral(VORNA_SOURCE_DIR "/tests/platform/report/golden/harsh.sql"));
    ASSERT_TRUE(harsh.open(QIODevice::ReadOnly));
    runSql(QString::fromUtf8(harsh.readAll()), QStringLiteral("programa/VORNA.MDB"));
    widenShownFields(programDatabase(), shippedDefinitions());
    const auto printed = readEveryShippedDefinition();

    // The fixture still holds what it is for.
    const QStringList insured = printed.at(QStringLiteral("RELSEG.RPT")).split(u'\f');
    EXPECT_GE(insured.filter(QStringLiteral(" 5001 (continuação)")).size(), 3) << "a group over several pages";
    EXPECT_EQ(
        insured.filter(QRegularExpression(QStringLiteral(" 8003 \\(continuação\\)\n  Participantes: \\d+\n"))).size(),
        1)
        << "a page opening with a group's total";
    EXPECT_GE(printed.at(QStringLiteral("RELLOG.RPT")).count(u'\f'), 2) << "a row longer than a page";
    EXPECT_TRUE(printed.at(QStringLiteral("FICCIA.RPT")).contains(QStringLiteral("(continuação)")))
        << "a sheet over a page";
    EXPECT_TRUE(printed.at(QStringLiteral("EMICLI.RPT")).contains(QStringLiteral("-9.999.999.999,99")));
}

// The seeds of the drawn fixtures: VORNA_REPORT_SEEDS holds one ("7"), a list
// ("3,9") or ranges ("1-200"); a few fixed ones otherwise.
std::vector<unsigned> fixtureSeeds()
{
    const QString given = qEnvironmentVariable("VORNA_REPORT_SEEDS");
    if (given.trimmed().isEmpty())
        return {1, 2, 3};
    std::vector<unsigned> seeds;
    for (const QString& part : given.split(u',', Qt::SkipEmptyParts)) {
        const QStringList range = part.split(u'-');
        for (unsigned s = range.front().trimmed().toUInt(); s <= range.back().trimmed().toUInt(); ++s)
            seeds.push_back(s);
    }
    return seeds;
}

TEST_F(PageGeometry, DrawnFixturesReadRight)
{
    const std::vector<unsigned> seeds = fixtureSeeds();
    buildProgramDatabase();
    const QString ordinary = pathOf(QStringLiteral("programa/ORDINARY.MDB"));
    ASSERT_TRUE(QFile::copy(programDatabase(), ordinary));
    for (const unsigned seed : seeds) {
        SCOPED_TRACE("drawn fixture of seed " + std::to_string(seed) + ": VORNA_REPORT_SEEDS=" + std::to_string(seed) +
                     " draws it again");
        QFile::remove(programDatabase());
        ASSERT_TRUE(QFile::copy(ordinary, programDatabase()));
        test::drawRandomFixture(programDatabase(), shippedDefinitions(), seed);
        readEveryShippedDefinition();
        if (HasFailure())
            break;  // the first fixture that reads wrong is the one to look at
    }
    if (seeds.size() > 3 && !groupStarts.empty()) {
        std::cout << seeds.size() << " drawn fixtures; groups began on " << groupStarts.size()
                  << " different body lines of the landscape pages, up to line " << *groupStarts.rbegin() << "\n";
    }
}

}  // namespace
