#include "documents/DocumentFields.h"
#include "documents/DocumentRecord.h"
#include "documents/EntryAmounts.h"
#include "documents/Form14.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "platform/database/CriteriaText.h"
#include "platform/runtime/Runtime.h"

#include <QTimer>
#include <algorithm>
#include <optional>
#include <vector>

namespace vorna::documents {

namespace {

const QString OwnerWithoutPassword = QStringLiteral("WENDOLK");
const QString ClientCodeMissing = QStringLiteral("NÃO ESTÁ PREENCHIDO O CÓDIGO DO CLIENTE!");

// The first row meeting "<field> = <code>[ AND <more>]"; a code that is no
// whole number, which the engine could not read, counts as not found.
bool findByCode(db::Recordset& rs, const QString& field, const QString& code, const QString& more = {})
{
    const std::optional<QString> number = db::wholeNumber(code);
    if (!number)
        return false;
    QString criteria = field + QStringLiteral(" = ") + *number;
    if (!more.isEmpty())
        criteria += QStringLiteral(" AND ") + more;
    rs.FindFirst(criteria);
    return !rs.NoMatch();
}

// The owner of the current document, and the code whose first producer row
// the producers stand on when one was found.
struct Owner {
    Variant name;
    std::optional<QString> foundCode;
};

// The owner: the first producer of the document's first producer code, in
// any branch.
Owner ownerOf(DocumentRecordsets& rs)
{
    const Variant firstProducer = rs.DOCUMENTOS.field(QStringLiteral("PROD1"));
    if (!firstProducer.isNull() && findByCode(rs.PRODUTOR, QStringLiteral("CODIGO"), rt::CStr(firstProducer))) {
        const Variant password = rs.PRODUTOR.field(QStringLiteral("SENHA"));
        return {password.isNull() ? Variant(OwnerWithoutPassword) : password, db::wholeNumber(rt::CStr(firstProducer))};
    }
    return {Variant(QStringLiteral(" ")), std::nullopt};
}

// The producer look-ups of one show, in the document's branch. The show's
// reads see the file as it stands at the first of them, so a code asked again
// answers as it did without a query: slots often repeat a code, or hold 0.
class BranchProducers {
public:
    // `owner`: the code whose first row, in any branch, the producers stand on.
    BranchProducers(db::Recordset& producers, QString branch, std::optional<QString> owner)
        : producers_(producers), branch_(std::move(branch)), standingOn_(std::move(owner))
    {
    }

