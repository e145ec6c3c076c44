/*
 * Holds the module-wide report sink, failure handler and company name, and runs a ReportControl's
 * current settings through the engine. A window changes the current settings through the setters,
 * then calls setAction(1), run() or runTrappingFailure(), which all go through launch(). launch()
 * fills a LaunchRecord, renders the document with runReport, and then either writes the print file
 * or opens a preview when no sink is installed. The sink, when present, receives the record
 * whether the run succeeded or failed. reset() copies the design settings back over whatever
 * earlier launches left.
 */
#include "platform/report/ReportControl.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRender.h"

namespace vorna::report {

namespace {

// Not owned. While it is set, launch() hands every record to it and opens no preview window.
ReportSink* installedSink = nullptr;
// Kept as a function-local static, built on its first call; an empty handler means failures fall
// back to a plain message box.
FailureHandler& failureHandler()
{
    static FailureHandler handler;
    return handler;
}
QString& company()
{
    static QString name;
    return name;
}

// run() is the only caller, so failures from runTrappingFailure() never reach the handler or the
// box.
void reportFailure(const ReportFailure& failure)
{
    if (failureHandler())
        failureHandler()(failure);
    else
        dlg::MsgBox(failure.message());
}

}  // namespace

void setReportSink(ReportSink* sink) { installedSink = sink; }
ReportSink* reportSink() { return installedSink; }
void setFailureHandler(FailureHandler handler) { failureHandler() = std::move(handler); }
void setCompanyName(const QString& name) { company() = name; }
QString companyName() { return company(); }

// Kept hidden at zero size with no focus, so it can never be seen or tabbed into. The current
// settings start as a copy of the design settings.
ReportControl::ReportControl(QWidget* parent, Destination designDestination) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(0, 0);
    hide();
    design_.destination = designDestination;
    current_ = design_;
}

// Both are set so that the current destination matches the new design setting, as it would right
// after reset().
void ReportControl::setPrintsToFile(bool toFile)
{
    design_.destination = toFile ? Destination::File : Destination::Window;
    current_.destination = design_.destination;
}

void ReportControl::reset() { current_ = design_; }

// Assignments are keyed by index: setting the same index again replaces the earlier assignment.
void ReportControl::setFormulas(int index, const QString& assignment) { current_.formulas[index] = assignment; }

void ReportControl::setAction(int action)
{
    if (action == 1)
        run();
}

bool ReportControl::run()
{
    const std::optional<ReportFailure> failure = launch();
    if (failure)
        reportFailure(*failure);
    return !failure;
}

std::optional<ReportFailure> ReportControl::runTrappingFailure() { return launch(); }

std::optional<ReportFailure> ReportControl::launch()
{
    LaunchRecord record;
    record.control = objectName();
    const QWidget* top = window();
    // When the control is itself the top window, so it has no parent, the owner stays empty.
    record.owner = top != this ? top->objectName() : QString();
    record.settings = current_;
    const LaunchSettings& s = record.settings;
    // Clears the document, so a failing record never carries a partial report. The sink still
    // hears of the failure.
    auto failed = [&](const ReportFailure& failure) {
        record.failure = failure.message();
        record.document.reset();
        if (installedSink)
            installedSink->launched(record);
        return std::optional<ReportFailure>(failure);
    };
    // The flag is read and cleared before the try block, so even a run that fails uses up a
    // selection set for it. The next launch then treats that formula as left over from an earlier
    // run.
    const bool selectionLeft = !selectionSetForRun_;
    selectionSetForRun_ = false;
    try {
        ReportRequest request{s.reportFileName, s.selectionFormula, s.formulas, selectionLeft};
        std::shared_ptr<ReportDocument> doc = runReport(request, companyName());
        record.document = doc;
        if (s.destination == Destination::File) {
            if (s.printFileName.trimmed().isEmpty())
                throw ReportFailure(ReportFailure::Kind::Output, s.reportFileName,
                                    QStringLiteral("Nenhum arquivo de saída foi indicado para o relatório."));
            const QString path = resolveReportPath(s.printFileName);
            // Only a ".pdf" ending, in any case, picks PDF; for example "out.PDF" goes to writePdf
            // and "out.txt" goes to writeText. An empty reason means the file was written.
            const QString why = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? writePdf(*doc, path)
                                                                                          : writeText(*doc, path);
            if (!why.isEmpty())
                throw ReportFailure(ReportFailure::Kind::Output, s.reportFileName,
                                    QStringLiteral("Não foi possível gravar %1: %2").arg(path, why));
            record.outputFile = path;
        } else if (!installedSink) {
            auto* preview = new ReportPreview(doc, s);
            preview->show();
            preview->raise();
            preview->activateWindow();
        }
    } catch (const ReportFailure& failure) {
        return failed(failure);
    } catch (const std::exception& e) {
        // Nothing may escape into the window's handler: the window stays usable.
        return failed(
            ReportFailure(ReportFailure::Kind::Database, s.reportFileName,
                          QStringLiteral("Falha ao emitir o relatório: %1").arg(QString::fromLocal8Bit(e.what()))));
    }
    // Reached only when nothing was thrown; a File run here has already recorded its output path.
    record.succeeded = true;
    if (installedSink)
        installedSink->launched(record);
    return std::nullopt;
}

}  // namespace vorna::report
