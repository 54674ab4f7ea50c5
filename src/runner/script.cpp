#include "runner/script.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <vector>

#include "runner/numbers.h"

namespace atomscope {

std::optional<Key> scriptKey(std::string_view name) {
    constexpr std::pair<std::string_view, Key> keys[] = {
        {"left", Key::Left},       {"right", Key::Right},      {"up", Key::Up},         {"down", Key::Down},
        {"plus", Key::ZoomIn},     {"minus", Key::ZoomOut},    {"r", Key::ResetView},   {"backspace", Key::Back},
    };
    for (const auto& [n, k] : keys)
        if (n == name) return k;
    return std::nullopt;
}


namespace {

using Kind = ScriptCommand::Kind;

[[noreturn]] void fail(int line, const std::string& message) {
    throw ScriptError("line " + std::to_string(line) + ": " + message);
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<std::string> tokenize(std::string_view text, int line) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (blank(text[i])) {
            ++i;
        } else if (text[i] == '#') {
            break;
        } else if (text[i] == '"') {
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string_view::npos) fail(line, "unterminated quoted name");
            tokens.emplace_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            std::size_t end = i;
            while (end < text.size() && !blank(text[end])) ++end;
            tokens.emplace_back(text.substr(i, end - i));
            i = end;
        }
    }
    return tokens;
}

float number(const std::string& token, int line) {
    const auto value = parseFinite(token);
    if (!value) fail(line, "bad number '" + token + "'");
    return *value;
}

int whole(const std::string& token, int line, int min, int max, const char* what) {
    const auto value = parseWhole(token);
    if (!value) {
        if (parseFiniteDouble(token)) fail(line, "bad whole number '" + token + "'");
        fail(line, "bad number '" + token + "'");
    }
    if (*value < min || *value > max)
        fail(line, "bad " + std::string(what) + " '" + token + "' (" + std::to_string(min) + " to " +
                       std::to_string(max) + ")");
    return static_cast<int>(*value);
}

struct Shape {
    Kind kind;
    std::size_t minArgs, maxArgs;
};

const std::map<std::string, Shape, std::less<>>& shapes() {
    static const std::map<std::string, Shape, std::less<>> table = {
        {"screen", {Kind::Screen, 1, 1}},   {"frames", {Kind::Frames, 0, 1}},   {"pointer", {Kind::Pointer, 2, 2}},
        {"press", {Kind::Press, 0, 0}},     {"release", {Kind::Release, 0, 0}}, {"tap", {Kind::Tap, 2, 2}},
        {"wheel", {Kind::Wheel, 1, 1}},     {"touch", {Kind::Touch, 3, 3}},     {"untouch", {Kind::Untouch, 1, 1}},
        {"key", {Kind::Key, 2, 2}},         {"android", {Kind::Android, 1, 1}}, {"click", {Kind::Click, 1, 1}},
        {"set", {Kind::Set, 2, 2}},         {"dump", {Kind::Dump, 0, 0}},       {"screenshot", {Kind::Screenshot, 1, 1}},
        {"open", {Kind::Open, 1, 1}},
    };
    return table;
}

ScriptCommand parseTokens(const std::vector<std::string>& t, int line) {
    const auto it = shapes().find(t[0]);
    if (it == shapes().end()) fail(line, "unknown command '" + t[0] + "'");
    const Shape& shape = it->second;
    const std::size_t args = t.size() - 1;
    if (args < shape.minArgs || args > shape.maxArgs) fail(line, "wrong number of arguments for '" + t[0] + "'");
    ScriptCommand c;
    c.kind = shape.kind;
    c.line = line;
    switch (shape.kind) {
        case Kind::Screen:
        case Kind::Click:
        case Kind::Screenshot:
        case Kind::Open:
            c.name = t[1];
            break;
        case Kind::Frames:
            c.count = args ? whole(t[1], line, 0, kMaxFrames, "frame count") : 1;
            break;
        case Kind::Pointer:
        case Kind::Tap:
            c.at = {number(t[1], line), number(t[2], line)};
            break;
        case Kind::Wheel:
            c.amount = number(t[1], line);
            break;
        case Kind::Touch:
            c.count = whole(t[1], line, 0, kMaxTouchId, "touch number");
            c.at = {number(t[2], line), number(t[3], line)};
            break;
        case Kind::Untouch:
            c.count = whole(t[1], line, 0, kMaxTouchId, "touch number");
            break;
        case Kind::Key:
            if (t[1] != "escape" && !scriptKey(t[1]))
                fail(line, "unknown key '" + t[1] + "' (escape, left, right, up, down, plus, minus, r, backspace)");
            c.name = t[1];
            if (t[2] != "down" && t[2] != "up") fail(line, "expected down or up, not '" + t[2] + "'");
            c.on = t[2] == "down";
            break;
        case Kind::Android:
            if (t[1] != "on" && t[1] != "off") fail(line, "expected on or off, not '" + t[1] + "'");
            c.on = t[1] == "on";
            break;
        case Kind::Set: {
            c.name = t[1];
            // Its widget decides what the value may be: a number for a
            // slider or dropdown, any text for a text field.
            c.value = parseFiniteDouble(t[2]);
            c.text = t[2];
            break;
        }
        case Kind::Press:
        case Kind::Release:
        case Kind::Dump:
            break;
    }
    return c;
}

}  // namespace

std::optional<ScriptCommand> parseCommand(std::string_view text, int line) {
    const auto tokens = tokenize(text, line);
    if (tokens.empty()) return std::nullopt;
    return parseTokens(tokens, line);
}

std::optional<ScriptCommand> ScriptReader::next() {
    std::string text;
    while (*in_) {
        ++line_;
        text.clear();
        // Read up to the line's end, but never more than a line may hold.
        for (int c; (c = in_->get()) != std::char_traits<char>::eof() && c != '\n';) {
            if (text.size() == kMaxScriptLine) fail(line_, "line longer than " + std::to_string(kMaxScriptLine) + " characters");
            text += static_cast<char>(c);
        }
        if (auto command = parseCommand(text, line_)) return command;
    }
    return std::nullopt;
}

ScriptReader scriptFromText(std::string text) {
    return ScriptReader(std::make_unique<std::istringstream>(std::move(text)));
}

std::optional<ScriptReader> openScript(const std::string& path, std::ostream& errors) {
    if (path.empty()) return scriptFromText({});
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        errors << "atomscope: " << path << ": is a directory, not a script\n";
        return std::nullopt;
    }
    auto in = std::make_unique<std::ifstream>(path);
    if (!*in) {
        errors << "atomscope: cannot read script '" << path << "'\n";
        return std::nullopt;
    }
    return ScriptReader(std::move(in));
}

}  // namespace atomscope
