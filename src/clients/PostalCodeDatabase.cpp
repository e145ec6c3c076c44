/*
 * Opens the postal-code database read-only into the program-wide state and returns its "SP"
 * recordset, or shows a message and returns nothing.
 */
#include "clients/PostalCodeDatabase.h"

#include "common/AppFolder.h"
#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "platform/database/Database.h"
#include "platform/dialogs/Dialogs.h"

namespace vorna::clients {

std::optional<db::Recordset> OpenPostalCodeDatabase()
{
    try {
        // Stored in the shared state before the table is opened, so the connection outlives this
        // call.
        state().PostalCodeDatabase = db::Database::open(appFilePath(PostalCodeFile), db::Database::Access::ReadOnly);
        return state().PostalCodeDatabase.openRecordset(QStringLiteral("SP"));
    } catch (const EngineError&) {
        dlg::MsgBox(QStringLiteral("SEU BANCO DE CEPs ESTÁ COM PROBLEMAS OU NÃO ESTÁ NO DIRETÓRIO VIDIVUVA. "
                                   "EFETUE O DOWNLOAD NA ÁREA DOWNLOADS DO SITE ") +
                        PostalCodeDownloadSite,
                    dlg::Buttons::Ok, msg::TitleAttention);
        return std::nullopt;
    }
}

}  // namespace vorna::clients
