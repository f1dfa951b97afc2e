#pragma once
// The one JSON mapping of the game's plain records (stage, world and weight files, stored
// records, the cloud save).
//
// Declaring a record: public fields with their constructor values, then the list of the
// fields that are written, in the order they are written. A field left out of the list is
// not serialised.
//
//     struct MissionInfo {
//         MissionType type = MissionType::OrderN;
//         MissionKind kind = MissionKind::None;
//         int count = 0;
//         QJSON_FIELDS(type, kind, count)
//     };
//
// Declaring an enum (once, next to it, at namespace scope): every member by name.
//
//     enum class DROP_DIR { U = 0, D = 1, L = 2, R = 3, List = 4 };
//     QJSON_ENUM(DROP_DIR, U, D, L, R, List)
//
// Use: JsonMapper::ToText(obj) gives the compact text; JsonMapper::FromText<T>(text) the
// record or nothing; JsonMapper::FromText(text, obj, &error) reads into an existing object.
//
// The rules:
//  - keys are the field names, in declaration order; compact text, UTF-8 kept as is;
//  - bool, integers (int, int64_t ...), float/double, std::string as JSON values; an enum as
//    its member name (read: the name or the member's number; anything else is an error);
//  - std::vector / std::array as arrays (read: the text's array replaces the field whole,
//    at the text's length; a std::array needs exactly its length);
//  - std::map / JsonDict (insertion-ordered) with string keys as objects;
//  - std::optional<T> is a value that may be null: null reads as empty, empty writes null;
//  - a nested record as a nested object;
//  - reading starts from the default-constructed record: a missing key keeps the constructor
//    value, a key that names no field is skipped, null on a field that cannot be null keeps
//    the constructor value; a value of the wrong type fails the whole read.
// Other value types join by specialising JsonCodec<T> with static Write(const T&) -> Json and
// template <class J> static Read(const J&, T&) (J is Json or JsonIn; throw
// JsonMapError(": what is wrong")).

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonDict.h"
#include "engine/JsonTree.h"

// Json keeps its keys in order (written text, dictionaries being read); JsonIn is the faster
// tree the records are read from when no dictionary needs the text's key order.
using Json = nlohmann::ordered_json;
using JsonIn = nlohmann::json;

class JsonMapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class E>
struct JsonEnumEntry {
    E value;
    const char* name;
};

// Extension point for value types the mapping does not know.
template <class T>
struct JsonCodec;

// ---------------------------------------------------------------- declaration macros

#define QJSON_PARENS ()
#define QJSON_EXPAND(...) QJSON_EXPAND4(QJSON_EXPAND4(QJSON_EXPAND4(QJSON_EXPAND4(__VA_ARGS__))))
#define QJSON_EXPAND4(...) QJSON_EXPAND3(QJSON_EXPAND3(QJSON_EXPAND3(QJSON_EXPAND3(__VA_ARGS__))))
#define QJSON_EXPAND3(...) QJSON_EXPAND2(QJSON_EXPAND2(QJSON_EXPAND2(QJSON_EXPAND2(__VA_ARGS__))))
#define QJSON_EXPAND2(...) QJSON_EXPAND1(QJSON_EXPAND1(QJSON_EXPAND1(QJSON_EXPAND1(__VA_ARGS__))))
#define QJSON_EXPAND1(...) __VA_ARGS__
// macro(ctx, arg) for every arg (up to 256)
#define QJSON_FOR_EACH(macro, ctx, ...) __VA_OPT__(QJSON_EXPAND(QJSON_FOR_EACH_HELPER(macro, ctx, __VA_ARGS__)))
#define QJSON_FOR_EACH_HELPER(macro, ctx, a1, ...) \
    macro(ctx, a1) __VA_OPT__(QJSON_FOR_EACH_AGAIN QJSON_PARENS(macro, ctx, __VA_ARGS__))
#define QJSON_FOR_EACH_AGAIN() QJSON_FOR_EACH_HELPER

#define QJSON_FIELD_VISIT(ctx, f) visit(#f, self.f);
#define QJSON_FIELDS(...)                                              \
    using QJsonRecordTag = void;                                       \
    template <class QjSelf, class QjVisit>                             \
    static void QJsonFields(QjSelf& self, QjVisit&& visit) {           \
        QJSON_FOR_EACH(QJSON_FIELD_VISIT, _, __VA_ARGS__)              \
    }

#define QJSON_ENUM_ENTRY(E, m) JsonEnumEntry<E>{E::m, #m},
#define QJSON_ENUM(E, ...)                                                                    \
    inline const std::vector<JsonEnumEntry<E>>& QJsonEnumEntries(E) {                         \
        static const std::vector<JsonEnumEntry<E>> entries{QJSON_FOR_EACH(QJSON_ENUM_ENTRY, E, __VA_ARGS__)}; \
        return entries;                                                                       \
    }

