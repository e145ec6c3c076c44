// "Finaliza Gravação" of the instalment panel: the values checked against the
// gross premium, the writer chosen, and the document handed to the
// insured-item window, which this program does not have.
#include "documents/DocumentRecord.h"
#include "documents/Form14.h"
#include "documents/InstalmentPanel.h"
#include "documents/ScheduleBoxes.h"
#include "documents/instalments/ScheduleWriterChoice.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "common/RecordWindowPatternFields.h"
#include "common/ToolbarHoverCaptions.h"
#include "documents/instalments/NumberConventions.h"
#include "documents/instalments/ScheduleBooks.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Runtime.h"

#include <cmath>
#include <utility>
#include <vector>

namespace vorna::documents {

namespace {

const QString SumDiffers = QStringLiteral("VALOR DA SOMA DAS PARCELAS DIFERENTE DO VALOR DO PRÊMIO BRUTO");
const QString DocumentAdded = QStringLiteral("Documento Cadastrado com Codigo: ");
const QString ItemQuestion = QStringLiteral("Você deseja CONSULTAR/ALTERAR o ítem segurado?");

enum class ItemGroup { Vehicle, MultiRisk, LifeAndHealth, Other };

// The insured-item window of a line of business; 712 is multi-risk only for a
// stored document.
ItemGroup itemGroupOf(const QString& line, bool newDocument)
{
    const auto among = [&line](std::initializer_list<const char*> codes) {
        for (const char* code : codes)
            if (line == QLatin1String(code))
                return true;
        return false;
    };
    if (among({"311", "312", "313"}))
        return ItemGroup::Vehicle;
    if (among({"711", "761", "762", "546"}) || (!newDocument && line == u"712"))
        return ItemGroup::MultiRisk;
    if (among({"871", "872", "811", "812", "911", "912", "913", "914", "916"}))
        return ItemGroup::LifeAndHealth;
    return ItemGroup::Other;
}

void zeroWhenEmpty(QWidget* box)
{
    if (record::boxText(box).isEmpty())
        record::setBoxText(box, QStringLiteral("0"));
}

// The panel's boxes as they stand, which the step fills with 0 where empty,
// the arrays of an altered document date and value (a due date's mask taken
// off) and a rewrite sets to 0 beyond the count, before the write is refused.
struct BoxText {
    ui::MaskEdBox* box;
    QString mask, text;
};
using BoxTexts = std::vector<BoxText>;
BoxTexts panelTexts(QWidget* window)
{
    BoxTexts texts;
    for (int k = 1; k <= 12; ++k)
        for (ui::MaskEdBox* box : {panel::dueBox(window, k), panel::valueBox(window, k),
                                   panel::commissionBox(window, k), panel::passOnBox(window, k)})
            texts.push_back({box, box->Mask(), box->Text()});
    return texts;
}
// A refusal leaves the panel as typed and the arrays as they were, for the
// count to be raised, the percentages corrected, or the document saved or
// shown again.
void putBack(const BoxTexts& texts, const instalments::InstalmentValues& arrays, instalments::InstalmentValues& values)
{
    for (const auto& [box, mask, text] : texts) {
        if (box->Mask() != mask)
            box->setMask(mask);
        if (box->Text() != text)
            box->setText(text);
    }
    values = arrays;
}

}  // namespace

void Form14::Command3D17_MouseMove()
{
    if (ToolbarHoverCaptions* captions = ToolbarHoverCaptions::of(this))
        captions->showFor(ui->Command3D17);
}

void Form14::Frame3D16_MouseMove() { ui->Label39->setVisible(false); }

void Form14::ZeroEmptyCommissionColumn()
{
    for (int k = 1; k <= 12; ++k)
        zeroWhenEmpty(panel::commissionBox(this, k));
}

void Form14::ZeroEmptyRepasseColumn()
{
    for (int k = 1; k <= 12; ++k)
        zeroWhenEmpty(panel::passOnBox(this, k));
}

// No failure, in the step or in a writer, leaves a row of the writer stored.
// An engine failure other than those below is told by tellWriteFailure (by
// its cause where it has one, else the write-failure box) and the window is
// cleared. The rows are written only while the shown document holds, as
// shown, the field of every header box they are computed from
// (scheduleFields) and its rows are those the show or the panel's reload
// read; otherwise the box names the document, nothing is stored and the
// window shows it as it is stored now, ready to be worked on again. The
// writer is chosen once, from those rows. A writer spreads the amounts the
// header holds as stored (a box typed since the show, or holding no number,
// refuses the write) and writes no rows that would not add up to them; for a
// user the window masks commission figures from, a new schedule spreads the
// percentages the panel's opening kept out of sight, or those an opening
// would keep now when none was made for the document. Each refusal names
// the box or the amount (no amount masked from the user) and what to do,
// stores nothing, and leaves the panel and its arrays as they were before the
// step.
void Form14::Command3D17_Click()
{
    ProgramState& program = vorna::state();
    instalments::InstalmentValues& values = values_.Instalments;
    bool newDocument = false;
    bool refusedByRight = false;
    Variant number;  // PROPOSTA of the document the header save just added
    long long added = 0;
    const ScheduleBoxes boxes(*ui);
    const BoxTexts typed = panelTexts(this);
    const instalments::InstalmentValues arrays = values;
    try {
        const int32_t mode = saveModeOfShownDocument();
        for (int k = 1; k <= 12; ++k)
            zeroWhenEmpty(panel::valueBox(this, k));
        double sum = 0.0;
        for (int k = 1; k <= 12; ++k)
            sum += instalments::numberOf(record::boxText(panel::valueBox(this, k)));
        // Weighed against the gross premium as typed. A box holding no number
        // (blank or not) has no premium to weigh against: it is measured as
        // the writers measure it, and so refused as not stored here, before
        // any writer is chosen or a right is tested, where the step would
        // otherwise fail and clear the window.
        const bool grossHoldsNumber = instalments::readsAsNumber(record::boxText(boxes.grossPremium));
        if (sum != 0.0 &&
            std::abs(sum - (grossHoldsNumber ? BoxReader() : storedHeaderReader()).number(boxes.grossPremium)) > 1)
            msg::notice(SumDiffers);

        if (mode == DocumentSaveMode::NewDocument || mode == DocumentSaveMode::PanelOpened) {
            ZeroEmptyCommissionColumn();
            ZeroEmptyRepasseColumn();
        }
        // An untouched due-date box holds no date: its prompt characters are not kept.
        for (int k = 1; k <= 12; ++k) {
            ui::MaskEdBox* due = panel::dueBox(this, k);
            values.CapturedDueDates[k - 1] = record::boxIsEmpty(due) ? QString() : due->Text();
        }
        for (int k = 0; k < 12; ++k)
            values.InstalmentDueDates[k] = Variant(values.CapturedDueDates[k]);
        values.SameCountFlag = 0;
        if (!rt::Trim(ui->Text23->text()).isEmpty())
            program.handOver.ReturnDocumentBranch = instalments::wholeOf(ui->Text23->text());

        const int32_t document = documentNumber();
        auto t = program.MainDatabase.transaction();
        requireShownDocument(scheduleFields());
        const DocumentInstalments standing = readDocumentInstalments(document);
        requireInstalmentsAsLoaded(document, standing);
        using instalments::ScheduleWriter;
        const ScheduleWriter writer = instalments::scheduleWriterFor(
            !standing.rows.empty(), mode == DocumentSaveMode::NewDocument,
            instalments::wholeOf(record::boxText(boxes.count)), values_.LoadedInstalmentCount);
        switch (writer) {
        case ScheduleWriter::NewDocument:
            newDocument = true;
            number = recordsets_->DOCUMENTOS.field(QStringLiteral("PROPOSTA"));
            added = rt::CLng(number);
            values_.operation.OperationMarker = Variant(QStringLiteral("1"));
            InsertDocumentInstalments();
            break;
        case ScheduleWriter::NewRows: WriteNewInstalments(); break;
        case ScheduleWriter::Rewrite:
        case ScheduleWriter::SameCount:
            if (!program.session.hasRight(Right::ACD) || !SeesCommissions(program.session)) {
                refusedByRight = true;
            } else if (writer == ScheduleWriter::Rewrite) {
                RewriteStoredInstalments();
            } else {
                values.SameCountFlag = 1;
                UpdateInstalmentsSameCount();
            }
            break;
        }
        t.commit();
    } catch (const EngineError& failure) {
        recordsets_->PARCELAS.CancelUpdate();
        if (tellChangedOrGone(failure))
            return;
        ClearDocumentForm();
        tellWriteFailure(failure);
        return;
    } catch (const instalments::UnplacedAmount& unplaced) {
        putBack(typed, arrays, values);
        msg::notice(instalments::unplacedAmountMessage(unplaced, !CommissionsMasked(program.session)));
        return;
    } catch (const instalments::AmountNotStored& notStored) {
        putBack(typed, arrays, values);
        msg::notice(instalments::amountNotStoredMessage(notStored));
        return;
    } catch (const instalments::LineNotFound&) {
        putBack(typed, arrays, values);
        msg::notFound(NoSuchLine);
        return;
    }
    if (newDocument)
        msg::newRecordNumber(DocumentAdded, added, msg::TitleNewClient);
    if (refusedByRight)
        msg::refusedByRight(NothingWillChange);
    if (newDocument) {
        Variant& marker = values_.operation.OperationMarker;
        const bool policyNumber = !rt::Trim(ui->Text2->text()).isEmpty();
        if (boxes.type->Text() == u"ENDOSSO")
            marker = Variant(QString::fromLatin1(policyNumber ? "2" : "0"));
        else
            marker = Variant(QStringLiteral("1"));
        program.handOver.PassedRecordName = ui->Combo5->Text();
        program.handOver.HandOverDocumentKind = QStringLiteral("1");
        if (rt::CStr(marker) == u"1") {
            program.handOver.PassedRecordCode = number;
        } else {
            program.handOver.PassedRecordCode = Variant(values_.PrefillPolicyNumber);
            program.handOver.HandOverDocumentNumber = number;
            program.handOver.HandOverDocumentKind = QStringLiteral("2");
        }
        values_.SaveMode.clear();
        program.handOver.HandOverLineName = ui->Combo3->Text();
        for (QWidget* button :
             std::initializer_list<QWidget*>{ui->Command3D3, ui->Command3D15, ui->Command3D13, ui->Command3D20})
            button->setEnabled(false);
        if (rt::CStr(marker) == u"0") {
            ClearDocumentForm();
            return;
        }
        openItemWindow(true);
        return;
    }
    finishStoredDocument();
}

void Form14::finishStoredDocument()
{
    HandOver& handOver = vorna::state().handOver;
    const Variant number = auditDocumentNumber();
    if (!rt::Trim(ui->Text2->text()).isEmpty() && ScheduleBoxes(*ui).type->Text() == u"ENDOSSO") {
        handOver.HandOverDocumentKind = QStringLiteral("2");
        handOver.PassedRecordCode = Variant(values_.operation.SourceDocumentNumber);
    } else {
        handOver.HandOverDocumentKind = QStringLiteral("1");
        handOver.PassedRecordCode = number;
    }
    values_.operation.OperationMarker = Variant(QStringLiteral("2"));
    handOver.PassedRecordName = ui->Combo5->Text();
    handOver.HandOverLineName = ui->Combo3->Text();
    handOver.HandOverDocumentNumber = number;
    for (QWidget* button : std::initializer_list<QWidget*>{ui->Command3D3, ui->Command3D13, ui->Command3D15})
        button->setEnabled(false);
    // The panel's opening ends here.
    ui->Frame3D16->setVisible(false);
    values_.SaveMode.clear();
    values_.MaskedPercentages.reset();
    if (dlg::MsgBox(ItemQuestion, dlg::Buttons::YesNo, msg::TitleAttention) != dlg::Answer::Yes) {
        ClearDocumentForm();
        return;
    }
    openItemWindow(false);
}

int32_t Form14::saveModeOfShownDocument() const { return values_.SaveMode.modeFor(shownNumber()); }

// The item windows are not part of this program: the hand-over values stay
// for them, and the document window closes, cleared, as it would for one.
void Form14::openItemWindow(bool newDocument)
{
    const QString line = ScheduleBoxes(*ui).line->text();
    if (itemGroupOf(line, newDocument) == ItemGroup::LifeAndHealth)
        vorna::state().handOver.HandOverCode = Variant(line);
    ClearDocumentForm();
    Unload();
}

}  // namespace vorna::documents
