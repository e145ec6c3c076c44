/*
 * Tests ReportControl against the recording sink that the fixture installs. Each setAction(1) or
 * run() appends a LaunchRecord with the settings used, the control's and owner's object names, the
 * built document, the output file and any failure message. Each control is parented to a visible
 * window named Form10, which the records carry as the owner. The tests cover settings kept across
 * launches until reset(), a kept selection applying only to reports that read its table, output to
 * a file, one box per failure, failures routed to a handler or returned to the caller, and actions
 * other than 1.
 */
#include "ReportFixture.h"

#include "platform/report/ReportPreview.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

using namespace vorna;
using namespace vorna::report;

namespace {

class ReportControlTest : public test::ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        createRegistryTables();
        for (const char* name : {"FICCIA.RPT", "RELCIA.RPT", "RELCDPRO.RPT"})
            copyReport(QString::fromLatin1(name));
        // The title of this definition is a formula with a default value, so a launch that
        // overrides formula TITULO changes the document title, and one that does not shows 'SEM
        // TÍTULO'.
        writeFile(QStringLiteral("TITULADO.RPT"), QStringLiteral("TITLE \"{@TITULO}\"\nFORMULA TITULO = 'SEM TÍTULO'\n"
                                                                 "FROM CIAS\nCOLUMN {CIAS.CODIGO} \"Código\"\n"));
        // The window's object name is what the records report as the owner. Showing it lets the
        // failure test check that the window stays visible.
        window.setObjectName(QStringLiteral("Form10"));
        window.show();
    }

    static int previewCount()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ReportPreview*>(w) && w->isVisible())
                ++n;
        return n;
    }

    const LaunchRecord& lastLaunch()
    {
        // When nothing was recorded, it reports a failure and returns an empty static record, so
        // callers can still read fields without touching an empty container.
        static const LaunchRecord none;
        if (sink.launches.empty()) {
            ADD_FAILURE() << "no launch recorded";
            return none;
        }
        return sink.launches.back();
    }

    QWidget window;
};

// Only the first launch sets position, title and selection. All three records still carry them,
// and the selection {CIAS.CODIGO} = 12 leaves one row each time.
TEST_F(ReportControlTest, LaunchSettingsStayOnTheControlUntilItIsReset)
{
    ReportControl control(&window);
    control.setObjectName(QStringLiteral("CrystalReport1"));
    control.setWindowLeft(150);
    control.setWindowTop(150);
    control.setWindowTitle(QStringLiteral("ASSUNTOS PENDENTES"));
    control.setReportFileName(windowsStylePath(QStringLiteral("FICCIA.RPT")));
    control.setSelectionFormula(QStringLiteral("{CIAS.CODIGO} = 12"));
    control.setAction(1);

    // A second launch sets only the file: it inherits everything else.
    control.setReportFileName(windowsStylePath(QStringLiteral("TITULADO.RPT")));
    control.setFormulas(0, QStringLiteral("TITULO = 'RENOVACAO NO DIA'"));
    control.setAction(1);
    control.setReportFileName(windowsStylePath(QStringLiteral("TITULADO.RPT")));
    control.setAction(1);
    ASSERT_EQ(sink.launches.size(), 3u);
    for (const LaunchRecord& r : sink.launches) {
        EXPECT_TRUE(r.succeeded) << r.failure.toStdString();
        EXPECT_EQ(r.control, QStringLiteral("CrystalReport1"));
        EXPECT_EQ(r.owner, QStringLiteral("Form10"));
        EXPECT_EQ(r.settings.windowLeft, 150);
        EXPECT_EQ(r.settings.windowTitle, QStringLiteral("ASSUNTOS PENDENTES"));
        EXPECT_EQ(r.settings.selectionFormula, QStringLiteral("{CIAS.CODIGO} = 12"));
        ASSERT_TRUE(r.document);
        EXPECT_EQ(r.document->rows.size(), 1u);
    }
    // The third launch set no formula, yet its title comes from formula 0 of the second launch, so
    // formulas are kept on the control as well.
    EXPECT_EQ(sink.launches[2].document->title, QStringLiteral("RENOVACAO NO DIA"));

    control.reset();
    // After the reset the test passes a native path, while the earlier launches used backslash
    // paths; the control is expected to accept both forms.
    control.setReportFileName(pathOf(QStringLiteral("TITULADO.RPT")));
    control.setAction(1);
    const LaunchRecord& afterReset = lastLaunch();
    EXPECT_TRUE(afterReset.succeeded);
    EXPECT_FALSE(afterReset.settings.windowLeft.has_value());
    EXPECT_TRUE(afterReset.settings.windowTitle.isEmpty());
    EXPECT_TRUE(afterReset.settings.formulas.empty());
    EXPECT_EQ(afterReset.document->title, QStringLiteral("SEM TÍTULO"));
    // With the selection gone, all three CIAS rows are expected, and because a sink is installed,
    // no preview opens.
    EXPECT_EQ(afterReset.document->rows.size(), 3u);
    EXPECT_EQ(previewCount(), 0);
}

