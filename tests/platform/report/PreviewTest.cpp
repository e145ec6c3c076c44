/*
 * Tests the preview window that a successful launch opens when no report sink is installed. SetUp
 * clears the fixture's sink and copies two definitions into the temporary folder. launch() records
 * which previews are visible before setAction(1) and returns the one that appears afterwards, so
 * each test gets the window its own launch opened. The tests cover the window's title, position
 * and modality, closing it, paging with the tool buttons, saving to PDF and printing through the
 * printer dialog. Output is checked as the text that pdftotext extracts from the PDF.
 */
#include "ReportFixture.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/report/ReportPreview.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QToolButton>

using namespace vorna;
using namespace vorna::report;

namespace {

// Runs pdftotext with -layout so each report line stays on one text line, and "-" so the text goes
// to standard output. If the tool takes longer than 30 seconds or exits non-zero, it records a
// non-fatal failure and returns an empty string, so every contains check that follows also fails
// and prints that empty text.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << path.toStdString() << " (poppler-utils installed?)";
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PreviewTest : public test::ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // With no sink, setAction(1) takes the real path and opens a ReportPreview instead of only
        // recording the launch.
        setReportSink(nullptr);
        createRegistryTables();
        copyReport(QStringLiteral("RELCIA.RPT"));
        copyReport(QStringLiteral("RELCDPRO.RPT"));
    }

    // Counts only visible top-level previews, so a preview that has been hidden is not in the
    // list.
    static std::vector<ReportPreview*> previews()
    {
        std::vector<ReportPreview*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<ReportPreview*>(w); p && p->isVisible())
                out.push_back(p);
        return out;
    }

    // One position value sets both left and top. The first test expects a launch with an empty
    // title to show the report's own title.
    ReportPreview* launch(const QString& file, std::optional<int> position = {}, const QString& title = {})
    {
        ReportControl control;
        if (position) {
            control.setWindowLeft(*position);
            control.setWindowTop(*position);
        }
        control.setWindowTitle(title);
        control.setReportFileName(windowsStylePath(file));
        // The snapshot lets the caller tell this launch's window from earlier ones. When no new
        // preview appears, for example after a failed launch, the helper returns nullptr and
        // ASSERT_TRUE stops the test.
        const auto before = previews();
        control.setAction(1);
        for (ReportPreview* p : previews())
            if (std::find(before.begin(), before.end(), p) == before.end())
                return p;
        return nullptr;
    }
};

TEST_F(PreviewTest, RunOpensANonModalWindowWithTheTitleAndPositionOfTheLaunch)
{
    ReportPreview* first = launch(QStringLiteral("RELCIA.RPT"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("RELAÇÃO DE SEGURADORAS"));
    // The preview is not modal, so the second launch below can open while the first is still
    // showing.
    EXPECT_FALSE(first->isModal());

    ReportPreview* second = launch(QStringLiteral("RELCDPRO.RPT"), 150, QStringLiteral("PRODUTORES"));
    ASSERT_TRUE(second);
    EXPECT_EQ(previews().size(), 2u);
    EXPECT_EQ(second->windowTitle(), QStringLiteral("PRODUTORES"));
    EXPECT_EQ(second->pos(), QPoint(150, 150));
    EXPECT_EQ(second->findChild<QLabel*>(QStringLiteral("pageLabel"))->text(), QStringLiteral("Página 1 de 1"));

    QTest::mouseClick(second->findChild<QToolButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    // Delivers pending DeferredDelete events so that a preview scheduled for deletion by the close
    // is destroyed before the windows are counted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(previews().size(), 1u);
}

TEST_F(PreviewTest, PagesAreBrowsedWithTheButtons)
{
    QString rows;
    // Codes 1001 to 1150 avoid the registry rows 3, 12 and 40, which matters because CIAS.CODIGO
    // is the primary key. The 153 rows are expected to fill three pages.
    for (int i = 1; i <= 150; ++i)
        rows += QStringLiteral("INSERT INTO CIAS (CODIGO, NOME) VALUES (%1, 'SEGURADORA %1');\n").arg(1000 + i);
    runSql(rows);
    ReportPreview* preview = launch(QStringLiteral("RELCIA.RPT"));
    ASSERT_TRUE(preview);
    auto* label = preview->findChild<QLabel*>(QStringLiteral("pageLabel"));
    auto* next = preview->findChild<QToolButton*>(QStringLiteral("nextButton"));
    auto* last = preview->findChild<QToolButton*>(QStringLiteral("lastButton"));
    EXPECT_EQ(label->text(), QStringLiteral("Página 1 de 3"));
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(label->text(), QStringLiteral("Página 2 de 3"));
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_EQ(label->text(), QStringLiteral("Página 3 de 3"));
    // On the last page the next button is disabled.
    EXPECT_FALSE(next->isEnabled());
    // The page is really drawn (not a blank sheet).
    const QImage shot = preview->grab().toImage();
    // Samples every second pixel in both directions, about a quarter of the image, and counts
    // samples with a gray level below 100. More than 100 such samples means text was painted, not
    // a blank sheet.
    int dark = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 100);
}

TEST_F(PreviewTest, SavedPdfHoldsTheRows)
{
    ReportPreview* preview = launch(QStringLiteral("RELCIA.RPT"));
    ASSERT_TRUE(preview);
    const QString path = pathOf(QStringLiteral("seguradoras.pdf"));
    ASSERT_TRUE(preview->savePdf(path));
    const QString text = pdfText(path);
    // The company name comes from the fixture, and the print time comes from the fixed clock of
    // 2016-03-05 14:30. "Seguradoras: 3" is the count of the three CIAS rows.
    for (const char* expected :
         {"RELAÇÃO DE SEGURADORAS", "CORRETORA MODELO LTDA", "Impresso em 05/03/2016 14:30", "alfa assistência",
          "BETA PLANOS D'OESTE", "ÔMEGA SAÚDE", "vendas@omega.example", "Seguradoras: 3", "Página 1 de 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // A path inside a folder that does not exist makes savePdf return false instead of creating
    // the folder.
    EXPECT_FALSE(preview->savePdf(pathOf(QStringLiteral("sem_pasta/x.pdf"))));
}

TEST_F(PreviewTest, PrintGoesToThePrinterChosenInTheDialog)
{
    ReportPreview* preview = launch(QStringLiteral("RELCDPRO.RPT"));
    ASSERT_TRUE(preview);
    // The dialog service's shared printer is pointed at a PDF file so that the printed output can
    // be read back as text.
    QPrinter& printer = dlg::selectedPrinter();
    const QString path = pathOf(QStringLiteral("impresso.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    auto* print = preview->findChild<QToolButton*>(QStringLiteral("printButton"));

    // Because the first dialog is cancelled, nothing may be printed. The second dialog is accepted
    // and the report is printed, which makes two dialogs in all.
    dialogs.expectPrinterDialog(false);
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(path));

    dialogs.expectPrinterDialog(true);
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(dialogs.printerDialogs, 2);
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("JOÃO DA SILVA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Filial: 2")));
    // The printer is shared beyond this test, so its output file name is cleared and later tests
    // do not write to this path.
    printer.setOutputFileName(QString());
}

}  // namespace
