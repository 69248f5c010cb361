/*
 * Holds one entry per record of the parameter directory, each reached by the slot paramIndex gives
 * for its id. Every public read and write takes the shared recursive model lock and checks the
 * entry's type before casting; an unknown id or a wrong type yields false, zero or a fixed text. A
 * setter that changes a value calls the registered callback while still holding the lock, and the
 * two checksums hash current values in directory order.
 */
#include "model/param_map.h"

#include "model/crc32.h"
#include "model/display_text.h"
#include "model/model_globals.h"

#include <QMutexLocker>
#include <QtEndian>

#include <bit>

namespace {

using tcLocker = QMutexLocker<QRecursiveMutex>;

constexpr quint16 GAIN_CRC_COUNT = 9;

// Switches whose display texts are the front panel's own rather than the entry's "In"/"Out".
struct tcSwitchText {
    quint16 id;
    const char* on;
    const char* off;
};
constexpr tcSwitchText SWITCH_TEXTS[] = {
    {PARAM_FILTER_IN, "IN      ", "OUT     "},  {PARAM_EXPANDER_IN, "IN      ", "OUT     "},
    {PARAM_DEESSER_IN, "IN      ", "OUT     "}, {PARAM_EQ_IN, "IN      ", "OUT     "},
    {PARAM_COMP_IN, "IN      ", "OUT     "},    {PARAM_EQ_PRE_DYN, "EQ-->DYN", "DYN-->EQ"},
};

// Runs at compile time: paramIndex must send each record's id back to its own slot, so a repeated
// id, which can map to only one slot, fails the check.
constexpr bool directoryIsSound()
{
    for (int i = 0; i < PARAM_COUNT; ++i) {
        const tcParamRecord& record = PARAM_LIST[i];
        if (paramIndex(record.id) != i || (record.type != TYPE_FLOAT && record.type != TYPE_BOOL))
            return false;
        if (record.type == TYPE_FLOAT && record.table == NO_TABLE)
            return false;
    }
    return PARAM_LIST[PARAM_COUNT].id == ID_END && PARAM_LIST[PARAM_COUNT].type == TYPE_NONE;
}
// Unique IDs, floats with tables and switches only (no map of this system holds an
// integer entry), closed by the end record.
static_assert(directoryIsSound());

// A switch starts on when its default is any nonzero value; a float entry gets its bounds and the
// value table its record names.
std::unique_ptr<MAP_TYPE> makeEntry(const tcParamRecord& record)
{
    if (record.type == TYPE_BOOL)
        return std::make_unique<MAP_BOOL>(record.id, record.defaultValue != 0.0f, record.name);
    return std::make_unique<MAP_FLOAT>(record.id, record.defaultValue, record.lower, record.upper,
                                       valueTable(record.table), record.name);
}

// Least significant byte first, so the checksum input does not depend on the host: 0x11223344
// becomes the bytes 44 33 22 11.
void appendLe32(QByteArray& bytes, quint32 word)
{
    char le[4];
    qToLittleEndian(word, le);
    bytes.append(le, sizeof le);
}

} // namespace

tcParamMap::tcParamMap()
{
    for (int i = 0; i < PARAM_COUNT; ++i)
        m_entries[i] = makeEntry(PARAM_LIST[i]);
}

tcParamMap::~tcParamMap() = default;

// Both fields change under the lock, so a setter on another thread never pairs a new callback with
// an old context.
void tcParamMap::setNotify(tcChangeNotify notify, void* context)
{
    const tcLocker locker(&modelLock());
    m_notify = notify;
    m_context = context;
}

// An unknown id or an entry of another type gives null, which every caller treats as no such
// parameter.
MAP_FLOAT* tcParamMap::floatEntry(quint16 id) const
{
    MAP_TYPE* found = entry(id);
    return found != nullptr && found->type() == TYPE_FLOAT ? static_cast<MAP_FLOAT*>(found) : nullptr;
}

