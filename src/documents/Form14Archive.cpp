// "Arquivo Morto": the shown document moves for good into DOCUMORTOS, which
// keeps a narrower copy of its header.
#include "documents/Form14.h"

#include "common/ProgramState.h"
#include "platform/runtime/EngineError.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents {

namespace {

// Copied as they stand, Null included.
const char* const AlwaysCopied[] = {"PROPOSTA", "TIPO", "COMISSIONAMENTO", "MULTIPLA", "VIGENTE", "ANOPRODUCAO"};

// Copied only when not Null, so a Null leaves the archive field as a new row has
// it. Producers 4 and 5 and the co-insurer, bank, card, post-sale and
// attachment fields have no place in the archive.
const char* const CopiedWhenSet[] = {
    "APOLICE",      "ENDOSSO",       "CODCLIENTE",    "NOMCLIENTE",    "RAMO",
    "NOMRAMO",      "SEGURADORA",    "NOMSEGURADORA", "APORENOVA",     "CIARENOVA",
    "NOMCIARENOVA", "PREMIOLIQ",     "ADICIONAL",     "CUSTO",         "IOF",
    "PREMIOBRUTO",  "PARCELAS",      "PCOMISSAO",     "PDESCONTO",     "VCOMISSAO",
    "PROD1",        "PROD2",         "PROD3",         "PREP1",         "PREP2",
    "PREP3",        "VREP1",         "VREP2",         "VREP3",         "VREPASSE",
    "INDICE",       "OBSERVACOES",   "NOVAOBS",       "VIGENCIAFINAL", "VIGENCIAINICIAL",
    "SOLICITACAO",  "NUMPROP",       "CHAME",         "EMISSAO",       "CD",
    "ORIGINAL",     "CARNET",        "JUROS",         "TRANSMITIDO",   "BAIXAANTE",
    "PRODUCAO",     "DTTRANSMITIDO", "DTEXCLUSAO",
};

}  // namespace

// Runs on the archive row the caller began. The document is the one shown,
// found again by its row inside the transaction and archived only while every
// field the show read still holds what was shown: no change made elsewhere to
// what the window shows is archived unseen (the old observations too, which
// the observations box shows while the new ones are Null), while the few
// copied fields it never shows (COMISSIONAMENTO, ANOPRODUCAO, INDICE) go as
// stored. The archive row, the deletion and the deletion of every
// instalment row of the document go together or not at all. A document
// changed or deleted elsewhere is told by that cause and shown as it is
// stored now.
bool Form14::ArchiveDocument()
{
    DocumentRecordsets& rs = *recordsets_;
    if (rt::Trim(ui->Text1->text()).isEmpty()) {
        rs.DOCUMORTOS.CancelUpdate();
        return true;
    }
    try {
        auto t = vorna::state().MainDatabase.transaction();
        try {
            requireShownDocument({});
            const db::Recordset& document = rs.DOCUMENTOS;
            db::Recordset& archive = rs.DOCUMORTOS;
            archive.setField(QStringLiteral("FILIAL"), Variant(1));
            for (const char* name : AlwaysCopied)
                archive.setField(QLatin1String(name), document.field(QLatin1String(name)));
            for (const char* name : CopiedWhenSet) {
                const Variant value = document.field(QLatin1String(name));
                if (!value.isNull())
                    archive.setField(QLatin1String(name), value);
            }
            archive.Update();
            rs.DOCUMENTOS.Delete(shownDocument_);
            values_.InstalmentDeleteLimit = documentNumber();
            DeleteDocumentInstalments();
            t.commit();
        } catch (...) {
            rs.DOCUMORTOS.CancelUpdate();
            throw;
        }
    } catch (const EngineError& failure) {
        if (!tellChangedOrGone(failure))
            tellWriteFailure(failure);
        return false;
    }
    return true;
}

}  // namespace vorna::documents
