// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a compiled Windows resource file (.res) and checks the version block
// and the icon resources field by field against the identity the build was
// given. Written against the published .res and VERSIONINFO layouts, not
// against the resource script, so a wrong script or a compiler surprise shows.
//
// Usage: rescheck RES ICO EXPECTED DUMP FULL_ICO
//   RES       the compiled resources
//   ICO       the icon file whose image must be carried unchanged (group 1)
//   EXPECTED  key=value lines (UTF-8) written by the build from the identity:
//             title company copyright description comments version_text
//             major minor revision
//   DUMP      where to write the values read (key=value lines, UTF-8), or "-"
//   FULL_ICO  the full icon file, whose images the named icon group must carry
// Exit status 0 when every check holds, 1 otherwise, 2 on a usage error.

#include "tervano/text.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

int fehler = 0;

// Records the failure in fehler and prints it without throwing, so every later check still runs
// and one run reports all mismatches at once.
void check(bool ok, const std::string& what) {
    if (!ok) {
        ++fehler;
        std::cerr << "FAIL: " << what << '\n';
    }
}

// Both values must support == and be writable to a stream; the message shows what was read first,
// then what was expected.
template <typename A, typename B>
void checkEq(const A& got, const B& want, const std::string& what) {
    if (!(got == want)) {
        ++fehler;
        std::cerr << "FAIL: " << what << ": got " << got << ", want " << want << '\n';
    }
}

// Reads the whole file as raw bytes; an unreadable path throws, which main turns into exit status
// 2 for EXPECTED and a FAIL with status 1 for the other files.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bounds-checked little-endian reads; a truncated file is a failure, not a crash.
struct Reader {
    // Only a reference is held, so the byte vector must outlive the Reader; each Reader in this
    // file is built over a vector that stays in scope while it is used.
    const Bytes& b;
    std::uint32_t u8(std::size_t at) const {
        if (at >= b.size())
            throw std::runtime_error("read beyond the end at " + std::to_string(at));
        return b[at];
    }
    // Low byte first: bytes 0x34 0x12 give 0x1234. Each byte goes through u8, so a u16 or u32 that
    // runs past the end throws instead of reading out of bounds.
    std::uint32_t u16(std::size_t at) const { return u8(at) | (u8(at + 1) << 8); }
    std::uint32_t u32(std::size_t at) const { return u16(at) | (u16(at + 2) << 16); }
    // A zero-terminated UTF-16 text; `at` moves past the terminator.
    std::u16string sz(std::size_t& at) const {
        std::u16string s;
        for (;;) {
            // A text with no terminator reads on until u16 throws at the end of the buffer.
            auto c = static_cast<char16_t>(u16(at));
            at += 2;
            if (c == 0) return s;
            s += c;
        }
    }
};

// Rounds up to the next multiple of 4: 13 gives 16, and 16 stays 16.
std::size_t align4(std::size_t n) {
    return (n + 3) & ~std::size_t{3};
}

// A type or name in a resource header: a number or a text.
struct Id {
    // Set for a numbered id; text stays empty then.
    std::optional<std::uint32_t> number;
    std::u16string text;
    // A text id never matches a number.
    bool is(std::uint32_t n) const { return number && *number == n; }
};

struct Resource {
    Id type;
    Id name;
    std::uint32_t language = 0;
    Bytes data;
};

// The marker 0xFFFF is followed by a 16-bit number, four bytes in all; anything else starts a
// zero-terminated UTF-16 name, whose length decides where the next field starts.
Id readId(const Reader& r, std::size_t& at) {
    Id id;
    if (r.u16(at) == 0xFFFF) {
        id.number = r.u16(at + 2);
        at += 4;
    } else {
        id.text = r.sz(at);
    }
    return id;
}

