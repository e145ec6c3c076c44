// The document header of two workstations on one file, in random order
// (support/TwoWorkstationRun.h).
#include "DocumentEntryFixture.h"

#include "common/MessageTexts.h"
#include "documents/DocumentRecord.h"
#include "platform/runtime/Runtime.h"
#include "support/TwoWorkstationRun.h"

namespace vorna {
namespace {

using DocumentWorkstations = test::DocumentEntryFixture;

TEST_F(DocumentWorkstations, HeaderSavesInRandomOrder)
{
    test::TestedWindow tested;
    tested.name = "document header";
    tested.table = "DOCUMENTOS";
    tested.keyField = "PROPOSTA";
    const auto inCommaForm = [](double v) { return rt::CStr(Variant(v)); };
    const std::vector<QString> texts = {"BRADESCO", "Bradesco", "CAIXA ECONÔMICA", "caixa econômica", "", "  "};
    tested.boxes = {{"BANCO", "Text21", test::BoxKind::TextAsTyped, texts, {}, {}, {}},
                    {"AGENCIA", "Text19", test::BoxKind::TextAsTyped, {"0001", "0002", "Á-3"}, {}, {}, {}},
                    {"NOVAOBS",
                     "Text6",
                     test::BoxKind::TextAsTyped,
                     {"OBS", "obs", "SEM OBSERVAÇÃO", ""},
                     {},
                     {},
                     {},
                     "OBSERVACOES"},
                    {"PENDE", "Text34", test::BoxKind::Text, texts, {}, {}, {}},
                    {"MULTIPLA", "Check1", test::BoxKind::Flag, {}, "S", "N", {}},
                    {"PREMIOLIQ", "MaskEdBox1", test::BoxKind::Rate, {"100", "200", "150,5"}, {}, {}, inCommaForm}};
    // The premium and every figure computed from it go together.
    tested.units = {documents::PremiumAndCommissionUnit};
    // Every save recomputes the unit from its boxes, a Null premium shown as
    // 0 included: another program leaves the premium as the window stored it.
    tested.keptElsewhere = {"PREMIOLIQ"};
    tested.make = [] {
        auto* window = new documents::Form14();
        window->Show();
        return window;
    };
    tested.show = [](ui::Window& w, int number) {
        auto& form = static_cast<documents::Form14&>(w);
        db::Recordset& documents = form.recordsets().DOCUMENTOS;
        documents.FindFirstAsStored(QStringLiteral("PROPOSTA = %1").arg(number));
        if (!documents.NoMatch())
            form.ShowDocument();
    };
    tested.isShown = [](ui::Window& w) {
        return !record::boxText(w.findChild<QWidget*>(QStringLiteral("Text1"))).isEmpty();
    };
    tested.save = [](ui::Window& w) { test::click(w.findChild<QWidget*>(QStringLiteral("Command3D2"))); };
    tested.writesAudit = true;
    tested.recordName = [](ui::Window& w) {
        return record::boxText(w.findChild<QWidget*>(QStringLiteral("Text1"))) + QStringLiteral(" - ") +
               record::boxText(w.findChild<QWidget*>(QStringLiteral("Combo5")));
    };
    // MULTIPLA is stored Null, as an imported document has it: shown unticked.
    // Every other document is one stored before the new observations, which
    // keeps its observations in the old field. The amounts are stored as this
    // window computes them, so a save that changes no figure leaves them.
    int policy = 0;
    test::TwoWorkstationRun(pathOf(QStringLiteral("VORNA.MDB"))).run(tested, [&] {
        test::Fields fields = storedHeaderFields(QStringLiteral("P-%1").arg(++policy));
        if (policy % 2)
            fields.push_back({"NOVAOBS", "OBS"});
        else
            fields.push_back({"OBSERVACOES", "OBS ANTIGA"});
        fields.insert(fields.end(), {{"ENDOSSO", "E"},
                                     {"PREMIOLIQ", Variant(100.0)},
                                     {"PCOMISSAO", Variant(0.0)},
                                     {"VCOMISSAO", Variant(0.0)},
                                     {"VREPASSE", Variant(0.0)},
                                     {"PREMIOBRUTO", Variant(100.0)},
                                     {"JUROS", Variant("N")},
                                     {"VIGENCIAINICIAL", Variant::date(QDate(2024, 2, 1))},
                                     {"VIGENCIAFINAL", Variant::date(QDate(2025, 2, 1))}});
        for (const char* amount : {"ADICIONAL", "ASSCU", "CUSTO", "IOF", "CCO1", "CCO2", "CCO3"})
            fields.push_back({amount, Variant(0.0)});
        for (int p = 1; p <= 5; ++p)
            for (const char* share : {"PROD", "PREP", "VREP"})
                fields.push_back({QStringLiteral("%1%2").arg(QLatin1String(share)).arg(p), Variant(0.0)});
        return addDocument(fields);
    });
}

}  // namespace
}  // namespace vorna
