#pragma once

// A preset library made in a temporary folder and the library dialog open on it, shown and
// active offscreen, with the ways a user reaches its commands: the menu bar, a list's context
// menu, clicks on items and the keyboard.

#include "common/gui/library_items.h"
#include "common/gui/message_box_notice.h"
#include "common/gui/pdlg_fav_files_box.h"
#include "common/gui/pdlg_fav_folders_box.h"
#include "common/gui/presets_dlg.h"

#include "presets/preset_file.h"
#include "presets/preset_library.h"

#include "model/param_map.h"
#include "settings/ini_file.h"

#include "tests/test_files.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace library_dlg {

// A preset file of the given name with In Gain at gain.
inline QByteArray presetBytes(const QByteArray& name, float gain = 20.0f)
{
    PRESET_HEADER header = PRESET_HEADER::fresh();
    header.setName(name);
    tcParamMap set;
    set.setFloat(2100, gain, TO_BOTH);
    return presetFileBytes(header, set);
}

// The action of a widget (a list, a menu) whose text is text, or none.
inline QAction* action(const QWidget* widget, const QString& text)
{
    for (QAction* candidate : widget->actions()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// Clicks the menu bar's menu, then its entry, as a user does.
inline void clickMenuBar(QMenuBar* bar, const QString& menuTitle, const QString& entry)
{
    QAction* menuAction = action(bar, menuTitle);
    QVERIFY2(menuAction != nullptr, qPrintable(menuTitle));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuAction).center());
    QMenu* menu = menuAction->menu();
    QTRY_VERIFY(menu->isVisible());
    QAction* item = action(menu, entry);
    QVERIFY2(item != nullptr, qPrintable(entry));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// Answers the next popup menu by clicking its entry (a context menu runs its own loop).
inline void answerPopup(const QString& entry, QString* seenEntries = nullptr)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, entry, seenEntries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        if (seenEntries != nullptr) {
            for (const QAction* item : menu->actions())
                *seenEntries += (item->isSeparator() ? QStringLiteral("|") : item->text()) + u';';
        }
        QAction* item = action(menu, entry);
        if (item != nullptr)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        else
            menu->close();
    });
    timer->start();
}

// The top-level or child item of a tree with the given text.
inline QTreeWidgetItem* findItem(const QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

inline QPoint centreOf(QTreeWidget* tree, QTreeWidgetItem* item)
{
    tree->scrollToItem(item);
    return tree->visualItemRect(item).center();
}

// A click on an item, with modifiers (Ctrl adds to the selection of the file list).
inline void clickItem(QTreeWidget* tree, const QString& text, Qt::KeyboardModifiers modifiers = {})
{
    QTreeWidgetItem* item = findItem(tree, text);
    QVERIFY2(item != nullptr, qPrintable(text));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, centreOf(tree, item));
}

inline QStringList texts(const QTreeWidget* tree)
{
    QStringList list;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        list.append(tree->topLevelItem(i)->text(0));
    return list;
}

inline QStringList selectedTexts(const QTreeWidget* tree)
{
    QStringList list;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->isSelected())
            list.append(tree->topLevelItem(i)->text(0));
    }
    return list;
}

// The temporary library: presets/favorites with the settings store beside it, and the dialog.
class tcFixture {
public:
    tcFixture()
        : m_store(std::make_unique<tcIniFile>(m_dir.filePath("XR9QT.ini"))),
          m_presets(m_dir.filePath("presets")),
          m_root(m_presets + "/favorites")
    {
        QDir().mkpath(m_root);
    }

    QString root(const QString& relative = {}) const { return relative.isEmpty() ? m_root : m_root + u'/' + relative; }
    QString scratch(const QString& name) const { return m_dir.filePath(name); }
    tcIniFile* store() const { return m_store.get(); }

    void writePreset(const QString& relative, const QByteArray& name, float gain = 20.0f) const
    {
        test_files::writeFile(root(relative), presetBytes(name, gain));
    }

    void registerPackage(const QString& name) const
    {
        tcPresetLibrary(m_root, m_store.get()).registry().addPackage(name);
    }

    // Opens the dialog (shown, active, the file list focused).
    CPresetsDlg* open()
    {
        m_dialog = std::make_unique<CPresetsDlg>(tcPresetLibrary(m_root, m_store.get(), messageBoxNotice(nullptr)), m_presets);
        m_dialog->show();
        QApplication::setActiveWindow(m_dialog.get());
        if (!QTest::qWaitForWindowActive(m_dialog.get()))
            return nullptr;
        return m_dialog.get();
    }

    CPresetsDlg* dialog() const { return m_dialog.get(); }
    tcPDlgFavFoldersBox* folders() const { return m_dialog->foldersBox(); }
    tcPDlgFavFilesBox* files() const { return m_dialog->filesBox(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<tcIniFile> m_store;
    QString m_presets;
    QString m_root;
    std::unique_ptr<CPresetsDlg> m_dialog;
};

} // namespace library_dlg
