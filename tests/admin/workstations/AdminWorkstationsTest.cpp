// The user and level-code windows of two workstations on one file, in random
// order (support/TwoWorkstationRun.h).
#include "common/record_workstations/WorkstationsFixture.h"

#include "admin/Form53.h"
#include "admin/Form95.h"
#include "common/LevelCodeCipher.h"
#include "common/MessageTexts.h"

#include <QLineEdit>
#include <memory>

namespace vorna::test {
namespace {

using AdminWorkstationsTest = WorkstationsFixture;

BoxSpec right(const char* field, const char* box) { return {field, box, BoxKind::Flag, {}, "S", "N", {}}; }

// The window has no search: "Primeiro", then "Próximo" until the user's code
// shows; a user it does not reach leaves the window empty ("Limpar").
void showByNavigation(ui::Window& w, int code)
{
    click(w.findChild<QWidget*>(QStringLiteral("Command3D8")));
    QString before;
    while (boxTextOf(w, "Text1") != QString::number(code) && boxTextOf(w, "Text1") != before) {
        before = boxTextOf(w, "Text1");
        click(w.findChild<QWidget*>(QStringLiteral("Command3D6")));
    }
    if (boxTextOf(w, "Text1") != QString::number(code))
        click(w.findChild<QWidget*>(QStringLiteral("Command3D2")));
}

TEST_F(AdminWorkstationsTest, UserWindow)
{
    TestedWindow tested;
    tested.name = "user window";
    tested.table = "USUARIOS";
    tested.keyField = "IDENT";
    const std::vector<QString> identifications = {"ANA", "ana", "JOSÉ", " BETO", "MARIA1"};
    const std::vector<QString> names = {"Ana Souza", "ANA SOUZA", "José Álvares", " Beto "};
    // Both texts are required and kept as typed; a sample of the 45 rights:
    // clients, users, level codes, reports and the two restrictions. The name
    // comes first: the run marks a row added again in the first text, which
    // the six-character identification could not show whole.
    tested.boxes = {{"USUA", "Text3", BoxKind::TextAsTyped, names, {}, {}, {}},
                    {"NOME", "Text2", BoxKind::TextAsTyped, identifications, {}, {}, {}},
                    right("ICC", "Check1"),
                    right("ECU", "Check29"),
                    right("ACW", "Check32"),
                    right("PRF", "Check70"),
                    right("OCU", "Check30"),
                    right("BXR", "Check31")};
    // Every save stamps the moment.
    tested.computed = {"DTIDENT"};
    tested.make = [] { return shown(new admin::Form95()); };
    tested.show = showByNavigation;
    tested.isShown = shownWhileEnabled("Command3D3");
    tested.save = clickOn("Command3D1");
    tested.remove = clickOn("Command3D3");
    tested.gone = msg::RecordGone;
    tested.recordName = codeAndName;
    tested.clear = clickOn("Command3D2");
    tested.newBoxes = {{"NOME", "Text2", BoxKind::TextAsTyped, identifications, {}, {}, {}},
                       {"USUA", "Text3", BoxKind::TextAsTyped, names, {}, {}, {}},
                       right("ICC", "Check1"),
                       right("OCU", "Check30")};
    tested.added = QStringLiteral("Conta Cadastrada com Codigo: ");
    tested.moveAway = clickOn("Command3D8");
    tested.refused = {{"NOME", "   ", QStringLiteral("PREENCHIMENTO OBRIGATORIO - SENHA"), false},
                      {"USUA", " ", QStringLiteral("PREENCHIMENTO OBRIGATORIO - NOME DO USUÁRIO"), false}};
    // The dynaset moves over the rows it opened with.
    tested.reachesRowsAddedElsewhere = false;
    // A user as another program leaves it: most rights Null, shown unticked.
    runRounds(tested, [&] {
        return int(rt::CLng(addRow(QStringLiteral("USUARIOS"), {{"NOME", Variant("ANA")},
                                                                {"USUA", Variant("Ana Souza")},
                                                                {"ICC", Variant("S")},
                                                                {"OCU", Variant("N")}})
                                .field(QStringLiteral("IDENT"))));
    });
}

const QString MustHaveSixLetters = QStringLiteral("A SENHA DEVE CONTER 6 (SEIS) LETRAS!");

// The window's own checks, in its order: a blank code, two equal codes, then
// a code short of six characters (which empties the three boxes).
std::optional<TestedWindow::OwnRefusal> levelCodeRefusal(const std::map<std::string, QString>& boxes)
{
    const QString codes[3] = {boxes.at("NOTRE1"), boxes.at("NOTRE2"), boxes.at("NOTRE3")};
    const QString trimmed[3] = {rt::Trim(codes[0]), rt::Trim(codes[1]), rt::Trim(codes[2])};
    if (trimmed[0].isEmpty() || trimmed[1].isEmpty() || trimmed[2].isEmpty())
        return TestedWindow::OwnRefusal{MustHaveSixLetters, false};
    if (trimmed[0] == trimmed[1] || trimmed[0] == trimmed[2] || trimmed[1] == trimmed[2])
        return TestedWindow::OwnRefusal{QStringLiteral("A SENHA NÃO DEVE SER REPETIDA!"), false};
    for (const QString& code : codes)
        if (code.size() < LevelCodeCipher::CodeLength)
            return TestedWindow::OwnRefusal{MustHaveSixLetters, true};
    return std::nullopt;
}

TEST_F(AdminWorkstationsTest, LevelCodeWindow)
{
    TestedWindow tested;
    tested.name = "level-code window";
    tested.table = "DAMUS";
    const std::vector<QString> codes = {"QWERTY", "ASDFGH", "ZXCVBN", "MASTER", "ABCDE", " ", ""};
    tested.boxes = {{"NOTRE1", "Text1", BoxKind::Unshown, codes, {}, {}, {}},
                    {"NOTRE2", "Text2", BoxKind::Unshown, codes, {}, {}, {}},
                    {"NOTRE3", "Text3", BoxKind::Unshown, codes, {}, {}, {}}};
    tested.storedForm = [](const char*, const QString& typed) { return LevelCodeCipher::StoredForm(typed); };
    tested.ownRefusal = levelCodeRefusal;
    // The stored codes are never shown: a save replaces all three.
    tested.writesEveryBox = true;
    tested.make = [] { return shown(new admin::Form53()); };
    // A stored save closes the window; the menu item opens it again.
    tested.show = [](ui::Window& w, int) {
        w.Unload();
        w.Show();
    };
    tested.isShown = [](ui::Window& w) { return w.isLoaded(); };
    tested.save = clickOn("Command3D1");
    tested.recordName = [](ui::Window&) { return QString(); };
    runRounds(tested, [] { return 0; });
}

// The codes saved last replace all three, whatever another workstation saved
// since this window opened: there was nothing shown to measure against.
TEST_F(AdminWorkstationsTest, LevelCodesSavedLastReplaceThoseAnotherWorkstationSavedMeanwhile)
{
    const QString file = pathOf(QStringLiteral("VORNA.MDB"));
    db::Database own = state().MainDatabase;
    db::Database stations[2] = {db::Database::open(file), db::Database::open(file)};
    const auto opened = [&](db::Database& station) {
        state().MainDatabase = station;
        auto window = std::make_unique<admin::Form53>();
        window->Show();
        state().MainDatabase = own;
        return window;
    };
    const auto save = [](admin::Form53& window, const QString (&codes)[3]) {
        const char* const boxes[3] = {"Text1", "Text2", "Text3"};
        for (int level = 0; level < 3; ++level)
            window.findChild<QLineEdit*>(QLatin1String(boxes[level]))->setText(codes[level]);
        click(window.findChild<QWidget*>(QStringLiteral("Command3D1")));
    };
    const auto expectStored = [&](const QString (&codes)[3]) {
        const char* const fields[3] = {"NOTRE1", "NOTRE2", "NOTRE3"};
        for (int level = 0; level < 3; ++level)
            EXPECT_EQ(rt::CStr(storedInFirstRow(QStringLiteral("DAMUS"), QLatin1String(fields[level]))),
                      LevelCodeCipher::StoredForm(codes[level]))
                << fields[level];
    };
    std::unique_ptr<admin::Form53> first = opened(stations[0]);
    std::unique_ptr<admin::Form53> second = opened(stations[1]);
    const QString earlier[3] = {"BBBBBB", "CCCCCC", "DDDDDD"};
    save(*second, earlier);
    expectStored(earlier);
    const QString later[3] = {"QWERTY", "ASDFGH", "ZXCVBN"};
    save(*first, later);
    EXPECT_FALSE(first->isLoaded()) << "a stored save closes the window";
    expectStored(later);
}

}  // namespace
}  // namespace vorna::test
