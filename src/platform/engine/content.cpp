/*
 * Turns JSON content files into checked values, so that bad content costs an error line and a
 * default instead of a crash. Text passes from ReadText to Parse, which drives nlohmann's event
 * parser over a DocumentBuilder, and reads again from the start when a number fits no double.
 * Values the builder leaves out become marks in the finished tree. ContentReader then looks up
 * fields in that tree, treats a mark as absent and checks each value's type and range. Readers
 * point into the tree, so it must outlive them. The two lookups that keep parsed files use static
 * maps without a lock, so they belong on one thread.
 */
#include "platform/engine/content.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

#include "platform/engine/log.h"
#include "platform/engine/shipped_content.h"

namespace redline {
namespace {

using nlohmann::json;

// ContentReader keeps a pointer to its object, so Object() needs a null value that outlives every
// reader; a temporary would leave that pointer dangling.
const json kNull;
constexpr const char* kUseShipped = "; using the built-in copy of the shipped file";
// The parser gives up on a number no double holds; the text is read again with the number written
// as a string that starts with this, which the builder leaves out. Content never holds a NUL.
constexpr std::string_view kOutOfRangeMark{"\0out-of-range:", 14};
constexpr int kMaxOutOfRange = 100;  // re-reads of one file before it counts as unusable
constexpr std::size_t kShownValue = 60;

// to_string writes six decimals: 0.5 gives "0.500000" and is cut to "0.5"; 100 gives "100.000000",
// is cut to "100." and then to "100". The point stops the trimming, so the zeros of 100 itself
// stay. Anything that rounds to zero at six decimals shows as "0".
std::string Num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string Nums(const std::vector<float>& values) {
    std::string out;
    for (float v : values) out += (out.empty() ? "" : ", ") + Num(v);
    return "[" + out + "]";
}

// The parser's message quotes the bytes it stopped at: keep an error line plain printable text.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return out;
}

// JSON text holds no binary values, so one of these can only be a mark of the builder's.
constexpr std::uint8_t kLeftOutSubtype = 0x4c;

// The payload is empty; the subtype alone is what IsLeftOut recognises.
json LeftOutValue() {
    return json::binary({}, kLeftOutSubtype);
}

// Builds the document the way nlohmann's own builder does, and besides knows where it is (the
// path of every open object and list), so that each problem can name its entry and field.
class DocumentBuilder final : public json::json_sax_t {
  public:
    struct Overflow {
        std::size_t end = 0;  // byte just past the number
        std::string token;
    };

    // Both arguments are kept by reference or pointer and must outlive the builder.
    DocumentBuilder(const std::string& file, std::vector<std::string>& notes) : file_(file), notes_(&notes) {}

    // A callback that returns true lets the parser go on. Only Open, at the depth limit, and
    // parse_error return false and end the pass.
    bool null() override { return Put(nullptr); }
    bool boolean(bool v) override { return Put(v); }
    bool number_integer(number_integer_t v) override { return Put(v); }
    bool number_unsigned(number_unsigned_t v) override { return Put(v); }
    bool number_float(number_float_t v, const string_t& /*text*/) override { return Put(v); }
    bool binary(binary_t& v) override { return Put(json::binary(std::move(v))); }
    bool string(string_t& v) override {
        if (v.starts_with(kOutOfRangeMark)) {
            std::string number = v.substr(kOutOfRangeMark.size());
            bool inList = !frames_.empty() && frames_.back().value->is_array();
            // Noted before Put, because Where takes the innermost list's count as the index of the
            // value being read: in [1, 1e999] the count is 1 here, which names element 1.
            Note(number + " is out of range (no finite number); " + (inList ? "the list" : "the field") +
                 " is left out and the built-in value stands in");
            LeaveOut();
            // The null only holds the place, so that the count stays right for later elements.
            // When the enclosing object ends, the mark overwrites it or the list it stands in.
            return Put(nullptr);
        }
        return Put(std::move(v));
    }

