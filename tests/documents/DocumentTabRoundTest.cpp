// Tab and Shift+Tab take the user through every control of the document window,
// those outside its visible area included, and back to where they started.
#include "DocumentEntryFixture.h"

namespace vorna::test {
namespace {

using DocumentTabRoundTest = DocumentEntryFixture;

// Started on a new document whose header is complete, with an instalment count
// and the first producer: leaving a box then refuses nothing and finds what it
// looks up, so no box asks anything on the way round (an empty first producer
// would send the focus back to the commission). A name listing first puts the
// result grid in the window.
TEST_F(DocumentTabRoundTest, TabAndShiftTabGoRoundEveryControlOnce)
{
    addRow("CLIENTES", {{"CODIGO", 5}, {"NOME", "CLIENTE CINCO"}});
    addProducer(1, 1, "ANA PRODUTORA");
    addDocument({{"NOMCLIENTE", "CLIENTE CINCO"}});
    open();
    dialogs.expectOk("NESTE TIPO DE CONSULTA SÓ SERÃO IDENTIFICADOS OS DOCUMENTOS DESTA FILIAL");
    setBox("Combo5", "CLIENTE CINCO");
    click(button("Command3D4"));
    ASSERT_TRUE(grid()->isVisible());
    dialogs.clear();
    fillHeader();
    setBox("Text20", "12");
    setBox("Text18", "1");

    const QStringList round = expectTabRound(box("Text1"));
    EXPECT_EQ(round.count("MSFlexGrid1"), 1) << "the result grid is one stop";
    EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
}  // namespace vorna::test
