#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the unit's login password: as the login prompt after the unit refused the
// stored key, or to change the password (current, new and verified new password). Only
// the CRC-32 of the password leaves the dialog. GUI thread only.
class tcPswdEntryDlg : public QDialog
{
    Q_OBJECT

public:
    // changeMode: false for the login prompt (one password), true for the password change,
    // where currentChecksum is the key the current password must match.
    tcPswdEntryDlg(QWidget* parent, bool changeMode, quint32 currentChecksum = 0);

    // After an accepted run: the CRC-32 of the (new) password, 0 for an empty one.
    // Otherwise the checksum given on creation.
    quint32 checksum() const { return m_checksum; }
    // After an accepted run: whether "Remember This Password" was ticked.
    bool remember() const { return m_remember; }

private slots:
    // Checks the current password and the verification in change mode; stays open on a
    // mismatch, otherwise keeps the checksum and accepts.
    void on_pushBtn_OK_clicked();

private:
    bool m_changeMode;
    quint32 m_checksum;
    bool m_remember = false;
    QLabel* label_PSWD;
    QLineEdit* edit_PSWD;
    QLabel* label_NEW;
    QLineEdit* edit_NEW;
    QLabel* label_VERIFY;
    QLineEdit* edit_VERIFY;
    QCheckBox* checkBox_REMEMBER;
    QPushButton* pushBtn_OK;
    QPushButton* pushBtn_CANCEL;
};
