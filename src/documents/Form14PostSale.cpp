// The post-sale panel: the follow-up contact's date and the client's two
// answers, stored in the document the panel was opened on.
#include "documents/Form14.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "platform/controls/ControlEvents.h"
#include "platform/runtime/EngineError.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents {

namespace {

const QString DateMask = QStringLiteral("##/##/####");

// The current row as a bookmark, Empty when there is none to come back to.
Variant currentRow(const db::Recordset& rs)
{
    try {
        return rs.EOF() || rs.BOF() ? Variant() : rs.bookmark();
    } catch (const EngineError&) {
        return Variant();
    }
}

// Back to a row kept before a search; one deleted meanwhile stays left.
void returnTo(db::Recordset& rs, const Variant& row)
{
    if (row.isEmpty())
        return;
    try {
        rs.setBookmark(row);
    } catch (const EngineError&) {
    }
}

void emptyDateBox(ui::MaskEdBox* box)
{
    box->setMask(QString());
    box->setText(QString());
    box->setMask(DateMask);
}

}  // namespace

void Form14::connectPostSale()
{
    ui::on(ui->MaskEdBox74).LostFocus(this, &Form14::MaskEdBox74_LostFocus);
    ui::on(ui->Command4).Click(this, &Form14::Command4_Click);
}

// Whatever the box held, leaving it stamps today.
void Form14::MaskEdBox74_LostFocus() { ui->MaskEdBox74->setText(rt::Format(rt::Date(), QStringLiteral("dd/mm/yyyy"))); }

// The values go into the document they were loaded from, even when the window
// has moved to another one since, found again through the show the panel was
// opened on, so that the store becomes part of that show; the window's
// current row is left where it was. Answers another workstation changed since
// the show are not overwritten: the box names the document and, when it is
// the one shown, the window and the panel show it as it is stored now. When
// the document is gone or the write is refused, the panel stays open with
// what was typed.
void Form14::Command4_Click()
{
    db::Recordset& documents = recordsets_->DOCUMENTOS;
    const Variant shownRow = currentRow(documents);
    try {
        auto t = vorna::state().MainDatabase.transaction();
        try {
            documents.RequireShown(postSaleShown_, {QStringLiteral("PROPOSTA")});
            if (!postSaleDocument_ || rt::CLng(documents.field(QStringLiteral("PROPOSTA"))) != *postSaleDocument_)
                throw EngineError(err::RecordDeleted, DocumentNotFound);
            documents.Edit(postSaleShown_);
            const QString date = ui->MaskEdBox74->Text();
            if (!ui->MaskEdBox74->ClipText().isEmpty() && rt::IsDate(Variant(date)))
                documents.setField(QStringLiteral("DTPOS"), rt::CDate(Variant(date)));
            documents.setField(QStringLiteral("POS1"), Variant(ui->Text16->text()));
            documents.setField(QStringLiteral("POS5"), Variant(ui->Text22->text()));
            documents.Update();
            t.commit();
        } catch (...) {
            documents.CancelUpdate();
            throw;
        }
    } catch (const EngineError& failure) {
        const bool windowShowsIt = postSaleDocument_ && postSaleDocument_ == shownNumber();
        if (!tellChangedOrGone(failure, postSaleName_, windowShowsIt)) {
            tellWriteFailure(failure);
            returnTo(documents, shownRow);
        } else if (!windowShowsIt) {
            returnTo(documents, shownRow);
        } else if (failure.number() == err::DataChanged) {
            Command3D22_Click();
        }
        return;
    }
    returnTo(documents, shownRow);
    ui->Text16->setText(QString());
    ui->Text22->setText(QString());
    emptyDateBox(ui->MaskEdBox74);
    ui->Frame3D15->setVisible(false);
    postSaleDocument_.reset();
    postSaleShown_ = {};
}

}  // namespace vorna::documents
