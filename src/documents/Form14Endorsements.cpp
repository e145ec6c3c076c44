// "Criar Endossos Sequenciais": eleven monthly endorsements of the shown
// policy, each with its twelve instalment rows, stored together or not at all.
#include "documents/Form14.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "common/RecordWindowPatternFields.h"
#include "documents/DocumentFields.h"
#include "documents/DocumentRecord.h"
#include "documents/HeaderLookups.h"
#include "documents/InstalmentPanel.h"
#include "documents/ScheduleBoxes.h"
#include "documents/instalments/EndorsementInstalments.h"
#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/PaymentForm.h"
#include "documents/instalments/ScheduleBooks.h"
#include "platform/controls/CheckBox.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/EngineError.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <tuple>
#include <vector>

namespace vorna::documents {

namespace ins = instalments;

namespace {

const QString FromEndorsement =
    QStringLiteral("NÃO SE GERAM ENDOSSOS SEQUENCIAIS A PARTIR DE ENDOSSO, SÓ A PARTIR DE APÓLICES");
const QString WithoutPolicy = QStringLiteral("NÃO SE GERAM ENDOSSOS SEQUENCIAIS SEM UMA APÓLICE");
const QString Question = QStringLiteral("Você tem certeza que deseja criar endossos sequenciais para este documento?");
const QString QuestionTitle = QStringLiteral("ATENÇÃO! NÃO HAVERÁ RETORNO!");
const QString DoneTitle = QStringLiteral("Inclusão de Endossos Sequenciais");
const QString InvalidNumber = QStringLiteral("VALOR INVALIDO - ");

constexpr int kRows = ins::InstalmentValues::kInstalments;

// A box the run reads as a number, with the words that name it. An optional
// box (producers 4 and 5, which a policy may leave blank) reads 0 when blank,
// wherever the run reads it.
struct NumberBox {
    QWidget* box;
    QString caption;
    bool optional = false;
};

constexpr int kProducers = ScheduleBoxes::kProducers;

std::array<NumberBox, kProducers> producerPassOnBoxes(const ScheduleBoxes& b)
{
    std::array<NumberBox, kProducers> boxes{};
    for (int j = 0; j < kProducers; ++j)
        boxes[j] = {b.producerPassOns[j], b.captionOf(b.producerPassOns[j]), ScheduleBoxes::passOnMayBeBlank(j)};
    return boxes;
}

// The run reads a blank pass-on of producers 4 and 5 as 0.
ins::ScheduleBooks amountsOf(const ScheduleBoxes& b) { return b.books(ScheduleBoxes::BlankPassOn::ZeroWhereItMayBe); }

// The boxes the run reads as numbers, in the order it checks them.
std::vector<NumberBox> numberBoxes(const ScheduleBoxes& b)
{
    std::vector<NumberBox> boxes{{b.producerShares[0], QStringLiteral("% REPASSE DO 1° PRODUTOR")},
                                 {b.producerShares[1], QStringLiteral("% REPASSE DO 2° PRODUTOR")},
                                 {b.producerShares[2], QStringLiteral("% REPASSE DO 3° PRODUTOR")},
                                 {b.commissionRate, QStringLiteral("% COMISSÃO")},
                                 {b.commission, b.captionOf(b.commission)},
                                 {b.passOnTotal, b.captionOf(b.passOnTotal)}};
    const auto passOns = producerPassOnBoxes(b);
    std::copy_if(passOns.begin(), passOns.end(), std::back_inserter(boxes),
                 [](const NumberBox& b) { return !b.optional; });
    boxes.push_back({b.count, "PARCELAS"});
    // The optional ones after the count, as they always were checked.
    std::copy_if(passOns.begin(), passOns.end(), std::back_inserter(boxes),
                 [](const NumberBox& b) { return b.optional; });
    return boxes;
}

bool readsAsNumber(const NumberBox& b)
{
    const QString text = record::boxText(b.box);
    return (b.optional && ins::isBlank(text)) || ins::readsAsNumber(text);
}

void refuseBox(QWidget& box, const QString& caption)
{
    msg::requiredEntryMissing(InvalidNumber + caption);
    if (box.isEnabled() && box.isVisible())
        box.setFocus(Qt::OtherFocusReason);
}

// The window's boxes and enabled states the preparation changes, to put back
// when the run stores nothing.
struct PreparedBoxes {
    QString commissionPercent;
    std::array<QString, kRows> commission, passOn;
    bool firstPassOnEnabled = true;
};

void setWhenTyped(db::Recordset& rs, const char* field, const QWidget& box, bool asDate = false)
{
    if (record::boxIsEmpty(&box))
        return;
    const Variant text(record::boxText(&box));
    rs.setField(QLatin1String(field), asDate ? rt::CDate(text) : text);
}

// A box of blanks holds no amount, as an emptied one: the run reads both
// alike (an optional box as 0), and stores neither.
void setWhenNotBlank(db::Recordset& rs, const char* field, const QWidget& box)
{
    const QString text = record::boxText(&box);
    if (!ins::isBlank(text))
        rs.setField(QLatin1String(field), Variant(text));
}

// A code box into a number field: Null when blank.
Variant codeOf(const QString& text)
{
    const QString trimmed = rt::Trim(text);
    return trimmed.isEmpty() ? Variant::null() : Variant(trimmed);
}

void storeInstalmentRow(db::Recordset& rs, int32_t document, const ins::InstalmentRow& row)
{
    rs.AddNew();
    rs.setField(QStringLiteral("PROPOSTA"), Variant(document));
    rs.setField(QStringLiteral("NUMERO"), Variant(row.Number));
    const auto optional = [&](const char* field, const auto& value) {
        if (value)
            rs.setField(QLatin1String(field), Variant(*value));
    };
    optional("DV1", row.DueDate);
    optional("DP1", row.ReceivedDate);
    optional("DR1", row.PassOnDate);
    rs.setField(QStringLiteral("VV1"), Variant(row.Commission));
    rs.setField(QStringLiteral("VP1"), Variant(row.ReceivedCommission));
    rs.setField(QStringLiteral("VR1"), Variant(row.PassOn));
    optional("VCA", row.PolicyCostShare);
    for (int j = 0; j < 5; ++j) {
        optional(QStringLiteral("P%1").arg(j + 1).toLatin1().constData(), row.ProducerCodes[j]);
        optional(QStringLiteral("R%1").arg(j + 1).toLatin1().constData(), row.ProducerPassOns[j]);
    }
    optional("VALOR", row.Amount);
    rs.setField(QStringLiteral("FILIAL"), Variant(ins::kWrittenBranch));
    optional("CA", row.Flag);
    rs.Update();
}

}  // namespace

void Form14::Command3D28_Click()
{
    ProgramState& program = vorna::state();
    if (program.session.AccessLevelWord == level::Minimum) {
        msg::refusedByLevel();
        return;
    }
    if (!ValidateDocumentHeader())
        return;
    if (!program.session.hasRight(Right::ICD)) {
        msg::refusedByRight();
        return;
    }
    // Only a user who sees commissions (OCU "N") runs it: for the others the
    // window may mask the figures the run copies and spreads ("0"), and, as
    // for the header save of a new document, nothing is stored for them.
    if (!SeesCommissions(program.session)) {
        msg::refusedByRight(NothingWillChange);
        return;
    }
    // Each endorsement's rows are stored by the run itself: no schedule of
    // the shown policy waits for this mode.
    values_.SaveMode = {DocumentSaveMode::NewDocument, std::nullopt};
    if (rt::Trim(ui->Text1->text()).isEmpty())
        return;
    if (ScheduleBoxes(*ui).type->Text() == QStringLiteral("ENDOSSO")) {
        dlg::MsgBox(FromEndorsement, dlg::Buttons::Ok, msg::TitleAttention);
        return;
    }
    if (rt::Trim(ui->Text2->text()).isEmpty()) {
        dlg::MsgBox(WithoutPolicy, dlg::Buttons::Ok, msg::TitleAttention);
        return;
    }
    if (dlg::MsgBox(Question, dlg::Buttons::YesNo, QuestionTitle) != dlg::Answer::Yes)
        return;
    CreateSequentialEndorsements();
}

// Every number the run reads is checked before anything changes; a box that
// holds none is named and nothing is stored. The eleven rows and their
// instalments are one transaction. The engine numbers each row as it numbers
// the header save's, so no endorsement takes a number an archived or deleted
// document held, whose items or instalment rows may still be stored.
void Form14::CreateSequentialEndorsements()
{
    const ScheduleBoxes boxes(*ui);
    for (const NumberBox& b : numberBoxes(boxes)) {
        if (!readsAsNumber(b)) {
            refuseBox(*b.box, b.caption);
            return;
        }
    }
    const auto number = [](const QWidget* box) { return ins::numberOf(record::boxText(box)); };
    ins::EndorsementPreparationInputs in;
    in.StartDate = rt::CDate(Variant(boxes.startDate->Text()));
    in.ProducerPercentages = {number(boxes.producerShares[0]), number(boxes.producerShares[1]),
                              number(boxes.producerShares[2])};
    in.CommissionPercentageText = boxes.commissionRate->Text();
    in.ToSpread = amountsOf(boxes);
    in.PaymentForm = boxes.paymentForm->Text();
    in.InstalmentCount = number(boxes.count);

    ins::InstalmentValues work = values_.Instalments;
    ins::EndorsementPreparation prep;
    try {
        prep = ins::prepareEndorsements(in, work);
    } catch (const EngineError&) {
        // "PARCELADA" over a count of 0.
        refuseBox(*boxes.count, QStringLiteral("PARCELAS"));
        return;
    }
    // The columns as the preparation leaves them must read as numbers too.
    for (int k = 1; k <= kRows; ++k) {
        const ins::PanelRow& row = prep.Columns[k - 1];
        const std::tuple<ui::MaskEdBox*, std::optional<QString>, const char*> cells[] = {
            {panel::commissionBox(this, k), row.commissionPercent, "% COMISSÃO DA PARCELA "},
            {panel::passOnBox(this, k), row.passOnPercent, "% REPASSE DA PARCELA "}};
        for (const auto& [box, text, which] : cells) {
            if (!ins::readsAsNumber(text.value_or(box->Text()))) {
                refuseBox(*box, QString::fromUtf8(which) + QString::number(k));
                return;
            }
        }
    }
    // A policy cost of blanks is none, as an emptied one: no CUSTO, no share of it on a row.
    const bool withPolicyCost = !ins::isBlank(record::boxText(boxes.policyCost));
    if (withPolicyCost && !ins::readsAsNumber(boxes.policyCost->Text())) {
        refuseBox(*boxes.policyCost, QStringLiteral("CUSTO DE APÓLICE"));
        return;
    }

    // The preparation into the window, kept to be put back on a failure.
    PreparedBoxes before;
    before.commissionPercent = boxes.commissionRate->Text();
    before.firstPassOnEnabled = panel::passOnBox(this, 1)->isEnabled();
    for (int k = 1; k <= kRows; ++k) {
        ui::MaskEdBox* c = panel::commissionBox(this, k);
        ui::MaskEdBox* p = panel::passOnBox(this, k);
        before.commission[k - 1] = c->Text();
        before.passOn[k - 1] = p->Text();
        const ins::PanelRow& row = prep.Columns[k - 1];
        if (row.commissionPercent)
            c->setText(*row.commissionPercent);
        if (row.passOnPercent)
            p->setText(*row.passOnPercent);
        if (row.disablePassOn)
            p->setEnabled(false);
    }
    if (prep.CommissionPercentageText)
        boxes.commissionRate->setText(*prep.CommissionPercentageText);
    const ins::InstalmentValues valuesBefore = values_.Instalments;
    const Variant shareSumBefore = values_.ProducerShareSum;
    const QString numberBefore = ui->Text1->text();
    values_.Instalments = work;
    values_.ProducerShareSum = Variant(prep.ProducerShareSum);

    const auto putBack = [&] {
        boxes.commissionRate->setText(before.commissionPercent);
        for (int k = 1; k <= kRows; ++k) {
            panel::commissionBox(this, k)->setText(before.commission[k - 1]);
            panel::passOnBox(this, k)->setText(before.passOn[k - 1]);
        }
        panel::passOnBox(this, 1)->setEnabled(before.firstPassOnEnabled);
        ui->Text1->setText(numberBefore);
        values_.Instalments = valuesBefore;
        values_.ProducerShareSum = shareSumBefore;
    };

    DocumentRecordsets& rs = *recordsets_;
    db::Recordset& d = rs.DOCUMENTOS;
    const ProgramState& program = vorna::state();
    int32_t first = 0, last = 0;
    try {
        // The policy stays the current row once the transaction is over.
        KeepPosition shown(d);
        auto t = program.MainDatabase.transaction();
        try {
            // Only from the policy shown, as shown in every field, since the
            // run copies most of its header: never the endorsements of a
            // policy gone, or moved elsewhere to another client, insurer,
            // line or figures since.
            requireShownDocument({});
            for (int k = 1; k <= ins::kSequentialEndorsements; ++k) {
                const Variant& monthDate = prep.MonthDates[k];
                d.AddNew();
                const auto set = [&d](const char* field, const Variant& v) { d.setField(QLatin1String(field), v); };
                const auto letter = [](bool on) { return Variant(QString::fromLatin1(on ? "S" : "N")); };
                set("FILIAL", Variant(program.settings.BranchNumber));
                set("TIPO", Variant(QStringLiteral("E")));
                set("VIGENTE", Variant(QStringLiteral("V")));
                set("APOLICE", Variant(ui->Text2->text()));
                set("ENDOSSO", Variant(int16_t(k)));
                set("NUMPROP", Variant(ui->Text14->text()));
                set("MULTIPLA", letter(ui->Check1->Value() == ui::CheckBox::Checked));
                if (k == 1) {
                    set("CARNET", letter(ui->Check3->Value() == ui::CheckBox::Checked));
                    set("JUROS", letter(ui->Check4->Value() == ui::CheckBox::Checked));
                }
                set("CODCLIENTE", codeOf(ui->Text9->text()));
                set("NOMCLIENTE", Variant(ui->Combo5->Text()));
                set("RAMO", codeOf(boxes.line->text()));
                set("NOMRAMO", Variant(ui->Combo3->Text()));
                set("SEGURADORA", codeOf(ui->Text7->text()));
                set("NOMSEGURADORA", Variant(ui->Combo4->Text()));
                setWhenTyped(d, "SOLICITACAO", *ui->MaskEdBox9, true);
                if (!record::boxIsEmpty(boxes.startDate)) {
                    set("VIGENCIAINICIAL", monthDate);
                    if (k == 1)
                        set("PRODUCAO", monthDate);
                    set("ANOPRODUCAO", Variant(rt::Year(monthDate)));
                }
                setWhenTyped(d, "VIGENCIAFINAL", *ui->MaskEdBox7, true);
                setWhenTyped(d, "EMISSAO", *ui->MaskEdBox56, true);
                set("APORENOVA", Variant(ui->Text13->text()));
                set("CIARENOVA", Variant(ui->Text11->text()));
                set("NOMCIARENOVA", Variant(ui->Combo6->Text()));
                for (const auto& [field, box] : {std::pair{"PREMIOLIQ", boxes.netPremium},
                                                 {"ADICIONAL", ui->MaskEdBox2},
                                                 {"CUSTO", boxes.policyCost},
                                                 {"IOF", ui->MaskEdBox4},
                                                 {"PREMIOBRUTO", boxes.grossPremium}})
                    setWhenNotBlank(d, field, *box);
                set("PARCELAS", Variant(boxes.count->text()));
                setWhenNotBlank(d, "PCOMISSAO", *boxes.commissionRate);
                setWhenNotBlank(d, "PDESCONTO", *ui->MaskEdBox10);
                setWhenNotBlank(d, "VCOMISSAO", *boxes.commission);
                switch (ins::paymentFormOf(boxes.paymentForm->Text())) {
                case ins::PaymentForm::Advance: set("COMISSIONAMENTO", Variant(int16_t(1))); break;
                case ins::PaymentForm::Spread: set("COMISSIONAMENTO", Variant(int16_t(3))); break;
                case ins::PaymentForm::AdvancePlus30: set("COMISSIONAMENTO", Variant(int16_t(2))); break;
                case ins::PaymentForm::SpreadPlus30: set("COMISSIONAMENTO", Variant(int16_t(4))); break;
                default: break;
                }
                const auto numbered = [](const char* field, int j) { return field + QByteArray::number(j + 1); };
                for (int j = 0; j < kProducers; ++j)
                    set(numbered("PROD", j).constData(), codeOf(boxes.producerCodes[j]->text()));
                for (int j = 0; j < kProducers; ++j)
                    setWhenNotBlank(d, numbered("PREP", j).constData(), *boxes.producerShares[j]);
                for (int j = 0; j < kProducers; ++j)
                    setWhenNotBlank(d, numbered("VREP", j).constData(), *boxes.producerPassOns[j]);
                setWhenNotBlank(d, "VREPASSE", *boxes.passOnTotal);
                // INDICE, not PCO2, takes the second co-insurer's share box:
                // that is the field an endorsement carries it in.
                setWhenNotBlank(d, "INDICE", *ui->MaskEdBox57);
                set("OBSERVACOES", Variant(ui->Text6->toPlainText()));
                set("DIFERENCA", Variant(boxes.commission->Text()));
                d.Update();
                // Read back as the engine numbered it; one beyond a whole
                // number of 32 bits raises 6 and the run stores nothing.
                d.setBookmark(d.LastModified());
                const int32_t number = rt::CLng(d.field(QStringLiteral("PROPOSTA")));
                ui->Text1->setText(QString::number(number));
                (k == 1 ? first : last) = number;
                values_.Instalments.InstalmentDueDates[0] = monthDate;
                InsertEndorsementInstalments();
            }
            t.commit();
        } catch (...) {
            d.CancelUpdate();
            rs.PARCELAS.CancelUpdate();
            throw;
        }
    } catch (const EngineError& failure) {
        putBack();
        if (!tellChangedOrGone(failure))
            tellWriteFailure(failure);
        return;
    } catch (const ins::UnplacedAmount& unplaced) {
        putBack();
        dlg::MsgBox(ins::unplacedAmountMessage(unplaced, !CommissionsMasked(vorna::state().session)), dlg::Buttons::Ok,
                    msg::TitleAttention);
        return;
    }
    dlg::MsgBox(QStringLiteral("Endossos Sequenciais Cadastrados do Código: ") + QString::number(first) +
                    QStringLiteral(" ao Código: ") + QString::number(last) + QStringLiteral(" "),
                dlg::Buttons::Ok, DoneTitle);
    ClearDocumentForm();
}

// The twelve rows of the endorsement whose number stands in Text1, split by
// the two percentage columns; the run has checked every box it reads.
void Form14::InsertEndorsementInstalments()
{
    const ScheduleBoxes boxes(*ui);
    const auto number = [](const ui::MaskEdBox* box) { return ins::numberOf(box->Text()); };
    ins::EndorsementShareInputs in;
    in.StartDate = values_.Instalments.InstalmentDueDates[0];
    in.CommissionPercentage = ins::numberOf(boxes.commissionRate->Text());
    in.ProducerShareSum = rt::CDbl(values_.ProducerShareSum);
    for (int k = 1; k <= kRows; ++k) {
        in.CommissionPercentages[k - 1] = number(panel::commissionBox(this, k));
        in.PassOnPercentages[k - 1] = number(panel::passOnBox(this, k));
    }
    in.PaymentForm = boxes.paymentForm->Text();
    in.InstalmentCount = ins::numberOf(boxes.count->text());
    std::optional<double> policyCost;
    if (!ins::isBlank(record::boxText(boxes.policyCost)))
        policyCost = ins::numberOf(boxes.policyCost->Text());
    const int32_t document = documentNumber();

    ins::computeEndorsementShares(in, values_.Instalments);
    // Under no payment form the columns stand as another document or the
    // user left them: rows that would not carry the endorsement's amounts
    // whole are not written (the run stores nothing).
    if (auto unplaced = ins::unspreadAmount(amountsOf(boxes), values_.Instalments, in.InstalmentCount, false)) {
        if (ins::paymentFormOf(in.PaymentForm) == ins::PaymentForm::Other)
            unplaced->remedy = ins::UnplacedAmount::Remedy::ChooseTheForm;
        throw *unplaced;
    }
    values_.Instalments.SeriesDocumentNumber = document;
    const ins::InstalmentRows rows = ins::endorsementRows(
        values_.Instalments, policyCost,
        {boxes.producerCodes[0]->text(), boxes.producerCodes[1]->text(), boxes.producerCodes[2]->text(),
         boxes.producerCodes[3]->text(), boxes.producerCodes[4]->text()});
    for (const ins::InstalmentRow& row : rows)
        storeInstalmentRow(recordsets_->PARCELAS, document, row);
}

}  // namespace vorna::documents
