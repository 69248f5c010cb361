/*
 * Drives the preset library dialog the way a user does and checks both the files on disk and what
 * the two lists show. Each test gets a fresh fixture from init, writes presets and folders under
 * its root, and then opens the dialog. A modal box or name dialog blocks until it is answered, so
 * every test queues its answer through the modal helpers before the click, key or menu command
 * that opens it. cleanup drops any answers that were not used before the fixture goes. dragTo
 * fakes the target side of a drag from a timer and waits until the drop has been delivered.
 */
#include "tests/common/gui/library_dlg_fixture.h"

#include "tests/dialog_parts.h"
#include "tests/modal_answer.h"

#include "common/gui/name_dlg.h"

#include "presets/order_file.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>

using namespace library_dlg;

namespace {

// Types a name into the name dialog that opens next (after look has seen it) and clicks OK;
// a message box that follows is answered and noted in *shown. When the dialog stays open (its
// rule refused the name), it is cancelled.
void answerName(const QString& name, modal::tcShownBox* shown, std::function<void(tcNameDlg*)> look = {})
{
    // The handler is queued here and runs when the next modal widget opens. The answer to a
    // message box is armed before OK is clicked, so a box raised by a refused name is answered
    // while the name dialog stays up.
    modal::answerNext([name, shown, look](QWidget* widget) {
        auto* dialog = qobject_cast<tcNameDlg*>(widget);
        QVERIFY(dialog != nullptr);
        if (look)
            look(dialog);
        parts::retype(parts::named<QLineEdit>(dialog, "edit_NAME"), name);
        modal::answerBox(QMessageBox::Ok, shown);
        parts::click(parts::named<QPushButton>(dialog, "pushBtn_OK"));
        // A refused name leaves the dialog open. Cancelling it lets its modal loop return, so the
        // command that opened it can finish.
        if (dialog->isVisible())
            parts::click(parts::named<QPushButton>(dialog, "pushBtn_CANCEL"));
    });
}

// A drag of the item with the mouse: press on it, move past the start distance with the left
// button down. While the drag runs, target receives what a real drag over targetItem delivers
// (enter, move, drop with the drag's plain text); then the drag ends.
void dragTo(QTreeWidget* source, const QString& sourceItem, QTreeWidget* target, const QString& targetItem)
{
    // Captured by reference and polled by QTRY_VERIFY below, so the function waits until the timer
    // has run.
    bool dropped = false;
    // The timer is queued before the mouse press. Whichever event loop runs next, whether the
    // drag's own or the QTRY wait, delivers the target's events.
    QTimer::singleShot(0, target, [target, targetItem, &dropped] {
        const QPoint at = centreOf(target, findItem(target, targetItem));
        QMimeData mime;
        // The lists accept only drags whose text is this marker, as foreignDragIsRefused shows.
        mime.setText(QString::fromLatin1(tcPDlgListBox::DRAG_TEXT));
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target->viewport(), &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target->viewport(), &drop);
        dropped = true;
        // Ends any drag the mouse move started, so the source side returns instead of waiting for
        // a real drop.
        QDrag::cancel();
    });
    const QPoint start = centreOf(source, findItem(source, sourceItem));
    QTest::mousePress(source->viewport(), Qt::LeftButton, {}, start);
    // The extra 4 pixels put the move beyond startDragDistance. Without them the list would treat
    // the gesture as a click rather than start a drag.
    const QPoint end = start + QPoint(QApplication::startDragDistance() + 4, 0);
    // The event's own button is NoButton while the left button is held, which is what a real move
    // during a press reports.
    QMouseEvent move(QEvent::MouseMove, end, source->viewport()->mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(source->viewport(), &move);
    QTRY_VERIFY(dropped);
    // Releasing after the drop clears the pressed state that the press left on the source list.
    QTest::mouseRelease(source->viewport(), Qt::LeftButton, {}, end);
}

// Returns the menu bar's top-level titles in order, with their '&' mnemonics kept as written.
QStringList menuTitles(const QMenuBar* bar)
{
    QStringList titles;
    for (const QAction* menu : bar->actions())
        titles.append(menu->text());
    return titles;
}

} // namespace

