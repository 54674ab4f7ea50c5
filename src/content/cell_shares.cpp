/*
 * Turns the faces that cut an atom into the share of it a cell keeps, and a list of such shares
 * into a written sum. Both halves meet in 24ths of an atom, the unit in which every named fraction
 * is a whole number.
 */
#include "content/cell_shares.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

namespace atomscope {

namespace {

// The inner angle between two planes through one line, seen from the kept side.
double dihedral(const glm::dvec3& a, const glm::dvec3& b) {
    // Rounding can carry the dot product of two unit vectors just past 1, where acos gives NaN;
    // hence the clamp below.
    const double c = glm::dot(glm::normalize(a), glm::normalize(b));
    return glm::pi<double>() - std::acos(std::clamp(c, -1.0, 1.0));
}

const char* fractionName(double share) {
    static const std::pair<int, const char*> kNames[] = {
        {3, "\xE2\x85\x9B"}, {4, "\xE2\x85\x99"}, {6, "\xC2\xBC"}, {8, "\xE2\x85\x93"}, {12, "\xC2\xBD"}, {24, "1"},
    };
    for (const auto& [twentyFourths, name] : kNames)
        if (std::abs(share * 24 - twentyFourths) < 1e-6) return name;
    throw std::logic_error("a share of an atom with no common name: " + std::to_string(share));
}

}  // namespace

double keptShare(const std::vector<glm::dvec3>& keep) {
    const double pi = glm::pi<double>();
    switch (keep.size()) {
        case 0: return 1;
        case 1: return 0.5;
        // At a cube's edge the angle is π/2, and π/2 over 2π is ¼.
        case 2: return dihedral(keep[0], keep[1]) / (2 * pi);
        case 3: {
            // A spherical triangle: its area is the excess of its angles over π.
            const double excess =
                dihedral(keep[0], keep[1]) + dihedral(keep[1], keep[2]) + dihedral(keep[0], keep[2]) - pi;
            // At a cube's corner the excess is 3 · π/2 - π = π/2, and over 4π that is ⅛.
            return excess / (4 * pi);
        }
        default: throw std::invalid_argument("an atom cut by more than three faces of its cell");
    }
}

std::string shareSum(const std::vector<double>& shares) {
    std::map<long, int> byShare;  // in 24ths of an atom, smallest first
    double total = 0;
    for (double s : shares) {
        // Whole 24ths as keys let shares that differ only by rounding count together.
        ++byShare[std::lround(s * 24)];
        total += s;
    }
    std::string sum;
    for (const auto& [twentyFourths, count] : byShare) {
        if (!sum.empty()) sum += " + ";
        sum += std::to_string(count) + " \xC3\x97 " + fractionName(static_cast<double>(twentyFourths) / 24);
    }
    const double whole = std::round(total);
    const std::string result = std::abs(total - whole) < 1e-6 ? std::to_string(static_cast<long>(whole)) : std::to_string(total);
    return sum + " = " + result;
}

}  // namespace atomscope
