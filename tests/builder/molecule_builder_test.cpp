// The molecule builder driven through the headless runner as a student
// would: choosing elements, tapping atoms and bonds where the dump shows
// them, pressing the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>
#include <unistd.h>

#include "content/molecule_files.h"
#include "content/molecule_match.h"
#include "platform/math.h"
#include "support/run_app.h"

namespace atomscope {
namespace {

using testing::dumpLines;
using testing::jsonField;
using testing::objectJson;
using testing::runHeadless;

std::vector<float> numbers(const std::string& field) {
    std::vector<float> out;
    std::string s = field;
    for (char& c : s)
        if (c == '[' || c == ']' || c == ',') c = ' ';
    std::istringstream in(s);
    for (float v; in >> v;) out.push_back(v);
    return out;
}

std::string unquoted(const std::string& s) { return s.size() >= 2 && s.front() == '"' ? s.substr(1, s.size() - 2) : s; }

// Every object of a dump line, as its JSON.
std::vector<std::string> objectsOf(const std::string& dump) { return testing::objectsJson(dump); }

struct Atom {
    std::string name;
    Vec3 world;
    Vec2 pixel;
    float radius;  // world units
};

// A student's session: the script grows step by step; a tap on an atom or a
// bond runs the script so far to find where it is on the screen, at a pixel
// that no nearer atom covers.
class Session {
public:
    explicit Session(std::string args = "") : args_(std::move(args)) {}

    void element(const std::string& symbol) { click("element " + symbol); }
    void click(const std::string& button) { script_ += "click \"" + button + "\"\nframes 1\n"; }
    void tapEmpty() { script_ += "tap 640 330\nframes 1\n"; }
    void script(const std::string& lines) { script_ += lines; }
    void tap(const std::string& object) {
        const std::string d = dump();
        const std::string o = objectJson(d, object);
        ASSERT_FALSE(o.empty()) << object << " is not in the scene";
        const Vec2 at = freePixel(d, object);
        script_ += "tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nframes 1\n";
    }

    // Runs before each replay of the script (a test that saves files clears
    // what the last replay saved).
    std::function<void()> beforeRun;

    std::string dump() {
        if (beforeRun) beforeRun();
        const auto run = runHeadless(script_ + "dump\n", args_);
        EXPECT_EQ(run.status, 0) << run.out;
        const auto lines = dumpLines(run.out);
        return lines.empty() ? "" : lines.back();
    }
    std::string text(const std::string& object) { return unquoted(jsonField(objectJson(dump(), object), "text")); }

    static std::vector<Atom> atoms(const std::string& dump) {
        std::vector<Atom> out;
        for (const std::string& o : objectsOf(dump)) {
            const std::string path = unquoted(jsonField(o, "path"));
            if (path.rfind("Molecule/", 0) != 0 || path.find('/', 9) != std::string::npos) continue;
            const std::string name = unquoted(jsonField(o, "name"));
            if (name.rfind("bond ", 0) == 0 || name == "open valence" || name == "lone pair") continue;
            const auto p = numbers(jsonField(o, "position")), px = numbers(jsonField(o, "pixel"));
            const auto s = numbers(jsonField(o, "scale"));
            out.push_back({name, {p[0], p[1], p[2]}, {px[0], px[1]}, s[0] * 0.5f});
        }
        return out;
    }

private:
    // The object's pixel, or a pixel near it, that no nearer atom covers.
    static Vec2 freePixel(const std::string& dump, const std::string& object) {
        const std::string o = objectJson(dump, object);
        const auto px = numbers(jsonField(o, "pixel"));
        const auto p = numbers(jsonField(o, "position"));
        const auto cam = numbers(jsonField(objectJson(dump, "Main Camera"), "position"));
        const float fov = numbers(jsonField(dump, "fov"))[0];
        const float pixelsPerUnit = 720.0f / (2.0f * std::tan(glm::radians(fov) * 0.5f));  // at depth 1
        const auto covered = [&](Vec2 at) {
            for (const Atom& a : atoms(dump)) {
                if (a.name == object || a.world.z >= p[2]) continue;
                const float r = a.radius * pixelsPerUnit / (a.world.z - cam[2]);
                if (glm::distance(at, a.pixel) < r + 3) return true;
            }
            return false;
        };
        const Vec2 centre(px[0], px[1]);
        const float own = numbers(jsonField(o, "scale"))[0] * 0.5f * pixelsPerUnit / (p[2] - cam[2]);
        for (float ring = 0; ring <= own * 0.9f; ring += 3)
            for (int k = 0; k < 8; ++k) {
                const float a = glm::radians(45.0f * static_cast<float>(k));
                const Vec2 at = centre + ring * Vec2(std::cos(a), std::sin(a));
                if (!covered(at)) return at;
            }
        return centre;
    }

