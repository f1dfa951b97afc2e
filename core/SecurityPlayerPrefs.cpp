/*
 * Keeps typed settings in PlayerPrefs under hashed names and with encrypted values. A write turns
 * the value into text, appends that text's MD5, encrypts the whole with AES and stores it as
 * Base64. A read goes the other way and gives an empty string when a step fails, which the typed
 * getters turn into the caller's default. Names and values both depend on one shared Config, whose
 * derived part is made on first use and dropped when the configuration changes. Entries written
 * under other passphrases or another salt are therefore neither found nor decoded.
 */
#include "core/SecurityPlayerPrefs.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "platform/Settings.h"

namespace {

constexpr int kKeyBytes = SecurityPlayerPrefs::keySize / 8;   // 32
constexpr int kIvBytes = SecurityPlayerPrefs::blockSize / 8;  // 16

// Everything computed from the passphrases and the salt, built as one unit so that entry names and
// values follow the same configuration.
struct Derived {
    std::string saltForKey;
    uint8_t key[kKeyBytes] = {};
    uint8_t iv[kIvBytes] = {};
};

struct Config {
    // True once the passphrases and salt are filled in, by Configure or from Settings; while
    // false, the next derivation reads Settings.
    bool configured = false;
    std::string cipherPass, saltPass;
    std::vector<uint8_t> salt;
    // Null until first needed; resetting it makes D derive again.
    std::unique_ptr<Derived> derived;
    bool clear = false;
};

Config& Cfg() {
    // A local static is built on first use, so the store also works when called during another
    // file's static initialization.
    static Config c;
    return c;
}

void Pbkdf2(const std::string& pass, const std::vector<uint8_t>& salt, uint8_t* out, int len) {
    // The round count and the digest are part of the stored format: changing either yields other
    // keys, and existing entries no longer decode.
    PKCS5_PBKDF2_HMAC(pass.data(), (int)pass.size(), salt.data(), (int)salt.size(), 1000, EVP_sha1(), len, out);
}

// Returns the cached derivation or makes it. The reference holds until Configure or
// ResetConfiguration drops the cache.
const Derived& D() {
    auto& c = Cfg();
    if (c.derived) return *c.derived;
    if (!c.configured) {
        c.cipherPass = Settings::GetString("prefsCipherPassphrase");
        c.saltPass = Settings::GetString("prefsKeySaltPassphrase");
        c.salt.clear();
        for (int b : Settings::GetIntArray("prefsDerivationSalt")) c.salt.push_back((uint8_t)b);
        if (c.cipherPass.empty() || c.saltPass.empty() || c.salt.size() != 8)
            engine::Log::Error("SecurityPlayerPrefs: the store's configuration is missing or incomplete");
        c.configured = true;
    }
    auto d = std::make_unique<Derived>();
    uint8_t saltBytes[kIvBytes] = {};
    Pbkdf2(c.saltPass, c.salt, saltBytes, kIvBytes);
    // The 16 derived bytes become 24 Base64 characters, and that text, not the raw bytes, is what
    // HashedKey appends.
    d->saltForKey = SecurityPlayerPrefs::Base64Encode(std::string((const char*)saltBytes, kIvBytes));
    // key and vector are bytes 0-31 and 32-47 of one 48-byte output
    uint8_t both[kKeyBytes + kIvBytes] = {};
    // This has to stay one run: two runs with the same passphrase and salt would both start at the
    // first output byte, making the vector equal to the key's first 16 bytes.
    Pbkdf2(c.cipherPass, c.salt, both, kKeyBytes + kIvBytes);
    std::copy(both, both + kKeyBytes, d->key);
    std::copy(both + kKeyBytes, both + kKeyBytes + kIvBytes, d->iv);
    c.derived = std::move(d);
    return *c.derived;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

}  // namespace

// ---------------------------------------------------------------- configuration

void SecurityPlayerPrefs::Configure(const std::string& cipherPassphrase, const std::string& keySaltPassphrase,
                                    const std::vector<uint8_t>& derivationSalt) {
    auto& c = Cfg();
    c.cipherPass = cipherPassphrase;
    c.saltPass = keySaltPassphrase;
    c.salt = derivationSalt;
    // Marks the values as given, so D does not replace them with those from Settings.
    c.configured = true;
    c.derived.reset();
}

void SecurityPlayerPrefs::ResetConfiguration() {
    auto& c = Cfg();
    // The next use reads Settings again; the clear flag is left as it was.
    c.configured = false;
    c.derived.reset();
}

// Existing entries are not converted. The two modes use different names, so what was stored in one
// reads as missing in the other.
void SecurityPlayerPrefs::SetClearEntries(bool clear) { Cfg().clear = clear; }

const std::string& SecurityPlayerPrefs::SaltForKey() { return D().saltForKey; }

// ---------------------------------------------------------------- primitives

std::string SecurityPlayerPrefs::MakeHash(const std::string& text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), md, &len, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned i = 0; i < len; ++i) {
        // High half first and two digits per byte, so 0x0a gives "0a" and a 16-byte MD5 gives 32
        // lowercase characters. DecodeValue and CanDecode rely on that fixed length.
        out.push_back(hex[md[i] >> 4]);
        out.push_back(hex[md[i] & 15]);
    }
    return out;
}

