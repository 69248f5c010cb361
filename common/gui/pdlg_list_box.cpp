/*
 * Provides the shared base of the library dialog's two lists: the context menu, copy and paste
 * through the dialog's copy clipboard, and dragging between lists. A drag fills the dialog's drag
 * clipboard through copyTo and marks the mime data with DRAG_TEXT. A drop accepts only that marker
 * and hands the same clipboard and the target row to dropOn. Subclasses supply copyTo, pasteFrom
 * and dropOn.
 */
#include "common/gui/pdlg_list_box.h"

#include "common/gui/presets_dlg.h"

#include "presets/preset_clipboard.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

tcPDlgListBox::tcPDlgListBox(CPresetsDlg* dialog)
    : QTreeWidget(dialog), m_dialog(dialog), m_contextMenu(new QMenu(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Every list accepts drops, so a preset drag can target either one.
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setColumnCount(1);
}

// A list that does not override this copies nothing, so its drags carry an empty clipboard.
void tcPDlgListBox::copyTo(tcPresetClipboard& /*clipboard*/)
{
}

void tcPDlgListBox::showMenu(const QPoint& globalPos)
{
    // The commands are refreshed first, so the menu's enabled states match the current selection
    // and clipboard.
    m_dialog->updateCommands();
    m_contextMenu->exec(globalPos);
}

void tcPDlgListBox::dragLeave()
{
    if (m_currentBeforeDrag.isValid())
        setCurrentIndex(m_currentBeforeDrag);
}

void tcPDlgListBox::slot_copy()
{
    copyTo(m_dialog->copyClipboard());
    // The refresh after copying enables Paste now that the clipboard is filled.
    m_dialog->updateCommands();
}

void tcPDlgListBox::slot_paste()
{
    pasteFrom(m_dialog->copyClipboard());
}

void tcPDlgListBox::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    // The signal tells the dialog that this list now has focus, so it can give this list the menu
    // bar.
    emit sig_take_my_menu(this);
}

void tcPDlgListBox::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        // The press position is the origin for the drag-distance test in mouseMoveEvent.
        m_pressPos = event->position().toPoint();
        m_pressed = true;
    } else if (event->button() == Qt::RightButton) {
        showMenu(event->globalPosition().toPoint());
    }
}

void tcPDlgListBox::mouseMoveEvent(QMouseEvent* event)
{
    const bool farEnough =
        (event->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance();
    // A drag starts only after a left press in this list, with the button still held, while no
    // drag is running, with rows selected, and after a Manhattan distance of at least
    // startDragDistance. For example, 6 pixels across and 5 down make 11, which passes a distance
    // of 10. The base class does not see that move.
    if (m_pressed && !m_dragging && (event->buttons() & Qt::LeftButton) && farEnough && !selectedItems().isEmpty()) {
        startDrag();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void tcPDlgListBox::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = false;
    QTreeWidget::mouseReleaseEvent(event);
}

// The drag clipboard holds what this drag carries and nothing older: a list that copies
// nothing (the folders tree) drags nothing a drop could paste.
void tcPDlgListBox::startDrag()
{
    tcPresetClipboard& clipboard = m_dialog->dragClipboard();
    clipboard.clear();
    copyTo(clipboard);
    auto* mime = new QMimeData;
    mime->setText(QString::fromLatin1(DRAG_TEXT));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    m_dragging = true;
    // exec blocks until the drop or cancel, and m_dragging stops a second drag from starting
    // meanwhile.
    drag->exec(Qt::CopyAction);
    m_dragging = false;
    m_pressed = false;
}

// Only a drag of presets from a library list is taken: its clipboard is what a drop writes, and
// text dragged in from elsewhere has no presets behind it.
bool tcPDlgListBox::carriesPresets(const QDropEvent* event)
{
    return event->mimeData() != nullptr && event->mimeData()->text() == QString::fromLatin1(DRAG_TEXT);
}

void tcPDlgListBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (!isEnabled() || !carriesPresets(event)) {
        event->ignore();
        return;
    }
    setFocus(Qt::OtherFocusReason);
    // The current index is kept so dragLeave can restore it once the selection has been cleared to
    // show drop targets.
    m_currentBeforeDrag = currentIndex();
    clearSelection();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void tcPDlgListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (!carriesPresets(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void tcPDlgListBox::dragLeaveEvent(QDragLeaveEvent* event)
{
    dragLeave();
    event->accept();
}

void tcPDlgListBox::dropEvent(QDropEvent* event)
{
    if (!carriesPresets(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // itemAt returns null for a drop below the last row; each dropOn decides what that means.
    dropOn(m_dialog->dragClipboard(), itemAt(event->position().toPoint()));
}
