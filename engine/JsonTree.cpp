/*
 * Parses JSON text by recursive descent into a JsonTree's flat arrays and answers lookups on the
 * result. Parse clears the tree and runs a Parser, which appends a node per value, gathers the
 * members and elements of open containers on scratch stacks, and moves a container's run into the
 * tree as it closes. A false from a parsing step travels straight up to Parse, which empties the
 * tree. Strings without escapes stay views into the parsed text, so that text must outlive the
 * tree's use unchanged.
 */
#include "engine/JsonTree.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>

namespace {
constexpr int kMaxDepth = 256;

bool Continuation(unsigned char c, unsigned char lo = 0x80, unsigned char hi = 0xBF) { return c >= lo && c <= hi; }
}  // namespace

// One pass of recursive descent; any doubt returns false (the full parser then reads the text).
class Parser {
public:
    Parser(JsonTree& t, const std::string& text) : m_T(t), m_P(text.data()), m_E(text.data() + text.size()) {}

    // The root takes node 0 before anything is parsed, since Root() reads that index. Text left
    // after the value, as in "1 2", fails. The extra null node goes last, and its index is what a
    // lookup of a missing key returns.
    bool Run() {
        m_T.m_Nodes.emplace_back();
        if (!Value(0, 0)) return false;
        Space();
        if (m_P != m_E) return false;
        m_T.m_Null = (uint32_t)m_T.m_Nodes.size();
        m_T.m_Nodes.emplace_back();
        return true;
    }

private:
    using Kind = JsonTree::Kind;
    using Node = JsonTree::Node;
    using Member = JsonTree::Member;

    void Space() {
        while (m_P != m_E && (*m_P == ' ' || *m_P == '\t' || *m_P == '\n' || *m_P == '\r')) ++m_P;
    }
    // The reference lasts only until the next NewNode, which may move the whole vector. Containers
    // therefore hold the index and call At after their children are parsed.
    Node& At(uint32_t n) { return m_T.m_Nodes[n]; }
    uint32_t NewNode() {
        m_T.m_Nodes.emplace_back();
        return (uint32_t)m_T.m_Nodes.size() - 1;
    }
    bool Word(const char* w, size_t n) {
        if ((size_t)(m_E - m_P) < n || std::memcmp(m_P, w, n) != 0) return false;
        m_P += n;
        return true;
    }

    bool Value(uint32_t at, int depth) {
        Space();
        if (m_P == m_E) return false;
        switch (*m_P) {
            // The root has depth 0, so 256 nested containers pass and the 257th fails, which
            // bounds the recursion.
            case '{': return depth < kMaxDepth && Object(at, depth + 1);
            case '[': return depth < kMaxDepth && Array(at, depth + 1);
            case '"': {
                std::string_view s;
                if (!String(s)) return false;
                At(at).kind = Kind::String;
                At(at).text = s;
                return true;
            }
            case 't':
                At(at).kind = Kind::Boolean;
                At(at).boolean = true;
                return Word("true", 4);
            case 'f':
                At(at).kind = Kind::Boolean;
                return Word("false", 5);
            case 'n': return Word("null", 4);
            default: return Number(at);
        }
    }

    bool Object(uint32_t at, int depth) {
        ++m_P;
        // Nested objects push onto the same stack and cut it back to their own base, so this
        // object's members lie together above base. For {"a":{"b":1},"c":2} the inner object moves
        // b to tree slot 0 first; the outer one then has first 1 and count 2.
        const size_t base = m_Members.size();
        Space();
        if (m_P != m_E && *m_P == '}') {
            ++m_P;
        } else {
            for (;;) {
                Space();
                std::string_view key;
                if (m_P == m_E || *m_P != '"' || !String(key)) return false;
                Space();
                if (m_P == m_E || *m_P != ':') return false;
                ++m_P;
                uint32_t child = NewNode();
                if (!Value(child, depth)) return false;
                m_Members.push_back({key, child});
                Space();
                if (m_P == m_E) return false;
                if (*m_P == ',') {
                    ++m_P;
                    continue;
                }
                if (*m_P != '}') return false;
                ++m_P;
                break;
            }
        }
        const size_t n = m_Members.size() - base;
        if (RepeatsAKey(base, n)) return false;
        Node& node = At(at);
        node.kind = Kind::Object;
        node.first = (uint32_t)m_T.m_Members.size();
        node.count = (uint32_t)n;
        m_T.m_Members.insert(m_T.m_Members.end(), m_Members.begin() + (std::ptrdiff_t)base, m_Members.end());
        m_Members.resize(base);
        return true;
    }