MAP_BOOL* tcParamMap::boolEntry(quint16 id) const
{
    MAP_TYPE* found = entry(id);
    return found != nullptr && found->type() == TYPE_BOOL ? static_cast<MAP_BOOL*>(found) : nullptr;
}

MAP_INT* tcParamMap::intEntry(quint16 id) const
{
    MAP_TYPE* found = entry(id);
    return found != nullptr && found->type() == TYPE_INT ? static_cast<MAP_INT*>(found) : nullptr;
}

// A float moves to the table position, a switch is on for any nonzero position, and an integer
// takes the position as its value.
bool tcParamMap::setPosition(quint16 id, quint32 position, tcChangeFlag flag)
{
    const tcLocker locker(&modelLock());
    if (MAP_FLOAT* entry = floatEntry(id))
        return notifyIf(entry->setPosition(position), id, flag);
    if (MAP_BOOL* entry = boolEntry(id))
        return notifyIf(entry->set(position != 0), id, flag);
    if (MAP_INT* entry = intEntry(id))
        return notifyIf(entry->set(position), id, flag);
    return false;
}

bool tcParamMap::setFloat(quint16 id, float value, tcChangeFlag flag)
{
    const tcLocker locker(&modelLock());
    MAP_FLOAT* entry = floatEntry(id);
    return entry != nullptr && notifyIf(entry->setValue(value), id, flag);
}

bool tcParamMap::setBool(quint16 id, bool value, tcChangeFlag flag)
{
    const tcLocker locker(&modelLock());
    MAP_BOOL* entry = boolEntry(id);
    return entry != nullptr && notifyIf(entry->set(value), id, flag);
}

bool tcParamMap::setInt(quint16 id, quint32 value, tcChangeFlag flag)
{
    const tcLocker locker(&modelLock());
    MAP_INT* entry = intEntry(id);
    return entry != nullptr && notifyIf(entry->set(value), id, flag);
}

quint32 tcParamMap::getPosition(quint16 id) const
{
    const tcLocker locker(&modelLock());
    if (const MAP_FLOAT* entry = floatEntry(id))
        return entry->position();
    if (const MAP_BOOL* entry = boolEntry(id))
        return entry->value() ? 1 : 0;
    if (const MAP_INT* entry = intEntry(id))
        return entry->value();
    return 0;
}

quint32 tcParamMap::lowestPosition(quint16 id) const
{
    const tcLocker locker(&modelLock());
    const MAP_FLOAT* entry = floatEntry(id);
    return entry != nullptr ? entry->lowestPosition() : 0;
}

// The top of the position range: 1 for a switch, the maximum for an integer, and 255 when the id
// has no entry.
quint32 tcParamMap::highestPosition(quint16 id) const
{
    const tcLocker locker(&modelLock());
    if (const MAP_FLOAT* entry = floatEntry(id))
        return entry->highestPosition();
    if (boolEntry(id) != nullptr)
        return 1;
    if (const MAP_INT* entry = intEntry(id))
        return entry->maximum();
    return 255;
}

float tcParamMap::getFloat(quint16 id) const
{
    const tcLocker locker(&modelLock());
    const MAP_FLOAT* entry = floatEntry(id);
    return entry != nullptr ? entry->value() : 0.0f;
}

float tcParamMap::defaultFloat(quint16 id) const
{
    const tcLocker locker(&modelLock());
    const MAP_FLOAT* entry = floatEntry(id);
    return entry != nullptr ? entry->defaultValue() : 0.0f;
}

bool tcParamMap::getBool(quint16 id) const
{
    const tcLocker locker(&modelLock());
    const MAP_BOOL* entry = boolEntry(id);
    return entry != nullptr && entry->value();
}

bool tcParamMap::defaultBool(quint16 id) const
{
    const tcLocker locker(&modelLock());
    const MAP_BOOL* entry = boolEntry(id);
    return entry != nullptr && entry->defaultValue();
}

quint32 tcParamMap::getInt(quint16 id) const
{
    const tcLocker locker(&modelLock());
    const MAP_INT* entry = intEntry(id);
    return entry != nullptr ? entry->value() : 0;
}