    std::string args_;
    std::string script_ = "screen MoleculeBuilder\nframes 2\n";
};

// The angles between the bonds of `centre`, from the atoms' world positions.
std::vector<float> anglesAt(const std::string& dump, const std::string& centre) {
    std::vector<Vec3> bonded;
    Vec3 c{};
    const auto atoms = Session::atoms(dump);
    const auto find = [&](const std::string& name) {
        for (const Atom& a : atoms)
            if (a.name == name) return a.world;
        ADD_FAILURE() << "no atom " << name;
        return Vec3(0.0f);
    };
    c = find(centre);
    for (const std::string& o : objectsOf(dump)) {
        const std::string name = unquoted(jsonField(o, "name"));
        if (name.rfind("bond ", 0) != 0) continue;
        const std::string pair = name.substr(5);
        const std::string a = pair.substr(0, pair.find('-')), b = pair.substr(pair.find('-') + 1);
        if (a == centre) bonded.push_back(find(b));
        if (b == centre) bonded.push_back(find(a));
    }
    std::vector<float> out;
    for (std::size_t i = 0; i < bonded.size(); ++i)
        for (std::size_t j = i + 1; j < bonded.size(); ++j)
            out.push_back(glm::degrees(
                std::acos(std::clamp(glm::dot(glm::normalize(bonded[i] - c), glm::normalize(bonded[j] - c)), -1.0f, 1.0f))));
    return out;
}

// Every angle lies within 2 degrees of one of VSEPR's.
void expectAngles(const std::vector<float>& angles, std::initializer_list<float> ideal, const std::string& what) {
    ASSERT_FALSE(angles.empty()) << what;
    for (float a : angles) {
        float nearest = 1e9f;
        for (float i : ideal) nearest = std::min(nearest, std::abs(a - i));
        EXPECT_LT(nearest, 2.0f) << what << ": an angle of " << a << " degrees";
    }
}

struct Build {
    const char* name;
    void (*steps)(Session&);
    const char* formula;
    const char* centre;  // the atom whose shape is read
    const char* shape;
    std::initializer_list<float> angles;
    const char* feedback;  // what the feedback line begins with
};

const Build kBuilds[] = {
    {"methane",
     [](Session& s) {
         s.tapEmpty();
         s.element("H");
         for (int i = 0; i < 4; ++i) s.tap("C1");
     },
     "CH₄", "C1", "tetrahedral, AX4 · 109.5° (ideal 109.5°)", {109.47f}, "You built methane."},
    {"water",
     [](Session& s) {
         s.element("O");
         s.tapEmpty();
         s.click("Fill with H");
     },
     "H₂O", "O1", "bent, AX2E2 · 104.5° (ideal 109.5°: two lone pairs push the bonds together)", {104.5f}, "You built water (H₂O)."},
    {"ammonia",
     [](Session& s) {
         s.element("N");
         s.tapEmpty();
         s.element("H");
         for (int i = 0; i < 3; ++i) s.tap("N1");
     },
     "NH₃", "N1", "trigonal pyramidal, AX3E · 107° (ideal 109.5°: one lone pair pushes the bonds together)", {107.0f}, "You built ammonia (NH₃)."},
    {"ethanol",
     [](Session& s) {
         s.tapEmpty();
         s.tap("C1");
         s.element("O");
         s.tap("C2");
         s.click("Fill with H");
         s.click("Tidy");
     },
     "C₂H₆O", "C2", "tetrahedral, AX4 · 109.5° (ideal 109.5°)", {109.47f}, "You built ethanol."},
    {"dimethyl ether",
     [](Session& s) {
         s.tapEmpty();
         s.element("O");
         s.tap("C1");
         s.element("C");
         s.tap("O2");
         s.click("Fill with H");
     },
     "C₂H₆O", "O2", "bent, AX2E2 · 104.5°", {104.5f}, "You built methoxymethane, dimethyl ether."},
    {"ethene",
     [](Session& s) {
         s.tapEmpty();
         s.tap("C1");
         s.tap("bond C1-C2");
         s.click("Fill with H");
         s.element("C");  // none chosen: a tap selects
         s.tap("C1");
     },
     "C₂H₄", "C1", "trigonal planar, AX3 · 120° (ideal 120°)", {120.0f}, "You built ethene."},
    {"ethyne",
     [](Session& s) {
         s.tapEmpty();
         s.tap("C1");
         s.tap("bond C1-C2");
         s.tap("bond C1-C2");
         s.click("Fill with H");
         s.click("Select");
         s.tap("C1");
     },
     "C₂H₂", "C1", "linear, AX2 · 180° (ideal 180°)", {180.0f}, "You built ethyne."},
    {"sulphur hexafluoride",
     [](Session& s) {
         s.element("S");
         s.tapEmpty();
         s.element("F");
         for (int i = 0; i < 6; ++i) s.tap("S1");
     },
     "SF₆", "S1", "octahedral, AX6 · 90°, 180° (ideal 90°/180°)", {90.0f, 180.0f}, "You built sulphur hexafluoride (SF₆)."},
    {"carbon dioxide",
     [](Session& s) {
         s.tapEmpty();
         s.element("O");
         s.tap("C1");
         s.tap("C1");
         s.tap("bond C1-O2");
         s.tap("bond C1-O3");
         s.click("Select");
         s.tap("C1");
     },
     "CO₂", "C1", "linear, AX2 · 180° (ideal 180°)", {180.0f}, "You built carbon dioxide (CO₂)."},
};

class Builds : public ::testing::TestWithParam<Build> {};

TEST_P(Builds, FormulaShapeAnglesAndRecognition) {
    const Build& b = GetParam();
    Session s;
    b.steps(s);
    const std::string d = s.dump();
    const auto text = [&](const char* o) { return unquoted(jsonField(objectJson(d, o), "text")); };
    EXPECT_EQ(text("Formula"), std::string("Formula: ") + b.formula);
    EXPECT_NE(text("Shape").find(std::string(b.centre) + ": " + b.shape), std::string::npos) << text("Shape");
    EXPECT_EQ(text("Feedback").rfind(b.feedback, 0), 0u) << text("Feedback");
    expectAngles(anglesAt(d, b.centre), b.angles, b.name);
    // A model of the app's opens in its viewer; a compound of the dictionary is only named.
    const bool recognised = std::string(b.feedback).rfind("You built", 0) == 0 && std::string(b.name) != "dimethyl ether";
    EXPECT_EQ(jsonField(objectJson(d, "Open in viewer"), "shown"), recognised ? "true" : "false");
}

INSTANTIATE_TEST_SUITE_P(ByTaps, Builds, ::testing::ValuesIn(kBuilds), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
});


// The name of what was built stands in the student's language, written as
// each language writes it inside a sentence (German capitalises nouns), and
// the sentence needs no article that would depend on the name.
TEST(MoleculeBuilder, NamesWhatWasBuiltInTheStudentsLanguage) {
    // The builds of the table above: two models of the app's own and a
    // compound of the dictionary, with its two names.
    const auto steps = [](std::string_view name) {
        for (const Build& b : kBuilds)
            if (name == b.name) return b.steps;
        ADD_FAILURE() << "no build " << name;
        return +[](Session&) {};
    };
    const auto ethanol = steps("ethanol"), water = steps("water"), dimethylEther = steps("dimethyl ether");
    const struct {
        const char* language;
        void (*steps)(Session&);
        const char* feedback;
    } cases[] = {
        {"de", ethanol, "Gebaut: Ethanol. Öffne das Modell im Betrachter zum Vergleichen."},
        {"es", ethanol, "Has construido esto: etanol. Ábrelo en el visor para comparar."},
        {"fr", ethanol, "Tu as construit ceci\u00a0: éthanol. Ouvre la molécule dans la visionneuse pour comparer."},
        {"pt", ethanol, "Você construiu isto: etanol. Abra no visualizador para comparar."},
        {"de", water, "Gebaut: Wasser (H₂O). Öffne das Modell im Betrachter zum Vergleichen."},
        {"es", water, "Has construido esto: agua (H₂O). Ábrelo en el visor para comparar."},
        {"fr", water, "Tu as construit ceci\u00a0: eau (H₂O). Ouvre la molécule dans la visionneuse pour comparer."},
        {"pt", water, "Você construiu isto: água (H₂O). Abra no visualizador para comparar."},
        {"de", dimethylEther, "Gebaut: Methoxymethan, Dimethylether."},
        {"es", dimethylEther, "Has construido esto: metoximetano, éter dimetílico."},
        {"fr", dimethylEther, "Tu as construit ceci\u00a0: méthoxyméthane, éther diméthylique."},
        {"pt", dimethylEther, "Você construiu isto: metoximetano, éter dimetílico."},
    };
    for (const auto& c : cases) {
        Session s(std::string("--lang ") + c.language);
        c.steps(s);
        EXPECT_EQ(s.text("Feedback"), c.feedback) << c.language;
    }
}

// A dictionary compound's systematic name keeps its commas in the file name
// offered ("2,2-dimethylpropane", not "2").
TEST(MoleculeBuilder, OffersADictionaryCompoundsFirstNameForItsFile) {
    Session s;
    s.tapEmpty();
    for (int i = 0; i < 4; ++i) s.tap("C1");
    s.click("Fill with H");
    EXPECT_EQ(s.text("Feedback"), "You built 2,2-dimethylpropane, neopentane.");
    s.click("Save");
    EXPECT_EQ(s.text("SaveName"), "2,2-dimethylpropane");
}

// Methane by taps: carbon, then four hydrogens on it.
Session methane(std::string args = "") {
    Session s(std::move(args));
    s.tapEmpty();
    s.element("H");
    for (int i = 0; i < 4; ++i) s.tap("C1");
    return s;
}

TEST(MoleculeBuilder, TheCreatorLeadsHereAndBackReturnsThere) {
    const auto run = runHeadless("click BuilderButton\nframes 2\ndump\nclick BackButton\nframes 2\ndump\n",
                                 "--screen CreatorStudio");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto dumps = dumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0].rfind("{\"screen\":\"MoleculeBuilder\",", 0), 0u);
    EXPECT_EQ(dumps[1].rfind("{\"screen\":\"CreatorStudio\",", 0), 0u);
}