    // the full parser keeps one entry for a repeated key; such text is left to it
    bool RepeatsAKey(size_t base, size_t n) {
        // Keys are compared as they read after unescaping, so "a\/b" and "a/b" count as a repeat.
        if (n < 2) return false;
        if (n <= 16) {
            for (size_t i = base; i < base + n; ++i)
                for (size_t j = i + 1; j < base + n; ++j)
                    if (m_Members[i].key == m_Members[j].key) return true;
            return false;
        }
        // Sorting copies of the views leaves the members in text order. Past 16 keys this avoids
        // comparing all pairs.
        m_Keys.clear();
        for (size_t i = base; i < base + n; ++i) m_Keys.push_back(m_Members[i].key);
        std::sort(m_Keys.begin(), m_Keys.end());
        return std::adjacent_find(m_Keys.begin(), m_Keys.end()) != m_Keys.end();
    }

    bool Array(uint32_t at, int depth) {
        ++m_P;
        const size_t base = m_Elements.size();
        Space();
        if (m_P != m_E && *m_P == ']') {
            ++m_P;
        } else {
            for (;;) {
                uint32_t child = NewNode();
                if (!Value(child, depth)) return false;
                m_Elements.push_back(child);
                Space();
                if (m_P == m_E) return false;
                if (*m_P == ',') {
                    ++m_P;
                    continue;
                }
                if (*m_P != ']') return false;
                ++m_P;
                break;
            }
        }
        Node& node = At(at);
        node.kind = Kind::Array;
        node.first = (uint32_t)m_T.m_Elements.size();
        node.count = (uint32_t)(m_Elements.size() - base);
        m_T.m_Elements.insert(m_T.m_Elements.end(), m_Elements.begin() + (std::ptrdiff_t)base, m_Elements.end());
        m_Elements.resize(base);
        return true;
    }

    // a string with its quotes: well-formed UTF-8, no control character, the short escapes only
    bool String(std::string_view& out) {
        ++m_P;
        const char* start = m_P;
        bool escaped = false;
        while (m_P != m_E) {
            const unsigned char c = (unsigned char)*m_P;
            if (c == '"') break;
            if (c == '\\') {
                if (m_E - m_P < 2 || !std::strchr("\"\\/bfnrt", m_P[1]) || m_P[1] == 0) return false;
                escaped = true;
                // Both characters are skipped together, so an escaped quote does not end the
                // string.
                m_P += 2;
                continue;
            }
            if (c < 0x20) return false;
            if (c < 0x80) {
                ++m_P;
                continue;
            }
            if (!Utf8()) return false;
        }
        if (m_P == m_E) return false;
        const char* end = m_P++;
        if (!escaped) {
            out = std::string_view(start, (size_t)(end - start));
            return true;
        }
        // A deque does not move its strings when one is added at the end, so views handed out
        // earlier stay valid, even for short strings kept inside the string object.
        std::string& s = m_T.m_Unescaped.emplace_back();
        for (const char* q = start; q != end; ++q) {
            if (*q != '\\') {
                s += *q;
                continue;
            }
            switch (*++q) {
                case 'b': s += '\b'; break;
                case 'f': s += '\f'; break;
                case 'n': s += '\n'; break;
                case 'r': s += '\r'; break;
                case 't': s += '\t'; break;
                default: s += *q; break;  // " \ /
            }
        }
        out = s;
        return true;
    }

