#include "admin/device_edit_dlg.h"

#include "admin/admin_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The names a unit may have. The range A-z is meant as written: it also admits the six
// characters between 'Z' and 'a'. The validator anchors the expression to the whole text.
const char* const kNamePattern = "[a-zA-z0-9 _]{1,40}";
// Four groups of up to three digits; the blank stands for a digit not typed.
const char* const kIpMask = "009.009.009.009; ";

// The address as it is stored: the typed text without blanks and tabs, each of its four
// numbers 0-255 written without leading zeros; empty when the text is no such address.
QString storedAddress(const QString& typed)
{
    QString text = typed;
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\t'));
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return {};
    QStringList numbers;
    for (const QString& part : parts) {
        const bool digits = std::all_of(part.begin(), part.end(),
                                        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        if (part.isEmpty() || part.size() > 3 || !digits || part.toUInt() > 255)
            return {};
        // The link reads the address as inet_addr does, which takes a number with a
        // leading zero for octal: "020" would reach the unit at 16, not 20.
        numbers << QString::number(part.toUInt());
    }
    return numbers.join(QLatin1Char('.'));
}

} // namespace

tcDeviceEditDlg::tcDeviceEditDlg(QString* name, QString* ip, bool nameReadOnly, QWidget* parent)
    : QDialog(parent),
      m_name(name),
      m_ip(ip),
      edit_NAME(new QLineEdit(this)),
      edit_IP(new QLineEdit(this)),
      pushBtn_OK(new QPushButton(QStringLiteral("OK"), this)),
      pushBtn_CANCEL(new QPushButton(QStringLiteral("Cancel"), this))
{
    prepareAdminDialog(*this, QStringLiteral("Edit Device"));

    edit_NAME->setObjectName(QStringLiteral("edit_NAME"));
    edit_IP->setObjectName(QStringLiteral("edit_IP"));

    edit_NAME->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(kNamePattern)), edit_NAME));
    edit_IP->setInputMask(QString::fromLatin1(kIpMask));
    edit_NAME->setFont(adminFixedFont());
    edit_IP->setFont(adminFixedFont());
    edit_NAME->setText(*m_name);
    edit_IP->setText(*m_ip);
    if (nameReadOnly) {
        edit_NAME->setFrame(false);
        edit_NAME->setEnabled(false);
    }

    auto* box = new QGroupBox(QStringLiteral("Device Info: "), this);
    auto* fields = new QGridLayout(box);
    fields->addWidget(new QLabel(QStringLiteral("Name:"), box), 0, 0);
    fields->addWidget(edit_NAME, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("IP Address:"), box), 1, 0);
    fields->addWidget(edit_IP, 1, 1);
    edit_NAME->setMinimumWidth(edit_NAME->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 24);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(okCancelRow(*this, pushBtn_OK, pushBtn_CANCEL));

    QMetaObject::connectSlotsByName(this);
    (nameReadOnly ? edit_IP : edit_NAME)->setFocus();
}

void tcDeviceEditDlg::on_pushBtn_OK_clicked()
{
    if (edit_NAME->text().isEmpty())
        return;
    const QString address = storedAddress(edit_IP->text());
    if (address.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Edit Device"),
                             QStringLiteral("The IP address must be four numbers from 0 to 255, like 192.168.1.20."));
        edit_IP->setFocus();
        return;
    }
    *m_name = edit_NAME->text();
    *m_ip = address;
    accept();
}