std::string SecurityPlayerPrefs::Base64Encode(const std::string& bytes) {
    // Four characters per started group of three bytes, plus one for the terminating zero
    // EncodeBlock writes: 5 bytes need 8 + 1. The resize then drops the zero.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock((unsigned char*)out.data(), (const unsigned char*)bytes.data(), (int)bytes.size());
    out.resize(n < 0 ? 0 : (size_t)n);
    return out;
}

std::optional<std::string> SecurityPlayerPrefs::Base64Decode(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // the standard alphabet only, '=' only as the last one or two characters
    size_t pad = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '=') {
            // In a text of 8 characters, '=' may stand at index 6 or 7 but not at 5. A letter
            // after '=' is refused by the pad test below.
            if (i + 2 < text.size()) return std::nullopt;
            ++pad;
        } else if (pad || !(std::isalnum((unsigned char)ch) || ch == '+' || ch == '/')) {
            return std::nullopt;
        }
    }
    if (text.empty()) return std::string();
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock((unsigned char*)out.data(), (const unsigned char*)text.data(), (int)text.size());
    if (n < 0 || (size_t)n < pad) return std::nullopt;
    // For example "TQ==" comes back as 3 bytes with pad 2, leaving the single byte "M".
    out.resize((size_t)n - pad);  // DecodeBlock counts the padding as bytes
    return out;
}

std::string SecurityPlayerPrefs::Encrypt(const std::string& plain) {
    const Derived& d = D();
    Ctx ctx(EVP_CIPHER_CTX_new());
    // CBC padding adds 1 to 16 bytes, so 5 bytes grow to 16 and 16 grow to 32; one extra block is
    // room enough.
    std::string out(plain.size() + kIvBytes, '\0');
    int n1 = 0, n2 = 0;
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, d.key, d.iv);
    EVP_EncryptUpdate(ctx.get(), (unsigned char*)out.data(), &n1, (const unsigned char*)plain.data(), (int)plain.size());
    // Writes the padded last block right behind what Update produced, hence the offset n1.
    EVP_EncryptFinal_ex(ctx.get(), (unsigned char*)out.data() + n1, &n2);
    out.resize((size_t)(n1 + n2));
    return Base64Encode(out);
}

std::optional<std::string> SecurityPlayerPrefs::Decrypt(const std::string& base64) {
    auto cipher = Base64Decode(base64);
    // Encrypt produces at least one block and only whole blocks, so any other length is refused
    // before keys are derived.
    if (!cipher || cipher->empty() || cipher->size() % kIvBytes != 0) return std::nullopt;
    const Derived& d = D();
    Ctx ctx(EVP_CIPHER_CTX_new());
    // DecryptUpdate may need up to a block more than its input, so the buffer is larger than the
    // result.
    std::string out(cipher->size() + kIvBytes, '\0');
    int n1 = 0, n2 = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, d.key, d.iv) != 1) return std::nullopt;
    if (EVP_DecryptUpdate(ctx.get(), (unsigned char*)out.data(), &n1, (const unsigned char*)cipher->data(),
                          (int)cipher->size()) != 1)
        return std::nullopt;
    // A wrong key mostly fails here but can pass by chance; the hash check in DecodeValue catches
    // that case.
    if (EVP_DecryptFinal_ex(ctx.get(), (unsigned char*)out.data() + n1, &n2) != 1) return std::nullopt;  // bad padding
    out.resize((size_t)(n1 + n2));
    return out;
}

std::string SecurityPlayerPrefs::HashedKey(const std::string& key) { return MakeHash(key + SaltForKey()); }

namespace {
// the store's name of an entry; clear entries keep a prefix, away from the plain day gates
std::string EntryName(const std::string& key) {
    return Cfg().clear ? "clear:" + key : SecurityPlayerPrefs::HashedKey(key);
}
}  // namespace

// ---------------------------------------------------------------- entries

void SecurityPlayerPrefs::SetSecurityValue(const std::string& key, const std::string& value) {
    if (Cfg().clear) return engine::PlayerPrefs::SetString(EntryName(key), value);
    // The value "5" plus its 32-character hash is 33 bytes, which encrypts to 48 and is stored as
    // 64 Base64 characters.
    engine::PlayerPrefs::SetString(HashedKey(key), Encrypt(value + MakeHash(value)));
}

