/*
 * Does school arithmetic on strings of decimal digits. Sums, differences and products are built
 * from the last digit and then reversed; quotients are built from the first digit with the help of
 * the other operations. Results are stripped of leading zeros, so they can go straight into the
 * next operation.
 */
#include "decimal/decimal_natural.h"

#include <algorithm>

namespace zentrel {

std::string_view without_leading_zeros(std::string_view digits) {
  // An empty text also counts as zero. Otherwise the result points into the caller's digits and is
  // valid only as long as they are.
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view("0") : digits.substr(first);
}

int compare_naturals(std::string_view a, std::string_view b) {
  a = without_leading_zeros(a);
  b = without_leading_zeros(b);
  // Without leading zeros the longer number is the larger one, and at equal length character order
  // is numeric order.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

std::string add_naturals(std::string_view a, std::string_view b) {
  std::string sum;
  int carry = 0;
  // A carry keeps the loop going past the longer number: 95 + 7 yields 2, 0 and 1, reversed to
  // 102.
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
    int digit = carry;
    if (i < a.size()) digit += a[a.size() - 1 - i] - '0';
    if (i < b.size()) digit += b[b.size() - 1 - i] - '0';
    sum.push_back(static_cast<char>('0' + digit % 10));
    carry = digit / 10;
  }
  std::reverse(sum.begin(), sum.end());
  return std::string(without_leading_zeros(sum));
}

std::string subtract_naturals(std::string_view a, std::string_view b) {
  std::string difference;
  int borrow = 0;
  // Walks the digits of a only, so a larger b would lose its last borrow. 102 - 7 yields 5, 9 and
  // 0, which becomes 95.
  for (std::size_t i = 0; i < a.size(); ++i) {
    int digit = a[a.size() - 1 - i] - '0' - borrow;
    if (i < b.size()) digit -= b[b.size() - 1 - i] - '0';
    borrow = digit < 0 ? 1 : 0;
    difference.push_back(static_cast<char>('0' + digit + 10 * borrow));
  }
  std::reverse(difference.begin(), difference.end());
  return std::string(without_leading_zeros(difference));
}

std::string multiply_natural(std::string_view a, std::uint64_t factor) {
  std::string product;
  // Nine times a 64-bit factor plus the carry can exceed 64 bits.
  unsigned __int128 carry = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    carry += static_cast<unsigned __int128>(a[i] - '0') * factor;
    product.push_back(static_cast<char>('0' + static_cast<int>(carry % 10)));
    carry /= 10;
  }
  for (; carry != 0; carry /= 10)
    product.push_back(static_cast<char>('0' + static_cast<int>(carry % 10)));
  std::reverse(product.begin(), product.end());
  return std::string(without_leading_zeros(product));
}

// Long division, one quotient digit at a time by repeated subtraction: at most nine subtractions
// per digit, which is plenty for numbers of a few hundred digits.
std::string divide_naturals(std::string_view a, std::string_view b) {
  std::string quotient;
  std::string remainder = "0";
  for (char digit : a) {
    remainder = add_naturals(multiply_natural(remainder, 10), std::string(1, digit));
    int times = 0;
    // The remainder was below b before the new digit, so it is now below 10 times b and nine
    // subtractions suffice. A b of zero would keep this loop going forever.
    while (compare_naturals(remainder, b) >= 0) {
      remainder = subtract_naturals(remainder, b);
      ++times;
    }
    quotient.push_back(static_cast<char>('0' + times));
  }
  return std::string(without_leading_zeros(quotient));
}

}  // namespace zentrel
