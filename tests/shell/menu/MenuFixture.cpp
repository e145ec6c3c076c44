/*
 * Sets up the shell menu tests and drives the main menu and the period dialog through real input.
 * SetUp writes report definition files into the program folder, sends report launches to the
 * recording sink and program-end requests to a counter, adds one producer row and logs in at full
 * level with every right. choose triggers a named menu action, and runPeriodReport types into the
 * dialog's boxes and moves between them with Tab. restart clears the windows, the caller code, the
 * dialog records and the recorded launches between cases of one test. TearDown destroys the
 * windows and only then removes the sink and handler hooks.
 */
#include "MenuFixture.h"
#include "support/TestAccess.h"

#include "platform/controls/MaskEdBox.h"
#include "platform/controls/PictureButton.h"
#include "platform/controls/TextBox.h"
#include "shell/ProgramEnd.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace vorna::test {

namespace {

// Definitions standing in for the event reports: they declare the formulas the
// launches assign, so a launch that passes a wrong one fails visibly.
const char* const PeriodDefinition =
    "TITLE \"PERIODO\"\n"
    "FROM CLIENTES\n"
    "FORMULA D1 = 0\nFORMULA M1 = 0\nFORMULA A1 = 0\n"
    "FORMULA D2 = 0\nFORMULA M2 = 0\nFORMULA A2 = 0\n"
    "FORMULA APOL = ''\n"
    "COLUMN {CLIENTES.CODIGO} \"Código\" WIDTH 6\n";
const char* const InsuredDefinition =
    "TITLE \"SEGURADOS E BENEFICIÁRIOS\"\n"
    "FROM CLIENTES\n"
    "COLUMN {CLIENTES.CODIGO} \"Código\" WIDTH 6\n";

}  // namespace

void MenuFixture::SetUp()
{
    ProgramFixture::SetUp();
    // ASSERT_TRUE inside this lambda returns only from the lambda, so a file that cannot be opened
    // is recorded as a failure and skipped, and SetUp goes on with the next file.
    auto write = [this](const QString& name, const char* text) {
        QFile file(pathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // These six file names are the reports that the period dialog's items launch in the tests, and
    // each one declares every formula a period run assigns.
    for (const char* name : {"RELPEN.RPT", "RELPAG.RPT", "RELEVE.RPT", "RELNEG.RPT", "RELAPO.RPT", "RELCAR.RPT"})
        write(QString::fromLatin1(name), PeriodDefinition);
    write(QStringLiteral("RELSEG.RPT"), InsuredDefinition);

    // The sink is a member of the fixture, and TearDown sets the pointer back to null so that it
    // never outlives the fixture.
    report::setReportSink(&sink);
    // The handler captures this, so TearDown replaces it with an empty one before the fixture is
    // gone.
    shell::setEndProgramHandler([this] { ++programEnds; });
    state().settings.CompanyName = QStringLiteral("CORRETORA MODELO LTDA");
    // The client window warns about an empty producer register when it opens.
    addRow(QStringLiteral("PRODUTOR"), {{"CODIGO", 1}, {"FILIAL", 1}, {"NOME", "PRODUTOR"}});
    // Login comes last, so the settings and rows above are already in place when it runs.
    logIn(level::Total, everyRight());
}

void MenuFixture::TearDown()
{
    ui::destroyAllWindows();
    // Flushing deferred deletions removes any widget scheduled with deleteLater now, before the
    // hooks it might still call are taken away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    report::setReportSink(nullptr);
    shell::setEndProgramHandler({});
    ProgramFixture::TearDown();
}

void MenuFixture::restart(const QString& levelWord, const std::vector<Right>& rights)
{
    ui::destroyAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Clearing the caller code means the next dialog follows the new menu choice and not one left
    // over from the previous case.
    state().handOver.CallerCode = Variant();
    logIn(levelWord, rights);
    // These are cleared after the login, so a case counts only what its own steps produce, and
    // anything the login itself recorded is dropped.
    dialogs.clear();
    sink.launches.clear();
}

ui::Window& MenuFixture::showMainMenu()
{
    mainMenu().Show();
    return mainMenu();
}

void MenuFixture::choose(const char* item)
{
    // A missing name or a disabled item fails the test with the item's name, instead of silently
    // triggering nothing.
    auto* action = controlOf<QAction>(mainMenu(), item);
    ASSERT_NE(action, nullptr) << item;
    ASSERT_TRUE(action->isEnabled()) << item;
    action->trigger();
}

void MenuFixture::activatePeriodDialog()
{
    ui::Window& dialog = windows::Form70();
    dialog.activateWindow();
    // Focus moves by Tab only inside the active window, so without this wait the key clicks below
    // would not travel between the boxes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

void MenuFixture::runPeriodReport(const QString& start, const QString& end, const QString& number)
{
    // As a person does: the dialog opens in the start date; Tab goes on to the
    // end date, past the two buttons, to the number box.
    activatePeriodDialog();
    auto* startBox = periodControl<ui::MaskEdBox>("MaskEdBox1");
    ASSERT_EQ(QApplication::focusWidget(), startBox);
    QTest::keyClicks(startBox, start);
    QTest::keyClick(startBox, Qt::Key_Tab);
    auto* endBox = periodControl<ui::MaskEdBox>("MaskEdBox2");
    ASSERT_EQ(QApplication::focusWidget(), endBox);
    QTest::keyClicks(endBox, end);
    // An empty number leaves the number box untouched, as for the items that have none.
    if (!number.isEmpty()) {
        // Each Tab goes to whatever holds the focus at that moment, so the count of three follows
        // the dialog's tab order, and the assertion below fails if that order changes.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* numberBox = periodControl<ui::TextBox>("Text1");
        ASSERT_EQ(QApplication::focusWidget(), numberBox);
        QTest::keyClicks(numberBox, number);
    }
    QTest::mouseClick(periodControl<ui::PictureButton>("Command3D2"), Qt::LeftButton);
}

// The folder and file are joined with a backslash, the form in which the recorded report file
// names are compared with it.
QString MenuFixture::reportPath(const char* file) { return appFolder() + u'\\' + QString::fromLatin1(file); }

}  // namespace vorna::test
