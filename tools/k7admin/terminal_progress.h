#pragma once

#include <QString>
#include <QTextStream>

// A progress bar on one terminal line ("[#####.....]  50%"), redrawn only when the
// percentage changes, with whole lines of text printed above it.
class tcTerminalProgress
{
public:
    static constexpr int WIDTH = 40;

    explicit tcTerminalProgress(QTextStream& out) : m_out(out) {}

    // Shows percent (0 to 100; others are held to that range).
    void show(int percent);
    // Prints text on lines of its own, then the bar again.
    void line(const QString& text);
    // Ends the bar's line.
    void finish();

private:
    void draw();

    QTextStream& m_out;
    int m_percent = -1;
    bool m_drawn = false;
};
