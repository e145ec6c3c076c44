// An upgrade cut short (the process killed, the disk full) at points of the copy
// aside, of the steps and of their commit: the file stays as it was, a copy
// stands whole under its name or not at all, and the next run completes.
#include "InterruptingVfs.h"
#include "UpgradeFixture.h"

#include <cstdlib>

namespace vorna::db::testing {
namespace {

struct CutPoint {
    const char* name;
    FileKind kind;
    double at;  // how far into the whole run's writes to that kind of file: 0 the first, 1 the last
};

const CutPoint Points[] = {
    {"FirstWriteOfTheCopy", FileKind::Copy, 0},
    {"HalfWayThroughTheCopy", FileKind::Copy, 0.5},
    {"LastWriteOfTheCopy", FileKind::Copy, 1},
    {"FirstJournalWrite", FileKind::Journal, 0},
    {"HalfWayThroughTheJournal", FileKind::Journal, 0.5},
    {"FirstWriteIntoTheFile", FileKind::Database, 0},
    {"LastWriteIntoTheFile", FileKind::Database, 1},
};

class InterruptedUpgrade : public UpgradeTest, public ::testing::WithParamInterface<CutPoint> {
protected:
    // What every cut shares: the earlier file's print and the writes of a
    // whole run over a copy of it, found once for the program.
    struct WholeRun {
        Fingerprint print;
        int reached = 0;  // the step the run ended on
        WriteCounts writes;
    };
    static const WholeRun& wholeRun(const QString& earlier)
    {
        static const WholeRun run = [&] {
            WholeRun r;
            QTemporaryDir probeDir(test::onDiskFolderTemplate());
            const QString probe = QDir(probeDir.path()).filePath(QStringLiteral("VORNA.MDB"));
            EXPECT_TRUE(QFile::copy(earlier, probe));
            r.print = fingerprint(probe);
            InterruptingVfs vfs;
            r.reached = applySchemaSteps(programSteps(), probe, true);
            r.writes = vfs.counts();
            return r;
        }();
        return run;
    }

    void SetUp() override
    {
        earlierFile([](int step) { return step < 21; });
        before_ = wholeRun(file_).print;
    }

    // The write a cut point stands for, counted on a whole run over a copy of the file.
    int writeAt(const CutPoint& point)
    {
        EXPECT_EQ(wholeRun(file_).reached, lastStep());
        WriteCounts whole = wholeRun(file_).writes;
        EXPECT_GT(whole[point.kind], 0);
        return 1 + int(point.at * (whole[point.kind] - 1));
    }

    static constexpr const char* Copy = "VORNA.MDB.bak-20";

    // A copy that stands under its own name is the file as it was.
    void expectEveryCopyWhole()
    {
        static const QRegularExpression whole(QStringLiteral(R"(^VORNA\.MDB\.bak-20(-\d+)?$)"));
        for (const QString& name : filesAside())
            if (whole.match(name).hasMatch()) {
                EXPECT_EQ(fingerprint(dir_.filePath(name)), before_) << name.toStdString();
            }
    }

    // copies: those the cut run and the next one leave, nothing else.
    void expectTheNextRunToComplete(const QStringList& copies)
    {
        EXPECT_EQ(applySchemaSteps(programSteps(), file_, true), lastStep());
        EXPECT_EQ(checkFile(file_), QStringList());
        EXPECT_EQ(sameTables(before_, fingerprint(file_)), before_);
        EXPECT_EQ(filesAside(), copies);
        expectEveryCopyWhole();
    }

    Fingerprint before_;
};

TEST_P(InterruptedUpgrade, KilledTheFileStaysAsItWasAndTheNextRunCompletes)
{
    const int write = writeAt(GetParam());
    EXPECT_EXIT(
        {
            InterruptingVfs vfs;
            vfs.killBefore(GetParam().kind, write);
            applySchemaSteps(programSteps(), file_, true);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    if (GetParam().kind == FileKind::Copy) {
        EXPECT_FALSE(filesAside().contains(QLatin1String(Copy)));
    }
    expectEveryCopyWhole();
    EXPECT_EQ(fingerprint(file_), before_);  // SQLite rolls back what the run left half-written
    {
        Other cut(file_);
        EXPECT_EQ(cut.number("PRAGMA user_version"), 20);
    }
    // A run killed after its copy was whole keeps it; the next run makes its own.
    const QString copy = QString::fromLatin1(Copy);
    expectTheNextRunToComplete(GetParam().kind == FileKind::Copy ? QStringList{copy}
                                                                 : QStringList{copy, copy + QStringLiteral("-2")});
}

// The disk full from that write on: the run fails, and leaves neither the
// steps' work nor a copy of its own.
TEST_P(InterruptedUpgrade, FailedTheFileStaysAsItWasWithoutACopy)
{
    const int write = writeAt(GetParam());
    const QByteArray bytes = bytesOf(file_);
    {
        InterruptingVfs vfs;
        vfs.failFrom(GetParam().kind, write);
        EXPECT_NE(errorOf([&] { applySchemaSteps(programSteps(), file_, true); }), 0);
    }
    if (GetParam().kind != FileKind::Database) {  // a failed commit may leave its journal for SQLite to read back
        EXPECT_TRUE(bytesOf(file_) == bytes);
    }
    EXPECT_EQ(fingerprint(file_), before_);
    for (const QString& name : filesAside())
        EXPECT_TRUE(name.endsWith(QLatin1String("-journal"))) << name.toStdString();
    expectTheNextRunToComplete({QString::fromLatin1(Copy)});
}

INSTANTIATE_TEST_SUITE_P(Schema, InterruptedUpgrade, ::testing::ValuesIn(Points),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorna::db::testing