// Walks the entries one after another, each a header followed by its data, both padded to 4 bytes;
// any read past the end throws and fails the run.
std::vector<Resource> readRes(const Bytes& b) {
    Reader r{b};
    std::vector<Resource> out;
    std::size_t at = 0;
    while (at < b.size()) {
        const std::size_t start = at;
        const std::uint32_t dataSize = r.u32(at);
        const std::uint32_t headerSize = r.u32(at + 4);
        at += 8;
        Resource res;
        res.type = readId(r, at);
        res.name = readId(r, at);
        // The fields after the name start on a 4-byte boundary, counted from the start of the
        // file.
        at = align4(at);
        res.language = r.u16(at + 6); // after DataVersion and MemoryFlags
        // Jumping by the stored header size skips the header fields after the language, which this
        // tool does not read.
        at = start + headerSize;
        if (at + dataSize > b.size())
            throw std::runtime_error("resource data beyond the end of the file");
        res.data.assign(b.begin() + static_cast<std::ptrdiff_t>(at),
                        b.begin() + static_cast<std::ptrdiff_t>(at + dataSize));
        // The next header starts on a 4-byte boundary after the data.
        at = align4(at + dataSize);
        // The file opens with an empty entry that only marks the format.
        if (!(res.type.is(0) && res.name.is(0) && dataSize == 0)) out.push_back(std::move(res));
    }
    return out;
}

// One node of the VERSIONINFO tree.
struct Node {
    std::u16string key;
    std::uint32_t valueLength = 0; // as stored: bytes, or characters for text
    std::uint32_t type = 0;        // 1 text, 0 binary
    Bytes value;
    std::vector<Node> children;
};

// Offsets are relative to the start of the resource data, which is where the
// 32-bit alignment of the format is counted from.
Node readNode(const Reader& r, std::size_t at) {
    const std::size_t start = at;
    const std::uint32_t length = r.u16(at);
    Node n;
    n.valueLength = r.u16(at + 2);
    n.type = r.u16(at + 4);
    at += 6;
    n.key = r.sz(at);
    at = align4(at);
    // Text values are counted in characters, so 6 means 12 bytes; binary values are counted in
    // bytes.
    const std::size_t valueBytes = n.type == 1 ? n.valueLength * 2u : n.valueLength;
    for (std::size_t i = 0; i < valueBytes; ++i)
        n.value.push_back(static_cast<std::uint8_t>(r.u8(at + i)));
    at = align4(at + valueBytes);
    const std::size_t end = start + length;
    // Reads of the value above are already bounded by u8; this bounds the children's loop to the
    // buffer.
    if (length < 6 || end > r.b.size())
        throw std::runtime_error("version node length out of range");
    while (at < end) {
        Node child = readNode(r, at);
        // A child's own length decides where its sibling starts; a zero length would never move
        // `at`, so it is refused.
        const std::size_t childLength = r.u16(at);
        if (childLength == 0) throw std::runtime_error("empty version node");
        n.children.push_back(std::move(child));
        at = align4(at + childLength);
    }
    return n;
}

std::u16string textValue(const Node& n) {
    std::u16string s;
    // Pairs bytes low first; an odd last byte is dropped.
    for (std::size_t i = 0; i + 1 < n.value.size(); i += 2)
        s += static_cast<char16_t>(n.value[i] | (n.value[i + 1] << 8));
    // The stored length counts the terminating zero.
    if (!s.empty() && s.back() == u'\0')
        s.pop_back();
    else
        check(false, "text value of " + tervano::toUtf8(n.key) + " has no terminating zero");
    // Without a terminator the text is returned whole, after the failure is counted.
    return s;
}

std::string hex(std::uint32_t v) {
    std::ostringstream o;
    // Fixed fields are compared as hex text so that a mismatch prints like 0xFEEF04BD rather than
    // in decimal.
    o << "0x" << std::hex << std::uppercase << v;
    return o.str();
}

// The one resource of `type` for which `wanted` holds; a failure when there
// is none or more than one.
template <typename Pred>
const Resource* findOnly(const std::vector<Resource>& all, std::uint32_t type,
                         const std::string& what, Pred wanted) {
    const Resource* found = nullptr;
    int count = 0;
    for (const auto& r : all) {
        if (r.type.is(type) && wanted(r)) {
            found = &r;
            ++count;
        }
    }
    checkEq(count, 1, "number of " + what + " resources");
    // Returning null on none or several lets callers skip checks that depend on the resource,
    // while the wrong count is reported once.
    return count == 1 ? found : nullptr;
}

const Resource* findOnly(const std::vector<Resource>& all, std::uint32_t type,
                         const std::string& what) {
    // Every resource of the type counts.
    return findOnly(all, type, what, [](const Resource&) { return true; });
}