// The library dialog driven as a user drives it: its menu bar, the lists' context menus,
// shortcuts, the question boxes, and drag and drop between the lists.
class tst_PresetsDlg : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOnTheLibraryRoot();
    void menuBarFollowsTheFocusedList();
    void heading_data();
    void heading();
    void newFolder_data();
    void newFolder();
    void copyPasteReplacesWithoutSecondOrderLine();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void renameFile_data();
    void renameFile();
    void sortWithSeveralSelected();
    void deleteFolder_data();
    void deleteFolder();
    void deleteFolderLeavesLinkedFolderOutside();
    void renameFolder();
    void buildThenInstallPackage();
    void dragFromFileListWritesIntoFolder();
    void dropOnProtectedFolderWritesNothing();
    void foreignDragIsRefused();
    void closingClearsTheClipboards();

private:
    // Rebuilt for every test, so no test sees files or dialog state left by another.
    std::unique_ptr<tcFixture> m_fixture;
};

void tst_PresetsDlg::init()
{
    m_fixture = std::make_unique<tcFixture>();
}

void tst_PresetsDlg::cleanup()
{
    // Drops any queued answers before the fixture goes, so an unused handler cannot answer a box
    // in the next test.
    modal::cancelPending();
    m_fixture.reset();
}

void tst_PresetsDlg::opensOnTheLibraryRoot()
{
    m_fixture->writePreset("Voice.k7", "Voice");
    m_fixture->writePreset("Talk.k7", "Talk");
    m_fixture->writePreset("Music/Song.k7", "Song");
    CPresetsDlg* dialog = m_fixture->open();
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->windowTitle(), QString("Preset Library"));
    QVERIFY(dialog->isSizeGripEnabled());
    const QList<int> sizes = dialog->findChild<QSplitter*>()->sizes();
    // The file list gets about three times the folder list's height. The 3-pixel tolerance allows
    // for rounding, so 100:300 passes and 100:304 fails.
    QVERIFY2(qAbs(sizes[1] - 3 * sizes[0]) <= 3, qPrintable(QString("%1:%2").arg(sizes[0]).arg(sizes[1])));

    tcPDlgFavFoldersBox* folders = m_fixture->folders();
    QCOMPARE(folders->headerItem()->text(0), QString("favorite preset folders"));
    QCOMPARE(folders->toolTip(), QString("Favorite preset folders."));
    QCOMPARE(folders->topLevelItemCount(), 1);
    QCOMPARE(folders->topLevelItem(0)->text(0), QString("favorites"));
    QVERIFY(folders->topLevelItem(0)->isExpanded());
    QVERIFY(folders->topLevelItem(0)->isSelected());
    // The single child is Music, created by the write of Music/Song.k7.
    QCOMPARE(folders->topLevelItem(0)->childCount(), 1);

    tcPDlgFavFilesBox* files = m_fixture->files();
    QCOMPARE(files->toolTip(), QString("Favorite preset files contained in the folder selected above."));
    QCOMPARE(files->headerItem()->text(0), QString("favorites"));
    // Only Voice and Talk lie in the root; Song sits in Music and is not listed here.
    QCOMPARE(files->topLevelItemCount(), 2);
    // Only the first file starts selected, and the file list takes the focus.
    QCOMPARE(selectedTexts(files), QStringList{files->topLevelItem(0)->text(0)});
    QVERIFY(files->hasFocus());
}

