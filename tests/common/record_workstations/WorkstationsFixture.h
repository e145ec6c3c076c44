#pragma once
// What the window tests of the two-workstation run share: a program logged in
// at the highest level with every right, and small ways to drive a record
// window (support/TwoWorkstationRun.h).
#include "support/EarlierNameOrder.h"
#include "support/Interact.h"
#include "support/ProgramFixture.h"
#include "support/TwoWorkstationRun.h"

#include "common/RecordWindowPatternFields.h"
#include "common/WindowRefs.h"
#include "platform/database/SchemaSteps.h"
#include "platform/runtime/Runtime.h"
#include "shell/ProgramEnd.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vorna::test {

class WorkstationsFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        shell::setEndProgramHandler([] {});
        logIn(level::Total, everyRight());
    }
    void TearDown() override
    {
        ui::destroyAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::setEndProgramHandler({});
        ProgramFixture::TearDown();
    }
    void runRounds(const TestedWindow& tested, const std::function<int()>& newRecord)
    {
        TwoWorkstationRun(pathOf(QStringLiteral("VORNA.MDB"))).run(tested, newRecord);
    }
    // Each round on the last row of an earlier file still under its code, from
    // `highest` down to `lowest`: a deletion of the rows after the record takes
    // only those earlier rounds had.
    std::function<int()> earlierRowsDownFrom(const QString& table, int highest, int lowest)
    {
        return [this, table, next = highest + 1, lowest]() mutable {
            while (next > lowest) {
                --next;
                if (!findRow(table, QStringLiteral("CODIGO = %1").arg(next)).NoMatch())
                    return next;
            }
            ADD_FAILURE() << "no earlier row of " << table.toStdString() << " left";
            return 0;
        };
    }
    // The main file as the program left it up to step `lastStep`, with the rows
    // `fill` adds then (before the row stamps, they have none), brought up to
    // date by the program's steps as a start-up does.
    void upgradeFrom(int lastStep, const std::function<void(OtherProgram&)>& fill)
    {
        state().MainDatabase = db::Database();
        const QString file = pathOf(QStringLiteral("VORNA.MDB"));
        const QDir allSteps(QStringLiteral(VORNA_SOURCE_DIR "/schema/VORNA"));
        QTemporaryDir earlierSteps;
        for (const QString& step : allSteps.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            if (step.left(3).toInt() <= lastStep) {
                ASSERT_TRUE(QFile::copy(allSteps.filePath(step), earlierSteps.filePath(step)));
            }
        }
        ASSERT_TRUE(buildDatabaseFromSteps(earlierSteps.path(), file));
        {
            OtherProgram earlier(file);
            fill(earlier);
        }
        const QStringList steps = allSteps.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        ASSERT_EQ(db::applySchemaSteps(allSteps.path(), file, false), steps.last().left(3).toInt());
        // Every row the earlier program left has a stamp of its own.
        sqlite3* upgraded = nullptr;
        const int opened = sqlite3_open_v2(file.toUtf8().constData(), &upgraded, SQLITE_OPEN_READONLY, nullptr);
        EXPECT_EQ(opened, SQLITE_OK) << sqlite3_errmsg(upgraded);
        const QStringList stamped = opened == SQLITE_OK ? stampedTables(upgraded) : QStringList();
        EXPECT_TRUE(stamped.contains(QStringLiteral("CLIENTES"))) << stamped.join(u',').toStdString();
        for (const QString& table : stamped)
            EXPECT_EQ(rowsWithoutOwnStamp(upgraded, table.toUtf8()), 0) << table.toStdString();
        sqlite3_close(upgraded);
        state().MainDatabase = db::Database::open(file);
    }
};

inline const std::vector<QString> Texts = {"Recife", "RECIFE", "São José", "SÃO JOSÉ",
                                           "Olinda", "",       "   ",      "Boa Viagem"};

inline QString boxTextOf(ui::Window& w, const char* box)
{
    return record::boxText(w.findChild<QWidget*>(QLatin1String(box)));
}

// The record as a window of the pattern names it: "30 - ACME LTDA", the code
// or the name alone while the other is blank.
inline QString codeAndName(ui::Window& w)
{
    const QString code = rt::Trim(boxTextOf(w, "Text1"));
    const QString name = rt::Trim(boxTextOf(w, "Text2"));
    return code.isEmpty() || name.isEmpty() ? code + name : code + QStringLiteral(" - ") + name;
}

inline ui::Window* shown(ui::Window* window)
{
    window->Show();
    return window;
}

inline std::function<void(ui::Window&)> clickOn(const char* button)
{
    return [button](ui::Window& w) { click(w.findChild<QWidget*>(QLatin1String(button))); };
}

// The window's "Anexos": the attachments window it opens.
inline std::function<ui::Window*(ui::Window&)> attachmentsOn(const char* button)
{
    return [button](ui::Window& w) {
        click(w.findChild<QWidget*>(QLatin1String(button)));
        return &windows::Form28();
    };
}

// Shows a record through "Consultar" with its code typed.
inline std::function<void(ui::Window&, int)> showByCode(const char* codeBox, const char* searchButton)
{
    return [=](ui::Window& w, int code) {
        auto* box = w.findChild<QWidget*>(QLatin1String(codeBox));
        box->setEnabled(true);
        record::setBoxText(box, QString::number(code));
        click(w.findChild<QWidget*>(QLatin1String(searchButton)));
    };
}

// A record is shown while its "Excluir" is enabled.
inline std::function<bool(ui::Window&)> shownWhileEnabled(const char* button)
{
    return [button](ui::Window& w) { return w.findChild<QWidget*>(QLatin1String(button))->isEnabled(); };
}

}  // namespace vorna::test
