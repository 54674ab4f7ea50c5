#pragma once
// The ten named catalogue viewers: each shows one model of a family at a
// time, switched by a slider or a dropdown, the model's name in the heading.
// Their operations are names for rows of the family's table (catalogues.cpp).
#include <array>

#include "navigation/screen_names.h"
#include "viewing/catalogue.h"

namespace atomscope {

class Alcohols : public Catalogue<Alcohols> {
public:
    Alcohols() : Catalogue(kFamily) {}
    Ref<Object> mText;  // the moving text
    Ref<Camera> cam;
    Ref<Slider> slider;
    Ref<Object> current;
    float rotationSpeed = 0, zoomSpeed = 0;
    Ref<Object> methanol, ethanol, propanol;
    Ref<Label> heading;

    void chooseMethane() { chooseRow(0); }
    void chooseEthane() { chooseRow(1); }
    void choosePropane() { chooseRow(2); }
    void onSliderChange();
    // Moves mText's text on through its band, a dp along the world x axis
    // (to the left, so it reads as it comes in), round again once it has
    // gone; called every frame. (The name is the component's own.)
    void Marqueue();

    static const CatalogueFamily kFamily;
    static const std::array<Ref<Object> Alcohols::*, 3> kFields;  // the model of each row
};

class Alkanes : public Catalogue<Alkanes> {
public:
    Alkanes() : Catalogue(kFamily) {}
    Ref<Camera> cam;
    Ref<Slider> slider;
    Ref<Object> current;
    float rotationSpeed = 0, zoomSpeed = 0;
    Ref<Object> methane, ethane, propane, butane;
    Ref<Label> heading;

    void chooseMethane() { chooseRow(0); }
    void chooseEthane() { chooseRow(1); }
    void choosePropane() { chooseRow(2); }
    void chooseButane() { chooseRow(3); }
    void onSliderChange();

    static const CatalogueFamily kFamily;
    static const std::array<Ref<Object> Alkanes::*, 4> kFields;  // the model of each row
};

// The slider picks the number of carbons; for 3 and 4 a variant dropdown
// picks among the family's models.
class Alkenes : public Catalogue<Alkenes> {
public:
    Alkenes() : Catalogue(kFamily) {}
    Ref<Camera> cam;
    Ref<Slider> slider;
    Ref<Object> current;
    float rotationSpeed = 0, zoomSpeed = 0;
    Ref<Object> ethene, propene, propeneTwoDoublebond, but1ene, but2ene_trans, but2ene_cis, but12diene, but13diene,
        but123triene;
    Ref<Label> heading;
    Ref<Object> PropeneDropDown, ButeneDropDown;  // the objects carrying the variant dropdowns

    void chooseEthene();
    void choosePropene();
    void choosePropeneTwoDoublebond();
    void chooseBut1ene();
    void chooseBut12diene();
    void chooseBut2eneTrans();
    void chooseBut2eneCis();
    void chooseBut13diene();
    void chooseBut123triene();
    void onSliderChange();
    void onPropeneDropChange();
    void onButeneDropChange();

    static const CatalogueFamily kFamily;
    static const std::array<Ref<Object> Alkenes::*, 9> kFields;  // the model of each row

private:
    // Shows or hides the variant dropdowns around the model switch of a row.
    void chooseWithDropdowns(int row);
};

class Alkynes : public Catalogue<Alkynes> {
public:
    Alkynes() : Catalogue(kFamily) {}
    Ref<Camera> cam;
    Ref<Slider> slider;
    Ref<Object> current;
    float rotationSpeed = 0, zoomSpeed = 0;
    Ref<Object> ethyne, propyne, butyne;
    Ref<Label> heading;

    void chooseEthyne() { chooseRow(0); }
    void choosePropyne() { chooseRow(1); }
    void chooseButyne() { chooseRow(2); }
    void onSliderChange();

    static const CatalogueFamily kFamily;
    static const std::array<Ref<Object> Alkynes::*, 3> kFields;  // the model of each row
};

class Biomolecules : public Catalogue<Biomolecules> {
public:
    Biomolecules() : Catalogue(kFamily) {}
    Ref<Camera> cam;
    Ref<Dropdown> dropdown;
    Ref<Object> current;
    float rotationSpeed = 0, zoomSpeed = 0;
    Ref<Object> alphaGlucose, betaGlucose, erythrose, dihydroxyacetone, gluconicAcid, glyceraldehyde;
    Ref<Label> heading;

    void chooseAlphaGlucose() { chooseRow(0); }
    void chooseBetaGlucose() { chooseRow(1); }
    void chooseGlyceraldehyde() { chooseRow(2); }
    void choosegluconicAcid() { chooseRow(3); }
    void chooseDihydroxyacetone() { chooseRow(4); }
    void chooseErythrose() { chooseRow(5); }
    void OnDropdownChange();

    static const CatalogueFamily kFamily;
    static const std::array<Ref<Object> Biomolecules::*, 6> kFields;  // the model of each row
};

// Slider by the number of oxygen atoms; at 1 a dropdown chooses between
// nitrogen monoxide and dinitrogen oxide.
class N_oxides : public Catalogue<N_oxides> {
public:
    N_oxides() : Catalogue(kFamily) {}
    Ref<Camera> cam;
    Ref<Slider> slider;
    Ref<Object> dropdown;  // the object carrying the dropdown, also shown and hidden
    Ref<Object> current;
    float rotationSpeed = 0, zoomSpeed = 0;
    // Names as the screens bind them; the headings say "tetroxide", "pentoxide".
    Ref<Object> NitrogenMonoxide, NitrogenDioxide, DinitrogenOxide, DinitrogenTrioxide, DinitrogenTetraoxide,
        DinitrogenPentaoxide;
    Ref<Label> heading;

