#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Save as Preset in Favorites": asks for the name under which the live settings are saved into
// a library folder. OK keeps the dialog open with a message while the name breaks the save
// name rule. Modal, fixed size. GUI thread.
class tcPresetSaveDlg : public QDialog {
    Q_OBJECT

public:
    explicit tcPresetSaveDlg(QWidget* parent = nullptr);

    // The accepted name.
    QString name() const;

private slots:
    void on_pushBtn_OK_clicked();

private:
    QLabel* label_NAME;
    QLineEdit* edit_NAME;
    QPushButton* pushBtn_OK;
    QPushButton* pushBtn_CANCEL;
};
