// The premium, the commission and the producers' pass-on are recomputed
// together at every save: two workstations' saves never leave a document with
// one's premium or share and the other's rate.
#include "DocumentEntryFixture.h"

#include "common/MessageTexts.h"
#include "documents/DocumentRecord.h"

namespace vorna {
namespace {

class DocumentUnits : public test::DocumentEntryFixture {
protected:
    void SetUp() override
    {
        DocumentEntryFixture::SetUp();
        addProducer(7, 1, QStringLiteral("SETE"));
        open();
    }
    // A document as this window stores it: premium 100 with the rate given,
    // producer 7 on half the commission, the other slots empty.
    int addPremium(double rate)
    {
        test::Fields fields = storedHeaderFields(QStringLiteral("P-1"));
        const double commission = rate * 100 / 100;
        fields.insert(fields.end(), {{"NOVAOBS", "OBS"},
                                     {"PREMIOLIQ", 100.0},
                                     {"ADICIONAL", 0.0},
                                     {"CUSTO", 0.0},
                                     {"IOF", 0.0},
                                     {"ASSCU", 0.0},
                                     {"PREMIOBRUTO", 100.0},
                                     {"PCOMISSAO", rate},
                                     {"PDESCONTO", 0.0},
                                     {"VCOMISSAO", commission},
                                     {"JUROS", "N"},
                                     {"PROD1", 7},
                                     {"PREP1", 50.0},
                                     {"VREP1", commission / 2},
                                     {"VREPASSE", commission / 2},
                                     {"VIGENCIAINICIAL", Variant::date(QDate(2024, 2, 1))},
                                     {"VIGENCIAFINAL", Variant::date(QDate(2025, 2, 1))}});
        for (const char* zero : {"PROD2", "PROD3", "PROD4", "PROD5"})
            fields.push_back({zero, 0});
        for (const char* zero : {"PREP2", "PREP3", "PREP4", "PREP5", "VREP2", "VREP3", "VREP4", "VREP5"})
            fields.push_back({zero, 0.0});
        const int number = addDocument(fields);
        reopen();
        show(number);
        return number;
    }
    void elsewhere(int number, const char* assignments)
    {
        otherWorkstation(QStringLiteral("UPDATE DOCUMENTOS SET %1 WHERE PROPOSTA = %2").arg(assignments).arg(number));
    }
    void save() { test::click(button("Command3D2")); }
    double storedAmount(int number, const char* field) { return stored(number, field).toDouble(); }
};

struct MixCase {
    const char* what;
    double rate;            // stored and shown
    const char* elsewhere;  // the other workstation's stored change
    const char* box;        // what this workstation types
    const char* typed;
    std::vector<std::pair<const char*, double>> kept;  // stored after the refusal
};

const MixCase MixCases[] = {
    {"Premium",
     0,
     "PCOMISSAO = 10, VCOMISSAO = 10, VREP1 = 5, VREPASSE = 5",
     "MaskEdBox1",
     "200",
     {{"PREMIOLIQ", 100}, {"PREMIOBRUTO", 100}, {"PCOMISSAO", 10}, {"VCOMISSAO", 10}}},
    {"ProducerShare",
     10,
     "PCOMISSAO = 20, VCOMISSAO = 20, VREP1 = 10, VREPASSE = 10",
     "MaskEdBox12",
     "100",
     {{"PREP1", 50}, {"VREP1", 10}, {"PCOMISSAO", 20}, {"VREPASSE", 10}}},
};

class DocumentUnitsMix : public DocumentUnits, public ::testing::WithParamInterface<MixCase> {};

// The premium typed over a rate stored elsewhere would be stored with the
// other's commission; a share, with the other's rate beside its pass-on.
TEST_P(DocumentUnitsMix, AFigureTypedOverARateStoredElsewhereIsRefusedNotStoredMixed)
{
    const MixCase& c = GetParam();
    const int number = addPremium(c.rate);
    elsewhere(number, c.elsewhere);
    setBox(c.box, c.typed);
    dialogs.expectOk();
    save();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.lastBox().text.startsWith(msg::ChangedElsewhere + QString::number(number) + " - "))
        << dialogs.lastBox().text.toStdString();
    for (const auto& [field, value] : c.kept)
        EXPECT_EQ(storedAmount(number, field), value) << field;
    EXPECT_TRUE(auditRows().empty());
    EXPECT_EQ(test::text(box(c.box)), c.typed);
    EXPECT_EQ(test::text(box("Text1")), QString::number(number));
}

INSTANTIATE_TEST_SUITE_P(Figures, DocumentUnitsMix, ::testing::ValuesIn(MixCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(DocumentUnits, ASaveChangingNoFigureKeepsTheFiguresStoredElsewhere)
{
    const int number = addPremium(0);
    elsewhere(number, "PCOMISSAO = 10, VCOMISSAO = 10, VREP1 = 5, VREPASSE = 5");
    setBox("Text6", "MINHA OBS");
    save();
    EXPECT_EQ(stored(number, "NOVAOBS").toString(), "MINHA OBS");
    EXPECT_EQ(storedAmount(number, "PCOMISSAO"), 10);
    EXPECT_EQ(storedAmount(number, "VCOMISSAO"), 10);
    EXPECT_EQ(storedAmount(number, "VREP1"), 5);
    EXPECT_EQ(auditRows().size(), 1u);
}

// An imported document holds no figures; the first save of each workstation
// computes them from the same boxes, so the second one's is no change.
TEST_F(DocumentUnits, TwoSavesOfADocumentWithoutFiguresComputeTheSameAndAreNotRefused)
{
    test::Fields fields = storedHeaderFields(QStringLiteral("P-2"));
    fields.insert(fields.end(), {{"NOVAOBS", "OBS"},
                                 {"VIGENCIAINICIAL", Variant::date(QDate(2024, 2, 1))},
                                 {"VIGENCIAFINAL", Variant::date(QDate(2025, 2, 1))}});
    const int number = addDocument(fields);
    reopen();
    show(number);
    setBox("Text6", "PRIMEIRA");
    save();
    // The figures as that save stored them, and none.
    QStringList computed, none;
    for (const QString& field : documents::PremiumAndCommissionUnit) {
        const Variant value = stored(number, field.toUtf8().constData());
        computed << QStringLiteral("[%1] = %2").arg(field, value.isNull() ? QStringLiteral("NULL")
                                                                          : QStringLiteral("'%1'").arg(value.toString()));
        none << QStringLiteral("[%1] = NULL").arg(field);
    }
    elsewhere(number, none.join(", ").toUtf8().constData());
    reopen();
    show(number);
    // Stored meanwhile by the other workstation's first save.
    elsewhere(number, computed.join(", ").toUtf8().constData());
    setBox("Text6", "SEGUNDA");
    save();
    EXPECT_TRUE(dialogs.boxes.empty()) << (dialogs.boxes.empty() ? "" : dialogs.lastBox().text.toStdString());
    EXPECT_EQ(stored(number, "NOVAOBS").toString(), "SEGUNDA");
    EXPECT_EQ(auditRows().size(), 2u);
}

}  // namespace
}  // namespace vorna
