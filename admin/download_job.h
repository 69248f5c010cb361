#pragma once

#include <QString>

#include <cstdint>

// What a firmware download sends and how it talks about it: the image (a file by name or
// a memory buffer), the block size, the sender of each block, the two time-outs and the
// four texts with the device's name filled in. Copied into the downloader for one run.
struct tcDownloadJob
{
    // Called on the GUI thread once per block with (context, block number from 1, total
    // blocks, byte count, bytes).
    using tSendBlock = void (*)(void* context, uint16_t block, uint16_t total, uint16_t count, const uint8_t* bytes);

    enum tSource { SOURCE_BUFFER = 0, SOURCE_FILE = 1 };

    tSource source = SOURCE_FILE;
    const uint8_t* buffer = nullptr; // SOURCE_BUFFER: borrowed for the download's run
    uint32_t bufferLength = 0;
    QString fileName;                // SOURCE_FILE
    uint16_t blockSize = 1024;
    tSendBlock send = nullptr;
    void* sendContext = nullptr;
    int ackTimeoutSeconds = 10;
    int flashTimeoutSeconds = 30;
    // The count-downs go down by one a tick; a second in the program, shorter in tests.
    int tickMs = 1000;
    QString noResponseText;
    QString flashNoResponseText;
    QString completionText;
    QString flashingText;

    // A job for the file, its texts naming deviceName.
    static tcDownloadJob forFile(const QString& fileName, const QString& deviceName);
    // A job for length bytes at buffer, its texts naming deviceName.
    static tcDownloadJob forBuffer(const uint8_t* buffer, uint32_t length, const QString& deviceName);

    // The longer flash no-response text of the update command, with the advice to call the
    // maker when the unit does not come back.
    static QString updateFlashNoResponseText(const QString& deviceName);
};

// The update command's job: the file, device "K7", the longer flash no-response text and
// MSG_FLASH_DATA frames to the connected unit as its sender.
tcDownloadJob unitUpdateJob(const QString& fileName);
