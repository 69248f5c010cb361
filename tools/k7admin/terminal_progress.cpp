/*
 * Draws a fixed-width progress bar with carriage returns. The last percentage is remembered, so
 * show redraws only when it changes and line can print text above the bar and then redraw it.
 */
#include "tools/k7admin/terminal_progress.h"

#include <algorithm>

void tcTerminalProgress::show(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == m_percent)
        return;
    m_percent = percent;
    draw();
}

void tcTerminalProgress::draw()
{
    // At 50% with WIDTH 40, the bar is 20 '#' and 20 '.', followed by the percentage right-aligned
    // in three characters.
    const int filled = m_percent * WIDTH / 100;
    m_out << "\r[" << QString(filled, QLatin1Char('#')) << QString(WIDTH - filled, QLatin1Char('.')) << "] "
          << QStringLiteral("%1%").arg(m_percent, 3);
    m_out.flush();
    m_drawn = true;
}

void tcTerminalProgress::line(const QString& text)
{
    if (m_drawn)
        m_out << "\n";
    m_out << text.trimmed() << "\n";
    m_drawn = false;
    // Until show has been called, m_percent is -1 and no bar is drawn.
    if (m_percent >= 0)
        draw();
}

void tcTerminalProgress::finish()
{
    if (m_drawn)
        m_out << "\n";
    m_drawn = false;
    m_out.flush();
}