    // one multi-byte UTF-8 character at m_P, as the full parser accepts them
    bool Utf8() {
        const auto* u = (const unsigned char*)m_P;
        const size_t left = (size_t)(m_E - m_P);
        const unsigned char c = u[0];
        size_t n = 0;
        // Bounds for the second byte, narrowed for some lead bytes: E0 and F0 to refuse overlong
        // forms, ED to refuse surrogates, F4 to stop at U+10FFFF. E0 80 80 fails because 80 is
        // below A0.
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) n = 2;
        else if (c == 0xE0) n = 3, lo = 0xA0;
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) n = 3;
        else if (c == 0xED) n = 3, hi = 0x9F;
        else if (c == 0xF0) n = 4, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) n = 4;
        else if (c == 0xF4) n = 4, hi = 0x8F;
        else return false;
        if (left < n || !Continuation(u[1], lo, hi)) return false;
        for (size_t i = 2; i < n; ++i)
            if (!Continuation(u[i])) return false;
        m_P += n;
        return true;
    }

    // JSON's number form; integers as the full parser keeps them (unsigned when not negative,
    // a double when they do not fit); doubles only when finite and not below the normal range
    bool Number(uint32_t at) {
        const char* s = m_P;
        auto digit = [&] { return m_P != m_E && *m_P >= '0' && *m_P <= '9'; };
        if (m_P != m_E && *m_P == '-') ++m_P;
        if (!digit()) return false;
        // A leading zero ends the integer part. For 01 the 1 is left over, and the caller fails on
        // it.
        if (*m_P == '0') ++m_P;
        else
            while (digit()) ++m_P;
        bool real = false;
        if (m_P != m_E && *m_P == '.') {
            ++m_P;
            if (!digit()) return false;
            while (digit()) ++m_P;
            real = true;
        }
        if (m_P != m_E && (*m_P == 'e' || *m_P == 'E')) {
            ++m_P;
            if (m_P != m_E && (*m_P == '+' || *m_P == '-')) ++m_P;
            if (!digit()) return false;
            while (digit()) ++m_P;
            real = true;
        }
        Node& node = At(at);
        // An integer out of range falls through to the double conversion: 18446744073709551615
        // stays unsigned, one more becomes a Float.
        if (!real) {
            if (*s == '-') {
                int64_t v = 0;
                auto r = std::from_chars(s, m_P, v);
                if (r.ec == std::errc() && r.ptr == m_P) {
                    node.kind = Kind::Integer;
                    node.integer = v;
                    return true;
                }
            } else {
                uint64_t v = 0;
                auto r = std::from_chars(s, m_P, v);
                if (r.ec == std::errc() && r.ptr == m_P) {
                    node.kind = Kind::Unsigned;
                    node.unsigned_ = v;
                    return true;
                }
            }
        }
        double d = 0;
        auto r = std::from_chars(s, m_P, d);
        // A double too large to hold, such as 1e999, gives an error here and refuses the whole
        // text.
        if (r.ec != std::errc() || r.ptr != m_P) return false;
        node.kind = Kind::Float;
        node.real = d;
        return true;
    }

    JsonTree& m_T;
    const char* m_P;
    const char* m_E;
    std::vector<Member> m_Members;  // members and elements of the containers still open
    std::vector<uint32_t> m_Elements;
    std::vector<std::string_view> m_Keys;
};

// Parsing again drops the old arrays, so Values, Iterators and string views from an earlier parse
// must no longer be used.
bool JsonTree::Parse(const std::string& text) {
    m_Nodes.clear();
    m_Elements.clear();
    m_Members.clear();
    m_Unescaped.clear();
    // An estimate only: [1,2,3] reserves 3 nodes but needs 5, the root, three numbers and the null
    // node, so the vector may still grow.
    m_Nodes.reserve(text.size() / 4 + 2);
    if (Parser(*this, text).Run()) return true;
    m_Nodes.clear();
    m_Elements.clear();
    m_Members.clear();
    m_Unescaped.clear();
    return false;
}

const char* JsonTree::Value::type_name() const {
    switch (kind()) {
        case Kind::Null: return "null";
        case Kind::Boolean: return "boolean";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
        default: return "number";
    }
}

size_t JsonTree::Value::size() const {
    switch (kind()) {
        case Kind::Null: return 0;
        case Kind::Array:
        case Kind::Object: return node().count;
        default: return 1;
    }
}

// The search starts after the last member found and wraps round, so reading fields in text order
// matches at the first comparison. With count 3 and member 1 just found, the next call tries 2, 0,
// 1. It writes findFrom though const, so threads must not search the same object at once.
JsonTree::Iterator JsonTree::Value::find(std::string_view key) const {
    if (!is_object()) return end();
    const Node& n = node();
    const auto& members = m_Tree->m_Members;
    for (uint32_t k = 0; k < n.count; ++k) {
        uint32_t i = n.findFrom + k;
        if (i >= n.count) i -= n.count;
        if (members[n.first + i].key == key) {
            n.findFrom = i + 1 == n.count ? 0 : i + 1;
            return {m_Tree, n.first + i};
        }
    }
    return end();
}

JsonTree::Value JsonTree::Value::operator[](std::string_view key) const {
    auto it = find(key);
    // find also gives end() for a value that is not an object, so indexing one by key yields null
    // too.
    return it != end() ? it.value() : Value(m_Tree, m_Tree->m_Null);
}
