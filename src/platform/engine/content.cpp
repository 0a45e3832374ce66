#include "platform/engine/content.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/engine/log.h"

namespace redline {
namespace {
const nlohmann::json kNull;
std::string Num(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

std::filesystem::path ContentDir() {
    if (const char* env = std::getenv("REDLINE_CONTENT"); env && *env) return env;
    return REDLINE_CONTENT_DIR;
}

std::optional<nlohmann::json> LoadContentFile(std::string_view fileName) {
    std::filesystem::path path = ContentDir() / fileName;
    std::ifstream in(path);
    if (!in) {
        Log::Error("content file " + path.string() + " cannot be read");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error("content file " + path.string() + " is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

ContentReader::ContentReader(std::string file, std::string entry, const nlohmann::json& object,
                             std::vector<std::string>& errors)
    : file_(std::move(file)), entry_(std::move(entry)), object_(&object), errors_(&errors) {}

const nlohmann::json* ContentReader::Field(std::string_view field) const {
    if (!object_->is_object()) return nullptr;
    auto it = object_->find(field);
    return it == object_->end() ? nullptr : &*it;
}

bool ContentReader::Has(std::string_view field) const { return Field(field) != nullptr; }

void ContentReader::Fail(std::string_view field, std::string_view problem) {
    std::string line = file_ + ": entry \"" + entry_ + "\": field \"" + std::string(field) + "\": " + std::string(problem);
    Log::Error(line);
    errors_->push_back(std::move(line));
}

float ContentReader::Number(std::string_view field, float fallback, float min, float max) {
    const nlohmann::json* v = Field(field);
    if (!v) return fallback;
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < min || v->get<double>() > max) {
        Fail(field, "expected a number from " + Num(min) + " to " + Num(max) + ", got " + v->dump());
        return fallback;
    }
    return v->get<float>();
}

int ContentReader::Integer(std::string_view field, int fallback, int min, int max) {
    const nlohmann::json* v = Field(field);
    if (!v) return fallback;
    if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max) {
        Fail(field, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                        ", got " + v->dump());
        return fallback;
    }
    return v->get<int>();
}

bool ContentReader::Bool(std::string_view field, bool fallback) {
    const nlohmann::json* v = Field(field);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Fail(field, "expected true or false, got " + v->dump());
        return fallback;
    }
    return v->get<bool>();
}

std::string ContentReader::String(std::string_view field, std::string fallback) {
    const nlohmann::json* v = Field(field);
    if (!v) return fallback;
    if (!v->is_string()) {
        Fail(field, "expected a text, got " + v->dump());
        return fallback;
    }
    return v->get<std::string>();
}

std::vector<float> ContentReader::Numbers(std::string_view field, std::vector<float> fallback, float min,
                                          float max) {
    const nlohmann::json* v = Field(field);
    if (!v) return fallback;
    if (!v->is_array()) {
        Fail(field, "expected a list of numbers, got " + v->dump());
        return fallback;
    }
    std::vector<float> out;
    for (const auto& x : *v) {
        if (!x.is_number() || !std::isfinite(x.get<double>()) || x.get<double>() < min || x.get<double>() > max) {
            Fail(field, "every element must be a number from " + Num(min) + " to " + Num(max) + ", got " + x.dump());
            return fallback;
        }
        out.push_back(x.get<float>());
    }
    return out;
}

Color ContentReader::Rgba(std::string_view field, Color fallback) {
    std::vector<float> c = Numbers(field, {fallback.r, fallback.g, fallback.b, fallback.a}, 0, 1);
    if (c.size() == 3) c.push_back(1);
    if (c.size() != 4) {
        Fail(field, "expected 3 or 4 numbers (red, green, blue, alpha)");
        return fallback;
    }
    return {c[0], c[1], c[2], c[3]};
}

ContentReader ContentReader::Object(std::string_view field) {
    const nlohmann::json* v = Field(field);
    if (v && !v->is_object()) Fail(field, "expected an object, got " + v->dump());
    return ContentReader(file_, entry_, v && v->is_object() ? *v : kNull, *errors_);
}

std::vector<ContentReader> ContentReader::Objects(std::string_view field) {
    std::vector<ContentReader> out;
    const nlohmann::json* v = Field(field);
    if (!v) return out;
    if (!v->is_array()) {
        Fail(field, "expected a list of objects, got " + v->dump());
        return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        const auto& x = (*v)[i];
        std::string name = entry_ + "." + std::string(field) + "[" + std::to_string(i) + "]";
        if (!x.is_object()) {
            Fail(field, "element " + std::to_string(i) + " must be an object");
            continue;
        }
        out.emplace_back(file_, name, x, *errors_);
    }
    return out;
}

}  // namespace redline
