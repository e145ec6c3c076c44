/*
 * Gives each client ten profile scores from its documents and claims. ScoreClients walks the
 * clients through walkClients; for each one it feeds every document of the client to
 * ScoreCounts::add, turns the counts, the age from ANIV and the claim search into scores with
 * clientScores, and writes SCO1 to SCO10 inside the open batch. The claims recordset is opened by
 * the first callback, after the requery and before any client is visited.
 */
#include "menu_batch/ClientScoring.h"

#include "common/ProgramState.h"
#include "menu_batch/ClientWalk.h"
#include "platform/database/CriteriaText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"

namespace vorna::menu_batch {

namespace {

bool isVehicleLine(const Variant& line) { return line == Variant(311) || line == Variant(312) || line == Variant(313); }

// The complement of isVehicleLine, so each policy in force lands in exactly one of the two policy
// counts.
bool isOtherLine(const Variant& line) { return line != Variant(311) && line != Variant(312) && line != Variant(313); }

}  // namespace

void ScoreCounts::add(const Variant& line, const Variant& type, const Variant& status, const Variant& instalments,
                      const Variant& payment, const Variant& commission)
{
    // Read first: a document that stops the run adds nothing.
    const double count = instalments.toInteger();
    const double percentage = commission.toDouble();
    const bool policyInForce = type == Variant("A") && status == Variant("V");
    // Every document counts here, so the averages in clientScores divide by all documents, not
    // only policies in force.
    ++documents;
    if (policyInForce && isVehicleLine(line))
        ++vehiclePolicies;
    if (policyInForce && isOtherLine(line))
        ++otherPolicies;
    if (payment == Variant("S"))
        ++carnet;
    if (payment == Variant("N") || payment == Variant("C"))
        ++debitOrCheque;
    instalmentSum += count;
    commissionSum += percentage;
}

int policyScore(long vehicle, long other)
{
    if (other >= 1)
        return 37;
    if (vehicle == 1)
        return 13;
    if (vehicle >= 2)
        return 23;
    return 0;
}

int instalmentScore(double average)
{
    if (average <= 5)
        return 4;
    if (average <= 8)
        return 7;
    return 12;
}

// Ties score 1: with no carnet and no debit or cheque documents, 0 < 0 is false.
int paymentScore(long carnet, long debitOrCheque) { return carnet < debitOrCheque ? 2 : 1; }

int commissionScore(double average)
{
    if (average <= 10)
        return 10;
    if (average <= 20)
        return 15;
    return 20;
}

int ageScore(int age)
{
    if (age <= 26)
        return 26;
    if (age <= 36)
        return 35;
    if (age <= 60)
        return 45;
    return 60;
}

// Only the years are subtracted: born in December 1990, on a January day of 2024 the age is 34,
// which ageScore puts at 35.
int ageInYears(const Variant& birthDate, const QDate& today)
{
    if (birthDate.isNull() || birthDate.isEmpty())
        return 0;
    return today.year() - rt::Year(birthDate);
}

std::array<int, 10> clientScores(const ScoreCounts& c, int age, int claimFlag)
{
    // The first four scores are always 0. Example: 3 documents with 20 instalments in all average
    // 6.67, so SCO6 is 7.
    return {0,
            0,
            0,
            0,
            policyScore(c.vehiclePolicies, c.otherPolicies),
            instalmentScore(c.instalmentSum / double(c.documents)),
            paymentScore(c.carnet, c.debitOrCheque),
            commissionScore(c.commissionSum / double(c.documents)),
            ageScore(age),
            claimFlag};
}

void ScoreClients(MenuTables& t)
{
    BusyCursor busy;
    BatchedWrites writes(t.database);
    db::Recordset claims;
    const auto openClaims = [&] { claims = t.database.openRecordset(ClaimsByClient); };
    // The year of the run: reading the clock costs a look at the time zone.
    const QDate today = rt::Clock::today();
    // Called once per client in walk order; a client without documents keeps all ten scores at 0
    // and is still written.
    const auto score = [&](const Variant& client) {
        std::array<int, 10> scores{};
        const QString criteria = codeCriteria(QStringLiteral("CODCLIENTE"), client);
        t.documents.FindFirst(criteria);
        if (!t.documents.NoMatch()) {
            ScoreCounts counts;
            const int age = ageInYears(t.clients.field(QStringLiteral("ANIV")), today);
            claims.FindFirst(QStringLiteral("CLIENTE LIKE ") + db::quoted(QString::number(client.toLong())));
            // Any claim under the client's code gives SCO10 the value 1, none gives 2.
            const int claimFlag = claims.NoMatch() ? 2 : 1;
            for (; !t.documents.NoMatch(); t.documents.FindNext(criteria))
                counts.add(t.documents.field(QStringLiteral("RAMO")), t.documents.field(QStringLiteral("TIPO")),
                           t.documents.field(QStringLiteral("VIGENTE")), t.documents.field(QStringLiteral("PARCELAS")),
                           t.documents.field(QStringLiteral("CARNET")), t.documents.field(QStringLiteral("PCOMISSAO")));
            scores = clientScores(counts, age, claimFlag);
        }
        // The batch opens before Edit so the edit and Update fall inside it; rowWritten after
        // Update may store a full batch.
        writes.beforeWrite();
        t.clients.Edit();
        for (int i = 0; i < 10; ++i)
            t.clients.setField(QStringLiteral("SCO%1").arg(i + 1), Variant(scores[size_t(i)]));
        t.clients.Update();
        writes.rowWritten();
    };
    // On failure the box was already shown and the saved rows kept, so the closing message appears
    // only after a complete walk.
    if (!walkClients(t, writes, openClaims, score))
        return;
    dlg::MsgBox(QStringLiteral("TAREFA ENCERRADA!"));
}

}  // namespace vorna::menu_batch
