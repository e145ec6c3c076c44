// What must hold of the instalment rows after any step of the working day.
#include "RoutineSequence.h"

#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace vorna::test {

namespace {

// Amounts are stored unrounded: sums agree to the cent.
constexpr double Cent = 0.005;

QString dateOf(const Variant& v)
{
    return v.isNull() || v.isEmpty() ? QString() : rt::Format(v, QStringLiteral("dd/mm/yyyy"));
}
double amountOf(const Variant& v) { return v.isNull() || v.isEmpty() ? 0.0 : rt::CDbl(v); }
std::string money(double v) { return QString::number(v, 'f', 2).toStdString(); }
std::string name(int document, int k)
{
    return "document " + std::to_string(document) + " instalment " + std::to_string(k);
}

}  // namespace

std::optional<Books> RoutineSequence::storedHeader(int document)
{
    db::Recordset rs = findRow("DOCUMENTOS", QStringLiteral("PROPOSTA = %1").arg(document));
    if (rs.NoMatch())
        return std::nullopt;
    Books header;
    header.commission = amountOf(rs.field("VCOMISSAO"));
    header.passOn = amountOf(rs.field("VREPASSE"));
    for (int j = 0; j < 5; ++j)
        header.producers[j] = amountOf(rs.field(QStringLiteral("VREP%1").arg(j + 1)));
    return header;
}

RowSnapshot RoutineSequence::snapshot()
{
    RowSnapshot rows;
    db::Recordset rs = mainDatabase().openRecordset(QStringLiteral("PARCELAS"));
    if (rs.RecordCount() == 0)
        return rows;
    for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext()) {
        RowState row{rt::CLng(rs.field("PROPOSTA")), rt::CLng(rs.field("NUMERO")), dateOf(rs.field("DV1")),
                     dateOf(rs.field("DP1")),        dateOf(rs.field("DR1")),      amountOf(rs.field("VV1")),
                     amountOf(rs.field("VP1")),      amountOf(rs.field("VR1")),    {}};
        for (int j = 0; j < 5; ++j)
            row.R[j] = amountOf(rs.field(QStringLiteral("R%1").arg(j + 1)));
        rows[static_cast<long long>(rs.bookmark().numberValue())] = row;
    }
    return rows;
}

DocumentStates RoutineSequence::documentStates()
{
    DocumentStates states;
    for (const char* table : {"DOCUMENTOS", "DOCUMORTOS", "PARCELAS"})
        for (const RowAsStored& row : rowsAsStored(table, "PROPOSTA"))
            states[int(row.key)] += QLatin1String(table) + QLatin1Char(':') + QString::number(row.rowid) +
                                    QLatin1Char(':') + row.text + QLatin1Char('\n');
    return states;
}

