/*
 * Opens the preset error box through reportPresetError and checks its title, text, warning icon
 * and single OK button. The modal answer hook copies these out and accepts the box, so the call
 * returns and the checks run on the copies.
 */
#include "common/gui/preset_error_box.h"

#include "presets/preset_error.h"

#include "tests/modal_answer.h"

#include <QMessageBox>
#include <QTest>

// The preset error box as the user sees it.
class tst_PresetErrorBox : public QObject {
    Q_OBJECT

private slots:
    void boxIsAWarningTitledError();
};

void tst_PresetErrorBox::boxIsAWarningTitledError()
{
    // NoIcon is the starting value, so the icon check fails if the hook never ran.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    modal::tcShownBox shown;
    modal::answerNext([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box != nullptr);
        shown = {true, box->windowTitle(), box->text()};
        icon = box->icon();
        buttons = box->standardButtons();
        box->accept();
    });
    reportPresetError(nullptr, TAKE_ERROR_FORMAT, 1);
    QVERIFY(shown.shown);
    QCOMPARE(shown.title, QString("Error"));
    QCOMPARE(shown.text, QString("Error taking preset:\nInvalid File Type"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

QTEST_MAIN(tst_PresetErrorBox)
#include "tst_preset_error_box.moc"
