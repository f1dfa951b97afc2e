/*
 * Pins the stored format of encrypted preferences and the rules for reading them back. An entry's
 * name is the MD5 hex of the key followed by a derived salt text; its value is the text plus that
 * text's own MD5 hex, encrypted with AES-256-CBC and written as Base64. The helpers rebuild each
 * step directly with OpenSSL, so a mistake made alike in writing and reading still shows up.
 * Reading undoes the steps and gives the caller's default when one of them fails. The last tests
 * manage configuration, settings and environment themselves instead of using the fixture.
 */
#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>

#include "core/SecurityPlayerPrefs.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "platform/Settings.h"

namespace {

// The fixed texts expected further down follow from these three values, so changing one means
// computing those texts anew.
const std::string kCipher = "Tq7Cipher0Passphrase4Test5Only9xYzAbCd";
const std::string kSaltPass = "testaqtpwjo2kyeviuafqd2hmfq8cu";
const std::vector<uint8_t> kSalt = {3, 141, 59, 26, 53, 58, 97, 93};

class SecurityPlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<engine::MemoryPrefsStore>();
        engine::PlayerPrefs::SetStore(store);
        SecurityPlayerPrefs::Configure(kCipher, kSaltPass, kSalt);
    }
    void TearDown() override {
        SecurityPlayerPrefs::ResetConfiguration();
        engine::PlayerPrefs::SetStore(nullptr);
    }
    // Gives the raw stored text, still encrypted. at() throws when the key was never written,
    // which fails the test.
    std::string Stored(const std::string& key) { return store->Values().at(SecurityPlayerPrefs::HashedKey(key)); }
    // Writes under the hashed name but skips encryption, so the getters meet exactly the given
    // text.
    void Tamper(const std::string& key, const std::string& storedText) {
        store->Set(SecurityPlayerPrefs::HashedKey(key), storedText);
    }
    std::shared_ptr<engine::MemoryPrefsStore> store;
};

// ---- an independent decoder: OpenSSL's KDF object, a fetched cipher, a BIO Base64 chain

std::string Pbkdf2(const std::string& pass, size_t len) {
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "PBKDF2", nullptr);
    EVP_KDF_CTX* ctx = EVP_KDF_CTX_new(kdf);
    unsigned int iter = 1000;
    // A writable array, because the parameter builder takes a non-const char pointer.
    char digest[] = "SHA1";
    // The entries hold pointers, not copies, so the locals they refer to must live until the
    // derive call. The end marker tells OpenSSL where the list stops; the length 0 for the digest
    // means that its terminator is used.
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, (void*)pass.data(), pass.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, (void*)kSalt.data(), kSalt.size()),
        OSSL_PARAM_construct_uint(OSSL_KDF_PARAM_ITER, &iter),
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end()};
    std::string out(len, '\0');
    EXPECT_EQ(EVP_KDF_derive(ctx, (unsigned char*)out.data(), len, params), 1);
    EVP_KDF_CTX_free(ctx);
    EVP_KDF_free(kdf);
    return out;
}

// Encodes or decodes through a chain of two BIOs: a Base64 filter in front of a memory buffer.
std::string BioBase64(const std::string& data, bool encode) {
    BIO* b64 = BIO_new(BIO_f_base64());
    // Keeps the text on one line. By default the filter breaks its output into lines of 64
    // characters and expects such lines when decoding.
    BIO_set_flags(b64, BIO_FLAGS_BASE64_NO_NL);
    std::string out;
    if (encode) {
        BIO* mem = BIO_new(BIO_s_mem());
        BIO_push(b64, mem);
        BIO_write(b64, data.data(), (int)data.size());
        (void)BIO_flush(b64);
        char* p = nullptr;
        // Valid only after the flush, since the filter holds back an incomplete last group until
        // then. The memory belongs to the BIO, so it is copied out before the chain is freed.
        long n = BIO_get_mem_data(mem, &p);
        out.assign(p, (size_t)n);
    } else {
        // Reads straight from data without copying it, so data must outlive the chain.
        BIO* mem = BIO_new_mem_buf(data.data(), (int)data.size());
        BIO_push(b64, mem);
        char buf[512];
        int n;
        while ((n = BIO_read(b64, buf, sizeof buf)) > 0) out.append(buf, (size_t)n);
    }
    // Frees the whole chain, including the memory BIO pushed behind the filter.
    BIO_free_all(b64);
    return out;
}

