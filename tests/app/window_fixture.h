#pragma once

// The real main window in a working folder of its own: settings, unit records and the
// shipped skins the build assembled, made for one test; the window starts in that folder
// and the test's folder comes back when the fixture goes.

#include "app/xr9_bench.h"
#include "app/xr9_widget.h"
#include "gqgui/gui_display.h"
#include "tests/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class tcWindowFixture
{
public:
    // The login key the first unit record remembers.
    static constexpr quint32 DESK_KEY = 0x1234;

    tcWindowFixture() = default;
    ~tcWindowFixture()
    {
        if (!m_previousFolder.isEmpty())
            QDir::setCurrent(m_previousFolder);
    }
    tcWindowFixture(const tcWindowFixture&) = delete;
    tcWindowFixture& operator=(const tcWindowFixture&) = delete;

    QDir work() const { return QDir(m_work.path()); }

    // A unit record in maps/ ("Access"/"rcrc" only when a key is given).
    void writeUnit(const QByteArray& name, const QByteArray& address, std::optional<quint32> key = std::nullopt)
    {
        work().mkpath("maps");
        const QByteArray access =
            key ? "<Access\n    rcrc=\"" + QByteArray::number(*key) + "\"\n/>\n" : QByteArray();
        writeFile(work().filePath("maps/" + QString::fromUtf8(name) + ".cfg"),
                  "<INI>\n" + access + "<Device\n    IPAddr=\"" + address + "\"\n/>\n</INI>\n");
    }

    // Settings naming the unit "Desk" at address (with the key DESK_KEY) and the skin,
    // the shipped skins as folders and packed files, and the window started in the folder.
    std::unique_ptr<XR9Widget> start(const char* address, bool online, bool forceConnect = false,
                                     const QByteArray& skin = "default", bool packed = false)
    {
        writeFile(work().filePath("XR9QT.ini"),
                  QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<INI>\n<DEVICE\n"
                             "    forceconnect=\"")
                      + (forceConnect ? "1" : "0") + "\"\n    name=\"Desk\"\n/>\n"
                      + "<OPTIONS\n    CONTROL=\"5\"\n    ONLINE=\"" + (online ? "1" : "0") + "\"\n/>\n"
                      + "<SKIN\n    file=\"" + (packed ? "1" : "0") + "\"\n    name=\"" + skin + "\"\n/>\n</INI>\n");
        writeUnit("Desk", address, DESK_KEY);
        for (const char* shipped : {"default", "compact"}) {
            const QString name = QString::fromLatin1(shipped);
            test_files::copyFolder(QStringLiteral(K7_SKINS_DIR "/") + name, work().filePath("skins/" + name));
            QFile::copy(QStringLiteral(K7_SKINS_DIR "/") + name + ".skin", work().filePath("skins/" + name + ".skin"));
        }
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(work().path());
        auto window = std::make_unique<XR9Widget>();
        window->show();
        return window;
    }

    template <typename T> static T* object(XR9Widget& window, const char* name)
    {
        return window.xr9Bench() ? dynamic_cast<T*>(window.xr9Bench()->objects().find(QString::fromLatin1(name)))
                                 : nullptr;
    }

    // The trimmed text a display shows.
    static QByteArray display(XR9Widget& window, const char* name)
    {
        auto* shown = object<tcGuiDisplay>(window, name);
        return shown ? shown->shownText().trimmed().toLatin1() : QByteArray("(no display)");
    }

    static void writeFile(const QString& path, const QByteArray& bytes) { QVERIFY(test_files::writeFile(path, bytes)); }

private:
    QTemporaryDir m_work;
    QString m_previousFolder;
};
