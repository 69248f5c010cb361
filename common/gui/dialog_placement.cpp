#include "common/gui/dialog_placement.h"

#include <QRect>
#include <QWidget>

void centreOver(QWidget* dialog, const QWidget* origin)
{
    if (origin == nullptr)
        return;
    const QPoint centre = origin->mapToGlobal(origin->rect().center());
    // Placed by its own rectangle: the window frame is not known before the dialog is shown.
    QRect placed(QPoint(), dialog->size());
    placed.moveCenter(centre);
    dialog->setGeometry(placed);
}
