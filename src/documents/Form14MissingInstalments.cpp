// The instalment rows a document lacks, added from its header alone.
#include "documents/Form14.h"
#include "documents/instalments/MonthChains.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "platform/runtime/Runtime.h"

#include <array>
#include <vector>

namespace vorna::documents {

namespace {

constexpr int kInstalments = instalments::InstalmentValues::kInstalments;
constexpr int kProducers = instalments::InstalmentValues::kProducers;

QString numbered(const char* field, int j) { return QString::fromLatin1(field) + QString::number(j); }

}  // namespace

// What the added rows are made of: the header's fields as stored (and as the
// window's show read them). The routine reads nothing else of the header.
struct MissingInstalmentSource {
    Variant number, count, commission, passOn, premium, requestDate;
    std::array<Variant, kProducers> producers, producerPassOns;
};

namespace {

// Each field with the member it fills: the fields required as shown are
// those the rows are made of, from one list.
template <class Each>
void forEachSourceField(MissingInstalmentSource& s, Each each)
{
    each(QStringLiteral("PROPOSTA"), s.number);
    each(QStringLiteral("PARCELAS"), s.count);
    each(QStringLiteral("VCOMISSAO"), s.commission);
    each(QStringLiteral("VREPASSE"), s.passOn);
    each(QStringLiteral("PREMIOBRUTO"), s.premium);
    each(QStringLiteral("SOLICITACAO"), s.requestDate);
    for (int j = 1; j <= kProducers; ++j) {
        each(numbered("PROD", j), s.producers[j - 1]);
        each(numbered("VREP", j), s.producerPassOns[j - 1]);
    }
}

const QStringList& sourceFields()
{
    static const QStringList fields = [] {
        MissingInstalmentSource unused;
        QStringList names;
        forEachSourceField(unused, [&](const QString& field, const Variant&) { names << field; });
        return names;
    }();
    return fields;
}

MissingInstalmentSource sourceOf(const db::Recordset& document)
{
    MissingInstalmentSource s;
    forEachSourceField(s, [&](const QString& field, Variant& value) { value = document.field(field); });
    return s;
}

}  // namespace

// Within the count the instalment is written as due, received and passed on,
// one n-th of each header total; above it with zero amounts and no dates.
void Form14::AddMissingInstalment(const MissingInstalmentSource& header, int32_t number, const Variant& dueDate)
{
    const int32_t count = rt::CLng(header.count);
    const bool withinCount = count >= number;

    // Read in full before the row is begun, so a value that does not convert
    // leaves nothing pending.
    double commission = 0.0, passOn = 0.0, premium = 0.0;
    std::array<double, kProducers> producerPassOns{};
    if (withinCount) {
        commission = rt::CDbl(header.commission) / count;
        passOn = rt::CDbl(header.passOn) / count;
        for (int j = 0; j < kProducers; ++j)
            producerPassOns[j] = rt::CDbl(header.producerPassOns[j]) / count;
        premium = rt::CDbl(header.premium) / count;
    }

    db::Recordset& rows = recordsets_->PARCELAS;
    rows.AddNew();
    try {
        rows[QStringLiteral("FILIAL")] = Variant(1);
        rows[QStringLiteral("PROPOSTA")] = header.number;
        rows[QStringLiteral("NUMERO")] = Variant(number);
        if (withinCount && !dueDate.isNull()) {
            rows[QStringLiteral("DV1")] = dueDate;
            rows[QStringLiteral("DP1")] = dueDate;
            rows[QStringLiteral("DR1")] = dueDate;
        }
        rows[QStringLiteral("VV1")] = Variant(commission);
        rows[QStringLiteral("VP1")] = Variant(commission);
        rows[QStringLiteral("VR1")] = Variant(passOn);
        if (withinCount)
            for (int j = 1; j <= kProducers; ++j)
                rows[numbered("P", j)] = header.producers[j - 1];
        for (int j = 1; j <= kProducers; ++j)
            rows[numbered("R", j)] = Variant(producerPassOns[j - 1]);
        rows[QStringLiteral("VALOR")] = Variant(premium);
        rows.Update();
    } catch (...) {
        rows.CancelUpdate();
        throw;
    }
}

// Only for the document the window shows, made of its header as the show read
// it: inside the transaction, which holds the write lock, the document is
// required as shown in every field the rows are made of, so one gone,
// replaced or changed elsewhere since gets no row, and the box tells why
// (naming the document, the window then showing it as stored). Each
// instalment number is looked up with an exact find of that document's row,
// so a row stored out of order still counts as present; the numbers found
// missing are looked up again inside the transaction, among the rows as they
// stand then, so a row another workstation added meanwhile is not added
// twice. Any other failure adds no row and is told as every write's
// (tellWriteFailure).
void Form14::RegenerateMissingInstalments()
{
    const std::optional<int32_t> named = shownNumber();
    const auto lacks = [&](db::Recordset& rows, int k) {
        rows.FindFirst(QStringLiteral("PROPOSTA = %1 AND NUMERO = %2").arg(*named).arg(k));
        return rows.NoMatch();
    };
    const auto missingOnes = [&] {
        db::Recordset& rows = instalmentRowsAsTheyStand();
        std::vector<int> missing;
        for (int k = 1; k <= kInstalments; ++k)
            if (lacks(rows, k))
                missing.push_back(k);
        return missing;
    };
    try {
        // Nothing to add, nothing to write: no write lock is taken.
        if (named && missingOnes().empty())
            return;
        auto transaction = vorna::state().MainDatabase.transaction();
        requireShownDocument(sourceFields());
        const MissingInstalmentSource header = sourceOf(recordsets_->DOCUMENTOS);
        const Variant& requestDate = header.requestDate;
        const bool dated = !requestDate.isNull() && !requestDate.isEmpty();
        for (int k : missingOnes())
            AddMissingInstalment(header, k, dated ? instalments::monthsFrom(requestDate, k) : Variant::null());
        transaction.commit();
    } catch (const EngineError& failure) {
        if (!tellChangedOrGone(failure))
            tellWriteFailure(failure);
    }
}

}  // namespace vorna::documents