// ---------------------------------------------------------------- the mapping

namespace jsonmap_detail {

template <class T>
concept Record = requires { typename T::QJsonRecordTag; };

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T e) { QJsonEnumEntries(e); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class V>
struct IsStringMap<JsonDict<V>> : std::true_type {};

template <class T>
struct IsJsonDict : std::false_type {};
template <class V>
struct IsJsonDict<JsonDict<V>> : std::true_type {};

[[noreturn]] inline void Fail(const std::string& what) { throw JsonMapError(what); }

inline std::string Where(const std::string& inner, const std::string& outer) {
    return outer + (inner.empty() || inner[0] == '[' ? "" : ".") + inner;
}

// Rethrows an error of a part with the part's name in front (named only on an error: a
// key, or an index written as [i]).
template <class F>
void InPart(std::string_view key, size_t index, F&& f) {
    try {
        f();
    } catch (const JsonMapError& e) {
        std::string part = key.data() ? std::string(key) : "[" + std::to_string(index) + "]";
        std::string msg = e.what();
        auto colon = msg.find(": ");
        if (colon == std::string::npos) Fail(part + ": " + msg);
        Fail(Where(msg.substr(0, colon), part) + msg.substr(colon));
    }
}
template <class F>
void InPart(std::string_view key, F&& f) {
    InPart(key, 0, std::forward<F>(f));
}
template <class F>
void InPart(size_t index, F&& f) {
    InPart(std::string_view(), index, std::forward<F>(f));
}

inline double FloatAsDouble(float f) {
    // the shortest text that reads back as f, so 0.1f writes "0.1"
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    *r.ptr = 0;
    return std::strtod(buf, nullptr);
}

template <class T>
Json Write(const T& v);
template <class J, class T>
void Read(const J& j, T& out);

// whether reading a T needs the text's key order (it holds a dictionary somewhere)
template <class T>
bool HasDict() {
    if constexpr (IsStringMap<T>::value) {
        return true;
    } else if constexpr (IsOptional<T>::value || IsVector<T>::value || IsStdArray<T>::value) {
        return HasDict<typename T::value_type>();
    } else if constexpr (Record<T>) {
        static const bool has = [] {
            bool any = false;
            T probe{};
            T::QJsonFields(probe, [&](const char*, auto& f) { any = any || HasDict<std::decay_t<decltype(f)>>(); });
            return any;
        }();
        return has;
    } else {
        return false;
    }
}

template <class T>
Json Write(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(v);
    } else if constexpr (NamedEnum<T>) {
        for (auto& e : QJsonEnumEntries(v))
            if (e.value == v) return Json(e.name);
        return Json(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return Json(FloatAsDouble(v));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json(static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(v);
    } else if constexpr (IsOptional<T>::value) {
        return v ? Write(*v) : Json(nullptr);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        Json a = Json::array();
        a.get_ref<Json::array_t&>().reserve(v.size());
        for (const auto& e : v) a.push_back(Write(static_cast<const typename T::value_type&>(e)));
        return a;
    } else if constexpr (IsStringMap<T>::value) {
        Json o = Json::object();
        for (const auto& [k, e] : v) o[k] = Write(e);
        return o;
    } else if constexpr (Record<T>) {
        Json o = Json::object();
        // room for every key first: the ordered object copies its entries when it grows
        size_t n = 0;
        T::QJsonFields(v, [&](const char*, const auto&) { ++n; });
        o.get_ref<Json::object_t&>().reserve(n);
        T::QJsonFields(v, [&](const char* key, const auto& field) { o[key] = Write(field); });
        return o;
    } else {
        return JsonCodec<T>::Write(v);
    }
}

template <class J, class T>
void ReadInteger(const J& j, T& out) {
    if (j.is_number_unsigned()) {
        auto u = j.template get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) Fail(": number out of range");
        out = static_cast<T>(u);
    } else if (j.is_number_integer()) {
        auto s = j.template get<int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (s < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                s > static_cast<int64_t>(std::numeric_limits<T>::max()))
                Fail(": number out of range");
        } else {
            if (s < 0) Fail(": number out of range");
        }
        out = static_cast<T>(s);
    } else {
        Fail(std::string(": expected an integer, found ") + j.type_name());
    }
}

