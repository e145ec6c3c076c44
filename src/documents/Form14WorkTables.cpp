// The client-name list of the header and the clearing of the work table TMP.
#include "documents/Form14.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Runtime.h"

namespace vorna::documents {

namespace {

const QString BlankClientName =
    QStringLiteral("VERIFIQUE SEU CADASTRO DE CLIENTES POIS O MESMO APRESENTA NOME DE CLIENTE EM BRANCO! CODIGO:");

}  // namespace

// Names come on top of what the list holds, in table order; the list's own
// sorting orders them for the user.
void Form14::FillClientNameList()
{
    db::Recordset& clients = recordsets_->CLIENTES;
    const QString criteria = QStringLiteral("CODIGO > 0");
    try {
        clients.MoveFirst();
        for (clients.FindFirst(criteria); !clients.NoMatch(); clients.FindNext(criteria)) {
            const Variant name = clients.field(QStringLiteral("NOME"));
            if (!name.isNull())
                ui->Combo5->AddItem(rt::CStr(name));
        }
    } catch (const EngineError&) {
        QString code;
        try {
            code = rt::CStr(clients.field(QStringLiteral("CODIGO")));
        } catch (const EngineError&) {
            // No current client (an empty table): nothing to tell.
            return;
        }
        dlg::MsgBox(BlankClientName + code, dlg::Buttons::Ok, msg::TitleAttention);
    }
}

// Every TMP row, all or none: a row another workstation holds leaves the
// table as it was.
void Form14::ClearTempTable()
{
    db::Recordset& rows = recordsets_->TMP;
    try {
        auto transaction = vorna::state().MainDatabase.transaction();
        // An empty table raises here: nothing to clear.
        for (rows.MoveFirst(); !rows.EOF(); rows.MoveNext()) {
            rows.Edit();
            rows.Delete();
        }
        transaction.commit();
    } catch (const EngineError&) {
        rows.CancelUpdate();
    }
}

}  // namespace vorna::documents
