#include "common/gui/preset_save_dlg.h"

#include "presets/name_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

tcPresetSaveDlg::tcPresetSaveDlg(QWidget* parent)
    : QDialog(parent),
      label_NAME(new QLabel(QStringLiteral("Name:"), this)),
      edit_NAME(new QLineEdit(this)),
      pushBtn_OK(new QPushButton(QStringLiteral("OK"), this)),
      pushBtn_CANCEL(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Save as Preset in Favorites"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setFixedSize(260, 80);
    edit_NAME->setObjectName(QStringLiteral("edit_NAME"));
    edit_NAME->setMaxLength(SAVE_NAME_MAX);
    pushBtn_OK->setObjectName(QStringLiteral("pushBtn_OK"));
    pushBtn_CANCEL->setObjectName(QStringLiteral("pushBtn_CANCEL"));
    pushBtn_OK->setDefault(true);
    connect(pushBtn_CANCEL, &QPushButton::clicked, this, &QDialog::reject);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(label_NAME);
    nameRow->addWidget(edit_NAME);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(pushBtn_OK);
    buttonRow->addWidget(pushBtn_CANCEL);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addLayout(buttonRow);

    QMetaObject::connectSlotsByName(this);
    edit_NAME->setFocus();
}

QString tcPresetSaveDlg::name() const
{
    return edit_NAME->text();
}

void tcPresetSaveDlg::on_pushBtn_OK_clicked()
{
    const tcNameVerdict verdict = saveNameVerdict(edit_NAME->text());
    if (verdict.accepted) {
        accept();
        return;
    }
    if (!verdict.message.isEmpty())
        QMessageBox::information(this, QString::fromLatin1(SAVE_NAME_TITLE), verdict.message, QMessageBox::Ok);
    edit_NAME->setFocus();
}