// A launch that sets no selection runs with the one the control kept: it
// narrows a report that reads its table, and is left out of one that does not.
TEST_F(ReportControlTest, ASelectionLeftOnTheControlIsLeftOutOfAReportThatDoesNotReadItsTable)
{
    ReportControl control(&window);
    // Sets the file, runs the control and returns the first column of each row; the list is empty
    // when the launch produced no document.
    auto runFile = [&](const char* file) {
        control.setReportFileName(windowsStylePath(QString::fromLatin1(file)));
        EXPECT_TRUE(control.run()) << file;
        QStringList keys;
        if (lastLaunch().document)
            for (const QStringList& row : lastLaunch().document->rows)
                keys << row.first();
        return keys;
    };
    control.setSelectionFormula(QStringLiteral("{PRODUTOR.FILIAL} = 2"));
    // Only MARIA SOUZA has FILIAL 2, so the producers' report keeps one row.
    EXPECT_EQ(runFile("RELCDPRO.RPT").size(), 1);
    EXPECT_EQ(runFile("RELCIA.RPT").size(), 3) << "the producers' selection is not the insurers'";
    EXPECT_EQ(lastLaunch().settings.selectionFormula, QStringLiteral("{PRODUTOR.FILIAL} = 2"));
    EXPECT_EQ(runFile("RELCDPRO.RPT").size(), 1) << "the control still holds it";

    control.setSelectionFormula(QStringLiteral("{CIAS.CODIGO} = 12"));
    EXPECT_EQ(runFile("FICCIA.RPT"), QStringList{QStringLiteral("12")});
    // The registry holds three insurers, and only code 12 passes this selection.
    EXPECT_EQ(runFile("RELCIA.RPT").size(), 1) << "a selection on the report's own table narrows it";

    // A selection the launch itself sets must fit its report.
    control.setReportFileName(windowsStylePath(QStringLiteral("RELCIA.RPT")));
    control.setSelectionFormula(QStringLiteral("{PRODUTOR.FILIAL} = 2"));
    // Queues the OK answer for the single box that the failed run is expected to show.
    dialogs.expectOk();
    EXPECT_FALSE(control.run());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.box(0).text.contains(QStringLiteral("PRODUTOR não faz parte")))
        << dialogs.box(0).text.toStdString();
}

