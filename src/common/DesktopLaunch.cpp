/*
 * Builds desk::Launch requests for mail, the web browser, a map search, files and sibling
 * programs, and starts them through the desktop. The build functions only take options or text and
 * return a launch. The start functions read program-wide settings or the program's folder and hand
 * the request to run, which drops the result. Only startSiblingProgram reports whether the launch
 * happened.
 */
#include "common/DesktopLaunch.h"

#include "common/AppFolder.h"
#include "common/ProgramState.h"

#include <QFileInfo>

namespace vorna::launch {

namespace {

// Compared whole against the settings' Variants: "P" and "I" pick the program path, "E" and "O"
// pick the program.
const Variant Portuguese("P");
const Variant English("I");
const Variant OutlookExpress("E");
const Variant Outlook("O");

void run(const desk::Launch& request)
{
    // A missing program or a desktop without a handler is not the user's concern here.
    (void)desk::desktop().launch(request);
}

// The command line gets the address untrimmed, the mailto address gets it trimmed, and MailBody
// fills the body of both.
desk::Launch outlookExpressLaunch(const QString& path, const QString& address, const QString& subject)
{
    const QString commandLine = path + OutlookExpressSwitch + address + "?subject=" + subject + "&body=" + MailBody;
    return desk::commandLineOpeningUrl(commandLine, desk::mailtoUrl(address.trimmed(), subject, MailBody),
                                       desk::MaximizedFocus);
}

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

std::optional<desk::Launch> mailLaunch(const Variant& windowsLanguage, const Variant& mailProgram,
                                       const QString& address, const QString& name)
{
    const bool portuguese = windowsLanguage == Portuguese;
    // A language other than "P" or "I" gives no launch, whatever the mail program.
    if (!portuguese && !(windowsLanguage == English))
        return std::nullopt;
    if (mailProgram == OutlookExpress) {
        return outlookExpressLaunch(portuguese ? OutlookExpressPortuguese : OutlookExpressEnglish, address,
                                    GreetingPrefix + name);
    }
    if (mailProgram == Outlook) {
        const QString commandLine =
            (portuguese ? OutlookPortuguese : OutlookEnglish) + OutlookSwitch + address + OutlookSubjectPart;
        // The mailto subject is the text after the first '=' of OutlookSubjectPart,
        // percent-decoded into "Entre em Contato com nossa Corretora".
        const QString subject =
            QUrl::fromPercentEncoding(OutlookSubjectPart.mid(OutlookSubjectPart.indexOf('=') + 1).toUtf8());
        return desk::commandLineOpeningUrl(commandLine, desk::mailtoUrl(address.trimmed(), subject),
                                           desk::MaximizedFocus);
    }
    return std::nullopt;
}

void startMail(const QString& address, const QString& name)
{
    // Checked before the settings are read, so a blank address does nothing at all.
    if (blank(address))
        return;
    const ProgramState& s = state();
    if (auto request = mailLaunch(s.settings.WindowsLanguageOption, s.settings.MailProgramOption, address, name))
        run(*request);
}

desk::Launch supportMailLaunch()
{
    return outlookExpressLaunch(OutlookExpressPortuguese, SupportAddress, SupportSubject);
}

void startSupportMail() { run(supportMailLaunch()); }

desk::Launch browserLaunch(const QString& webAddress)
{
    return desk::commandLineOpeningUrl(WebBrowser + webAddress, QUrl::fromUserInput(webAddress.trimmed()),
                                       desk::MaximizedFocus);
}

void startBrowser(const QString& webAddress) { run(browserLaunch(webAddress)); }

QString mapQuery(const QString& address, const QString& city, const QString& state)
{
    auto taken = [](const QString& part) { return blank(part) ? QString() : part; };
    // For example, ("Rua A", "  ", "SP") gives "Rua A , ,SP".
    return taken(address) + " ," + taken(city) + " ," + taken(state);
}

desk::Launch webMapLaunch(const QString& query)
{
    // The callers leave the show mode unset (0); the desktop shows the page as it likes.
    return desk::shellOpen(WebMapSearchAddress + query, desk::webUrl(WebMapSearchAddress, query), desk::HiddenWindow);
}

void openWebMap(const QString& address, const QString& city, const QString& state)
{
    run(webMapLaunch(mapQuery(address, city, state)));
}

void openFile(const QString& path) { run(desk::shellOpen(path, desk::MaximizedFocus)); }

desk::Launch siblingProgramLaunch(const QString& fileName)
{
    return desk::commandLineStartingProgram(appFolder() + u'\\' + fileName, appFilePath(fileName), {},
                                            desk::NormalFocus);
}

bool startSiblingProgram(const QString& fileName)
{
    const desk::Launch request = siblingProgramLaunch(fileName);
    // The file check comes first and short-circuits, so a missing file returns false without
    // calling the desktop.
    return QFileInfo(request.program).isFile() && desk::desktop().launch(request);
}

}  // namespace vorna::launch
