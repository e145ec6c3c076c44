/*
 * Sets up the participant window Form5 for tests and stores the rows they need: participants in
 * VIDASAU, holders and dependants linked through CODTIT, and policy documents in DOCUMENTOS. SetUp
 * sets the deletion password the tests type, and participant() and stored() read rows back by
 * code.
 */
#include "ParticipantFixture.h"

#include "common/WindowRefs.h"

namespace vorna::test {

ParticipantFixture::ParticipantFixture() : WindowFixture(windows::Form5, "Text6") {}

void ParticipantFixture::SetUp()
{
    WindowFixture::SetUp();
    // The password the deletion tests enter, with or without surrounding blanks.
    state().settings.DeletionPassword = Variant("Apagar");
}

int ParticipantFixture::addParticipant(const QString& name, const Fields& more)
{
    return addNumbered("VIDASAU", {{"NOME", name}}, more);
}

int ParticipantFixture::addHolder(const QString& name, const Fields& more)
{
    // Defaults come first, so values in more override them: addHolder("ANA", {{"CARTAO", "C-1"}})
    // stores card C-1, while without it "ANA MARIA" gets "C-ANA MA" from the first six characters.
    return addParticipant(name, joined({{"SITUACAO", "Titular"}, {"CARTAO", "C-" + name.left(6)}}, more));
}

int ParticipantFixture::addDependant(const QString& name, int holder, const Fields& more)
{
    // Copies the holder's stored name and card, so the holder must be added first; for a missing
    // holder both read as null.
    const Fields fields{{"SITUACAO", "Dependente"},
                        {"CODTIT", QString::number(holder)},
                        {"NOMTIT", stored(holder, "NOME")},
                        {"CARTIT", stored(holder, "CARTAO")},
                        {"CARTAO", "D-" + name.left(6)}};
    return addParticipant(name, joined(fields, more));
}

int ParticipantFixture::addDocument(int number, const QString& policy, const QString& client, const Fields& more)
{
    // Defaults to branch 1 and type A; more can override these, including setting APOLICE to null.
    addRow("DOCUMENTOS",
           joined({{"PROPOSTA", number}, {"FILIAL", 1}, {"TIPO", "A"}, {"APOLICE", policy}, {"NOMCLIENTE", client}},
                  more));
    return number;
}

db::Recordset ParticipantFixture::participant(int code)
{
    return findRow("VIDASAU", QStringLiteral("CODIGO = %1").arg(code));
}

Variant ParticipantFixture::stored(int code, const char* field)
{
    db::Recordset rs = participant(code);
    // A missing participant gives a null Variant rather than a failure.
    if (rs.NoMatch())
        return Variant::null();
    return rs.field(QLatin1String(field));
}

void ParticipantFixture::fillHolder(const QString& name, const QString& card)
{
    type(box("Text2"), name);
    type(box("Text43"), card);
    choose(list("Combo4"), "Titular");
}

}  // namespace vorna::test