TEST(MoleculeBuilder, ThePaletteShowsTheOneElementChosen) {
    Session s;
    const auto on = [&s](const char* key) { return jsonField(objectJson(s.dump(), key), "on"); };
    EXPECT_EQ(on("element C"), "true");
    s.element("Cl");
    EXPECT_EQ(on("element Cl"), "true");
    EXPECT_EQ(on("element C"), "false");
    s.element("Cl");  // again: none chosen, taps select
    EXPECT_EQ(on("element Cl"), "false");
    EXPECT_EQ(on("Select"), "true");
    s.tapEmpty();
    EXPECT_EQ(s.text("Feedback"), "Choose an element first, then tap here to place it.");
}

TEST(MoleculeBuilder, AFifthBondOnCarbonIsRefusedWithTheRule) {
    Session s = methane();
    s.tapEmpty();  // beside a molecule, empty space places nothing
    s.tap("C1");
    const std::string d = s.dump();
    EXPECT_EQ(unquoted(jsonField(objectJson(d, "Formula"), "text")), "Formula: CH₄");
    EXPECT_EQ(unquoted(jsonField(objectJson(d, "Feedback"), "text")),
              "Refused a new bond: carbon forms 4 bonds; this one would have 5.");
    // The carbon is marked in red.
    EXPECT_EQ(jsonField(objectJson(d, "warning"), "path"), "\"Molecule/C1/warning\"");
    // The next change clears the mark.
    s.click("Tidy");
    EXPECT_EQ(objectJson(s.dump(), "warning"), "");
}

