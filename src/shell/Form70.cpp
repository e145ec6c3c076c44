/*
 * Period report dialog. Form_Load reads the selector left in CallerCode, finds its row in
 * PeriodReports and sets the caption; for the policy and card reports it also shows the number
 * prompt and box. The print button checks that both dates, and the number where one is needed, are
 * filled. It then splits each date into day, month and year numbers with datePart and passes them,
 * with the number, as formulas to the report control. The report file is the row's file under the
 * application folder, and the report is started last. The close button enables the main menu again
 * before unloading.
 */
#include "shell/Form70.h"

#include "common/AppFolder.h"
#include "common/DateCheck.h"
#include "common/KeyFilters.h"
#include "common/ProgramState.h"
#include "common/WindowRefs.h"
#include "platform/controls/ControlEvents.h"
#include "platform/runtime/Runtime.h"

#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {

// One row for each selector the dialog serves; numberPrompt also decides whether Form_Load shows
// Label1 and Text1.
struct PeriodReport {
    int selector;
    const char* caption;
    const char* numberPrompt;  // nullptr: the report asks for no number
    const char* reportFile;
};

const PeriodReport PeriodReports[] = {
    {caller::PendingPaymentsReport, "Pagamentos Pendentes por Período", nullptr, "\\RELPEN.RPT"},
    {caller::PaidProceduresReport, "Pagamentos por Período", nullptr, "\\RELPAG.RPT"},
    {caller::IncludedEventsReport, "Eventos por Período", nullptr, "\\RELEVE.RPT"},
    {caller::DeniedEventsReport, "Eventos Negados por Período", nullptr, "\\RELNEG.RPT"},
    {caller::EventsByPolicyReport, "Eventos por Apólice por Período", "Qual Apólice?", "\\RELAPO.RPT"},
    {caller::EventsByCardReport, "Eventos por Cartão por Período", "Qual Cartão?", "\\RELCAR.RPT"},
};

// Linear search for the first row whose selector equals the given Variant. It returns nullptr when
// none does, and both callers then leave the caption and the report file alone.
const PeriodReport* periodReport(const Variant& selector)
{
    for (const PeriodReport& r : PeriodReports) {
        if (selector == Variant(r.selector))
            return &r;
    }
    return nullptr;
}

// A date part as the reports take it: the number its leading digits form, 0
// when it begins with no digit ("05" 5, "3_" 3, "__" 0).
QString datePart(const QString& text, int from, int length)
{
    // Digits are read from the left up to the first non-digit, so "2_24" gives 2; qint64 holds a
    // four-digit year with room to spare.
    qint64 number = 0;
    for (QChar ch : rt::Mid(text, from, length)) {
        if (ch < u'0' || ch > u'9')
            break;
        number = number * 10 + (ch.unicode() - u'0');
    }
    return QString::number(number);
}

// The pictures of the two buttons.
QIcon printerPicture()
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(14, 5, 20, 14));  // paper in
    p.setBrush(QColor(96, 110, 128));
    p.drawRoundedRect(QRectF(5, 17, 38, 17), 3, 3);  // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(12, 29, 24, 15));  // paper out
    p.setPen(QPen(QColor(40, 90, 160), 1.5));
    for (int y : {34, 38})
        p.drawLine(QPointF(15, y), QPointF(33, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 210, 90));
    p.drawEllipse(QPointF(37, 22), 2, 2);
    return QIcon(pixmap);
}

QIcon closePicture()
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 60, 30), 1.5));
    p.setBrush(QColor(160, 110, 60));
    p.drawRect(QRectF(8, 5, 22, 38));  // door
    p.setBrush(QColor(230, 190, 80));
    p.drawEllipse(QPointF(25, 25), 2, 2);  // handle
    QPainterPath arrow;
    // Arrow pointing right from the handle, with a shaft from y 21 to 29 and its tip at (45, 25),
    // level with the handle.
    arrow.moveTo(24, 21);
    arrow.lineTo(34, 21);
    arrow.lineTo(34, 15);
    arrow.lineTo(45, 25);
    arrow.lineTo(34, 35);
    arrow.lineTo(34, 29);
    arrow.lineTo(24, 29);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(120, 20, 20), 1.2));
    p.setBrush(QColor(200, 40, 40));
    p.drawPath(arrow);
    return QIcon(pixmap);
}

}  // namespace

