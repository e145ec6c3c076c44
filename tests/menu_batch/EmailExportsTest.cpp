/*
 * Tests the two e-mail exports of the main menu, which write a text file of addresses by launching
 * a report through a control borrowed from the Form11 window. The fixture seeds clients with and
 * without e-mail plus one NAOCLIENTES row. Each test scripts the closing dialog, then inspects the
 * written file, the boxes shown and the recorded report launches.
 */
#include "Batch1Fixture.h"

#include "platform/controls/Window.h"

#include <QFile>

namespace vorna {
namespace {

using test::Batch1Fixture;

class EmailExportsTest : public Batch1Fixture {
protected:
    void SetUp() override
    {
        Batch1Fixture::SetUp();
        addClient({{"NOME", "BRUNO"}, {"EMAIL", "bruno@exemplo.com.br"}});
        addClient({{"NOME", "ANA"}, {"EMAIL", "ana@exemplo.com.br"}});
        addClient({{"NOME", "SEM EMAIL"}});
        addRow(QStringLiteral("NAOCLIENTES"), {{"CODIGO", 1}, {"NOME", "PROSPECTO"}, {"EMAIL", "p@exemplo.com"}});
    }

    QStringList fileLines(const QString& name)
    {
        // A file that cannot be opened reads as the single line "<missing>", so an absent export
        // fails the comparison instead of matching an empty list.
        QFile file(pathOf(name));
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<missing>")};
        QStringList lines;
        // Blank lines are dropped and each line is trimmed, so the line endings the report writes
        // do not matter.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
            lines << line.trimmed();
        return lines;
    }

    report::ReportControl& linesControl()
    {
        return *controlOf<report::ReportControl>(windows::Form11(), "CrystalReport1");
    }
};

TEST_F(EmailExportsTest, EachExportWritesItsFileWithOrWithoutAnOldOne)
{
    using Routine = void (shell::Form2::*)();
    const struct {
        Routine routine;
        const char* file;
        QStringList lines;
    } cases[] = {
        {&shell::Form2::ExportEmailListS, "EMAILS.TXT", {"ana@exemplo.com.br", "bruno@exemplo.com.br"}},
        {&shell::Form2::ExportEmailListP, "EMAILP.TXT", {"p@exemplo.com"}},
    };
    for (const auto& c : cases) {
        const QString file = QString::fromLatin1(c.file);
        SCOPED_TRACE(c.file);
        // The pass with an old file checks that its old lines are replaced rather than kept beside
        // the new ones.
        for (bool oldFile : {false, true}) {
            if (oldFile) {
                QFile old(pathOf(file));
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("velho@antigo.com\nlinha antiga\n");
            }
            reports.launches.clear();
            dialogs.clear();
            // Whatever the borrowed control held, the export selects nothing itself.
            linesControl().setSelectionFormula(QStringLiteral("{CLIENTES.NOME} = 'ANA'"));
            dialogs.expectOk(QStringLiteral("PROCURE DENTRO DE SUA PASTA VIDIVUVA O ARQUIVO ") + file);
            (menu().*c.routine)();
            EXPECT_EQ(fileLines(file), c.lines);
            ASSERT_EQ(dialogs.boxes.size(), 1u);
            EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("TAREFA ENCERRADA"));
            // One run: the missing old file takes the second path, which runs once.
            ASSERT_EQ(reports.launches.size(), 1u);
            const report::LaunchRecord& l = launch(0);
            EXPECT_EQ(l.owner, QStringLiteral("Form11"));
            // The launch records an empty selection formula although ANA's was set just before, so
            // the formula on the control never reaches the report.
            EXPECT_EQ(l.settings.selectionFormula, QString());
            EXPECT_EQ(l.settings.printFileName, appFolder() + u'\\' + file);
        }
    }
    // The lines-of-business window was loaded for its control, not shown.
    EXPECT_TRUE(windows::Form11().isLoaded());
    EXPECT_FALSE(windows::Form11().isVisible());
    EXPECT_FALSE(menu().isVisible());
}

TEST_F(EmailExportsTest, AFailingDefinitionIsTriedTwiceAndThenShown)
{
    // Without the EXPEMAIL.RPT definition every launch fails.
    QFile::remove(pathOf(QStringLiteral("EXPEMAIL.RPT")));
    for (bool oldFile : {true, false}) {
        if (oldFile) {
            QFile old(pathOf(QStringLiteral("EMAILS.TXT")));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        }
        reports.launches.clear();
        dialogs.clear();
        dialogs.expectOk();
        menu().ExportEmailListS();
        // With an old file present the launch is tried twice, without one it is tried once, and
        // either way one box names the missing definition.
        EXPECT_EQ(reports.launches.size(), oldFile ? 2u : 1u);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_TRUE(dialogs.boxes[0].text.contains(QStringLiteral("EXPEMAIL.RPT")));
        // The export file is gone afterwards even when it existed before, so the first pass also
        // leaves the second one starting without it.
        EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("EMAILS.TXT"))));
    }
}

}  // namespace
}  // namespace vorna
