#pragma once
// How a metal's atoms pack in its solid at room temperature, for the metals
// whose crystal is one of the two closest packings.
namespace atomscope {

enum class ClosePacking {
    None,       // another structure (body-centred cubic iron, double-hcp lanthanum, ...) or no metal
    Hexagonal,  // hcp: layers ABAB...
    Cubic,      // ccp (face-centred cubic): layers ABCABC...
};

ClosePacking closePacking(int atomicNumber);

}  // namespace atomscope