void tst_PresetsDlg::menuBarFollowsTheFocusedList()
{
    CPresetsDlg* dialog = m_fixture->open();
    QVERIFY(dialog != nullptr);
    // The menu bar belongs to the list that has the focus. The View menu appears only while the
    // file list owns it.
    QCOMPARE(menuTitles(dialog->menuBar()), QStringList({"&File", "&Edit", "&View"}));
    QCOMPARE(dialog->menuOwner(), m_fixture->files());
    clickItem(m_fixture->folders(), "favorites");
    QCOMPARE(menuTitles(dialog->menuBar()), QStringList({"&File", "&Edit"}));
    QCOMPARE(dialog->menuOwner(), m_fixture->folders());

    QString entries;
    // The popup's entries are gathered into entries. The expected string lists each entry followed
    // by ';', with '|' where a separator stands.
    answerPopup(QString(), &entries);
    const QPoint at = centreOf(m_fixture->folders(), m_fixture->folders()->topLevelItem(0));
    QTest::mousePress(m_fixture->folders()->viewport(), Qt::RightButton, {}, at);
    QCOMPARE(entries, QString("New Folder...;Save\tCtrl+S;Paste\tCtrl+V;Delete\tDel;Rename...;"
                              "Install Preset Package...;Build Preset Package...;"));
    QTest::mouseRelease(m_fixture->folders()->viewport(), Qt::RightButton, {}, at);

    m_fixture->writePreset("Voice.k7", "Voice");
    // The file is written after the dialog opened, so the lists are refilled before the file list
    // can show Voice.
    m_fixture->folders()->refill();
    entries.clear();
    answerPopup(QString(), &entries);
    QTest::mouseClick(m_fixture->files()->viewport(), Qt::RightButton, {}, centreOf(m_fixture->files(), findItem(m_fixture->files(), "Voice")));
    QCOMPARE(entries, QString("Save\tCtrl+S;Take\tCtrl+T;Copy\tCtrl+C;Paste\tCtrl+V;|;Delete\tDel;Rename...;|;"
                              "Sort Up\tCtrl+U;Sort Down\tCtrl+D;|;Settings...;Diff...;|;Print...;"));
}

void tst_PresetsDlg::heading_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("heading");
    QTest::newRow("root") << "" << "favorites";
    // Folder levels join with backslashes under the root name "favorites".
    QTest::newRow("two deep") << "Voices/Male" << "favorites\\Voices\\Male";
    // "favorites\Voices\Male\abc" is 25 characters and is shown whole.
    QTest::newRow("exactly 25") << "Voices/Male/abc" << "favorites\\Voices\\Male\\abc";
    // At 26 characters the heading keeps only its last 25 ("avorites\Voices\Male\abcd") and puts
    // "..." in front.
    QTest::newRow("longer") << "Voices/Male/abcd" << "...avorites\\Voices\\Male\\abcd";
}

void tst_PresetsDlg::heading()
{
    QFETCH(QString, folder);
    QFETCH(QString, heading);
    // mkpath creates every level. The folder is then clicked by its last part, for example "Male".
    QVERIFY(QDir().mkpath(m_fixture->root(folder)));
    QVERIFY(m_fixture->open() != nullptr);
    if (!folder.isEmpty())
        clickItem(m_fixture->folders(), folder.section(u'/', -1));
    QCOMPARE(m_fixture->files()->headerItem()->text(0), heading);
}

void tst_PresetsDlg::newFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // '#' and the inner space are allowed, so this name is created.
    QTest::newRow("created") << "Talk #2" << "";
    QTest::newRow("leading space") << " Talk" << "A folder name cannot start or end with a space.";
    QTest::newRow("bad character") << "Talk-Show" << "There are invalid characters in the name.\nUse characters A-Z a-z _ # space";
}

