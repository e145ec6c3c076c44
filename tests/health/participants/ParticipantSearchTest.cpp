/*
 * Covers "Consultar" (Command3D4), which looks up by code first, then by part of the name, and
 * asks when both are empty. Also covers the four navigation buttons and "Sair" (Command3D5) with
 * the caller codes in state().handOver. RealBoxesToo replaces the fake dialog service for one
 * scope, so a message also blocks the window with a real modal box while the test acts. The
 * navigation and Sair tests reopen the window after "Sair" so that rows added later, or caller
 * codes set later, are seen.
 */
#include "ParticipantFixture.h"

#include "common/WindowRefs.h"
#include "platform/runtime/Runtime.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <utility>

namespace vorna {
namespace {

using namespace test;
using ParticipantSearchTest = ParticipantFixture;

TEST_F(ParticipantSearchTest, ConsultarByCodeElseByNameElseAsks)
{
    const int joao = addHolder("JOAO SILVA");
    addHolder("MARIA SILVA");
    addHolder("PEDRO");
    open();
    // The code box wins: joao's code is used even though Text2 says PEDRO.
    type(box("Text1"), QString::number(joao));
    type(box("Text2"), "PEDRO");
    click(button("Command3D4"));
    EXPECT_EQ(text(box("Text2")), "JOAO SILVA");

    click(button("Command3D2"));
    // A lower-case part of the name lists both SILVA rows; nothing is shown until a row is picked.
    type(box("Text2"), "silva");
    click(button("Command3D4"));
    EXPECT_TRUE(listBox("List2")->isVisible());
    EXPECT_EQ(items(listBox("List2")), (QStringList{"JOAO SILVA", "MARIA SILVA"}));
    EXPECT_FALSE(shown());
    pickRow(listBox("List2"), 1);
    EXPECT_EQ(text(box("Text2")), "MARIA SILVA");
    EXPECT_TRUE(shown());
    EXPECT_FALSE(listBox("List2")->isVisible());

    click(button("Command3D2"));
    dialogs.expectOk("INFORME O CÓDIGO OU PEDAÇOS DO NOME");
    click(button("Command3D4"));
}

// The scripted fake judges each box; the program's real box then shows it too,
// so the window is blocked as a user sees it, and is answered with Enter.
// `whileFirstBox` is what the user does while the first box is up.
class RealBoxesToo final : public dlg::DialogService {
public:
    // Installs itself as the dialog service when built; the destructor puts the fake back, so the
    // fake must outlive this object.
    RealBoxesToo(FakeDialogs& fake, std::function<void()> whileFirstBox)
        : fake_(fake), whileFirstBox_(std::move(whileFirstBox))
    {
        dlg::setDialogService(this);
    }
    ~RealBoxesToo() override { dlg::setDialogService(&fake_); }

