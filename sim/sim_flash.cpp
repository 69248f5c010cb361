/*
 * Acts as the simulated unit's receiving end of a firmware download. onBlock checks each data
 * frame's header fields, appends the payload to an in-memory image, and answers with an
 * acknowledgement or with an error text that also resets the download. After the last block it
 * arms a timer; tick, driven by the caller's clock through nextDueMs, then replays a fixed list of
 * status and progress reports 250 ms apart and ends with completion or the failure text. The
 * mode's silentAfter cuts the exchange short by setting m_silent, and takeEvent hands out the
 * latest log line once.
 */
#include "sim/sim_flash.h"

#include "link/le_bytes.h"
#include "link/message_codes.h"
#include "model/crc32.h"

#include <array>
#include <cstdio>
#include <utility>

namespace {

// Offsets of a MSG_FLASH_DATA frame.
constexpr size_t BLOCK_OFFSET = 6;
constexpr size_t TOTAL_OFFSET = 8;
constexpr size_t COUNT_OFFSET = 10;
// The payload starts after a 12-byte header, so a frame shorter than this carries no data and is
// rejected.
constexpr size_t DATA_OFFSET = 12;

// One report of the flash phase. A progress report (status 4) carries the percentage in
// the block field and 100 in the total field, so that block x 100 / total is the percentage.
struct tcFlashStep {
    uint16_t status;
    uint16_t percent;
    const char* text;
};
constexpr std::array<tcFlashStep, 6> FLASH_STEPS = {{
    {FLASH_STATUS_TEXT, 0, "Erasing flash..."},
    {FLASH_PROGRESS_TEXT, 25, "Writing flash... 25%"},
    {FLASH_PROGRESS_TEXT, 50, "Writing flash... 50%"},
    {FLASH_PROGRESS_TEXT, 75, "Writing flash... 75%"},
    {FLASH_PROGRESS_TEXT, 100, "Writing flash... 100%"},
    {FLASH_STATUS_TEXT, 0, "Verifying image..."},
}};
constexpr const char* FLASH_FAIL_TEXT = "Image verification failed.";

} // namespace

tcSimFlash::tcSimFlash(tcMode mode) : m_mode(mode) {}

void tcSimFlash::reset()
{
    m_total = 0;
    m_lastBlock = 0;
    m_bytes = 0;
    m_image.clear();
    m_silent = false;
    m_step = 0;
    m_dueMs.reset();
}

std::string tcSimFlash::takeEvent()
{
    return std::exchange(m_event, {});
}

tcFrames tcSimFlash::reject(const std::string& text)
{
    m_event = "flash: " + text;
    // Block and total are copied before reset clears them, so the error acknowledgement still
    // names the download that failed.
    const uint16_t total = m_total;
    const uint16_t block = m_lastBlock;
    reset();
    return {buildFlashAck(block, total, FLASH_ERROR_TEXT, text)};
}

tcFrames tcSimFlash::onBlock(std::span<const uint8_t> frame, int64_t nowMs)
{
    // Fields past a short frame's end read as 0; the length is checked before they count.
    const uint16_t block = getU16Le(frame, BLOCK_OFFSET);
    const uint16_t total = getU16Le(frame, TOTAL_OFFSET);
    const uint16_t count = getU16Le(frame, COUNT_OFFSET);
    // Block 1 restarts even a silent or half-finished download; any other block is dropped
    // unanswered once silent.
    if (block == 1)
        reset();
    else if (m_silent)
        return {};
    if (frame.size() < DATA_OFFSET)
        return reject("Bad flash block: frame of " + std::to_string(frame.size()) + " bytes.");
    // The subtraction comes after the length check above, so it cannot wrap.
    if (count == 0 || count > FLASH_BLOCK_SIZE || count > frame.size() - DATA_OFFSET)
        return reject("Bad flash block: " + std::to_string(count) + " data bytes.");
    const std::string number = std::to_string(block) + " of " + std::to_string(total);
    if (block == 0 || total == 0 || block > total)
        return reject("Bad flash block number " + number + ".");
    // Blocks come in order, one per acknowledgement; anything else ends the download with
    // an error text rather than leaving the sender waiting.
    if (block != 1 && (total != m_total || block != m_lastBlock + 1 || m_dueMs))
        return reject("Unexpected flash block " + number + ".");
    // With silentAfter 3, block 4 turns the unit silent without storing its data; with 0, block 1
    // already does.
    if (m_mode.silentAfter && block > *m_mode.silentAfter) {
        m_silent = true;
        m_event = "flash: block " + number + " not acknowledged (silent)";
        return {};
    }
    m_total = total;
    m_lastBlock = block;
    m_bytes += count;
    m_image.insert(m_image.end(), frame.begin() + DATA_OFFSET, frame.begin() + DATA_OFFSET + count);
    m_event = "flash: block " + number + " accepted";
    if (block == total) {
        // Blocks above silentAfter never get here, so this holds only for block == silentAfter:
        // that last block is acknowledged, but the flash phase never starts.
        if (m_mode.silentAfter && block >= *m_mode.silentAfter)
            m_silent = true;
        else
            startFlashPhase(nowMs);
        const QByteArrayView image(reinterpret_cast<const char*>(m_image.data()), qsizetype(m_image.size()));
        char crc[16];
        std::snprintf(crc, sizeof crc, "%08x", crc32Of(image));
        m_event += ", image of " + std::to_string(m_bytes) + " bytes complete, CRC-32 " + crc;
    }
    return {buildFlashAck(block, total, FLASH_BLOCK_ACCEPTED, {})};
}

void tcSimFlash::startFlashPhase(int64_t nowMs)
{
    m_step = 0;
    m_dueMs = nowMs + STEP_MS;
}

std::optional<int64_t> tcSimFlash::nextDueMs() const
{
    return m_dueMs;
}

tcFrames tcSimFlash::tick(int64_t nowMs)
{
    tcFrames frames;
    // Every report whose time has passed is sent, so a late tick returns several frames; each step
    // adds STEP_MS to the previous due time, not to now.
    while (m_dueMs && *m_dueMs <= nowMs) {
        if (m_step < FLASH_STEPS.size()) {
            const tcFlashStep& step = FLASH_STEPS[m_step++];
            const bool progress = step.status == FLASH_PROGRESS_TEXT;
            // Progress steps send percent over 100; status steps send the block total in both
            // fields.
            frames.push_back(buildFlashAck(progress ? step.percent : m_total, progress ? 100 : m_total,
                                           step.status, step.text));
            *m_dueMs += STEP_MS;
            continue;
        }
        if (m_mode.fail)
            frames.push_back(buildFlashAck(m_total, m_total, FLASH_ERROR_TEXT, FLASH_FAIL_TEXT));
        else
            frames.push_back(buildFlashAck(m_total, m_total, FLASH_COMPLETE, {}));
        m_event = m_mode.fail ? "flash: reported failure" : "flash: download complete";
        // reset clears m_dueMs, which ends the loop and the flash phase.
        reset();
    }
    return frames;
}
