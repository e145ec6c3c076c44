#include "platform/report/ReportPager.h"

#include "platform/database/TextRules.h"
#include "platform/report/ReportDocument.h"
#include "platform/runtime/Runtime.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vorna::report {

QString plainText(const Variant& v)
{
    switch (v.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null: return {};
    case Variant::Type::String: return v.stringValue();
    case Variant::Type::Boolean: return v.numberValue() != 0 ? QStringLiteral("Sim") : QStringLiteral("Não");
    case Variant::Type::Date: {
        const double serial = v.numberValue();
        return rt::Format(
            v, serial == std::floor(serial) ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:nn"));
    }
    default: return rt::Format(v);
    }
}

QString shownValue(const Variant& v, const QString& format)
{
    if (v.isNull() || v.isEmpty())
        return {};
    if (format.isEmpty() || v.type() == Variant::Type::Boolean)
        return plainText(v);
    return rt::Format(v, format);
}

namespace {

// One meaning of "the same text" with the rows' order: the engine's name
// order, which sorts a group's rows together.
bool sameGroup(const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.isString() || b.isString()) {
        if (!a.isString() || !b.isString())
            return false;
        if (a.stringValue() == b.stringValue())
            return true;
        const QByteArray x = a.stringValue().toUtf8();
        const QByteArray y = b.stringValue().toUtf8();
        return db::text::compareNoCase(x.constData(), int(x.size()), y.constData(), int(y.size())) == 0;
    }
    return a.numberValue() == b.numberValue();
}

const Variant& valueAt(const ValueRef& r, const Variant* row) { return r.constant ? r.value : row[r.column]; }

bool isBlank(const ReportLine& line) { return line.style == ReportLine::Style::Normal && line.cells.empty(); }

// A list cell's text on one line: a memo's line breaks become spaces.
QString listText(const LayoutPlan::Column& c, const Variant& v)
{
    static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    QString t = shownValue(v, c.format);
    if (t.contains(u'\n') || t.contains(u'\r'))
        t.replace(lineBreaks, QStringLiteral(" "));
    return t;
}

// Whether a value surely shows within its column, known without formatting it.
bool fitsUnformatted(const LayoutPlan::Column& c, const Variant& v)
{
    switch (v.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null: return true;
    case Variant::Type::String: return c.format.isEmpty() && v.stringValue().size() <= c.width;
    case Variant::Type::Boolean: return c.width >= 3;
    case Variant::Type::Date: {
        const double serial = v.numberValue();
        return c.datesFit || (c.format.isEmpty() && c.width >= 10 && serial == std::floor(serial));
    }
    default: {
        const double d = v.numberValue();
        if (c.format.isEmpty() && d != std::floor(d))
            return false;
        return d >= 0 ? d <= c.fitsUpTo : -d <= c.fitsDownTo;
    }
    }
}

// The widest plain numbers and whether every date fits, tried once per run.
// Up to 1E14, where plain numbers stay in digits, a larger number never shows
// shorter than a smaller one.
void findWhatFits(LayoutPlan::Column& c)
{
    auto fits = [&](const Variant& v) { return shownValue(v, c.format).size() <= c.width; };
    for (int k = 0; k <= 14 && fits(Variant(std::pow(10.0, k))); ++k)
        c.fitsUpTo = std::pow(10.0, k);
    for (int k = 0; k <= 14 && fits(Variant(-std::pow(10.0, k))); ++k)
        c.fitsDownTo = std::pow(10.0, k);
    const bool namesMonthOrDay = c.format.contains(QStringLiteral("mmm"), Qt::CaseInsensitive) ||
                                 c.format.contains(QStringLiteral("ddd"), Qt::CaseInsensitive);
    c.datesFit = !namesMonthOrDay && fits(Variant::date(QDate(2000, 12, 31), QTime(23, 59, 59)));
}

// A value too wide for its column, whole on a line of its own, ending where
// the column ends.
ReportLine wideValueLine(int right, const QString& text)
{
    const int length = int(text.size());
    return {ReportLine::Style::Normal, {{std::max(0, right - length), length, text, Align::Right}}};
}

// A row of a list. Each column's text on the row's first line; a text wider
// than its column goes on under itself. A number or date is never split: one
// wider than its column reaches left over the blanks beside it on the first
// line, or else takes a line right under it, the texts of the columns it
// would cross going on below. So every value lies within its row's lines and
// starts on its first lines, on the row's page.
std::vector<ReportLine> listRowLayout(const LayoutPlan& plan, const Variant* row)
{
    std::vector<QStringList> parts(plan.cols.size());
    struct Wide {
        int line;
        ReportCell cell;
        // With the blanks it keeps from what stands beside it: a value the
        // line's start stops from reaching left runs on past its column's end.
        int needFrom, needTo;
    };
    std::vector<Wide> wide;
    std::vector<size_t> wideColumns;
    for (size_t i = 0; i < plan.cols.size(); ++i) {
        const LayoutPlan::Column& c = plan.cols[i];
        const Variant& v = valueAt(c.value, row);
        QString t = listText(c, v);
        if (t.size() <= c.width) {
            parts[i] << std::move(t);
        } else if (!v.isString()) {
            const int length = int(t.size());
            const int x = std::max(0, c.x + c.width - length);
            wide.push_back({0, {x, length, std::move(t), Align::Right}, x - ColumnGap, x + length + ColumnGap});
            wideColumns.push_back(i);
        } else {
            parts[i] = wrapText(t, c.width);
        }
    }
    auto crosses = [](const Wide& w, int from, int to) { return from < to && from < w.needTo && to > w.needFrom; };
    int linesTaken = 0;  // lines under the first that wide values take
    for (size_t w = 0; w < wide.size(); ++w) {
        bool free = true;
        for (size_t i = 0; i < plan.cols.size() && free; ++i) {
            if (i == wideColumns[w])
                continue;
            const auto [from, to] =
                ReportCell{plan.cols[i].x, plan.cols[i].width, parts[i].value(0), plan.cols[i].align}.printedSpan();
            free = !crosses(wide[w], from, to);
        }
        int line = free ? 0 : 1;
        for (bool taken = true; taken; ++line) {
            taken = false;
            for (size_t o = 0; o < w; ++o)
                taken = taken ||
                        (wide[o].line == line && crosses(wide[w], wide[o].cell.x, wide[o].cell.x + wide[o].cell.width));
            if (!taken)
                break;
        }
        wide[w].line = line;
        linesTaken = std::max(linesTaken, line);
    }
    // The texts of the columns a wide value below the first line crosses go
    // on after the lines those values take.
    for (size_t i = 0; i < plan.cols.size() && linesTaken > 0; ++i) {
        const LayoutPlan::Column& c = plan.cols[i];
        const bool crossed = std::any_of(wide.begin(), wide.end(),
                                         [&](const Wide& w) { return w.line > 0 && crosses(w, c.x, c.x + c.width); });
        if (crossed && parts[i].size() > 1)
            for (int k = 0; k < linesTaken; ++k)
                parts[i].insert(1, QString());
    }
    int count = 1;
    for (const QStringList& p : parts)
        count = std::max(count, int(p.size()));
    count = std::max(count, linesTaken + 1);
    std::vector<ReportLine> lines(static_cast<size_t>(count));
    for (size_t i = 0; i < plan.cols.size(); ++i) {
        const LayoutPlan::Column& c = plan.cols[i];
        for (qsizetype l = 0; l < parts[i].size(); ++l)
            if (l == 0 || !parts[i][l].isEmpty())
                lines[size_t(l)].cells.push_back({c.x, c.width, parts[i][l], c.align});
    }
    for (Wide& w : wide)
        lines[size_t(w.line)].cells.push_back(std::move(w.cell));
    // The row's first line counts as a row even when it shows nothing.
    if (lines.front().cells.empty())
        lines.front().cells.push_back({0, 0, QString(), Align::Left});
    return lines;
}

void listRowLines(const LayoutPlan& plan, const Variant* row, std::vector<ReportLine>& out)
{
    std::vector<ReportLine> lines = listRowLayout(plan, row);
    std::move(lines.begin(), lines.end(), std::back_inserter(out));
}

// The number of lines listRowLines gives: one when every value surely fits
// its column, known without formatting; else the same layout, counted.
int listRowLineCount(const LayoutPlan& plan, const Variant* row)
{
    const bool allFit = std::all_of(plan.cols.begin(), plan.cols.end(), [&](const LayoutPlan::Column& c) {
        return fitsUnformatted(c, valueAt(c.value, row));
    });
    return allFit ? 1 : int(listRowLayout(plan, row).size());
}

// A group heading, going on under itself when wider than the line.
void groupHeading(std::vector<ReportLine>& out, const LayoutPlan& plan, size_t level, const QString& text)
{
    const int indent = int(level) * 2;
    for (const QString& part : wrapText(text, plan.columns - indent))
        out.push_back({ReportLine::Style::Heading, {{indent, plan.columns - indent, part, Align::Left}}});
}

QString groupHeadingText(const LayoutPlan::Group& g, const Variant& value)
{
    return g.label + shownValue(value, g.format);
}

}  // namespace

