#include "periodic/element_search.h"

#include <cctype>
#include <string>

#include "content/table_position.h"

namespace atomscope {

namespace {

// Lower case, without tabs and surrounding blanks.
std::string normal(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '\t') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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
    for (int row = 0; row < rows; ++row)
        if (q == normal(db.ElementsOtherData.at(row, 1)) || q == normal(db.ElementsBasicData.at(row, 0)) ||
            q == normal(db.ElementsOtherData.at(row, 0)))
            return row;
    // The start of exactly one name ("magn" is magnesium; "ma" is ambiguous).
    std::optional<int> only;
    for (int row = 0; row < rows; ++row)
        if (normal(db.ElementsBasicData.at(row, 0)).starts_with(q)) {
            if (only) return std::nullopt;
            only = row;
        }
    return only;
}

void ElementSearch::OnSubmit() {
    const std::string query = field->text();
    const auto row = findElementRow(*database, query);
    if (!row) {
        message->setText(normal(query).empty() ? "" : "No element matches \xE2\x80\x9C" + query + "\xE2\x80\x9D");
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
