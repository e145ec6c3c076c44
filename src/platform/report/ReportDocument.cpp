/*
 * Builds a report's pages as fixed-width character lines. A ReportDocument pairs a header, built
 * by pageHeader, with a shared ReportPager that supplies page bodies, page counts, row texts and
 * totals. framed() pads each page with blank lines up to a rule and a "Página" footer.
 * ReportLine::text places cells on a blank buffer, and wrapText splits long header texts over
 * several lines. Until setPager is called, the document has no pages and no rows.
 */
#include "platform/report/ReportDocument.h"

#include "platform/report/ReportPager.h"
#include "platform/runtime/StoredText.h"

#include <algorithm>
#include <stdexcept>

namespace vorna::report {

// The text is cut to the cell width. Right alignment ends the text at x+width, and centering puts
// any odd leftover on the right. For x=10, width 8 and "abc": left gives 10–13, right gives 15–18,
// and center gives 12–15.
std::pair<int, int> ReportCell::printedSpan() const
{
    const int length = std::min(int(text.size()), width);
    int start = x;
    if (align == Align::Right)
        start += width - length;
    else if (align == Align::Center)
        start += (width - length) / 2;
    return {start, start + length};
}

QString ReportLine::text(int columns) const
{
    if (style == Style::Rule)
        return QString(columns, u'-');
    QString buffer(columns, u' ');
    for (const ReportCell& c : cells) {
        // Cells starting beyond the page are skipped. Cells that cross the edge are narrowed, so
        // they align against the page edge. Later cells overwrite earlier ones where they overlap.
        if (c.x >= columns || c.width <= 0)
            continue;
        const ReportCell onPage{c.x, std::min(c.width, columns - c.x), c.text, c.align};
        const auto [start, end] = onPage.printedSpan();
        buffer.replace(start, end - start, c.text.left(end - start));
    }
    while (!buffer.isEmpty() && buffer.back() == u' ')
        buffer.chop(1);
    return buffer;
}

// Example with width 10: "Relatório de vendas" gives chunk "Relatório ", which has a space after
// the first word, so it becomes "Relatório". The rest, "de vendas", fits on the next line. An
// empty text yields one empty line.
QStringList wrapText(const QString& text, int width)
{
    QStringList out;
    // A width of at least 1 makes every pass consume a character, so the loop always ends.
    width = std::max(1, width);
    QString rest = text;
    // Leading blanks stay only while the first line still holds some of the
    // text: no line of a value shows nothing.
    if (rest.size() > width) {
        qsizetype lead = 0;
        while (lead < rest.size() && rest[lead].isSpace())
            ++lead;
        if (lead >= width)
            rest = rest.mid(lead);
    }
    do {
        QString chunk = rest.left(width);
        // A line ends at its last space after its first word; only a word
        // longer than the line is split.
        if (rest.size() > width && rest[width] != u' ') {
            qsizetype firstWord = 0;
            while (firstWord < chunk.size() && chunk[firstWord].isSpace())
                ++firstWord;
            const qsizetype space = chunk.lastIndexOf(u' ');
            // Only a space after the first word counts. A first word longer than the line is
            // therefore cut at the width.
            if (space > firstWord)
                chunk = chunk.left(space);
        }
        // Trimming drops the blank the break fell on, so a new line never starts with blanks.
        rest = rest.mid(chunk.size()).trimmed();
        out << chunk;
    } while (!rest.isEmpty());
    return out;
}

QString printedForm(const QString& text)
{
    // Most stored texts are Latin-1 without a soft hyphen: nothing to do.
    const bool plain =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x300 && c != u'\u00AD'; });
    return plain ? text : storedtext::composedWithoutFormatCharacters(text);
}

const std::vector<QStringList>& ReportRowTexts::all() const
{
    // The row texts are computed on the first call and cached. setPager clears the cache, so the
    // next call reads from the new pager.
    if (!rows_)
        rows_ =
            std::make_shared<const std::vector<QStringList>>(pager_ ? pager_->rowTexts() : std::vector<QStringList>());
    return *rows_;
}

const std::vector<std::pair<QString, QString>>& ReportTotals::all() const
{
    // When there is no pager, this returns a reference to a static empty list, so callers always
    // get a valid reference.
    static const std::vector<std::pair<QString, QString>> none;
    return pager_ ? pager_->totals() : none;
}

size_t ReportPages::size() const { return size_t(doc_->pageCount()); }

ReportPage ReportPages::at(size_t i) const
{
    if (i >= size())
        throw std::out_of_range("report page");
    return doc_->page(int(i));
}

// The pages view points back at this document to read the page count and pages.
ReportDocument::ReportDocument() { pages.doc_ = this; }

void ReportDocument::setPager(std::shared_ptr<ReportPager> pager)
{
    // Shares one pager among the document, its rows and its totals.
    pager_ = pager;
    rows.pager_ = pager;
    rows.rows_.reset();
    totals.pager_ = std::move(pager);
}

