/*
 * Carries out every modal exchange with the user through DialogService. Its real form builds Qt
 * dialogs parented to the active window, captioned with the application's title when none is
 * given, and shown application-modal. dialogs() returns a service a test installed, else the real
 * one, and MsgBox, Beep and the runtime's beep handler all go through it. The chosen printer is
 * one process-wide QPrinter that the print dialog edits in place.
 */
#include "platform/dialogs/Dialogs.h"

#include "platform/runtime/Runtime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace vorna::dlg {

namespace {

QWidget* activeParent() { return QApplication::activeWindow(); }

QString captionFor(const QString& title) { return title.isEmpty() ? applicationTitle() : title; }

class QtDialogService final : public DialogService {
public:
    Answer message(const MessageRequest& request) override
    {
        QMessageBox box(activeParent());
        box.setWindowTitle(captionFor(request.title));
        // Names and addresses typed by users end up in these texts: never read them as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(request.text);
        // Only Exclamation shows an icon.
        box.setIcon(request.icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
        if (request.buttons == Buttons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            // Enter picks Yes and Escape picks No. In the Ok box every way out, Escape included,
            // gives Ok.
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            // The staff read Portuguese; the captions must not depend on an installed translation.
            box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
            box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        } else {
            box.setStandardButtons(QMessageBox::Ok);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
        }
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        if (request.buttons == Buttons::Ok)
            return Answer::Ok;
        // Any ending but a click on Yes, closing the window included, answers No.
        return box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
    }

    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        QInputDialog input(activeParent());
        input.setWindowTitle(captionFor(title));
        input.setLabelText(prompt);
        input.setTextValue(defaultText);
        input.setCancelButtonText(QStringLiteral("Cancelar"));
        input.setWindowModality(Qt::ApplicationModal);
        // Cancel or Escape gives nullopt, so callers can tell it from an accepted empty entry.
        if (input.exec() != QDialog::Accepted)
            return std::nullopt;
        return input.textValue();
    }

    bool choosePrinter(QWidget* parent) override
    {
        // The dialog edits the shared printer itself, so later prints follow what the user
        // accepted here.
        QPrintDialog chooser(&selectedPrinter(), parent ? parent : activeParent());
        return chooser.exec() == QDialog::Accepted;
    }

    void beep() override { QApplication::beep(); }
};

QtDialogService& realService()
{
    static QtDialogService service;
    return service;
}

DialogService* installed = nullptr;

}  // namespace

DialogService& dialogs() { return installed ? *installed : realService(); }

void setDialogService(DialogService* service) { installed = service; }

QString applicationTitle() { return QStringLiteral("Vorna"); }

QPrinter& selectedPrinter()
{
    // Never destroyed: a printer torn down after the application object is gone
    // can reach into an unloaded print backend.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    // Allocated once on first use, so every caller gets the same printer.
    return *printer;
}

Answer MsgBox(const QString& text, Buttons buttons, const QString& title, Icon icon)
{
    rt::BeforeUserWait();
    return dialogs().message(MessageRequest{text, title, buttons, icon});
}

void Beep() { dialogs().beep(); }

void routeRuntimeBeep()
{
    // The lambda looks up dialogs() at each beep, so a service installed later still receives it.
    rt::setBeepHandler([] { dialogs().beep(); });
}

}  // namespace vorna::dlg
