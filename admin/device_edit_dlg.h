#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// Edits one known unit's name and IP address; opened by the devices dialog to add a unit
// (name editable) or to change a unit's address (name shown read-only). GUI thread only.
class tcDeviceEditDlg : public QDialog
{
    Q_OBJECT

public:
    // name and ip are the caller's texts: shown on creation, written back only when the
    // dialog is accepted. A read-only name is drawn without a frame and disabled.
    tcDeviceEditDlg(QString* name, QString* ip, bool nameReadOnly, QWidget* parent = nullptr);

private slots:
    // Stays open on an empty name or a bad address; otherwise stores both and accepts.
    void on_pushBtn_OK_clicked();

private:
    QString* m_name;
    QString* m_ip;
    QLineEdit* edit_NAME;
    QLineEdit* edit_IP;
    QPushButton* pushBtn_OK;
    QPushButton* pushBtn_CANCEL;
};
