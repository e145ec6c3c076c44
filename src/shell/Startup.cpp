/*
 * Start-up support for the login window's load step. MarqueeTextForDay builds the scrolling text
 * for a day of the month. StartupErrorTable::of maps an error number, and for some errors the
 * database file involved, to an outcome and a message, and startupErrorNumber turns a caught
 * exception into such a number. StartupStatements::run executes one statement, sends any failure
 * through both of these, and records in flow_ whether later statements still run. Each message is
 * kept in the shared MessageText before it is shown.
 */
#include "shell/Startup.h"

#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "platform/database/SchemaSteps.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/EngineError.h"
#include "shell/ProgramEnd.h"

#include <QDir>
#include <new>

namespace vorna::shell {

namespace {

const QString Blanks30 = QString(30, u' ');

QString dayText(int day)
{
    const QString commissions = QStringLiteral("Nosso sistema é capaz de baixar as parcelas de comissões da ");
    // Days 3 to 6, 10, 15, 20, 23, 26 and 30 name a commission source. Days 2, 14, 21 and 29 name
    // one support contact, and days 7, 12, 18, 24 and 28 another. Every other day, including any
    // value outside 1 to 31, gets the default contact.
    switch (day) {
    case 3: return commissions + QStringLiteral("Bradesco");
    case 4: return commissions + QStringLiteral("Itaú");
    case 5: return commissions + QStringLiteral("Porto Seguro");
    case 6: return commissions + QStringLiteral("Qualicorp");
    // Day 10 has a sentence of its own rather than the shared prefix.
    case 10: return QStringLiteral("Nosso sistema é capaz de baixar automaticamente as parcelas de comissões da HDI");
    case 15: return commissions + QStringLiteral("Marítima");
    case 20: return commissions + QStringLiteral("Tokio");
    case 23: return commissions + QStringLiteral("Liberty");
    case 26: return commissions + QStringLiteral("Sul América");
    case 30: return commissions + QStringLiteral("Mapfre");
    case 2:
    case 14:
    case 21:
    case 29: return QStringLiteral("Nos adicione no SKYPE : ") + SupportSkypeName;
    case 7:
    case 12:
    case 18:
    case 24:
    case 28: return QStringLiteral("Siga-nos no TWITTER : ") + SupportTwitterName;
    default:  // 1, 8, 9, 11, 13, 16, 17, 19, 22, 25, 27, 31
        return QStringLiteral("Nos adicione em seu MSN : ") + SupportMessengerAddress;
    }
}

const QString DiskFailure = QStringLiteral("UMA FALHA FOI DETECTADA EM SEU HD. VERIFIQUE-O!");
const QString Corrupted = QStringLiteral(
    "SEU BANCO DE DADOS ESTÁ CORROMPIDO! EFETUE A OPERAÇÃO DE REPARAÇÃO E COMPACTAÇÃO. "
    "SE NÃO RESOLVER SERÁ NECESSÁRIO RESTAURAR O BACKUP.");

// The file a box names, or the database when no file is known.
QString fileNamed(const QString& file)
{
    // Separators become native, so C:/data/base.mdb shows as C:\data\base.mdb on Windows.
    return file.isEmpty() ? QStringLiteral("O BANCO DE DADOS")
                          : QStringLiteral("O ARQUIVO ") + QDir::toNativeSeparators(file);
}

}  // namespace

// Day 3, for example, gives thirty blanks followed by that day's commission sentence.
QString MarqueeTextForDay(int dayOfMonth) { return Blanks30 + dayText(dayOfMonth); }

StartupErrorTable::Entry StartupErrorTable::of(int errorNumber, const QString& file)
{
    using O = Outcome;
    // Only UpdateWithoutAddNew and RecordLocked end the load step silently. Numbers not listed are
    // reported and the load goes on. Every other listed number ends the program.
    switch (errorNumber) {
    case err::OutOfMemory:
        return {O::EndProgram, QStringLiteral("NÃO HÁ MEMÓRIA SUFICIENTE EM SEU COMPUTADOR PARA RODAR O APLICATIVO! "
                                              "DESLIGUE E RELIGUE O COMPUTADOR, CASO PERMANEÇA O ERRO, VERIFIQUE A "
                                              "EXISTÊNCIA DE VÍRUS, OU ENCERRE APLICATIVOS QUE ESTEJAM RODANDO "
                                              "SIMULTANEAMENTE.")};
    case err::TypeMismatch: return {O::EndProgram, QStringLiteral("PREENCHIMENTO DE CAMPOS INCORRETO! VERIFIQUE!")};
    case err::DeviceIo: return {O::EndProgram, DiskFailure};
    case err::Reserved:
        return {O::EndProgram, QStringLiteral("O ARQUIVO ESTÁ COM ACESSO EXCLUSIVO EM OUTRA ESTAÇÃO! VERIFIQUE TODOS "
                                              "OS TERMINAIS! CASO ESTE TERMINAL SEJA DESLIGADO SEM O CORRETO "
                                              "FECHAMENTO DO ARQUIVO, SEU BANCO DE DADOS PODE SE CORROMPER E DADOS "
                                              "SERÃO PERDIDOS!")};
    case err::ReadOnly:
        // Every later save would fail: the program ends before anything is written.
        return {O::EndProgram, fileNamed(file) + QStringLiteral(" NÃO PODE SER GRAVADO! PEÇA AO ADMINISTRADOR QUE "
                                                                "VERIFIQUE AS PERMISSÕES DE GRAVAÇÃO DO ARQUIVO E DA "
                                                                "SUA PASTA.")};
    // A file of another version: the program ends before it writes there
    // anything that the other version would read wrong.
    case err::NewerDatabaseVersion: return {O::EndProgram, fileNamed(file) + msg::WrittenByNewerVersion};
    case err::UpdateWithoutAddNew: return {O::EndLoadSilently, {}};
    case err::NoCurrentRecord: return {O::EndProgram, QStringLiteral("O SISTEMA PERDEU OS DADOS DA CORRETORA/FILIAL.")};
    case err::FileNotFound:
        return {O::EndProgram, QStringLiteral("ARQUIVO NAO ENCONTRADO NO DIRETÓRIO! RESTAURE O BACKUP!")};
    // The bare numbers map straight to their own messages; 3040 shares DiskFailure with DeviceIo.
    case 3026: return {O::EndProgram, QStringLiteral("DISCO CHEIO! ELIMINE ARQUIVOS E DIRETÓRIOS DESNECESSÁRIOS!")};
    case 3040: return {O::EndProgram, DiskFailure};
    case err::OlderDatabaseVersion:
        if (!file.isEmpty())  // refused by the start-up itself: what brings it up to date
            return {O::EndProgram, fileNamed(file) + msg::FromEarlierVersion};
        // With no file named, the same number gets the corruption message instead.
        return {O::EndProgram, QStringLiteral("SEU BANCO DE DADOS ESTÁ CORROMPIDO! EFETUE A OPERACAO DE REPARAÇÃO E "
                                              "COMPACTAÇÃO. SE NÃO RESOLVER SERÁ NECESSÁRIO RESTAURAR O BACKUP.")};
    case 3043: return {O::EndProgram, QStringLiteral("SEU HD OU REDE ESTÃO COM PROBLEMAS! VERIFIQUE-OS!")};
    case 3049: return {O::EndProgram, Corrupted};
    case err::InvalidBookmark: return {O::EndProgram, Corrupted};
    case err::RecordLocked: return {O::EndLoadSilently, {}};
    // An unlisted number such as 94 becomes ErrorDetected with 94 appended by withNumber.
    default: return {O::ReportAndGoOn, msg::withNumber(msg::ErrorDetected, errorNumber)};
    }
}

db::Database openAtProgramSteps(const QString& file, std::span<const int> programSteps,
                                std::span<const char* const> anotherProgramsTables)
{
    // If requireProgramSteps throws, the opened database is destroyed during unwinding and the
    // exception reaches the caller.
    db::Database database = db::Database::open(file);
    db::requireProgramSteps(database, programSteps, anotherProgramsTables);
    return database;
}

int startupErrorNumber(const std::exception_ptr& failure)
{
    // failure must hold an exception, because rethrowing a null exception_ptr is undefined. It is
    // rethrown only so it can be sorted by type, with EngineError tried first.
    try {
        std::rethrow_exception(failure);
    } catch (const EngineError& e) {
        return e.number();
    } catch (const std::bad_alloc&) {
        return err::OutOfMemory;
    } catch (...) {
        return 51;  // the runtime's internal error
    }
}

StartupStatements::Flow StartupStatements::run(const std::function<void()>& statement, const QString& file)
{
    // Once the load step has ended, every later statement is skipped and the stored flow comes
    // back unchanged.
    if (ended())
        return flow_;
    std::exception_ptr failure;
    try {
        statement();
        return flow_;
    } catch (...) {
        // Only the exception is kept here; the table look-up, the message and any end of the
        // program happen after the handler has closed.
        failure = std::current_exception();
    }
    const StartupErrorTable::Entry entry = StartupErrorTable::of(startupErrorNumber(failure), file);
    switch (entry.outcome) {
    case StartupErrorTable::Outcome::EndProgram:
        // MessageText keeps the message for the rest of the program, and the box shows it from
        // there.
        state().MessageText = Variant(entry.message);
        msg::startupFailure(state().MessageText.toString());
        // Set before EndProgram, so that when a test handler lets EndProgram return, later run
        // calls are still skipped.
        flow_ = Flow::ProgramEnded;
        EndProgram();
        break;
    // No message is shown; resume can later put the flow back to Next.
    case StartupErrorTable::Outcome::EndLoadSilently: flow_ = Flow::EndedSilently; break;
    case StartupErrorTable::Outcome::ReportAndGoOn:
        state().MessageText = Variant(entry.message);
        // flow_ stays Next, so the caller goes on with the statement after the failing one.
        dlg::MsgBox(state().MessageText.toString());
        break;
    }
    return flow_;
}

}  // namespace vorna::shell