TEST(MoleculeBuilder, BondOrdersCycleAndAreRefusedWhereTheyOverloadAnAtom) {
    Session s;
    s.tapEmpty();
    s.tap("C1");
    const auto order = [&s] { return jsonField(objectJson(s.dump(), "bond C1-C2"), "order"); };
    EXPECT_EQ(order(), "1");
    for (const char* expected : {"2", "3", "1"}) {
        s.tap("bond C1-C2");
        EXPECT_EQ(order(), expected);
    }
    // With three hydrogens on each carbon, a double bond would give five.
    s.click("Fill with H");
    EXPECT_EQ(s.text("Formula"), "Formula: C₂H₆");
    s.tap("bond C1-C2");
    EXPECT_EQ(order(), "1");
    EXPECT_EQ(s.text("Feedback"), "Refused a double bond: carbon forms 4 bonds; this one would have 5.");
    // A double bond whose carbon holds two hydrogens cannot become triple:
    // the cycle passes over it, back to single, rather than stay stuck.
    Session t;
    t.tapEmpty();
    t.tap("C1");
    t.element("H");
    t.tap("C1");
    t.tap("C1");
    EXPECT_EQ(t.text("Formula"), "Formula: C₂H₂");
    t.tap("bond C1-C2");
    EXPECT_EQ(jsonField(objectJson(t.dump(), "bond C1-C2"), "order"), "2");
    t.tap("bond C1-C2");
    EXPECT_EQ(jsonField(objectJson(t.dump(), "bond C1-C2"), "order"), "1");
    EXPECT_EQ(t.text("Feedback"),
              "Refused a triple bond: carbon forms 4 bonds; this one would have 5. The bond is single again.");
}

