// The fixed-capacity tables that the whole module works over, indexed from 1
// as every interface of the module counts.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace halvorn {

using Int16 = std::int16_t;

// A fixed-size table indexed from 1.
template <class T, std::size_t N> class OneBased {
public:
    T& operator[](int index) {
        assert(index >= 1 && static_cast<std::size_t>(index) <= N);
        return items_[static_cast<std::size_t>(index - 1)];
    }
    const T& operator[](int index) const {
        assert(index >= 1 && static_cast<std::size_t>(index) <= N);
        return items_[static_cast<std::size_t>(index - 1)];
    }
    static constexpr int Size() { return static_cast<int>(N); }
    void Fill(const T& value) { items_.fill(value); }

private:
    std::array<T, N> items_{};
};

} // namespace halvorn
