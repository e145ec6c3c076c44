/*
 * Implements the main menu window. The constructor sets the drawn icon. connectControls sizes the
 * window, routes each listed menu action through ui::runGuarded to its handler, starts a
 * one-second clock and places the clock labels. Form_Load titles the window from program state and
 * opens three recordsets. Form_Unload stops the clock, takes the counts through LeaveMainMenu and
 * then releases the recordsets. Handlers check a right or a level gate and then Show another
 * window. A period report passes its selector through state().handOver and disables this window
 * while the dialog is open. paintEvent draws a backdrop scaled to the window's size.
 */
#include "shell/Form2.h"

#include "common/AppFolder.h"
#include "common/MessageTexts.h"
#include "common/ProgramState.h"
#include "common/WindowRefs.h"
#include "menu_batch/MenuTables.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/Twips.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Runtime.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <cmath>

namespace vorna {

namespace {

const QString TitlePrefix = QStringLiteral("MERIDALVO 2016.06 - 64 bits - ");

// Texts of the gates.
const QString NoModuleAccess = QStringLiteral("DESCULPE, SUA SENHA NÃO PERMITE ACESSAR ESTE MÓDULO");
const QString NoAccessAtAll = QStringLiteral("DESCULPE, MAS VOCÊ NÃO TEM ACESSO!");
const QString LevelCodesAtLevel3 = QStringLiteral("DESCULPE, MAS SUA PIADA É MUITO BOA, AH AH AH");
const QString LevelCodesAtLevel2 = QStringLiteral("DESCULPE, AINDA FALTA MUITO ARROZ E FEIJÃO!");
const QString ParametersBelowLevel1 = QStringLiteral("VOCÊ NÃO POSSUI PERMISSÃO!");

// A session whose level word is neither Medium nor Minimum, an unset one included, passes both
// checks.
bool atLevel2() { return vorna::state().session.AccessLevelWord == level::Medium; }
bool atLevel3() { return vorna::state().session.AccessLevelWord == level::Minimum; }

// A level gate: at the levels it names the text is shown under "ATENÇÃO!" and
// the item does nothing more. Any other level word passes.
bool refused(bool byLevel, const QString& text)
{
    // refused returns its own condition, so a caller can write if (refused(...)) return; and stop
    // after the message.
    if (byLevel)
        msg::refusedByLevel(text);
    return byLevel;
}
// At the Medium word this shows text and returns true. At any word other than Medium or Minimum it
// shows nothing and returns false.
bool refusedAtLevels2And3(const QString& text) { return refused(atLevel2() || atLevel3(), text); }

// The shield with a cross of the window's icon and background.
QPainterPath shieldPath(const QRectF& r)
{
    QPainterPath p;
    const double w = r.width();
    const double h = r.height();
    p.moveTo(r.left() + w / 2, r.top());
    p.cubicTo(r.left() + w * 0.70, r.top() + h * 0.09, r.left() + w * 0.86, r.top() + h * 0.11, r.right(),
              r.top() + h * 0.12);
    p.cubicTo(r.right(), r.top() + h * 0.55, r.left() + w * 0.84, r.top() + h * 0.82, r.left() + w / 2, r.bottom());
    p.cubicTo(r.left() + w * 0.16, r.top() + h * 0.82, r.left(), r.top() + h * 0.55, r.left(), r.top() + h * 0.12);
    p.cubicTo(r.left() + w * 0.14, r.top() + h * 0.11, r.left() + w * 0.30, r.top() + h * 0.09, r.left() + w / 2,
              r.top());
    p.closeSubpath();
    return p;
}

QPainterPath crossPath(const QPointF& centre, double size)
{
    // Both bars are size long and size/3 wide with corners of radius half/3; for example, size 24
    // gives 24 by 8 bars. Uniting them keeps the translucent fill from doubling its alpha where
    // they overlap.
    const double arm = size / 2;
    const double half = size / 6;
    QPainterPath upright;
    upright.addRoundedRect(QRectF(centre.x() - half, centre.y() - arm, 2 * half, 2 * arm), half / 3, half / 3);
    QPainterPath across;
    across.addRoundedRect(QRectF(centre.x() - arm, centre.y() - half, 2 * arm, 2 * half), half / 3, half / 3);
    return upright.united(across);
}

void paintEmblem(QPainter& p, const QRectF& r, double opacity)
{
    // save and restore keep the opacity, pen and brush set here from leaking into the rest of
    // paintEvent.
    p.save();
    p.setOpacity(opacity);
    const QPainterPath shield = shieldPath(r);
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0, QColor(255, 255, 255, 70));
    fill.setColorAt(1, QColor(120, 200, 230, 25));
    // The pen width grows with the shield, one sixtieth of its width, but never below 1.5.
    p.setPen(QPen(QColor(255, 255, 255, 150), std::max(1.5, r.width() / 60)));
    p.setBrush(fill);
    p.drawPath(shield);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    // The cross is centred at 45% of the shield's height and spans 46% of its width.
    p.drawPath(crossPath(QPointF(r.center().x(), r.top() + r.height() * 0.45), r.width() * 0.46));
    p.restore();
}

QIcon menuIcon()
{
    // A fixed 64 by 64 pixmap with no device pixel ratio applied.
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(8, 4, 48, 56);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(31, 97, 141));
    fill.setColorAt(1, QColor(11, 37, 69));
    p.setPen(QPen(QColor(230, 240, 248), 2));
    p.setBrush(fill);
    p.drawPath(shieldPath(r));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(crossPath(QPointF(32, 29), 24));
    return QIcon(pixmap);
}

}  // namespace