TEST(MoleculeBuilder, FillWithHydrogenCompletesEveryOpenValence) {
    Session s;
    s.element("N");
    s.tapEmpty();
    s.element("C");
    s.tap("N1");
    EXPECT_EQ(s.text("Feedback"), "5 open valences (grey stubs): tap an atom to bond to it, or Fill with H.");
    s.click("Fill with H");
    const std::string d = s.dump();
    EXPECT_EQ(unquoted(jsonField(objectJson(d, "Formula"), "text")), "Formula: CH₅N");
    EXPECT_EQ(objectJson(d, "open valence"), "");
    // Nothing open is left: a second fill adds nothing.
    s.click("Fill with H");
    EXPECT_EQ(s.text("Formula"), "Formula: CH₅N");
}

TEST(MoleculeBuilder, DeleteRemovesTheSelectedAtomWithItsBonds) {
    Session s = methane();
    s.click("Delete");  // the carbon is selected: the tapped atom
    EXPECT_EQ(s.text("Formula"), "4 fragments: H + H + H + H");
    Session t = methane();
    t.click("Select");
    t.tap("H3");
    t.click("Delete");
    const std::string d = t.dump();
    EXPECT_EQ(unquoted(jsonField(objectJson(d, "Formula"), "text")), "Formula: CH₃");
    EXPECT_EQ(objectJson(d, "H5"), "");
    EXPECT_EQ(objectJson(d, "bond C1-H5"), "");
    EXPECT_NE(objectJson(d, "bond C1-H4"), "");
    EXPECT_EQ(unquoted(jsonField(objectJson(d, "Feedback"), "text")).rfind("1 open valence ", 0), 0u);
    t.click("Delete");
    EXPECT_EQ(t.text("Feedback"), "Select an atom first: tap Select, then the atom.");
}