struct ReportPager::State {
    std::vector<Variant> current;                // each group level's value
    std::vector<std::vector<double>> groupSums;  // per level, per total
    std::vector<long> groupCounts;
    std::vector<double> grandSums;
    long grandCount = 0;
    bool first = true;
    bool finished = false;
};

struct ReportPager::Checkpoint {
    KeyedReader::Position before;  // the reading before the step the page starts in
    State state;                   // the totals before that step
    int block = 0;                 // where in the step's blocks the page starts
    int line = 0;
};

// The body in order, one step per row (its group ends and headings, its
// lines) and a last step for the report's end.
class ReportPager::Steps {
public:
    Steps(const LayoutPlan& plan, KeyedReader& reader, std::vector<std::pair<QString, QString>>& totals)
        : plan_(plan), reader_(reader), totals_(totals)
    {
        const size_t levels = plan.groups.size();
        state.current.resize(levels);
        state.groupSums.assign(levels, std::vector<double>(plan.totals.size(), 0.0));
        state.groupCounts.assign(levels, 0);
        state.grandSums.assign(plan.totals.size(), 0.0);
    }

    // Runs the next step into out; false when the end has been laid out.
    bool step();
    void restore(const Checkpoint& c)
    {
        state = c.state;
        reader_.seek(c.before);
        step();
        block = size_t(c.block);
        line = c.line;
    }
    Checkpoint here() const { return {before, stateBefore, int(block), line}; }

