/*
 * Builds tcDownloadJob values. Both factories record the image source and fill the four
 * user-facing texts, putting the device name in place of "%s". unitUpdateJob then lengthens the
 * flash no-response text and sets a sender that forwards each block to the connected unit as flash
 * data.
 */
#include "admin/download_job.h"

#include "link/messages.h"

namespace {

QString named(const char* text, const QString& deviceName)
{
    // QString::replace substitutes every "%s" in the text, not only the first.
    return QString::fromLatin1(text).replace(QStringLiteral("%s"), deviceName);
}

tcDownloadJob withTexts(tcDownloadJob job, const QString& deviceName)
{
    job.noResponseText = named("No response from the %s.", deviceName);
    job.flashNoResponseText =
        named("No response from the %s after Flash re-progam began.\n\nThis could be a serious problem.\n", deviceName);
    job.completionText = named("Reboot the %s for the changes to take effect.", deviceName);
    job.flashingText = named("Writing %s Image To Flash ROM...\nThis may take several seconds.", deviceName);
    return job;
}

// Matches tSendBlock's signature; the context pointer is not used.
void sendFlashBlock(void*, uint16_t block, uint16_t total, uint16_t count, const uint8_t* bytes)
{
    // The span covers count bytes starting at bytes.
    sendFlashData(block, total, std::span<const uint8_t>(bytes, count));
}

} // namespace

tcDownloadJob tcDownloadJob::forFile(const QString& fileName, const QString& deviceName)
{
    tcDownloadJob job;
    job.source = SOURCE_FILE;
    job.fileName = fileName;
    return withTexts(job, deviceName);
}

tcDownloadJob tcDownloadJob::forBuffer(const uint8_t* buffer, uint32_t length, const QString& deviceName)
{
    tcDownloadJob job;
    job.source = SOURCE_BUFFER;
    job.buffer = buffer;
    job.bufferLength = length;
    return withTexts(job, deviceName);
}

QString tcDownloadJob::updateFlashNoResponseText(const QString& deviceName)
{
    // A default job is built only to obtain the base text, and the advice is appended after it.
    return withTexts({}, deviceName).flashNoResponseText
        + named("\nIf the %s does not reboot, please contact Kaldra technical support.", deviceName);
}

tcDownloadJob unitUpdateJob(const QString& fileName)
{
    const QString device = QStringLiteral("K7");
    tcDownloadJob job = tcDownloadJob::forFile(fileName, device);
    job.flashNoResponseText = tcDownloadJob::updateFlashNoResponseText(device);
    // forFile leaves send null, so only this job gets a sender.
    job.send = &sendFlashBlock;
    return job;
}