TEST(MoleculeBuilder, AChargeShiftsTheValenceAndAnOverloadedAtomIsMarked) {
    Session s;
    s.element("N");
    s.tapEmpty();
    s.element("H");
    for (int i = 0; i < 3; ++i) s.tap("N1");
    s.click("Charge");
    EXPECT_EQ(s.text("Formula"), "Formula: NH₃⁺");
    s.tap("N1");  // the ammonium ion takes a fourth hydrogen
    EXPECT_EQ(s.text("Formula"), "Formula: NH₄⁺");
    EXPECT_EQ(s.text("Shape"), "Shape of N1⁺: tetrahedral, AX4 · 109.5° (ideal 109.5°)");
    EXPECT_EQ(objectJson(s.dump(), "warning"), "");
    // The charge stands on its atom, nearer its centre than any hydrogen's.
    {
        const std::string d = s.dump();
        EXPECT_EQ(unquoted(jsonField(objectJson(d, "Molecule charge 1"), "text")), "+");
        const auto mark = numbers(jsonField(objectJson(d, "Molecule charge 1"), "position"));
        const auto atoms = Session::atoms(d);
        ASSERT_EQ(mark.size(), 3u);
        float own = 1e9f, nearestOther = 1e9f;
        for (const Atom& a : atoms)
            (a.name == "N1" ? own : nearestOther) =
                std::min(a.name == "N1" ? own : nearestOther, glm::distance(Vec2(mark[0], mark[1]), a.pixel));
        EXPECT_LE(own, nearestOther);
    }
    s.click("Charge");
    const std::string d = s.dump();
    EXPECT_EQ(unquoted(jsonField(objectJson(d, "Formula"), "text")), "Formula: NH₄⁻");
    EXPECT_EQ(unquoted(jsonField(objectJson(d, "Feedback"), "text")),
              "Too many bonds on N1: nitrogen with a charge of −1 forms 2 bonds; this one has 4.");
    EXPECT_EQ(jsonField(objectJson(d, "warning"), "path"), "\"Molecule/N1/warning\"");
}

TEST(MoleculeBuilder, OpenInViewerShowsTheRecognisedMoleculeSelected) {
    Session s;
    s.tapEmpty();
    s.tap("C1");
    s.tap("C2");
    s.tap("bond C2-C3");
    s.click("Fill with H");
    EXPECT_EQ(s.text("Feedback"), "You built propene. Open it in the viewer to compare.");
    s.click("Open in viewer");
    const std::string d = s.dump();
    EXPECT_EQ(d.rfind("{\"screen\":\"ALKENES\",", 0), 0u);
    EXPECT_EQ(unquoted(jsonField(objectJson(d, "Heading"), "text")), "Propene");
    EXPECT_EQ(jsonField(objectJson(d, "Slider"), "value"), "3");
    EXPECT_EQ(jsonField(objectJson(d, "PropeneDropdown"), "shown"), "true");
    // One press of Back returns to the molecule as it was built.
    s.script("click BackButton\nframes 2\n");
    const std::string back = s.dump();
    EXPECT_EQ(back.rfind("{\"screen\":\"MoleculeBuilder\",", 0), 0u) << back.substr(0, 80);
    EXPECT_EQ(unquoted(jsonField(objectJson(back, "Formula"), "text")), "Formula: C₃H₆");
}

