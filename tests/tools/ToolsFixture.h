#pragma once
#include "platform/database/SchemaSteps.h"
#include "support/DiskFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace vorna::test {

// A fresh VORNA.MDB in a temporary folder, and the tools run on it as an
// administrator runs them.
class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        file_ = dir_.filePath(QStringLiteral("VORNA.MDB"));
        db::applySchemaSteps(QStringLiteral(VORNA_SOURCE_DIR "/schema/VORNA"), file_, false);
    }

    // How vorna-schema ends on a file brought up to date: the last step of schema/VORNA.
    static QString upToDateLine()
    {
        const QStringList steps = QDir(QStringLiteral(VORNA_SOURCE_DIR "/schema/VORNA"))
                                      .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        return QStringLiteral(": step %1\n").arg(steps.last().section(u'-', 0, 0).toInt());
    }

    struct Run {
        int status = -1;
        QString output;  // standard output and error together
    };
    static Run run(const QString& program, const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        if (!p.waitForStarted())
            return {-1, program + QStringLiteral(" did not start")};
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(120000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
    }
    // The sqlite3 shell on the file, the engine's extension loaded (or not), stopping at the first error.
    Run shell(const QByteArray& sql, bool withExtension = true) const { return shellOn(file_, sql, withExtension); }
    static Run shellOn(const QString& file, const QByteArray& sql, bool withExtension = true)
    {
        QStringList arguments{QStringLiteral("-bail")};
        if (withExtension)
            arguments << QStringLiteral("-cmd") << QStringLiteral(".load " VORNA_SQLITE_EXTENSION_FILE);
        return run(QStringLiteral("sqlite3"), arguments << file, sql);
    }
    Run tool(const char* verb, const QString& file) const
    {
        return run(QStringLiteral(VORNA_SCHEMA_TOOL), {QString::fromLatin1(verb), file});
    }

    // A plain connection to the file with the extension loaded and nothing registered by hand.
    struct Loaded {
        sqlite3* db = nullptr;
        explicit Loaded(const QString& file)
        {
            EXPECT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
            char* error = nullptr;
            EXPECT_EQ(sqlite3_load_extension(db, VORNA_SQLITE_EXTENSION_FILE, nullptr, &error), SQLITE_OK)
                << (error ? error : "");
            sqlite3_free(error);
        }
        ~Loaded() { sqlite3_close(db); }
        Loaded(const Loaded&) = delete;
        Loaded& operator=(const Loaded&) = delete;
    };

    // The tools check, copy, compact and upgrade files: on disk.
    QTemporaryDir dir_{onDiskFolderTemplate()};
    QString file_;
};

}  // namespace vorna::test
