// The instalment rows a document lacks, added from its header alone.
#include "documents/Form14.h"
#include "documents/instalments/MonthChains.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "platform/runtime/Runtime.h"

#include <QHash>
#include <array>
#include <stdexcept>
#include <vector>

namespace vorna::documents {

namespace {

constexpr int kInstalments = instalments::InstalmentValues::kInstalments;
constexpr int kProducers = instalments::InstalmentValues::kProducers;

QString numbered(const char* field, int j) { return QString::fromLatin1(field) + QString::number(j); }

// What the added rows are made of: the routine requires these fields as the
// window's show read them and reads no other field of the header.
const QStringList RowSource = [] {
    QStringList fields{QStringLiteral("PROPOSTA"), QStringLiteral("PARCELAS"),    QStringLiteral("VCOMISSAO"),
                       QStringLiteral("VREPASSE"), QStringLiteral("PREMIOBRUTO"), QStringLiteral("SOLICITACAO")};
    for (int j = 1; j <= kProducers; ++j)
        fields << numbered("PROD", j) << numbered("VREP", j);
    return fields;
}();

// The header's RowSource fields as stored (and as shown).
class RowSourceValues {
public:
    explicit RowSourceValues(const db::Recordset& document)
    {
        for (const QString& field : RowSource)
            values_.insert(field, document.field(field));
    }
    // A field not measured is a fault of this routine, never of the data.
    const Variant& operator()(const QString& field) const
    {
        const auto found = values_.constFind(field);
        if (found == values_.constEnd())
            throw std::logic_error("missing instalments read an unmeasured field " + field.toStdString());
        return *found;
    }

private:
    QHash<QString, Variant> values_;
};

// Within the count the instalment is written as due, received and passed on,
// one n-th of each header total; above it with zero amounts and no dates.
void addMissingInstalment(db::Recordset& rows, const RowSourceValues& header, int32_t number, const Variant& dueDate)
{
    const int32_t count = rt::CLng(header(QStringLiteral("PARCELAS")));
    const bool withinCount = count >= number;

    // Read in full before the row is begun, so a value that does not convert
    // leaves nothing pending.
    double commission = 0.0, passOn = 0.0, premium = 0.0;
    std::array<double, kProducers> producerPassOns{};
    std::array<Variant, kProducers> producers{};
    if (withinCount) {
        commission = rt::CDbl(header(QStringLiteral("VCOMISSAO"))) / count;
        passOn = rt::CDbl(header(QStringLiteral("VREPASSE"))) / count;
        for (int j = 1; j <= kProducers; ++j) {
            producers[j - 1] = header(numbered("PROD", j));
            producerPassOns[j - 1] = rt::CDbl(header(numbered("VREP", j))) / count;
        }
        premium = rt::CDbl(header(QStringLiteral("PREMIOBRUTO"))) / count;
    }

    rows.AddNew();
    try {
        rows[QStringLiteral("FILIAL")] = Variant(1);
        rows[QStringLiteral("PROPOSTA")] = header(QStringLiteral("PROPOSTA"));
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
                rows[numbered("P", j)] = producers[j - 1];
        for (int j = 1; j <= kProducers; ++j)
            rows[numbered("R", j)] = Variant(producerPassOns[j - 1]);
        rows[QStringLiteral("VALOR")] = Variant(premium);
        rows.Update();
    } catch (...) {
        rows.CancelUpdate();
        throw;
    }
}

}  // namespace

// Only for the document the window shows, made of its header as the show read
// it: inside the transaction, which holds the write lock, the document is
// required as shown in every field the rows are made of, so one gone,
// replaced or changed elsewhere since gets no row, and the box tells why
// (naming the document, the window then showing it as stored). Each
// instalment number is looked up with an exact find of that document's row,
// so a row stored out of order still counts as present; the numbers found
// missing are looked up again inside the transaction, among the rows as they
// stand then, so a row another workstation added meanwhile is not added
// twice. Any other failure adds no row and gets the write-failure box.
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
        requireShownDocument(RowSource);
        const RowSourceValues header(recordsets_->DOCUMENTOS);
        const Variant requestDate = header(QStringLiteral("SOLICITACAO"));
        const bool dated = !requestDate.isNull() && !requestDate.isEmpty();
        for (int k : missingOnes())
            addMissingInstalment(recordsets_->PARCELAS, header, k,
                                 dated ? instalments::monthsFrom(requestDate, k) : Variant::null());
        transaction.commit();
    } catch (const EngineError& failure) {
        if (!tellChangedOrGone(failure))
            msg::writeFailure(failure);
    }
}

}  // namespace vorna::documents
