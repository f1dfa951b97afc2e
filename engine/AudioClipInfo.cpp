/*
 * Works out how long a clip lasts from a few header fields, without decoding samples. WAV files
 * are walked chunk by chunk, dividing the data size by the byte rate; Ogg files are loaded whole
 * and searched for the sample rate near the front and the sample count near the end. The readers
 * return -1 when a needed field is not found.
 */
#include "engine/AudioClipInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/Resources.h"

namespace engine {

namespace {
// Little-endian whatever the host; the top byte is widened first because shifting it as an int
// could overflow.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }
uint16_t U16(const unsigned char* p) { return (uint16_t)(p[0] | (p[1] << 8)); }

float WavLength(std::ifstream& in) {
    unsigned char h[12];
    if (!in.read((char*)h, 12) || std::memcmp(h, "RIFF", 4) || std::memcmp(h + 8, "WAVE", 4)) return -1;
    uint32_t byteRate = 0, dataSize = 0;
    bool haveFmt = false, haveData = false;
    unsigned char ch[8];
    while (in.read((char*)ch, 8)) {
        uint32_t size = U32(ch + 4);
        if (!std::memcmp(ch, "fmt ", 4)) {
            std::vector<unsigned char> f(size);
            if (size < 16 || !in.read((char*)f.data(), size)) return -1;
            byteRate = U32(f.data() + 8);
            haveFmt = U16(f.data() + 12) > 0;
            // Chunks are padded to an even length, so one of 17 bytes is followed by a filler byte
            // that must be skipped.
            if (size & 1) in.seekg(1, std::ios::cur);
        } else if (!std::memcmp(ch, "data", 4)) {
            dataSize = size;
            haveData = true;
            break;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    if (!haveFmt || !haveData || byteRate == 0) return -1;
    // 176400 bytes at 88200 bytes per second give 2 s.
    return (float)dataSize / (float)byteRate;
}

float OggLength(const std::vector<unsigned char>& d) {
    // the identification header gives the rate, the last page's granule the sample count
    uint32_t rate = 0;
    // The bound keeps the rate, bytes 12 to 15 after the match, inside the buffer.
    for (size_t i = 0; i + 16 < d.size() && i < 4096; ++i)
        if (d[i] == 1 && !std::memcmp(&d[i + 1], "vorbis", 6)) {
            rate = U32(&d[i + 12]);
            break;
        }
    if (!rate) return -1;
    // Searching backwards finds the last page first. Starting 14 bytes before the end leaves room
    // for the granule at offsets 6 to 13.
    for (size_t i = d.size() >= 14 ? d.size() - 14 : 0; i-- > 0;)
        if (!std::memcmp(&d[i], "OggS", 4)) {
            uint64_t g = 0;
            for (int k = 7; k >= 0; --k) g = (g << 8) | d[i + 6 + (size_t)k];
            // A granule of 96000 at 48000 Hz gives 2 s.
            return (float)((double)g / rate);
        }
    return -1;
}
}  // namespace

std::string AudioClipInfo::PathOf(const std::string& clip) {
    static const char* const kExt[] = {".wav", ".ogg", nullptr};
    if (clip.empty()) return "";
    return Resources::FindFile("Sound/" + clip, kExt);
}

float AudioClipInfo::LengthOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    // The match is case-sensitive, and any other ending is read as WAV.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0) {
        std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return OggLength(d);
    }
    return WavLength(in);
}

}  // namespace engine
