#include "content/fragments.h"

#include <algorithm>
#include <numeric>

namespace atomscope {

std::vector<Molecule> fragmentsOf(const Molecule& m) {
    const std::size_t n = m.atoms.size();
    std::vector<std::size_t> root(n);
    std::iota(root.begin(), root.end(), std::size_t{0});
    const auto find = [&root](std::size_t a) {
        while (root[a] != a) a = root[a] = root[root[a]];
        return a;
    };
    for (const MoleculeBond& b : m.bonds) {
        if (b.from < 0 || b.to < 0 || static_cast<std::size_t>(b.from) >= n || static_cast<std::size_t>(b.to) >= n) continue;
        const std::size_t p = find(static_cast<std::size_t>(b.from)), q = find(static_cast<std::size_t>(b.to));
        if (p != q) root[std::max(p, q)] = std::min(p, q);  // the piece is named by its first atom
    }
    std::vector<Molecule> pieces;
    std::vector<int> pieceOf(n, -1), indexIn(n, -1);
    std::vector<int> pieceOfRoot(n, -1);
    for (std::size_t a = 0; a < n; ++a) {
        const std::size_t r = find(a);
        if (pieceOfRoot[r] < 0) {
            pieceOfRoot[r] = static_cast<int>(pieces.size());
            Molecule piece;
            piece.title = m.title;
            piece.hydrogensImplicit = m.hydrogensImplicit;
            pieces.push_back(std::move(piece));
        }
        Molecule& piece = pieces[static_cast<std::size_t>(pieceOfRoot[r])];
        pieceOf[a] = pieceOfRoot[r];
        indexIn[a] = static_cast<int>(piece.atoms.size());
        piece.atoms.push_back(m.atoms[a]);
    }
    for (const MoleculeBond& b : m.bonds) {
        if (b.from < 0 || b.to < 0 || static_cast<std::size_t>(b.from) >= n || static_cast<std::size_t>(b.to) >= n) continue;
        MoleculeBond copy = b;
        copy.from = indexIn[static_cast<std::size_t>(b.from)];
        copy.to = indexIn[static_cast<std::size_t>(b.to)];
        pieces[static_cast<std::size_t>(pieceOf[static_cast<std::size_t>(b.from)])].bonds.push_back(copy);
    }
    return pieces;
}

}  // namespace atomscope