    // The state before the step: the groups its closing totals belong to.
    const State& stateBeforeStep() const { return stateBefore; }

    bool withText = true;
    bool textOut = true;  // out was laid out with its texts
    State state;
    QString sheetKey;  // a record sheet's first field and value
    std::vector<ReportBlock> out;
    size_t block = 0;
    int line = 0;

private:
    void rowStep(const Variant* row);
    void closeGroups(size_t from);
    // continues: the group levels the totals belong to; 0 for the report's.
    void totalLines(const std::vector<double>& sums, long count, int indent, int continues);

    const LayoutPlan& plan_;
    KeyedReader& reader_;
    std::vector<std::pair<QString, QString>>& totals_;
    KeyedReader::Position before;
    State stateBefore;
};

bool ReportPager::Steps::step()
{
    if (state.finished)
        return false;
    before = reader_.position();
    stateBefore = state;
    out.clear();
    block = 0;
    line = 0;
    textOut = withText || !plan_.list;
    if (const Variant* row = reader_.next()) {
        rowStep(row);
        return true;
    }
    if (state.first)
        out.push_back({{{ReportLine::Style::Normal, {{0, plan_.columns, plan_.emptyText, Align::Left}}}}});
    else
        closeGroups(0);
    if (!plan_.totals.empty()) {
        totals_.clear();
        out.push_back({{ReportLine::rule()}});
        totalLines(state.grandSums, state.grandCount, 0, 0);
    }
    state.finished = true;
    return true;
}

void ReportPager::Steps::totalLines(const std::vector<double>& sums, long count, int indent, int continues)
{
    const bool isGrand = continues == 0;
    const int width = plan_.columns;
    for (size_t i = 0; i < plan_.totals.size(); ++i) {
        const LayoutPlan::Total& t = plan_.totals[i];
        const QString value =
            t.sum ? shownValue(Variant(sums[i]), t.format.isEmpty() ? QStringLiteral("#,##0.00") : t.format)
                  : shownValue(Variant(int(count)), t.format);
        if (isGrand)
            totals_.emplace_back(t.label, value);
        ReportLine line;
        // A sum stands under its column when the list shows that field.
        int under = -1;
        if (plan_.list && t.sum)
            for (size_t c = 0; c < plan_.cols.size(); ++c)
                if (plan_.cols[c].formulaText == t.formulaText &&
                    plan_.cols[c].x >= indent + int(t.label.size()) + ColumnGap)
                    under = int(c);
        if (under >= 0) {
            const LayoutPlan::Column& col = plan_.cols[size_t(under)];
            const int right = col.x + col.width;
            // A sum wider than its column reaches left toward its label, or
            // takes the next line when the label is in the way.
            const int start = std::min(col.x, right - int(value.size()));
            line.cells.push_back({indent, int(t.label.size()), t.label, Align::Left});
            if (start >= indent + int(t.label.size()) + ColumnGap) {
                line.cells.push_back({start, right - start, value, Align::Right});
                out.push_back({{line}, -1, continues});
            } else {
                out.push_back({{line, wideValueLine(right, value)}, -1, continues});
            }
        } else {
            ReportBlock block;
            block.continues = continues;
            for (const QString& part : wrapText(t.label.isEmpty() ? value : t.label + u' ' + value, width - indent))
                block.lines.push_back({ReportLine::Style::Normal, {{indent, width - indent, part, Align::Left}}});
            out.push_back(std::move(block));
        }
    }
}

