#include "menu_batch/DatabaseCopies.h"

#include "common/AppFolder.h"
#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "platform/database/Database.h"
#include "platform/database/FileCopy.h"
#include "platform/database/WriteLockHold.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Runtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vorna::menu_batch {

namespace {

const QString MainFileName = QStringLiteral("VORNA.MDB");
const QString DiskFailure = QStringLiteral("UMA FALHA FOI DETECTADA EM SEU HD. VERIFIQUE-O!");
const QString LongDate = QStringLiteral("Long Date");

// The runtime's number for a file that is not there.
constexpr int RuntimeFileNotFound = 53;

const QString SettingsFailed = QStringLiteral("NÃO FOI POSSÍVEL LER AS CONFIGURAÇÕES DA CÓPIA DE SEGURANÇA! ");
const QString CopyFailed = QStringLiteral("NÃO FOI POSSÍVEL FAZER A CÓPIA DE SEGURANÇA DO BANCO DE DADOS! ");
const QString RestoreFailed = QStringLiteral("NÃO FOI POSSÍVEL RESTAURAR O BANCO DE DADOS DA CÓPIA DE SEGURANÇA! ");
const QString CurrentKept = QStringLiteral("O ARQUIVO ATUAL FOI MANTIDO. ");
const QString NotPutBack = QStringLiteral(
    "NÃO FOI POSSÍVEL RESTAURAR O BANCO DE DADOS DA CÓPIA DE SEGURANÇA NEM DEVOLVER O ARQUIVO ATUAL AO SEU LUGAR! "
    "ELE FICOU GUARDADO À PARTE: RENOMEIE ");
const QString InUseElsewhere = QStringLiteral(
    "O BANCO DE DADOS ESTÁ EM USO EM OUTRA ESTAÇÃO! FECHE O PROGRAMA EM TODOS OS TERMINAIS E TENTE "
    "NOVAMENTE. NADA FOI RESTAURADO.");

// What SQLite keeps beside a database file: the rollback journal of a write
// under way (or cut short), and a WAL file's log and its index. Each is read
// back into whatever file bears the name it hangs on, so a database file is
// only ever moved with them.
const std::array<QString, 4> FileSet{QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                     QStringLiteral("-shm")};

// The failure box of these routines: what failed, then the engine's number and text.
void showFailure(const QString& what, const EngineError& e)
{
    msg::notice(what + QStringLiteral("ERRO ") + QString::number(e.number()) + QStringLiteral(": ") + e.text());
}

EngineError asEngineError(const std::exception& e)
{
    if (const auto* engine = dynamic_cast<const EngineError*>(&e))
        return *engine;
    return EngineError(err::DiskOrNetworkError, QString::fromLocal8Bit(e.what()));
}

using Rename = decltype(DatabaseCopies::renameFile);

// Moves a database file and whatever SQLite keeps beside it to another name,
// noting in `moved` the suffix of each member as it goes; false at the first
// member that will not move.
bool moveFileSet(const QString& from, const QString& to, std::vector<QString>& moved, const Rename& rename)
{
    for (const QString& suffix : FileSet) {
        if (!QFileInfo::exists(from + suffix))
            continue;
        if (!rename(from + suffix, to + suffix))
            return false;
        moved.push_back(suffix);
    }
    return true;
}

// Puts the members of `moved` back under their first name, the main file last:
// one that will not go back keeps the main file with it, as a journal or a log
// found beside another file would be read back into that one. Those that stay
// where they were moved are left in `moved`.
void putBack(const QString& movedTo, const QString& from, std::vector<QString>& moved, const Rename& rename)
{
    while (!moved.empty() && rename(movedTo + moved.back(), from + moved.back()))
        moved.pop_back();
}

// The failure box's words when the replaced file could not go back: which file
// goes back to which name, so nothing is left to guesswork.
QString notPutBack(const QString& aside, const QString& mainFile, const std::vector<QString>& moved)
{
    QStringList renames;
    for (const QString& suffix : moved)
        renames << QDir::toNativeSeparators(aside + suffix) + QStringLiteral(" PARA ") +
                       QDir::toNativeSeparators(mainFile + suffix);
    return NotPutBack + renames.join(QStringLiteral(", ")) + QStringLiteral(" ANTES DE USAR O PROGRAMA. ");
}

Variant lastChangeOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw EngineError(RuntimeFileNotFound, QStringLiteral("Arquivo não encontrado. ") + path);
    return Variant::date(info.lastModified());
}

}  // namespace

