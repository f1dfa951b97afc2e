#pragma once
#include <algorithm>
#include <type_traits>
#include <vector>

#include "core/JsonMapper.h"

// Steps through the declared values of an enum (declared with QJSON_ENUM), ordered by their
// values read as unsigned numbers (so negative values come last), wrapping at both ends.
// A value that is not declared steps to the first value (Next) or the last (Before).
class Extensions {
public:
    template <class T>
    static T Next(T value) {
        auto v = Ordered<T>();
        int p = Find(v, value);
        return p + 1 == (int)v.size() ? v.front() : v[p + 1];
    }

    template <class T>
    static T Before(T value) {
        auto v = Ordered<T>();
        int p = Find(v, value);
        return p - 1 < 0 ? v.back() : v[p - 1];
    }

private:
    template <class T>
    static std::vector<T> Ordered() {
        static_assert(std::is_enum_v<T>, "Argumnent is not an Enum");
        using U = std::make_unsigned_t<std::underlying_type_t<T>>;
        std::vector<T> v;
        for (auto& e : QJsonEnumEntries(T{})) v.push_back(e.value);
        std::stable_sort(v.begin(), v.end(), [](T a, T b) { return static_cast<U>(a) < static_cast<U>(b); });
        return v;
    }
    template <class T>
    static int Find(const std::vector<T>& v, T value) {
        auto it = std::find(v.begin(), v.end(), value);
        return it == v.end() ? -1 : (int)(it - v.begin());
    }
};
