#pragma once
// Names in the order of the Polish alphabet, as a Polish user looks for them in a list.
#include <string>
#include <string_view>
#include <vector>

namespace trelin {

// True when name `a` comes before name `b`: both read as DecodeText reads them, letter by
// letter in the order a ą b c ć d e ę f g h i j k l ł m n ń o ó p q r s ś t u v w x y z ź ż,
// letter case ignored; digits, blanks and punctuation before the letters, any other character
// after them by its code point; a name before the longer names it begins. Names that are alike
// by this order compare by their bytes, so that the order is total.
bool PolishLess(std::string_view a, std::string_view b);

// Sorts `names` by PolishLess.
void SortPolish(std::vector<std::string>& names);

}  // namespace trelin