TEST(MoleculeBuilder, SavesUnderANameAndReplacesAFileOnlyWhenAsked) {
    const std::filesystem::path home = std::filesystem::temp_directory_path() / ("atomscope-home-" + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    const char* before = std::getenv("HOME");
    const std::string saved = before ? before : "";
    setenv("HOME", home.c_str(), 1);
    const std::filesystem::path folder = home / "Documents" / "Atomscope";
    Session s;
    s.beforeRun = [&home] { std::filesystem::remove_all(home); };
    s.tapEmpty();
    s.tap("C1");
    s.element("O");
    s.tap("C2");
    s.click("Fill with H");
    // The name asked for begins as the molecule's.
    s.click("Save");
    EXPECT_EQ(s.text("SaveName"), "ethanol");
    s.click("SaveConfirm");
    EXPECT_EQ(s.text("Feedback"), "Saved to " + (folder / "ethanol.mol").string());
    // The same name again: the question, and nothing written until answered.
    s.click("Save");
    s.click("SaveConfirm");
    EXPECT_EQ(s.text("SaveQuestion"), "A file named ethanol.mol is there already. Replace it, or keep both?");
    EXPECT_EQ(jsonField(objectJson(s.dump(), "SaveConfirm"), "shown"), "false");
    s.click("SaveKeepBoth");
    EXPECT_EQ(s.text("Feedback"), "Saved to " + (folder / "ethanol-2.mol").string());
    // A name of the student's own; then one that is there, replaced.
    s.click("Save");
    s.script("set SaveName \"my alcohol\"\nframes 1\n");
    EXPECT_EQ(s.text("Feedback"), "Saved to " + (folder / "my alcohol.mol").string());
    s.click("Save");
    s.click("SaveConfirm");
    s.click("SaveReplace");
    EXPECT_EQ(s.text("Feedback"), "Saved to " + (folder / "ethanol.mol").string());
    // Cancel, and the back key, close the question and write nothing.
    s.click("Save");
    s.click("SaveCancel");
    s.click("Save");
    s.script("key backspace down\nframes 2\nkey backspace up\nframes 1\n");
    const std::string closed = s.dump();
    EXPECT_EQ(closed.rfind("{\"screen\":\"MoleculeBuilder\",", 0), 0u);
    EXPECT_EQ(jsonField(objectJson(closed, "SavePanel"), "shown"), "false");
    // The saved file opens as the student's own molecule; Back returns to
    // the builder with the molecule as it was.
    s.click("Open saved file");
    const std::string opened = s.dump();
    s.script("click BackButton\nframes 2\n");
    const std::string back = s.dump();
    s.beforeRun = nullptr;
    setenv("HOME", saved.c_str(), 1);
    EXPECT_EQ(opened.rfind("{\"screen\":\"MyMolecule\",", 0), 0u) << opened.substr(0, 80);
    EXPECT_EQ(back.rfind("{\"screen\":\"MoleculeBuilder\",", 0), 0u) << back.substr(0, 80);
    EXPECT_EQ(unquoted(jsonField(objectJson(back, "Formula"), "text")), "Formula: C₂H₆O");
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"ethanol-2.mol", "ethanol.mol", "my alcohol.mol"}));
    std::ifstream in(folder / "ethanol.mol");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Molecule m = MoleculeFile::fromText("ethanol.mol", text).record(0);
    EXPECT_EQ(m.title, "Ethanol");
    EXPECT_EQ(chargedFormula(m), "C2H6O");
    EXPECT_EQ(compareMolecules(m, embeddedMolecule("ethanol")), Likeness::Same);
    std::filesystem::remove_all(home);
}

// The molecule as the screen shows it: every object under the molecule's
// root, with its place (to a thousandth of an ångström) and bond order.
std::string moleculeScene(const std::string& dump) {
    std::string out;
    for (const std::string& o : objectsOf(dump)) {
        if (jsonField(o, "path").rfind("\"Molecule/", 0) != 0) continue;
        std::istringstream p(jsonField(o, "position").substr(1));
        out += jsonField(o, "path") + jsonField(o, "order");
        for (std::string v; std::getline(p, v, ',');) {
            char rounded[32];
            std::snprintf(rounded, sizeof rounded, " %.3f", std::round(std::stod(v) * 1000.0) / 1000.0 + 0.0);
            out += rounded;
        }
        out += "\n";
    }
    return out;
}