    void chooseNitrogenMonoxide() { chooseRow(0); }
    void chooseDinitrogenOxide() { chooseRow(1); }
    void chooseNitrogenDioxide() { chooseRow(2); }
    void chooseDinitrogenTrioxide() { chooseRow(3); }
    void chooseDinitrogenTetraoxide() { chooseRow(4); }
    void chooseDinitrogenPentaoxide() { chooseRow(5); }
    void OnSliderChange();
    void OnDropdownChange();

    static const CatalogueFamily kFamily;
    static const std::array<Ref<Object> N_oxides::*, 6> kFields;  // the model of each row
};

class N_oxyacids : public Catalogue<N_oxyacids> {
public:
    N_oxyacids() : Catalogue(kFamily) {}
    Ref<Camera> cam;
    Ref<Dropdown> dropdown;
    Ref<Object> current;
    float rotationSpeed = 0, zoomSpeed = 0;
    // res1 and res2 are the trans and cis isomers (not resonance structures).
    Ref<Object> hyponitrous_res1, hyponitrous_res2, nitric, peroxynitric, nitrous_cis, nitrous_trans;
    Ref<Label> heading;

    void choosehyponitrous_res1() { chooseRow(0); }
    void choosehyponitrous_res2() { chooseRow(1); }
    void chooseNitric() { chooseRow(2); }
    void choosePeroxynitric() { chooseRow(3); }
    void chooseNitrous_cis() { chooseRow(4); }
    void chooseNitrous_trans() { chooseRow(5); }
    void OnDropdownChange();

    static const CatalogueFamily kFamily;
    static const std::array<Ref<Object> N_oxyacids::*, 6> kFields;  // the model of each row
};

class P_oxyacids : public Catalogue<P_oxyacids> {
public:
    P_oxyacids() : Catalogue(kFamily) {}
    Ref<Camera> cam;
    Ref<Dropdown> dropdown;
    Ref<Object> current;
    float rotationSpeed = 0, zoomSpeed = 0;
    // pyrophosphorus is pyrophosphorous acid, H4P2O5.
    Ref<Object> pyrophosphorus, pyrophosphoric, phosphorous, peroxophosphoric, orthophosphoric, metaphosphoric,
        hypophosphoric, cyclotrimetaphosphoric;
    Ref<Label> heading;

    void chooseHypophosphoric() { chooseRow(0); }
    void chooseCyclotrimetaphosphoric() { chooseRow(1); }
    void chooseMetaphosphoric() { chooseRow(2); }
    void chooseOrthophosphoric() { chooseRow(3); }
    void choosePeroxophosphoric() { chooseRow(4); }
    void choosePhosphorous() { chooseRow(5); }
    void choosePyrophosphoric() { chooseRow(6); }
    void choosePyrophosphorus() { chooseRow(7); }
    void OnDropdownChange();

    static const CatalogueFamily kFamily;
    static const std::array<Ref<Object> P_oxyacids::*, 8> kFields;  // the model of each row
};

class SMolecules : public Catalogue<SMolecules> {
public:
    SMolecules() : Catalogue(kFamily) {}
    Ref<Camera> cam;
    Ref<Dropdown> dropdown;
    Ref<Object> current;
    float rotationSpeed = 0, zoomSpeed = 0;
    // The field and operation names keep "Difluride" and so on; the headings
    // spell "difluoride".
    Ref<Object> SulphurMonochloride, S8, SulphurDifluride, SulphurDioxide, SulphurHexafluride, SulphurTetrafluride,
        SulphurTrioxide;
    Ref<Label> heading;

    void chooseS8() { chooseRow(0); }
    void chooseSulphurDioxide() { chooseRow(1); }
    void chooseSulphurTrioxide() { chooseRow(2); }
    void chooseSulphurMonochloride() { chooseRow(3); }
    void chooseSulphurDifluride() { chooseRow(4); }
    void chooseSulphurTetrafluride() { chooseRow(5); }
    void chooseSulphurHexafluride() { chooseRow(6); }
    void OnDropdownChange();

    static const CatalogueFamily kFamily;
    static const std::array<Ref<Object> SMolecules::*, 7> kFields;  // the model of each row
};

class XeMolecules : public Catalogue<XeMolecules> {
public:
    XeMolecules() : Catalogue(kFamily) {}
    Ref<Camera> cam;
    Ref<Dropdown> dropdown;
    Ref<Object> current;
    float rotationSpeed = 0, zoomSpeed = 0;
    Ref<Object> XeF2, XeF4, XeF6, XeO2F2, XeO2F4, XeO3F2, XeO4, XeOF2, XeOF4;
    Ref<Label> heading;

    void chooseXeF2() { chooseRow(0); }
    void chooseXeF4() { chooseRow(1); }
    void chooseXeF6() { chooseRow(2); }
    void chooseXeO4() { chooseRow(3); }
    void chooseXeOF2() { chooseRow(4); }
    void chooseXeOF4() { chooseRow(5); }
    void chooseXeO2F2() { chooseRow(6); }
    void chooseXeO2F4() { chooseRow(7); }
    void chooseXeO3F2() { chooseRow(8); }
    void OnDropdownChange();

    static const CatalogueFamily kFamily;
    static const std::array<Ref<Object> XeMolecules::*, 9> kFields;  // the model of each row
};

// Snaps its slider up to the next whole value when it lies less than 0.4
// below it; nothing ever snaps down.
class SliderAutoSelect : public Component {
public:
    Ref<Slider> slider;
    void update() override;
};

// The classic VSEPR set, one molecule or ion for every shape, for the
// general viewer (buildCatalogueScreen).
extern const CatalogueFamily kVseprShapes;

}  // namespace atomscope