std::string Md5Hex(const std::string& s) {
    unsigned char md[16];
    size_t n = 0;
    EVP_Q_digest(nullptr, "MD5", nullptr, s.data(), s.size(), md, &n);
    // Room for 32 digits and a terminator. Each snprintf writes two digits and a null, and the
    // next call overwrites that null.
    char hex[33];
    for (int i = 0; i < 16; ++i) snprintf(hex + 2 * i, 3, "%02x", md[i]);
    return std::string(hex, 32);
}

std::string AesDecrypt(const std::string& cipher) {
    // One derivation yields both parts: bytes 0 to 31 are the key and bytes 32 to 47 the initial
    // vector.
    std::string kv = Pbkdf2(kCipher, 48);
    EVP_CIPHER* aes = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex2(ctx, aes, (const unsigned char*)kv.data(), (const unsigned char*)kv.data() + 32, nullptr);
    // One spare block, because a decrypt update may write up to a block more than its input
    // length.
    std::string out(cipher.size() + 16, '\0');
    int n1 = 0, n2 = 0;
    EVP_DecryptUpdate(ctx, (unsigned char*)out.data(), &n1, (const unsigned char*)cipher.data(), (int)cipher.size());
    // Returns 1 only if the last block ends in valid padding, so a wrong key nearly always shows
    // here.
    EXPECT_EQ(EVP_DecryptFinal_ex(ctx, (unsigned char*)out.data() + n1, &n2), 1);
    // Cuts off the padding. For the value 1234 the plain text is 4 + 32 = 36 bytes, stored as 48
    // encrypted bytes and cut back to 36 here.
    out.resize((size_t)(n1 + n2));
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(aes);
    return out;
}

}  // namespace

// Pins the stored format: these texts were computed outside the game (hashlib + openssl enc).
TEST_F(SecurityPlayerPrefsTest, FixedOutputOfTheStoredFormat) {
    // 16 derived bytes written as 24 Base64 characters; this text, not the raw bytes, goes into
    // the key hash.
    EXPECT_EQ(SecurityPlayerPrefs::SaltForKey(), "VRodClkL642bmJk2cdnsYg==");
    struct Case {
        const char *key, *value, *storedKey, *storedValue;
    } cases[] = {
        {"MyGold", "1234", "8e126fd2b2722f65196e119c2e17b617",
         "EF4Bo7GxXdqNXSuAMbg2Ii9/c9Tl/IHdkCxRxrpymdNu1NHoGu67HbX/Tdv8uxUm"},
        {"CurrenLanguage", "-12", "5c212c2124565c4a86b30e797f99bd27",
         "8ut6Ps67sp2XCfDNv7iilnMTEpux8OFIVVAp0Mkz2uQAyWLZKwTlvviZUVIJGGQm"},
        {"BestStartData", "3210", "eec3162284ddbdab400609a8eb236a95",
         "JmbaZBP2eeQcNDWd+d3DTAvVNfEE82yjnc/j6KGWOsESdbKspk4fZDIuVM+Zpn41"},
    };
    for (auto& c : cases) {
        SecurityPlayerPrefs::SetString(c.key, c.value);
        // Checked before at(), so a wrong key name is reported as such and not as an exception.
        ASSERT_EQ(store->Values().count(c.storedKey), 1u) << c.key;
        EXPECT_EQ(store->Values().at(c.storedKey), c.storedValue) << c.key;
    }
    // One entry per write, so the format keeps no extra bookkeeping entries in the store.
    EXPECT_EQ(store->Values().size(), 3u);
}

