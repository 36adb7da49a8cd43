#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

// The key texts read from files, made once for the whole process: a key that is read
// again, in the same file or in another, is the same text, which refers to characters
// that live as long as the process and so copies and frees without reference counting.
// At most MaxKeptTexts keys of at most MaxKeptLength bytes are kept; any other key is
// made as an ordinary text.
namespace KeyTexts {

constexpr std::size_t MaxKeptTexts = 8192;
constexpr std::size_t MaxKeptLength = 32;

// The text of a key's Windows-1252 bytes.
QString Shared(std::string_view win1252Bytes);

#ifdef ZER_FUZZ_BUILD
// Frees every kept text, so that a fuzz target ends each input with the memory it began
// with. Only between inputs: no text that an input was given may be used after.
void ForgetKeptTexts();
#endif

} // namespace KeyTexts