template <class J, class T>
void Read(const J& j, T& out) {
    if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            typename T::value_type v{};
            Read(j, v);
            out = std::move(v);
        }
        return;
    } else {
        if (j.is_null()) return;  // cannot hold null: keeps the constructor value
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) Fail(std::string(": expected true or false, found ") + j.type_name());
            out = j.template get<bool>();
        } else if constexpr (NamedEnum<T>) {
            const auto& entries = QJsonEnumEntries(out);
            if (j.is_string()) {
                std::string_view s = j.template get_ref<const std::string&>();
                for (auto& e : entries)
                    if (s == e.name) {
                        out = e.value;
                        return;
                    }
                Fail(": \"" + std::string(s) + "\" is no member of the enum");
            }
            if (!j.is_number_integer()) Fail(std::string(": expected an enum name, found ") + j.type_name());
            std::underlying_type_t<T> n{};
            ReadInteger(j, n);
            for (auto& e : entries)
                if (static_cast<std::underlying_type_t<T>>(e.value) == n) {
                    out = e.value;
                    return;
                }
            Fail(": " + std::to_string(n) + " is no member of the enum");
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(j, out);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) Fail(std::string(": expected a number, found ") + j.type_name());
            out = static_cast<T>(j.template get<double>());
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) Fail(std::string(": expected a string, found ") + j.type_name());
            out = j.template get<std::string>();
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) Fail(std::string(": expected an array, found ") + j.type_name());
            T v;
            v.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type e{};
                InPart(i, [&] { Read(j[i], e); });
                v.push_back(std::move(e));
            }
            out = std::move(v);
        } else if constexpr (IsStdArray<T>::value) {
            if (!j.is_array()) Fail(std::string(": expected an array, found ") + j.type_name());
            if (j.size() != out.size())
                Fail(": expected " + std::to_string(out.size()) + " entries, found " + std::to_string(j.size()));
            T v{};
            for (size_t i = 0; i < j.size(); ++i) InPart(i, [&] { Read(j[i], v[i]); });
            out = std::move(v);
        } else if constexpr (IsStringMap<T>::value) {
            if (!j.is_object()) Fail(std::string(": expected an object, found ") + j.type_name());
            // the trees keep one entry per key, so each key is new here
            T m;
            for (auto it = j.begin(); it != j.end(); ++it) {
                typename T::mapped_type e{};
                std::string key = it.key();
                InPart(key, [&] { Read(it.value(), e); });
                if constexpr (IsJsonDict<T>::value) m.AppendNew(std::move(key), std::move(e));
                else m.emplace_hint(m.end(), std::move(key), std::move(e));
            }
            out = std::move(m);
        } else if constexpr (Record<T>) {
            if (!j.is_object()) Fail(std::string(": expected an object, found ") + j.type_name());
            T::QJsonFields(out, [&](const char* key, auto& field) {
                auto it = j.find(key);
                if (it != j.end()) InPart(key, [&] { Read(*it, field); });
            });
        } else {
            JsonCodec<T>::template Read<J>(j, out);
        }
    }
}

}  // namespace jsonmap_detail

class JsonMapper {
public:
    template <class T>
    static Json ToValue(const T& obj) {
        return jsonmap_detail::Write(obj);
    }
    // throws JsonMapError naming the bad field
    template <class J, class T>
    static void FromValue(const J& j, T& obj) {
        try {
            jsonmap_detail::Read(j, obj);
        } catch (const JsonMapError& e) {
            std::string msg = e.what();
            if (msg.rfind(": ", 0) == 0) throw JsonMapError("(top)" + msg);
            throw;
        }
    }

    // the member name of an enum value (its number when it has none)
    template <class E>
    static std::string EnumName(E value) {
        for (auto& e : QJsonEnumEntries(value))
            if (e.value == value) return e.name;
        return std::to_string(static_cast<long long>(value));
    }

    // compact text: no spaces, no line breaks
    static std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

    template <class T>
    static std::string ToText(const T& obj) {
        return Dump(ToValue(obj));
    }

    // Reads text into obj (which keeps its values where the text has no key). On failure obj
    // is left untouched, false is returned and error (when given) says why.
    template <class T>
    static bool FromText(const std::string& text, T& obj, std::string* error = nullptr) {
        try {
            T tmp = obj;
            // the quick tree when it takes the text; the full parser otherwise (and for its errors)
            JsonTree tree;
            if (tree.Parse(text)) FromValue(tree.Root(), tmp);
            else if (jsonmap_detail::HasDict<T>()) FromValue(Json::parse(text), tmp);
            else FromValue(JsonIn::parse(text), tmp);
            obj = std::move(tmp);
            return true;
        } catch (const std::exception& e) {  // parse errors and mapping errors
            if (error) *error = e.what();
            return false;
        }
    }

    template <class T>
    static std::optional<T> FromText(const std::string& text, std::string* error = nullptr) {
        T obj{};
        if (!FromText(text, obj, error)) return std::nullopt;
        return obj;
    }
};
