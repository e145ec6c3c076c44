#include "menu_batch/DatabaseCopies.h"

#include "common/AppFolder.h"
#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "platform/database/Database.h"
#include "platform/database/FileCopy.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Runtime.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstdio>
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
const QString RestoreFailed =
    QStringLiteral("NÃO FOI POSSÍVEL RESTAURAR O BANCO DE DADOS DA CÓPIA DE SEGURANÇA! O ARQUIVO ATUAL FOI MANTIDO. ");
const QString InUseElsewhere = QStringLiteral(
    "O BANCO DE DADOS ESTÁ EM USO EM OUTRA ESTAÇÃO! FECHE O PROGRAMA EM TODOS OS TERMINAIS E TENTE "
    "NOVAMENTE. NADA FOI RESTAURADO.");

// What SQLite keeps beside a database file: the rollback journal of a write
// under way (or cut short), and a WAL file's log and its index. Each is read
// back into whatever file bears the name it hangs on, so a database file is
// only ever moved with them.
const std::array<QString, 4> FileSet{QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                     QStringLiteral("-shm")};

// How long a restore waits for another workstation's read to end, as a write does.
constexpr int LockWaitMs = 1000;
constexpr int LockPollMs = 50;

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

bool moveFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Moves a database file and whatever SQLite keeps beside it to another name;
// when one of them cannot be moved, those already moved go back.
bool moveFileSet(const QString& from, const QString& to)
{
    std::vector<QString> moved;
    for (const QString& suffix : FileSet) {
        if (!QFileInfo::exists(from + suffix))
            continue;
        if (!moveFile(from + suffix, to + suffix)) {
            for (auto it = moved.rbegin(); it != moved.rend(); ++it)
                moveFile(to + *it, from + *it);
            return false;
        }
        moved.push_back(suffix);
    }
    return true;
}

// The lock SQLite takes to write a database file, taken through the file's
// own lock layer: a workstation reading or writing the file holds a lock that
// refuses it, and while it is held no workstation begins either. Nothing of
// the file is read, so a journal left beside it is not played back into it.
class WriteLockHold {
public:
    explicit WriteLockHold(const QString& path)
    {
        int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_.handle, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK)
            fail(path, rc);
        // SQLite opens a file it may not write read-only, and such a file takes no write lock.
        if (sqlite3_db_readonly(db_.handle, "main") == 1)
            throw EngineError(err::ReadOnly, path);
        if (sqlite3_file_control(db_.handle, "main", SQLITE_FCNTL_FILE_POINTER, &file_) != SQLITE_OK || !file_ ||
            !file_->pMethods)
            throw EngineError(err::DiskOrNetworkError, path);
        for (int waited = 0;; waited += LockPollMs) {
            rc = file_->pMethods->xLock(file_, SQLITE_LOCK_SHARED);
            if (rc == SQLITE_OK)
                rc = file_->pMethods->xLock(file_, SQLITE_LOCK_EXCLUSIVE);
            if (rc == SQLITE_OK) {
                taken_ = true;
                return;
            }
            file_->pMethods->xUnlock(file_, SQLITE_LOCK_NONE);
            if ((rc & 0xFF) != SQLITE_BUSY)
                fail(path, rc);
            if (waited >= LockWaitMs)
                return;
            sqlite3_sleep(LockPollMs);
        }
    }
    ~WriteLockHold()
    {
        if (taken_)
            file_->pMethods->xUnlock(file_, SQLITE_LOCK_NONE);
    }
    WriteLockHold(const WriteLockHold&) = delete;
    WriteLockHold& operator=(const WriteLockHold&) = delete;

    // False when another workstation held the file for longer than a write waits.
    bool taken() const { return taken_; }

private:
    [[noreturn]] static void fail(const QString& path, int rc)
    {
        throw EngineError(err::DiskOrNetworkError, path + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errstr(rc)));
    }

    struct Connection {
        sqlite3* handle = nullptr;
        ~Connection() { sqlite3_close_v2(handle); }
    } db_;
    sqlite3_file* file_ = nullptr;
    bool taken_ = false;
};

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
// write folder is never written.
void DatabaseCopies::restore()
{
    const QString mainFile = readPath();
    const QString incoming = mainFile + QStringLiteral(".restoring");
    try {
        db::copyDatabaseFile(writePath(), incoming);
        std::optional<WriteLockHold> hold;
        if (QFileInfo::exists(mainFile)) {
            hold.emplace(mainFile);
            if (!hold->taken()) {
                QFile::remove(incoming);
                msg::notice(InUseElsewhere);
                return;
            }
        }
        const QString aside = keptAsidePath(mainFile);
        if (!moveFileSet(mainFile, aside))
            throw EngineError(err::DiskOrNetworkError, mainFile);
        if (!moveFile(incoming, mainFile)) {
            moveFileSet(aside, mainFile);
            throw EngineError(err::DiskOrNetworkError, mainFile);
        }
    } catch (const std::exception& e) {
        QFile::remove(incoming);
        showFailure(RestoreFailed, asEngineError(e));
    }
}

}  // namespace vorna::menu_batch