int ReportDocument::pageCount() const { return pager_ ? pager_->pageCount() : 0; }
// A document without a pager counts as complete, with 0 pages.
bool ReportDocument::pageCountKnown() const { return !pager_ || pager_->complete(); }
int ReportDocument::pagesKnown() const { return pager_ ? pager_->pagesKnown() : 0; }
bool ReportDocument::countPages(qint64 budgetMs) const { return !pager_ || pager_->countAhead(budgetMs); }

ReportPage ReportDocument::page(int page) const { return framed(page, pageCount()); }

// While the pager has not counted all pages, the footer leaves out the total, so showing a page
// does not force the whole count.
ReportPage ReportDocument::pageAsKnown(int page) const
{
    return framed(page, pageCountKnown() ? std::optional<int>(pageCount()) : std::nullopt);
}

// Lines are the header, then the body, then blanks up to linesPerPage-2, then a rule and the
// footer. For example, with 72 lines, 8 header lines and 50 body lines, 12 blanks are added. Page
// numbers shown are 1-based.
ReportPage ReportDocument::framed(int page, std::optional<int> count) const
{
    ReportPage out;
    out.lines = header;
    if (pager_) {
        const std::vector<ReportLine>& body = pager_->pageBody(page);
        out.lines.insert(out.lines.end(), body.begin(), body.end());
    }
    while (int(out.lines.size()) < linesPerPage - 2)
        out.lines.push_back(ReportLine::blank());
    out.lines.push_back(ReportLine::rule());
    const QString foot =
        count ? QStringLiteral("Página %1 de %2").arg(page + 1).arg(*count) : QStringLiteral("Página %1").arg(page + 1);
    out.lines.push_back({ReportLine::Style::Normal, {{0, columns, foot, Align::Right}}});
    return out;
}

QStringList ReportDocument::pageText(int page) const
{
    QStringList out;
    for (const ReportLine& l : this->page(page).lines)
        out << l.text(columns);
    return out;
}

QString ReportDocument::text() const
{
    QStringList pagesText;
    for (int i = 0; i < pageCount(); ++i)
        pagesText << pageText(i).join(u'\n') + u'\n';
    // Pages are separated by form feeds, and each page ends with a newline.
    return pagesText.join(u'\f');
}

// Streams only the pager's body lines, with no headers, padding or footers.
void ReportDocument::forEachBodyLine(const std::function<void(const QString&)>& take) const
{
    if (pager_)
        pager_->forEachBodyLine([&](const ReportLine& l) { take(l.text(columns)); });
}

QStringList ReportDocument::bodyText() const
{
    QStringList out;
    forEachBodyLine([&](const QString& line) { out << line; });
    return out;
}

std::vector<ReportLine> pageHeader(const ReportDocument& doc, const PageFurniture& furniture)
{
    const int columns = doc.columns;
    std::vector<ReportLine> header;
    const QString printed =
        QStringLiteral("Impresso em ") + furniture.printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    // The company name takes all the line the date leaves it, and goes on
    // under itself beyond that, never cut.
    const int nameWidth = columns - int(printed.size()) - ColumnGap;
    const QStringList name = wrapText(printedForm(furniture.companyName), nameWidth);
    for (qsizetype i = 0; i < name.size(); ++i) {
        ReportLine line;
        line.cells.push_back({0, nameWidth, name[i], Align::Left});
        if (i == 0)
            line.cells.push_back({nameWidth + ColumnGap, int(printed.size()), printed, Align::Right});
        header.push_back(std::move(line));
    }
    // Titles print larger: fewer of their characters fit a line, and a line
    // of a title going on under itself keeps a line's room from the one above,
    // or their accents and cedillas would touch.
    const int titleWidth = int(columns / TitleScale);
    const QStringList title = wrapText(printedForm(doc.title), titleWidth);
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (i > 0)
            header.push_back(ReportLine::blank());
        header.push_back({ReportLine::Style::Title, {{0, columns, title[i], Align::Center}}});
    }
    if (!furniture.subtitle.isEmpty())
        for (const QString& part : wrapText(printedForm(furniture.subtitle), columns))
            header.push_back({ReportLine::Style::Heading, {{0, columns, part, Align::Center}}});
    header.push_back(ReportLine::rule());
    if (!furniture.columnHeadings.empty()) {
        // A heading wider than its column goes on under itself, never cut.
        std::vector<ReportLine> headings(1, {ReportLine::Style::Heading, {}});
        for (const ReportCell& c : furniture.columnHeadings) {
            const QStringList parts = wrapText(c.text, c.width);
            for (qsizetype i = 0; i < parts.size(); ++i) {
                if (size_t(i) == headings.size())
                    headings.push_back({ReportLine::Style::Heading, {}});
                headings[size_t(i)].cells.push_back({c.x, c.width, parts[i], c.align});
            }
        }
        header.insert(header.end(), headings.begin(), headings.end());
        header.push_back(ReportLine::rule());
    }
    return header;
}

}  // namespace vorna::report
