// The main window's pop-up menu and the commands behind it and the panel's buttons.

#include "app/ap_widget.h"

#include "admin/device_version_dlg.h"
#include "admin/file_downloader.h"
#include "admin/kbn_header.h"
#include "admin/net_server_dlg.h"
#include "admin/pswd_entry_dlg.h"
#include "app/splash.h"
#include "common/gui/message_box_notice.h"
#include "common/gui/preset_take_dlg.h"
#include "common/gui/presets_dlg.h"
#include "link/device_list.h"
#include "link/message_dispatch.h"
#include "link/messages.h"
#include "link/unit_reports.h"
#include "model/device_globals.h"
#include "model/global_list.h"
#include "presets/package_installer.h"
#include "presets/preset_library.h"
#include "settings/app_folders.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>

namespace {

// The front-panel loader is offered only where it is installed beside the program.
const char* const kFrontPanelLoader = "lbn_loader.exe";

} // namespace

void tcApWidget::buildMenu()
{
    m_menu = new QMenu(this);
    QMenu* file = m_menu->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("About..."), this, &tcApWidget::slot_about);
    file->addAction(QStringLiteral("Center Window"), this, &tcApWidget::slot_centerMenu);
    file->addAction(QStringLiteral("Choose Skin..."), this, &tcApWidget::slot_choose_skin);
    file->addSeparator();
    file->addAction(QStringLiteral("Exit"), this, &tcApWidget::slot_exitMenu);

    QMenu* hardware = m_menu->addMenu(QStringLiteral("Hardware"));
    hardware->addAction(QStringLiteral("Devices..."), this, &tcApWidget::slot_device_dlg);
    hardware->addSeparator();
    m_onlineAction = hardware->addAction(QStringLiteral("On-Line Mode..."), this, &tcApWidget::slot_menu_on_line);
    m_onlineAction->setCheckable(true);
    hardware->addAction(QStringLiteral("Login Password..."), this, &tcApWidget::slot_password_dlg);
    hardware->addSeparator();
    hardware->addAction(QStringLiteral("Version..."), this, &tcApWidget::slot_version_dlg);
    hardware->addSeparator();
    hardware->addAction(QStringLiteral("Update..."), this, &tcApWidget::slot_swup_dlg);
    if (QFile::exists(QString::fromLatin1(kFrontPanelLoader)))
        hardware->addAction(QStringLiteral("Update Front Panel GUI..."), this, &tcApWidget::slot_lbn_dlg);
    hardware->addSeparator();
    hardware->addAction(QStringLiteral("Assign IP Address..."), this, &tcApWidget::slot_netsrvr_dlg);

    QMenu* presets = m_menu->addMenu(QStringLiteral("Presets"));
    presets->addAction(QStringLiteral("Take..."), this, &tcApWidget::slot_preset_take);
    presets->addAction(QStringLiteral("Library..."), this, &tcApWidget::slot_preset_dlg);
}

void tcApWidget::contextMenu(const QPoint& globalPos)
{
    m_menu->popup(globalPos);
}

void tcApWidget::slot_about()
{
    m_about = std::make_unique<tcSplash>(QPixmap(QStringLiteral(":/Resources/splash.bmp")));
    m_about->show();
}

void tcApWidget::slot_centerMenu() { centreOnScreen(); }
void tcApWidget::slot_minimize() { showMinimized(); }
void tcApWidget::slot_exitMenu() { QApplication::closeAllWindows(); }
void tcApWidget::slot_menu_on_line() { set_online(!m_onlineWanted); }

void tcApWidget::slot_lbn_dlg()
{
    if (QFile::exists(QString::fromLatin1(kFrontPanelLoader)))
        QProcess::startDetached(QDir::current().absoluteFilePath(QString::fromLatin1(kFrontPanelLoader)), {});
}

void tcApWidget::slot_device_dlg() { devicesDialog(); }
void tcApWidget::slot_choose_skin() { skinChooser(); }

// The new login key goes to the unit as the "RCRC    " global with the next globals block.
void tcApWidget::slot_password_dlg()
{
    if (!require_online(QStringLiteral("Password Update")))
        return;
    tcPswdEntryDlg dialog(this, true, m_globals->getInt(GLOBAL_RCRC));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (tcDeviceRecord* unit = m_devices->current(); unit && dialog.remember())
        unit->setRcrc(dialog.checksum());
    m_globals->setInt(GLOBAL_RCRC, dialog.checksum(), TO_UNIT);
}

// The dialog listens before the request goes out, so that no answer can pass it by.
void tcApWidget::slot_version_dlg()
{
    if (!require_online(QStringLiteral("K7 Version")))
        return;
    tcDeviceVersionDlg dialog(*m_reports, this, &tcApWidget::sig_recv_version, this);
    sendVersionRequest();
    dialog.exec();
}

// The image's header is checked before anything is sent; the downloader takes the unit's
// acknowledgements only for its modal run.
void tcApWidget::slot_swup_dlg()
{
    if (!require_online(QStringLiteral("Update")))
        return;
    const QString fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Choose a file to download"),
                                                          QStringLiteral("."),
                                                          QStringLiteral("Kaldra Binary Images (*.kbn)"));
    if (fileName.isEmpty())
        return;
    const tcKbnCheck check = checkKbnFile(fileName);
    if (!check.header) {
        QMessageBox::critical(this, check.errorTitle, check.errorText);
        return;
    }
    if (QMessageBox::question(this, QStringLiteral("Verify Download"), check.header->verifyText(),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    tcFileDownloader downloader(unitUpdateJob(fileName), this);
    setFlashAckSink(&downloader.pacer());
    downloader.exec();
    setFlashAckSink(nullptr);
}

// The dialog answers boot requests for as long as it is open.
void tcApWidget::slot_netsrvr_dlg()
{
    tcNetServerDlg dialog(this, m_bootAddresses);
    dialog.exec();
}

// At most one take dialog: the command replaces one that is still open.
void tcApWidget::slot_preset_take()
{
    delete m_takeDlg;
    m_takeDlg = new tcPresetTakeDlg(tcPresetLibrary::standard(messageBoxNotice(this)), this);
    m_takeDlg->show();
    m_takeDlg->raise();
    m_takeDlg->activateWindow();
}
void tcApWidget::slot_preset_dlg()
{
    CPresetsDlg dialog(tcPresetLibrary::standard(messageBoxNotice(this)), m_folders->presets().absolutePath(), this);
    dialog.exec();
}
// Packages placed in "presets/autoload" are installed into the library and removed.
void tcApWidget::slot_preset_pkg_install()
{
    tcPresetLibrary library = tcPresetLibrary::standard(messageBoxNotice(this));
    tcPackageInstaller(library).installAutoload(m_folders->presets().absolutePath());
}

// Part of the window's interface with no behaviour in this program.
void tcApWidget::slot_gui_access() {}
void tcApWidget::slot_gui_lock() {}
void tcApWidget::slot_config_dlg() {}
void tcApWidget::slot_time_set() {}
void tcApWidget::slot_event_dlg() {}
