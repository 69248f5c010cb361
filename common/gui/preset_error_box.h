#pragma once

#include <QString>

class QWidget;

// A modal warning box titled "Error" with the preset error text (the format with the status
// text in place of its "%s") and one OK button. GUI thread only.
void reportPresetError(QWidget* parent, const QString& format, int status);