TEST_F(SecurityPlayerPrefsTest, GameWrittenValueDecodesIndependently) {
    // Quotes, braces and multi-byte characters show that the value is treated as plain bytes.
    const std::string value = "{\"BestScore\":12000,\"BestStartCnt\":3} 한국어";
    SecurityPlayerPrefs::SetString("SSD_7", value);
    std::string salt = BioBase64(Pbkdf2(kSaltPass, 16), true);
    // The order matters: the name comes first, then the salt text.
    std::string hashedKey = Md5Hex("SSD_7" + salt);
    ASSERT_TRUE(std::regex_match(hashedKey, std::regex("[0-9a-f]{32}")));
    ASSERT_EQ(store->Values().count(hashedKey), 1u);
    std::string plain = AesDecrypt(BioBase64(store->Values().at(hashedKey), false));
    // Guards the subtractions below, which would wrap around for a plain text shorter than the
    // 32-character hash.
    ASSERT_GE(plain.size(), 32u);
    EXPECT_EQ(plain.substr(0, plain.size() - 32), value);
    EXPECT_EQ(plain.substr(plain.size() - 32), Md5Hex(value));
}

TEST_F(SecurityPlayerPrefsTest, KeysAndValuesOfTheStore) {
    SecurityPlayerPrefs::SetInt("a", 5);
    SecurityPlayerPrefs::SetInt("b", 5);
    std::string ka = SecurityPlayerPrefs::HashedKey("a"), kb = SecurityPlayerPrefs::HashedKey("b");
    EXPECT_NE(ka, kb);
    EXPECT_TRUE(std::regex_match(ka, std::regex("[0-9a-f]{32}")));
    // one fixed vector: equal values give equal stored texts
    EXPECT_EQ(Stored("a"), Stored("b"));
    // MakeHash adds no salt, so the well-known MD5 digests of abc and of the empty string apply.
    EXPECT_EQ(SecurityPlayerPrefs::MakeHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(SecurityPlayerPrefs::MakeHash(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(SecurityPlayerPrefsTest, RoundTripsEveryType) {
    SecurityPlayerPrefs::SetInt("i", -12);
    SecurityPlayerPrefs::SetInt("max", INT_MAX);
    SecurityPlayerPrefs::SetLong("l", 639000000000000000LL);
    SecurityPlayerPrefs::SetBool("t", true);
    SecurityPlayerPrefs::SetBool("f", false);
    SecurityPlayerPrefs::SetFloat("x", 0.1f);
    SecurityPlayerPrefs::SetString("s", "스테이지 ★ 3");
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("i", 0), -12);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("max", 0), INT_MAX);
    EXPECT_EQ(SecurityPlayerPrefs::GetLong("l", 0), 639000000000000000LL);
    EXPECT_TRUE(SecurityPlayerPrefs::GetBool("t", false));
    EXPECT_FALSE(SecurityPlayerPrefs::GetBool("f", true));
    // Compared exactly: the stored text must carry enough digits to give back the same float.
    EXPECT_EQ(SecurityPlayerPrefs::GetFloat("x", 0), 0.1f);
    EXPECT_EQ(SecurityPlayerPrefs::GetString("s", ""), "스테이지 ★ 3");
    EXPECT_EQ(SecurityPlayerPrefs::GetSecurityValue("t"), "True");
    EXPECT_EQ(SecurityPlayerPrefs::GetSecurityValue("f"), "False");
}

TEST_F(SecurityPlayerPrefsTest, TypedGetterRules) {
    SecurityPlayerPrefs::SetBool("flag", true);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("flag", 5), 5);  // "True" is no integer
    SecurityPlayerPrefs::SetString("empty", "");
    // A stored empty string reads like an absent key, so the caller gets the default.
    EXPECT_EQ(SecurityPlayerPrefs::GetString("empty", "def"), "def");
    SecurityPlayerPrefs::SetString("upper", "TRUE");
    SecurityPlayerPrefs::SetString("mixed", "fAlSe");
    EXPECT_TRUE(SecurityPlayerPrefs::GetBool("upper", false));
    EXPECT_FALSE(SecurityPlayerPrefs::GetBool("mixed", true));
    SecurityPlayerPrefs::SetString("junk", "12ab");
    // The whole text must be a number; the leading 12 is not taken on its own.
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("junk", 7), 7);
    EXPECT_EQ(SecurityPlayerPrefs::GetFloat("junk", 1.5f), 1.5f);
    SecurityPlayerPrefs::SetLong("big", 5000000000LL);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("big", 3), 3);  // out of int range
    EXPECT_EQ(SecurityPlayerPrefs::GetLong("big", 3), 5000000000LL);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("absent", 42), 42);
    EXPECT_EQ(SecurityPlayerPrefs::GetBool("absent", true), true);
}