bool numbered(const Resource& r) {
    // Tells group 1, which has a number, from the icon group that has a text name.
    return r.name.number.has_value();
}

// The sizes Windows asks a program's icon for, up to the large tiles.
constexpr std::uint32_t kFullIconSizes[] = {16, 24, 32, 48, 64, 256};

// The named icon group: one 32-bit image with alpha at each of
// kFullIconSizes, the largest a PNG, each the full icon file's own. Returns
// the ids of its images.
std::vector<std::uint32_t> checkFullIcon(const std::vector<Resource>& all, const Bytes& ico) {
    std::vector<std::uint32_t> ids;
    const Resource* g =
        findOnly(all, 14, "named icon group", [](const Resource& r) { return !numbered(r); });
    if (!g) return ids;
    checkEq(g->language, 0u, "named icon group language");
    const Reader gr{g->data};
    const Reader icoR{ico};
    // The group header is three 16-bit fields: reserved, resource type, entry count.
    checkEq(gr.u16(0), 0u, "named icon group reserved");
    checkEq(gr.u16(2), 1u, "named icon group resource type");
    checkEq(gr.u16(4), std::uint32_t{std::size(kFullIconSizes)}, "named icon group entries");
    checkEq(icoR.u16(4), std::uint32_t{std::size(kFullIconSizes)}, "full icon file entries");
    // Six header bytes and 14 per entry: 6 + 14 × 6 = 90 bytes.
    checkEq(g->data.size(), 6 + 14 * std::size(kFullIconSizes), "named icon group size");
    // Entries are indexed by k in both the group and the icon file, so with any other count the
    // loop would compare the wrong entries or read past them.
    if (gr.u16(4) != std::size(kFullIconSizes) || icoR.u16(4) != std::size(kFullIconSizes))
        return ids;
    for (std::size_t k = 0; k < std::size(kFullIconSizes); ++k) {
        const std::uint32_t size = kFullIconSizes[k];
        const std::string at = "named icon group entry " + std::to_string(size);
        // Entry k starts at 6 + 14k: the third entry (32) starts at 34.
        const std::size_t e = 6 + 14 * k;
        // A side of 256 is written as 0.
        checkEq(gr.u8(e), size % 256, at + " width");
        checkEq(gr.u8(e + 1), size % 256, at + " height");
        checkEq(gr.u8(e + 2), 0u, at + " colours");
        checkEq(gr.u16(e + 4), 1u, at + " planes");
        checkEq(gr.u16(e + 6), 32u, at + " bits per pixel");
        const std::uint32_t bytes = gr.u32(e + 8);
        const std::uint32_t id = gr.u16(e + 12);
        // 30001 is the image of group 1, and a shared id would make two groups name the same
        // image.
        check(id != 30001, at + " image id is not that of group 1");
        // Each id is checked against those of the earlier entries, so no two entries of this group
        // share an image.
        for (const std::uint32_t other : ids)
            check(id != other, at + " image id " + std::to_string(id) + " is its own");
        ids.push_back(id);
        const Resource* image = findOnly(all, 3, "icon image " + std::to_string(id),
                                         [id](const Resource& r) { return r.name.is(id); });
        if (!image) continue;
        checkEq(image->language, 0u, at + " image language");
        // The group entry's byte count must be the image resource's real length.
        checkEq(std::uint32_t(image->data.size()), bytes, at + " image size");
        // The icon file's entry has the same fields, then the image's offset.
        const std::size_t ie = 6 + 16 * k;
        for (std::size_t b = 0; b < 12; ++b)
            checkEq(icoR.u8(ie + b), gr.u8(e + b),
                    at + " byte " + std::to_string(b) + " as in the icon file");
        const std::uint32_t offset = icoR.u32(ie + 12);
        check(offset + bytes <= ico.size(), at + " lies inside the icon file");
        // The copy is compared only when the range lies inside the file, so a bad offset is
        // reported rather than read.
        if (offset + bytes <= ico.size())
            check(Bytes(ico.begin() + offset, ico.begin() + offset + bytes) == image->data,
                  at + " image equals the icon file's");
        const Reader ir{image->data};
        if (size == 256) {
            // PNG signature, then the IHDR chunk with width and height, big-endian.
            const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
            check(Bytes(image->data.begin(),
                        image->data.begin() + std::min<std::size_t>(8, image->data.size())) ==
                      signature,
                  at + " is a PNG");
            // The 8-byte signature, the 4-byte chunk length and "IHDR" put width at 16–19 and
            // height at 20–23; only their low two bytes are read, which is enough for 256.
            checkEq(ir.u8(18) << 8 | ir.u8(19), size, at + " PNG width");
            checkEq(ir.u8(22) << 8 | ir.u8(23), size, at + " PNG height");
            // Bit depth sits at byte 24 and colour type at byte 25, right after height.
            checkEq(ir.u8(24), 8u, at + " PNG bits per channel");
            checkEq(ir.u8(25), 6u, at + " PNG colour type (RGBA)");
        } else {
            // A 40-byte bitmap header whose height counts the colour image and the mask together,
            // hence twice the side.
            checkEq(ir.u32(0), 40u, at + " bitmap header size");
            checkEq(ir.u32(4), size, at + " bitmap width");
            checkEq(ir.u32(8), 2 * size, at + " bitmap height (image and mask)");
            checkEq(ir.u16(12), 1u, at + " bitmap planes");
            checkEq(ir.u16(14), 32u, at + " bitmap bits per pixel");
            checkEq(ir.u32(16), 0u, at + " bitmap uncompressed");
            // Pixels, then the AND mask with rows of whole 32-bit words.
            checkEq(std::uint32_t(image->data.size()),
                    40 + 4 * size * size + (size + 31) / 32 * 4 * size, at + " bitmap length");
        }
    }
    return ids;
}

} // namespace

