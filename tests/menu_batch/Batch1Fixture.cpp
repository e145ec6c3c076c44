/*
 * Sets up and tears down the menu-routine tests and gives them helpers: client and document rows
 * added with FILIAL 1, the TMPETI label table read back as Label values, triggers that make label
 * writes fail, and one column of a recorded report launch. SetUp logs in, then installs a reporter
 * that shows an EngineError as its number and text and any other exception as its what() text.
 * TearDown undoes this in reverse order before the base tear-down runs.
 */
#include "Batch1Fixture.h"

#include "platform/controls/ControlEvents.h"
#include "platform/database/CriteriaText.h"
#include "platform/dialogs/Dialogs.h"
#include "support/SecondWorkstation.h"

#include <QCoreApplication>

namespace vorna::test {

void Batch1Fixture::SetUp()
{
    ProgramFixture::SetUp();
    logIn(level::Total, everyRight());
    // Failures no routine catches reach this reporter. An EngineError shows as, for example, "94 -
    // text"; any other exception shows its what() text, read in the local 8-bit encoding.
    ui::setUnexpectedFailureReporter([](const std::exception& failure) {
        if (const auto* engine = dynamic_cast<const EngineError*>(&failure))
            dlg::MsgBox(QString::number(engine->number()) + QStringLiteral(" - ") + engine->text());
        else
            dlg::MsgBox(QString::fromLocal8Bit(failure.what()));
    });
}

void Batch1Fixture::TearDown()
{
    // The reporter is emptied before any window is destroyed, so nothing raised during teardown
    // reaches the message-box lambda.
    ui::setUnexpectedFailureReporter({});
    ui::destroyAllWindows();
    // Delivers the DeferredDelete events still queued, so objects scheduled with deleteLater are
    // freed here rather than after the base tear-down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ProgramFixture::TearDown();
}

int Batch1Fixture::addClient(const Fields& fields)
{
    // Every client gets FILIAL 1 along with the caller's fields. The result is the CODIGO of the
    // row as stored, read as a long and narrowed to int.
    return addRow(QStringLiteral("CLIENTES"), joined({{"FILIAL", 1}}, fields)).field(QStringLiteral("CODIGO")).toLong();
}

int Batch1Fixture::addDocument(const Fields& fields)
{
    // The same as addClient, but the key read back is PROPOSTA.
    return addRow(QStringLiteral("DOCUMENTOS"), joined({{"FILIAL", 1}}, fields))
        .field(QStringLiteral("PROPOSTA"))
        .toLong();
}

std::vector<Batch1Fixture::Label> Batch1Fixture::labels()
{
    return readRows<Label>(QStringLiteral("TMPETI"), [](const db::Recordset& rs) {
        auto text = [&](const char* field) {
            const Variant v = rs.field(QString::fromLatin1(field));
            // A Null field becomes the literal "<null>", so a Null NOME and an empty NOME compare
            // unequal in Label's defaulted ==.
            return v.isNull() ? QStringLiteral("<null>") : v.toString();
        };
        return Label{text("CODIGO"), text("NOME"), text("CONTATO"), text("ENDERECO"), text("BAIRRO"),
                     text("CIDADE"), text("UF"),   text("CEP"),     text("PROD1"),    text("OK")};
    });
}

QStringList Batch1Fixture::labelNames()
{
    QStringList names;
    for (const Label& l : labels())
        names << l.name;
    return names;
}

namespace {

void refuseOnLabels(const QString& databaseFile, const char* event, const char* row, const QString& name)
{
    // The trigger is created through a separate connection to the file, so it lives in the
    // database itself and fires for the program's own connection.
    SecondWorkstation other(databaseFile);
    // Both %1 take the event, so the trigger is named REFUSE_INSERT or REFUSE_DELETE and one of
    // each can exist. The name goes in through db::quoted, and RAISE(ABORT) makes the engine fail
    // the statement.
    other.exec(QStringLiteral("CREATE TRIGGER REFUSE_%1 BEFORE %1 ON TMPETI WHEN %2.NOME = %3 "
                              "BEGIN SELECT RAISE(ABORT, 'row held'); END")
                   .arg(QLatin1String(event), QLatin1String(row), db::quoted(name))
                   .toUtf8()
                   .constData());
}

}  // namespace

void Batch1Fixture::refuseLabelInsert(const QString& name)
{
    refuseOnLabels(pathOf(QStringLiteral("VORNA.MDB")), "INSERT", "NEW", name);
}

void Batch1Fixture::refuseLabelDelete(const QString& name)
{
    // A delete is tested against OLD, since SQLite gives a delete trigger no NEW row.
    refuseOnLabels(pathOf(QStringLiteral("VORNA.MDB")), "DELETE", "OLD", name);
}

QStringList Batch1Fixture::column(const report::LaunchRecord& record, int column)
{
    QStringList values;
    // A launch with no document yields an empty list, not a failure.
    if (!record.document)
        return values;
    for (const QStringList& row : record.document->rows)
        values << row.value(column).trimmed();
    return values;
}

}  // namespace vorna::test