void tst_PresetsDlg::newFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    // New Folder creates its folder inside the selected one, here Music.
    QVERIFY(QDir().mkpath(m_fixture->root("Music")));
    CPresetsDlg* dialog = m_fixture->open();
    QVERIFY(dialog != nullptr);
    clickItem(m_fixture->folders(), "Music");
    modal::tcShownBox shown;
    answerName(name, &shown);
    clickMenuBar(dialog->menuBar(), "&File", "New Folder...");

    QCOMPARE(shown.text, message);
    if (!message.isEmpty()) {
        QCOMPARE(shown.title, QString("New Folder"));
        // A refused name leaves no trace: no file anywhere under the root and no new subfolder in
        // Music.
        QCOMPARE(test_files::filesUnder(m_fixture->root()), QStringList());
        QCOMPARE(QDir(m_fixture->root("Music")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
        return;
    }
    QVERIFY(QFileInfo(m_fixture->root("Music/" + name)).isDir());
    QTreeWidgetItem* item = findItem(m_fixture->folders(), name);
    QVERIFY(item != nullptr);
    QCOMPARE(item->parent()->text(0), QString("Music"));
    QCOMPARE(m_fixture->folders()->selectedItems(), QList<QTreeWidgetItem*>{item});
    // The new folder is selected, and the file list's heading moves to it.
    QCOMPARE(m_fixture->files()->headerItem()->text(0), "favorites\\Music\\" + name);
}

void tst_PresetsDlg::copyPasteReplacesWithoutSecondOrderLine()
{
    // The two copies carry different values (5.0 in the root, 1.0 in Target), so the content after
    // the paste shows which copy won.
    m_fixture->writePreset("Voice.k7", "Voice", 5.0f);
    m_fixture->writePreset("Target/Voice.k7", "Voice", 1.0f);
    // Target's order file already names Voice.k7 before the paste.
    QVERIFY(tcOrderFile(m_fixture->root("Target")).write({"Voice.k7"}));
    QVERIFY(m_fixture->open() != nullptr);
    tcPDlgFavFilesBox* files = m_fixture->files();
    clickItem(files, "Voice");
    QTest::keyClick(files, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m_fixture->dialog()->copyClipboard().size(), 1);

    clickItem(m_fixture->folders(), "Target");
    // The Ctrl+V shortcut is sent to the file list, so it is given the focus back after the folder
    // click.
    files->setFocus();
    QTest::keyClick(files, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(test_files::readFile(m_fixture->root("Target/Voice.k7")), presetBytes("Voice", 5.0f));
    // The order file still holds a single CRLF-ended line for Voice.k7. Replacing a file does not
    // append a second one.
    QCOMPARE(test_files::readFile(m_fixture->root("Target/k7_pset_idx.txt")), QByteArray("Voice.k7\r\n"));
    QCOMPARE(texts(files), QStringList{"Voice"});
}

void tst_PresetsDlg::deleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("no") << int(QMessageBox::No) << QStringList({"a", "b", "c"});
    // With Yes only b is left; with No all three stay.
    QTest::newRow("yes") << int(QMessageBox::Yes) << QStringList{"b"};
}

void tst_PresetsDlg::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    for (const char* name : {"a", "b", "c"})
        m_fixture->writePreset(QString("%1.k7").arg(name), name);
    QVERIFY(tcOrderFile(m_fixture->root()).write({"a.k7", "b.k7", "c.k7"}));
    QVERIFY(m_fixture->open() != nullptr);
    tcPDlgFavFilesBox* files = m_fixture->files();
    clickItem(files, "a");
    // Ctrl+click adds c to the selection, so a and c are deleted together.
    clickItem(files, "c", Qt::ControlModifier);
    modal::tcShownBox shown;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    modal::answerNext([&shown, &defaultButton, answer](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        // Keeps the box's title and text, and its default button, for the checks after the key
        // press.
        shown = {true, box->windowTitle(), box->text()};
        defaultButton = box->standardButton(box->defaultButton());
        box->button(QMessageBox::StandardButton(answer))->click();
    });
    QTest::keyClick(files, Qt::Key_Delete);
    QCOMPARE(shown.title, QString("Delete presets"));
    // Each selected name appears on its own line, indented four spaces, in list order.
    QCOMPARE(shown.text, QString("Are you sure you wish to delete the presets?\n    a\n    c\n"));
    // No is the default, so pressing Enter on the question deletes nothing.
    QCOMPARE(defaultButton, QMessageBox::No);
    QCOMPARE(texts(files), left);
    QStringList orderLeft;
    for (const QString& name : left)
        orderLeft.append(name + ".k7");
    QCOMPARE(tcOrderFile(m_fixture->root()).names(), orderLeft);
    // The order file itself is the only file left besides the kept presets.
    QCOMPARE(test_files::filesUnder(m_fixture->root()), orderLeft + QStringList{"k7_pset_idx.txt"});
}

