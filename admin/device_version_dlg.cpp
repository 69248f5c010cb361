/*
 * A fixed-size dialog for the unit's version. The constructor builds four plain-text labels and a
 * Close button, fixes the dialog's size from its layout and places it over the parent window. The
 * labels keep their placeholder until slot_recv_version reads the version held by the borrowed
 * reports object and fills them in. The dialog sends no request of its own.
 */
#include "admin/device_version_dlg.h"

#include "admin/admin_dialog.h"
#include "link/unit_reports.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// How far the dialog's top-left corner stays inside the screen's top and left edges.
constexpr int kScreenMargin = 50;
// Room for a text of 32 characters, so the dialog keeps its size when the answer comes.
constexpr int kTextChars = 34;

QLabel* versionLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // The texts come from the unit: shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    // Example: an average character width of 7 pixels gives a minimum of 238 pixels. Reserving
    // this width keeps the dialog from growing when longer texts replace the placeholder.
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * kTextChars);
    return label;
}

} // namespace

tcDeviceVersionDlg::tcDeviceVersionDlg(const tcUnitReports& reports, QWidget* parent)
    : QDialog(parent),
      m_reports(reports),
      labelVersion(versionLabel("labelVersion", this)),
      labelDSP(versionLabel("labelDSP", this)),
      labelFPGA(versionLabel("labelFPGA", this)),
      labelBuild(versionLabel("labelBuild", this)),
      pushBtn_CLOSE(new QPushButton(QStringLiteral("Close"), this))
{
    prepareAdminDialog(*this, QStringLiteral("Processor Version"));
    pushBtn_CLOSE->setObjectName(QStringLiteral("pushBtn_CLOSE"));
    labelVersion->setText(QStringLiteral("Querying version info..."));

    auto* layout = new QVBoxLayout(this);
    for (QLabel* label : {labelVersion, labelDSP, labelFPGA, labelBuild})
        layout->addWidget(label);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pushBtn_CLOSE);
    layout->addLayout(buttons);
    // The dialog takes the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    pushBtn_CLOSE->setDefault(true);
    connect(pushBtn_CLOSE, &QPushButton::clicked, this, &QDialog::reject);
    // Must come before placeOverParent, which centres the dialog using size().
    adjustSize();
    placeOverParent();
}

void tcDeviceVersionDlg::placeOverParent()
{
    // The parent's top-level window, so a child-widget parent still centres the dialog over the
    // whole window.
    QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QPoint centre = over ? over->geometry().center() : area.center();
    QRect placed(QPoint(), size());
    placed.moveCenter(centre);
    // Only the top and left edges are clamped. Example: on a screen at 0,0, a 300×200 dialog
    // centred at (100,80) would start at (-50,-20) and is moved to (50,50).
    move(std::max(placed.left(), area.left() + kScreenMargin), std::max(placed.top(), area.top() + kScreenMargin));
}

void tcDeviceVersionDlg::slot_recv_version()
{
    // Reads whatever version the reports hold at the moment the slot runs.
    const tcUnitVersion version = m_reports.version();
    labelVersion->setText(
        QStringLiteral("Version: %1.%2.%3").arg(uint(version.major)).arg(uint(version.minor)).arg(uint(version.build)));
    labelDSP->setText(QString::fromLatin1(version.dspText));
    labelFPGA->setText(QString::fromLatin1(version.fpgaText));
    labelBuild->setText(QString::fromLatin1(version.buildText));
}
