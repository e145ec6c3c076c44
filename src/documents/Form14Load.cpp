/*
 * Opens the tables the document window works on and prepares it for a document. Form_Load shows
 * any record code and name handed back by another window, then opens every table in Tables through
 * OpenDocumentRecordsets. After that it fills the pick lists and positions on a document the
 * client window hands back. The recordsets are gathered in a fresh set and passed on with
 * recordsets_ only once every table has opened, so on the first failure the window unloads. The
 * shared hand-over in program state is read and reset here: ReturnFlag is cleared on every load,
 * and CallerCode goes back to Normal after a client hand-back.
 */
#include "documents/Form14.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents {

namespace {

struct TableToOpen {
    // The member of DocumentRecordsets that the opened table fills.
    db::Recordset DocumentRecordsets::*slot;
    const char* table;
    bool quotation;  // on the quotation database, else on the main one
};

// In the order the window has always opened them.
const TableToOpen Tables[] = {
    {&DocumentRecordsets::COTACAO, "COTACAO", true},
    {&DocumentRecordsets::COTEXTO, "COTEXTO", true},
    {&DocumentRecordsets::AUTOMOVEL, "AUTOMOVEL", false},
    {&DocumentRecordsets::MULTIRISCO, "MULTIRISCO", false},
    {&DocumentRecordsets::DOCUMENTOS, "DOCUMENTOS", false},
    {&DocumentRecordsets::DOCUMORTOS, "DOCUMORTOS", false},
    {&DocumentRecordsets::CLIENTES, "CLIENTES", false},
    {&DocumentRecordsets::NAOCLIENTES, "NAOCLIENTES", false},
    {&DocumentRecordsets::OUTROS, "OUTROS", false},
    {&DocumentRecordsets::GRUPO, "GRUPO", false},
    {&DocumentRecordsets::SINISTRO, "SINISTRO", false},
    {&DocumentRecordsets::RAMOS, "RAMOS", false},
    {&DocumentRecordsets::LOGUI, "LOGUI", false},
    {&DocumentRecordsets::TMP, "TMP", false},
    {&DocumentRecordsets::CIAS, "CIAS", false},
    {&DocumentRecordsets::ATENDE, "ATENDE", false},
    {&DocumentRecordsets::PRODUTOR, "PRODUTOR", false},
    {&DocumentRecordsets::PARCELAS, "PARCELAS", false},
};

// These names appear only in the message for a database that is not open.
const QString MainDatabaseFile = QStringLiteral("VORNA.MDB");
const QString QuotationDatabaseFile = QStringLiteral("ATIBERA.MDB");

}  // namespace

// The window opens whole or not at all: a table that cannot be opened is
// named in a box with the engine's error, and the window unloads again.
void Form14::Form_Load()
{
    HandOver& handOver = vorna::state().handOver;
    if (handOver.ReturnFlag != 0) {
        ui->Text9->setText(handOver.PassedRecordCode.toString());
        ui->Combo5->setText(handOver.PassedRecordName);
    }
    // Cleared whether or not it was set, so a later opening does not show the same code and name
    // again.
    handOver.ReturnFlag = 0;
    values_.ClientBranch = 0;

    // Must come before FillDocumentLists, which dereferences recordsets_ and would have no tables
    // to read.
    if (!OpenDocumentRecordsets()) {
        Unload();
        return;
    }
    // Text23 is read elsewhere as the document's branch (wholeNumberOf); a new window starts at
    // branch 1.
    ui->Text23->setText(QStringLiteral("1"));
    FillDocumentLists();
    values_.operation.SourceDocumentNumber = 0;
    PositionOnReturnedDocument();
    ui->Combo5->setFocus(Qt::OtherFocusReason);
}

bool Form14::OpenDocumentRecordsets()
{
    auto opened = std::make_unique<DocumentRecordsets>();
    const ProgramState& program = vorna::state();
    // Tables are opened in array order, and the loop stops at the first that fails, leaving the
    // earlier ones unused.
    for (const TableToOpen& t : Tables) {
        const db::Database& database = t.quotation ? program.QuotationDatabase : program.MainDatabase;
        const QString table = QString::fromLatin1(t.table);
        // Checked for each table, so the message names the first table whose database is closed.
        if (!database.isOpen()) {
            msg::notice(QStringLiteral("NÃO FOI POSSÍVEL ABRIR O BANCO DE DADOS %1 (TABELA %2).")
                            .arg(t.quotation ? QuotationDatabaseFile : MainDatabaseFile, table));
            return false;
        }
        try {
            (*opened).*t.slot = database.openRecordset(table);
        } catch (const EngineError& e) {
            // The box gives the engine's error text and its number, e.g. "TABELA X: text (3078)".
            msg::notice(QStringLiteral("NÃO FOI POSSÍVEL ABRIR A TABELA %1: %2 (%3)")
                            .arg(table, e.text(), QString::number(e.number())));
            return false;
        }
    }
    // Reached only when all tables have opened.
    ownUntilUnload(recordsets_, std::move(opened));
    return true;
}

// Back from the client window's "Retornar": the document the user left.
void Form14::PositionOnReturnedDocument()
{
    HandOver& handOver = vorna::state().handOver;
    if (handOver.CallerCode == Variant(caller::Unreached1614))
        RenewHandedOverDocument();
    // Any caller other than the client window ends here, with CallerCode left as it is.
    if (handOver.CallerCode != Variant(caller::ClientFromDocument))
        return;
    db::Recordset& documents = recordsets_->DOCUMENTOS;
    documents.FindFirst(QStringLiteral("PROPOSTA = %1 AND FILIAL = %2")
                            .arg(handOver.ReturnDocumentNumber)
                            .arg(handOver.ReturnDocumentBranch));
    // With no match the window stays as it is, but CallerCode is still reset.
    if (!documents.NoMatch())
        ShowDocument();
    handOver.CallerCode = Variant(caller::Normal);
}

}  // namespace vorna::documents
