// The common lattices beside the close packings: simple cubic, body-centred
// cubic, the four ionic lattices, diamond and graphite. Each has its unit
// cell, with the atoms on its faces, edges and corners cut where the cell
// cuts them so their shares can be counted, and a block of 2 × 2 × 2 cells
// with the contacts between neighbours drawn; the facts beside it are
// computed from the atoms themselves.
#include <algorithm>
#include <cmath>

#include "appdata/messages.h"
#include "appdata/number_text.h"
#include "content/crystal_structures.h"
#include "content/cut_sphere.h"
#include "crystal/cell_outline.h"
#include "crystal/lattice_viewer.h"
#include "navigation/screen_names.h"
#include "platform/renderer.h"
#include "screens/all_screens.h"
#include "screens/viewer_screen.h"

namespace atomscope {

namespace {

constexpr float kViewRadius = 4.0f;     // every view is scaled to this size, so each fills the frame
constexpr float kBlockAtomScale = 0.5f;  // atoms in the block of cells, of their radius: the contacts show
constexpr float kStickRadius = 0.07f;    // Å

std::string pm(double angstrom) { return quantityText(fixedText(angstrom * 100.0, 1), "pm"); }

// A text of the structure's own: crystals.structure.<key, blanks as "_">.<part>.
std::string structureText(const CrystalStructure& s, const char* part) {
    std::string key = s.key;
    std::replace(key.begin(), key.end(), ' ', '_');
    return tr("crystals.structure." + key + "." + part);
}

struct Materials {
    std::vector<MaterialPtr> species;
    MaterialPtr edge, contact;
};

Materials materials(Screen& screen, const CrystalStructure& s) {
    Materials m;
    for (const CrystalSpecies& sp : s.species) m.species.push_back(makeMaterial(sp.symbol, atomColour(screen, sp.symbol)));
    m.edge = cellEdgeMaterial();
    m.contact = makeMaterial("contact", {0.62f, 0.66f, 0.72f, 1});
    return m;
}

// The cell's twelve edges about its centre.
void cellEdges(Screen& screen, Object& root, const CrystalStructure& s, Vec3 centre, const MaterialPtr& material) {
    const Vec3 origin = cellPoint(s, glm::dvec3(0.0));
    addCellEdges(screen, root, origin - centre, cellPoint(s, {1, 0, 0}) - origin, cellPoint(s, {0, 1, 0}) - origin,
                 cellPoint(s, {0, 0, 1}) - origin, material);
}

void fitView(Object& root, float radius) { root.setLocalScale(Vec3(kViewRadius / radius)); }

Object& cellView(Screen& screen, const CrystalStructure& s, const Materials& m) {
    Object& root = screen.create(std::string("Cell of ") + s.key);
    const Vec3 centre = cellPoint(s, glm::dvec3(0.5));
    for (const CellAtom& atom : cellAtoms(s)) {
        const CrystalSpecies& sp = s.species[static_cast<std::size_t>(atom.species)];
        Object& o = screen.create(std::string("cell atom ") + sp.symbol, &root);
        o.setLocalPosition(atom.position - centre);
        o.setLocalScale(Vec3(2 * static_cast<float>(sp.radius)));
        o.add<MeshRenderer>(cutSphere(atom.keep), m.species[static_cast<std::size_t>(atom.species)]);
    }
    cellEdges(screen, root, s, centre, m.edge);
    fitView(root, glm::length(cellPoint(s, glm::dvec3(1.0)) - cellPoint(s, glm::dvec3(0.0))) * 0.5f);
    return root;
}

// 2 × 2 × 2 cells, the atoms whose centres lie in the block, and a stick
// between each pair of nearest neighbours.
Object& blockView(Screen& screen, const CrystalStructure& s, const Materials& m) {
    Object& root = screen.create(std::string("Lattice of ") + s.key);
    const Vec3 centre = cellPoint(s, glm::dvec3(1.0));
    struct Atom {
        int species;
        Vec3 p;
    };
    std::vector<Atom> atoms;
    for (const CrystalSite& site : s.basis)
        for (int i = 0; i <= 2; ++i)
            for (int j = 0; j <= 2; ++j)
                for (int k = 0; k <= 2; ++k) {
                    const glm::dvec3 f = site.fraction + glm::dvec3(i, j, k);
                    if (f.x > 2 + 1e-6 || f.y > 2 + 1e-6 || f.z > 2 + 1e-6) continue;
                    atoms.push_back({site.species, cellPoint(s, f) - centre});
                }
    // Atoms of the block whose neighbours all lie outside it would float
    // free: they are left out.
    const float contact = static_cast<float>(coordination(s, 0).distance) * 1.02f;
    std::vector<std::pair<std::size_t, std::size_t>> contacts;
    std::vector<int> touching(atoms.size(), 0);
    for (std::size_t i = 0; i < atoms.size(); ++i)
        for (std::size_t j = i + 1; j < atoms.size(); ++j)
            if (glm::distance(atoms[i].p, atoms[j].p) <= contact) {
                contacts.emplace_back(i, j);
                ++touching[i];
                ++touching[j];
            }
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        if (touching[i] == 0) continue;
        const CrystalSpecies& sp = s.species[static_cast<std::size_t>(atoms[i].species)];
        Object& o = screen.create(std::string("lattice atom ") + sp.symbol, &root);
        o.setLocalPosition(atoms[i].p);
        o.setLocalScale(Vec3(2 * kBlockAtomScale * static_cast<float>(sp.radius)));
        o.add<MeshRenderer>(Mesh::sphere(), m.species[static_cast<std::size_t>(atoms[i].species)]);
    }
    for (const auto& [i, j] : contacts) addStick(screen, root, atoms[i].p, atoms[j].p, kStickRadius, m.contact, "contact");
    fitView(root, glm::length(cellPoint(s, glm::dvec3(2.0)) - cellPoint(s, glm::dvec3(0.0))) * 0.5f);
    return root;
}

// Radius ratio rule: how many anions fit around a cation of that relative size.
std::string radiusRatio(const CrystalStructure& s) {
    const CrystalSpecies& cation = s.species[0];
    const CrystalSpecies& anion = s.species[1];
    const double ratio = cation.radius / anion.radius;
    const char* fits = ratio > 0.732 ? "crystals.lattices.fits.8" : ratio > 0.414 ? "crystals.lattices.fits.6" : "crystals.lattices.fits.4";
    return tr("crystals.lattices.radius_ratio", {{"cation", cation.label},
                                                 {"anion", anion.label},
                                                 {"cation_radius", pm(cation.radius)},
                                                 {"anion_radius", pm(anion.radius)},
                                                 {"ratio", fixedText(ratio, 2)},
                                                 {"fits", tr(fits)}});
}

std::string facts(const CrystalStructure& s) {
    std::vector<std::string> lines{tr("crystals.lattices.example", {{"example", structureText(s, "example")}})};
    const auto counts = cellCounts(s);
    if (s.species.size() == 1) {
        const Coordination c = coordination(s, 0);
        lines.push_back(tr("crystals.lattices.coordination_number",
                           {{"number", integerText(c.number)}, {"distance", pm(c.distance)}}));
        const double packing = packingFraction(s);
        if (packing > 0) lines.push_back(tr("crystals.lattices.packing_fraction", {{"fraction", fixedText(packing * 100.0, 1)}}));
        lines.push_back(tr("crystals.lattices.atoms_per_cell", {{"sum", counts[0].sum}}));
    } else {
        std::string list;
        for (std::size_t k = 0; k < s.species.size(); ++k)
            list += std::string(k ? ", " : "") + s.species[k].label + " " + integerText(coordination(s, static_cast<int>(k)).number);
        lines.push_back(tr("crystals.lattices.coordination", {{"list", list}}));
        for (const CellCount& c : counts)
            lines.push_back(tr("crystals.lattices.per_cell",
                               {{"species", s.species[static_cast<std::size_t>(c.species)].label}, {"sum", c.sum}}));
        lines.push_back(tr("crystals.lattices.formula_units", {{"count", fixedText(unitsPerCell(s), 0)}, {"unit", s.formulaUnit}}));
        lines.push_back(radiusRatio(s));
    }
    const std::string edges = s.hexagonal ? tr("crystals.lattices.cell_edges", {{"a", pm(s.a)}, {"c", pm(s.c)}})
                                          : tr("crystals.lattices.cell_edge", {{"a", pm(s.a)}});
    lines.push_back(tr("crystals.lattices.source", {{"edges", edges}, {"source", structureText(s, "source")}}));
    lines.push_back(structureText(s, "note"));
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

std::string legendText(const CrystalSpecies& sp, bool ionic) {
    return tr(ionic ? "crystals.lattices.legend.ionic" : "crystals.lattices.legend.atomic",
              {{"species", sp.label}, {"radius", pm(sp.radius)}});
}

}  // namespace

void buildCrystalLattices(Screen& screen) {
    const auto& all = crystalStructures();
    Object& camera = viewerFrame(screen, structureText(all.front(), "name"), screens::kModelsMenu, false);
    screen.findAny("Hint")->get<Label>().setText(tr("ui.viewer.hint_arrows"));
    Rotation& rotation = arrowViewer(screen, camera);
    const std::vector<Object*> arrows = rotationArrows(screen, rotation);

    LatticeViewer& viewer = screen.create("Lattices").add<LatticeViewer>();
    viewer.rotation = rotation;
    viewer.heading = screen.findAny("Heading")->get<Label>();
    std::vector<std::string> names, allFacts;
    for (const CrystalStructure& s : all) {
        const Materials m = materials(screen, s);
        LatticeViewer::Structure entry;
        Object& cell = cellView(screen, s, m);
        Object& block = blockView(screen, s, m);
        for (Object* view : {&cell, &block}) {
            view->rotateEuler({-22, 30, 0});  // seen a little from above
            view->setShown(false);
        }
        entry.cell = cell;
        entry.block = block;
        entry.heading = structureText(s, "name");
        entry.facts = facts(s);
        for (std::size_t k = 0; k < s.species.size(); ++k)
            entry.legend.push_back({m.species[k]->color, legendText(s.species[k], s.species.size() > 1)});
        names.push_back(entry.heading);
        allFacts.push_back(entry.facts);
        viewer.structures.push_back(std::move(entry));
    }

    Object& structure = ui::dropdown(screen, "LatticeDropdown", ui::byLayout, names);
    viewer.structureDropdown = structure.get<Dropdown>();
    structure.get<Dropdown>().onValueChanged.push_back(bind(Ref<LatticeViewer>(viewer), &LatticeViewer::OnStructureChange));
    Object& view = ui::dropdown(screen, "LatticeViewDropdown", ui::byLayout,
                                {tr("crystals.lattices.view.cell"), tr("crystals.lattices.view.block")});
    viewer.viewDropdown = view.get<Dropdown>();
    view.get<Dropdown>().onValueChanged.push_back(bind(Ref<LatticeViewer>(viewer), &LatticeViewer::OnViewChange));

    std::vector<std::vector<ui::Item>> legend;  // a row for each kind of atom
    for (int k = 0; k < 2; ++k) {
        Object& swatch = ui::panel(screen, "Legend swatch " + std::to_string(k), ui::byLayout);
        swatch.get<Panel>().rounding = 8;
        Object& text = ui::label(screen, "Legend text " + std::to_string(k), "", ui::byLayout);
        text.get<Label>().fontSize = 14;
        viewer.swatches.push_back(swatch.get<Panel>());
        viewer.swatchLabels.push_back(text.get<Label>());
        legend.push_back({{&swatch, 16, 16}, {&text}});
    }
    Object& info = ui::label(screen, "Facts", "", ui::byLayout);
    info.get<Label>().wrap = true;
    info.get<Label>().fontSize = 14;
    viewer.facts = info.get<Label>();

    // Beside the model on landscape screens (the choices and legend at the
    // left, the facts and arrows at the right), below it otherwise.
    // The facts fold away on small screens ("Facts" beside the arrows).
    const FactsFold fold(screen, info, {});
    // Upright, "Facts" ends the row of arrows; in a column beside the
    // crystal it takes a row of its own.
    ui::Stack choose, more, folded, sideMore, sideFolded;
    choose.row({{&structure}}).row({{&view}});
    for (auto& row : legend) choose.row(std::move(row), 22, 4);
    more.text(info, 12, allFacts);
    sideMore = more;
    for (ui::Stack* s : {&sideMore, &sideFolded}) {
        s->row({{&fold.toggle()}});
        arrowsRow(*s, arrows);
    }
    const float arrow = ui::kTouch + 8.0f;
    for (ui::Stack* s : {&more, &folded})
        s->row({{arrows[1], arrow}, {arrows[0], arrow}, {arrows[3], arrow}, {arrows[2], arrow}, {&fold.toggle()}});
    viewerLayout(screen, camera, kViewRadius, [choose, upright = std::pair{more, folded}, side = std::pair{sideMore, sideFolded},
                                               fold](ui::Frame& f) {
        const bool wide = f.size.x > f.size.y;
        const auto& pair = wide ? side : upright;
        const auto& more = pair.first;  // not a structured binding: clang's C++20 lets no lambda capture one
        const auto& folded = pair.second;
        // Two columns of 300 dp, narrower where they would leave the
        // crystal less than a third of the screen across.
        const float column = std::min(300.0f, (f.sizeDp().x - f.sizeDp().y / 3.0f) / 2.0f - 3.0f * ui::kGap);
        const bool shown = fold.open(f, [&](ui::Frame& g) {
            besideOrBelow(g, choose, more, column, column);
            return !wide || more.height(f, f.px(column)) <= f.free.height();
        });
        besideOrBelow(f, choose, shown ? more : folded, column, column);
    });
}

}  // namespace atomscope