TEST_F(SecurityPlayerPrefsTest, DamagedEntriesReadAsTheDefault) {
    SecurityPlayerPrefs::SetInt("n", 77);
    // Kept so that the undamaged text can be put back at the end.
    const std::string good = Stored("n");
    std::string flipped = good;
    // Swaps in a different letter that is still valid Base64, so the damage shows only after
    // decoding. The plain text is 2 + 32 = 34 bytes in three blocks, and the change hits the
    // first; the padding in the third stays valid, so the hash check has to catch it.
    flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
    // the plain text of a foreign value with a hash that does not match it
    std::string foreign = SecurityPlayerPrefs::Encrypt("78" + SecurityPlayerPrefs::MakeHash("77"));
    // Decrypts cleanly to 4 characters, too few to contain a 32-character hash, so the length must
    // be tested before the text is split.
    std::string shortPlain = SecurityPlayerPrefs::Encrypt("1234");
    // valid Base64 of a whole block that does not end in valid padding
    std::string badPadding = SecurityPlayerPrefs::Base64Encode(std::string(16, 'z'));
    // The two truncations fail at different steps. Dropping 4 characters leaves 45 bytes, which is
    // no whole number of blocks. Dropping the first block leaves 32 bytes with valid padding, but
    // only 18 bytes of plain text, too short for the hash.
    struct Case {
        const char* what;
        std::string stored;
    } cases[] = {
        {"tampered", flipped},
        {"truncated", good.substr(0, good.size() - 4)},
        {"truncated by one block", SecurityPlayerPrefs::Base64Encode(
                                       SecurityPlayerPrefs::Base64Decode(good)->substr(16))},
        {"foreign hash", foreign},
        {"short plain text", shortPlain},
        {"not Base64", "this is not base64!"},
        {"bad Base64 length", "QUJD="},
        {"bad padding", badPadding},
        {"plain number", "77"},
    };
    for (auto& c : cases) {
        Tamper("n", c.stored);
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("n", -3), -3) << c.what;
        // The string getter accepts any text, so this shows that damaged content is not passed on
        // to the caller.
        EXPECT_EQ(SecurityPlayerPrefs::GetString("n", "def"), "def") << c.what;
    }
    Tamper("n", good);
    // Reads 77 again, so the failed reads neither removed the entry nor left a remembered result
    // behind.
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("n", -3), 77);
}

TEST_F(SecurityPlayerPrefsTest, Base64Edges) {
    // Lengths 0 to 4 cover each kind of ending: one leftover byte gives two padding signs, two
    // give one, and full groups of three give none.
    for (std::string s : {"", "a", "ab", "abc", "abcd"}) {
        auto enc = SecurityPlayerPrefs::Base64Encode(s);
        EXPECT_EQ(enc, BioBase64(s, true));
        auto dec = SecurityPlayerPrefs::Base64Decode(enc);
        // Tests that a result exists, not that it has content: decoding the empty text succeeds
        // with an empty string.
        ASSERT_TRUE(dec) << s;
        EXPECT_EQ(*dec, s);
    }
    // Three different refusals: padding before the end, a length that is not a multiple of four,
    // and a character from the URL variant of the alphabet.
    EXPECT_FALSE(SecurityPlayerPrefs::Base64Decode("YW=I"));
    EXPECT_FALSE(SecurityPlayerPrefs::Base64Decode("YWI"));
    EXPECT_FALSE(SecurityPlayerPrefs::Base64Decode("Y-I="));
}

