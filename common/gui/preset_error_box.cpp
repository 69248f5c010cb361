/*
 * Shows a preset failure in a modal warning box whose text presetErrorText builds from the format
 * and the status.
 */
#include "common/gui/preset_error_box.h"

#include "presets/preset_error.h"

#include <QMessageBox>

void reportPresetError(QWidget* parent, const QString& format, int status)
{
    QMessageBox::warning(parent, QStringLiteral("Error"), presetErrorText(format, status), QMessageBox::Ok);
}
