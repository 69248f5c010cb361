#pragma once

#include "link/preset_header.h"
#include "model/param_map.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;

// "Preset Difference": two presets (or the current settings and a preset) side by side, the
// rows that differ in dark red, and their printout. The dialog keeps its own copies of both
// sides, so the rows and the printout agree even when the live settings change meanwhile.
class tcPresetsDiffDlg : public QDialog {
    Q_OBJECT

public:
    // One side: its header, its parameter set and the title of its column.
    struct tcSide {
        const PRESET_HEADER& header;
        const tcParamMap& set;
        QString title;
    };

    tcPresetsDiffDlg(const tcSide& a, const tcSide& b, QWidget* parent);

private slots:
    void slot_print();

private:
    void fillTree();

    PRESET_HEADER m_headerA;
    PRESET_HEADER m_headerB;
    tcParamMap m_setA;
    tcParamMap m_setB;
    QTreeWidget* diff_tree;
    QPushButton* print_btn;
};
