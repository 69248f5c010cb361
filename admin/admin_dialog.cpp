/*
 * Helpers that give the administration dialogs a common setup, a fixed-pitch font and an OK/Cancel
 * row. okCancelRow wires only Cancel, to reject; OK is found by the object name it sets, so a
 * dialog's connectSlotsByName call has to come after the row is built.
 */
#include "admin/admin_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

void prepareAdminDialog(QDialog& dialog, const QString& title)
{
    dialog.setWindowTitle(title);
    // Drops the "?" button that dialogs otherwise get in their title bar on some platforms.
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The icon lives in the application's resources; a program without them (a test)
    // simply gets no icon.
    dialog.setWindowIcon(QIcon(QStringLiteral(":/Resources/kaldra_vee.png")));
    dialog.setModal(true);
}

QFont adminFixedFont()
{
    QFont font(QStringLiteral("Lucida Console"));
    // Lets Qt fall back to some monospaced family when the named face is missing.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QHBoxLayout* okCancelRow(QDialog& dialog, QPushButton* ok, QPushButton* cancel)
{
    ok->setObjectName(QStringLiteral("pushBtn_OK"));
    cancel->setObjectName(QStringLiteral("pushBtn_CANCEL"));
    // Makes Enter press OK.
    ok->setDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Created without a parent; the caller owns it once it adds it to its own layout.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}