quint32 tcParamMap::defaultInt(quint16 id) const
{
    const tcLocker locker(&modelLock());
    const MAP_INT* entry = intEntry(id);
    return entry != nullptr ? entry->defaultValue() : 0;
}

std::optional<quint32> tcParamMap::positionOfValue(quint16 id, float value) const
{
    const tcLocker locker(&modelLock());
    const MAP_FLOAT* entry = floatEntry(id);
    if (entry == nullptr)
        return std::nullopt;
    return entry->positionOf(value);
}

QByteArray tcParamMap::valueText(quint16 id) const
{
    const tcLocker locker(&modelLock());
    const MAP_TYPE* found = entry(id);
    if (found == nullptr)
        return UNKNOWN_TEXT;
    // The switches listed here show their fixed eight-character texts instead of the entry's own;
    // getBool locks the model again, which the recursive mutex allows on the same thread.
    for (const tcSwitchText& texts : SWITCH_TEXTS) {
        if (texts.id == id)
            return getBool(id) ? texts.on : texts.off;
    }
    return found->valueText();
}

QByteArray tcParamMap::nameText(quint16 id) const
{
    const tcLocker locker(&modelLock());
    const MAP_TYPE* found = entry(id);
    return found != nullptr ? found->nameText() : QByteArray(UNKNOWN_TEXT);
}

// The self check comes before locking. Values are read through other's getters, which take the
// same lock again, and set straight on the entries, so no callback runs for a copy.
void tcParamMap::copyFrom(const tcParamMap& other)
{
    if (&other == this)
        return;
    const tcLocker locker(&modelLock());
    for (int i = 0; i < PARAM_COUNT; ++i) {
        const quint16 id = PARAM_LIST[i].id;
        if (MAP_FLOAT* entry = floatEntry(id))
            entry->setValue(other.getFloat(id));
        else if (MAP_BOOL* entry = boolEntry(id))
            entry->set(other.getBool(id));
        else if (MAP_INT* entry = intEntry(id))
            entry->set(other.getInt(id));
    }
}

// Hashes every parameter but the input gain, in directory order: a float as the little-endian
// bytes of its bit pattern, an integer as four bytes, a switch as one byte 1 or 0. A directory of
// twelve records including the gain gives a count of eleven.
tcCrcCount tcParamMap::settingsCrc() const
{
    const tcLocker locker(&modelLock());
    QByteArray bytes;
    quint16 count = 0;
    for (int i = 0; i < PARAM_COUNT; ++i) {
        const quint16 id = PARAM_LIST[i].id;
        if (id == PARAM_IN_GAIN)
            continue;
        if (const MAP_FLOAT* entry = floatEntry(id))
            appendLe32(bytes, std::bit_cast<quint32>(entry->value()));
        else if (const MAP_INT* entry = intEntry(id))
            appendLe32(bytes, entry->value());
        else
            bytes.append(getBool(id) ? '\1' : '\0');
        ++count;
    }
    return {crc32Of(bytes), count};
}

// Hashes the gain's bit pattern twice, eight bytes in all, and reports the fixed count
// GAIN_CRC_COUNT rather than a count of what was hashed.
tcCrcCount tcParamMap::gainCrc() const
{
    const quint32 gain = std::bit_cast<quint32>(getFloat(PARAM_IN_GAIN));
    QByteArray bytes;
    appendLe32(bytes, gain);
    appendLe32(bytes, gain);
    return {crc32Of(bytes), GAIN_CRC_COUNT};
}

// A negative index means the id is not in the directory.
MAP_TYPE* tcParamMap::entry(quint16 id) const
{
    const int index = paramIndex(id);
    return index < 0 ? nullptr : m_entries[index].get();
}

// Runs with the model lock held, so the callback may read the map back on the same thread; returns
// whether the value changed, whether or not anyone was notified.
bool tcParamMap::notifyIf(bool changed, quint16 id, tcChangeFlag flag) const
{
    if (changed && m_notify != nullptr)
        m_notify(m_context, id, flag);
    return changed;
}
