#pragma once

#include "model/model_types.h"

#include <array>
#include <cstddef>

// Lookups over a table of records that carry an `id` and a `type`, in the table's order:
// the parameter directory and the list of globals share them. COUNT records take part; a
// table may hold an end record after them.
template <typename Record, std::size_t SIZE>
class tcIdDirectory
{
public:
    constexpr tcIdDirectory(const std::array<Record, SIZE>& records, int count)
        : m_records(records), m_count(count)
    {
    }

    // Index of an ID in table order, -1 for an ID that is not in the table.
    constexpr int index(quint16 id) const
    {
        for (int i = 0; i < m_count; ++i) {
            if (m_records[i].id == id)
                return i;
        }
        return -1;
    }

    // Type code of an ID; TYPE_NONE for an ID that is not in the table.
    constexpr tcTypeCode type(quint16 id) const
    {
        const int at = index(id);
        return at < 0 ? TYPE_NONE : m_records[at].type;
    }

    constexpr quint16 first() const { return m_records[0].id; }

    // The ID after id in table order; ID_END after the last and for an unknown ID.
    constexpr quint16 next(quint16 id) const
    {
        const int at = index(id);
        return at < 0 || at + 1 == m_count ? ID_END : m_records[at + 1].id;
    }

    constexpr int count() const { return m_count; }

private:
    const std::array<Record, SIZE>& m_records;
    int m_count;
};