    // True with the producers on the first row of the code in the branch.
    bool find(const QString& code)
    {
        const std::optional<QString> number = db::wholeNumber(code);
        if (!number)
            return false;
        if (number == inBranch_)
            return true;
        if (std::find(missing_.begin(), missing_.end(), *number) != missing_.end())
            return false;
        // The first row of a code, when of the branch, is also its first there.
        if (number == standingOn_) {
            const Variant rowBranch = producers_.field(QStringLiteral("FILIAL"));
            if (!rowBranch.isNull() && rt::CStr(rowBranch) == branch_) {
                inBranch_ = number;
                return true;
            }
        }
        if (findByCode(producers_, QStringLiteral("CODIGO"), *number, QStringLiteral("FILIAL = ") + branch_)) {
            inBranch_ = number;
            standingOn_.reset();
            return true;
        }
        missing_.push_back(*number);  // a miss leaves the producers where they stood
        return false;
    }

private:
    db::Recordset& producers_;
    const QString branch_;
    std::optional<QString> standingOn_;
    std::optional<QString> inBranch_;
    std::vector<QString> missing_;
};

enum class Refusal { None, ByRight, ByOwner };

Refusal viewingRefusal(const Variant& owner)
{
    const Session& session = vorna::state().session;
    if (!session.hasRight(Right::CCD))
        return Refusal::ByRight;
    if (session.AccessLevelWord == level::Minimum && owner != session.UserIdentification)
        return Refusal::ByOwner;
    return Refusal::None;
}

}  // namespace

Variant Form14::OwnerOfCurrentDocument() { return ownerOf(*recordsets_).name; }

bool Form14::ViewingRulesAllow(const Variant& owner)
{
    switch (viewingRefusal(owner)) {
    case Refusal::ByRight: msg::refusedByRight(); return false;
    case Refusal::ByOwner: msg::refusedByOwner(); return false;
    case Refusal::None: break;
    }
    return true;
}

DocumentFields& Form14::fieldTable()
{
    ensureLoaded();
    if (!fields_)
        ownUntilUnload(fields_, std::make_unique<DocumentFields>(*ui));
    return *fields_;
}

bool WriteDocumentHeader(Form14& window, db::Recordset& documents, const DocumentWindowState& state)
{
    return WriteDocumentHeader(window.fieldTable(), documents, state);
}

// An engine error met on the way says so; the show has left the window clear.
void Form14::ShowDocument()
{
    try {
        ShowDocumentRow();
    } catch (const EngineError& e) {
        msg::notice(QStringLiteral("%1 (%2)").arg(e.text(), QString::number(e.number())));
    }
}

// A show stopped midway (a look-up whose table another workstation holds or
// dropped) takes the part already shown off the window again, with the buttons
// that act on a shown document: "Avançar e Gravar" could otherwise store the
// half-shown document over the stored one. The failure goes on to the caller.
void Form14::ShowDocumentRow()
{
    try {
        DocumentRecordsets& rs = *recordsets_;
        ClearDocumentForm(&rs.DOCUMENTOS);
        ProgramState& program = vorna::state();
        Session& session = program.session;

        // The show's look-ups share one read of the file (a box ends it).
        db::Database::ReadScope reads(program.MainDatabase);
        const Owner owner = ownerOf(rs);
        session.DocumentOwner = owner.name;
        if (!ViewingRulesAllow(session.DocumentOwner)) {
            // Not to be seen: the window as a plain clearing leaves it.
            ClearDocumentForm();
            return;
        }

        for (QWidget* button : {static_cast<QWidget*>(ui->Command3D1), static_cast<QWidget*>(ui->Command3D2),
                                static_cast<QWidget*>(ui->Command3D3), static_cast<QWidget*>(ui->Command3D4),
                                static_cast<QWidget*>(ui->Command3D5), static_cast<QWidget*>(ui->Command3D13),
                                static_cast<QWidget*>(ui->Command3D14), static_cast<QWidget*>(ui->Command3D15),
                                static_cast<QWidget*>(ui->Command3D20), static_cast<QWidget*>(ui->Command3D22),
                                static_cast<QWidget*>(ui->Command3D16), static_cast<QWidget*>(ui->Command3D11)})
            button->setEnabled(true);

        const bool commissionsHidden = CommissionsMasked(session);
        PutDocumentFields(fieldTable(), rs.DOCUMENTOS, values_,
                          commissionsHidden ? CommissionView::Hidden : CommissionView::Shown);
        shownDocument_ = ShowOfCurrentRow(fieldTable(), rs.DOCUMENTOS);

        // Producer names of the document's branch.
        struct Slot {
            ui::TextBox* code;
            ui::PickList* name;
        };
        const Slot producerSlots[] = {{ui->Text18, ui->Combo8},
                                      {ui->Text25, ui->Combo9},
                                      {ui->Text26, ui->Combo10},
                                      {ui->Text32, ui->Combo18},
                                      {ui->Text33, ui->Combo19}};
        const QString branch = db::wholeNumber(ui->Text23->text()).value_or(QString());
        BranchProducers producers(rs.PRODUTOR, branch, owner.foundCode);
        for (int n = 0; n < 5; ++n) {
            const QString code = rt::Trim(producerSlots[n].code->text());
            if (code.isEmpty() || branch.isEmpty() || !producers.find(code))
                continue;
            const Variant name = rs.PRODUTOR.field(QStringLiteral("NOME"));
            if (name.isNull())
                continue;
            producerSlots[n].name->setText(rt::CStr(name));
            if (n < 4)
                values_.ProducerNameBeforeEdit[size_t(n)] = name;
            else
                values_.ProducerNameBeforeEdit5 = rt::CStr(name);
        }

        // The affinity group's name.
        if (findByCode(rs.GRUPO, QStringLiteral("CODIGO"), rt::Trim(ui->Text8->text()))) {
            const Variant name = rs.GRUPO.field(QStringLiteral("NOME"));
            if (!name.isNull())
                ui->Combo14->setText(rt::CStr(name));
        }

        // The client table on the document's client.
        const QString client = rt::Trim(ui->Text9->text());
        if (client.isEmpty())
            msg::notice(ClientCodeMissing);
        else
            findByCode(rs.CLIENTES, QStringLiteral("CODIGO"), client,
                       QStringLiteral("FILIAL = ") + QString::number(values_.ClientBranch));

        // A claim on the policy: the last one gives the process number.
        if (!rt::Trim(ui->Text2->text()).isEmpty()) {
            rs.SINISTRO.FindLast(ClaimCriteria(ui->Text2->text()));
            if (!rs.SINISTRO.NoMatch()) {
                Timer1->start();
                ui->Command3->setVisible(true);
                values_.operation.ClaimProcessNumber = rt::CLng(rs.SINISTRO.field(QStringLiteral("PROCESSO")));
            }
        }

        const std::optional<int32_t> number = shownNumber();
        DocumentInstalments run = number ? readDocumentInstalments(*number) : DocumentInstalments{};
        const double received = SumReceivedCommission(run, values_);
        loadedInstalments_ = {number, std::move(run)};
        shownRecordName_ = ui->Text1->text() + QStringLiteral(" - ") + ui->Combo5->Text();
        ui->MaskEdBox83->setText(rt::CStr(Variant(entry::amountOf(ui->MaskEdBox11) - received)));
        shownBoxes_.remember(HeaderBoxes(fieldTable()));
    } catch (...) {
        ClearWithNothingShown();
        throw;
    }
}

}  // namespace vorna::documents
