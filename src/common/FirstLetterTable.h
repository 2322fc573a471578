#pragma once

// The first letter of the Mandarin reading (lower case) for U+4E00 to U+9FA5; any other unit gives its
// low 8 bits, so ASCII letters and digits come back unchanged.
char firstPinyinLetterOfCharacter(char16_t unit);