int main(int argc, char** argv) {
    // A wrong argument count is a usage error, status 2, before any file is read.
    if (argc != 6) {
        std::cerr << "usage: rescheck RES ICO EXPECTED DUMP FULL_ICO\n";
        return 2;
    }
    // A value is everything after the first '=', so it may contain '=' itself; lines without '='
    // are skipped and a repeated key keeps its last value.
    std::map<std::string, std::string> want;
    try {
        std::istringstream lines([&] {
            const Bytes b = readFile(argv[3]);
            return std::string(b.begin(), b.end());
        }());
        for (std::string line; std::getline(lines, line);) {
            const auto eq = line.find('=');
            if (eq != std::string::npos) want[line.substr(0, eq)] = line.substr(eq + 1);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    // All nine keys must be present, else status 2 before the resources are read.
    for (const char* k : {"title", "company", "copyright", "description", "comments",
                          "version_text", "major", "minor", "revision"}) {
        if (!want.count(k)) {
            std::cerr << argv[3] << ": missing " << k << "=\n";
            return 2;
        }
    }
    // These numbers build the expected fixed-part version fields below.
    const std::uint32_t major = static_cast<std::uint32_t>(std::stoul(want["major"]));
    const std::uint32_t minor = static_cast<std::uint32_t>(std::stoul(want["minor"]));
    const std::uint32_t revision = static_cast<std::uint32_t>(std::stoul(want["revision"]));

    // The values read, written to DUMP sorted by key because the map orders them.
    std::map<std::string, std::string> dump;
    // Any exception from here on, such as an unreadable file or a truncated structure, ends the
    // run with a FAIL and status 1, and no dump is written.
    try {
        const Bytes resFile = readFile(argv[1]);
        const Bytes ico = readFile(argv[2]);
        const Bytes fullIco = readFile(argv[5]);
        const auto all = readRes(resFile);

        // Version block: type 16, name 1, German.
        if (const Resource* v = findOnly(all, 16, "version")) {
            check(v->name.is(1), "version block has the name 1");
            checkEq(v->language, 1031u, "version block language");
            const Reader r{v->data};
            // The version tree's root starts at offset 0 of the resource data.
            const Node root = readNode(r, 0);
            checkEq(tervano::toUtf8(root.key), std::string("VS_VERSION_INFO"), "root key");
            // The fixed part is 13 32-bit fields, 52 bytes, one for each row of fixed below.
            checkEq(root.valueLength, 52u, "fixed part length");
            checkEq(root.type, 0u, "fixed part is binary");
            if (root.value.size() == 52) {
                const Reader f{root.value};
                // The version is packed major.minor in the high field and revision in the upper
                // half of the low one: major 2, minor 5, revision 3 give 0x00020005 and
                // 0x00030000.
                const std::pair<const char*, std::uint32_t> fixed[] = {
                    {"signature", 0xFEEF04BD},
                    {"structure version", 0x00010000},
                    {"file version, high", (major << 16) | minor},
                    {"file version, low", revision << 16},
                    {"product version, high", (major << 16) | minor},
                    {"product version, low", revision << 16},
                    {"flags mask", 0},
                    {"flags", 0},
                    {"operating system", 4},
                    {"file type", 1},
                    {"file subtype", 0},
                    {"file date, high", 0},
                    {"file date, low", 0},
                };
                for (std::size_t i = 0; i < std::size(fixed); ++i)
                    checkEq(hex(f.u32(i * 4)), hex(fixed[i].second), fixed[i].first);
                dump["file_version"] =
                    std::to_string(f.u32(8) >> 16) + "." + std::to_string(f.u32(8) & 0xFFFF) + "." +
                    std::to_string(f.u32(12) >> 16) + "." + std::to_string(f.u32(12) & 0xFFFF);
            }

            checkEq(root.children.size(), std::size_t{2}, "blocks under the root");
            const Node* strings = nullptr;
            const Node* vars = nullptr;
            // An unknown key fails; if a key repeats, the pointer ends on its last block.
            for (const auto& c : root.children) {
                if (c.key == u"StringFileInfo")
                    strings = &c;
                else if (c.key == u"VarFileInfo")
                    vars = &c;
                else
                    check(false, "unexpected block " + tervano::toUtf8(c.key));
            }
            check(strings != nullptr, "StringFileInfo present");
            check(vars != nullptr, "VarFileInfo present");

            if (strings) {
                checkEq(strings->children.size(), std::size_t{1}, "string tables");
                if (!strings->children.empty()) {
                    const Node& table = strings->children.front();
                    // The same language and code page that the Translation entry below holds,
                    // written as hex text.
                    checkEq(tervano::toUtf8(table.key), std::string("040704B0"),
                            "string table key");
                    // Order matters: the i-th child must carry the i-th key. Both versions take
                    // version_text, and the original file name is the title plus ".exe".
                    const std::pair<const char*, std::string> entries[] = {
                        {"Comments", want["comments"]},
                        {"CompanyName", want["company"]},
                        {"FileDescription", want["description"]},
                        {"LegalCopyright", want["copyright"]},
                        {"ProductName", want["title"]},
                        {"FileVersion", want["version_text"]},
                        {"ProductVersion", want["version_text"]},
                        {"InternalName", want["title"]},
                        {"OriginalFilename", want["title"] + ".exe"},
                    };
                    checkEq(table.children.size(), std::size(entries), "string entries");
                    // Bounded by both sizes, so a table with too few or too many entries still has
                    // its common entries compared.
                    for (std::size_t i = 0; i < std::size(entries) && i < table.children.size();
                         ++i) {
                        const Node& e = table.children[i];
                        const std::string at = "string entry " + std::to_string(i + 1);
                        checkEq(tervano::toUtf8(e.key), std::string(entries[i].first), at + " key");
                        checkEq(e.type, 1u, at + " is text");
                        const std::string value = tervano::toUtf8(textValue(e));
                        checkEq(value, entries[i].second, at + " (" + entries[i].first + ")");
                        dump[entries[i].first] = value;
                    }
                }
            }

            if (vars) {
                checkEq(vars->children.size(), std::size_t{1}, "entries of VarFileInfo");
                if (!vars->children.empty()) {
                    const Node& t = vars->children.front();
                    checkEq(tervano::toUtf8(t.key), std::string("Translation"),
                            "VarFileInfo entry key");
                    // The Translation value is two 16-bit words: language, then code page.
                    checkEq(t.valueLength, 4u, "Translation length");
                    if (t.value.size() == 4) {
                        const Reader tr{t.value};
                        checkEq(hex(tr.u16(0)), hex(0x0407), "Translation language");
                        checkEq(hex(tr.u16(2)), hex(0x04B0), "Translation code page");
                    }
                }
            }
        }

        // Icon group 1 naming the one image 30001, both language neutral.
        if (const Resource* g = findOnly(all, 14, "numbered icon group", numbered)) {
            check(g->name.is(1), "icon group has the name 1");
            checkEq(g->language, 0u, "icon group language");
            // Six header bytes plus one 14-byte entry.
            checkEq(g->data.size(), std::size_t{20}, "icon group size");
            if (g->data.size() == 20) {
                const Reader gr{g->data};
                // 744 bytes for a 32 × 32 image at 4 bits: 40 header + 16 colours × 4 = 64 + 512
                // pixel bytes + a 32-row mask of 4 bytes = 128.
                const std::pair<const char*, std::pair<std::uint32_t, std::uint32_t>> fields[] = {
                    {"reserved", {gr.u16(0), 0}},        {"resource type", {gr.u16(2), 1}},
                    {"entries", {gr.u16(4), 1}},         {"width", {gr.u8(6), 32}},
                    {"height", {gr.u8(7), 32}},          {"colours", {gr.u8(8), 16}},
                    {"entry reserved", {gr.u8(9), 0}},   {"planes", {gr.u16(10), 1}},
                    {"bits per pixel", {gr.u16(12), 4}}, {"bytes", {gr.u32(14), 744}},
                    {"image id", {gr.u16(18), 30001}},
                };
                for (const auto& [what, v] : fields)
                    checkEq(v.first, v.second, std::string("icon group ") + what);
            }
        }
        // Picked by name, because the images of the named group share type 3.
        if (const Resource* i = findOnly(all, 3, "icon image 30001",
                                         [](const Resource& r) { return r.name.is(30001); })) {
            check(i->name.is(30001), "icon image has the name 30001");
            checkEq(i->language, 0u, "icon image language");
            checkEq(i->data.size(), std::size_t{744}, "icon image size");
            const Reader ir{i->data};
            checkEq(ir.u32(0), 40u, "bitmap header size");
            checkEq(ir.u32(4), 32u, "bitmap width");
            checkEq(ir.u32(8), 64u, "bitmap height (image and mask)");
            checkEq(ir.u16(12), 1u, "bitmap planes");
            checkEq(ir.u16(14), 4u, "bitmap bits per pixel");
            // The image must be the icon file's own, byte for byte.
            const Reader icoR{ico};
            // Group 1's single entry in the icon file: its byte count at 6 + 8 = 14 and its offset
            // at 6 + 12 = 18.
            const std::uint32_t size = icoR.u32(14);
            const std::uint32_t offset = icoR.u32(18);
            check(offset + size <= ico.size(), "icon file holds its image");
            if (offset + size <= ico.size()) {
                const Bytes fromIco(ico.begin() + offset, ico.begin() + offset + size);
                check(fromIco == i->data, "icon image equals the icon file's image");
            }
        }

        // The returned ids enter the total count below; they are empty when the named group is
        // missing or its counts are wrong.
        const std::vector<std::uint32_t> fullIds = checkFullIcon(all, fullIco);

        // The application manifest, language neutral; what it says is
        // manifest_test.py's to check.
        if (const Resource* m = findOnly(all, 24, "manifest")) {
            check(m->name.is(1), "manifest has the name 1");
            checkEq(m->language, 0u, "manifest language");
        }

        // Nothing else: version block, both icon groups, group 1's image,
        // the full icon's images and the manifest.
        const std::size_t known = 5 + fullIds.size();
        check(all.size() == known, "exactly " + std::to_string(known) +
                                       " resources (version, two icon groups, their " +
                                       std::to_string(1 + fullIds.size()) +
                                       " images, manifest), got " + std::to_string(all.size()));
    } catch (const std::exception& e) {
        std::cerr << "FAIL: " << e.what() << '\n';
        return 1;
    }

    // "-" skips the dump; otherwise it is written even when checks failed, so the values read can
    // be inspected.
    if (std::string(argv[4]) != "-") {
        std::ofstream out(argv[4], std::ios::binary);
        for (const auto& [k, v] : dump)
            out << k << '=' << v << '\n';
        // The stream's state after all writes tells whether writing failed; a failure counts like
        // any other check.
        check(static_cast<bool>(out), std::string("writing ") + argv[4]);
    }
    // Checks that failed earlier set the status only here, after the dump is written.
    if (fehler) {
        std::cerr << fehler << " check(s) failed\n";
        return 1;
    }
    std::cout << "version block and icon resources as expected\n";
    return 0;
}
