#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QPrinter>
#include <QString>

class QWidget;

// The small page printer behind the preset printouts: a heading on every page (left title,
// centre title, "Page %d", a rule), then lines of "Lucida Console" 8 pt text that run on to
// new pages. GUI thread only.
class tcPrintJob {
public:
    static constexpr int RESULT_OK = 0;
    static constexpr int RESULT_CANCELLED = -1;

    tcPrintJob();
    ~tcPrintJob(); // ends the job when still active
    tcPrintJob(const tcPrintJob&) = delete;
    tcPrintJob& operator=(const tcPrintJob&) = delete;

    // The printer the job prints on (screen resolution, one copy). A caller that prints
    // without a dialog sets it up first (a PDF file, a page size).
    QPrinter& printer() { return m_printer; }

    // Shows the platform's print dialog for the printer; RESULT_CANCELLED when it is not
    // accepted (nothing is printed), else starts as begin(centreTitle, leftTitle) does.
    int begin(const QString& centreTitle, const QString& leftTitle, QWidget* parent);
    // Starts printing on the printer as it is set up, without a dialog: the first page
    // heading is drawn. RESULT_CANCELLED when the printer cannot be opened.
    int begin(const QString& centreTitle, const QString& leftTitle);

    // Starts a new page whose heading carries another left title; the page numbers go on.
    void newSection(const QString& leftTitle);
    // One line in the text colour, on a new page when this one is full.
    void addLine(const QString& text);
    // The line with its tabs expanded to the given stops.
    void addLine(const QString& text, const QList<int>& stops);
    // Ends painting; the job becomes inactive.
    void end();

    bool isActive() const { return m_active; }
    int pageNumber() const { return m_page; }
    void setTextColor(const QColor& color) { m_textColor = color; }

    // Every character but a tab is copied and advances the column by one; the k-th tab pads
    // with spaces to column stops[k] (beyond the given stops: 8 * k); a tab at or past its
    // stop adds nothing.
    static QString expandTabs(const QString& text, const QList<int>& stops);

private:
    void startPage();
    void drawHeading();

    QPrinter m_printer;
    QPainter m_painter;
    QFont m_font;
    bool m_active = false;
    QString m_centreTitle;
    QString m_leftTitle;
    int m_page = 0;
    int m_position = 0;
    int m_lineHeight = 0;
    int m_topMargin = 0;
    int m_leftMargin = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    QColor m_headingColor{0, 0, 255};
    QColor m_titleColor{255, 150, 0};
    QColor m_textColor{0, 0, 0};
};