void tst_PresetsDlg::renameFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("renamed") << "Speech" << "" << "" << QStringList({"Speech", "Other"});
    // A taken name is refused with an "Error" box. A name that breaks the naming rules gets a
    // "Rename" box, and the list and order file stay unchanged.
    QTest::newRow("name taken") << "Other" << "Error" << "A file with that name already exists."
                                << QStringList({"Voice", "Other"});
    QTest::newRow("rule broken") << "Voice!" << "Rename"
                                 << "There are invalid characters in the name.\nUse characters A-Z a-z _ # space"
                                 << QStringList({"Voice", "Other"});
    QTest::newRow("trailing space") << "Voice " << "Rename" << "A name cannot start or end with a space."
                                    << QStringList({"Voice", "Other"});
}

void tst_PresetsDlg::renameFile()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QStringList, shown);
    m_fixture->writePreset("Voice.k7", "Voice", 9.0f);
    m_fixture->writePreset("Other.k7", "Other");
    QVERIFY(tcOrderFile(m_fixture->root()).write({"Voice.k7", "Other.k7"}));
    QVERIFY(m_fixture->open() != nullptr);
    tcPDlgFavFilesBox* files = m_fixture->files();
    QString dialogTitle;
    modal::tcShownBox box;
    // The name dialog opens with the file's current name and a limit of 40 characters.
    answerName(name, &box, [&dialogTitle](tcNameDlg* dialog) {
        dialogTitle = dialog->windowTitle();
        QCOMPARE(dialog->name(), QString("Voice"));
        QCOMPARE(dialog->maxLength(), 40);
    });
    // The next popup answers by choosing "Rename..." from the context menu.
    answerPopup("Rename...");
    QTest::mouseClick(files->viewport(), Qt::RightButton, {}, centreOf(files, findItem(files, "Voice")));
    // Waits until the name dialog opened from the popup has been seen.
    QTRY_COMPARE(dialogTitle, QString("Rename Favorite File"));
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, message);
    QCOMPARE(texts(files), shown);
    // A rename keeps the file's place in the order: the renamed entry stays first.
    QCOMPARE(tcOrderFile(m_fixture->root()).names(), QStringList({shown[0] + ".k7", "Other.k7"}));
    if (shown[0] == "Speech") {
        // The renamed file's content carries the new name and keeps its value of 9.0.
        QCOMPARE(test_files::readFile(m_fixture->root("Speech.k7")), presetBytes("Speech", 9.0f));
        QCOMPARE(itemPath(findItem(files, "Speech")), m_fixture->root("Speech.k7"));
    }
}

