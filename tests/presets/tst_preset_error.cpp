/*
 * Checks, row by row, the short text for each preset status code and the text of the preset error
 * box built from a message format and a status. Status 0 reads Success, 1 reads Invalid File Type,
 * and every other code tried here, including 2, 5 and -1, falls back to Unknown Error. The copy
 * rows build their format from an item name, so the name appears on its own line between the
 * heading and the status text.
 */
#include "presets/preset_error.h"
#include "presets/preset_status.h"

#include <QTest>

// Status texts and the texts of the preset error box.
class tst_PresetError : public QObject {
    Q_OBJECT

private slots:
    void statusText_data();
    void statusText();
    void errorText_data();
    void errorText();
};

void tst_PresetError::statusText_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");

    QTest::newRow("0") << 0 << "Success";
    QTest::newRow("1") << 1 << "Invalid File Type";
    QTest::newRow("2") << 2 << "Unknown Error";
    QTest::newRow("-1") << -1 << "Unknown Error";
}

void tst_PresetError::statusText()
{
    QFETCH(int, status);
    QFETCH(QString, text);

    // presetStatusText is the only call under test here, so each row pins one code to one text.
    QCOMPARE(presetStatusText(status), text);
}

void tst_PresetError::errorText_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");

    QTest::newRow("take") << QString(TAKE_ERROR_FORMAT) << 1 << "Error taking preset:\nInvalid File Type";
    QTest::newRow("take, unknown") << QString(TAKE_ERROR_FORMAT) << 5 << "Error taking preset:\nUnknown Error";
    QTest::newRow("copy") << copyErrorFormat("Voice One") << 1 << "Error copying preset:\nVoice One\nInvalid File Type";
    // The item name goes into the format, so a %s inside it must come out unchanged rather than be
    // filled with the status text.
    QTest::newRow("copy, item text with %s") << copyErrorFormat("50%s off") << 1
                                             << "Error copying preset:\n50%s off\nInvalid File Type";
}

void tst_PresetError::errorText()
{
    QFETCH(QString, format);
    QFETCH(int, status);
    QFETCH(QString, text);

    // The error rows come from both TAKE_ERROR_FORMAT and copyErrorFormat, so one comparison
    // covers both box texts.
    QCOMPARE(presetErrorText(format, status), text);
}

QTEST_MAIN(tst_PresetError)
#include "tst_preset_error.moc"
