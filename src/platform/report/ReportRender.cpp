/*
 * Draws a report document on paged devices and writes it out as PDF or plain text. paintDocument
 * sets the page layout, opens one painter and calls paintPage for each page index in turn.
 * paintPage lays that page's lines on a fixed-pitch grid of doc.columns by doc.linesPerPage and
 * scales the grid to the paint area. writePdf runs paintDocument on a QPdfWriter over a QSaveFile,
 * and writeText streams the body lines through forEachBodyLine. Both replace the target only when
 * the save file commits, and return an empty string on success or the error text.
 */
#include "platform/report/ReportRender.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace vorna::report {

namespace {

// Glyphs are laid out at this pixel size and the whole page scaled to fit.
constexpr int BaseFontPixels = 100;

// Every size is relative to the 100-pixel base, since paintPage scales the whole grid afterwards;
// the title font is the bold base times TitleScale.
QFont gridFont(bool bold, double scale = 1.0)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPixelSize(int(BaseFontPixels * scale));
    f.setBold(bold);
    return f;
}

}  // namespace

void paintPage(QPainter& painter, const QRectF& area, const ReportDocument& doc, int page)
{
    // Looks the page up by index and draws it with the overload below.
    paintPage(painter, area, doc, doc.page(page));
}

void paintPage(QPainter& painter, const QRectF& area, const ReportDocument& doc, const ReportPage& page)
{
    // The column width is the advance of 'M' in the normal font, measured on the painter's own
    // device. The line height is the font height. Lines past linesPerPage are never drawn.
    const QFont normal = gridFont(false);
    const QFont bold = gridFont(true);
    const QFont title = gridFont(true, TitleScale);
    const QFontMetricsF metrics(normal, painter.device());
    const double charWidth = metrics.horizontalAdvance(u'M');
    const double fontHeight = metrics.height();
    const int lines = doc.linesPerPage;

    // One scale for both directions keeps the glyphs' shape; the lines spread
    // over the height of the area.
    const double scale = std::min(area.width() / (doc.columns * charWidth), area.height() / (lines * fontHeight));
    const double lineHeight = area.height() / lines / scale;

    // The save and restore around the translate and scale return the caller's painter to its
    // earlier state.
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    painter.setPen(Qt::black);
    // The grid's full width in unscaled units, spanned by rules and used to centre titles.
    const double width = doc.columns * charWidth;
    const auto& pageLines = page.lines;
    // Stops at whichever is shorter, the page's lines or the lines a page holds.
    for (int i = 0; i < int(pageLines.size()) && i < lines; ++i) {
        const ReportLine& line = pageLines[i];
        const double top = i * lineHeight;
        switch (line.style) {
        case ReportLine::Style::Rule: {
            QPen pen(Qt::black);
            // The rule's pen is a sixteenth of the font height. It is set back to the plain pen
            // afterwards so later text does not use the thick one.
            pen.setWidthF(fontHeight / 16);
            painter.setPen(pen);
            painter.drawLine(QPointF(0, top + lineHeight / 2), QPointF(width, top + lineHeight / 2));
            painter.setPen(Qt::black);
            break;
        }
        case ReportLine::Style::Title: {
            painter.setFont(title);
            // A title shows only its first cell; with no cells an empty string is drawn.
            const QString text = line.cells.empty() ? QString() : line.cells.front().text;
            // The box starts 0.15 of a line above its row and is TitleScale lines tall, so the
            // larger text stays centred on its row.
            painter.drawText(QRectF(0, top - lineHeight * 0.15, width, lineHeight * TitleScale),
                             Qt::AlignHCenter | Qt::AlignVCenter, text);
            break;
        }
        case ReportLine::Style::Heading:
        case ReportLine::Style::Normal: {
            painter.setFont(line.style == ReportLine::Style::Heading ? bold : normal);
            // The baseline centres the glyph box in the row. With lineHeight 117, ascent 93 and
            // descent 24 it falls at top + 93.
            painter.drawText(QPointF(0, top + (lineHeight + metrics.ascent() - metrics.descent()) / 2),
                             line.text(doc.columns));
            break;
        }
        }
    }
    painter.restore();
}

// With keepPaperSize only the orientation changes and the device keeps its paper and margins;
// otherwise the page becomes A4 with 12 mm margins. Returns false when the painter cannot begin, a
// new page fails, or ending the painter fails.
bool paintDocument(QPagedPaintDevice& device, const ReportDocument& doc, bool keepPaperSize)
{
    const auto orientation = doc.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (keepPaperSize) {
        device.setPageOrientation(orientation);
    } else {
        device.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    }
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // Only the paint rectangle's size is used; the area starts at the painter's origin.
    const QRectF area(QPointF(0, 0), QSizeF(paint.size()));
    // Pages in order: each is laid out as the rows stream by, none kept after.
    const int count = doc.pageCount();
    for (int i = 0; i < count; ++i) {
        // newPage is called only between pages, so the first page is the one the painter began on.
        // A document with no pages still begins and ends the painter.
        if (i > 0 && !device.newPage())
            return false;
        paintPage(painter, area, doc, i);
    }
    return painter.end();
}

QString writePdf(const ReportDocument& doc, const QString& path)
{
    // If any step fails before commit, the QSaveFile is dropped uncommitted and the existing file
    // stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    {
        // The writer lives only in this block, so it is destroyed before the file is committed.
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("Vorna"));
        if (!paintDocument(writer, doc))
            return QStringLiteral("não foi possível desenhar as páginas");
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QString writeText(const ReportDocument& doc, const QString& path)
{
    // Each line goes out as UTF-8 followed by '\n'. The buffer is written whenever it reaches
    // 65536 bytes, and the rest is written after the last line.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // Written as the rows stream by: no page count needed, no whole report in memory.
    QByteArray out;
    bool written = true;
    doc.forEachBodyLine([&](const QString& line) {
        out += line.toUtf8();
        out += '\n';
        if (out.size() >= (1 << 16)) {
            // Once a write fails, the short-circuit skips every later write, and the failure is
            // reported after all lines have been visited.
            written = written && file.write(out) == out.size();
            out.clear();
        }
    });
    written = written && file.write(out) == out.size();
    if (!written) {
        file.cancelWriting();
        return file.errorString();
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

}  // namespace vorna::report