void tst_PresetsDlg::sortWithSeveralSelected()
{
    for (const char* name : {"a", "b", "c", "d"})
        m_fixture->writePreset(QString("%1.k7").arg(name), name);
    QVERIFY(tcOrderFile(m_fixture->root()).write({"a.k7", "b.k7", "c.k7", "d.k7"}));
    QVERIFY(m_fixture->open() != nullptr);
    tcPDlgFavFilesBox* files = m_fixture->files();
    clickItem(files, "c");
    // c is selected first and b is added, so both are selected while they are out of order.
    clickItem(files, "b", Qt::ControlModifier);
    QTest::keyClick(files, Qt::Key_U, Qt::ControlModifier);
    // Both selected items move up one place together: a,b,c,d becomes b,c,a,d.
    QCOMPARE(texts(files), QStringList({"b", "c", "a", "d"}));
    QCOMPARE(selectedTexts(files), QStringList({"b", "c"}));
    // The block now stands at the top, so Sort Up is disabled.
    QVERIFY(!action(files, "Sort Up\tCtrl+U")->isEnabled());
    QTest::keyClick(files, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(files, Qt::Key_D, Qt::ControlModifier);
    // Two moves down take b,c from the top to the bottom: a,b,c,d, then a,d,b,c. The order file
    // follows the list.
    QCOMPARE(texts(files), QStringList({"a", "d", "b", "c"}));
    QCOMPARE(tcOrderFile(m_fixture->root()).names(), QStringList({"a.k7", "d.k7", "b.k7", "c.k7"}));
    // At the bottom, Sort Down is disabled.
    QVERIFY(!action(files, "Sort Down\tCtrl+D")->isEnabled());
}

void tst_PresetsDlg::deleteFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("plain folder") << "Music" << "Are you sure you want to delete the selected folder?"
                                  << int(QMessageBox::Yes) << "" << true;
    // Deleting a package's root folder adds a warning to the question and makes No the default.
    QTest::newRow("package root") << "Pkg"
                                  << "Are you sure you want to delete the selected folder?\n\nThis is a preset package folder!!!"
                                  << int(QMessageBox::No) << "" << true;
    // A folder inside a package, and the root itself, cannot be deleted; only an explanation is
    // shown.
    QTest::newRow("package subfolder") << "Sub" << "" << 0 << "You must delete the entire package at once." << false;
    QTest::newRow("root") << "favorites" << "" << 0 << "Cannot delete the root folder." << false;
}

void tst_PresetsDlg::deleteFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, question);
    QFETCH(int, defaultButton);
    QFETCH(QString, message);
    QFETCH(bool, deleted);
    m_fixture->writePreset("Music/Inner/a.k7", "A");
    m_fixture->writePreset("Pkg/Sub/b.k7", "B");
    // Registering Pkg as a package makes Pkg a package root and Sub a folder inside it.
    m_fixture->registerPackage("Pkg");
    QVERIFY(m_fixture->open() != nullptr);
    tcPDlgFavFoldersBox* folders = m_fixture->folders();
    clickItem(folders, folder);
    // The path is read before deleting, since the item is gone afterwards.
    const QString path = itemPath(findItem(folders, folder));
    modal::tcShownBox shown;
    int shownDefault = 0;
    modal::answerNext([&shown, &shownDefault](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        shown = {true, box->windowTitle(), box->text()};
        // Records 0 when the box has no default button, as with a plain message.
        shownDefault = box->defaultButton() != nullptr ? int(box->standardButton(box->defaultButton())) : 0;
        (box->button(QMessageBox::Yes) != nullptr ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok))->click();
    });
    QTest::keyClick(folders, Qt::Key_Delete);
    if (!message.isEmpty()) {
        // The Delete command is off here; the menu's shortcut does nothing and the command,
        // given all the same, explains why.
        QVERIFY(!shown.shown);
        folders->slot_delete();
        QTRY_VERIFY(shown.shown);
    }
    QCOMPARE(shown.title, QString("Delete Folder"));
    QCOMPARE(shown.text, message.isEmpty() ? question : message);
    if (message.isEmpty())
        QCOMPARE(shownDefault, defaultButton);
    QCOMPARE(QFileInfo::exists(path), !deleted);
    // A second library on the same root and store reads the registry as saved. Only deleting Pkg
    // itself removes its registration.
    const bool packageLeft = tcPresetLibrary(m_fixture->root(), m_fixture->store()).registry().isPackage("Pkg");
    QCOMPARE(packageLeft, folder != "Pkg");
    if (deleted) {
        QVERIFY(findItem(folders, folder) == nullptr);
        // After a delete the selection falls back to the root row.
        QVERIFY(folders->topLevelItem(0)->isSelected());
    }
}

