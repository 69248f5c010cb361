/*
 * Builds a modal name dialog whose OK button goes through the kind's verdict, not straight to
 * accept. Cancel is wired by hand, and OK is wired by name through connectSlotsByName. askName
 * runs the dialog and hands back the typed text only on acceptance.
 */
#include "common/gui/name_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

// The label, edit and buttons are children of the dialog, so Qt deletes them with it.
tcNameDlg::tcNameDlg(const tcKind& kind, const QString& initialName, QWidget* parent)
    : QDialog(parent),
      m_kind(kind),
      label_NAME(new QLabel(kind.label, this)),
      edit_NAME(new QLineEdit(this)),
      pushBtn_OK(new QPushButton(QStringLiteral("OK"), this)),
      pushBtn_CANCEL(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(kind.title);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    // connectSlotsByName finds on_pushBtn_OK_clicked only through the object name "pushBtn_OK";
    // renaming either side leaves OK doing nothing.
    edit_NAME->setObjectName(QStringLiteral("edit_NAME"));
    // The limit is set before the text, so an initial name longer than maxLength is cut to it.
    edit_NAME->setMaxLength(kind.maxLength);
    edit_NAME->setText(initialName);
    // Selecting all lets the first keystroke replace the old name.
    edit_NAME->selectAll();
    pushBtn_OK->setObjectName(QStringLiteral("pushBtn_OK"));
    pushBtn_CANCEL->setObjectName(QStringLiteral("pushBtn_CANCEL"));
    // With OK as the default button, Enter also goes through the verdict.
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

QString tcNameDlg::name() const
{
    return edit_NAME->text();
}

int tcNameDlg::maxLength() const
{
    return edit_NAME->maxLength();
}

tcNameDlg::tcKind tcNameDlg::libraryKind(const QString& title, const QString& label, int maxLength,
                                         tcSpaceText spaceText, const QString& messageTitle)
{
    // maxLength and spaceText are captured by value, so the rule keeps working after the caller's
    // arguments are gone.
    return {title, label, maxLength,
            [maxLength, spaceText](const QString& name) { return libraryNameVerdict(name, maxLength, spaceText); },
            messageTitle};
}

std::optional<QString> tcNameDlg::askName()
{
    // Rejecting with Cancel, Escape or closing the window gives nothing.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return name();
}

void tcNameDlg::on_pushBtn_OK_clicked()
{
    // The verdict is asked on every press, so a refused name can be corrected and tried again.
    const tcNameVerdict verdict = m_kind.verdict(edit_NAME->text());
    if (verdict.accepted) {
        accept();
        return;
    }
    // A refusal with an empty message leaves the dialog open without saying anything.
    if (!verdict.message.isEmpty())
        QMessageBox::information(this, m_kind.messageTitle, verdict.message, QMessageBox::Ok);
    edit_NAME->setFocus();
}
