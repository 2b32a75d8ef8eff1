#pragma once
// The cycle in which each robot of the list is next visited, parallel to the robot list,
// with a lower bound per block of entries: the walk passes over a block whose robots all
// wait with one comparison.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace zandrel {

class TDueList {
public:
    int64_t operator[](size_t index) const { return Dues[index]; }
    size_t Size() const { return Dues.size(); }

    void Set(size_t index, int64_t due)
    {
        Dues[index] = due;
        Lower(index, due);
    }
    void Push(int64_t due)
    {
        if (Dues.size() % Block == 0)
            Bounds.push_back(due);
        Dues.push_back(due);
        Lower(Dues.size() - 1, due);
    }
    // Entries [from, end) move down to `to` (to <= from).
    void MoveDown(size_t from, size_t end, size_t to)
    {
        for (; from < end; ++from, ++to)
            Set(to, Dues[from]);
    }
    void Truncate(size_t size)
    {
        Dues.resize(size);
        Bounds.resize((size + Block - 1) / Block);
    }
    void Erase(size_t index)
    {
        Dues.erase(Dues.begin() + static_cast<std::ptrdiff_t>(index));
        Truncate(Dues.size());
        for (size_t i = index; i < Dues.size(); ++i)
            Lower(i, Dues[i]);
    }
    void Assign(size_t size, int64_t due)
    {
        Dues.assign(size, due);
        Bounds.assign((size + Block - 1) / Block, due);
    }

    // The first entry from `from` on that is due by `clock`, or Size(). A block found
    // waiting from its start gets its bound made exact on the way.
    size_t NextDue(size_t from, int64_t clock)
    {
        while (from < Dues.size()) {
            const size_t block = from / Block;
            if (Bounds[block] > clock) {
                from = (block + 1) * Block;
                continue;
            }
            const size_t end = std::min(Dues.size(), (block + 1) * Block);
            const bool whole = from % Block == 0;
            int64_t lowest = INT64_MAX;
            for (; from < end; ++from) {
                if (Dues[from] <= clock)
                    return from;
                lowest = std::min(lowest, Dues[from]);
            }
            if (whole)
                Bounds[block] = lowest;
        }
        return std::min(from, Dues.size());
    }

private:
    static constexpr size_t Block = 64;
    void Lower(size_t index, int64_t due)
    {
        int64_t& bound = Bounds[index / Block];
        bound = std::min(bound, due);
    }

    std::vector<int64_t> Dues;
    std::vector<int64_t> Bounds;
};

} // namespace zandrel
