#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class QPushButton;

// The skin chooser: lists the skins of the skins folder either as skin folders or as
// packed "*.skin" files, returns the one the user picks, and converts between the two
// forms (Pack runs the external packer on a folder, Un-Pack unpacks a file into a folder).
// Opened modally by the main window's "Choose Skin..." command. GUI thread only.
class tcSkinDlg : public QDialog
{
    Q_OBJECT

public:
    // Which buttons the chooser offers; a button whose bit is clear stays disabled (shown,
    // so the form looks the same whether or not the packer is installed). Bit 8 is free.
    enum : int {
        MODE_BUTTONS = 1,  // "Show Folders" and "Show Files": choose either form
        PACK = 2,          // "Pack": pack the current folder with the packer program
        UNPACK = 4,        // "Un-Pack": unpack the current file into a folder
        ALL = 15,          // everything; the value the main window passes when the packer exists
    };

    // The packer's log, written into the working folder.
    static constexpr const char* PACKER_RESULTS_FILE = "skin_packer_results.txt";
    // How long Pack waits for the packer to start, and then for it to finish.
    static constexpr int PACKER_WAIT_MS = 10000;

    // Lists the skins folder in file mode (packed skins) or folder mode (skin folders).
    // The packer is looked for in the working folder when Pack is clicked.
    tcSkinDlg(const QString& skinsFolder, int flags, bool filesMode, QWidget* parent = nullptr);

    // The result of an accepted run: the skin's name (never with ".skin") and whether it
    // is a packed file (true) or a folder (false).
    QString chosenName() const { return m_chosenName; }
    bool chosenPacked() const { return m_chosenPacked; }

    bool filesMode() const { return m_filesMode; }

    // Closes with OK only while the user has picked an entry; otherwise stays open.
    void accept() override;

public slots:
    void slot_pack_click();
    void slot_unpack_click();
    void slot_file_click();
    void slot_folder_click();

private:
    void setMode(bool filesMode);
    // Reads the skins folder again in the current mode, keeping `keep` picked if listed.
    void fillList(const QString& keep = QString());
    void updateButtons();
    // The picked entry's name, empty when none is picked.
    QString pickedName() const;
    bool confirm(const QString& title, const QString& what);
    void report(bool done);
    bool runPacker(const QString& skinFolder, const QString& packedFile);

    QString m_skinsFolder;
    int m_flags;
    bool m_filesMode;
    QString m_chosenName;
    bool m_chosenPacked = false;

    QListWidget* listWidget;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QPushButton* folderButton;
    QPushButton* fileButton;
    QPushButton* unpackButton;
    QPushButton* packButton;
};