OpenErrorRule openErrorRule(int errorNumber)
{
    switch (errorNumber) {
    case err::OutOfMemory:
        return {QStringLiteral("NÃO HÁ MEMÓRIA SUFICIENTE EM SEU COMPUTADOR PARA RODAR O APLICATIVO! "
                               "DESLIGUE E RELIGUE O COMPUTADOR, CASO PERMANEÇA O ERRO, VERIFIQUE A "
                               "EXISTÊNCIA DE VÍRUS, OU ENCERRE APLICATIVOS QUE ESTEJAM RODANDO "
                               "SIMULTANEAMENTE."),
                false, true};
    case err::DeviceIo: return {DiskFailure, false, true};
    case err::Reserved:
        return {QStringLiteral("O ARQUIVO ESTÁ COM ACESSO EXCLUSIVO EM OUTRA ESTAÇÃO! VERIFIQUE TODOS "
                               "OS TERMINAIS! CASO ESTE TERMINAL SEJA DESLIGADO SEM O CORRETO "
                               "FECHAMENTO DO ARQUIVO, SEU BANCO DE DADOS PODE SE CORROMPER E DADOS "
                               "SERÃO PERDIDOS!"),
                false, true};
    case err::FileNotFound:
        return {QStringLiteral("ARQUIVO NÃO ENCONTRADO NO DIRETÓRIO! RESTAURE O BACKUP!"), false, true};
    case err::DiskFull:
        return {QStringLiteral("DISCO CHEIO! ELIMINE ARQUIVOS E DIRETÓRIOS DESNECESSÁRIOS!"), false, true};
    case err::DiskReadError: return {DiskFailure, true, false};
    case err::OlderDatabaseVersion:
    case err::DiskOrNetworkError:
    case err::DatabaseDamaged:
    case err::InvalidBookmark: return {QString(), true, false};
    default: return {};
    }
}

QString pathInFolder(const QString& folderText, const QString& fileName)
{
    QString path = folderText + u'\\' + fileName;
    path.replace(u'\\', u'/');
    return path;
}

QString keptAsidePath(const QString& path)
{
    const QFileInfo info(path);
    const QString stamp = rt::Format(rt::Now(), QStringLiteral("yyyymmdd-hhnnss"));
    const QString stem = info.dir().filePath(info.completeBaseName() + u'-' + stamp);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const auto taken = [](const QString& name) {
        for (const QString& companion : FileSet)
            if (QFileInfo::exists(name + companion))
                return true;
        return false;
    };
    QString aside = stem + suffix;
    for (int n = 2; taken(aside); ++n)
        aside = stem + u'-' + QString::number(n) + suffix;
    return aside;
}

QString DatabaseCopies::readPath() const { return pathInFolder(CopyReadFolder, MainFileName); }
QString DatabaseCopies::writePath() const { return pathInFolder(CopyWriteFolder, MainFileName); }

void DatabaseCopies::LoadBackupSettings()
{
    try {
        db::copyDatabaseFile(appFilePath(QStringLiteral("\\DEFINE.MDB")), appFilePath(QStringLiteral("\\SALVA.MDB")));
        ProgramState& s = vorna::state();
        s.BackupSettingsDatabase = db::Database::open(appFilePath(QStringLiteral("\\SALVA.MDB")));
        CopyOrders = s.BackupSettingsDatabase.openRecordset(QStringLiteral("ORIENTE"));
        CopyTimes = s.BackupSettingsDatabase.openRecordset(QStringLiteral("TEMPO"));
        CopyOrders.MoveFirst();
        if (const Variant v = CopyOrders.field(QStringLiteral("LER")); !v.isNull())
            CopyReadFolder = rt::CStr(v);
        if (const Variant v = CopyOrders.field(QStringLiteral("GRAVAR")); !v.isNull())
            CopyWriteFolder = rt::CStr(v);
        if (const Variant v = CopyOrders.field(QStringLiteral("PERMITE")); !v.isNull()) {
            const QString permits = rt::CStr(v);
            if (permits == u"S" || permits == u"N")
                CopyPermission = permits;
        }
        CopyTimes.MoveFirst();
    } catch (const std::exception& e) {
        // Settings read only in part must not start a copy or a restore.
        CopyPermission.clear();
        showFailure(SettingsFailed, asEngineError(e));
    }
}

