/*
 * Builds the skin chooser: a list of skin names beside a column of buttons. The list is refilled
 * from the skins folder whenever the mode changes or a pack or unpack finishes. Both modes list
 * bare names, so the chosen name plus the mode tells the caller whether to load a folder or a
 * "<name>.skin" file. Pack hands a folder to an external program found in the working folder and
 * waits for it, while Un-Pack calls the unpacker in-process. Both ask before overwriting, report
 * Okay or Error, and pick again the name they worked on.
 */
#include "gqgui/skin_dlg.h"

#include "gqgui/skin_pack.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString SKIN_SUFFIX = QStringLiteral(".skin");
// Taken relative to the folder being packed, so it names a folder two levels above it; it is
// passed to the packer with -i only when it exists.
const QString SHARED_IMAGES = QStringLiteral("../../skin_images");
constexpr QSize LIST_SIZE(220, 260);

QPushButton* makeButton(const QString& text, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    return button;
}
}

tcSkinDlg::tcSkinDlg(const QString& skinsFolder, int flags, bool filesMode, QWidget* parent)
    : QDialog(parent),
      m_skinsFolder(QFileInfo(skinsFolder).absoluteFilePath()),
      m_flags(flags),
      m_filesMode(filesMode),
      listWidget(new QListWidget(this)),
      okButton(makeButton(tr("Ok"), "okButton", this)),
      cancelButton(makeButton(tr("Cancel"), "cancelButton", this)),
      folderButton(makeButton(tr("Show Folders"), "folderButton", this)),
      fileButton(makeButton(tr("Show Files"), "fileButton", this)),
      unpackButton(makeButton(tr("Un-Pack"), "unpackButton", this)),
      packButton(makeButton(tr("Pack"), "packButton", this))
{
    setWindowTitle(tr("Choose Skin"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/kaldra_vee.png")));

    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    listWidget->setMinimumSize(LIST_SIZE);
    // Enter activates OK, and accept() still refuses to close without a picked entry.
    okButton->setDefault(true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    for (QPushButton* button : {folderButton, fileButton, unpackButton, packButton})
        buttons->addWidget(button);
    auto* form = new QHBoxLayout(this);
    form->addWidget(listWidget, 1);
    form->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, &tcSkinDlg::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(folderButton, &QPushButton::clicked, this, &tcSkinDlg::slot_folder_click);
    connect(fileButton, &QPushButton::clicked, this, &tcSkinDlg::slot_file_click);
    connect(unpackButton, &QPushButton::clicked, this, &tcSkinDlg::slot_unpack_click);
    connect(packButton, &QPushButton::clicked, this, &tcSkinDlg::slot_pack_click);
    // A double-click goes through the same accept() and its checks as OK.
    connect(listWidget, &QListWidget::itemDoubleClicked, this, &tcSkinDlg::accept);

    // setMode fills the list and sets which buttons are enabled; the constructor does neither
    // itself.
    setMode(filesMode);
}

void tcSkinDlg::accept()
{
    const QString name = pickedName();
    if (name.isEmpty())
        return;
    m_chosenName = name;
    // The mode at closing time decides packed or folder, not the mode the dialog opened in.
    m_chosenPacked = m_filesMode;
    QDialog::accept();
}

void tcSkinDlg::slot_pack_click()
{
    const QString name = pickedName();
    // The conditions that enable the button are checked again here, so a call in the wrong mode or
    // without the flag does nothing.
    if (!(m_flags & PACK) || m_filesMode || name.isEmpty())
        return;
    if (!confirm(tr("Pack Skin"), QLatin1Char('"') + name + SKIN_SUFFIX + QStringLiteral("\" file.")))
        return;
    const QDir skins(m_skinsFolder);
    // Example: the name Studio packs <skins>/Studio into <skins>/Studio.skin.
    report(runPacker(skins.absoluteFilePath(name), skins.absoluteFilePath(name + SKIN_SUFFIX)));
    // Refilled so a newly written file shows up in files mode; Studio stays picked if it is
    // listed.
    fillList(name);
}

void tcSkinDlg::slot_unpack_click()
{
    const QString name = pickedName();
    if (!(m_flags & UNPACK) || !m_filesMode || name.isEmpty())
        return;
    if (!confirm(tr("UnPack Skin"), QLatin1Char('"') + name + QStringLiteral("\" folder.")))
        return;
    const QDir skins(m_skinsFolder);
    // An existing folder is reused; one that cannot be made is reported by the unpacker.
    skins.mkdir(name);
    // Only a return of 0 from the unpacker counts as done; any other value shows Error.
    report(unpackSkinReporting(this, skins.absoluteFilePath(name + SKIN_SUFFIX), skins.absoluteFilePath(name)) == 0);
    fillList(name);
}

void tcSkinDlg::slot_file_click()
{
    setMode(true);
}

void tcSkinDlg::slot_folder_click()
{
    setMode(false);
}

void tcSkinDlg::setMode(bool filesMode)
{
    m_filesMode = filesMode;
    fillList();
    updateButtons();
}

void tcSkinDlg::fillList(const QString& keep)
{
    const QDir skins(m_skinsFolder);
    // Hidden entries (".git", editors' folders) are no skins. Only the exact suffix counts,
    // as the skin is loaded back as "<name>.skin".
    QStringList names;
    if (m_filesMode) {
        // chopped strips the suffix, so Studio.skin is listed as Studio.
        const QStringList files = skins.entryList({QLatin1Char('*') + SKIN_SUFFIX}, QDir::Files | QDir::CaseSensitive);
        for (const QString& file : files)
            names.append(file.chopped(SKIN_SUFFIX.size()));
    } else {
        names = skins.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // An empty name, as from a file named only ".skin", is dropped.
    names.removeAll(QString());
    names.sort(Qt::CaseInsensitive);

    // Both modes list bare names, "Studio" for "Studio.skin": the text is what the caller gets back.
    listWidget->clear();
    listWidget->addItems(names);
    // keep is matched exactly; when it is not listed, no item is made current.
    const QList<QListWidgetItem*> kept = keep.isEmpty() ? QList<QListWidgetItem*>()
                                                        : listWidget->findItems(keep, Qt::MatchExactly);
    if (!kept.isEmpty())
        listWidget->setCurrentItem(kept.first());
}

void tcSkinDlg::updateButtons()
{
    folderButton->setEnabled(m_flags & MODE_BUTTONS);
    fileButton->setEnabled(m_flags & MODE_BUTTONS);
    // Pack needs folder mode and Un-Pack needs files mode, the same conditions their slots check.
    packButton->setEnabled((m_flags & PACK) && !m_filesMode);
    unpackButton->setEnabled((m_flags & UNPACK) && m_filesMode);
}

QString tcSkinDlg::pickedName() const
{
    // An entry only focused, never clicked or moved to, is not a choice.
    const QListWidgetItem* item = listWidget->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

bool tcSkinDlg::confirm(const QString& title, const QString& what)
{
    const QString text = tr("Are you sure\nYou will overwrite your existing ") + what;
    // No is the default button, so Enter declines.
    return QMessageBox::question(this, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void tcSkinDlg::report(bool done)
{
    QMessageBox::information(this, QString(), done ? tr("Okay") : tr("Error"));
}

bool tcSkinDlg::runPacker(const QString& skinFolder, const QString& packedFile)
{
    const QDir work = QDir::current();
    // The packer is looked for in the process's working folder at click time, not in the skins
    // folder; when it is missing, Pack fails without starting anything.
    const QString program = work.absoluteFilePath(skinPackerProgram());
    if (!QFileInfo(program).isFile())
        return false;
    // Example: for the folder /a/skins/Studio this gives -p -d /a/skins/Studio -i /a/skin_images
    // -f /a/skins/Studio.skin when /a/skin_images exists.
    QStringList arguments{QStringLiteral("-p"), QStringLiteral("-d"), skinFolder};
    const QString images = QDir::cleanPath(QDir(skinFolder).filePath(SHARED_IMAGES));
    if (QFileInfo(images).isDir())
        arguments << QStringLiteral("-i") << images;
    arguments << QStringLiteral("-f") << packedFile;

    QProcess packer;
    // The packer's complaints land in the log beside what it packed, where the user looks
    // after an "Error".
    packer.setProcessChannelMode(QProcess::MergedChannels);
    // Truncate starts the log afresh on each pack.
    packer.setStandardOutputFile(work.absoluteFilePath(QLatin1String(PACKER_RESULTS_FILE)), QIODevice::Truncate);
    packer.start(program, arguments);
    // A packer still running after the wait is killed when `packer` goes.
    return packer.waitForStarted(PACKER_WAIT_MS) && packer.waitForFinished(PACKER_WAIT_MS)
           && packer.exitStatus() == QProcess::NormalExit && packer.exitCode() == 0;
}
