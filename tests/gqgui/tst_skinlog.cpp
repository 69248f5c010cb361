/*
 * Checks how writeSkinLog sends skin-loader lines to the logging category k7.skin. Opening,
 * Entering file and Leaving file lines go out at debug level and are filtered out by default.
 * Errors, parse errors, warnings, and a file line that lacks its file name go out as warnings. A
 * trailing newline is not passed on. Each row sets filter rules, installs a capturing handler just
 * around the call, and compares what was captured.
 */
#include "gqgui/skin_log.h"

#include <QTest>

namespace {

// What reached the message handler: one line per message, "level category: text".
QStringList written;

// The type is written as a number, so QtDebugMsg appears as 0 and QtWarningMsg as 1.
void keepMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    written.append(QStringLiteral("%1 %2: %3").arg(type).arg(QLatin1String(context.category), text));
}

// Marks rows where nothing should reach the handler; it matches none of the message types the rows
// use.
constexpr int NOTHING = -1;

// The rows set their own rules, which rules from the environment would override: those are
// dropped before the application reads them.
void dropOutsideRules()
{
    qunsetenv("QT_LOGGING_RULES");
    qunsetenv("QT_LOGGING_CONF");
}
// Q_CONSTRUCTOR_FUNCTION runs dropOutsideRules during static initialisation, before QTEST_MAIN's
// main creates the application that reads these variables.
Q_CONSTRUCTOR_FUNCTION(dropOutsideRules)

} // namespace

class tst_SkinLog : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every row, so the debug rule of one row cannot leak into the next.
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void linesGoOutAtTheLevelOfTheirKind_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        const QByteArray entering = "Entering file \"/skins/K7/skin.xml\"\n";
        const QByteArray leaving = "Leaving file \"/skins/K7/meters.xml\"\n";
        const QString debugOn = QStringLiteral("k7.skin.debug=true");
        QTest::newRow("opening, quiet by default") << QByteArray("Opening skin file") << QString() << NOTHING
                                                   << QString();
        QTest::newRow("entering, quiet by default") << entering << QString() << NOTHING << QString();
        QTest::newRow("leaving, quiet by default") << leaving << QString() << NOTHING << QString();
        QTest::newRow("opening, debug on") << QByteArray("Opening skin file") << debugOn << int(QtDebugMsg)
                                           << QStringLiteral("Opening skin file");
        QTest::newRow("entering, debug on") << entering << debugOn << int(QtDebugMsg)
                                            << QStringLiteral("Entering file \"/skins/K7/skin.xml\"");
        QTest::newRow("leaving, debug on") << leaving << debugOn << int(QtDebugMsg)
                                           << QStringLiteral("Leaving file \"/skins/K7/meters.xml\"");
        const char* error = "ERROR: Object \"knob\" with no id attribute on line 7 of the skin file.";
        QTest::newRow("an error names its line") << QByteArray(error) << QString() << int(QtWarningMsg)
                                                 << QString::fromLatin1(error);
        QTest::newRow("a parse error") << QByteArray("Parse error at line 3:syntax error of the skin file.")
                                       << QString() << int(QtWarningMsg)
                                       << QStringLiteral("Parse error at line 3:syntax error of the skin file.");
        QTest::newRow("a warning") << QByteArray("WARNING: Meter bar image does not have 6 sections.") << QString()
                                   << int(QtWarningMsg)
                                   << QStringLiteral("WARNING: Meter bar image does not have 6 sections.");
        QTest::newRow("a file line without its file") << QByteArray("Entering file") << QString() << int(QtWarningMsg)
                                                      << QStringLiteral("Entering file");
    }

    void linesGoOutAtTheLevelOfTheirKind()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, rules);
        QFETCH(int, level);
        QFETCH(QString, text);
        QLoggingCategory::setFilterRules(rules);
        written.clear();
        // The handler is in place only for this call and the old one is put back, so the test
        // framework's own output is not captured.
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        writeSkinLog(line.constData());
        qInstallMessageHandler(previous);
        // The expected text has the trailing newline of the entering and leaving lines removed, as
        // the rows show.
        const QStringList expected =
            level == NOTHING ? QStringList() : QStringList{QStringLiteral("%1 k7.skin: %2").arg(level).arg(text)};
        QCOMPARE(written, expected);
    }
};

QTEST_MAIN(tst_SkinLog)
#include "tst_skinlog.moc"