void ReportPager::Steps::closeGroups(size_t from)
{
    for (size_t level = plan_.groups.size(); level-- > from;) {
        if (!plan_.totals.empty())
            totalLines(state.groupSums[level], state.groupCounts[level], int(level) * 2 + 2, int(level) + 1);
        out.push_back({{ReportLine::blank()}, -1, int(level)});
        std::fill(state.groupSums[level].begin(), state.groupSums[level].end(), 0.0);
        state.groupCounts[level] = 0;
    }
}

void ReportPager::Steps::rowStep(const Variant* row)
{
    const size_t groupCount = plan_.groups.size();
    ReportBlock rowBlock;
    size_t changed = groupCount;
    for (size_t level = 0; level < groupCount; ++level) {
        if (state.first || !sameGroup(state.current[level], valueAt(plan_.groups[level].key, row))) {
            changed = level;
            break;
        }
    }
    if (changed < groupCount) {
        if (!state.first)
            closeGroups(changed);
        for (size_t level = changed; level < groupCount; ++level) {
            const LayoutPlan::Group& g = plan_.groups[level];
            state.current[level] = valueAt(g.key, row);
            groupHeading(rowBlock.lines, plan_, level, groupHeadingText(g, state.current[level]));
        }
    }
    state.first = false;
    rowBlock.rowStart = int(rowBlock.lines.size());
    rowBlock.continues = int(changed);

    if (plan_.list && !withText) {
        // Counting pages: only how many lines the row takes.
        static const ReportLine counted{ReportLine::Style::Normal, {{0, 0, QString(), Align::Left}}};
        rowBlock.lines.insert(rowBlock.lines.end(), size_t(listRowLineCount(plan_, row)), counted);
    } else if (plan_.list) {
        listRowLines(plan_, row, rowBlock.lines);
    } else {
        const int valueWidth = plan_.columns - plan_.labelWidth;
        static const QRegularExpression paragraphBreak(QStringLiteral("\\r?\\n"));
        sheetKey.clear();
        for (const LayoutPlan::Column& c : plan_.cols) {
            const QStringList labels = wrapText(c.heading, plan_.labelWidth - ColumnGap);
            QStringList values;
            const QStringList paragraphs = shownValue(valueAt(c.value, row), c.format).split(paragraphBreak);
            for (const QString& paragraph : paragraphs)
                values << wrapText(paragraph, valueWidth);
            // The first field says whose sheet it is.
            if (&c == &plan_.cols.front())
                sheetKey = (c.heading + u' ' + paragraphs.front()).trimmed();
            for (qsizetype i = 0; i < std::max(labels.size(), values.size()); ++i) {
                ReportLine line;
                if (i < labels.size())
                    line.cells.push_back({0, plan_.labelWidth, labels[i], Align::Left});
                if (i < values.size())
                    line.cells.push_back({plan_.labelWidth, valueWidth, values[i], Align::Left});
                rowBlock.lines.push_back(std::move(line));
            }
        }
        rowBlock.lines.push_back(ReportLine::blank());
    }
    out.push_back(std::move(rowBlock));

    for (size_t t = 0; t < plan_.totals.size(); ++t) {
        if (!plan_.totals[t].sum)
            continue;
        const Variant& v = valueAt(plan_.totals[t].value, row);
        const double d = v.isNull() ? 0.0 : v.numberValue();
        state.grandSums[t] += d;
        for (auto& sums : state.groupSums)
            sums[t] += d;
    }
    ++state.grandCount;
    for (long& c : state.groupCounts)
        ++c;
}

ReportPager::ReportPager(LayoutPlan plan, std::unique_ptr<KeyedReader> reader)
    : plan_(std::move(plan)), reader_(std::move(reader))
{
    for (LayoutPlan::Column& c : plan_.cols)
        findWhatFits(c);
    steps_ = std::make_unique<Steps>(plan_, *reader_, totals_);
    checkpoints_.push_back({{}, steps_->state, 0, 0});
}

ReportPager::~ReportPager() = default;

int ReportPager::pagesKnown() const { return int(checkpoints_.size()); }

