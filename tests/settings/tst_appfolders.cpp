/*
 * Checks that constructing tcAppFolders on a directory creates the maps, presets,
 * presets/favorites and skins folders inside it. It also checks that the accessors point at those
 * folders and at the directory itself, and that folders already present keep their files.
 */
#include "settings/app_folders.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_AppFolders : public QObject
{
    Q_OBJECT

private slots:
    void createsTheFoldersBesideTheSettings()
    {
        QTemporaryDir dir;
        const tcAppFolders folders(dir.path());
        // QVERIFY2 prints the folder name on failure, so the message shows which of the four
        // folders is missing.
        for (const char* name : {"maps", "presets", "presets/favorites", "skins"})
            QVERIFY2(QFileInfo(dir.filePath(name)).isDir(), name);
        QCOMPARE(folders.favorites().absolutePath(), QDir(dir.filePath("presets/favorites")).absolutePath());
        QCOMPARE(folders.skins().absolutePath(), QDir(dir.filePath("skins")).absolutePath());
        QCOMPARE(folders.app().absolutePath(), QDir(dir.path()).absolutePath());
    }

    void keepsExistingFoldersAndTheirFiles()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("presets/favorites"));
        QFile keep(dir.filePath("presets/favorites/a.k7"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("x");
        keep.close();
        // The folders object is built only after a.k7 exists, so a construction that recreated or
        // emptied favorites would lose the file.
        const tcAppFolders folders(dir.path());
        QVERIFY(folders.favorites().exists("a.k7"));
        QVERIFY(QFileInfo(dir.filePath("maps")).isDir());
    }
};

QTEST_MAIN(tst_AppFolders)
#include "tst_appfolders.moc"