namespace shell {

Form2::Form2()
{
    setObjectName(QStringLiteral("Form2"));
    setWindowIcon(menuIcon());
}

void Form2::connectControls()
{
    // The menu bar stands above the client area.
    resize(ui::twips(15240), ui::twips(10335) + ui->MenuBar->sizeHint().height());

    // Each action's triggered signal calls the bound member through runGuarded. The member pointer
    // is captured by value per action.
    const auto onClick = [this](QAction* item, void (Form2::*handler)()) {
        connect(item, &QAction::triggered, this,
                [this, handler] { ui::runGuarded([this, handler] { (this->*handler)(); }); });
    };
    onClick(ui->menu23, &Form2::menu23_Click);
    onClick(ui->menu14, &Form2::menu14_Click);
    onClick(ui->menu25, &Form2::menu25_Click);
    onClick(ui->menu11, &Form2::menu11_Click);
    onClick(ui->menupro, &Form2::menupro_Click);
    onClick(ui->menu26, &Form2::menu26_Click);
    onClick(ui->menu27, &Form2::menu27_Click);
    onClick(ui->menu31, &Form2::menu31_Click);
    onClick(ui->menu326, &Form2::menu326_Click);
    onClick(ui->menu3261, &Form2::menu3261_Click);
    onClick(ui->menu3262, &Form2::menu3262_Click);
    onClick(ui->menu327, &Form2::menu327_Click);
    onClick(ui->menuapor, &Form2::menuapor_Click);
    onClick(ui->menucart, &Form2::menucart_Click);
    onClick(ui->menu44, &Form2::menu44_Click);
    onClick(ui->menu42, &Form2::menu42_Click);
    onClick(ui->menu41, &Form2::menu41_Click);
    onClick(ui->menu47, &Form2::menu47_Click);
    onClick(ui->menu46, &Form2::menu46_Click);
    onClick(ui->menu49, &Form2::menu49_Click);
    onClick(ui->menu511, &Form2::menu511_Click);
    onClick(ui->menu0, &Form2::menu0_Click);

    // The clock runs from the moment the window loads.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The first tick comes one second after start, so the clock labels keep their designed text
    // until then.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { ui::runGuarded([this] { Timer1_Timer(); }); });
    Timer1->start();

    ui::on(ui->Text12).LostFocus(this, &Form2::Text12_LostFocus);

    placeControls();
}

void Form2::Form_Load()
{
    ProgramState& s = vorna::state();
    // The title is built once at load, from the company name in settings and the session user's
    // display name.
    setWindowTitle(TitlePrefix + s.settings.CompanyName + QStringLiteral("  -   Usuário: ") +
                   s.session.UserDisplayName);
    labelsTable_ = s.MainDatabase.openRecordset(QStringLiteral("TMPETI"));
    clientsTable_ = s.MainDatabase.openRecordset(QStringLiteral("CLIENTES"));
    documentsTable_ = s.MainDatabase.openRecordset(QStringLiteral("DOCUMENTOS"));
    // The hand-over code, the password action and the totals client code are reset at each load.
    s.handOver.SecondCallerCode = Variant(0);
    MenuPasswordAction_ = 0;
    TotalsClientCode = 0;
}

// However the main menu goes (its "Sair", its close box), the counts are taken
// and the backup reminder shown.
void Form2::Form_Unload()
{
    if (Timer1)
        Timer1->stop();
    LeaveMainMenu();
    // The recordsets are released only after LeaveMainMenu, which reads the clients and documents
    // tables.
    labelsTable_ = {};
    clientsTable_ = {};
    documentsTable_ = {};
}

void Form2::closeEvent(QCloseEvent* event)
{
    // While the period report dialog holds it disabled, its close box does nothing.
    if (!isEnabled() && event->spontaneous()) {
        event->ignore();
        return;
    }
    ui::Window::closeEvent(event);
}

// ---- Cadastros

void Form2::menu23_Click()
{
    // At either level 2 or 3 the message is shown and the window is not opened.
    if (refusedAtLevels2And3(NoModuleAccess))
        return;
    windows::Form7().Show();
}

void Form2::menu14_Click()
{
    // This item is refused only at level 3, with the shared module text.
    if (refused(atLevel3(), msg::NoAccessToModule))
        return;
    windows::Form5().Show();
}

void Form2::menu25_Click() { windows::Form14().Show(); }

void Form2::menu11_Click() { windows::Form4().Show(); }

void Form2::menupro_Click()
{
    if (refusedAtLevels2And3(NoModuleAccess))
        return;
    windows::Form6().Show();
}

void Form2::menu26_Click() { windows::Form55().Show(); }

void Form2::menu27_Click()
{
    if (refusedAtLevels2And3(NoModuleAccess))
        return;
    windows::Form43().Show();
}

// ---- Relatórios

void Form2::menu31_Click()
{
    if (refusedAtLevels2And3(NoModuleAccess))
        return;
    report::ReportControl& rpt = *ui->CrystalReport1;
    // The control is lent to other windows, so it is reset and its formula emptied before this
    // report sets it up.
    rpt.reset();
    // The report file sits in the program folder, joined with a backslash.
    rpt.setReportFileName(appFolder() + QStringLiteral("\\RELSEG.RPT"));
    rpt.setSelectionFormula(QString());
    rpt.setAction(1);
}

void Form2::menu326_Click()
{
    if (refusedAtLevels2And3(NoModuleAccess))
        return;
    // Only this period report is gated. The five that follow open for every level.
    OpenPeriodReport(caller::PendingPaymentsReport);
}

void Form2::menu3261_Click() { OpenPeriodReport(caller::PaidProceduresReport); }
void Form2::menu3262_Click() { OpenPeriodReport(caller::IncludedEventsReport); }
void Form2::menu327_Click() { OpenPeriodReport(caller::DeniedEventsReport); }
void Form2::menuapor_Click() { OpenPeriodReport(caller::EventsByPolicyReport); }
void Form2::menucart_Click() { OpenPeriodReport(caller::EventsByCardReport); }

// The dialog reads the selector when it loads and when it runs; the main menu
// waits, disabled, until the dialog's close button.
void Form2::OpenPeriodReport(int selector)
{
    // The selector is written before Show, because the dialog reads it when it loads.
    vorna::state().handOver.CallerCode = Variant(selector);
    windows::Form70().Show();
    // Disabling after Show leaves the dialog usable. While this window is disabled, closeEvent
    // ignores its close box.
    Disable();
}

// ---- Operações

void Form2::menu44_Click() { windows::Form54().Show(); }
void Form2::menu42_Click() { windows::Form11().Show(); }
void Form2::menu41_Click() { windows::Form10().Show(); }

void Form2::menu47_Click()
{
    // The right is checked before the level. Without ACW, only the right message shows and the
    // level is never looked at.
    if (!vorna::state().session.hasRight(Right::ACW)) {
        msg::refusedByRight();
        return;
    }
    // Level 3 is tested first and each level has its own text. Short-circuiting means at most one
    // message shows.
    if (refused(atLevel3(), LevelCodesAtLevel3) || refused(atLevel2(), LevelCodesAtLevel2))
        return;
    windows::Form53().Show();
}

void Form2::menu46_Click()
{
    if (refusedAtLevels2And3(NoAccessAtAll))
        return;
    windows::Form95().Show();
}

void Form2::menu49_Click()
{
    if (!vorna::state().session.hasRight(Right::ACW)) {
        msg::refusedByRight();
        return;
    }
    // Both the ACW right and a level other than 2 or 3 are needed.
    if (refusedAtLevels2And3(ParametersBelowLevel1))
        return;
    windows::Form42().Show();
}

// ---- Funções Especiais: nothing reads what the dialog chose; prints go to it.

void Form2::menu511_Click() { dlg::dialogs().choosePrinter(this); }

// ---- Sair

void Form2::menu0_Click()
{
    // The counts and the reminder come before the window unloads.
    LeaveMainMenu();
    Unload();
}

void Form2::LeaveMainMenu()
{
    ProgramState& s = vorna::state();
    try {
        // The counts are of the tables as they stand, rows entered since the
        // login included, here or at another workstation.
        clientsTable_.Requery();
        documentsTable_.Requery();
        clientsTable_.MoveLast();
        // Each count is stored right after its own MoveLast. If the clients' MoveLast throws,
        // neither count changes; if only the documents' throws, ClientCount is already updated.
        s.ClientCount = Variant(int32_t(clientsTable_.RecordCount()));
        documentsTable_.MoveLast();
        s.DocumentCount = Variant(int32_t(documentsTable_.RecordCount()));
    } catch (const std::exception&) {
        // An empty table has no last row: the reminder shows the counts as they stand.
    }
    // The reminder is shown whether or not the counting succeeded.
    windows::Form79().Show();
}

void Form2::Timer1_Timer()
{
    // A tick that arrives while the designed controls are absent does nothing.
    if (!ui)
        return;
    // Label3 shows the time and Label1 the date, both as strings from rt::CStr.
    ui->Label3->setText(rt::CStr(rt::Time()));
    ui->Label1->setText(rt::CStr(rt::Date()));
}

// ---- Layout and background

void Form2::placeControls()
{
    if (!ui)
        return;
    ui->MenuBar->setGeometry(0, 0, width(), ui->MenuBar->sizeHint().height());
    // Both clock labels sit with their bottoms 180 twips above the window's bottom. Label3 starts
    // 120 twips past Label1's right edge, so it follows Label1's width.
    const int bottom = height() - ui::twips(180);
    ui->Label1->move(ui::twips(120), bottom - ui->Label1->height());
    ui->Label3->move(ui->Label1->geometry().right() + ui::twips(120), bottom - ui->Label3->height());
}

void Form2::resizeEvent(QResizeEvent* event)
{
    ui::Window::resizeEvent(event);
    // The menu bar and the clock are placed again on every resize.
    placeControls();
}

void Form2::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    const double w = area.width();
    const double h = area.height();

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(16, 52, 92));
    sky.setColorAt(0.55, QColor(11, 37, 69));
    sky.setColorAt(1.0, QColor(6, 22, 42));
    p.fillRect(area, sky);

    // The glow is centred at 74% across and 42% down, the emblem's centre below, so the emblem
    // sits in it.
    QRadialGradient glow(QPointF(w * 0.74, h * 0.42), std::max(w, h) * 0.55);
    glow.setColorAt(0.0, QColor(38, 150, 170, 110));
    glow.setColorAt(1.0, QColor(38, 150, 170, 0));
    p.fillRect(area, glow);

    // Soft waves across the lower part.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i) {
        QPainterPath wave;
        // The wave bases run from 70% to 91% of the height in 3.5% steps, with amplitude and alpha
        // (26 to 56) growing downward.
        const double base = h * (0.70 + i * 0.035);
        const double amplitude = h * (0.035 + i * 0.004);
        wave.moveTo(0, base);
        wave.cubicTo(w * 0.30, base - amplitude, w * 0.55, base + amplitude * 1.4, w, base - amplitude * 0.6);
        p.setPen(QPen(QColor(170, 215, 235, 26 + i * 5), 1.2));
        p.drawPath(wave);
    }

    // The height is capped by both sides: at 1000 by 700 it is min(322, 320) = 320, and the emblem
    // is 275.2 wide.
    const double emblemHeight = std::min(h * 0.46, w * 0.32);
    const QRectF emblem(w * 0.74 - emblemHeight * 0.43, h * 0.42 - emblemHeight * 0.52, emblemHeight * 0.86,
                        emblemHeight);
    paintEmblem(p, emblem, 0.85);

    // The program's name and what it keeps.
    const double left = w * 0.08;
    QFont name(QStringLiteral("Arial"));
    name.setBold(true);
    // The name's size follows the height with a floor of 24 px: a 700 px window gives 59.
    name.setPixelSize(std::max(24, int(h * 0.085)));
    name.setLetterSpacing(QFont::PercentageSpacing, 108);
    p.setFont(name);
    const QFontMetricsF nameMetrics(name);
    const double baseline = h * 0.40;
    // The dark copy, offset 2 right and 3 down, is drawn first, as a shadow under the light one.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QPointF(left + 2, baseline + 3), QStringLiteral("MERIDALVO"));
    p.setPen(QColor(245, 249, 252));
    p.drawText(QPointF(left, baseline), QStringLiteral("MERIDALVO"));

    // The rule sits below the name's descent plus 2% of the height and fades to transparent over
    // 42% of the width.
    const double ruleY = baseline + nameMetrics.descent() + h * 0.02;
    QLinearGradient rule(left, 0, left + w * 0.42, 0);
    rule.setColorAt(0, QColor(90, 200, 210, 220));
    rule.setColorAt(1, QColor(90, 200, 210, 0));
    p.fillRect(QRectF(left, ruleY, w * 0.42, 2), rule);

    QFont line(QStringLiteral("Arial"));
    line.setPixelSize(std::max(12, int(h * 0.032)));
    p.setFont(line);
    p.setPen(QColor(200, 225, 240));
    // The subtitle's baseline is placed one ascent below a 2% gap under the rule.
    const double lineY = ruleY + h * 0.02 + QFontMetricsF(line).ascent();
    p.drawText(QPointF(left, lineY), QStringLiteral("Gestão de Seguros Saúde e Vida em Grupo"));
    QFont small(line);
    small.setPixelSize(std::max(10, int(h * 0.022)));
    p.setFont(small);
    p.setPen(QColor(150, 185, 210));
    p.drawText(QPointF(left, lineY + h * 0.045),
               QStringLiteral("Estipulantes  •  Apólices  •  Titulares e Dependentes  •  Eventos"));

    // A darker band behind the clock.
    QLinearGradient band(0, h - h * 0.08, 0, h);
    // The bottom 8% darkens toward alpha 90, behind the clock labels placed near the bottom.
    band.setColorAt(0, QColor(0, 0, 0, 0));
    band.setColorAt(1, QColor(0, 0, 0, 90));
    p.fillRect(QRectF(0, h - h * 0.08, w, h * 0.08), band);
}

}  // namespace shell

// Gives the main menu window through ui::windowRef for shell::Form2.
ui::Window& windows::Form2() { return ui::windowRef<shell::Form2>(); }

}  // namespace vorna