// Undoes SetSecurityValue: decrypts, cuts the hash off the end and accepts the value only if its
// own hash matches. Null means undecodable, while an empty string is a valid value.
std::optional<std::string> SecurityPlayerPrefs::DecodeValue(const std::string& stored) {
    if (stored.empty()) return std::nullopt;
    auto plain = Decrypt(stored);
    // A text of exactly _hashLen characters passes, as it is the hash of an empty value.
    if (!plain || plain->size() < (size_t)_hashLen) return std::nullopt;
    std::string value = plain->substr(0, plain->size() - _hashLen);
    if (MakeHash(value) != plain->substr(plain->size() - _hashLen)) return std::nullopt;
    return value;
}

std::string SecurityPlayerPrefs::GetSecurityValue(const std::string& key) {
    auto stored = engine::PlayerPrefs::Store().Get(EntryName(key));
    // Missing, undecodable and stored empty values all come back as "", so callers cannot tell
    // them apart here.
    if (!stored) return "";
    if (Cfg().clear) return *stored;
    return DecodeValue(*stored).value_or("");
}

// Tells whether a set of entries belongs to the current configuration. One decodable value under a
// hashed name is enough, so a few damaged entries do not condemn the rest.
bool SecurityPlayerPrefs::CanDecode(const std::map<std::string, std::string>& entries) {
    auto hashed = [](const std::string& k) {
        return k.size() == (size_t)_hashLen &&
               std::all_of(k.begin(), k.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
    };
    bool any = false;
    for (const auto& [k, v] : entries) {
        if (!hashed(k)) continue;  // the day gates are kept in the clear
        any = true;
        if (DecodeValue(v)) return true;
    }
    // With no hashed names there is nothing to contradict the configuration, so an empty set
    // passes.
    return !any;
}

// ---------------------------------------------------------------- text forms

std::string SecurityPlayerPrefs::IntText(int64_t v) { return std::to_string(v); }

std::string SecurityPlayerPrefs::FloatText(float v) {
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // whatever the locale: 0.1f gives "0.1".
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::optional<int64_t> SecurityPlayerPrefs::ParseInteger(const std::string& text) {
    int64_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be the number: "12a", " 12" and "+12" are refused, as are an empty text
    // and a value beyond 64 bits.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

std::optional<bool> SecurityPlayerPrefs::ParseBool(const std::string& text) {
    std::string low;
    // Letter case is ignored, so the stored "True" and a "true" both match; "1" and "0" do not.
    for (char ch : text) low.push_back((char)std::tolower((unsigned char)ch));
    if (low == "true") return true;
    if (low == "false") return false;
    return std::nullopt;
}

std::optional<float> SecurityPlayerPrefs::ParseFloat(const std::string& text) {
    float v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The same whole-text rule as in ParseInteger.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// ---------------------------------------------------------------- typed front

void SecurityPlayerPrefs::SetInt(const std::string& key, int value) { SetSecurityValue(key, IntText(value)); }
void SecurityPlayerPrefs::SetLong(const std::string& key, int64_t value) { SetSecurityValue(key, IntText(value)); }
void SecurityPlayerPrefs::SetBool(const std::string& key, bool value) { SetSecurityValue(key, value ? "True" : "False"); }
void SecurityPlayerPrefs::SetFloat(const std::string& key, float value) { SetSecurityValue(key, FloatText(value)); }
void SecurityPlayerPrefs::SetString(const std::string& key, const std::string& value) { SetSecurityValue(key, value); }

int SecurityPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto v = ParseInteger(GetSecurityValue(key));
    // Read as 64 bits first, so a stored 3000000000 gives the default and not a wrapped negative
    // number.
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return defaultValue;
    return (int)*v;
}

int64_t SecurityPlayerPrefs::GetLong(const std::string& key, int64_t defaultValue) {
    auto v = ParseInteger(GetSecurityValue(key));
    return v ? *v : defaultValue;
}

bool SecurityPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    auto v = ParseBool(GetSecurityValue(key));
    return v ? *v : defaultValue;
}

float SecurityPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto v = ParseFloat(GetSecurityValue(key));
    return v ? *v : defaultValue;
}

std::string SecurityPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::string v = GetSecurityValue(key);
    // An empty stored text cannot be told from a missing one, so it gives the default too.
    return v.empty() ? defaultValue : v;
}

// Looks for the name only; the value may still fail to decode.
bool SecurityPlayerPrefs::HasKey(const std::string& key) { return engine::PlayerPrefs::HasKey(EntryName(key)); }
void SecurityPlayerPrefs::DeleteKey(const std::string& key) { engine::PlayerPrefs::DeleteKey(EntryName(key)); }
// Empties the whole PlayerPrefs store, including entries kept there in the clear by other callers.
void SecurityPlayerPrefs::DeleteAll() { engine::PlayerPrefs::DeleteAll(); }
void SecurityPlayerPrefs::Save() { engine::PlayerPrefs::Save(); }