// The File destination is given at construction. Because each pass calls reset() and still writes
// the file, reset keeps that destination.
TEST_F(ReportControlTest, ControlDesignedForAFileWritesItWholeAndKeepsThatDesignAfterReset)
{
    ReportControl control(&window, Destination::File);
    const QString exportFile = pathOf(QStringLiteral("EMAILS.TXT"));
    writeFile(QStringLiteral("EMAILS.TXT"), QStringLiteral("linha antiga de outra exportação\n"));
    writeFile(QStringLiteral("EXPORTA.RPT"),
              QStringLiteral("FROM CIAS\nSELECT not IsNull({CIAS.EMAIL})\nSORT {CIAS.CODIGO}\n"
                             "COLUMN {CIAS.EMAIL} \"E-mail\" WIDTH 50\n"));
    // The file starts with an old line, and the export runs twice. The expected content has
    // neither the old line nor a repeat, so each run replaces the whole file.
    for (int run = 0; run < 2; ++run) {
        control.reset();
        control.setReportFileName(windowsStylePath(QStringLiteral("EXPORTA.RPT")));
        control.setPrintFileName(windowsStylePath(QStringLiteral("EMAILS.TXT")));
        control.setSelectionFormula(QString());
        EXPECT_TRUE(control.run());
    }
    EXPECT_EQ(lastLaunch().outputFile, exportFile);
    QFile f(exportFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Codes 3 and 12 are the only insurers with an e-mail. Sorted by code they give alfa, then
    // omega, one value per line with no heading.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("contato@alfa.example\nvendas@omega.example\n"));

    control.setPrintFileName(windowsStylePath(QStringLiteral("SEGURADORAS.pdf")));
    control.setReportFileName(windowsStylePath(QStringLiteral("RELCIA.RPT")));
    EXPECT_TRUE(control.run());
    QFile pdf(pathOf(QStringLiteral("SEGURADORAS.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Given a .pdf output name, the same control writes a PDF, which the test checks by its
    // "%PDF-" header; no preview opens.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_EQ(previewCount(), 0);
}

TEST_F(ReportControlTest, EachFailureShowsOneBoxAndLeavesTheWindowUsable)
{
    setReportSink(nullptr);  // the real path: a success would open a preview
    writeFile(QStringLiteral("SEMTABELA.RPT"), QStringLiteral("FROM TABELAX\nCOLUMN {TABELAX.A} \"A\"\n"));
    writeFile(QStringLiteral("OUTROBANCO.RPT"),
              QStringLiteral("DATABASE OUTRO.MDB\nFROM CIAS\nCOLUMN {CIAS.CODIGO} \"A\"\n"));
    writeFile(QStringLiteral("ERRADO.RPT"), QStringLiteral("FROM CIAS\nCOLUMNS {CIAS.CODIGO}\n"));
    const QString folderPath = folder();
    // Builds the backslash-style paths that the launches use.
    auto file = [folderPath](const char* name) { return folderPath + u'\\' + QString::fromLatin1(name); };
    const std::vector<std::pair<const char*, std::function<void(ReportControl&)>>> cases = {
        {"Arquivo de relatório não encontrado", [&](ReportControl& c) { c.setReportFileName(file("NAOEXISTE.RPT")); }},
        {"Arquivo de relatório não encontrado", [&](ReportControl& c) { c.setReportFileName(file("ficcia.rpt")); }},
        {"Nenhum arquivo de relatório", [&](ReportControl& c) { c.setReportFileName(QString()); }},
        {"Fórmula de seleção ilegível",
         [&](ReportControl& c) {
             c.setReportFileName(file("FICCIA.RPT"));
             c.setSelectionFormula(QStringLiteral("{CIAS.CODIGO} = "));
         }},
        {"O relatório não tem a fórmula GRU",
         [&](ReportControl& c) {
             c.setReportFileName(file("RELCIA.RPT"));
             c.setFormulas(0, QStringLiteral("GRU = 123"));
         }},
        {"A tabela TABELAX não existe", [&](ReportControl& c) { c.setReportFileName(file("SEMTABELA.RPT")); }},
        {"OUTRO.MDB", [&](ReportControl& c) { c.setReportFileName(file("OUTROBANCO.RPT")); }},
        {"linha 2 da definição", [&](ReportControl& c) { c.setReportFileName(file("ERRADO.RPT")); }},
        {"Nenhum arquivo de saída",
         [&](ReportControl& c) {
             c.setReportFileName(file("RELCIA.RPT"));
             c.setDestination(Destination::File);
         }},
        {"Não foi possível gravar",
         [&](ReportControl& c) {
             c.setReportFileName(file("RELCIA.RPT"));
             c.setDestination(Destination::File);
             // The output folder does not exist, so the file cannot be written.
             c.setPrintFileName(file("PASTA_QUE_NAO_EXISTE\\SAIDA.TXT"));
         }},
    };
    for (const auto& [boxSays, setUpLaunch] : cases) {
        SCOPED_TRACE(boxSays);
        ReportControl control(&window);
        setUpLaunch(control);
        // Clearing first means the boxes list holds only the box for this case, so the count of
        // one applies to each case separately.
        dialogs.clear();
        dialogs.expectOk();
        EXPECT_FALSE(control.run());
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_TRUE(dialogs.box(0).text.contains(QString::fromUtf8(boxSays))) << dialogs.box(0).text.toStdString();
        // After every failure the owner window must still be shown and enabled.
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.isEnabled());
        EXPECT_EQ(previewCount(), 0);
    }
}

// An installed handler takes the place of the box. The record carries the same message as the
// handler received, and it has no document. TearDown clears the handler afterwards.
TEST_F(ReportControlTest, FailureGoesToTheInstalledHandlerAndToTheSink)
{
    std::vector<QString> handled;
    setFailureHandler([&](const ReportFailure& f) { handled.push_back(f.message()); });
    ReportControl control(&window);
    control.setReportFileName(windowsStylePath(QStringLiteral("NAOEXISTE.RPT")));
    control.setAction(1);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(lastLaunch().succeeded);
    EXPECT_EQ(lastLaunch().failure, handled[0]);
    EXPECT_FALSE(lastLaunch().document);
}

// A routine with its own error handling (an export that tries again) gets the
// failure back and shows its own messages; no box of the engine comes first.
TEST_F(ReportControlTest, TrappedRunHandsTheFailureBackWithoutABox)
{
    ReportControl control(&window, Destination::File);
    control.setReportFileName(windowsStylePath(QStringLiteral("NAOEXISTE.RPT")));
    control.setPrintFileName(windowsStylePath(QStringLiteral("EMAILS.TXT")));
    // runTrappingFailure returns the failure instead of showing a box. It returns an empty
    // optional on success, as the second run shows.
    const std::optional<ReportFailure> failure = control.runTrappingFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind(), ReportFailure::Kind::MissingFile);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_FALSE(lastLaunch().succeeded);

    control.setReportFileName(windowsStylePath(QStringLiteral("RELCIA.RPT")));
    EXPECT_FALSE(control.runTrappingFailure().has_value());
    EXPECT_TRUE(lastLaunch().succeeded);
    EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("EMAILS.TXT"))));
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Action values 0 and 2 launch nothing, so the sink stays empty.
TEST_F(ReportControlTest, ActionOtherThanOneRunsNothing)
{
    ReportControl control(&window);
    control.setReportFileName(windowsStylePath(QStringLiteral("RELCIA.RPT")));
    control.setAction(0);
    control.setAction(2);
    EXPECT_TRUE(sink.launches.empty());
}

}  // namespace
