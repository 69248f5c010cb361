#pragma once

#include <QDialog>

class QTreeWidget;
class tcParamMap;
struct PRESET_HEADER;

// "Preset View": a preset's name, parameter count, checksum and every parameter's value, as
// the file list's Settings... command shows them. Opens centred over parent.
class CPresetsViewDlg : public QDialog {
    Q_OBJECT

public:
    CPresetsViewDlg(const PRESET_HEADER& header, const tcParamMap& set, QWidget* parent);

private:
    QTreeWidget* m_tree;
};
