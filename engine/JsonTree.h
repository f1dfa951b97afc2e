#pragma once
// A read-only JSON tree made in one pass over the text, for the records the game reads at
// start (stage, world, tutorial pages, settings): a few flat arrays instead of a node, a map and a
// string per value. It takes only text it is sure the full parser (nlohmann) reads the same:
// no \u escapes, no byte-order mark, no repeated key in an object, no nesting past 256.
// Parse gives false for anything else, and the caller reads that text with the full parser,
// so errors and their messages stay the full parser's.
//
// JsonTree::Value answers the part of nlohmann's interface that JsonMapper's reading uses.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class JsonTree {
    enum class Kind : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };
    struct Node {
        Kind kind = Kind::Null;
        bool boolean = false;
        uint32_t first = 0, count = 0;  // arrays: into m_Elements; objects: into m_Members
        union {
            int64_t integer = 0;
            uint64_t unsigned_;
            double real;
        };
        std::string_view text;  // strings
        mutable uint32_t findFrom = 0;  // objects: the member after the last one found (fields come in order)
    };
    struct Member {
        std::string_view key;
        uint32_t value;
    };

public:
    class Value;

    class Iterator {
    public:
        Iterator(const JsonTree* t, uint32_t member) : m_Tree(t), m_Member(member) {}
        std::string key() const { return std::string(m_Tree->m_Members[m_Member].key); }
        Value value() const { return {m_Tree, m_Tree->m_Members[m_Member].value}; }
        Value operator*() const { return value(); }
        Iterator& operator++() {
            ++m_Member;
            return *this;
        }
        bool operator==(const Iterator& o) const { return m_Member == o.m_Member; }
        bool operator!=(const Iterator& o) const { return m_Member != o.m_Member; }

    private:
        const JsonTree* m_Tree;
        uint32_t m_Member;
    };

    class Value {
    public:
        Value(const JsonTree* t, uint32_t n) : m_Tree(t), m_Node(n) {}

        bool is_null() const { return kind() == Kind::Null; }
        bool is_boolean() const { return kind() == Kind::Boolean; }
        bool is_number() const { return kind() == Kind::Integer || kind() == Kind::Unsigned || kind() == Kind::Float; }
        bool is_number_integer() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
        bool is_number_unsigned() const { return kind() == Kind::Unsigned; }
        bool is_string() const { return kind() == Kind::String; }
        bool is_array() const { return kind() == Kind::Array; }
        bool is_object() const { return kind() == Kind::Object; }
        const char* type_name() const;

        // the value as U, converted as the full parser converts it (the caller checks the kind)
        template <class U>
        U get() const {
            const Node& n = node();
            if constexpr (std::is_same_v<U, bool>) {
                return n.boolean;
            } else if constexpr (std::is_same_v<U, std::string>) {
                return std::string(n.text);
            } else {
                switch (n.kind) {
                    case Kind::Integer: return static_cast<U>(n.integer);
                    case Kind::Unsigned: return static_cast<U>(n.unsigned_);
                    case Kind::Float: return static_cast<U>(n.real);
                    default: return U{};
                }
            }
        }
        // the text of a string (the R asked for is nlohmann's; the view stays valid with the tree)
        template <class R>
        std::string_view get_ref() const {
            return node().text;
        }

        // elements of an array, members of an object; 1 for any other value but null
        size_t size() const;
        Value operator[](size_t i) const { return {m_Tree, m_Tree->m_Elements[node().first + i]}; }

        Iterator begin() const { return {m_Tree, is_object() ? node().first : 0}; }
        Iterator end() const { return {m_Tree, is_object() ? node().first + node().count : 0}; }
        Iterator find(std::string_view key) const;
        bool contains(std::string_view key) const { return find(key) != end(); }
        // the member's value; null when the object has no such key
        Value operator[](std::string_view key) const;

    private:
        const Node& node() const { return m_Tree->m_Nodes[m_Node]; }
        Kind kind() const { return node().kind; }
        const JsonTree* m_Tree;
        uint32_t m_Node;
    };

    // false when the text is not one this reader takes (see above); the tree is then empty
    bool Parse(const std::string& text);
    Value Root() const { return {this, 0}; }

private:
    friend class Parser;
    std::vector<Node> m_Nodes;  // [0] is the root
    std::vector<uint32_t> m_Elements;
    std::vector<Member> m_Members;
    std::deque<std::string> m_Unescaped;  // strings that held escapes, as they read
    uint32_t m_Null = 0;                   // a null node, for a member an object does not have
};