    dlg::Answer message(const dlg::MessageRequest& request) override
    {
        // The fake checks the message and gives the scripted answer, which is what this method
        // returns.
        const dlg::Answer answer = fake_.message(request);
        // Runs once the real box's event loop is going. The action runs for the first box only,
        // because std::exchange empties it; every box is then answered with Return.
        QTimer::singleShot(0, [this] {
            if (auto action = std::exchange(whileFirstBox_, {}))
                action();
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Return);
        });
        // The service is taken out while the real box runs so that the message is not sent back
        // here, then put back for the next message.
        dlg::setDialogService(nullptr);
        dlg::dialogs().message(request);
        dlg::setDialogService(this);
        return answer;
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& text) override
    {
        return fake_.inputBox(prompt, title, text);
    }
    bool choosePrinter(QWidget* parent) override { return fake_.choosePrinter(parent); }
    void beep() override { fake_.beep(); }

private:
    FakeDialogs& fake_;
    std::function<void()> whileFirstBox_;
};

// The caret in the code box, a click on "Consultar": the box's own look-up
// reports the unknown code while the mouse button is down, and the button
// still searches once that message is answered.
TEST_F(ParticipantSearchTest, ConsultarClickedFromAnUnknownCodeReportsItTwiceAndHidesTheNames)
{
    // The names list is shown first so the test can check that the second search hides it.
    addHolder("JOAO SILVA");
    addHolder("MARIA SILVA");
    open();
    type(box("Text2"), "SILVA");
    click(button("Command3D4"));
    ASSERT_TRUE(listBox("List2")->isVisible());

    ui::PictureButton* consultar = button("Command3D4");
    type(box("Text1"), "77");
    // Two NotFound boxes are expected: one from the code box's look-up when focus leaves, and one
    // from the button's own search.
    dialogs.expectOk(NotFound).expectOk(NotFound);
    {
        RealBoxesToo screen(dialogs, [&] { QTest::mouseRelease(consultar, Qt::LeftButton); });
        // Pressing the button moves focus and raises the first box while the button is down; the
        // action releases the mouse inside that box's loop.
        QTest::mousePress(consultar, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(dialogs.texts(), (std::vector<QString>{NotFound, NotFound}));
    EXPECT_FALSE(listBox("List2")->isVisible());
    EXPECT_FALSE(consultar->isDown());
    EXPECT_EQ(form().focusWidget(), consultar);  // no window manager gives the activation back offscreen
}

TEST_F(ParticipantSearchTest, APastedApostropheOrPatternInTheNameFindsOnlyItself)
{
    addHolder("D'AVILA");
    addHolder("DXAVILA");
    addHolder("50% OFF");
    open();
    // Each pair is the pasted name and the number of rows expected. Only "D'A" finds D'AVILA;
    // "D?A", "*", "[D" and "#" find nothing, although as patterns they would match.
    for (const auto& [typed, found] :
         {std::pair{"D'A", 1}, std::pair{"D?A", 0}, std::pair{"*", 0}, std::pair{"[D", 0}, std::pair{"#", 0}}) {
        // The list is cleared before each search so that the count belongs to this search alone.
        listBox("List2")->Clear();
        box("Text2")->setText(typed);
        if (!found)
            dialogs.expectOk(NotFound);
        click(button("Command3D4"));
        EXPECT_EQ(listBox("List2")->ListCount(), found) << typed;
    }
}

TEST_F(ParticipantSearchTest, NamesakesInTheListShowTheOnePicked)
{
    const int first = addHolder("ANA", {{"CARTAO", "A1"}});
    const int second = addHolder("ANA", {{"CARTAO", "A2"}});
    open();
    type(box("Text2"), "ANA");
    click(button("Command3D4"));
    ASSERT_EQ(listBox("List2")->ListCount(), 2);
    pickRow(listBox("List2"), 1);
    const QString picked = text(box("Text1"));
    // The rows carry distinct codes, so picking row 0 in a fresh search must show the other ANA.
    EXPECT_TRUE(picked == QString::number(first) || picked == QString::number(second));
    click(button("Command3D2"));
    type(box("Text2"), "ANA");
    click(button("Command3D4"));
    pickRow(listBox("List2"), 0);
    EXPECT_NE(text(box("Text1")), picked);
}

TEST_F(ParticipantSearchTest, NavigationStopsAtEitherEnd)
{
    open();
    // On an empty table the first button reports NoRecords and shows nothing.
    dialogs.expectOk(msg::NoRecords);
    click(button("Command3D8"));  // empty table
    EXPECT_FALSE(shown());
    // The window is closed and reopened so the two rows added after it are seen.
    click(button("Command3D5"));
    const int a = addHolder("A");
    const int b = addHolder("B");
    open();
    // Command3D8 goes to the first row and Command3D6 to the next. Command3D9 at the first row and
    // Command3D6 at the last report NoRecords and stay. Command3D7 from the first row goes to the
    // last.
    click(button("Command3D8"));
    EXPECT_EQ(text(box("Text1")), QString::number(a));
    dialogs.expectOk(msg::NoRecords);
    click(button("Command3D9"));
    EXPECT_EQ(text(box("Text1")), QString::number(a));
    click(button("Command3D6"));
    EXPECT_EQ(text(box("Text1")), QString::number(b));
    dialogs.expectOk(msg::NoRecords);
    click(button("Command3D6"));
    EXPECT_EQ(text(box("Text1")), QString::number(b));
    click(button("Command3D8"));
    click(button("Command3D7"));
    EXPECT_EQ(text(box("Text1")), QString::number(b));
}

TEST_F(ParticipantSearchTest, SairClosesOrReturnsToTheDocumentWindow)
{
    open();
    click(button("Command3D5"));
    EXPECT_EQ(form().state(), ui::Window::State::NotLoaded);
    // A plain close leaves Form14 hidden; with the document caller code, "Sair" shows Form14.
    EXPECT_FALSE(windows::Form14().isVisible());

    state().handOver.CallerCode = caller::ClientFromDocument;
    // No record code is passed here, so opening reports the client as not found.
    dialogs.expectOk("CLIENTE NAO ENCONTRADO");
    open();
    click(button("Command3D5"));
    EXPECT_EQ(form().state(), ui::Window::State::NotLoaded);
    EXPECT_TRUE(windows::Form14().isVisible());
}

TEST_F(ParticipantSearchTest, SairWithCodesNothingSets)
{
    // Each pair is the caller code set before open() and the value it must hold after "Sair": 142
    // and 23 stay, while 222, 777 and 999 read 0.
    for (const auto& [code, after] :
         {std::pair{142, 142}, std::pair{222, 0}, std::pair{777, 0}, std::pair{999, 0}, std::pair{23, 23}}) {
        state().handOver.CallerCode = code;
        open();
        click(button("Command3D5"));
        EXPECT_EQ(form().state(), ui::Window::State::NotLoaded);
        EXPECT_EQ(rt::CLng(state().handOver.CallerCode), after) << code;
    }
}

}  // namespace
}  // namespace vorna
