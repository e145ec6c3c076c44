/*
 * Tests the import of a prospect and its chosen quotation offer into the document window. The
 * first group calls the documents::quotation rule functions directly on tables of inputs. The
 * second group drives the window through the DocumentImport fixture. That fixture seeds
 * NAOCLIENTES prospects, plus COTEXTO choice rows and COTACAO quotation rows in the quotation
 * database, then opens the window. Each test types a number into Text27 and leaves it, then checks
 * the boxes and the ImportedProspect values the window keeps for client creation and the item
 * writers.
 */
#include "DocumentEntryFixture.h"

#include "documents/QuotationImport.h"
#include "support/Interact.h"

namespace vorna {
namespace {

namespace q = documents::quotation;

// ---- the rules, as tables ----------------------------------------------------------------

TEST(QuotationImportRules, TheLineOfBusinessComesFromTheVehicleElseFromTheExactOccupation)
{
    const Variant none = Variant::null();
    // Any non-Null vehicle decides the line. Otherwise the occupation must match exactly, so a
    // different case, a missing accent or a leading blank gives no line.
    const struct {
        Variant vehicle, occupation;
        const char* code;  // nullptr: the boxes keep what they held
        const char* name;
    } cases[] = {
        {Variant("GOL"), Variant("Residencial"), "311", "AUTOMOVEL"},
        {Variant(""), none, "311", "AUTOMOVEL"},
        {none, Variant("Residencial"), "761", "MULTIRISCO RESIDENCIAL"},
        {none, Variant("Residencial/Comercial"), "761", "MULTIRISCO RESIDENCIAL"},
        {none, Variant("Cond.Residencial"), "763", "CONDOMÍNIO"},
        {none, Variant("Cond.Comercial"), "763", "CONDOMÍNIO"},
        {none, Variant("Comércio"), "762", "MULTIRISCO EMPRESARIAL"},
        {none, Variant("Indústria"), "762", "MULTIRISCO EMPRESARIAL"},
        {none, Variant("residencial"), nullptr, nullptr},
        {none, Variant("Industria"), nullptr, nullptr},
        {none, Variant(" Residencial"), nullptr, nullptr},
        {none, Variant("Escritório"), nullptr, nullptr},
        {none, none, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const auto line = q::lineOfProspect(c.vehicle, c.occupation);
        // The trace label is the occupation's text, "Null", or "vehicle" when a vehicle decides.
        const QString what = c.vehicle.isNull() ? rt::CStr(c.occupation.isNull() ? Variant("Null") : c.occupation)
                                                : QStringLiteral("vehicle");
        // A nullptr code means no line is expected at all.
        if (!c.code) {
            EXPECT_FALSE(line) << what.toStdString();
            continue;
        }
        ASSERT_TRUE(line) << what.toStdString();
        EXPECT_EQ(line->code, QString::fromUtf8(c.code)) << what.toStdString();
        EXPECT_EQ(line->name, QString::fromUtf8(c.name)) << what.toStdString();
    }
}

// Counts 1, 2, 4, 6, 7, 8 and 10 give plans 1 to 7. Every other count, whether fractional, zero or
// negative, gives an empty name. For example, offer 2 with count 4 is plan 3, which gives
// "PRECO23".
TEST(QuotationImportRules, EachPlanCountNamesItsPriceFieldPerOffer)
{
    // count -> plan; counts of no plan give no field.
    const struct {
        double count;
        int plan;  // 0: none
    } plans[] = {{1, 1}, {2, 2},  {3, 0},  {4, 3},  {5, 0}, {6, 4},   {7, 5}, {8, 6},
                 {9, 0}, {10, 7}, {11, 0}, {12, 0}, {0, 0}, {4.5, 0}, {-1, 0}};
    for (int offer = 1; offer <= 3; ++offer) {
        for (const auto& p : plans) {
            const QString expected = p.plan ? QStringLiteral("PRECO%1%2").arg(offer).arg(p.plan) : QString();
            EXPECT_EQ(q::priceField(offer, p.count), expected) << "offer " << offer << " count " << p.count;
        }
    }
}

// The value number comes before the offer number even when it has two digits, so value 10 of offer
// 2 is "VALOR102".
TEST(QuotationImportRules, ValueFieldsCarryTheValueFirstAndTheOfferSecond)
{
    const struct {
        int value, offer;
        const char* field;
    } cases[] = {
        {1, 1, "VALOR11"}, {1, 3, "VALOR13"},   {2, 1, "VALRO21"},   {2, 3, "VALRO23"},   {3, 2, "VALOR32"},
        {9, 3, "VALOR93"}, {10, 1, "VALOR101"}, {10, 2, "VALOR102"}, {13, 1, "VALOR131"}, {13, 3, "VALOR133"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(q::offerValueField(c.value, c.offer), QLatin1String(c.field));
}

// Only the exact texts "1", "2" and "3" choose an offer; blanks, a leading zero or any other text
// give 0.
TEST(QuotationImportRules, OnlyTheTextsOneToThreeChooseAnOffer)
{
    const std::pair<const char*, int> cases[] = {{"1", 1},  {"2", 2}, {"3", 3}, {" 1", 0}, {"1 ", 0},
                                                 {"01", 0}, {"4", 0}, {"0", 0}, {"", 0},   {"A", 0}};
    for (const auto& [text, offer] : cases)
        EXPECT_EQ(q::offerNumber(QString::fromLatin1(text)), offer) << '"' << text << '"';
}

TEST(QuotationImportRules, TheGrossPremiumSplitsAtTheFixedRate)
{
    const struct {
        double gross, net, iof;  // to the cent
    } cases[] = {{600, 558.76, 41.24}, {1500, 1396.91, 103.09}, {150, 139.69, 10.31}, {0, 0, 0}};
    // Net and IOF are checked to the cent, but their sum must equal the gross exactly, e.g. 558.76
    // + 41.24 = 600.
    for (const auto& c : cases) {
        const q::PremiumSplit split = q::splitGrossPremium(c.gross);
        EXPECT_DOUBLE_EQ(rt::Round(split.net, 2), c.net) << c.gross;
        EXPECT_DOUBLE_EQ(rt::Round(split.iof, 2), c.iof) << c.gross;
        EXPECT_DOUBLE_EQ(split.net + split.iof, c.gross) << c.gross;
    }
    // A gross of 0 gives a net of exactly 0.0, not only one that rounds to it.
    EXPECT_EQ(q::splitGrossPremium(0).net, 0.0);
}

// ---- the import in the window ------------------------------------------------------------

const char* const PremiumBoxes[] = {"MaskEdBox1", "MaskEdBox2", "MaskEdBox3", "MaskEdBox4", "MaskEdBox5"};

class DocumentImport : public test::DocumentEntryFixture {
protected:
    void SetUp() override
    {
        DocumentEntryFixture::SetUp();
        // A fixed clock, so the start dates the import fills in (04/03/2024) are known.
        setNow(QDateTime(QDate(2024, 3, 4), QTime(10, 0)));
    }
    void addProspect(int code, const test::Fields& fields = {})
    {
        addRow(QStringLiteral("NAOCLIENTES"), test::joined({{"CODIGO", code}}, fields));
    }
    // Offer and count are stored as Variants, so cases can store Null, blanks or texts that are no
    // number.
    void addChoice(int code, const Variant& offer, const Variant& count)
    {
        addRow(state().QuotationDatabase, QStringLiteral("COTEXTO"),
               {{"COTACAO", code}, {"VENCE", offer}, {"PARCOT", count}});
    }
    // Every value of offer k is 100 k + the value's number; the prices of
    // offer k are 10 k + the plan's number.
    void addQuotation(int code, const test::Fields& more = {})
    {
        // Offer 2, plan 3 is stored in PRECO23 with the value 23, and value 13 of offer 1 is
        // stored with the value 113. The fields in `more` come after these, and the tests use them
        // to give a price their own value.
        test::Fields fields{{"COTACAO", code}};
        for (int offer = 1; offer <= 3; ++offer) {
            for (int plan = 1; plan <= 7; ++plan)
                fields.emplace_back(QStringLiteral("PRECO%1%2").arg(offer).arg(plan), Variant(10.0 * offer + plan));
            for (int value : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13})
                fields.emplace_back(q::offerValueField(value, offer), Variant(100.0 * offer + value));
        }
        addRow(state().QuotationDatabase, QStringLiteral("COTACAO"), test::joined(fields, more));
    }

    // The window's boxes, reached here only.
    QString shownIn(const char* name) { return test::text(control(name)); }
    // Goes through setBox, so an empty text clears the box.
    void put(const char* name, const QString& text) { setBox(name, text); }
    // The number typed into the quotation box, which is then left with Tab.
    void import(const QString& typed) { enterAndLeave(control("Text27"), typed); }

    // The window's own ImportedProspect values; tests both read them and reset them through this
    // reference.
    documents::ImportedProspectValues& kept() { return values().ImportedProspect; }
    void expectPremiumBoxes(const QString& text)
    {
        for (const char* name : PremiumBoxes)
            EXPECT_EQ(shownIn(name), text) << name;
    }
    // The values of offer k as addQuotation stores them.
    void expectOfferValues(int offer)
    {
        // Values 1 to 10 sit at indexes 0 to 9; value 13 is kept apart as a double.
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(rt::CDbl(kept().ImportedOfferValues[size_t(n - 1)]), 100.0 * offer + n) << "value " << n;
        EXPECT_EQ(kept().ImportedOfferValue13, 100.0 * offer + 13);
    }
    void expectNoOfferValues()
    {
        for (const Variant& value : kept().ImportedOfferValues)
            EXPECT_TRUE(value.isEmpty());
        EXPECT_EQ(kept().ImportedOfferValue13, 0.0);
    }
};

TEST_F(DocumentImport, AProspectAndItsChosenOfferFillANewDocument)
{
    addProspect(12, {{"CODCVORNA", 77},
                     {"NOME", "MARIA PROSPECTO"},
                     {"VEICULO", "GOL 1.0"},
                     {"OCUPAC", "Residencial"},
                     {"A1APOL", "AP-555"},
                     {"A1CIA", "SEGURA"},
                     {"PRODUTOR", 9},
                     {"CPF", "123.456.789-00"},
                     {"ANIV", Variant::date(QDate(1980, 5, 17))},
                     {"CELULAR2", "98888-2222"},
                     {"PRIMHAB", Variant::date(QDate(2000, 1, 2))},
                     {"A1ANO", "1998/1999"},
                     {"A1PLACA", "ABC1234"},
                     {"A1CHASSIS", "9BW"},
                     {"A1RENAVAM", "0012"},
                     {"A1BONUS", "5"},
                     {"ITEM3", "CASA DE PRAIA"},
                     {"NOM1", "JOAO"},
                     {"SEX2", "F"},
                     {"CIV3", "C"},
                     {"REL4", "FILHO"},
                     {"VISTORIA1", Variant::date(QDate(2024, 1, 9))},
                     {"VISTORIA4", Variant::date(QDate(2023, 12, 31))},
                     {"CADA", Variant::date(QDate(2025, 3, 4))}});
    // Offer 2 with count 4 is plan 3, so PRECO23 = 150 is the price. The gross of 600 expected in
    // MaskEdBox5 is 150 × 4, and it splits into 558.76 net and 41.24 IOF.
    addChoice(12, "2", "4");
    addQuotation(12, {{"PRECO23", 150.0}});
    open();
    // Text20 starts at 9 so that the expected "4" shows the count was written.
    put("Text20", "9");

    import("12");
    // A successful import shows no message box.
    EXPECT_TRUE(dialogs.boxes.empty());
    const std::pair<const char*, const char*> boxes[] = {
        {"Text9", "77"},
        {"Text10", "1"},
        {"Combo5", "MARIA PROSPECTO"},
        {"Text4", "311"},
        {"Combo3", "AUTOMOVEL"},
        {"Text13", "AP-555"},
        {"Combo6", "SEGURA"},
        {"Text18", "9"},
        {"Combo1", "VIGENTE"},
        {"Combo2", "APOLICE"},
        {"MaskEdBox7", "04/03/2025"},
        {"MaskEdBox8", "04/03/2024"},
        {"MaskEdBox9", "04/03/2024"},
        {"Text20", "4"},
        {"MaskEdBox2", "0"},
        {"MaskEdBox3", "0"},
        {"MaskEdBox5", "600"},
    };
    for (const auto& [name, text] : boxes)
        EXPECT_EQ(shownIn(name), QString::fromUtf8(text)) << name;
    // The net premium and IOF boxes hold more digits than cents, so they are compared after
    // rounding.
    EXPECT_DOUBLE_EQ(rt::Round(rt::CDbl(Variant(shownIn("MaskEdBox1"))), 2), 558.76);
    EXPECT_DOUBLE_EQ(rt::Round(rt::CDbl(Variant(shownIn("MaskEdBox4"))), 2), 41.24);
    for (const char* date : {"MaskEdBox7", "MaskEdBox8", "MaskEdBox9"})
        EXPECT_EQ(masked(date)->Mask(), "##/##/####") << date;

    // Kept for the client creation ...
    EXPECT_EQ(kept().SearchCpf, Variant("123.456.789-00"));
    EXPECT_EQ(kept().CPF, Variant("123.456.789-00"));
    EXPECT_EQ(kept().NOME, Variant("MARIA PROSPECTO"));
    EXPECT_EQ(rt::CLng(kept().PRODUTOR), 9);
    EXPECT_EQ(kept().ANIV, Variant::date(QDate(1980, 5, 17)));
    EXPECT_EQ(kept().CELULAR2, Variant("98888-2222"));
    EXPECT_EQ(kept().PRIMHAB, Variant::date(QDate(2000, 1, 2)));
    EXPECT_TRUE(kept().EMAIL.isEmpty());
    // ... and for the item writers.
    const documents::ImportedVehicleValues& v = kept().Vehicle;
    EXPECT_EQ(v.ImportedVehicle, Variant("GOL 1.0"));
    // "1998/1999" keeps the part after the slash, and the plate ending is the last character of
    // "ABC1234".
    EXPECT_EQ(v.ImportedVehicleYear, Variant("1999"));
    EXPECT_EQ(v.ImportedVehiclePlate, Variant("ABC1234"));
    EXPECT_EQ(v.ImportedPlateEnding, Variant("4"));
    EXPECT_EQ(v.ImportedVehicleChassis, Variant("9BW"));
    EXPECT_EQ(v.ImportedVehicleRenavam, Variant("0012"));
    EXPECT_EQ(v.ImportedBonusClass, Variant("5"));
    EXPECT_EQ(kept().ImportedRiskLocation, Variant("CASA DE PRAIA"));
    // The digit ending each driver field picks the driver: NOM1 goes to [0], SEX2 to [1], CIV3 to
    // [2] and REL4 to [3].
    EXPECT_EQ(v.ImportedDrivers[0].Name, Variant("JOAO"));
    EXPECT_EQ(v.ImportedDrivers[1].Sex, Variant("F"));
    EXPECT_EQ(v.ImportedDrivers[2].CivilStatus, Variant("C"));
    EXPECT_EQ(v.ImportedDrivers[3].Relationship, Variant("FILHO"));
    EXPECT_TRUE(v.ImportedDrivers[0].Sex.isEmpty());
    // Inspection dates are kept as dd/MM/yyyy text, and VISTORIA2, which the prospect lacks, stays
    // empty.
    EXPECT_EQ(v.ImportedInspectionDates[0], Variant("09/01/2024"));
    EXPECT_TRUE(v.ImportedInspectionDates[1].isEmpty());
    EXPECT_EQ(v.ImportedInspectionDates[3], Variant("31/12/2023"));
    // The choice row named offer 2, so the kept values are offer 2's: 201 to 210 and 213.
    expectOfferValues(2);
}

TEST_F(DocumentImport, WithoutVehicleOrKnownOccupationTheLineAndNullFieldsKeepTheirBoxes)
{
    addProspect(3, {{"OCUPAC", "Indústria"}, {"A1ANO", "99"}});
    addProspect(4, {{"OCUPAC", "industria"}});
    open();
    const std::pair<const char*, const char*> typed[] = {
        {"Text9", "5"}, {"Combo5", "CLIENTE"}, {"Text13", "AP"}, {"Combo6", "CIA"}, {"Text18", "2"}, {"Text20", "6"},
    };
    for (const auto& [name, text] : typed)
        put(name, QString::fromUtf8(text));

    import("3");
    // "Indústria" with its accent matches and gives 762 together with its name.
    EXPECT_EQ(shownIn("Text4"), "762");
    EXPECT_EQ(shownIn("Combo3"), "MULTIRISCO EMPRESARIAL");
    EXPECT_EQ(kept().Vehicle.ImportedVehicleYear, Variant("99"));
    EXPECT_TRUE(kept().Vehicle.ImportedPlateEnding.isEmpty());

    put("Text4", "311");
    put("Combo3", "AUTOMOVEL");
    import("4");
    EXPECT_EQ(shownIn("Text4"), "311");
    EXPECT_EQ(shownIn("Combo3"), "AUTOMOVEL");
    // No field, no change; the branch, status, type and dates always.
    for (const auto& [name, text] : typed)
        EXPECT_EQ(shownIn(name), QString::fromUtf8(text)) << name;
    EXPECT_EQ(shownIn("Text10"), "1");
    EXPECT_EQ(shownIn("Combo1"), "VIGENTE");
    EXPECT_EQ(shownIn("Combo2"), "APOLICE");
    // Prospect 4 has no CADA field, so the end date box holds no digits, while the first test
    // filled it from CADA.
    EXPECT_TRUE(masked("MaskEdBox7")->ClipText().isEmpty());
    // The start date comes from the fixed clock.
    EXPECT_EQ(shownIn("MaskEdBox8"), "04/03/2024");
}

// Only a whole number, blanks around it allowed, names a prospect; anything
// else changes nothing, not even the values kept by an earlier import.
TEST_F(DocumentImport, TheQuotationBoxIsReadAsAWholeNumber)
{
    addProspect(7, {{"NOME", "SETE"}});
    addProspect(1, {{"NOME", "UM"}});
    open();
    const struct {
        const char* typed;
        const char* name;  // nullptr: nothing changes
    } cases[] = {
        {"7", "SETE"},     {" 7 ", "SETE"},  {"007", "SETE"}, {"", nullptr},    {"   ", nullptr},
        {"7a", nullptr},   {"7,0", nullptr}, {"-7", nullptr}, {"7 1", nullptr}, {"*", nullptr},
        {"1 OR", nullptr}, {"'7'", nullptr}, {"99", nullptr},
    };
    for (const auto& c : cases) {
        // Markers in the boxes and in the kept values show whether a refused text changes
        // anything.
        put("Combo5", "ANTES");
        put("Text10", "");
        kept() = {};
        kept().NOME = Variant("KEPT");
        kept().ImportedOfferValue13 = 5.0;
        import(QString::fromLatin1(c.typed));
        const QString what = QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.typed));
        if (c.name) {
            EXPECT_EQ(shownIn("Combo5"), QString::fromLatin1(c.name)) << what.toStdString();
            EXPECT_EQ(kept().NOME, Variant(c.name)) << what.toStdString();
            // An accepted number empties the kept values first, and prospect 7 has no quotation,
            // so value 13 becomes 0.
            EXPECT_EQ(kept().ImportedOfferValue13, 0.0) << what.toStdString();
        } else {
            EXPECT_EQ(shownIn("Combo5"), "ANTES") << what.toStdString();
            EXPECT_EQ(shownIn("Text10"), "") << what.toStdString();
            EXPECT_EQ(kept().NOME, Variant("KEPT")) << what.toStdString();
            EXPECT_EQ(kept().ImportedOfferValue13, 5.0) << what.toStdString();
        }
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

// What each way the quotation side can end leaves: the count box, the premium
// boxes and the offer values (emptied by the import that found its prospect).
TEST_F(DocumentImport, EachEndOfTheQuotationSideLeavesItsBoxes)
{
    const Variant none = Variant::null();
    // Unchanged leaves the "9" put in each premium box, Zeros puts "0" in all of them, and Split
    // puts price × count in the gross box and splits it.
    enum Premium { Unchanged, Zeros, Split };
    const struct {
        const char* what;
        bool choice;
        Variant offer, count;
        bool quotation;
        test::Fields prices;
        const char* countBox;
        Premium premium;
        int valuesOf;  // 0: no offer values
        const char* gross = nullptr;
    } cases[] = {
        {"no choice row", false, none, none, true, {}, "9", Unchanged, 0},
        {"count Null", true, "1", none, true, {}, "1", Unchanged, 0},
        {"count blank", true, "1", "  ", true, {}, "1", Unchanged, 0},
        {"count 0", true, "1", "0", true, {}, "1", Unchanged, 0},
        {"offer Null", true, none, "4", true, {}, "4", Unchanged, 0},
        {"offer blank", true, " ", "4", true, {}, "4", Unchanged, 0},
        {"offer 0", true, "0", "4", true, {}, "4", Unchanged, 0},
        {"no quotation row", true, "1", "4", false, {}, "4", Zeros, 0},
        {"offer 4", true, "4", "4", true, {}, "4", Zeros, 0},
        {"offer with a blank", true, " 1", "4", true, {}, "4", Zeros, 0},
        {"count of no plan", true, "3", "5", true, {}, "5", Zeros, 3},
        {"count 12", true, "1", "12", true, {}, "12", Zeros, 1},
        {"price Null", true, "1", "4", true, {{"PRECO13", none}}, "4", Zeros, 1},
        {"price 0", true, "1", "4", true, {{"PRECO13", 0.0}}, "4", Zeros, 1},
        {"count 1", true, "1", "1", true, {}, "1", Split, 1, "11"},
        {"count as 04", true, "3", "04", true, {{"PRECO33", 150.0}}, "4", Split, 3, "600"},
        {"count 10", true, "3", "10", true, {{"PRECO37", 150.0}}, "10", Split, 3, "1500"},
        {"count 4,4", true, "2", "4,4", true, {}, "4", Zeros, 2},
    };
    // Prospects are numbered 101 onwards, one per case, and all their rows are added before
    // open().
    int code = 100;
    for (const auto& c : cases) {
        ++code;
        addProspect(code);
        if (c.choice)
            addChoice(code, c.offer, c.count);
        if (c.quotation)
            addQuotation(code, c.prices);
    }
    open();
    // code is reset so the second loop pairs each case with its own prospect again.
    code = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++code;
        // Each case starts from 9 in the count and premium boxes and from "OLD" values, so each
        // result shows what the import wrote.
        put("Text20", "9");
        for (const char* name : PremiumBoxes)
            put(name, "9");
        kept().ImportedOfferValues.fill(Variant("OLD"));
        kept().ImportedOfferValue13 = 1.0;

        import(QString::number(code));
        EXPECT_EQ(shownIn("Text20"), QString::fromLatin1(c.countBox));
        switch (c.premium) {
        case Unchanged: expectPremiumBoxes("9"); break;
        case Zeros: expectPremiumBoxes("0"); break;
        case Split:
            // "count 1" on offer 1 gives PRECO11 = 11 × 1 = 11, and "count as 04" on offer 3 gives
            // 150 × 4 = 600.
            EXPECT_EQ(shownIn("MaskEdBox5"), QString::fromLatin1(c.gross));
            // Each box holds 15 significant digits.
            EXPECT_NEAR(rt::CDbl(Variant(shownIn("MaskEdBox1"))) + rt::CDbl(Variant(shownIn("MaskEdBox4"))),
                        rt::CDbl(Variant(QString::fromLatin1(c.gross))), 1e-9);
            EXPECT_EQ(shownIn("MaskEdBox2"), "0");
            EXPECT_EQ(shownIn("MaskEdBox3"), "0");
            break;
        }
        if (c.valuesOf)
            expectOfferValues(c.valuesOf);
        else
            expectNoOfferValues();
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

// A run-time error ends the import silently; what it filled before stays.
TEST_F(DocumentImport, AnErrorEndsTheImportWhereItHappens)
{
    addProspect(1, {{"NOME", "PRIMEIRO"}});
    // Counts "abc" and "40000" each end the import: Text20 keeps its 9, but the status set before
    // the stop stays.
    addChoice(1, "1", "abc");
    addProspect(2, {{"NOME", "SEGUNDO"}});
    addChoice(2, "1", "40000");
    addProspect(3, {{"NOME", "TERCEIRO"}});
    addChoice(3, "1", "2");
    // Value 13 of offer 1 is Null.
    addQuotation(3, {{"VALOR131", Variant::null()}});
    open();

    for (const char* number : {"1", "2"}) {
        put("Text20", "9");
        import(QString::fromLatin1(number));
        EXPECT_EQ(shownIn("Text20"), "9") << number;
        EXPECT_EQ(shownIn("Combo1"), "VIGENTE") << number;
    }
    // The second prospect's name was filled before its error and stays.
    EXPECT_EQ(shownIn("Combo5"), "SEGUNDO");

    // Value 13 Null: values 1 to 10 kept, value 13 and the premium boxes not.
    for (const char* name : PremiumBoxes)
        put(name, "9");
    import("3");
    EXPECT_EQ(shownIn("Text20"), "2");
    // Values 1 to 10 of offer 1 (101 to 110) were kept before value 13 stopped the import, and the
    // premium boxes were never reached.
    EXPECT_EQ(rt::CDbl(kept().ImportedOfferValues[0]), 101.0);
    EXPECT_EQ(rt::CDbl(kept().ImportedOfferValues[9]), 110.0);
    EXPECT_EQ(kept().ImportedOfferValue13, 0.0);
    expectPremiumBoxes("9");
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Each import that finds its prospect starts from nothing: a second prospect
// without CPF, vehicle or quotation leaves none of the first one's values.
TEST_F(DocumentImport, ASecondImportKeepsNothingOfTheFirst)
{
    addProspect(1, {{"CPF", "111"},
                    {"NOME", "PRIMEIRO"},
                    {"VEICULO", "GOL"},
                    {"A1PLACA", "XYZ9876"},
                    {"ITEM3", "LOJA"},
                    {"NOM1", "ANA"},
                    {"VISTORIA2", Variant::date(QDate(2024, 2, 2))}});
    addChoice(1, "1", "2");
    addQuotation(1);
    addProspect(2, {{"NOME", "SEGUNDO"}});
    addChoice(2, "1", "2");
    open();

    import("1");
    EXPECT_EQ(kept().SearchCpf, Variant("111"));
    // "6" is the last character of the plate XYZ9876.
    EXPECT_EQ(kept().Vehicle.ImportedPlateEnding, Variant("6"));
    expectOfferValues(1);

    import("2");
    EXPECT_TRUE(kept().SearchCpf.isEmpty());
    EXPECT_TRUE(kept().CPF.isEmpty());
    EXPECT_EQ(kept().NOME, Variant("SEGUNDO"));
    EXPECT_TRUE(kept().Vehicle.ImportedVehicle.isEmpty());
    EXPECT_TRUE(kept().Vehicle.ImportedVehiclePlate.isEmpty());
    EXPECT_TRUE(kept().Vehicle.ImportedPlateEnding.isEmpty());
    EXPECT_TRUE(kept().Vehicle.ImportedDrivers[0].Name.isEmpty());
    EXPECT_TRUE(kept().Vehicle.ImportedInspectionDates[1].isEmpty());
    EXPECT_TRUE(kept().ImportedRiskLocation.isEmpty());
    expectNoOfferValues();
    EXPECT_EQ(shownIn("Combo5"), "SEGUNDO");
    // Prospect 2 has a choice row but no quotation row, which leaves zeros in the premium boxes,
    // as in the "no quotation row" case above.
    expectPremiumBoxes("0");
}

// "Limpar" forgets the client values only: the item writers still find the
// vehicle and the offer of the last import.
TEST_F(DocumentImport, ClearingForgetsOnlyTheClientValues)
{
    addProspect(1, {{"CPF", "111"}, {"NOME", "PRIMEIRO"}, {"VEICULO", "GOL"}, {"ITEM3", "LOJA"}});
    addChoice(1, "2", "1");
    addQuotation(1);
    open();
    import("1");
    // Command3D1 is "Limpar": SearchCpf and NOME are forgotten, while the vehicle, risk location
    // and offer 2's values stay.
    test::click(button("Command3D1"));
    EXPECT_TRUE(kept().SearchCpf.isEmpty());
    EXPECT_TRUE(kept().NOME.isEmpty());
    EXPECT_EQ(kept().Vehicle.ImportedVehicle, Variant("GOL"));
    EXPECT_EQ(kept().ImportedRiskLocation, Variant("LOJA"));
    expectOfferValues(2);
}

}  // namespace
}  // namespace vorna
