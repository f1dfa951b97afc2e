/*
 * Turns sprite names into records that are loaded once and then shared. Get answers from the name
 * table when it can; otherwise it reads the head of the SVG, parses its size, overlays the
 * manifest entry and appends the record. The registry is one static object used without a lock.
 * Clear drops the names and the manifest but keeps the records, so pointers and ids already handed
 * out go on working.
 */
#include "engine/SpriteAtlas.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>
#include <sstream>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

// Records are held by pointer so that the addresses Get returns survive the vector growing.
struct Registry {
    std::unordered_map<std::string, int> byName;  // 0 = known missing
    std::vector<std::unique_ptr<Sprite>> sprites;  // index = id - 1
    bool manifestRead = false;
    nlohmann::json manifest;
};

Registry& R() {
    static Registry r;
    return r;
}

// value of attr="..." inside the tag text
bool Attr(const std::string& tag, const char* name, std::string& out) {
    // The separator in front of the name keeps "width" from matching inside "stroke-width". A
    // newline is tried second; ParseSvgSize has already turned tabs and carriage returns into
    // spaces.
    std::string key = std::string(" ") + name + "=";
    size_t p = tag.find(key);
    if (p == std::string::npos) {
        key[0] = '\n';
        p = tag.find(key);
        if (p == std::string::npos) return false;
    }
    p += key.size();
    if (p >= tag.size()) return false;
    char q = tag[p];
    if (q != '"' && q != '\'') return false;
    // The value ends at the same kind of quote that opened it, so the other kind may appear
    // inside.
    size_t e = tag.find(q, p + 1);
    if (e == std::string::npos) return false;
    out = tag.substr(p + 1, e - p - 1);
    return true;
}

// Text with no leading number, or one out of range, gives 0, which ParseSvgSize then refuses as a
// size.
float Number(const std::string& s) {
    try {
        return std::stof(s);  // "128px" reads as 128
    } catch (...) {
        return 0;
    }
}

// four plain decimals ("0 0 128 96", "-1.5 ..."), read as a stream reads them; false for any
// other form, which the stream then reads
bool PlainNumbers(const std::string& s, float (&out)[4]) {
    const char* p = s.data();
    const char* e = p + s.size();
    auto space = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    auto digit = [&] { return p != e && *p >= '0' && *p <= '9'; };
    for (float& v : out) {
        while (p != e && space(*p)) ++p;
        const char* start = p;
        if (p != e && *p == '-') ++p;
        // A digit is required here, so ".5" and "+1" are left to the stream.
        if (!digit()) return false;
        while (digit()) ++p;
        if (p != e && *p == '.') {
            ++p;
            if (!digit()) return false;
            while (digit()) ++p;
        }
        // A number must end at white space or the end of the text: "1e3" stops at the "e" and goes
        // to the stream instead of being read as 1.
        if (p != e && !space(*p)) return false;
        auto r = std::from_chars(start, p, v);
        if (r.ec != std::errc() || r.ptr != p) return false;
    }
    return true;
}

// the file's text up to the end of its <svg ...> tag, which is all the size needs (the
// art's own files run to tens of kilobytes); the whole file when it has no such tag
bool ReadSvgHead(const std::string& path, std::string& text) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[2048];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, (size_t)n);
        // Searches all the text gathered so far, because the tag may straddle two reads.
        size_t tag = text.find("<svg");
        if (tag != std::string::npos && text.find('>', tag) != std::string::npos) break;
    }
    ::close(fd);
    return true;
}

void ReadManifest() {
    Registry& r = R();
    if (r.manifestRead) return;
    // Set before the file is opened, so a missing or broken manifest is tried once and not again
    // for each sprite until Clear.
    r.manifestRead = true;
    std::string path = Resources::DataPath("Sprites/sprites.json");
    std::ifstream in(path);
    if (!in) return;
    try {
        r.manifest = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        Log::Warning("Sprites: sprites.json unreadable: " + std::string(e.what()));
        r.manifest = nlohmann::json::object();
    }
}

