#pragma once

#include <QFont>
#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

// What the dialogs of the device administration share: each is modal, carries the
// application's icon and has no context-help button. GUI thread only.
void prepareAdminDialog(QDialog& dialog, const QString& title);

// The fixed-pitch face of the name, address and password edits ("Lucida Console",
// replaced by a metric-compatible face where it is not installed).
QFont adminFixedFont();

// Names ok and cancel "pushBtn_OK" and "pushBtn_CANCEL" and sets them right-aligned in
// the returned row: "OK" the default button, "Cancel" rejecting the dialog.
QHBoxLayout* okCancelRow(QDialog& dialog, QPushButton* ok, QPushButton* cancel);