// Every action is one step: Undo shows the molecule before it, Redo the
// one after. An action that changes nothing (a Tidy of what the builder
// laid out already) is no step.
TEST(MoleculeBuilder, UndoAndRedoTakeBackAndRepeatEveryAction) {
    const struct Case {
        const char* action;
        std::function<void(Session&)> setUp, act;
        bool changesNothing = false;
    } cases[] = {
        {"place", [](Session&) {}, [](Session& s) { s.tapEmpty(); }},
        {"bond", [](Session& s) { s.tapEmpty(); }, [](Session& s) { s.tap("C1"); }},
        {"bond order", [](Session& s) { s.tapEmpty(); s.tap("C1"); }, [](Session& s) { s.tap("bond C1-C2"); }},
        {"delete", [](Session& s) { s.tapEmpty(); s.tap("C1"); }, [](Session& s) { s.click("Delete"); }},
        {"fill", [](Session& s) { s.tapEmpty(); }, [](Session& s) { s.click("Fill with H"); }},
        {"tidy",
         [](Session& s) {
             s.tapEmpty();
             s.tap("C1");
             s.element("O");
             s.tap("C2");
             s.click("Fill with H");
         },
         [](Session& s) { s.click("Tidy"); }, true},
        {"charge", [](Session& s) { s.element("N"); s.tapEmpty(); }, [](Session& s) { s.click("Charge"); }},
        {"clear", [](Session& s) { s.tapEmpty(); s.tap("C1"); }, [](Session& s) { s.click("Clear"); }},
    };
    for (const Case& c : cases) {
        Session s;
        c.setUp(s);
        const std::string before = moleculeScene(s.dump());
        c.act(s);
        const std::string after = moleculeScene(s.dump());
        if (c.changesNothing) {
            EXPECT_EQ(after, before) << c.action;
            s.click("Undo");  // takes back the fill before it
            EXPECT_NE(moleculeScene(s.dump()), before) << c.action;
            continue;
        }
        ASSERT_NE(after, before) << c.action << " changed nothing";
        s.click("Undo");
        EXPECT_EQ(moleculeScene(s.dump()), before) << "undo " << c.action;
        s.click("Redo");
        EXPECT_EQ(moleculeScene(s.dump()), after) << "redo " << c.action;
        s.click("Undo");
        s.click("Undo");  // and back over the set-up, to the empty scene of the start
        for (int i = 0; i < 6; ++i) s.click("Undo");
        EXPECT_EQ(moleculeScene(s.dump()), "") << c.action;
        EXPECT_EQ(jsonField(objectJson(s.dump(), "Undo"), "enabled"), "false") << c.action;
    }
}

TEST(MoleculeBuilder, TheMoleculeOutlivesARoundTripToAnotherScreen) {
    Session s = methane();
    const std::string built = moleculeScene(s.dump());
    s.script("screen MainMenu\nframes 2\nclick BuilderButton\nframes 3\n");
    const std::string d = s.dump();
    EXPECT_EQ(d.rfind("{\"screen\":\"MoleculeBuilder\",", 0), 0u);
    EXPECT_EQ(moleculeScene(d), built);
    EXPECT_EQ(unquoted(jsonField(objectJson(d, "Formula"), "text")), "Formula: CH₄");
    s.click("Undo");  // the steps came along too
    EXPECT_EQ(s.text("Formula"), "Formula: CH₃");
}

// The lone pairs the shared model gives: water's two, shown on the toggle.
TEST(MoleculeBuilder, TheLonePairsToggleDrawsThePairs) {
    Session s;
    s.element("O");
    s.tapEmpty();
    s.click("Fill with H");
    const auto shownPairs = [](const std::string& d) {
        int n = 0;
        for (const std::string& o : objectsOf(d))
            if (unquoted(jsonField(o, "name")) == "lone pair" && jsonField(o, "shown") == "true") ++n;
        return n;
    };
    EXPECT_EQ(shownPairs(s.dump()), 0);
    s.click("Lone pairs");
    EXPECT_EQ(shownPairs(s.dump()), 2);
    s.click("Lone pairs");
    EXPECT_EQ(shownPairs(s.dump()), 0);
}

// More electron domains than any known compound puts round an atom of that
// row: the builder says so rather than call it complete. IF7 exists.
TEST(MoleculeBuilder, CrowdedCentresAreNoKnownMolecule) {
    const struct {
        const char* centre;
        int fluorines;
        const char* feedback;
    } cases[] = {
        {"Cl", 7, "No such molecule is known, ClF₇: no chlorine atom holds more than six electron domains (bonds and lone "
                  "pairs) around it; Cl1 has seven."},
        {"Xe", 8, "No such molecule is known, XeF₈: no xenon atom holds more than seven electron domains (bonds and lone "
                  "pairs) around it; Xe1 has eight."},
        {"I", 7, "You built iodine heptafluoride."},
    };
    for (const auto& c : cases) {
        Session s;
        s.element(c.centre);
        s.tapEmpty();
        s.element("F");
        for (int i = 0; i < c.fluorines; ++i) s.tap(std::string(c.centre) + "1");
        EXPECT_EQ(s.text("Feedback"), c.feedback) << c.centre;
    }
}

}  // namespace
}  // namespace atomscope
