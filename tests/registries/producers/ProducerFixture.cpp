/*
 * Sets up the producer tests' world and helpers. It logs in at level::Total with everyRight(),
 * then sets the session's user code and branch. It opens Form6 and gathers its controls by object
 * name into a ProducerWindow, adds and finds PRODUTOR rows, and reads the LOGUI audit table back
 * as AuditEntry values. open() must run before the tests use w(), since only open() fills the
 * window's pointers.
 */
#include "ProducerFixture.h"
#include "support/TestAccess.h"

#include "common/RecordWindowPatternFields.h"
#include "common/WindowRefs.h"
#include "platform/controls/Window.h"

#include <sqlite3.h>
#include <QApplication>
#include <QTest>

namespace vorna::test {

void ProducerFixture::SetUp()
{
    // The base setup runs first, so the session and settings exist before the user code and branch
    // are set on them.
    ProgramFixture::SetUp();
    logIn(level::Total, everyRight());
    // New producers take this branch, and audit rows record this user code, as the record tests
    // check.
    state().session.UserIdent = UserCode;
    state().settings.BranchNumber = Branch;
}

ProducerWindow& ProducerFixture::open()
{
    ui::Window& form = windows::Form6();
    form.Show();
    form.activateWindow();
    // Waiting for activation lets focus-dependent checks, such as the Tab walks, start from an
    // active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    const auto text = [&](const char* name) { return controlOf<ui::TextBox>(form, name); };
    const auto masked = [&](const char* name) { return controlOf<ui::MaskEdBox>(form, name); };
    const auto button = [&](const char* name) { return controlOf<ui::PictureButton>(form, name); };
    w_.code = text("Text1");
    w_.branch = text("Text23");
    w_.name = text("Text2");
    w_.access = text("Text4");
    w_.telephone = text("Text11");
    w_.bank = text("Text10");
    w_.agency = text("Text5");
    w_.account = text("Text12");
    w_.newRate = masked("MaskEdBox1");
    w_.fixed = masked("MaskEdBox2");
    w_.renewalRate = masked("MaskEdBox6");
    w_.target = masked("MaskEdBox11");
    // Option1 to Option4 go into position[0] to position[3]; the name is built from the index, so
    // i = 2 looks up Option3.
    for (int i = 0; i < 4; ++i)
        w_.position[i] =
            controlOf<ui::OptionButton>(form, QByteArray("Option" + QByteArray::number(i + 1)).constData());
    w_.interestPassed = controlOf<ui::OptionButton>(form, "Option5");
    w_.interestNotPassed = controlOf<ui::OptionButton>(form, "Option6");
    w_.list = controlOf<ui::ListBox>(form, "List1");
    w_.save = button("Command3D2");
    w_.clear = button("Command3D1");
    w_.remove = button("Command3D3");
    w_.search = button("Command3D4");
    w_.report = button("Command3D11");
    w_.exit = button("Command3D5");
    w_.first = button("Command3D8");
    w_.previous = button("Command3D9");
    w_.next = button("Command3D6");
    w_.last = button("Command3D7");
    return w_;
}

void ProducerFixture::addProducer(int code, int branch, const QString& name, const Fields& more)
{
    // The key fields lead and the caller's extra fields follow in their own order.
    Fields fields{{"CODIGO", code}, {"FILIAL", branch}, {"NOME", name}};
    fields.insert(fields.end(), more.begin(), more.end());
    addRow("PRODUTOR", fields);
}

db::Recordset ProducerFixture::producer(int code, int branch)
{
    // Code and branch are matched together, since one code may exist in several branches, as code
    // 1 does in branches 1 and 2 in the navigation test.
    db::Recordset rs = findRow("PRODUTOR", QStringLiteral("CODIGO = %1 AND FILIAL = %2").arg(code).arg(branch));
    // EXPECT lets the test go on and the recordset is still returned, so one missing row reports
    // its code and branch without stopping the test.
    EXPECT_FALSE(rs.NoMatch()) << "no producer " << code << " of branch " << branch;
    return rs;
}

std::vector<AuditEntry> ProducerFixture::auditRows()
{
    std::vector<AuditEntry> rows;
    db::Recordset log = mainDatabase().openRecordset("LOGUI");
    // An empty table returns at once, without calling MoveFirst on a recordset with no rows.
    if (log.RecordCount() == 0)
        return rows;
    for (log.MoveFirst(); !log.EOF(); log.MoveNext()) {
        const auto textOf = [&](const char* field) {
            const Variant v = log.field(field);
            // A null text column becomes an empty QString, so comparisons with "" hold for unset
            // columns; code and user stay Variants so they compare with Variant(int).
            return v.isNull() ? QString() : v.toString();
        };
        rows.push_back({log.field("CLIENTE"), textOf("NOME"), textOf("REMARKS"), log.field("USUARIO"),
                        textOf("DATALOGUI"), textOf("HORALOGUI"), textOf("LIQUI")});
    }
    return rows;
}

// Whichever widget holds the application's keyboard focus, or null when none does.
QWidget* ProducerFixture::focused() { return QApplication::focusWidget(); }

}  // namespace vorna::test