// a throw-away store (quillaby-sim's): entries in the clear under their own names, no derivation
TEST(SecurityPlayerPrefsConfig, ClearEntriesNeedNoPassphrases) {
    auto store = std::make_shared<engine::MemoryPrefsStore>();
    engine::PlayerPrefs::SetStore(store);
    SecurityPlayerPrefs::Configure("", "", {});  // a derivation would log the missing configuration
    SecurityPlayerPrefs::SetClearEntries(true);
    engine::LogCapture log;
    SecurityPlayerPrefs::SetInt("coins", 40);
    SecurityPlayerPrefs::SetBool("sound", false);
    // The whole map is compared, which shows the prefix on each name, the readable values and the
    // absence of other entries.
    EXPECT_EQ(store->Values(), (std::map<std::string, std::string>{{"clear:coins", "40"}, {"clear:sound", "False"}}));
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("coins", 0), 40);
    EXPECT_FALSE(SecurityPlayerPrefs::GetBool("sound", true));
    EXPECT_TRUE(SecurityPlayerPrefs::HasKey("coins"));
    SecurityPlayerPrefs::DeleteKey("coins");
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("coins", 7), 7);
    // a day gate kept in the clear by the game does not meet an entry of the same name
    store->Set("sound", "x");
    // The entry is read from its prefixed name, so the x under the bare name has no effect and the
    // stored False still counts.
    EXPECT_FALSE(SecurityPlayerPrefs::GetBool("sound", true));
    EXPECT_TRUE(log.Lines().empty());
    // The mode is process-wide; left on, later tests would find readable entries where they expect
    // encrypted ones.
    SecurityPlayerPrefs::SetClearEntries(false);
    SecurityPlayerPrefs::ResetConfiguration();
    engine::PlayerPrefs::SetStore(nullptr);
}

TEST(SecurityPlayerPrefsConfig, DerivesFromTheSettings) {
    Settings::SetForTests({{"prefsCipherPassphrase", kCipher},
                           {"prefsKeySaltPassphrase", kSaltPass},
                           {"prefsDerivationSalt", {3, 141, 59, 26, 53, 58, 97, 93}}});
    // Drops whatever was configured before, so the next call has to derive again from the settings
    // just given.
    SecurityPlayerPrefs::ResetConfiguration();
    // The same text as in the fixed-output test, because the passphrase and salt are the same.
    EXPECT_EQ(SecurityPlayerPrefs::SaltForKey(), "VRodClkL642bmJk2cdnsYg==");
    SecurityPlayerPrefs::ResetConfiguration();
}

TEST(SecurityPlayerPrefsConfig, ShippedSettingsHaveTheirShapeAndCanBeOverridden) {
    engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the text that getenv pointed to; oldXdg then only tells
    // whether the variable was set.
    std::string keep = oldXdg ? oldXdg : "";
    // The process id keeps test runs at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("quillaby-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "quillaby");
    // Must come before Load, which looks for the override file below this directory.
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);

    Settings::Load();  // no override file yet
    std::string cipher = Settings::GetString("prefsCipherPassphrase");
    std::string saltPass = Settings::GetString("prefsKeySaltPassphrase");
    EXPECT_TRUE(std::regex_match(cipher, std::regex("[A-Za-z0-9]{38}")));
    EXPECT_TRUE(std::regex_match(saltPass, std::regex("[a-z0-9]{30}")));
    auto salt = Settings::GetIntArray("prefsDerivationSalt");
    ASSERT_EQ(salt.size(), 8u);
    for (int b : salt) EXPECT_TRUE(b >= 0 && b <= 255);

    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(dir / "quillaby" / "settings.json") << R"({"prefsKeySaltPassphrase":"override0000"})";
    Settings::Load();
    EXPECT_EQ(Settings::GetString("prefsKeySaltPassphrase"), "override0000");
    EXPECT_EQ(Settings::GetString("prefsCipherPassphrase"), cipher);  // the rest stays shipped

    std::ofstream(dir / "quillaby" / "settings.json") << "{broken";
    engine::LogCapture log;
    Settings::Load();
    // The earlier override is gone too: a file that cannot be parsed leaves the shipped value in
    // force, not the one from the previous load.
    EXPECT_EQ(Settings::GetString("prefsKeySaltPassphrase"), saltPass);
    // a secret never reaches the log
    for (auto& l : log.Lines()) {
        EXPECT_EQ(l.find(cipher), std::string::npos);
        EXPECT_EQ(l.find(saltPass), std::string::npos);
    }
    // An unset variable is unset again instead of being left empty, so the environment ends as it
    // began.
    if (oldXdg) setenv("XDG_CONFIG_HOME", keep.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(dir);
    // Loads once more with the directory gone and the environment restored, so later tests do not
    // see this test's settings.
    Settings::Load();
}
