#pragma once

// Include this before any other header of qpdf's.

#define POINTERHOLDER_TRANSITION 4 // std::shared_ptr throughout

// In qpdf 11.3 the class JSON holds a vector of itself while still incomplete, which clang refuses in C++20.
// The other headers only name that class, so its own is passed over.
#define JSON_HH
class JSON;

#include <qpdf/QPDF.hh>