void ApplyManifest(Sprite& s) {
    ReadManifest();
    auto& m = R().manifest;
    // Without a manifest file the value is still null, not an object, and the sprite keeps its
    // defaults.
    if (!m.is_object() || !m.contains(s.name)) return;
    const auto& e = m[s.name];
    // A value of the wrong type throws: fields applied before it stay, the ones after it keep
    // their defaults.
    try {
        if (e.contains("border")) {
            // left, top, right, bottom, as docs/ART.md lists them
            auto b = e["border"].get<std::vector<float>>();
            // SpriteBorder is ordered left, bottom, right, top, so a listed [1, 2, 3, 4] becomes
            // {1, 4, 3, 2}.
            if (b.size() == 4) s.border = {b[0], b[3], b[2], b[1]};
        }
        if (e.contains("pixelsPerUnit")) s.pixelsPerUnit = e["pixelsPerUnit"].get<float>();
        if (e.contains("pivot")) {
            auto p = e["pivot"].get<std::vector<float>>();
            if (p.size() == 2) s.pivot = {p[0], p[1]};
        }
        if (e.contains("sheet")) {
            auto g = e["sheet"].get<std::vector<int>>();
            // Both counts must be positive; otherwise the sheet stays 1 by 1.
            if (g.size() == 2 && g[0] > 0 && g[1] > 0) {
                s.sheetColumns = g[0];
                s.sheetRows = g[1];
            }
        }
    } catch (const std::exception& ex) {
        Log::Warning("Sprites: bad entry for '" + s.name + "' in sprites.json");
    }
}

}  // namespace

bool SpriteAtlas::ParseSvgSize(const std::string& text, float& width, float& height) {
    size_t p = text.find("<svg");
    if (p == std::string::npos) return false;
    size_t e = text.find('>', p);
    if (e == std::string::npos) return false;
    std::string tag = text.substr(p, e - p);
    for (auto& ch : tag)
        if (ch == '\t' || ch == '\r') ch = ' ';
    std::string w, h, vb;
    float vw = 0, vh = 0;
    if (Attr(tag, "viewBox", vb)) {
        std::replace(vb.begin(), vb.end(), ',', ' ');
        float box[4];
        if (PlainNumbers(vb, box)) {
            vw = box[2];
            vh = box[3];
        } else {
            std::istringstream ss(vb);
            float x0, y0;
            if (!(ss >> x0 >> y0 >> vw >> vh)) vw = vh = 0;
        }
    }
    // Each axis falls back to the viewBox on its own when its attribute is absent or a percentage:
    // width="100%" height="48" with viewBox "0 0 128 96" gives 128 by 48.
    width = Attr(tag, "width", w) && w.find('%') == std::string::npos ? Number(w) : vw;
    height = Attr(tag, "height", h) && h.find('%') == std::string::npos ? Number(h) : vh;
    return width > 0 && height > 0;
}

const Sprite* SpriteAtlas::Get(const std::string& name) {
    Registry& r = R();
    auto it = r.byName.find(name);
    if (it != r.byName.end()) return it->second ? r.sprites[it->second - 1].get() : nullptr;
    // Entered as missing before any check, so every early return below leaves the name marked and
    // later calls return nullptr without touching the disk or logging again.
    r.byName[name] = 0;  // logged once, below
    if (name.empty() || name.find("..") != std::string::npos) {
        Log::Warning("Sprite '" + name + "': bad name");
        return nullptr;
    }
    std::string path = Resources::DataPath("Sprites/" + name + ".svg");
    std::string head;
    if (!ReadSvgHead(path, head)) {
        Log::Warning("Sprite '" + name + "': no file " + path);
        return nullptr;
    }
    auto s = std::make_unique<Sprite>();
    if (!ParseSvgSize(head, s->width, s->height)) {
        Log::Warning("Sprite '" + name + "': not a readable SVG (" + path + ")");
        return nullptr;
    }
    // The name has to be set before ApplyManifest, which looks the entry up by it.
    s->name = name;
    s->path = path;
    ApplyManifest(*s);
    r.sprites.push_back(std::move(s));
    // Taken after the push, so the first record gets id 1 and sits at index 0; id 0 stays free to
    // mean missing.
    int id = (int)r.sprites.size();
    r.sprites.back()->id = id;
    r.byName[name] = id;
    return r.sprites.back().get();
}

const Sprite* SpriteAtlas::ById(int id) {
    Registry& r = R();
    return id > 0 && id <= (int)r.sprites.size() ? r.sprites[id - 1].get() : nullptr;
}

// Asks the disk, not the registry: nothing is loaded or logged, and a file system error counts as
// absent.
bool SpriteAtlas::Exists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(Resources::DataPath("Sprites/" + name + ".svg"), ec);
}

// Lists the top level of the folder only; a folder that cannot be opened gives an empty list.
std::vector<std::string> SpriteAtlas::AllNames() {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(Resources::DataPath("Sprites"), ec))
        if (e.path().extension() == ".svg") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

void SpriteAtlas::Clear() {
    // ids stay valid for renderers that cached them: keep the records, drop the names
    Registry& r = R();
    // Asking for an old name again makes a second record with a new id, while the earlier record
    // keeps its old values.
    r.byName.clear();
    r.manifestRead = false;
    r.manifest = nlohmann::json();
}

}  // namespace engine
