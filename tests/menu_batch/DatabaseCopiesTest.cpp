/*
 * Tests the daily copy of the main database and the restore from it. It covers the rules for
 * errors when the main file is opened, reading the read folder, write folder and permission from
 * DEFINE.MDB, the copy made once a day, and the restore that replaces a main file that failed to
 * open. The restore sets the replaced file, with any SQLite journal or log, aside under a dated
 * name. The fixture keeps real files and stamps each database with a marker number in its label
 * table, so a test can tell which file ended where. The usual order is: deliver settings, call
 * LoadBackupSettings, set DatabaseOpenError, then call CopyDatabaseDaily.
 */
#include "menu_batch/DatabaseCopies.h"
#include "platform/database/FileCopy.h"
#include "platform/runtime/Runtime.h"
#include "shell/login/LoginFixture.h"
#include "support/SecondWorkstation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace vorna::test {
namespace {

// The login window with DEFINE.MDB delivered beside the executable, the main
// database file copied into a read folder "live" and a write folder "copies".
class DatabaseCopiesTest : public LoginFixture {
protected:
    DatabaseCopiesTest() { keepFilesOnDisk(); }  // copies and restores, on disk

    void SetUp() override
    {
        LoginFixture::SetUp();
        // DEFINE.MDB is built from its schema beside the executable; deliver() later writes the
        // settings into it.
        ASSERT_TRUE(buildDatabaseFromSchema(QStringLiteral("DEFINE"), pathOf("DEFINE.MDB")));
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("live")));
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("copies")));
        ASSERT_TRUE(QFile::copy(pathOf("VORNA.MDB"), liveFile()));
        // The live file starts as a copy of the main database marked 1.
        setMarker(liveFile(), 1);
    }

    menu_batch::DatabaseCopies& copies() { return login().Copies(); }

    QString liveFile() const { return folder() + QStringLiteral("/live/VORNA.MDB"); }
    QString copyFile() const { return folder() + QStringLiteral("/copies/VORNA.MDB"); }

    // The delivered settings; folders written with "\" as the windows write them.
    void deliver(const Variant& read, const Variant& write, const Variant& permits)
    {
        // Edits the first ORIENTE row. LoadBackupSettings reads LER into CopyReadFolder, GRAVAR
        // into CopyWriteFolder and PERMITE into CopyPermission, as the settings test shows.
        db::Database define = db::Database::open(pathOf("DEFINE.MDB"));
        db::Recordset rs = define.openRecordset(QStringLiteral("ORIENTE"));
        rs.MoveFirst();
        rs.Edit();
        rs.setField(QStringLiteral("LER"), read);
        rs.setField(QStringLiteral("GRAVAR"), write);
        rs.setField(QStringLiteral("PERMITE"), permits);
        rs.Update();
    }
    void deliverFolders(const char* permits = "S")
    {
        deliver(Variant(folder() + QStringLiteral("\\live")), Variant(folder() + QStringLiteral("\\copies")),
                Variant(permits));
    }
    // The settings of both folders loaded, and a copy of the main file, marked 7, in the write folder.
    void loadSettingsWithACopy()
    {
        deliverFolders();
        login().LoadBackupSettings();
        ASSERT_TRUE(QFile::copy(liveFile(), copyFile()));
        // The copy is marked 7 after it is taken, so a restored live file reads 7 where the live
        // file reads 1.
        setMarker(copyFile(), 7);
    }

    // Which database a file is: a number kept in its label table.
    static void setMarker(const QString& file, int marker)
    {
        db::Database d = db::Database::open(file);
        db::Recordset rs = d.openRecordset(QStringLiteral("TMPETI"));
        // An empty table gets one row; otherwise the first row is rewritten. The first row is the
        // one marker() reads.
        if (rs.RecordCount() == 0) {
            rs.AddNew();
        } else {
            rs.MoveFirst();
            rs.Edit();
        }
        rs.setField(QStringLiteral("CODIGO"), Variant(marker));
        rs.Update();
    }
    static int marker(const QString& file)
    {
        db::Database d = db::Database::open(file);
        db::Recordset rs = d.openRecordset(QStringLiteral("TMPETI"));
        rs.MoveFirst();
        return rt::CLng(rs.field(QStringLiteral("CODIGO")));
    }
    static void touch(const QString& file, const QDateTime& when)
    {
        QFile f(file);
        // Opened read-write so setFileTime can change the modification time, which the daily copy
        // compares with the current day.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    Variant copyTime()
    {
        // TEMPO in the settings database holds the time of the last copy. It reads Null until a
        // copy is made.
        db::Recordset rs = state().BackupSettingsDatabase.openRecordset(QStringLiteral("TEMPO"));
        rs.MoveFirst();
        return rs.field(QStringLiteral("QUANDO"));
    }
    // The copy boxes show the old and the new copy date in this Long Date format.
    static QString longDate(const QDate& d) { return rt::Format(Variant::date(d), QStringLiteral("Long Date")); }
    QStringList filesIn(const char* sub) const
    {
        return QDir(folder() + u'/' + QLatin1String(sub)).entryList(QDir::Files, QDir::Name);
    }

    // The main file as a session that stopped in the middle of a write leaves
    // it: the pages it had written and the journal that undoes them, the marker
    // changed to `unsaved` on the way. The write is made on a scratch copy and
    // both files taken while it is under way.
    void leaveInterruptedWrite(int unsaved)
    {
        // The write runs on a scratch copy, and the live file is produced only by copying files
        // while the write is under way.
        const QString scratch = scratchCopy();
        {
            SecondWorkstation session(scratch);
            // With a 10-page cache, changed pages must spill to the file before any commit. In
            // rollback-journal mode SQLite first saves their old content in the journal, so the
            // pair on disk is a hot journal beside a half-written file.
            session.exec("PRAGMA cache_size = 10");
            session.exec("BEGIN");
            session.exec(QByteArray("UPDATE TMPETI SET CODIGO = " + QByteArray::number(unsaved)).constData());
            // More pages than the cache holds: the changed ones go to the file before the end.
            session.exec("CREATE TABLE ENCHIMENTO (X)");
            // 400 rows of 1000 random bytes, about 400 kB, far beyond 10 pages of cache.
            session.exec(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                "INSERT INTO ENCHIMENTO SELECT randomblob(1000) FROM n");
            // Copied inside the block, while the transaction is still open; the session ends only
            // after the files are taken.
            takeAsLive(scratch, {QStringLiteral("-journal")});
        }
        // An empty journal would leave this case nothing to set aside.
        ASSERT_GT(QFileInfo(liveFile() + QStringLiteral("-journal")).size(), 0);
    }
    // The main file in WAL mode, left with the log of a saved change to `saved`
    // that was never written back into the file.
    void leaveUnmergedLog(int saved)
    {
        const QString scratch = scratchCopy();
        {
            SecondWorkstation session(scratch);
            session.exec("PRAGMA journal_mode = WAL");
            // With automatic checkpoints off, the committed update stays only in the -wal file and
            // is never merged into the main file.
            session.exec("PRAGMA wal_autocheckpoint = 0");
            session.exec(QByteArray("UPDATE TMPETI SET CODIGO = " + QByteArray::number(saved)).constData());
            // Taken while the connection is open: SQLite normally checkpoints and deletes the log
            // when the last connection closes.
            takeAsLive(scratch, {QStringLiteral("-wal")});
        }
        ASSERT_GT(QFileInfo(liveFile() + QStringLiteral("-wal")).size(), 0);
    }
    QString scratchCopy()
    {
        const QString scratch = folder() + QStringLiteral("/scratch/VORNA.MDB");
        EXPECT_TRUE(QDir(folder()).mkpath(QStringLiteral("scratch")));
        // QFile::copy will not overwrite an existing file, so a scratch file from an earlier case
        // is removed first.
        QFile::remove(scratch);
        EXPECT_TRUE(QFile::copy(liveFile(), scratch));
        return scratch;
    }
    void takeAsLive(const QString& scratch, const QStringList& companions)
    {
        // The live file and each companion are removed before copying, since QFile::copy refuses
        // to overwrite. A missing companion makes the copy fail the assertion.
        QFile::remove(liveFile());
        ASSERT_TRUE(QFile::copy(scratch, liveFile()));
        for (const QString& companion : companions) {
            QFile::remove(liveFile() + companion);
            ASSERT_TRUE(QFile::copy(scratch + companion, liveFile() + companion));
        }
    }
};