    bool start_object(std::size_t /*elements*/) override { return Open(json::object()); }
    bool start_array(std::size_t /*elements*/) override { return Open(json::array()); }
    bool key(string_t& k) override {
        Frame& top = frames_.back();
        // Set before the note below, since Where reads it to name the field.
        top.key = k;
        // The second insert succeeds once per key, so a key listed three times gives one note, and
        // a key already dropped for a number out of range gives none here.
        if (!top.keys.insert(k).second && top.dropped.insert(k).second)
            Note("listed twice in one object; both are left out and the built-in value stands in");
        return true;
    }
    bool end_object() override {
        Frame& top = frames_.back();
        // The marks are written only now because Place stores each copy of a repeated key in the
        // same slot; a mark written earlier would be overwritten by the next copy.
        for (const std::string& k : top.dropped) (*top.value)[k] = LeftOutValue();
        frames_.pop_back();
        return true;
    }
    bool end_array() override {
        // Copied before the pop destroys the frame. LeaveOut then acts on the parent: in {"a":
        // [[1, 1e999], [2]]} the inner list marks the outer one, and the outer one drops "a". An
        // object stops this spread, because end_object marks only its own keys.
        bool leaveOut = frames_.back().leaveOut;
        frames_.pop_back();
        if (leaveOut && !frames_.empty()) LeaveOut();
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token, const json::exception& e) override {
        constexpr int kNumberOverflow = 406;
        if (e.id == kNumberOverflow) {
            // Both members are set: Parse normally uses the overflow to read again, and falls back
            // on the fatal text when the token does not stand where the position says.
            overflow_ = Overflow{position, token};
            fatal_ = Printable(token) + " is out of range: no finite number";
            return false;
        }
        std::string what = e.what();
        const std::string at = "parse error at ";
        std::size_t from = what.find(at);
        fatal_ = "not valid JSON at " +
                 Printable(from == std::string::npos ? what : what.substr(from + at.size()));
        return false;
    }

    // Moves the tree out, so it can be called once, after a pass that succeeded.
    [[nodiscard]] json Take() { return std::move(root_); }
    [[nodiscard]] const std::optional<Overflow>& overflow() const { return overflow_; }
    // The problem that made the text unusable, as a whole error line.
    [[nodiscard]] std::string Fatal() const {
        // With no container open, as for an empty text or stray text after the document, there is
        // no entry or field to name.
        if (frames_.empty()) return file_ + ": " + fatal_ + kUseShipped;
        auto [entry, field] = Where();
        return ContentErrorLine(file_, entry, field, fatal_ + kUseShipped);
    }

  private:
    struct Frame {
        // Points into root_. It stays valid while the frame is open because the parent receives no
        // new element until this container has ended.
        json* value = nullptr;
        std::string path;       // "players[1].setting"; empty for the document itself
        std::string key;        // an object's key read last
        std::size_t count = 0;  // a list's elements so far
        std::set<std::string, std::less<>> keys;
        std::set<std::string, std::less<>> dropped;  // keys marked left out when the object ends
        bool leaveOut = false;                       // a list holding a value left out is left out whole
    };

