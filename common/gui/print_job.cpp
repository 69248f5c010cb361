/*
 * Turns a QPrinter and a QPainter into a line printer. begin opens the painter and draws the first
 * heading, addLine writes one line and starts a new page when it reaches the bottom margin, and
 * end closes the painter. Drawing calls check m_active, so calls after a failed begin or after end
 * do nothing. The destructor calls end, so a job that is left unfinished is still closed.
 */
#include "common/gui/print_job.h"

#include <QPrintDialog>

namespace {

constexpr int FONT_POINTS = 8;
constexpr int TAB_WIDTH = 8;

} // namespace

tcPrintJob::tcPrintJob() : m_printer(QPrinter::ScreenResolution), m_font(QStringLiteral("Lucida Console"), FONT_POINTS)
{
    // The columns of a printout are made of spaces: where "Lucida Console" is missing, the
    // face put in its place must be fixed-pitch too.
    m_font.setStyleHint(QFont::TypeWriter);
    m_font.setFixedPitch(true);
    m_printer.setCopyCount(1);
}

tcPrintJob::~tcPrintJob()
{
    end();
}

int tcPrintJob::begin(const QString& centreTitle, const QString& leftTitle, QWidget* parent)
{
    QPrintDialog dialog(&m_printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return RESULT_CANCELLED;
    return begin(centreTitle, leftTitle);
}

int tcPrintJob::begin(const QString& centreTitle, const QString& leftTitle)
{
    m_centreTitle = centreTitle;
    m_leftTitle = leftTitle;
    m_printer.setDocName(centreTitle + QStringLiteral(" - ") + leftTitle);
    // If the painter cannot start on the printer, the job reports cancelled and stays inactive.
    if (!m_painter.begin(&m_printer))
        return RESULT_CANCELLED;
    m_active = true;
    m_pageWidth = m_printer.width();
    m_pageHeight = m_printer.height();
    m_painter.setFont(m_font);
    const QRect box = m_painter.boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("X"));
    // The line height is the text height plus a tenth. For example, a box 20 units high gives 22,
    // and the top margin then becomes 66.
    m_lineHeight = box.height() + box.height() / 10;
    m_topMargin = 3 * m_lineHeight;
    m_leftMargin = 5 * box.width();
    m_page = 1;
    drawHeading();
    return RESULT_OK;
}

void tcPrintJob::newSection(const QString& leftTitle)
{
    if (!m_active)
        return;
    m_leftTitle = leftTitle;
    startPage();
}

void tcPrintJob::addLine(const QString& text)
{
    if (!m_active)
        return;
    // The bottom margin equals the top margin: a new page starts once the next line's position
    // would lie within three line heights of the bottom.
    if (m_position + m_topMargin >= m_pageHeight)
        startPage();
    m_painter.setPen(m_textColor);
    m_painter.drawText(m_leftMargin, m_position, text);
    m_position += m_lineHeight;
}

void tcPrintJob::addLine(const QString& text, const QList<int>& stops)
{
    addLine(expandTabs(text, stops));
}

void tcPrintJob::end()
{
    if (!m_active)
        return;
    m_painter.end();
    m_active = false;
}

QString tcPrintJob::expandTabs(const QString& text, const QList<int>& stops)
{
    QString expanded;
    qsizetype tab = 0;
    for (const QChar c : text) {
        if (c != u'\t') {
            expanded.append(c);
            continue;
        }
        // Tabs beyond the list of stops fall back to multiples of TAB_WIDTH, and a tab already
        // past its stop adds nothing. Example: with the stops 30, 37 and 50, the first tab pads
        // the 6-character text "** Vol" with spaces out to 30 characters.
        const qsizetype stop = tab < stops.size() ? stops[tab] : TAB_WIDTH * tab;
        if (expanded.size() < stop)
            expanded.append(QString(stop - expanded.size(), u' '));
        ++tab;
    }
    return expanded;
}

void tcPrintJob::startPage()
{
    m_printer.newPage();
    ++m_page;
    drawHeading();
}

void tcPrintJob::drawHeading()
{
    m_position = m_topMargin;
    const QRect band(m_leftMargin, m_position, m_pageWidth - 2 * m_leftMargin, m_lineHeight);
    m_painter.setPen(m_headingColor);
    m_painter.drawText(band, Qt::AlignLeft | Qt::AlignTop, m_leftTitle);
    m_painter.drawText(band, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Page %1").arg(m_page));
    m_painter.setPen(m_titleColor);
    // The centre title is drawn last, in its own colour, in the same band as the left title and
    // the page number.
    m_painter.drawText(band, Qt::AlignHCenter | Qt::AlignTop, m_centreTitle);
    m_position += m_lineHeight;
    m_painter.setPen(m_headingColor);
    m_painter.drawLine(m_leftMargin, m_position, m_pageWidth - m_leftMargin, m_position);
    m_position += m_lineHeight;
}