TEST_F(DatabaseCopiesTest, OpeningErrorsEndTheProgramOrAreKeptForTheRestore)
{
    struct Case {
        int number;
        bool message, recorded, ends;
    };
    // By these cases, 7, 57, 3000, 3024 and 3026 show a message and end the program. 3040 shows a
    // message and is recorded, while 3041, 3043, 3049 and 3159 are recorded silently. 3260 and 13
    // are none of these.
    const Case cases[] = {
        {7, true, false, true},     {57, true, false, true},    {3000, true, false, true},   {3024, true, false, true},
        {3026, true, false, true},  {3040, true, true, false},  {3041, false, true, false},  {3043, false, true, false},
        {3049, false, true, false}, {3159, false, true, false}, {3260, false, false, false}, {13, false, false, false},
    };
    for (const Case& c : cases) {
        const menu_batch::OpenErrorRule rule = menu_batch::openErrorRule(c.number);
        EXPECT_EQ(!rule.message.isEmpty(), c.message) << c.number;
        EXPECT_EQ(rule.recorded, c.recorded) << c.number;
        EXPECT_EQ(rule.endsProgram, c.ends) << c.number;
    }
    EXPECT_EQ(menu_batch::openErrorRule(3024).message,
              QStringLiteral("ARQUIVO NÃO ENCONTRADO NO DIRETÓRIO! RESTAURE O BACKUP!"));
    EXPECT_EQ(menu_batch::openErrorRule(3040).message,
              QStringLiteral("UMA FALHA FOI DETECTADA EM SEU HD. VERIFIQUE-O!"));
}