    bool Put(json v) {
        (void)Place(std::move(v));
        return true;
    }
    // Stores the value in the innermost open container, or as the document itself, and returns its
    // address, which Open keeps as the new frame's value.
    json* Place(json v) {
        if (frames_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Frame& top = frames_.back();
        if (top.value->is_array()) {
            top.value->push_back(std::move(v));
            // Counts a nested container as soon as it opens, so while it is open its own index is
            // count - 1; Where allows for that.
            ++top.count;
            return &top.value->back();
        }
        json& slot = (*top.value)[top.key];
        slot = std::move(v);
        return &slot;
    }
    bool Open(json container) {
        // 64 containers may be open at once and the 65th is refused. The parser does not call
        // parse_error when a callback returns false, so the reason must be set here.
        if (frames_.size() >= static_cast<std::size_t>(kMaxContentDepth)) {
            fatal_ = "nested deeper than " + std::to_string(kMaxContentDepth) + " objects and lists";
            return false;
        }
        // Taken before Place, which raises the list's count; afterwards the first element would be
        // named [1] instead of [0].
        std::string path = ChildPath();
        Frame frame;
        frame.value = Place(std::move(container));
        frame.path = std::move(path);
        frames_.push_back(std::move(frame));
        return true;
    }
    [[nodiscard]] std::string ChildPath() const {
        if (frames_.empty()) return "";
        const Frame& top = frames_.back();
        // Inside "players", element 1 becomes "players[1]", and its key "setting" then becomes
        // "players[1].setting". The document's own keys get no leading dot.
        if (top.value->is_array()) return top.path + "[" + std::to_string(top.count) + "]";
        return top.path.empty() ? top.key : top.path + "." + top.key;
    }
    // The innermost object names the entry; its key, with the positions in lists below it, the field.
    [[nodiscard]] std::pair<std::string, std::string> Where() const {
        // For {"players": [{"pos": [1, 1e999]}]} the innermost object is players[0] with the key
        // pos, and one list is open below it, so the result is entry "players[0]" and field
        // "pos[1]". With no object open, the entry is "document" and the field is made of list
        // positions alone.
        std::size_t object = frames_.size();
        while (object > 0 && !frames_[object - 1].value->is_object()) --object;
        std::string entry = "document";
        std::string field;
        std::size_t from = 0;
        if (object > 0) {
            entry = frames_[object - 1].path.empty() ? "document" : frames_[object - 1].path;
            field = frames_[object - 1].key;
            from = object;
        }
        for (std::size_t i = from; i < frames_.size(); ++i) {
            // An open list's element is its last one; the innermost list's is the next one.
            std::size_t element = frames_[i].count - (i + 1 < frames_.size() ? 1 : 0);
            field += "[" + std::to_string(element) + "]";
        }
        return {entry, field.empty() ? "document" : field};
    }
    // The value being read is left out: its key, or the list that holds it.
    void LeaveOut() {
        // A document that is nothing but the number has no key or list to drop; the placeholder
        // null becomes the whole document.
        if (frames_.empty()) return;
        Frame& top = frames_.back();
        if (top.value->is_array())
            top.leaveOut = true;
        else
            top.dropped.insert(top.key);
    }
    void Note(std::string_view problem) {
        auto [entry, field] = Where();
        notes_->push_back(ContentErrorLine(file_, entry, field, problem));
    }

    const std::string& file_;
    std::vector<std::string>* notes_;
    json root_;
    std::vector<Frame> frames_;
    std::optional<Overflow> overflow_;
    std::string fatal_;
};

// On success `lines` gains the notes of the last pass; on failure it gains one fatal line and the
// notes of that pass are dropped.
std::optional<json> Parse(std::string_view text, const std::string& file, std::vector<std::string>& lines) {
    std::string marked;  // the text with the out-of-range numbers found so far written as marks
    // Each failed pass replaces one number, and the last pass has to succeed: 100 such numbers
    // need all 101 passes, while a 101st makes the file unusable.
    for (int pass = 0; pass <= kMaxOutOfRange; ++pass) {
        std::string_view current = pass == 0 ? text : std::string_view(marked);
        // Fresh for each pass, because every pass starts at the first byte and meets the earlier
        // marks again; shared notes would repeat them.
        std::vector<std::string> notes;
        DocumentBuilder builder(file, notes);
        bool parsed = false;
        try {
            parsed = json::sax_parse(current.begin(), current.end(), &builder);
        } catch (const json::exception& e) {
            lines.push_back(file + ": not valid JSON (" + Printable(e.what()) + ")" + kUseShipped);
            return std::nullopt;
        }
        if (parsed) {
            lines.insert(lines.end(), notes.begin(), notes.end());
            return builder.Take();
        }
        const std::optional<DocumentBuilder::Overflow>& number = builder.overflow();
        // Tells a number that can be replaced from every other failure. The size test keeps the
        // subtraction from wrapping below zero, and the comparison proves that the bytes about to
        // be cut are the number.
        if (!number || number->end < number->token.size() ||
            current.substr(number->end - number->token.size(), number->token.size()) != number->token) {
            lines.push_back(builder.Fatal());
            return std::nullopt;
        }
        // In {"a":1e999} the token has 5 bytes and ends at 10, so it starts at 5.
        std::size_t start = number->end - number->token.size();
        std::string next;
        // Two quotes, six bytes of escape and the mark's other 13 make 21 bytes; 14 + 8 leaves
        // room for them without a second allocation.
        next.reserve(current.size() + kOutOfRangeMark.size() + 8);
        next.append(current.substr(0, start));
        // A raw NUL is not allowed in a JSON string, so the mark's first byte is written as an
        // escape, which the parser decodes to the mark that string() looks for.
        next.append("\"\\u0000").append(kOutOfRangeMark.substr(1)).append(number->token).append("\"");
        next.append(current.substr(number->end));
        // `current` may view `marked`, so the new text is built apart and moved in only after the
        // last read from `current`.
        marked = std::move(next);
    }
    lines.push_back(file + ": more than " + std::to_string(kMaxOutOfRange) + " numbers out of range" +
                    kUseShipped);
    return std::nullopt;
}

// Reads the whole file, or says why it cannot be used.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string& problem) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Tested before ec, which a missing file may set as well; the plain message would otherwise be
    // lost.
    if (status.type() == std::filesystem::file_type::not_found) {
        problem = "no such file";
        return std::nullopt;
    }
    if (ec) {
        problem = "cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        problem = "is a folder, not a file";
        return std::nullopt;
    }
    // Opening or reading a pipe or a device could block, so these are turned away before the open.
    if (!std::filesystem::is_regular_file(status)) {
        problem = "is not a regular file";
        return std::nullopt;
    }
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A file of exactly the limit is accepted. When the size cannot be had, file_size returns the
    // largest value, so ec is tested first and the open below gets to give the reason.
    if (!ec && size > kMaxContentBytes) {
        problem = "is " + std::to_string(size) + " bytes, more than any content file (" +
                  std::to_string(kMaxContentBytes) + ")";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::filesystem::path ContentDir() {
    // Read from the environment on each call, so a change takes effect at once, also for the
    // caches keyed by folder. An empty variable counts as unset.
    if (const char* env = std::getenv("REDLINE_CONTENT"); env && *env) return env;
    return REDLINE_CONTENT_DIR;
}

std::string ContentErrorLine(std::string_view file, std::string_view entry, std::string_view field,
                             std::string_view problem) {
    return std::string(file) + ": entry \"" + std::string(entry) + "\": field \"" + std::string(field) +
           "\": " + std::string(problem);
}

void ReportContentError(std::vector<std::string>& errors, std::string line) {
    // Logged first, because the move below empties the line.
    Log::Error(line);
    errors.push_back(std::move(line));
}

bool IsLeftOut(const json& value) {
    // get_binary throws on any other type, so the type test has to come first.
    return value.is_binary() && value.get_binary().has_subtype() &&
           value.get_binary().subtype() == kLeftOutSubtype;
}

std::optional<int> ContentWholeNumber(const json& value, int min, int max) {
    // Compared as written: an unsigned number past the signed range must not wrap into it.
    if (value.is_number_unsigned()) {
        std::uint64_t u = value.get<std::uint64_t>();
        // A negative max is ruled out before the cast, which would turn it into a huge limit. With
        // max 100, 18446744073709551615 fails the second test; read as signed it would have been
        // -1. Once u is at most max, the cast to long long is exact.
        if (max < 0 || u > static_cast<std::uint64_t>(max) || static_cast<long long>(u) < min)
            return std::nullopt;
        return static_cast<int>(u);
    }
    // The parser gives negative whole numbers as signed. A number written with a point or an
    // exponent is a float, so 3.0 is refused too.
    if (!value.is_number_integer()) return std::nullopt;
    long long s = value.get<long long>();
    if (s < min || s > max) return std::nullopt;
    return static_cast<int>(s);
}

std::string ShowContentValue(const json& value) {
    // By default dump throws on invalid UTF-8; the replace handler keeps the reporting of an error
    // from raising one.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kShownValue) text = text.substr(0, kShownValue) + "...";
    return text;
}

std::vector<int> ContinuedTable(const std::vector<int>& shipped, std::size_t count) {
    std::vector<int> out(shipped.begin(),
                         shipped.begin() + static_cast<std::ptrdiff_t>(std::min(count, shipped.size())));
    // {100, 250, 450} with count 5 continues by 200 to 650 and 850; with count 2 it is only cut to
    // {100, 250}. A single value has step 0 and repeats, and an empty table gives zeros.
    long long step =
        shipped.size() >= 2 ? static_cast<long long>(shipped.back()) - shipped[shipped.size() - 2] : 0;
    long long last = shipped.empty() ? 0 : shipped.back();
    while (out.size() < count) {
        // Summed in long long and then clamped, so a rising table stops at the largest int and a
        // falling one at 0.
        last = std::clamp(last + step, 0LL, static_cast<long long>(std::numeric_limits<int>::max()));
        out.push_back(static_cast<int>(last));
    }
    return out;
}

std::optional<json> ParseContent(std::string_view text, const std::string& file,
                                 std::vector<std::string>& errors) {
    std::vector<std::string> lines;
    std::optional<json> document = Parse(text, file, lines);
    // Reported only once Parse has finished, so passes that were read again leave nothing in the
    // log.
    for (std::string& line : lines) ReportContentError(errors, std::move(line));
    return document;
}

std::optional<json> LoadContentFile(std::string_view fileName, std::vector<std::string>& errors) {
    const std::filesystem::path path = ContentDir() / fileName;
    std::string problem;
    std::optional<std::string> text = ReadText(path, problem);
    if (!text) {
        // The full path goes into the line, so it shows which content folder was used.
        ReportContentError(errors, path.string() + ": " + problem + kUseShipped);
        return std::nullopt;
    }
    return ParseContent(*text, path.string(), errors);
}

const std::optional<json>& SharedContentFile(std::string_view fileName) {
    // Keyed by file name here and by folder inside each ContentCache. The value is const because
    // all callers share it.
    static std::map<std::string, ContentCache<const std::optional<json>>, std::less<>> byFile;
    auto it = byFile.find(fileName);
    if (it == byFile.end())
        it = byFile.emplace(std::string(fileName), ContentCache<const std::optional<json>>()).first;
    return it->second.Get([&] {
        std::vector<std::string> errors;
        // A failed load is kept as nullopt and not tried again for that folder. The local list is
        // dropped, since the lines have been logged by then.
        return LoadContentFile(fileName, errors);
    });
}

const json& ShippedContent(std::string_view fileName) {
    static std::map<std::string, json, std::less<>> parsed;
    if (auto it = parsed.find(fileName); it != parsed.end()) return it->second;
    json document;
    for (const ShippedFile& f : ShippedFiles())
        if (f.name == fileName) {
            std::vector<std::string> errors;
            // A text that does not parse gives null, as an unknown name does, and either result is
            // kept. Map nodes do not move, so references handed out stay valid as more files are
            // added.
            document = ParseContent(f.text, "built-in " + std::string(fileName), errors).value_or(json());
        }
    return parsed.emplace(std::string(fileName), std::move(document)).first->second;
}

// The file and entry names are copied, but the object and the error list are held by pointer and
// must outlive the reader.
ContentReader::ContentReader(std::string file, std::string entry, const json& object,
                             std::vector<std::string>& errors)
    : file_(std::move(file)), entry_(std::move(entry)), object_(&object), errors_(&errors) {}

const json* ContentReader::Field(std::string_view field) const {
    // The object may be null or another type, as in a reader from Object() on an absent field;
    // each field then reads as absent.
    if (!object_->is_object()) return nullptr;
    auto it = object_->find(field);
    return it == object_->end() || IsLeftOut(*it) ? nullptr : &*it;
}

bool ContentReader::LeftOut(std::string_view field) const {
    if (!object_->is_object()) return false;
    auto it = object_->find(field);
    return it != object_->end() && IsLeftOut(*it);
}

bool ContentReader::Has(std::string_view field) const {
    return Field(field) != nullptr;
}

void ContentReader::Fail(std::string_view field, std::string_view problem) {
    // Matters to callers that do their own checks: one that finds Has() false and reports a
    // missing field adds no second line for a field left out at parsing.
    if (LeftOut(field)) return;  // told when the file was read
    ReportContentError(*errors_, ContentErrorLine(file_, entry_, field, problem));
}

float ContentReader::Number(std::string_view field, float fallback, float min, float max) {
    const json* v = Field(field);
    if (!v) return fallback;
    // Checked as a double, before narrowing: 1e300 is finite here but fits no float. Both limits
    // are included, and the fallback is returned unchecked.
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < min ||
        v->get<double>() > max) {
        Fail(field, "expected a number from " + Num(min) + " to " + Num(max) + ", got " +
                        ShowContentValue(*v) + "; using " + Num(fallback));
        return fallback;
    }
    return v->get<float>();
}

int ContentReader::Integer(std::string_view field, int fallback, int min, int max) {
    const json* v = Field(field);
    if (!v) return fallback;
    std::optional<int> whole = ContentWholeNumber(*v, min, max);
    if (!whole) {
        Fail(field, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                        ", got " + ShowContentValue(*v) + "; using " + std::to_string(fallback));
        return fallback;
    }
    return *whole;
}

bool ContentReader::Bool(std::string_view field, bool fallback) {
    const json* v = Field(field);
    if (!v) return fallback;
    // The numbers 0 and 1 are not taken for false and true.
    if (!v->is_boolean()) {
        Fail(field, "expected true or false, got " + ShowContentValue(*v) + "; using " +
                        (fallback ? "true" : "false"));
        return fallback;
    }
    return v->get<bool>();
}

std::string ContentReader::String(std::string_view field, std::string fallback) {
    const json* v = Field(field);
    if (!v) return fallback;
    if (!v->is_string()) {
        Fail(field, "expected a text, got " + ShowContentValue(*v) + "; using \"" + fallback + "\"");
        return fallback;
    }
    return v->get<std::string>();
}

std::vector<float> ContentReader::Numbers(std::string_view field, std::vector<float> fallback, float min,
                                          float max) {
    const json* v = Field(field);
    if (!v) return fallback;
    if (!v->is_array()) {
        Fail(field, "expected a list of numbers, got " + ShowContentValue(*v) + "; using " + Nums(fallback));
        return fallback;
    }
    std::vector<float> out;
    // The first bad element rejects the whole list, so there is one line and no mix of file and
    // fallback values. An empty list is valid and comes back empty, so callers that need a length
    // must check it.
    for (const auto& x : *v) {
        if (!x.is_number() || !std::isfinite(x.get<double>()) || x.get<double>() < min ||
            x.get<double>() > max) {
            Fail(field, "every element must be a number from " + Num(min) + " to " + Num(max) + ", got " +
                            ShowContentValue(x) + "; using " + Nums(fallback));
            return fallback;
        }
        out.push_back(x.get<float>());
    }
    return out;
}

Color ContentReader::Rgba(std::string_view field, Color fallback) {
    // The fallback goes in as four numbers, so when Numbers returns it the length test below
    // passes and no second line is told.
    std::vector<float> c = Numbers(field, {fallback.r, fallback.g, fallback.b, fallback.a}, 0, 1);
    // [1, 0, 0] becomes opaque red. Lists of any length but 3 or 4 give the fallback.
    if (c.size() == 3) c.push_back(1);
    if (c.size() != 4) {
        Fail(field, "expected 3 or 4 numbers (red, green, blue, alpha); using " +
                        Nums({fallback.r, fallback.g, fallback.b, fallback.a}));
        return fallback;
    }
    return {c[0], c[1], c[2], c[3]};
}

ContentReader ContentReader::Object(std::string_view field) {
    const json* v = Field(field);
    if (v && !v->is_object())
        Fail(field, "expected an object, got " + ShowContentValue(*v) + "; its fields keep their defaults");
    // The entry name is not extended, so problems in the nested object are told under the outer
    // entry with the inner field's name.
    return ContentReader(file_, entry_, v && v->is_object() ? *v : kNull, *errors_);
}

std::vector<ContentReader> ContentReader::Objects(std::string_view field) {
    std::vector<ContentReader> out;
    const json* v = Field(field);
    if (!v) return out;
    if (!v->is_array()) {
        Fail(field, "expected a list of objects, got " + ShowContentValue(*v));
        return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        const auto& x = (*v)[i];
        // For entry "bike 3" and field "parts", the second element is named "bike 3.parts[1]".
        std::string name = entry_ + "." + std::string(field) + "[" + std::to_string(i) + "]";
        if (!x.is_object()) {
            Fail(field, "element " + std::to_string(i) + " must be an object");
            // Skipped elements leave no gap, so a reader's position in the result can be lower
            // than its index in the file; its name keeps the file's index.
            continue;
        }
        out.emplace_back(file_, name, x, *errors_);
    }
    return out;
}

}  // namespace redline
