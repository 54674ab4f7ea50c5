#include "periodic/element_search.h"

#include <array>
#include <cctype>
#include <string>

#include "appdata/messages.h"
#include "content/element_names.h"
#include "content/element_properties.h"

#include "content/table_position.h"

namespace atomscope {

namespace {

// Latin letters with their marks, as UTF-8 after 0xC3, and the letter a
// student may type for each (À..ÿ; "ß" as "ss", "æ" as "ae").
constexpr const char* kUnmarked[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "y"};

// Lower case, without marks on the letters ("Molybdän" is "molybdan",
// "hidrógeno" "hidrogeno"), tabs and surrounding blanks.
std::string normal(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC3 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0xBF) {
                out += kUnmarked[next - 0x80];
                ++i;
                continue;
            }
        }
        if (c != '\t') out += static_cast<char>(std::tolower(c));
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// The British spelling neither grid holds (the two hold aluminium and
// aluminum, caesium and cesium).
constexpr int kSulphurRow = 15;

}  // namespace

std::optional<int> findElementRow(const ElementDatabase& db, std::string_view query) {
    const std::string q = normal(query);
    if (q.empty()) return std::nullopt;
    const int rows = db.ElementsBasicData.rows();
    if (std::isdigit(static_cast<unsigned char>(q[0]))) {
        std::size_t used = 0;
        int number = 0;
        try {
            number = std::stoi(q, &used);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (used != q.size() || number < 1 || number > rows) return std::nullopt;
        return number - 1;
    }
    if (q == "sulphur") return kSulphurRow;
    // Each element's names: both grids' English ones and the language's.
    std::vector<std::array<std::string, 3>> names;
    for (int row = 0; row < rows; ++row) {
        const std::string symbol = normal(db.ElementsOtherData.at(row, 1));
        if (q == symbol) return row;
        names.push_back({normal(db.ElementsBasicData.at(row, 0)), normal(db.ElementsOtherData.at(row, 0)),
                         normal(elementNameText(allElements()[static_cast<std::size_t>(row)].symbol))});
    }
    for (int row = 0; row < rows; ++row)
        for (const std::string& name : names[static_cast<std::size_t>(row)])
            if (q == name) return row;
    // The start of the names of exactly one element ("magn" is magnesium;
    // "ma" is ambiguous).
    std::optional<int> only;
    for (int row = 0; row < rows; ++row)
        for (const std::string& name : names[static_cast<std::size_t>(row)])
            if (name.starts_with(q)) {
                if (only && *only != row) return std::nullopt;
                only = row;
            }
    return only;
}

void ElementSearch::OnSubmit() {
    const std::string query = field->text();
    const auto row = findElementRow(*database, query);
    if (!row) {
        message->setText(normal(query).empty() ? "" : tr("elements.search.no_match", {{"query", query}}));
        return;
    }
    message->setText("");
    cells.at(static_cast<std::size_t>(*row))->press();
}

void ElementLinks::showFor(int shown) {
    row = shown;
    orbitalsButton->setShown(subshell() != 0);
    crystalButton->setShown(packing() != ClosePacking::None || lattice());
}

char ElementLinks::subshell() const { return row < 0 ? 0 : tablePosition(row + 1).block; }

ClosePacking ElementLinks::packing() const { return row < 0 ? ClosePacking::None : closePacking(row + 1); }

const CrystalStructure* ElementLinks::lattice() const { return row < 0 ? nullptr : elementCrystal(row + 1); }

}  // namespace atomscope