namespace shell {

Form70::Form70()
{
    setObjectName(QStringLiteral("Form70"));
    setFixedWithoutCloseBox();
    setWindowFlag(Qt::Tool);  // no task-bar entry
}

void Form70::connectControls()
{
    ui->Command3D2->setIcon(printerPicture());
    ui->Command3D1->setIcon(closePicture());
    // Each icon is drawn at 48x48 and shown 8 pixels narrower and 6 lower than its button; a 40x36
    // button shows it at 32x30.
    for (QPushButton* button : {static_cast<QPushButton*>(ui->Command3D2), static_cast<QPushButton*>(ui->Command3D1)})
        button->setIconSize(button->size() - QSize(8, 6));

    // The dialog opens with the focus in the start date: typing begins at its first position.
    ui->MaskEdBox1->setCursorPosition(0);
    attachDateCheck(ui->MaskEdBox1);
    attachDateCheck(ui->MaskEdBox2);
    // The number box takes only the keys of KeyFilters::CodeKeys.
    KeyFilters::attach(ui->Text1, KeyFilters::CodeKeys);
    ui::on(ui->Command3D2).Click(this, &Form70::Command3D2_Click);
    ui::on(ui->Command3D1).Click(this, &Form70::Command3D1_Click);
}

// The caption and the number box follow the selector the dialog was opened with.
void Form70::Form_Load()
{
    const PeriodReport* report = periodReport(vorna::state().handOver.CallerCode);
    // An unknown selector leaves the caption and the number box as the design has them.
    if (!report)
        return;
    setWindowTitle(QString::fromUtf8(report->caption));
    // Only the policy and card reports make Label1 and Text1 visible; nothing here hides them
    // again.
    if (report->numberPrompt) {
        ui->Label1->setText(QString::fromUtf8(report->numberPrompt));
        ui->Label1->setVisible(true);
        ui->Text1->setVisible(true);
    }
}

void Form70::Command3D2_Click()
{
    // If either date box has no typed characters, the click ends with no message and no report.
    if (ui->MaskEdBox1->ClipText().isEmpty() || ui->MaskEdBox2->ClipText().isEmpty())
        return;
    const Variant& selector = vorna::state().handOver.CallerCode;
    // Decided from the selector itself rather than from the table's numberPrompt, which marks the
    // same two reports.
    const bool byNumber =
        selector == Variant(caller::EventsByPolicyReport) || selector == Variant(caller::EventsByCardReport);
    if (byNumber && rt::Trim(ui->Text1->text()).isEmpty())
        return;

    const QString start = ui->MaskEdBox1->Text();
    const QString end = ui->MaskEdBox2->Text();
    report::ReportControl& rpt = *ui->CrystalReport1;
    // After the reset, formula slots 0 to 5 get D1, M1 and A1 from the start text and D2, M2 and
    // A2 from the end text, taken at positions 1, 4 and 7. With positions counted from 1, a start
    // of "05/03/2024" gives D1 = 5, M1 = 3 and A1 = 2024. Slot 6 gets APOL only for the two number
    // reports, with the number in quotes, as in APOL = '1234'.
    rpt.reset();
    rpt.setFormulas(0, QStringLiteral("D1 = ") + datePart(start, 1, 2));
    rpt.setFormulas(1, QStringLiteral("M1 = ") + datePart(start, 4, 2));
    rpt.setFormulas(2, QStringLiteral("A1 = ") + datePart(start, 7, 4));
    rpt.setFormulas(3, QStringLiteral("D2 = ") + datePart(end, 1, 2));
    rpt.setFormulas(4, QStringLiteral("M2 = ") + datePart(end, 4, 2));
    rpt.setFormulas(5, QStringLiteral("A2 = ") + datePart(end, 7, 4));
    // The card number goes into APOL as well.
    if (byNumber)
        rpt.setFormulas(6, QStringLiteral("APOL = '") + ui->Text1->text() + u'\'');
    // When no row matches the selector, no file name is set here.
    if (const PeriodReport* report = periodReport(selector))
        rpt.setReportFileName(appFolder() + QString::fromUtf8(report->reportFile));
    // Started only after every formula and the file name are in place.
    rpt.setAction(1);
}

void Form70::Command3D1_Click()
{
    // The main menu waits disabled while this dialog is open, so it is enabled before this window
    // unloads.
    windows::Form2().Enable();
    Unload();
}

}  // namespace shell

ui::Window& windows::Form70() { return ui::windowRef<shell::Form70>(); }

}  // namespace vorna
