#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The scrambled preference store over the device store: each key name is stored as the MD5 hex
// of name + a derived salt; each value as Base64(AES-256-CBC(value + MD5 hex of value)) with a
// key and vector derived once (PBKDF2-HMAC-SHA1) from configured pass-phrases. A missing or
// damaged entry reads as the caller's default.
class SecurityPlayerPrefs {
public:
    static constexpr int keySize = 256;
    static constexpr int blockSize = 128;
    static constexpr int _hashLen = 32;

    static void SetInt(const std::string& key, int value);
    static void SetLong(const std::string& key, int64_t value);
    static void SetBool(const std::string& key, bool value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static int GetInt(const std::string& key, int defaultValue);
    static int64_t GetLong(const std::string& key, int64_t defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // Derivation inputs. Normally read once from the settings ("prefsCipherPassphrase",
    // "prefsKeySaltPassphrase", "prefsDerivationSalt"); tests pin their own.
    static void Configure(const std::string& cipherPassphrase, const std::string& keySaltPassphrase,
                          const std::vector<uint8_t>& derivationSalt);
    static void ResetConfiguration();  // next use reads the settings again
    // A store that never leaves the process (quillaby-sim's memory store) has nothing to hide:
    // entries then go in under their own names and in the clear, and nothing is derived.
    static void SetClearEntries(bool clear);

    // The steps of the format, public so the format can be checked from outside.
    static std::string MakeHash(const std::string& text);  // 32 lower-case hex digits
    static std::string Encrypt(const std::string& plain);
    static std::optional<std::string> Decrypt(const std::string& base64);  // none when damaged
    static std::string HashedKey(const std::string& key);
    static const std::string& SaltForKey();

    // the plain value of a stored value text: none when it does not decrypt or its hash differs
    static std::optional<std::string> DecodeValue(const std::string& stored);
    // whether a store's entries were written with the configured pass-phrases: some hashed
    // entry decodes, or there is none (a store written under other pass-phrases decodes none)
    static bool CanDecode(const std::map<std::string, std::string>& entries);

    static void SetSecurityValue(const std::string& key, const std::string& value);
    static std::string GetSecurityValue(const std::string& key);

    // text forms of the typed values
    static std::string IntText(int64_t v);
    static std::string FloatText(float v);
    static std::optional<int64_t> ParseInteger(const std::string& text);
    static std::optional<bool> ParseBool(const std::string& text);
    static std::optional<float> ParseFloat(const std::string& text);

    static std::string Base64Encode(const std::string& bytes);
    static std::optional<std::string> Base64Decode(const std::string& text);
};
