#pragma once
// The names of the molecules the builder recognises, as the student's
// language writes them inside a sentence ("ethanol", "Ethanol", "éthanol"):
// from the message catalogue, molecules.file.<file> for the app's own models
// and molecules.dict.<first name> for the compounds of the builder's
// dictionary. Formulas in the names stay as they are.
#include <string>

#include "content/molecule_match.h"

namespace atomscope {

// The catalogue id of a recognised molecule's name: by its model's file name,
// or by the first of a dictionary compound's names ("propanone" of
// "propanone, acetone"; systematic names keep their commas: "2,2-dimethylpropane").
std::string moleculeNameId(const KnownMolecule& known);

// A dictionary compound's first name: the text before ", ".
std::string firstName(const std::string& names);

// The name in the current language, to stand inside a sentence.
std::string moleculeNameText(const KnownMolecule& known);

}  // namespace atomscope
