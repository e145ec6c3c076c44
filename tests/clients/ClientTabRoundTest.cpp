// Tab and Shift+Tab take the user through every control of the client window,
// those outside its visible area included, and back to where they started.
#include "ClientFixture.h"

namespace vorna::test {
namespace {

using ClientTabRoundTest = ClientFixture;

// Started on an empty window: leaving an empty box checks nothing and looks
// nothing up, so no box asks anything on the way round. A producer is stored,
// so the window opens without its notice of an empty producer register.
TEST_F(ClientTabRoundTest, TabAndShiftTabGoRoundEveryControlOnce)
{
    addProducer(1, 1, "ANA PRODUTORA");
    open();
    const QStringList round = expectTabRound(box("Text2"));
    EXPECT_EQ(round.count("MSFlexGrid1"), 1) << "the result grid is one stop";
    EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
}  // namespace vorna::test
