/*
 * Helpers shared by benchmarks that drive the program's real windows and also run the same work by
 * hand on SQLite. openAsBenchUser fills the program's shared state with a full-rights session and
 * opens a second, raw connection. shown, click and activate pump the Qt event loop so a window has
 * reacted before timing goes on. readRow, readAll and readOne pull whole rows into QVariants so
 * the raw side does the work a window does. queryPlan and plansOf explain the statements a run
 * sends.
 */
#include "support/WindowBench.h"

#include "common/ProgramState.h"
#include "platform/database/TextRules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStringList>
#include <QThread>

#include <cstdio>

namespace vorna::bench {

sqlite3* openAsBenchUser(const QString& path, int rawFlags)
{
    // The session is set before any window is shown, since the windows read it from this shared
    // state.
    ProgramState& s = state();
    s.MainDatabase = db::Database::open(path);
    s.session.AccessLevelWord = level::Total;
    s.session.UserIdent = 1;
    s.session.UserIdentification = Variant("BENCH");
    for (Variant& right : s.session.UserRights)
        right = Variant("S");
    sqlite3* raw = nullptr;
    // The raw connection is separate from the program's own, with the caller's open flags.
    if (sqlite3_open_v2(path.toUtf8().constData(), &raw, rawFlags, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path.toStdString());
    // The text indexes are declared with the engine's collation.
    db::text::registerOn(raw);
    return raw;
}

dlg::Answer QuietDialogs::message(const dlg::MessageRequest& request)
{
    // The count and last text let the summary tell whether any box would have stopped an
    // unattended run.
    ++boxes;
    lastText = request.text;
    // Only a YesNo box gets Yes; every other button set gets Ok.
    return request.buttons == dlg::Buttons::YesNo ? dlg::Answer::Yes : dlg::Answer::Ok;
}

ui::Window& shown(ui::Window& w)
{
    // A window already loaded and visible is returned untouched, so calling this inside a timed
    // loop costs only the check.
    if (!w.isLoaded() || w.isHidden()) {
        w.Show();
        QApplication::processEvents();
    }
    return w;
}

void click(QAbstractButton* button)
{
    button->click();
    QApplication::processEvents();
}

bool activate(ui::Window& w)
{
    w.activateWindow();
    // Polls every 5 ms for up to 2000 ms, at most 400 rounds, processing events each time, because
    // activation arrives through the event loop.
    for (int waited = 0; waited < 2000 && QApplication::activeWindow() != &w; waited += 5) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    return QApplication::activeWindow() == &w;
}

QString columnText(sqlite3_stmt* q, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, column)),
                             sqlite3_column_bytes(q, column));
}

std::vector<QVariant> readRow(sqlite3_stmt* q)
{
    std::vector<QVariant> row;
    const int n = sqlite3_column_count(q);
    row.reserve(size_t(n));
    for (int c = 0; c < n; ++c) {
        // The type is the stored value's type in this row, so one column can give different
        // QVariant types from row to row; any other type, BLOB included, is read as text.
        switch (sqlite3_column_type(q, c)) {
        case SQLITE_INTEGER: row.emplace_back(qlonglong(sqlite3_column_int64(q, c))); break;
        case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(q, c)); break;
        case SQLITE_NULL: row.emplace_back(); break;
        default: row.emplace_back(columnText(q, c));
        }
    }
    return row;
}

long readAll(sqlite3_stmt* q)
{
    // The rows are kept rather than dropped, so the time includes holding the whole result as a
    // window would.
    std::vector<std::vector<QVariant>> rows;
    while (sqlite3_step(q) == SQLITE_ROW)
        rows.push_back(readRow(q));
    // Resetting leaves the statement ready for the next iteration, and sqlite3_reset keeps its
    // bindings.
    sqlite3_reset(q);
    benchmark::DoNotOptimize(rows);
    return long(rows.size());
}

bool readOne(sqlite3_stmt* q)
{
    // Only the first row is stepped to; the reset ends the statement early.
    const bool found = sqlite3_step(q) == SQLITE_ROW;
    if (found) {
        std::vector<QVariant> row = readRow(q);
        benchmark::DoNotOptimize(row);
    }
    sqlite3_reset(q);
    return found;
}

QString queryPlan(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* explain = nullptr;
    // Column 3 of each EXPLAIN QUERY PLAN row is its detail text, joined below.
    const QByteArray text = "EXPLAIN QUERY PLAN " + sql;
    if (sqlite3_prepare_v2(db, text.constData(), -1, &explain, nullptr) != SQLITE_OK)
        return {};
    QString plan;
    while (sqlite3_step(explain) == SQLITE_ROW)
        plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(explain, 3))) + "; ";
    sqlite3_finalize(explain);
    return plan;
}

std::vector<std::pair<QString, QString>> plansOf(sqlite3* db, const std::function<void()>& run)
{
    QStringList statements;
    // A lambda without captures converts to the C callback SQLite takes; the list arrives through
    // the context pointer.
    const auto onStatement = [](unsigned, void* list, void* stmt, void*) {
        if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt))) {
            auto& seen = *static_cast<QStringList*>(list);
            const QString text = QString::fromUtf8(sql);
            // The linear check keeps each statement once, in the order first run.
            if (!seen.contains(text))
                seen << text;
        }
        return 0;
    };
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, &statements);
    // The trace is removed on both paths, so no later statement on db calls back into a list that
    // has gone out of scope.
    try {
        run();
    } catch (...) {
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        throw;
    }
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    std::vector<std::pair<QString, QString>> plans;
    for (const QString& sql : statements) {
        const QString plan = queryPlan(db, sql.toUtf8());
        // A statement that does not compile, or gives no plan rows, yields an empty plan and is
        // dropped.
        if (!plan.isEmpty())
            plans.emplace_back(plan, sql);
    }
    return plans;
}

void printBoxesShown(const QuietDialogs& dialogs)
{
    // With no boxes both trailing parts print empty, since lastText is only set by message.
    std::printf("boxes shown: %d%s%s\n", dialogs.boxes, dialogs.boxes ? ", the last: " : "",
                dialogs.lastText.toUtf8().constData());
}

}  // namespace vorna::bench