TEST_F(DatabaseCopiesTest, OpenMainDatabaseOpensOrHandlesTheFailure)
{
    // With the connection cleared, OpenMainDatabase opens it again from VORNA.MDB.
    state().MainDatabase = {};
    login().OpenMainDatabase();
    EXPECT_TRUE(state().MainDatabase.isOpen());
    EXPECT_TRUE(dialogs.boxes.empty());

    // A damaged file: no message, the error kept, the connection as it was.
    const db::Database before = state().MainDatabase;
    state().MainDatabase = {};
    {
        // 4096 bytes of 'x' replace the file, so SQLite cannot read it as a database. This leads
        // to 3049 being recorded, with no box and no end of the program.
        QFile f(pathOf("VORNA.MDB"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    login().OpenMainDatabase();
    EXPECT_FALSE(state().MainDatabase.isOpen());
    EXPECT_EQ(copies().DatabaseOpenError, 3049);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(programEnds, 0);

    // A missing file ends the program after its message; the error kept stays.
    ASSERT_TRUE(QFile::remove(pathOf("VORNA.MDB")));
    // With the file gone, the rule is the one with this message. Its box is titled ATENÇÃO with
    // the exclamation icon, its text is also left in MessageText, and programEnds counts the one
    // end.
    dialogs.expectOk(QStringLiteral("ARQUIVO NÃO ENCONTRADO NO DIRETÓRIO! RESTAURE O BACKUP!"));
    login().OpenMainDatabase();
    EXPECT_EQ(programEnds, 1);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(dialogs.boxes[0].icon, dlg::Icon::Exclamation);
    EXPECT_EQ(state().MessageText.toString(), dialogs.boxes[0].text);
    // This error is not recorded, so the 3049 kept from the damaged file stays.
    EXPECT_EQ(copies().DatabaseOpenError, 3049);
}

TEST_F(DatabaseCopiesTest, SettingsAreReadFromAFreshCopyOfTheDeliveredFile)
{
    // The read folder is given as a UNC path.
    deliver(Variant("\\\\server\\vorna"), Variant("D:\\COPIAS"), Variant("S"));
    // An old working file is replaced whole.
    ASSERT_TRUE(QFile::copy(pathOf("VORNA.MDB"), pathOf("SALVA.MDB")));

    login().LoadBackupSettings();
    EXPECT_EQ(copies().CopyReadFolder, QStringLiteral("\\\\server\\vorna"));
    EXPECT_EQ(copies().CopyWriteFolder, QStringLiteral("D:\\COPIAS"));
    EXPECT_EQ(copies().CopyPermission, QStringLiteral("S"));
    EXPECT_TRUE(state().BackupSettingsDatabase.isOpen());
    EXPECT_TRUE(copyTime().isNull());
    // readPath turns the backslashes into slashes and appends VORNA.MDB.
    EXPECT_EQ(copies().readPath(), QStringLiteral("//server/vorna/VORNA.MDB"));

    // Null fields and a letter other than S or N leave the values as they were.
    struct Case {
        Variant permits;
        QString expected;
    };
    // In order: N sets N, X and Null keep that N, S sets S, and a lower-case s also sets S. Null
    // folders keep the earlier ones.
    const Case cases[] = {
        {Variant("N"), "N"}, {Variant("X"), "N"}, {Variant::null(), "N"}, {Variant("S"), "S"}, {Variant("s"), "S"}};
    for (const Case& c : cases) {
        deliver(Variant::null(), Variant::null(), c.permits);
        login().LoadBackupSettings();
        EXPECT_EQ(copies().CopyPermission, c.expected) << c.permits.toString().toStdString();
        EXPECT_EQ(copies().CopyReadFolder, QStringLiteral("\\\\server\\vorna"));
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(DatabaseCopiesTest, SettingsThatCannotBeReadShowABoxAndAllowNoCopy)
{
    deliverFolders();
    login().LoadBackupSettings();
    ASSERT_EQ(copies().CopyPermission, QStringLiteral("S"));

    // Without DEFINE.MDB the load shows ERRO 3024 in a box and empties the permission. The daily
    // copy that follows then makes no copy.
    ASSERT_TRUE(QFile::remove(pathOf("DEFINE.MDB")));
    dialogs.expectOk();
    login().LoadBackupSettings();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.contains(QStringLiteral("ERRO 3024")));
    EXPECT_TRUE(copies().CopyPermission.isEmpty());

    login().CopyDatabaseDaily();
    EXPECT_FALSE(QFile::exists(copyFile()));
}

TEST_F(DatabaseCopiesTest, WithoutPermissionNothingIsCopiedOrRestored)
{
    // N and an empty permission are each tried with no open error and with 3049. In every round
    // both folders stay as they were and nothing is shown.
    for (const char* permits : {"N", ""}) {
        deliverFolders(permits);
        // Cleared first because a letter other than S or N keeps the value already held; without
        // this, the empty permission would inherit the N of the previous round.
        copies().CopyPermission.clear();
        login().LoadBackupSettings();
        for (int16_t error : {int16_t(0), int16_t(3049)}) {
            copies().DatabaseOpenError = error;
            login().CopyDatabaseDaily();
        }
    }
    EXPECT_TRUE(filesIn("copies").isEmpty());
    EXPECT_EQ(filesIn("live"), QStringList{QStringLiteral("VORNA.MDB")});
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(DatabaseCopiesTest, TheFirstCopyIsMadeByTheRecoveryAndThenOnceMore)
{
    deliverFolders();
    login().LoadBackupSettings();
    // A first copy shows four boxes, whose texts are checked below: " 0", "S", an empty text and
    // the current day's long date.
    for (int i = 0; i < 4; ++i)
        dialogs.expectOk();

    login().CopyDatabaseDaily();

    EXPECT_EQ(dialogs.texts(), (std::vector<QString>{QStringLiteral(" 0"), QStringLiteral("S"), QString(),
                                                     longDate(QDate(2024, 5, 10))}));
    for (const ShownBox& box : dialogs.boxes)
        EXPECT_TRUE(box.title.isEmpty());
    // The copy carries the live marker 1, and TEMPO now holds the time of the copy.
    EXPECT_EQ(marker(copyFile()), 1);
    EXPECT_EQ(filesIn("copies"), QStringList{QStringLiteral("VORNA.MDB")});
    EXPECT_TRUE(copyTime().identical(Variant::date(QDateTime(QDate(2024, 5, 10), QTime(9, 30)))));
}

TEST_F(DatabaseCopiesTest, ACopyMadeTodayIsKeptAndAnOlderOneReplaced)
{
    loadSettingsWithACopy();

    // A copy changed a minute after midnight of the current day counts as today's. It is kept at
    // marker 7, no box shows, and TEMPO stays Null.
    touch(copyFile(), QDateTime(QDate(2024, 5, 10), QTime(0, 1)));
    login().CopyDatabaseDaily();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(marker(copyFile()), 7);
    EXPECT_TRUE(copyTime().isNull());

    // A minute before midnight of the previous day counts as older, so the copy is replaced. The
    // third box names the old date and the fourth the new one.
    touch(copyFile(), QDateTime(QDate(2024, 5, 9), QTime(23, 59)));
    for (int i = 0; i < 4; ++i)
        dialogs.expectOk();
    login().CopyDatabaseDaily();
    EXPECT_EQ(dialogs.texts()[2], longDate(QDate(2024, 5, 9)));
    EXPECT_EQ(dialogs.texts()[3], longDate(QDate(2024, 5, 10)));
    EXPECT_EQ(marker(copyFile()), 1);
    EXPECT_FALSE(copyTime().isNull());
}

TEST_F(DatabaseCopiesTest, ACopyThatCannotBeMadeShowsOneBoxAndStopsTheRun)
{
    // The read folder holds no main database: the copy and its recovery both fail.
    deliver(Variant(folder() + QStringLiteral("\\nowhere")), Variant(folder() + QStringLiteral("\\copies")),
            Variant("S"));
    login().LoadBackupSettings();
    dialogs.expectOk();
    login().CopyDatabaseDaily();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(QStringLiteral("NÃO FOI POSSÍVEL FAZER A CÓPIA")));
    EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("ATENÇÃO"));
    EXPECT_TRUE(filesIn("copies").isEmpty());
    EXPECT_TRUE(copyTime().isNull());
}

TEST_F(DatabaseCopiesTest, ARestoreKeepsTheReplacedFileAsideAndLeavesTheCopyAlone)
{
    loadSettingsWithACopy();
    setMarker(liveFile(), 2);
    const QDateTime copyChanged = QFileInfo(copyFile()).lastModified();

    // Each recorded error is tried in turn: the live file is marked with the error number, then
    // restored from the copy. The copy's modification time never changes, so a restore does not
    // rewrite the copy.
    for (int16_t error : {int16_t(3040), int16_t(3041), int16_t(3043), int16_t(3049), int16_t(3159)}) {
        setMarker(liveFile(), error);
        copies().DatabaseOpenError = error;
        login().CopyDatabaseDaily();
        EXPECT_EQ(marker(liveFile()), 7) << error;
        EXPECT_EQ(QFileInfo(copyFile()).lastModified(), copyChanged);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(copyTime().isNull());
    // The restore leaves DatabaseOpenError as it was set.
    EXPECT_EQ(copies().DatabaseOpenError, 3159);
    // Five replaced files kept, each under its own dated name.
    const QStringList live = filesIn("live");
    ASSERT_EQ(live.size(), 6);
    std::vector<int> kept;
    for (const QString& name : live) {
        if (name == u"VORNA.MDB")
            continue;
        // All five aside names start with the same time stamp, yet five distinct files exist, so
        // the names differ after it.
        EXPECT_TRUE(name.startsWith(QStringLiteral("VORNA-20240510-093000"))) << name.toStdString();
        kept.push_back(marker(folder() + QStringLiteral("/live/") + name));
    }
    std::sort(kept.begin(), kept.end());
    // Each aside file holds the error number of its own round, so every replaced file was kept.
    EXPECT_EQ(kept, (std::vector<int>{3040, 3041, 3043, 3049, 3159}));
}

// What SQLite left beside the replaced file goes aside with it: left behind,
// it would be played back into the restored copy at its next open.
TEST_F(DatabaseCopiesTest, ARestoreKeepsTheReplacedFileAsideWithItsJournal)
{
    loadSettingsWithACopy();

    struct Case {
        const char* name;
        std::function<void()> leave;
        QString companion;
        int asideReads;  // what the replaced file holds once SQLite has read back its companion
    };
    // The companion must follow the file under its new name (aside + -journal or -wal), because
    // SQLite finds it by the database's name. Reading the aside file then rolls the journal back
    // to marker 1, or applies the log's saved 98.
    const Case cases[] = {
        {"a write cut short", [this] { leaveInterruptedWrite(99); }, QStringLiteral("-journal"), 1},
        {"an unmerged log", [this] { leaveUnmergedLog(98); }, QStringLiteral("-wal"), 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a live folder holding only a fresh copy of the copy, remarked 1.
        for (const QString& name : filesIn("live"))
            ASSERT_TRUE(QFile::remove(folder() + QStringLiteral("/live/") + name));
        ASSERT_TRUE(QFile::copy(copyFile(), liveFile()));
        setMarker(liveFile(), 1);
        c.leave();

        // 3049 is one of the recorded errors that makes the daily call restore.
        copies().DatabaseOpenError = 3049;
        login().CopyDatabaseDaily();

        EXPECT_TRUE(dialogs.boxes.empty());
        const QString aside = QStringLiteral("VORNA-20240510-093000.MDB");
        // In name order: the aside file, its companion, then the restored VORNA.MDB.
        EXPECT_EQ(filesIn("live"), (QStringList{aside, aside + c.companion, QStringLiteral("VORNA.MDB")}));
        EXPECT_EQ(marker(liveFile()), 7);
        EXPECT_EQ(marker(folder() + QStringLiteral("/live/") + aside), c.asideReads);
    }
}

TEST_F(DatabaseCopiesTest, ARestoreIsRefusedWhileAnotherWorkstationUsesTheMainFile)
{
    loadSettingsWithACopy();
    copies().DatabaseOpenError = 3043;
    const QString refusal = QStringLiteral(
        "O BANCO DE DADOS ESTÁ EM USO EM OUTRA ESTAÇÃO! FECHE O PROGRAMA EM TODOS OS TERMINAIS E TENTE NOVAMENTE. "
        "NADA FOI RESTAURADO.");

    struct Case {
        const char* name;
        std::function<void(SecondWorkstation&)> use;
    };
    // A deferred transaction that has read holds a shared lock, and BEGIN IMMEDIATE takes a
    // reserved lock. Either must make the restore refuse.
    const Case cases[] = {
        {"reading", [](SecondWorkstation& w) { w.exec("BEGIN; SELECT count(*) FROM TMPETI"); }},
        {"writing", [](SecondWorkstation& w) { w.exec("BEGIN IMMEDIATE"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        {
            // The restore is tried while the other connection is open; that connection closes at
            // the end of the block.
            SecondWorkstation other(liveFile());
            c.use(other);
            dialogs.expectOk(refusal);
            login().CopyDatabaseDaily();
        }
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("ATENÇÃO"));
        EXPECT_EQ(filesIn("live"), QStringList{QStringLiteral("VORNA.MDB")});
        // Nothing moved: the live file keeps marker 1 and the copy keeps 7.
        EXPECT_EQ(marker(liveFile()), 1);
        EXPECT_EQ(marker(copyFile()), 7);
    }

    // Once the other workstation has gone, the restore goes through.
    dialogs.boxes.clear();
    // DatabaseOpenError is still 3043, so this call restores. The live folder then holds the
    // restored file and the one set aside.
    login().CopyDatabaseDaily();
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_EQ(marker(liveFile()), 7);
    EXPECT_EQ(filesIn("live").size(), 2);
}

TEST_F(DatabaseCopiesTest, ARestoreWithoutACopyShowsABoxAndKeepsTheMainFile)
{
    deliverFolders();
    login().LoadBackupSettings();
    // No copy exists in the write folder, so the restore has nothing to bring in.
    copies().DatabaseOpenError = 3043;
    dialogs.expectOk();
    login().CopyDatabaseDaily();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(QStringLiteral("NÃO FOI POSSÍVEL RESTAURAR")));
    EXPECT_TRUE(dialogs.boxes[0].text.contains(QStringLiteral("O ARQUIVO ATUAL FOI MANTIDO")));
    EXPECT_EQ(filesIn("live"), QStringList{QStringLiteral("VORNA.MDB")});
    EXPECT_EQ(marker(liveFile()), 1);
    // The file that failed to open never becomes the copy.
    EXPECT_TRUE(filesIn("copies").isEmpty());

    // Without a main file there is none to speak of as kept.
    ASSERT_TRUE(QFile::remove(liveFile()));
    dialogs.boxes.clear();
    dialogs.expectOk();
    login().CopyDatabaseDaily();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith(QStringLiteral("NÃO FOI POSSÍVEL RESTAURAR")));
    EXPECT_FALSE(dialogs.boxes[0].text.contains(QStringLiteral("MANTIDO")));
}

// A rename refused half-way through a restore: what was moved goes back, and
// what will not go back is named in the box, which then never claims the main
// file was kept. No file is lost on the way.
TEST_F(DatabaseCopiesTest, ARestoreThatCannotPutTheMainFileBackSaysWhereItIs)
{
    loadSettingsWithACopy();
    copies().DatabaseOpenError = 3043;

    const QString main = QStringLiteral("VORNA.MDB");
    const QString journal = QStringLiteral("VORNA.MDB-journal");
    const QString aside = QStringLiteral("VORNA-20240510-093000.MDB");
    const QString asideJournal = aside + QStringLiteral("-journal");
    // The copy comes into the live folder under this name first and is then renamed onto the main
    // name.
    const QString incoming = QStringLiteral("VORNA.MDB.restoring");
    using Rename = std::pair<QString, QString>;  // file names, from and to
    struct Case {
        const char* name;
        std::vector<Rename> refused;
        bool kept;
        std::vector<Rename> toRenameBack;  // what the box must tell the user to rename
        std::map<QString, QString> where;  // each file of the replaced set -> the name it ends under
    };
    // If the journal will not move aside, the main file is moved back and both stay. If the main
    // file will not come back either, it stays under the aside name, and the box tells the user to
    // rename it.
    const Case cases[] = {
        {"the journal will not go aside", {{journal, asideJournal}}, true, {}, {{main, main}, {journal, journal}}},
        {"the journal will not go aside, nor the main file back",
         {{journal, asideJournal}, {aside, main}},
         false,
         {{aside, main}},
         {{main, aside}, {journal, journal}}},
        {"the copy will not go in", {{incoming, main}}, true, {}, {{main, main}, {journal, journal}}},
        // The main file is not tried once its journal stays aside: apart, the
        // journal would be read back into whatever file next bears the name.
        {"the copy will not go in, nor the journal back",
         {{incoming, main}, {asideJournal, journal}},
         false,
         {{aside, main}, {asideJournal, journal}},
         {{main, aside}, {journal, asideJournal}}},
    };
    const QString live = folder() + QStringLiteral("/live/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : filesIn("live"))
            ASSERT_TRUE(QFile::remove(live + name));
        ASSERT_TRUE(QFile::copy(copyFile(), liveFile()));
        setMarker(liveFile(), 1);
        // Each case gets a main file with a hot journal, so the restore must move a pair of files.
        leaveInterruptedWrite(99);
        // The bytes of both files before the run; they are compared afterwards under whatever name
        // each file ends with.
        std::map<QString, QByteArray> before;
        for (const QString& name : {main, journal}) {
            QFile f(live + name);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            before[name] = f.readAll();
        }
        // For this run, renames in refused fail and all others go to db::renameFile. Names are
        // compared without their folders.
        copies().renameFile = [refused = c.refused](const QString& from, const QString& to) {
            const Rename rename{QFileInfo(from).fileName(), QFileInfo(to).fileName()};
            if (std::find(refused.begin(), refused.end(), rename) != refused.end())
                return false;
            return db::renameFile(from, to);
        };
        dialogs.boxes.clear();
        dialogs.expectOk();

        login().CopyDatabaseDaily();

        ASSERT_EQ(dialogs.boxes.size(), 1u);
        const QString text = dialogs.boxes[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("NÃO FOI POSSÍVEL RESTAURAR"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("O ARQUIVO ATUAL FOI MANTIDO")), c.kept) << text.toStdString();
        // Each rename left to the user appears as two native paths joined by PARA. The PARA count
        // then checks that no other rename is named.
        for (const auto& [from, to] : c.toRenameBack)
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(live + from) + QStringLiteral(" PARA ") +
                                      QDir::toNativeSeparators(live + to)))
                << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral(" PARA ")), qsizetype(c.toRenameBack.size())) << text.toStdString();

        QStringList expectedFiles;
        // where maps each original file to its final name. Every such file must hold its original
        // bytes, and the live folder must hold exactly these names.
        for (const auto& [file, name] : c.where) {
            expectedFiles << name;
            QFile f(live + name);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_TRUE(f.readAll() == before[file]) << file.toStdString() << " under " << name.toStdString();
        }
        expectedFiles.sort();
        EXPECT_EQ(filesIn("live"), expectedFiles);
        // The copy in the write folder is untouched, whichever rename fails.
        EXPECT_EQ(marker(copyFile()), 7);
        EXPECT_EQ(filesIn("copies"), QStringList{main});
    }
}

}  // namespace
}  // namespace vorna::test
