#pragma once
// Amounts are computed in the x86 80-bit extended format: a 64-bit significand and a 15-bit
// exponent.
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "Tarvelle computes in the x86 80-bit extended format (64-bit significand)");
static_assert(std::numeric_limits<long double>::max_exponent == 16384,
              "Tarvelle computes in the x86 80-bit extended format (15-bit exponent)");
