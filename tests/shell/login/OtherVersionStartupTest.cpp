// A database file of another version of the program ends the start-up with a
// box naming it and saying what to do, and the program writes nothing to it.
#include "LoginFixture.h"

#include "platform/database/SchemaSteps.h"
#include "shell/ProgramSteps.h"

#include <QFile>
#include <iterator>

namespace vorna::test {
namespace {

// Reads the whole file, or gives an empty array when it cannot be opened; used to compare bytes
// before and after the start-up.
QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The last step of the main database steps; the rows build files one step past it or one before
// it.
const int LastMainStep = *std::prev(std::end(shell::MainDatabaseSteps));

// One file made to look like another version's, and the message tail the start-up must show for
// it.
struct OtherVersion {
    const char* name;
    const char* file;
    QByteArray sql;  // makes the file the other version's
    QString text;    // follows "O ARQUIVO <file>"
};

// If the last step were 12, this is "13": the newer row records step 13 and sets user_version to
// 13.
const QByteArray NextStep = QByteArray::number(LastMainStep + 1);
const QByteArray StepsTable(db::AppliedStepsTable);

// Newer rows record a step beyond the known ones; older rows remove the last step's record, or the
// whole steps table, and lower user_version by one. Each kind expects its own message.
const OtherVersion Versions[] = {
    {"OneStepNewer", "VORNA.MDB",
     "INSERT INTO " + StepsTable + " VALUES (" + NextStep + "); PRAGMA user_version = " + NextStep,
     QStringLiteral(" FOI GRAVADO POR UMA VERSÃO MAIS NOVA DO SISTEMA! ATUALIZE O SISTEMA NESTA ESTAÇÃO. NADA FOI "
                    "GRAVADO NO ARQUIVO.")},
    {"OneStepOlder", "VORNA.MDB",
     "DELETE FROM " + StepsTable + " WHERE PASSO = " + QByteArray::number(LastMainStep) +
         "; PRAGMA user_version = " + QByteArray::number(LastMainStep - 1),
     QStringLiteral(" É DE UMA VERSÃO ANTERIOR DO SISTEMA! FECHE O SISTEMA EM TODAS AS ESTAÇÕES E ATUALIZE O ARQUIVO "
                    "(scripts/run OU vorna-schema) ANTES DE USÁ-LO NESTA VERSÃO. NADA FOI GRAVADO NO ARQUIVO.")},
    // Made before files recorded their steps, at the step before the last.
    {"OlderWithoutTheRecord", "VORNA.MDB",
     "DROP TABLE " + StepsTable + "; PRAGMA user_version = " + QByteArray::number(LastMainStep - 1),
     QStringLiteral(" É DE UMA VERSÃO ANTERIOR DO SISTEMA! FECHE O SISTEMA EM TODAS AS ESTAÇÕES E ATUALIZE O ARQUIVO "
                    "(scripts/run OU vorna-schema) ANTES DE USÁ-LO NESTA VERSÃO. NADA FOI GRAVADO NO ARQUIVO.")},
    {"NewerQuotations", "ATIBERA.MDB", "INSERT INTO " + StepsTable + " VALUES (2); PRAGMA user_version = 2",
     QStringLiteral(" FOI GRAVADO POR UMA VERSÃO MAIS NOVA DO SISTEMA! ATUALIZE O SISTEMA NESTA ESTAÇÃO. NADA FOI "
                    "GRAVADO NO ARQUIVO.")},
};

class OtherVersionStartupTest : public LoginFixture, public ::testing::WithParamInterface<OtherVersion> {};

TEST_P(OtherVersionStartupTest, EndsTheProgramSayingWhatToDoAndWritesNothing)
{
    const OtherVersion& v = GetParam();
    // Emptied so that a write by the start-up would change the file's bytes.
    setSettings({{"PASSE1", Variant::null()}});  // the start-up would fill it in
    state().MainDatabase = {};
    state().QuotationDatabase = {};
    const QString file = pathOf(QString::fromLatin1(v.file));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, v.sql.constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // Both files are kept, whichever one was altered, so a write to either is caught.
    const QByteArray mainBefore = bytesOf(pathOf(QStringLiteral("VORNA.MDB")));
    const QByteArray quotationsBefore = bytesOf(pathOf(QStringLiteral("ATIBERA.MDB")));
    // The full path of the altered file sits between "O ARQUIVO " and the tail.
    const QString message = QStringLiteral("O ARQUIVO ") + file + v.text;
    dialogs.expectOk(message);

    startProgram();

    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.box(0).title, "ATENÇÃO");
    EXPECT_EQ(dialogs.box(0).icon, dlg::Icon::Exclamation);
    EXPECT_EQ(state().MessageText.toString(), message);
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(login().state(), ui::Window::State::NotLoaded);
    // After the refusal the two databases are not both open.
    EXPECT_FALSE(state().MainDatabase.isOpen() && state().QuotationDatabase.isOpen());
    // Cleared again before the bytes are read back and compared.
    state().MainDatabase = {};
    state().QuotationDatabase = {};
    EXPECT_TRUE(bytesOf(pathOf(QStringLiteral("VORNA.MDB"))) == mainBefore);
    EXPECT_TRUE(bytesOf(pathOf(QStringLiteral("ATIBERA.MDB"))) == quotationsBefore);
}

// Each instance is named by the row's name field.
INSTANTIATE_TEST_SUITE_P(Startup, OtherVersionStartupTest, ::testing::ValuesIn(Versions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorna::test