// The mended fault, as the user meets it: a folder holding a link to a folder outside the
// library is deleted and the folder outside stays whole.
void tst_PresetsDlg::deleteFolderLeavesLinkedFolderOutside()
{
    const QString outside = m_fixture->scratch("outside");
    QVERIFY(test_files::writeFile(outside + "/Keep.k7", presetBytes("Keep")));
    m_fixture->writePreset("Doomed/a.k7", "A");
    // Doomed holds a link, named Linked, to the folder outside the library.
    QVERIFY(QFile::link(outside, m_fixture->root("Doomed/Linked")));
    QVERIFY(m_fixture->open() != nullptr);
    clickItem(m_fixture->folders(), "Doomed");
    // Queues Yes for the delete question before the menu command opens it.
    modal::answerBox(QMessageBox::Yes);
    clickMenuBar(m_fixture->dialog()->menuBar(), "&Edit", "Delete\tDel");
    // Waits until the folder has gone from the disk.
    QTRY_VERIFY(!QFileInfo::exists(m_fixture->root("Doomed")));
    // The outside folder still holds its one file.
    QCOMPARE(test_files::filesUnder(outside), QStringList{"Keep.k7"});
}

void tst_PresetsDlg::renameFolder()
{
    m_fixture->writePreset("Music/a.k7", "A");
    QVERIFY(m_fixture->open() != nullptr);
    clickItem(m_fixture->folders(), "Music");
    QString title;
    modal::tcShownBox shown;
    answerName("Songs", &shown, [&title](tcNameDlg* dialog) {
        title = dialog->windowTitle();
        QCOMPARE(dialog->name(), QString("Music"));
        // A folder name may be up to 100 characters, against 40 for a file name.
        QCOMPARE(dialog->maxLength(), 100);
    });
    clickMenuBar(m_fixture->dialog()->menuBar(), "&Edit", "Rename...");
    QCOMPARE(title, QString("Rename Favorite Folder"));
    QVERIFY(QFileInfo::exists(m_fixture->root("Songs/a.k7")));
    QVERIFY(findItem(m_fixture->folders(), "Songs") != nullptr);
    // After the rename the selection returns to the root row.
    QVERIFY(m_fixture->folders()->topLevelItem(0)->isSelected());
}

void tst_PresetsDlg::buildThenInstallPackage()
{
    m_fixture->writePreset("Talk/a.k7", "A", 3.0f);
    m_fixture->writePreset("Talk/Inner/b.k7", "B");
    QVERIFY(m_fixture->open() != nullptr);
    clickItem(m_fixture->folders(), "Talk");
    // The package is written to scratch space outside the library.
    const QString package = m_fixture->scratch("Talk.pkg");
    QStringList seen;
    modal::answerNext([&seen, package](QWidget* widget) {
        auto* fileDialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY(fileDialog != nullptr);
        // The save dialog suggests the folder's name with the .pkg suffix.
        seen << fileDialog->windowTitle() << fileDialog->nameFilters() << QFileInfo(fileDialog->selectedFiles().value(0)).fileName();
        fileDialog->selectFile(package);
        static_cast<QDialog*>(fileDialog)->accept();
    });
    clickMenuBar(m_fixture->dialog()->menuBar(), "&File", "Build Preset Package...");
    QCOMPARE(seen, QStringList({"Build Preset Package", "Preset Packages (*.pkg)", "Talk.pkg"}));
    QVERIFY(QFileInfo(package).size() > 16);

    seen.clear();
    modal::answerNext([&seen, package](QWidget* widget) {
        auto* fileDialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY(fileDialog != nullptr);
        seen << fileDialog->windowTitle() << fileDialog->nameFilters();
        fileDialog->selectFile(package);
        static_cast<QDialog*>(fileDialog)->accept();
    });
    clickMenuBar(m_fixture->dialog()->menuBar(), "&File", "Install Preset Package...");
    QCOMPARE(seen, QStringList({"Install Preset Package", "Preset Packages (*.pkg)"}));
    // Talk already exists, so the installed copy lands in "Talk (2)". It holds the nested file,
    // the top file and an order file.
    QCOMPARE(test_files::filesUnder(m_fixture->root("Talk (2)")),
             QStringList({"Inner/b.k7", "a.k7", "k7_pset_idx.txt"}));
    QTreeWidgetItem* installed = findItem(m_fixture->folders(), "Talk (2)");
    QVERIFY(installed != nullptr);
    // An installed package folder is marked protected.
    QCOMPARE(itemType(installed), ITEM_PROTECTED_FOLDER);
    QVERIFY(m_fixture->folders()->topLevelItem(0)->isSelected());
}

