#include "admin/devices_dlg.h"

#include "admin/admin_dialog.h"
#include "admin/device_edit_dlg.h"
#include "link/device_list.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

namespace {

// The address a new unit starts from: the usual private network, its last number to type.
const char* const kNewUnitAddress = "192.168.1";

QPushButton* namedButton(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

tcDevicesDlg::tcDevicesDlg(tcDeviceList& devices, QWidget* parent)
    : QDialog(parent),
      m_devices(devices),
      m_selected(devices.currentIndex()),
      listWidget(new QListWidget(this)),
      pushBtn_ADD(namedButton("Add...", "pushBtn_ADD", this)),
      pushBtn_EDIT(namedButton("Edit...", "pushBtn_EDIT", this)),
      pushBtn_DEL(namedButton("Delete", "pushBtn_DEL", this)),
      pushBtn_SEL(namedButton("Select", "pushBtn_SEL", this)),
      pushBtn_CLOSE(namedButton("Close", "pushBtn_CLOSE", this))
{
    prepareAdminDialog(*this, QStringLiteral("Devices"));
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row is one line of the same font: the list need not measure each name.
    listWidget->setUniformItemSizes(true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {pushBtn_ADD, pushBtn_EDIT, pushBtn_DEL, pushBtn_SEL})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(pushBtn_CLOSE);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(listWidget);
    layout->addLayout(buttons);

    QMetaObject::connectSlotsByName(this);
    fillList();
    updateButtons();
}

void tcDevicesDlg::fillList()
{
    // Refilling is not a choice of the user: the selected row survives it when it exists.
    const QSignalBlocker blocker(listWidget);
    listWidget->clear();
    QStringList names;
    names.reserve(m_devices.count());
    for (int i = 0; i < m_devices.count(); ++i)
        names << m_devices.name(i);
    listWidget->addItems(names);
    if (m_selected >= 0 && m_selected < listWidget->count())
        listWidget->setCurrentRow(m_selected);
    else
        m_selected = -1;
}

bool tcDevicesDlg::otherRowChosen() const
{
    return m_selected != -1 && m_selected != m_devices.currentIndex();
}

void tcDevicesDlg::updateButtons()
{
    pushBtn_DEL->setEnabled(otherRowChosen());
    pushBtn_SEL->setEnabled(otherRowChosen());
}

void tcDevicesDlg::on_listWidget_itemSelectionChanged()
{
    const QList<QListWidgetItem*> chosen = listWidget->selectedItems();
    m_selected = chosen.isEmpty() ? -1 : listWidget->row(chosen.first());
    updateButtons();
}

void tcDevicesDlg::on_listWidget_itemDoubleClicked(QListWidgetItem*)
{
    pushBtn_SEL->click();
}

void tcDevicesDlg::on_pushBtn_ADD_clicked()
{
    QString name;
    QString ip = QString::fromLatin1(kNewUnitAddress);
    tcDeviceEditDlg edit(&name, &ip, false, this);
    if (edit.exec() != QDialog::Accepted)
        return;
    // A name already listed is that unit: choosing it again selects it rather than making
    // a second record on the same file.
    if (m_devices.find(name) == nullptr) {
        // An existing file of that name (a unit known before) gives its access values.
        auto record = std::make_unique<tcDeviceRecord>(m_devices.mapsFolder(), name);
        record->setIpAddress(ip);
        m_devices.add(std::move(record));
    }
    for (int i = 0; i < m_devices.count(); ++i) {
        if (m_devices.name(i) == name) {
            m_selected = i;
            break;
        }
    }
    fillList();
    updateButtons();
}

void tcDevicesDlg::on_pushBtn_EDIT_clicked()
{
    tcDeviceRecord* record = m_devices.record(m_selected);
    if (!record)
        return;
    QString name = record->name();
    QString ip = record->ipAddress();
    tcDeviceEditDlg edit(&name, &ip, true, this);
    if (edit.exec() != QDialog::Accepted)
        return;
    record->setIpAddress(ip);
    record->saveIpAddress();
}

void tcDevicesDlg::on_pushBtn_DEL_clicked()
{
    tcDeviceRecord* record = m_devices.record(m_selected);
    // The current unit is the one the connection uses; it cannot be deleted here.
    if (!record || !otherRowChosen())
        return;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Delete Device"),
                         QStringLiteral("Are you sure you want to delete the \"%1\" ?").arg(record->name()),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setEscapeButton(QMessageBox::No);
    if (question.exec() != QMessageBox::Yes)
        return;
    m_devices.remove(record);
    fillList();
    updateButtons();
}

void tcDevicesDlg::on_pushBtn_SEL_clicked()
{
    if (otherRowChosen())
        accept();
}

void tcDevicesDlg::on_pushBtn_CLOSE_clicked()
{
    reject();
}
