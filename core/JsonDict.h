#pragma once
#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A dictionary with string keys that keeps them in insertion order (the order the files list
// them in), copyable and comparable like any value.
template <class V>
class JsonDict {
public:
    using key_type = std::string;
    using mapped_type = V;
    using value_type = std::pair<std::string, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    V& operator[](const std::string& key) {
        auto it = find(key);
        if (it != end()) return it->second;
        m_Items.emplace_back(key, V{});
        return m_Items.back().second;
    }
    const V& at(const std::string& key) const {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("JsonDict: no key " + key);
        return it->second;
    }
    iterator find(const std::string& key) {
        return std::find_if(begin(), end(), [&](const value_type& p) { return p.first == key; });
    }
    const_iterator find(const std::string& key) const {
        return std::find_if(begin(), end(), [&](const value_type& p) { return p.first == key; });
    }
    // a key the caller knows is not there yet (a reader of a tree with one entry per key)
    void AppendNew(std::string key, V value) { m_Items.emplace_back(std::move(key), std::move(value)); }
    size_t count(const std::string& key) const { return find(key) == end() ? 0 : 1; }
    size_t erase(const std::string& key) {
        auto it = find(key);
        if (it == end()) return 0;
        m_Items.erase(it);
        return 1;
    }
    size_t size() const { return m_Items.size(); }
    bool empty() const { return m_Items.empty(); }
    void clear() { m_Items.clear(); }

    iterator begin() { return m_Items.begin(); }
    iterator end() { return m_Items.end(); }
    const_iterator begin() const { return m_Items.begin(); }
    const_iterator end() const { return m_Items.end(); }

    bool operator==(const JsonDict&) const = default;

private:
    std::vector<value_type> m_Items;
};
