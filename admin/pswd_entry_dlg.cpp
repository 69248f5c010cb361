/*
 * Turns typed passwords into the CRC-32 of their Latin-1 bytes. In login mode only the
 * new-password row is shown, and its checksum is taken as it is. In change mode the current
 * password's checksum must equal the one given on creation, and the new password must equal its
 * verification, before the new checksum replaces it.
 */
#include "admin/pswd_entry_dlg.h"

#include "admin/admin_dialog.h"
#include "model/crc32.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kIncorrectTitle = "Incorrect Password";

// The unit compares the CRC-32 of the password's bytes, one byte a character.
quint32 passwordChecksum(const QString& text)
{
    return crc32Of(text.toLatin1());
}

QLineEdit* passwordEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setFont(adminFixedFont());
    return edit;
}

} // namespace

tcPswdEntryDlg::tcPswdEntryDlg(QWidget* parent, bool changeMode, quint32 currentChecksum)
    : QDialog(parent),
      m_changeMode(changeMode),
      m_checksum(currentChecksum),
      label_PSWD(new QLabel(QStringLiteral("Password:"), this)),
      edit_PSWD(passwordEdit("edit_PSWD", this)),
      label_NEW(new QLabel(QStringLiteral("New Password:"), this)),
      edit_NEW(passwordEdit("edit_NEW", this)),
      label_VERIFY(new QLabel(QStringLiteral("Verify:"), this)),
      edit_VERIFY(passwordEdit("edit_VERIFY", this)),
      checkBox_REMEMBER(new QCheckBox(QStringLiteral("Remember This Password"), this)),
      pushBtn_OK(new QPushButton(QStringLiteral("OK"), this)),
      pushBtn_CANCEL(new QPushButton(QStringLiteral("Cancel"), this))
{
    prepareAdminDialog(*this, QStringLiteral("Login Password"));
    checkBox_REMEMBER->setObjectName(QStringLiteral("checkBox_REMEMBER"));

    auto* fields = new QGridLayout;
    fields->addWidget(label_PSWD, 0, 0);
    fields->addWidget(edit_PSWD, 0, 1);
    fields->addWidget(label_NEW, 1, 0);
    fields->addWidget(edit_NEW, 1, 1);
    fields->addWidget(label_VERIFY, 2, 0);
    fields->addWidget(edit_VERIFY, 2, 1);
    fields->addWidget(checkBox_REMEMBER, 3, 1);
    // The login prompt asks for one password: the current one is what the unit checks.
    for (QWidget* changeOnly : {static_cast<QWidget*>(label_PSWD), static_cast<QWidget*>(edit_PSWD),
                                static_cast<QWidget*>(label_VERIFY), static_cast<QWidget*>(edit_VERIFY)})
        changeOnly->setVisible(changeMode);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(okCancelRow(*this, pushBtn_OK, pushBtn_CANCEL));
    // With a fixed size the dialog takes its size hint, so the login prompt shrinks to its visible
    // rows.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connects on_pushBtn_OK_clicked by the sender's object name, so the OK button must carry the
    // name pushBtn_OK by now.
    QMetaObject::connectSlotsByName(this);
    (changeMode ? edit_PSWD : edit_NEW)->setFocus();
}

void tcPswdEntryDlg::on_pushBtn_OK_clicked()
{
    if (m_changeMode) {
        // A wrong current password clears all three fields and keeps the dialog open for a new
        // try.
        if (passwordChecksum(edit_PSWD->text()) != m_checksum) {
            QMessageBox::information(this, QString::fromLatin1(kIncorrectTitle),
                                     QStringLiteral("Incorrect current password.\n"));
            edit_PSWD->clear();
            edit_NEW->clear();
            edit_VERIFY->clear();
            edit_PSWD->setFocus();
            return;
        }
        // The new and verify texts are compared as typed, before any checksum is taken.
        if (edit_NEW->text() != edit_VERIFY->text()) {
            QMessageBox::information(this, QString::fromLatin1(kIncorrectTitle),
                                     QStringLiteral("The new password did not match the verify password.\n"
                                                    "Please re-enter the new password.\n"));
            edit_NEW->clear();
            edit_VERIFY->clear();
            edit_NEW->setFocus();
            return;
        }
    }
    // The login prompt comes straight here, where the new-password field is its only field. A
    // cancelled run never reaches this line and keeps the checksum given on creation.
    m_checksum = passwordChecksum(edit_NEW->text());
    m_remember = checkBox_REMEMBER->isChecked();
    accept();
}
