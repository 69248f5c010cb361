#pragma once

#include "model/model_globals.h"

#include <QMutexLocker>

#include <array>
#include <cstddef>

// One dirty mark per ID of a fixed list; IndexOf maps an ID to its slot, -1 when it is not in
// the list. Marks are set by the map's and the globals' notifications (on the link's receive
// thread or the GUI thread) and taken by the set's slot on the GUI thread; every operation
// takes modelLock().
//
// The set's signal is queued once per walk of its slot, not once per mark: mark() asks for
// the signal only when none is on its way, and the slot calls beginWalk() before it takes the
// marks. A mark made after that, even one the walk has already passed, asks for the signal
// again, so a change is never left unwalked, and any number of changes between two walks
// queue one call.
template <std::size_t N, int (*IndexOf)(quint16)>
class tcDirtyMarks {
public:
    // Sets the mark. True when the caller is to emit the set's signal: the first mark since
    // the last walk began. An ID not in the list is ignored and gives false.
    bool mark(quint16 id)
    {
        const QMutexLocker<QRecursiveMutex> locker(&modelLock());
        if (IndexOf(id) < 0)
            return false;
        put(id, 1);
        const bool announce = !m_announced;
        m_announced = true;
        return announce;
    }
    void clear(quint16 id) { put(id, 0); }  // an ID not in the list is ignored
    bool test(quint16 id) const             // false for an ID not in the list
    {
        const QMutexLocker<QRecursiveMutex> locker(&modelLock());
        const int index = IndexOf(id);
        return index >= 0 && m_marks[index] != 0;
    }

    // Clears the mark and tells whether it was set, in one step: a mark set by the other
    // thread meanwhile is never lost between a test and a clear.
    bool take(quint16 id)
    {
        const QMutexLocker<QRecursiveMutex> locker(&modelLock());
        const bool marked = test(id);
        clear(id);
        return marked;
    }

    // Called by the set's slot (GUI thread) before it takes the marks: the signal that ran
    // it is spent, and the next mark asks for another.
    void beginWalk()
    {
        const QMutexLocker<QRecursiveMutex> locker(&modelLock());
        m_announced = false;
    }

private:
    void put(quint16 id, quint8 mark)
    {
        const QMutexLocker<QRecursiveMutex> locker(&modelLock());
        const int index = IndexOf(id);
        if (index >= 0)
            m_marks[index] = mark;
    }

    std::array<quint8, N> m_marks{};
    bool m_announced = false; // a signal is on its way and its walk has not begun
};
