#pragma once

#include <QHashFunctions>
#include <QtGlobal>

#include <compare>
#include <cstddef>
#include <functional>

namespace platform {

// A row (or item) in a section of a list. Ordered by section, then row.
struct IndexPath
{
    int section = 0;
    int row = 0;

    static constexpr IndexPath indexPathForRow(int row, int section) { return IndexPath{section, row}; }
    static constexpr IndexPath indexPathForItem(int item, int section) { return IndexPath{section, item}; }

    constexpr int item() const { return row; }

    friend constexpr auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

inline size_t qHash(const IndexPath& indexPath, size_t seed = 0) noexcept
{
    return qHashMulti(seed, indexPath.section, indexPath.row);
}

} // namespace platform

template <>
struct std::hash<platform::IndexPath>
{
    size_t operator()(const platform::IndexPath& indexPath) const noexcept { return qHash(indexPath); }
};
