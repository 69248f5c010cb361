#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class tcDeviceList;

// Lists the known units and adds, edits, deletes and selects them; opened by the main
// window, which makes the selected row current when the dialog is accepted. GUI thread only.
class tcDevicesDlg : public QDialog
{
    Q_OBJECT

public:
    // devices is borrowed for the dialog's life; the selected row starts at its current index.
    explicit tcDevicesDlg(tcDeviceList& devices, QWidget* parent = nullptr);

    // The row chosen in the list, -1 for none; read after an accepted run.
    int selectedRow() const { return m_selected; }

private slots:
    void on_listWidget_itemSelectionChanged();
    // A double click on an entry clicks "Select".
    void on_listWidget_itemDoubleClicked(QListWidgetItem* item);
    void on_pushBtn_ADD_clicked();
    void on_pushBtn_EDIT_clicked();
    void on_pushBtn_DEL_clicked();
    // Accepts only for a row other than the current unit's.
    void on_pushBtn_SEL_clicked();
    void on_pushBtn_CLOSE_clicked();

private:
    void fillList();
    // "Delete" and "Select" act only on a chosen row that is not the current unit.
    void updateButtons();
    bool otherRowChosen() const;

    tcDeviceList& m_devices;
    int m_selected;
    QListWidget* listWidget;
    QPushButton* pushBtn_ADD;
    QPushButton* pushBtn_EDIT;
    QPushButton* pushBtn_DEL;
    QPushButton* pushBtn_SEL;
    QPushButton* pushBtn_CLOSE;
};