std::vector<std::string> RoutineSequence::brokenInvariants(const RowSnapshot& before, const RowSnapshot& after,
                                                           const StepChange& change)
{
    std::vector<std::string> broken;
    // A refused step, or one that names no document and adds none, stores
    // nothing at all; any other changes only its target, what it added and
    // the endorsements a renewal marks.
    const DocumentStates states = documentStates();
    const bool storesNothing = change.refused || (change.target == 0 && change.added.empty());
    std::set<int> touched{change.target};
    touched.insert(change.added.begin(), change.added.end());
    touched.insert(change.marked.begin(), change.marked.end());
    std::set<int> numbers;
    for (const DocumentStates* side : {&std::as_const(statesBefore), &states})
        for (const auto& [number, state] : *side)
            numbers.insert(number);
    for (int number : numbers) {
        const auto was = std::as_const(statesBefore).find(number);
        const auto is = states.find(number);
        if (was != statesBefore.end() && is != states.end() && was->second == is->second)
            continue;
        if (storesNothing)
            broken.push_back("the step stores nothing, yet document " + std::to_string(number) + " changed");
        else if (!touched.count(number))
            broken.push_back("document " + std::to_string(number) + " changed though the step acted on " +
                             std::to_string(change.target));
    }
    // Every document the day knows is stored, unless a step removed it.
    for (const auto& [number, d] : documents)
        if (d.gone == storedHeader(number).has_value())
            broken.push_back("document " + std::to_string(number) +
                             (d.gone ? " is stored though removed" : " is gone though no step removed it"));
    const auto is = states.find(change.target);
    if (change.archived && (is == states.end() || !is->second.contains(QStringLiteral("DOCUMORTOS:"))))
        broken.push_back("document " + std::to_string(change.target) + " was archived without its archive row");
    if (!change.renewedPolicy.isEmpty() && rt::CStr(stored(change.target, "VIGENTE")) != u"R")
        broken.push_back("document " + std::to_string(change.target) + " was renewed but not marked");

    const auto wroteRows = [&](int document) {
        return std::find(change.withRows.begin(), change.withRows.end(), document) != change.withRows.end();
    };
    const auto mayChange = [&](int document) {
        if (change.refused)
            return false;
        if (document == change.target)
            return true;
        return std::find(change.added.begin(), change.added.end(), document) != change.added.end();
    };

    // No row of another document changes; a refused write stores nothing; a
    // received or paid row keeps its dates and amounts. A due date it never
    // had may be given: a pass-on settled in advance marks the rows above the
    // count paid too, and once a larger count takes them in they fall due.
    for (const auto& [id, was] : before) {
        const auto now = after.find(id);
        if (now == after.end()) {
            if (!(change.removed && was.document == change.target))
                broken.push_back(name(was.document, was.number) + " was removed");
            continue;
        }
        const RowState& row = now->second;
        if (!mayChange(was.document) && !(row == was))
            broken.push_back(name(was.document, was.number) + " changed");
        const bool received = !was.DP1.isEmpty(), paid = !was.DR1.isEmpty();
        const bool redated = !was.DV1.isEmpty() && row.DV1 != was.DV1;
        if (received && (row.DP1 != was.DP1 || row.VP1 != was.VP1 || row.VV1 != was.VV1 || redated))
            broken.push_back(name(was.document, was.number) + " was received and changed");
        if (paid && (row.DR1 != was.DR1 || row.VR1 != was.VR1 || row.R != was.R || redated))
            broken.push_back(name(was.document, was.number) + " was paid and changed");
    }
    std::map<int, std::vector<const RowState*>> byDocument;
    for (const auto& [id, row] : after) {
        if (!before.count(id) && !mayChange(row.document))
            broken.push_back(name(row.document, row.number) + " was added");
        // A write pays back on open instalments, never by paying one a
        // negative amount (another workstation may settle one that carries it).
        const auto was = before.find(id);
        const bool markedPaid = !row.DR1.isEmpty() && (was == before.end() || was->second.DR1.isEmpty());
        if (markedPaid && wroteRows(row.document) &&
            (row.VR1 < -Cent || std::any_of(row.R.begin(), row.R.end(), [](double r) { return r < -Cent; })))
            broken.push_back(name(row.document, row.number) + " was marked paid a negative pass-on");
        byDocument[row.document].push_back(&row);
    }
    for (int number : change.withRows)
        if (!byDocument.count(number))
            broken.push_back("document " + std::to_string(number) + " holds no rows after a step that stored them");
    if (change.removed && byDocument.count(change.target))
        broken.push_back("document " + std::to_string(change.target) + " kept rows after its removal");
    if (change.removed && !findRow("DOCUMENTOS", QStringLiteral("PROPOSTA = %1").arg(change.target)).NoMatch())
        broken.push_back("document " + std::to_string(change.target) + " was not removed");

    // A renewed policy's endorsements are all marked, whoever stored them.
    if (!change.renewedPolicy.isEmpty()) {
        const QString criteria =
            QStringLiteral("TRIM(APOLICE) LIKE '%1' AND TIPO = 'E' AND VIGENTE <> 'R'").arg(change.renewedPolicy);
        if (!findRow("DOCUMENTOS", criteria).NoMatch())
            broken.push_back("an endorsement of " + change.renewedPolicy.toStdString() + " was not marked renewed");
    }

    // No number is used twice: every document added is numbered above any before.
    for (int added : change.added) {
        if (added <= highestNumber)
            broken.push_back("document " + std::to_string(added) + " took a number already held");
    }
    for (int added : change.added)
        highestNumber = std::max(highestNumber, added);

    for (const auto& [number, rows] : byDocument) {
        const auto known = documents.find(number);
        std::array<const RowState*, 12> byNumber{};
        for (const RowState* row : rows) {
            // A row's total is its producers' amounts.
            double producers = 0;
            for (double r : row->R)
                producers += r;
            if (std::abs(row->VR1 - producers) > Cent)
                broken.push_back(name(number, row->number) + ": VR1 " + money(row->VR1) + " but R1-R5 " +
                                 money(producers));
            if (row->number < 1 || row->number > 12 || byNumber[row->number - 1])
                broken.push_back(name(number, row->number) + " stored twice or out of 1 to 12");
            else
                byNumber[row->number - 1] = row;
        }
        if (known == documents.end() || !known->second.books) {
            broken.push_back("document " + std::to_string(number) + " has rows no step of the day stored");
            continue;
        }
        const Books& books = *known->second.books;
        const std::optional<Books> header = storedHeader(number);
        if (!header) {
            broken.push_back("document " + std::to_string(number) + " has rows and no header");
            continue;
        }
        // The rows add up to the header as stored, those above the count they
        // were written for included, where only a settled row carries an
        // amount.
        Books sums, paid;
        for (int k = 1; k <= 12; ++k) {
            const RowState* row = byNumber[k - 1];
            if (!row)
                continue;
            sums.commission += row->VV1;
            sums.passOn += row->VR1;
            for (int j = 0; j < 5; ++j)
                sums.producers[j] += row->R[j];
            if (!row->DR1.isEmpty())
                for (int j = 0; j < 5; ++j)
                    paid.producers[j] += row->R[j];
            const bool settled = !row->DP1.isEmpty() || !row->DR1.isEmpty();
            if (k > books.count && !settled && (row->VV1 != 0 || row->VR1 != 0 || row->R != std::array<double, 5>{}))
                broken.push_back(name(number, k) + " is above the count and carries an amount");
            // Due dates within the count one calendar month apart.
            if (k <= books.count) {
                if (row->DV1.isEmpty())
                    broken.push_back(name(number, k) + " has no due date");
                else if (k > 1 && byNumber[k - 2] && !byNumber[k - 2]->DV1.isEmpty()) {
                    const QDate previous = QDate::fromString(byNumber[k - 2]->DV1, QStringLiteral("dd/MM/yyyy"));
                    if (row->DV1 != previous.addMonths(1).toString(QStringLiteral("dd/MM/yyyy")))
                        broken.push_back(name(number, k) + " falls due " + row->DV1.toStdString() + " after " +
                                         byNumber[k - 2]->DV1.toStdString());
                }
            }
        }
        // A header saved over rows no finish wrote again since is not theirs yet.
        if (known->second.headerAhead)
            continue;
        const auto compare = [&](const char* what, double want, double got) {
            if (std::abs(want - got) > Cent)
                broken.push_back("document " + std::to_string(number) + ": " + what + " adds up to " + money(got) +
                                 ", not " + money(want));
        };
        // A pass-on settled in advance never pays back: a producer already
        // paid above its amount keeps what it was paid. Any other write
        // places what was paid above on the open instalments.
        Books owed = *header;
        for (int j = 0; j < 5; ++j) {
            const double above = std::max(paid.producers[j] - header->producers[j], 0.0);
            if (above > Cent && wroteRows(number))
                ++outcomes[known->second.settledInAdvance ? "rows settled in advance under a producer paid above"
                                                          : "rows written under a producer paid above, paying back"];
            if (known->second.settledInAdvance) {
                owed.producers[j] += above;
                owed.passOn += above;
            }
        }
        compare("the commission", owed.commission, sums.commission);
        compare("the pass-on", owed.passOn, sums.passOn);
        for (int j = 0; j < 5; ++j)
            compare(("producer " + std::to_string(j + 1) + "'s pass-on").c_str(), owed.producers[j], sums.producers[j]);
    }
    return broken;
}

}  // namespace vorna::test
