/*
 * Runs six period reports over a fixed set of events and checks each report's rows and totals.
 * SetUp stores six events dated around February 2016. run() hands a report selector to the period
 * dialog through the shared hand-over state, fills the period 01/02/2016 to 29/02/2016 and returns
 * the launch that the click records. listed() and total() read the produced document, and the
 * single test walks a table of expected results, one per selector.
 */
#include "EventFixture.h"
#include "support/TestAccess.h"

#include "common/WindowRefs.h"
#include "platform/runtime/Runtime.h"

namespace vorna {
namespace {

using test::type;

// Events on either side of February 2016 run through the period dialog's
// reports as the dialog launches them.
class PeriodReports : public test::EventFixture {
protected:
    void SetUp() override
    {
        EventFixture::SetUp();
        // E1 and E5 fall just outside the period, one on each side; E6 has its event in January
        // but its payment on 1 February, so only a report that goes by payment date picks it up.
        codes_ = {
            addEvent("E1", {{"DTEVENTO", day(31, 1, 2016)}, {"DTPROTOCOLO", day(31, 1, 2016)}}),
            addEvent("E2", {{"DTEVENTO", day(1, 2, 2016)},
                            {"DTPROTOCOLO", day(1, 2, 2016)},
                            {"APOLICE", "1234"},
                            {"CARTAO", "321"},
                            {"VLRRECIBO", 100.0}}),
            addEvent("E3", {{"DTEVENTO", day(29, 2, 2016)},
                            {"DTPROTOCOLO", day(29, 2, 2016)},
                            {"DTPAGTO", day(29, 2, 2016)},
                            {"VLRPAGTO", 50.5},
                            {"NEGADO", "N"},
                            {"APOLICE", "1234"},
                            {"CARTAO", "999"},
                            {"VLRRECIBO", 200.0}}),
            addEvent("E4", {{"DTEVENTO", day(15, 2, 2016)},
                            {"DTPROTOCOLO", day(15, 2, 2016)},
                            {"NEGADO", "S"},
                            {"APOLICE", "5555"},
                            {"CARTAO", "321"},
                            {"VLRRECIBO", 300.0}}),
            addEvent("E5", {{"DTEVENTO", day(1, 3, 2016)},
                            {"DTPROTOCOLO", day(1, 3, 2016)},
                            {"DTPAGTO", day(1, 3, 2016)},
                            {"NEGADO", "S"},
                            {"APOLICE", "1234"}}),
            addEvent("E6", {{"DTEVENTO", day(20, 1, 2016)}, {"DTPAGTO", day(1, 2, 2016)}, {"VLRPAGTO", 70.0}}),
        };
    }

    const report::LaunchRecord& run(int selector, const QString& number = {})
    {
        // The dialog learns which report to produce from this hand-over value, so it is set before
        // the dialog is shown.
        state().handOver.CallerCode = Variant(selector);
        ui::Window& dialog = windows::Form70();
        // Unloading before showing gives each case a freshly loaded dialog instead of the previous
        // case's entries.
        dialog.Unload();
        dialog.Show();
        typeDate(controlOf<ui::MaskEdBox>(dialog, "MaskEdBox1"), "01022016");
        typeDate(controlOf<ui::MaskEdBox>(dialog, "MaskEdBox2"), "29022016");
        // Only the policy and card reports take a number; an empty one leaves Text1 untouched.
        if (!number.isEmpty())
            type(controlOf<ui::TextBox>(dialog, "Text1"), number);
        const size_t before = reports.launches.size();
        test::click(controlOf<QWidget>(dialog, "Command3D2"));
        // Exactly one launch per click, and the record returned is the newest one.
        EXPECT_EQ(reports.launches.size(), before + 1);
        return reports.launches.back();
    }

    // The names listed, by their event.
    static QStringList listed(const report::LaunchRecord& launch)
    {
        QStringList out;
        for (const QStringList& row : launch.document->rows)
            out << row.value(1);
        return out;
    }

    static QString total(const report::LaunchRecord& launch, const QString& label)
    {
        for (const auto& [l, value] : launch.document->totals)
            if (l.startsWith(label))
                return value;
        return QStringLiteral("<none>");
    }

    std::vector<int> codes_;
};

TEST_F(PeriodReports, EachReportKeepsItsRowsOfThePeriod)
{
    struct Case {
        int selector;
        const char* file;
        QString number;
        QStringList names;
        QString paid;
        QString receipts;
    };
    // Traced from SetUp: pending lists only E2, since E4 is denied; paid goes by payment date, E6
    // on 1/2 then E3 on 29/2, paying 70 + 50,50 = 120,50 with only E3's receipt of 200,00;
    // included lists E2, E4, E3 by event date with receipts 100 + 300 + 200 = 600,00; policy 1234
    // keeps E2 and E3, since E5 is in March, for 300,00. Amounts use a decimal comma.
    const Case cases[] = {
        {caller::PendingPaymentsReport, "RELPEN.RPT", {}, {"E2"}, "0,00", "100,00"},
        {caller::PaidProceduresReport, "RELPAG.RPT", {}, {"E6", "E3"}, "120,50", "200,00"},
        {caller::IncludedEventsReport, "RELEVE.RPT", {}, {"E2", "E4", "E3"}, "50,50", "600,00"},
        {caller::DeniedEventsReport, "RELNEG.RPT", {}, {"E4"}, "0,00", "300,00"},
        {caller::EventsByPolicyReport, "RELAPO.RPT", "1234", {"E2", "E3"}, "50,50", "300,00"},
        {caller::EventsByCardReport, "RELCAR.RPT", "321", {"E2", "E4"}, "0,00", "400,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const report::LaunchRecord& launch = run(c.selector, c.number);
        EXPECT_EQ(launch.settings.reportFileName, folder() + "\\" + c.file);
        ASSERT_TRUE(launch.succeeded) << launch.failure.toStdString();
        EXPECT_EQ(listed(launch), c.names);
        // The event count must equal the number of rows listed.
        EXPECT_EQ(total(launch, "Eventos:"), QString::number(c.names.size()));
        EXPECT_EQ(total(launch, "Total pago:"), c.paid);
        EXPECT_EQ(total(launch, "Total dos recibos:"), c.receipts);
        EXPECT_EQ(launch.document->orientation, report::Orientation::Landscape);
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
}  // namespace vorna
