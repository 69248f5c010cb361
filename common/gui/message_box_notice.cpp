/*
 * Returns a notice callback that shows each message in a modal OK box; the QPointer turns a
 * destroyed parent into a null one.
 */
#include "common/gui/message_box_notice.h"

#include <QMessageBox>
#include <QPointer>

tcLibraryNotice messageBoxNotice(QWidget* parent)
{
    return [guarded = QPointer<QWidget>(parent)](const QString& title, const QString& text) {
        QMessageBox::information(guarded.data(), title, text, QMessageBox::Ok);
    };
}
