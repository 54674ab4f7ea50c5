#include "runner/script.h"

#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "platform/decimal.h"

namespace atomscope {

namespace {

using Kind = ScriptCommand::Kind;

[[noreturn]] void fail(int line, const std::string& message) {
    throw ScriptError("line " + std::to_string(line) + ": " + message);
}

std::vector<std::string> tokenize(const std::string& text, int line) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
            ++i;
        } else if (text[i] == '#') {
            break;
        } else if (text[i] == '"') {
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string::npos) fail(line, "unterminated quoted name");
            tokens.push_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            std::size_t end = i;
            while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r') ++end;
            tokens.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return tokens;
}

float number(const std::string& token, int line) {
    float value = 0.0f;
    const auto [end, error] = parseDecimal(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size())
        fail(line, "bad number '" + token + "'");
    return value;
}

int whole(const std::string& token, int line) {
    const float value = number(token, line);
    if (value != static_cast<float>(static_cast<int>(value))) fail(line, "bad whole number '" + token + "'");
    return static_cast<int>(value);
}

struct Shape {
    Kind kind;
    std::size_t minArgs, maxArgs;
};

const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> table = {
        {"screen", {Kind::Screen, 1, 1}},   {"frames", {Kind::Frames, 0, 1}},   {"pointer", {Kind::Pointer, 2, 2}},
        {"press", {Kind::Press, 0, 0}},     {"release", {Kind::Release, 0, 0}}, {"tap", {Kind::Tap, 2, 2}},
        {"wheel", {Kind::Wheel, 1, 1}},     {"touch", {Kind::Touch, 3, 3}},     {"untouch", {Kind::Untouch, 1, 1}},
        {"key", {Kind::Key, 2, 2}},         {"android", {Kind::Android, 1, 1}}, {"click", {Kind::Click, 1, 1}},
        {"set", {Kind::Set, 2, 2}},         {"dump", {Kind::Dump, 0, 0}},       {"screenshot", {Kind::Screenshot, 1, 1}},
    };
    return table;
}

ScriptCommand parseLine(const std::vector<std::string>& t, int line) {
    const auto it = shapes().find(t[0]);
    if (it == shapes().end()) fail(line, "unknown command '" + t[0] + "'");
    const Shape& shape = it->second;
    const std::size_t args = t.size() - 1;
    if (args < shape.minArgs || args > shape.maxArgs) fail(line, "wrong number of arguments for '" + t[0] + "'");
    ScriptCommand c{shape.kind, line, {}, {}, false};
    switch (shape.kind) {
        case Kind::Screen:
        case Kind::Click:
        case Kind::Screenshot:
            c.name = t[1];
            break;
        case Kind::Frames: {
            const int n = args ? whole(t[1], line) : 1;
            if (n < 0) fail(line, "bad frame count '" + t[1] + "'");
            c.numbers = {static_cast<float>(n)};
            break;
        }
        case Kind::Pointer:
        case Kind::Tap:
            c.numbers = {number(t[1], line), number(t[2], line)};
            break;
        case Kind::Wheel:
            c.numbers = {number(t[1], line)};
            break;
        case Kind::Touch:
            c.numbers = {static_cast<float>(whole(t[1], line)), number(t[2], line), number(t[3], line)};
            break;
        case Kind::Untouch:
            c.numbers = {static_cast<float>(whole(t[1], line))};
            break;
        case Kind::Key:
            if (t[1] != "escape") fail(line, "unknown key '" + t[1] + "' (only escape)");
            if (t[2] != "down" && t[2] != "up") fail(line, "expected down or up, not '" + t[2] + "'");
            c.on = t[2] == "down";
            break;
        case Kind::Android:
            if (t[1] != "on" && t[1] != "off") fail(line, "expected on or off, not '" + t[1] + "'");
            c.on = t[1] == "on";
            break;
        case Kind::Set:
            c.name = t[1];
            c.numbers = {number(t[2], line)};
            break;
        case Kind::Press:
        case Kind::Release:
        case Kind::Dump:
            break;
    }
    return c;
}

}  // namespace

std::vector<ScriptCommand> parseScript(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        const auto tokens = tokenize(raw, line);
        if (!tokens.empty()) commands.push_back(parseLine(tokens, line));
    }
    return commands;
}

std::optional<std::vector<ScriptCommand>> scriptOption(const std::string& path, std::ostream& errors) {
    if (path.empty()) return std::vector<ScriptCommand>{};
    try {
        return loadScript(path);
    } catch (const ScriptError& e) {
        errors << "atomscope: " << path << ": " << e.what() << '\n';
        return std::nullopt;
    }
}

std::vector<ScriptCommand> loadScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ScriptError("cannot read script '" + path + "'");
    std::ostringstream text;
    text << in.rdbuf();
    return parseScript(text.str());
}

}  // namespace atomscope
