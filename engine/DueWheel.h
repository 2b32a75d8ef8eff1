#pragma once
// Items filed by the cycle they fall due in, each with its place in the order they are
// taken in: a ring of one list per cycle for the cycles just ahead, and one list for those
// due later, moved into the ring as it comes round. Cycles are taken one after another; an
// item is filed under one cycle at a time and found again by it.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace zandrel {

template <class T>
struct TDueEntry {
    int64_t Order;
    T* Item;
};

template <class T>
class TDueWheel {
public:
    using TEntry = TDueEntry<T>;
    TDueWheel() : Slots(Size) {}

    // `due` lies after the cycle taken last.
    void Add(const TEntry& entry, int64_t due)
    {
        if (due < Reach)
            Slots[static_cast<size_t>(due & Mask)].push_back(entry);
        else
            Later.push_back({entry, due});
    }
    void Remove(const T* item, int64_t due)
    {
        if (due < Reach)
            Drop(Slots[static_cast<size_t>(due & Mask)], [item](const TEntry& filed) { return filed.Item == item; });
        else
            Drop(Later, [item](const TLater& filed) { return filed.Entry.Item == item; });
    }
    // The entries due in `cycle`, by order, into `due`, which is emptied first.
    void Take(int64_t cycle, std::vector<TEntry>& due)
    {
        if (cycle + Size / 2 >= Reach)
            Sweep(cycle);
        due.clear();
        due.swap(Slots[static_cast<size_t>(cycle & Mask)]);
        std::sort(due.begin(), due.end(), [](const TEntry& a, const TEntry& b) { return a.Order < b.Order; });
    }
    void Clear()
    {
        for (std::vector<TEntry>& slot : Slots)
            slot.clear();
        Later.clear();
        Reach = 0;
    }

private:
    // The ring reaches half its size ahead at least, and never a whole turn; robots run
    // ahead some 256 cycles at most, and most games are over in a few thousand.
    static constexpr int64_t Size = 512;
    static constexpr int64_t Mask = Size - 1;
    struct TLater {
        TEntry Entry;
        int64_t Due;
    };

    void Sweep(int64_t cycle)
    {
        Reach = cycle + Size;
        const auto near = std::partition(Later.begin(), Later.end(), [this](const TLater& filed) { return filed.Due >= Reach; });
        for (auto filed = near; filed != Later.end(); ++filed)
            Slots[static_cast<size_t>(filed->Due & Mask)].push_back(filed->Entry);
        Later.erase(near, Later.end());
    }
    template <class Entry, class Match>
    static void Drop(std::vector<Entry>& list, Match match)
    {
        const auto found = std::find_if(list.begin(), list.end(), match);
        if (found == list.end())
            return;
        *found = list.back();
        list.pop_back();
    }

    std::vector<std::vector<TEntry>> Slots;
    std::vector<TLater> Later;
    // Items due before this cycle are in the ring.
    int64_t Reach = 0;
};

} // namespace zandrel