void DatabaseCopies::CopyDatabaseDaily()
{
    if (CopyPermission != u"S")
        return;
    if (DatabaseOpenError == 0)
        dailyCopy();
    else if (openErrorRule(DatabaseOpenError).recorded)
        restore();
}

// Each step that fails is replaced by the recovery step (a fresh copy and its
// stamp), and the run goes on with the next; a recovery that fails ends it.
void DatabaseCopies::dailyCopy()
{
    bool stopped = false;
    auto step = [&](const std::function<void()>& statement) {
        if (stopped)
            return;
        try {
            statement();
        } catch (const std::exception&) {
            stopped = !recover();
        }
    };
    Variant copyDate;  // stays empty when the copy's date cannot be read
    QString copyDay;
    QString today;
    step([&] { copyDate = lastChangeOf(writePath()); });
    step([&] {
        copyDay = rt::Format(copyDate, LongDate);
        today = rt::Format(rt::Date(), LongDate);
    });
    if (stopped || copyDay == today)
        return;
    step([&] {
        dlg::MsgBox(u' ' + QString::number(DatabaseOpenError));
        dlg::MsgBox(CopyPermission);
        dlg::MsgBox(copyDay);
        dlg::MsgBox(today);
    });
    step([&] { db::copyDatabaseFile(readPath(), writePath()); });
    step([&] { stampCopyTime(); });
}

bool DatabaseCopies::recover()
{
    try {
        db::copyDatabaseFile(readPath(), writePath());
        stampCopyTime();
        return true;
    } catch (const std::exception& e) {
        showFailure(CopyFailed, asEngineError(e));
        return false;
    }
}

void DatabaseCopies::stampCopyTime()
{
    CopyTimes.Edit();
    CopyTimes.setField(QStringLiteral("QUANDO"), rt::Now());
    try {
        CopyTimes.Update();
    } catch (...) {
        CopyTimes.CancelUpdate();
        throw;
    }
}

// The copy is brought in beside the main file first. Then, under the main
// file's write lock, the main file is kept aside under a dated name together
// with the journal of a write it was left in, and the copy put in its place:
// a journal left behind would be played back into the copy at the next open.
// A workstation reading or writing the main file refuses the restore; one that
// has it open without using it is not seen. Whatever fails, the copy in the
// write folder is never written, and what was moved goes back; the failure box
// names each file that would not go back.
void DatabaseCopies::restore()
{
    const QString mainFile = readPath();
    const QString incoming = mainFile + QStringLiteral(".restoring");
    const bool hadMainFile = QFileInfo::exists(mainFile);
    QString aside;
    std::vector<QString> moved;  // members of the main file's set under the name `aside`
    try {
        db::copyDatabaseFile(writePath(), incoming);
        std::optional<db::WriteLockHold> hold;
        if (hadMainFile) {
            hold.emplace(mainFile);
            if (!hold->taken()) {
                QFile::remove(incoming);
                msg::notice(InUseElsewhere);
                return;
            }
        }
        aside = keptAsidePath(mainFile);
        if (!moveFileSet(mainFile, aside, moved, renameFile) || !renameFile(incoming, mainFile)) {
            putBack(aside, mainFile, moved, renameFile);
            throw EngineError(err::DiskOrNetworkError, mainFile);
        }
    } catch (const std::exception& e) {
        QFile::remove(incoming);
        if (!moved.empty())
            showFailure(notPutBack(aside, mainFile, moved), asEngineError(e));
        else
            showFailure(hadMainFile ? RestoreFailed + CurrentKept : RestoreFailed, asEngineError(e));
    }
}

}  // namespace vorna::menu_batch