void ReportPager::restore(int page, bool keepText)
{
    steps_->withText = keepText;
    steps_->restore(checkpoints_[size_t(page)]);
    live_ = page;
}

void ReportPager::layOutPage(bool keepText)
{
    const int page = live_;
    Steps& s = *steps_;
    s.withText = keepText;
    // Blocks left from counting pages hold no text: lay that step out again.
    if (keepText && !s.textOut)
        s.restore(checkpoints_[size_t(page)]);
    if (keepText)
        cached_.clear();
    const int capacity = plan_.capacity;
    int used = 0;
    auto nextPage = [&] {
        if (page + 1 == int(checkpoints_.size()))
            checkpoints_.push_back(s.here());
        live_ = page + 1;
    };
    for (;;) {
        while (s.block >= s.out.size()) {
            if (!s.step()) {
                complete_ = true;
                live_ = -1;
                return;
            }
        }
        const ReportBlock& b = s.out[s.block];
        const int size = int(b.lines.size());
        // A block that fits on a page starts a new one rather than break, and
        // so does a row longer than a page: its values print on its first lines.
        if (s.line == 0 && used > 0 && size > capacity - used && (size <= capacity || b.rowStart >= 0))
            return nextPage();
        for (; s.line < size; ++s.line) {
            if (used >= capacity)
                return nextPage();
            const ReportLine& line = b.lines[size_t(s.line)];
            // A blank line opening a page only pushes the page down.
            if (used == 0 && isBlank(line))
                continue;
            if (used == 0)
                used = continuedHeadings(b, keepText);
            if (keepText)
                cached_.push_back(line);
            ++used;
        }
        ++s.block;
        s.line = 0;
    }
}

int ReportPager::continuedHeadings(const ReportBlock& b, bool keepText)
{
    const Steps& s = *steps_;
    const bool inRow = b.rowStart >= 0 && s.line >= b.rowStart;
    const size_t levels = inRow ? plan_.groups.size() : size_t(b.continues);
    // A row's own step set the values of the groups it goes on with; a total
    // closes groups whose values were those before its step.
    const std::vector<Variant>& values = b.rowStart >= 0 ? s.state.current : s.stateBeforeStep().current;
    const QString continued = QStringLiteral(" (continuação)");
    std::vector<ReportLine> lines;
    for (size_t level = 0; level < levels; ++level)
        groupHeading(lines, plan_, level, groupHeadingText(plan_.groups[level], values[level]) + continued);
    // A record sheet going on from the page before says whose it is.
    if (!plan_.list && b.rowStart >= 0 && s.line > b.rowStart)
        groupHeading(lines, plan_, levels, s.sheetKey + continued);
    // A page must still have room for the row.
    if (int(lines.size()) >= plan_.capacity)
        return 0;
    if (keepText)
        cached_.insert(cached_.end(), lines.begin(), lines.end());
    return int(lines.size());
}

const std::vector<ReportLine>& ReportPager::pageBody(int page)
{
    if (page == cachedPage_)
        return cached_;
    while (page >= pagesKnown() && !complete_)
        countAhead(0);
    page = std::clamp(page, 0, pagesKnown() - 1);
    cachedPage_ = -1;
    if (live_ != page)
        restore(page, true);
    layOutPage(true);
    cachedPage_ = page;
    return cached_;
}

bool ReportPager::countAhead(qint64 budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!complete_) {
        const int last = pagesKnown() - 1;
        if (live_ != last)
            restore(last, false);
        layOutPage(false);
        if (budgetMs >= 0 && clock.elapsed() >= budgetMs)
            break;
    }
    return complete_;
}

int ReportPager::pageCount()
{
    countAhead(-1);
    return pagesKnown();
}

const std::vector<std::pair<QString, QString>>& ReportPager::totals()
{
    countAhead(-1);
    return totals_;
}

void ReportPager::forEachBodyLine(const std::function<void(const ReportLine&)>& take)
{
    live_ = -1;
    reader_->seek({});
    std::vector<std::pair<QString, QString>> totals;
    Steps steps(plan_, *reader_, totals);
    while (steps.step())
        for (const ReportBlock& b : steps.out)
            for (const ReportLine& l : b.lines)
                take(l);
}

std::vector<QStringList> ReportPager::rowTexts()
{
    live_ = -1;
    reader_->seek({});
    std::vector<QStringList> rows;
    while (const Variant* row = reader_->next()) {
        QStringList texts;
        for (const LayoutPlan::Column& c : plan_.cols)
            texts << shownValue(valueAt(c.value, row), c.format);
        rows.push_back(std::move(texts));
    }
    return rows;
}

}  // namespace vorna::report
