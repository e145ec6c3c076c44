/*
 * Supplies two fixed lists of choices, occupations and two-letter state codes. Each list is built
 * once, on its first call, and then handed out by reference, so every caller sees the same list
 * object. Order is as written, not alphabetical, and entries keep their exact spelling and
 * accents, so anything matched against them must be spelled the same way.
 */
#include "common/BrazilianLists.h"

namespace vorna::lists {

// Returns a reference to a function-local static that lives to the end of the program, so the
// reference stays valid after the call.
const QStringList& occupations()
{
    // Entries carry gender endings in parentheses and abbreviations such as "Assal." as plain
    // text; nothing here splits or expands them.
    static const QStringList list = {
        QStringLiteral("Do Lar"),
        QStringLiteral("Estudante"),
        QStringLiteral("Estagiário(a)"),
        QStringLiteral("Vendedor(a)"),
        QStringLiteral("Autônomo(a)"),
        QStringLiteral("Mecânico"),
        QStringLiteral("Motorista"),
        QStringLiteral("Eletrecista"),
        QStringLiteral("Encanador"),
        QStringLiteral("Cabeleireiro(a)"),
        QStringLiteral("Pedagogo(a)"),
        QStringLiteral("Veterinário(a)"),
        QStringLiteral("Pedreiro"),
        QStringLiteral("Relações Públicas"),
        QStringLiteral("Rep.Comercial"),
        QStringLiteral("Médico(a)"),
        QStringLiteral("Dentista"),
        QStringLiteral("Farmaceutico(a)"),
        QStringLiteral("Agricultor"),
        QStringLiteral("Criador"),
        QStringLiteral("Engenheiro(a)"),
        QStringLiteral("Empresário(a)"),
        QStringLiteral("Comerciante"),
        QStringLiteral("Professor(a)"),
        QStringLiteral("Funcionário Público"),
        QStringLiteral("Desportista"),
        QStringLiteral("Assal.Comércio"),
        QStringLiteral("Assal.Indústria"),
        QStringLiteral("Assal.Serviços"),
        QStringLiteral("Assal.Agricultura"),
        QStringLiteral("Assal.Saúde"),
        QStringLiteral("Assal.Const.Civil"),
        QStringLiteral("Assal.Aeroviário"),
        QStringLiteral("Assal.Metroviário"),
        QStringLiteral("Assal.Const.Naval"),
        QStringLiteral("Assal.Cabotagem"),
        QStringLiteral("Piloto Aeronave"),
        QStringLiteral("Jornalista"),
        QStringLiteral("Polícial"),
        QStringLiteral("Militar"),
        QStringLiteral("Político(a)"),
        QStringLiteral("Aposentado(a)"),
        QStringLiteral("Advogado(a)"),
        QStringLiteral("Bancário(a)"),
        QStringLiteral("Taxista"),
        QStringLiteral("Frotista"),
        QStringLiteral("Músico(a)"),
        QStringLiteral("Secretário(a)"),
        QStringLiteral("Corretor de Imóveis"),
        QStringLiteral("Corretor de Seguros"),
        QStringLiteral("Corretor de Ações"),
        QStringLiteral("Revendedor de Autos"),
        QStringLiteral("Prop.Estacionamento"),
        QStringLiteral("Psicólogo(a)"),
        QStringLiteral("Notário"),
        QStringLiteral("Despachante"),
        QStringLiteral("Publicitário(a)"),
        QStringLiteral("Arquiteto(a)"),
        QStringLiteral("Administrador(a)"),
        QStringLiteral("Economista"),
    };
    return list;
}

// Same pattern as occupations: one static list returned by reference. A caller that wants it
// sorted must copy it first, because the list is const.
const QStringList& stateCodes()
{
    // Codes are upper-case two-letter strings. An entry's index is its position here and changes
    // if entries are added or moved.
    static const QStringList list = {
        QStringLiteral("AC"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("RR"), QStringLiteral("RO"),
        QStringLiteral("PA"), QStringLiteral("TO"), QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("GO"),
        QStringLiteral("DF"), QStringLiteral("MG"), QStringLiteral("SP"), QStringLiteral("RJ"), QStringLiteral("ES"),
        QStringLiteral("PR"), QStringLiteral("PB"), QStringLiteral("SC"), QStringLiteral("RS"), QStringLiteral("BA"),
        QStringLiteral("SE"), QStringLiteral("AL"), QStringLiteral("RN"), QStringLiteral("CE"), QStringLiteral("MA"),
        QStringLiteral("PI"), QStringLiteral("FN"), QStringLiteral("PE"),
    };
    return list;
}

}  // namespace vorna::lists
