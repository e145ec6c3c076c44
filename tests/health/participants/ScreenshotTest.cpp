/*
 * Saves pictures of the participant window to the folder named by VORNA_SCREENSHOTS, and skips
 * when that variable is unset. A holder and a dependant with every box filled are added. The
 * window is opened and shown on the dependant's code twice, with a click on Command3D5 between the
 * two openings. A grab of each opening is saved, and a third grab is saved after the window is
 * forced to a fixed 1350 by 270 size.
 */
#include "ParticipantFixture.h"

#include <QDate>
#include <QDir>

namespace vorna {
namespace {

// Pictures of the window for a person to look at; only when
// VORNA_SCREENSHOTS names a folder.
using ParticipantScreens = test::ParticipantFixture;

TEST_F(ParticipantScreens, SavesTheWindowWhenAsked)
{
    const QString target = qEnvironmentVariable("VORNA_SCREENSHOTS");
    if (target.isEmpty())
        GTEST_SKIP() << "VORNA_SCREENSHOTS not set";
    // mkpath also succeeds when the folder already exists, so repeated runs write the same three
    // file names again.
    QDir().mkpath(target);
    // addDependant takes the code returned here for its holder.
    const int holder = addHolder("JOAO CARLOS DA SILVA", {{"CARTAO", "0012345678"}});
    const int code = addDependant("MARIA APARECIDA DA SILVA", holder,
                                  {{"APOLICE", "1.123.456"},
                                   {"ESTIPULANTE", "CONSTRUTORA ALVORADA LTDA"},
                                   {"CPF", "123.456.789-09"},
                                   {"ANIV", Variant::date(QDate(1980, 3, 5))},
                                   {"VALIDADE", Variant::date(QDate(2027, 12, 31))},
                                   {"SENHA", "AB12"},
                                   {"ENDERECO", "AV. PAULISTA 1000"},
                                   {"BAIRRO", "BELA VISTA"},
                                   {"CIDADE", "SAO PAULO"},
                                   {"CEP", "01310100"},
                                   {"UF", "SP"},
                                   {"TELEFONE1", "(11) 3333-4444"},
                                   {"TELEFONE2", "(11) 99999-0000"},
                                   {"EMAIL", "maria@exemplo.com.br"},
                                   {"BANCO", "001"},
                                   {"AGENCIA", "1234-5"},
                                   {"CONTA", "98765-4"}});
    // The first opening and the second, for a person to set side by side (the
    // normal run compares their layouts, ParticipantLayoutTest).
    open();
    showByCode(code);
    // grab renders the form into a pixmap. save returns false when the file cannot be written,
    // which fails the expectation without stopping the test.
    EXPECT_TRUE(form().grab().save(target + "/participants.png"));
    test::click(button("Command3D5"));
    open();
    showByCode(code);
    EXPECT_TRUE(form().grab().save(target + "/participants-second-opening.png"));
    // The size is fixed only after the second grab, so only the third picture shows it.
    form().setFixedSize(1350, 270);
    EXPECT_TRUE(form().grab().save(target + "/participants-outside.png"));
}

}  // namespace
}  // namespace vorna
