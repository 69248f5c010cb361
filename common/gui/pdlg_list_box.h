#pragma once

#include <QAction>
#include <QKeySequence>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QTreeWidget>

class CPresetsDlg;
class QMenu;
class QMenuBar;
class tcPresetClipboard;

// A list of the library dialog: a tree widget that offers its commands in a context menu and,
// while it has the focus, in the dialog's menu bar, and that moves presets by drag and drop
// through the dialog's drag clipboard. The folders tree and the file list derive from it.
// GUI thread.
class tcPDlgListBox : public QTreeWidget {
    Q_OBJECT

public:
    // The plain text a drag of presets carries.
    static constexpr const char* DRAG_TEXT = "Tollbridge_KX2000_Presets";

    explicit tcPDlgListBox(CPresetsDlg* dialog);

    // Puts this list's menus into the dialog's menu bar.
    virtual void buildMenu(QMenuBar* bar) = 0;
    // Enables and disables the commands after the selection, the folder or a clipboard changed.
    virtual void updateActions() = 0;
    // Copies the selected presets into the clipboard (the folders tree copies nothing).
    virtual void copyTo(tcPresetClipboard& clipboard);
    // Writes the clipboard's presets into the folder selected in the folders tree.
    virtual void pasteFrom(const tcPresetClipboard& clipboard) = 0;
    // A drop of the clipboard's presets on item (null outside any item).
    virtual void dropOn(const tcPresetClipboard& clipboard, QTreeWidgetItem* item) = 0;
    // Opens the context menu at a global position.
    virtual void showMenu(const QPoint& globalPos);
    // A drag left the list: the item that was current when it entered is current again.
    virtual void dragLeave();

signals:
    // Emitted when the list receives the focus: the dialog shows this list's menus.
    void sig_take_my_menu(tcPDlgListBox* list);

public slots:
    virtual void slot_copy();
    virtual void slot_paste();

protected:
    // An action of this list: text (with "\t" and the shortcut's text where it has one), the
    // shortcut that works while the list has the focus, and the slot it runs.
    template <typename Receiver>
    QAction* makeAction(const QString& text, const QKeySequence& shortcut, void (Receiver::*slot)());

    CPresetsDlg* dialog() const { return m_dialog; }
    QMenu* contextMenu() const { return m_contextMenu; }

    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void startDrag();
    static bool carriesPresets(const QDropEvent* event);

    CPresetsDlg* m_dialog;
    QMenu* m_contextMenu;
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_dragging = false;
    QPersistentModelIndex m_currentBeforeDrag;
};

template <typename Receiver>
QAction* tcPDlgListBox::makeAction(const QString& text, const QKeySequence& shortcut, void (Receiver::*slot)())
{
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WidgetShortcut);
    addAction(action);
    connect(action, &QAction::triggered, static_cast<Receiver*>(this), slot);
    return action;
}