void tst_PresetsDlg::dragFromFileListWritesIntoFolder()
{
    m_fixture->writePreset("v1.k7", "Voice", 4.0f);
    QVERIFY(QDir().mkpath(m_fixture->root("Target")));
    QVERIFY(m_fixture->open() != nullptr);
    // The dragged file is v1.k7, but its preset name is Voice.
    dragTo(m_fixture->files(), "v1", m_fixture->folders(), "Target");
    QCOMPARE(m_fixture->dialog()->dragClipboard().size(), 1);
    // The dropped copy is named after the preset (Voice.k7), not after the source file, and keeps
    // its value of 4.0.
    QCOMPARE(test_files::readFile(m_fixture->root("Target/Voice.k7")), presetBytes("Voice", 4.0f));
    // The drop makes Target the current folder, and the file list shows its content.
    QCOMPARE(m_fixture->folders()->currentItem()->text(0), QString("Target"));
    QCOMPARE(texts(m_fixture->files()), QStringList{"Voice"});
}

void tst_PresetsDlg::dropOnProtectedFolderWritesNothing()
{
    m_fixture->writePreset("v1.k7", "Voice");
    QVERIFY(QDir().mkpath(m_fixture->root("Pkg/Sub")));
    // Sub lies inside the registered package Pkg, so it is a protected folder.
    m_fixture->registerPackage("Pkg");
    QVERIFY(m_fixture->open() != nullptr);
    modal::tcShownBox shown;
    modal::answerBox(QMessageBox::Ok, &shown);
    dragTo(m_fixture->files(), "v1", m_fixture->folders(), "Sub");
    QCOMPARE(shown.title, QString("Copy Files"));
    QCOMPARE(shown.text, QString("You can not copy presets to a protected folder."));
    // The refused drop writes nothing anywhere under Pkg.
    QCOMPARE(test_files::filesUnder(m_fixture->root("Pkg")), QStringList());
}

void tst_PresetsDlg::foreignDragIsRefused()
{
    QVERIFY(QDir().mkpath(m_fixture->root("Target")));
    QVERIFY(m_fixture->open() != nullptr);
    tcPDlgFavFoldersBox* folders = m_fixture->folders();
    QMimeData mime;
    mime.setText("some other text");
    const QPoint at = centreOf(folders, findItem(folders, "Target"));
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(folders->viewport(), &enter);
    // A drag whose text is not the marker is not accepted.
    QVERIFY(!enter.isAccepted());
    // Even the marker is refused once the list is disabled.
    folders->setEnabled(false);
    mime.setText(QString::fromLatin1(tcPDlgListBox::DRAG_TEXT));
    QDragEnterEvent disabled(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(folders->viewport(), &disabled);
    QVERIFY(!disabled.isAccepted());
}

void tst_PresetsDlg::closingClearsTheClipboards()
{
    m_fixture->writePreset("Voice.k7", "Voice");
    CPresetsDlg* dialog = m_fixture->open();
    QVERIFY(dialog != nullptr);
    clickItem(m_fixture->files(), "Voice");
    QTest::keyClick(m_fixture->files(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(dialog->copyClipboard().size(), 1);
    // Escape closes the dialog, and closing it empties the copy clipboard.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QVERIFY(dialog->copyClipboard().isEmpty());
}

QTEST_MAIN(tst_PresetsDlg)
#include "tst_presets_dlg.moc"
